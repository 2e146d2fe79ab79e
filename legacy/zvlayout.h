#pragma once

#include "legacy/zvelement.h"
#include "legacy/zvlayout_colrow.h"

#include <initializer_list>
#include <memory>
#include <vector>

// A rectangle split into a grid of cells by column and row dividers. Elements
// of the label can be attached to a cell; the layout places and draws them.
// Membership is runtime state: it is not stored and a layout read without a
// design surface has no members.
class TZVLayout : public TZVBaseEx2D {
public:
    // Lifecycle
    explicit TZVLayout(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    ~TZVLayout() override;
    TZVEle ElementType() const override { return TZVEle::deLayout; }
    // The layout's number within its label, fresh on every load.
    int32_t LayoutNumber() const override { return fIDL; }
    // An undo puts a layout back with the number its members' states name.
    void SetLayoutNumber(int32_t aValue);

    // Grid
    int32_t ColCount() const { return int32_t(fCols.Dividers.size()) + 1; }
    int32_t RowCount() const { return int32_t(fRows.Dividers.size()) + 1; }
    void SetColCount(int32_t aValue) { SetCount(true, aValue); }
    void SetRowCount(int32_t aValue) { SetCount(false, aValue); }
    bool EqualCols() const { return fCols.Equal; }
    bool EqualRows() const { return fRows.Equal; }
    void SetEqualCols(bool aValue) { SetEqual(true, aValue); }
    void SetEqualRows(bool aValue) { SetEqual(false, aValue); }
    // Inner dividers by 1-based number; null outside 1..count.
    TZVColLayout* GetColumn(int32_t aColumnNo) const;
    TZVRowLayout* GetRow(int32_t aRowNo) const;
    // Appends a divider made by the caller, then equalises; no undo step:
    // the label is marked.
    void AddColumn(std::unique_ptr<TZVColLayout> aCol);
    void AddRow(std::unique_ptr<TZVRowLayout> aRow);
    // Column or row number aIndex (1-based) goes, and its members leave the
    // layout: one undo step, which holds them.
    void RemoveColumn(int32_t aIndex) { RemoveColRow(aIndex, 0, true); }
    void RemoveRow(int32_t aIndex) { RemoveColRow(0, aIndex, true); }
    void RemoveColRow(int32_t aCol, int32_t aRow, bool aUpdate);
    // The dividers go, with no undo step: the label is marked.
    void ClearColumns() { ClearAxes({&fCols}); }
    void ClearRows() { ClearAxes({&fRows}); }
    void Clear() { ClearAxes({&fRows, &fCols}); }
    void ClearOwnedParts() override;
    // A divider dragged on the design surface: aValue hundredths, aIndex 0-based.
    void SetColWidth(int32_t aValue, uint16_t aIndex) { SetSpan(true, aValue, aIndex); }
    void SetRowHeight(int32_t aValue, uint16_t aIndex) { SetSpan(false, aValue, aIndex); }
    void EqualizeColumns(bool aUpdate) { Equalize(true, aUpdate); }
    void EqualizeRows(bool aUpdate) { Equalize(false, aUpdate); }
    TZVIntRect CellRect(uint16_t aCol, uint16_t aRow) const override;

    // Attached elements (not owned)
    const std::vector<TZVElement*>& Elements() const { return fElements; }
    // Adds the element unless there and sets its cell from where it stands.
    void AttachElement(TZVElement& aElement) override;
    // Adds the element unless there, in cell (aCol, aRow), where it stands;
    // it leaves another layout first.
    void Join(TZVElement& aElement, uint16_t aCol, uint16_t aRow);
    // The members leave the layout, recording nothing: the step that
    // records the layout's change holds them (ZVElementState).
    void ReleaseElements() override;
    void RealignElements() override;

    // Geometry
    void SetX1(float aValue) override;
    void SetX2(float aValue) override;
    void SetY1(float aValue) override;
    void SetY2(float aValue) override;
    void UpdateFromBorder() override;
    TRefPoints GetRefPoints() const override { return {P1, P2}; }
    bool IsSelected() const override;
    // Picked on its frame: inside the border, outside a band of the pen width.
    bool PointInObject(TZVIntPoint aPoint) const override;

    // Records: the common record, the two flags, the column and the row dividers.
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

    // Drawing: background, dividers, frame, then the attached elements.
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;

protected:
    void DetachElement(TZVElement& aElement) override;
    void ForEachOwnedElement(const std::function<void(TZVElement&)>& aVisit) override;

private:
    struct TAxis {
        std::vector<std::unique_ptr<TZVColRowBase>> Dividers;
        bool Equal = true;
    };
    TAxis& AxisOf(bool aCols) { return aCols ? fCols : fRows; }
    const TAxis& AxisOf(bool aCols) const { return aCols ? fCols : fRows; }
    int32_t Low(bool aCols) const { return aCols ? P1.X : P1.Y; }
    int32_t High(bool aCols) const { return aCols ? P2.X : P2.Y; }
    static uint16_t& CellOf(TZVElement& aElement, bool aCols) {
        return aCols ? aElement.ColLayout : aElement.RowLayout;
    }
    // The cell band [first, last) of number aNo along an axis.
    std::pair<int32_t, int32_t> Band(bool aCols, uint16_t aNo) const;
    std::unique_ptr<TZVColRowBase> NewDivider(bool aCols);
    void Append(bool aCols, std::unique_ptr<TZVColRowBase> aDivider);
    void AddDivider(bool aCols, std::unique_ptr<TZVColRowBase> aDivider);
    void SetCount(bool aCols, int32_t aValue);
    void SetEqual(bool aCols, bool aValue);
    void SetSpan(bool aCols, int32_t aValue, uint16_t aIndex);
    void Equalize(bool aCols, bool aUpdate);
    // Cell aNo (1-based) exists and may go: the axis has more than one.
    bool Removable(bool aCols, int32_t aNo) const;
    void RemoveCellsOf(bool aCols, int32_t aNo, bool aUpdate);
    // aElement leaves its cell and its alignment.
    static void Release(TZVElement& aElement);
    void ClearDividers(TAxis& aAxis);
    void ClearAxes(std::initializer_list<TAxis*> aAxes);
    void FreeDivider(std::unique_ptr<TZVColRowBase> aDivider);
    void LayoutRepaint(const char* aPropName);
    void WriteDividers(TBinaryWriter& aWriter, const TAxis& aAxis) const;
    void ReadDividers(TBinaryReader& aReader, bool aCols);
    void DrawDividers(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType, bool aCols);

    int32_t fIDL;
    TAxis fCols;
    TAxis fRows;
    std::vector<TZVElement*> fElements;
};
