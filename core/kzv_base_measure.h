#pragma once

#include "core/kzv_labelowner.h"
#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>

class TJsonWriter;

// Most rows (and columns) a sheet may have.
constexpr int32_t KZVMaxSheetCount = 32767;
// Largest drawing scale: the pixel conversions' DrawScale × 25400 fits 32 bits.
constexpr int32_t KZVMaxDrawScale = 84546;
class TBinaryReader;
class TBinaryWriter;

// Page geometry of a label: label size and shape, sheet layout and paper in
// labelling mode; paper, drawing scale and title block in the drawing modes.
// Lengths are micrometres.
class TKZVMeasure {
public:
    // Lifecycle
    explicit TKZVMeasure(TKZVLabelOwner& aOwner);
    void Reset();
    void Assign(const TKZVMeasure& aSource);

    // Sizes: labelling mode in the restricted display unit, other modes in millimetres.
    float Width() const;
    void SetWidth(float aValue);
    float Height() const;
    void SetHeight(float aValue);
    float PaperWidth() const;
    void SetPaperWidth(float aValue);
    float PaperHeight() const;
    void SetPaperHeight(float aValue);
    // Restricted display unit.
    float MarginLeft() const;
    void SetMarginLeft(float aValue);
    float MarginTop() const;
    void SetMarginTop(float aValue);
    float GapRows() const;  // horizontal gap between the labels of one row
    void SetGapRows(float aValue);
    float GapColumns() const;  // vertical gap between rows
    void SetGapColumns(float aValue);
    float InnerCircle() const;
    void SetInnerCircle(float aValue);

    // 1 .. KZVMaxSheetCount, so that a sheet's label count fits 32 bits.
    int32_t Rows() const { return fRows; }
    void SetRows(int32_t aValue);
    int32_t Columns() const { return fColumns; }
    void SetColumns(int32_t aValue);
    int16_t PaperSize() const { return fPaperSize; }
    TKZorvekType LabelType() const { return fLabelType; }
    void SetLabelType(TKZorvekType aValue);
    bool ContinousPaper() const { return fContinousPaper; }
    void SetContinousPaper(bool aValue);
    int32_t DrawScale() const { return fDrawScale; }
    void SetDrawScale(int32_t aValue);  // 1 .. KZVMaxDrawScale
    const QString& PaperName() const { return fPaperName; }
    void SetPaperName(const QString& aValue);
    const QString& LabelName() const { return fLabelName; }
    void SetLabelName(const QString& aValue);

    // Title block (written outside the labelling mode) and arrow-line length text.
    const QString& Promoter() const { return fPromoter; }
    void SetPromoter(const QString& aValue) { KZVStore(fOwner, fPromoter, aValue, HasTitleBlock()); }
    const QString& Author() const { return fAuthor; }
    void SetAuthor(const QString& aValue) { KZVStore(fOwner, fAuthor, aValue); }
    const QString& Project() const { return fProject; }
    void SetProject(const QString& aValue) { KZVStore(fOwner, fProject, aValue, HasTitleBlock()); }
    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& aValue) { KZVStore(fOwner, fTitle, aValue, HasTitleBlock()); }
    const QString& Date() const { return fDate; }
    void SetDate(const QString& aValue) { KZVStore(fOwner, fDate, aValue, HasTitleBlock()); }
    const QString& Note() const { return fNote; }
    void SetNote(const QString& aValue) { KZVStore(fOwner, fNote, aValue); }
    int32_t PlanNumber() const { return fPlanNumber; }
    void SetPlanNumber(int32_t aValue) { KZVStore(fOwner, fPlanNumber, aValue, HasTitleBlock()); }
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue);
    bool IncludeUnit() const { return fIncludeUnit; }
    void SetIncludeUnit(bool aValue);

    // Geometry
    // With incScale the stored size times DrawScale, which passes 32 bits for
    // large papers at large scales.
    int64_t GetSize(TKZVMeasureType aType, bool incScale) const;
    float WidthUnits() const;
    float HeightUnits() const;
    void SetLabelSizeMM(float MMWidth, float MMHeight);
    void SetPaperSizeMM(float MMWidth, float MMHeight);
    // A quarter turn of the page: paper and label width exchanged with their
    // heights as stored (the setters would tie, clamp and round them).
    void SwapSides();

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);

private:
    bool Labelling() const;
    bool TiedToPaper() const;  // label size follows the paper size
    bool HasTitleBlock() const;
    bool HasDrawScale() const;
    TKZVUnits SizeUnit() const;
    TKZVUnits MarginUnit() const;
    float SizeOut(int32_t aValue) const;
    int32_t SizeIn(float aValue) const;
    // Sides, margins and the inner circle in micrometres.
    void SetLabelSide(int32_t& aSide, int32_t& aPaperSide, int32_t& aOtherSide, int32_t& aOtherPaperSide, int32_t v);
    void SetPaperSide(int32_t& aPaperSide, int32_t& aLabelSide, int32_t v);
    void SetSizeMM(int32_t& aWidth, int32_t& aHeight, int32_t& aTiedWidth, int32_t& aTiedHeight, float MMWidth,
                   float MMHeight);
    void SetMargin(int32_t& aField, int32_t v);
    void SetBaseInnerCircle(int32_t v);
    void KeepInnerCircle();

    TKZVLabelOwner& fOwner;
    int32_t fHeight = 35000;
    int32_t fWidth = 60000;
    int32_t fMarginLeft = 5000;
    int32_t fMarginTop = 10000;
    int32_t fGapRows = 4000;
    int32_t fGapColumns = 4000;
    int32_t fRows = 7;
    int32_t fColumns = 3;
    int32_t fPaperHeight = 297000;
    int32_t fPaperWidth = 210000;
    int16_t fPaperSize = 9;
    int32_t fInnerCircle = 0;
    QString fPaperName = QStringLiteral("A4");
    QString fLabelName;
    QString fPromoter, fAuthor, fProject, fTitle, fDate, fNote;
    int32_t fPlanNumber = 1;
    TKZorvekType fLabelType = TKZorvekType::ltRect;
    bool fContinousPaper = false;
    int32_t fDrawScale = 1;
    QString fFormat;
    bool fIncludeUnit = true;
};
