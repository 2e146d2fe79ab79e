/*
 * Keeps a grid as two lists of dividers, one per axis, where n dividers make n + 1 cells and the
 * last cell takes what is left up to the border. Divider positions are not stored: Band adds up
 * the spans from P1. The layout owns its dividers, while fElements holds plain pointers to
 * members, which carry their own cell numbers. Setters with an undo step record first, then change
 * the grid, realign the members, request a repaint and call Changed. On an axis marked Equal,
 * Equalize overwrites the spans, so it has to run after the border moves.
 */
#include "legacy/zvlayout.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"

#include <algorithm>

namespace {

// Divider indices and cell numbers are 16-bit.
constexpr int32_t kMaxLayoutCells = 65536;
// The common record without its later fields, then the span.
constexpr qint64 kMinDividerSize = 48 + 4;

}  // namespace

TZVLayout::TZVLayout(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVBaseEx2D(aOwner), fIDL(aOwner.NextLayoutID()) {
    SetSelType(TZVSelType::stRect);
    NameNew(aMadeBy, "Layout");
}

// Frees the dividers while the layout is still whole, because FreeDivider goes through Owner() to
// the editor.
TZVLayout::~TZVLayout() { ClearOwnedParts(); }

// Renumbers the dividers along with the layout; the members in fElements keep the IDLayout they
// have.
void TZVLayout::SetLayoutNumber(int32_t aValue) {
    fIDL = aValue;
    for (TAxis* axis : {&fCols, &fRows})
        for (auto& divider : axis->Dividers) divider->IDLayout = aValue;
}

// Column 1 is entry 0. The cast holds because NewDivider and AddColumn put nothing but
// TZVColLayout objects into fCols.
TZVColLayout* TZVLayout::GetColumn(int32_t aColumnNo) const {
    if (aColumnNo < 1 || aColumnNo > int32_t(fCols.Dividers.size())) return nullptr;
    return static_cast<TZVColLayout*>(fCols.Dividers[size_t(aColumnNo - 1)].get());
}

TZVRowLayout* TZVLayout::GetRow(int32_t aRowNo) const {
    if (aRowNo < 1 || aRowNo > int32_t(fRows.Dividers.size())) return nullptr;
    return static_cast<TZVRowLayout*>(fRows.Dividers[size_t(aRowNo - 1)].get());
}

std::unique_ptr<TZVColRowBase> TZVLayout::NewDivider(bool aCols) {
    if (aCols) return std::make_unique<TZVColLayout>(Owner(), this);
    return std::make_unique<TZVRowLayout>(Owner(), this);
}

// The index is the size before the push, so it is 0-based. Callers keep an axis to 65535 dividers
// at most, so the cast to uint16_t loses nothing.
void TZVLayout::Append(bool aCols, std::unique_ptr<TZVColRowBase> aDivider) {
    TAxis& axis = AxisOf(aCols);
    aDivider->SetLayout(this);
    aDivider->SetIndex(uint16_t(axis.Dividers.size()));
    aDivider->IDLayout = fIDL;
    axis.Dividers.push_back(std::move(aDivider));
}

void TZVLayout::AddColumn(std::unique_ptr<TZVColLayout> aCol) { AddDivider(true, std::move(aCol)); }
void TZVLayout::AddRow(std::unique_ptr<TZVRowLayout> aRow) { AddDivider(false, std::move(aRow)); }

void TZVLayout::AddDivider(bool aCols, std::unique_ptr<TZVColRowBase> aDivider) {
    // A divider refused here is destroyed with the parameter that holds it.
    if (int32_t(AxisOf(aCols).Dividers.size()) + 1 >= kMaxLayoutCells) return;
    const TZVHostCallsWait events(Owner());
    Append(aCols, std::move(aDivider));
    Equalize(aCols, true);
    LayoutRepaint(nullptr);
    Changed();
}

// The selection drops its pointer first; the divider itself dies when the parameter goes out of
// scope.
void TZVLayout::FreeDivider(std::unique_ptr<TZVColRowBase> aDivider) {
    if (TZVCustomEditor* editor = Owner().Editor()) editor->DeleteFromSelection(aDivider.get());
}

// Goes from the back, so the dividers still in the list keep their right indices without
// renumbering.
void TZVLayout::ClearDividers(TAxis& aAxis) {
    while (!aAxis.Dividers.empty()) {
        FreeDivider(std::move(aAxis.Dividers.back()));
        aAxis.Dividers.pop_back();
    }
}

void TZVLayout::ForEachOwnedElement(const std::function<void(TZVElement&)>& aVisit) {
    for (const TAxis* axis : {&fCols, &fRows})
        for (const auto& divider : axis->Dividers) aVisit(*divider);
}

void TZVLayout::ClearAxes(std::initializer_list<TAxis*> aAxes) {
    // Nothing to clear means no repaint and no change mark on the label.
    if (std::ranges::all_of(aAxes, [](const TAxis* aAxis) { return aAxis->Dividers.empty(); })) return;
    // The editor lets go of a divider selected.
    const TZVHostCallsWait events(Owner());
    for (TAxis* axis : aAxes) ClearDividers(*axis);
    LayoutRepaint(nullptr);
    Changed();
}

// Unlike ClearAxes, this neither repaints nor calls Changed, which suits its use from the
// destructor.
void TZVLayout::ClearOwnedParts() {
    ClearDividers(fRows);
    ClearDividers(fCols);
}

// With P1.X = 100, P2.X = 400 and spans of 120 and 80 the bands are 100 to 220, 220 to 300 and 300
// to 400. A number past the end is cut to the last cell, which ends at the border whatever the
// spans add up to.
std::pair<int32_t, int32_t> TZVLayout::Band(bool aCols, uint16_t aNo) const {
    const auto& dividers = AxisOf(aCols).Dividers;
    const size_t last = dividers.size();  // the last cell has no divider of its own
    const size_t no = std::min<size_t>(aNo, last);
    int64_t first = Low(aCols);
    for (size_t i = 0; i < no; ++i) first += dividers[i]->Span();
    const int64_t end = no == last ? High(aCols) : first + dividers[no]->Span();
    return {ZVClamp32(first), ZVClamp32(end)};
}

TZVIntRect TZVLayout::CellRect(uint16_t aCol, uint16_t aRow) const {
    const auto [left, right] = Band(true, aCol);
    const auto [top, bottom] = Band(false, aRow);
    return {left, top, right, bottom};
}

// Divides the extent by the number of cells and rounds down; the last cell takes the remainder. An
// extent of 100 in 3 cells gives two dividers of 33 and a last cell of 34. Without Equal the spans
// stay, but aUpdate still realigns the members.
void TZVLayout::Equalize(bool aCols, bool aUpdate) {
    TAxis& axis = AxisOf(aCols);
    if (axis.Equal) {
        const int32_t count = int32_t(axis.Dividers.size()) + 1;
        const int32_t span = ZVClamp32((int64_t{High(aCols)} - Low(aCols)) / count);
        // Has to be checked before the loop overwrites the old spans.
        const bool changes = std::ranges::any_of(axis.Dividers, [span](const auto& aD) { return aD->Span() != span; });
        for (auto& divider : axis.Dividers) divider->SetSpanStored(span);
        if (changes) Changed();
    }
    if (aUpdate) RealignElements();
}

void TZVLayout::SetCount(bool aCols, int32_t aValue) {
    TAxis& axis = AxisOf(aCols);
    const auto count = [&axis] { return int32_t(axis.Dividers.size()) + 1; };
    aValue = std::min(aValue, kMaxLayoutCells);
    // Tested before RecordUndo, so a call that changes nothing leaves no undo step.
    if (aValue == count() || aValue <= 0) return;
    const TZVHostCallsWait step = RecordUndo();
    if (aValue > count()) {
        int64_t extent = int64_t{High(aCols)} - Low(aCols);
        if (!axis.Equal)
            for (const auto& divider : axis.Dividers) extent += divider->Span();
        // On an equal axis the old dividers take the new span too: an extent of 300 going from 2
        // to 3 cells sets the first divider from 150 to 100 and adds one of 100. Free spans are
        // kept, and the new span goes to the added dividers.
        const int32_t span = ZVClamp32(extent / aValue);
        if (axis.Equal)
            for (auto& divider : axis.Dividers) divider->SetSpanStored(span);
        while (count() < aValue) {
            std::unique_ptr<TZVColRowBase> divider = NewDivider(aCols);
            divider->SetSpanStored(span);
            Append(aCols, std::move(divider));
        }
    }
    while (count() > aValue) RemoveCellsOf(aCols, count(), false);
    // RemoveCellsOf was told not to realign, so the members move once here, however many cells
    // went.
    RealignElements();
    LayoutRepaint(aCols ? "ColCount" : "RowCount");
    Changed();
}

void TZVLayout::SetEqual(bool aCols, bool aValue) {
    TAxis& axis = AxisOf(aCols);
    if (aValue == axis.Equal) return;
    const TZVHostCallsWait step = RecordUndo();
    axis.Equal = aValue;
    Equalize(aCols, true);
    LayoutRepaint(aCols ? "EqualCols" : "EqualRows");
    Changed();
}

void TZVLayout::SetSpan(bool aCols, int32_t aValue, uint16_t aIndex) {
    TAxis& axis = AxisOf(aCols);
    if (aIndex >= axis.Dividers.size() || axis.Dividers[aIndex]->Span() == aValue) return;
    const TZVHostCallsWait step = RecordUndo();
    // Left set, the next Equalize would overwrite the span chosen here.
    axis.Equal = false;
    TZVColRowBase& divider = *axis.Dividers[aIndex];
    const int32_t old = divider.Span();
    divider.SetSpanStored(aValue);
    // The next divider gives or takes the difference, so the later ones stay put.
    if (size_t(aIndex) + 1 < axis.Dividers.size()) {
        TZVColRowBase& next = *axis.Dividers[size_t(aIndex) + 1];
        // With spans 100 and 80, setting the first to 130 makes the next 80 + 100 - 130 = 50, and
        // the sum stays 180. After the last divider the last cell absorbs the difference by
        // itself.
        next.SetSpanStored(ZVClamp32(int64_t{next.Span()} + old - aValue));
    }
    RealignElements();
    LayoutRepaint(aCols ? "Width" : "Height");
    Changed();
}

// Numbers are 1-based, so 0 leaves that axis alone. Both are checked before the undo step opens,
// and one step covers the column and the row together.
void TZVLayout::RemoveColRow(int32_t aCol, int32_t aRow, bool aUpdate) {
    const bool col = Removable(true, aCol);
    const bool row = Removable(false, aRow);
    if (!col && !row) return;
    const TZVHostCallsWait step = RecordUndo();
    if (col) RemoveCellsOf(true, aCol, aUpdate);
    if (row) RemoveCellsOf(false, aRow, aUpdate);
    LayoutRepaint(nullptr);
    Changed();
}

// With 2 dividers the cells 1 to 3 qualify; with none, the single cell has to stay.
bool TZVLayout::Removable(bool aCols, int32_t aNo) const {
    const size_t dividers = AxisOf(aCols).Dividers.size();
    return aNo > 0 && dividers > 0 && size_t(aNo) <= dividers + 1;
}

void TZVLayout::RemoveCellsOf(bool aCols, int32_t aNo, bool aUpdate) {
    if (!Removable(aCols, aNo)) return;
    TAxis& axis = AxisOf(aCols);
    const int32_t cell = aNo - 1;
    // The leaving members are gathered before any is released, because leaving the layout can
    // change fElements during the loop. It also has to precede the shift below: when cell 1 of 0
    // to 2 goes, the members of cell 2 become members of cell 1 and must not be released.
    std::vector<TZVElement*> leaving;
    for (auto it = fElements.rbegin(); it != fElements.rend(); ++it)
        if (CellOf(**it, aCols) == cell) leaving.push_back(*it);
    for (TZVElement* element : leaving) Release(*element);
    for (TZVElement* element : fElements)
        if (CellOf(*element, aCols) > cell) --CellOf(*element, aCols);
    // The divider before the cell goes; the first cell takes its right neighbour's.
    const size_t index = cell == 0 ? 0 : size_t(cell - 1);
    // Taken out and the rest renumbered before FreeDivider calls the editor, so the axis is
    // already consistent by then.
    std::unique_ptr<TZVColRowBase> removed = std::move(axis.Dividers[index]);
    axis.Dividers.erase(axis.Dividers.begin() + std::ptrdiff_t(index));
    for (size_t i = index; i < axis.Dividers.size(); ++i) axis.Dividers[i]->SetIndex(uint16_t(i));
    FreeDivider(std::move(removed));
    Equalize(aCols, false);
    if (aUpdate) RealignElements();
}

// The first band the element meets wins, so with bands 0 to 100 and 100 to 200 an element from 80
// to 150 lands in cell 0. An axis with one cell, or an element that meets no band, gives 0 as
// well.
void TZVLayout::AttachElement(TZVElement& aElement) {
    const auto cellOf = [&](bool aCols) -> uint16_t {
        const size_t count = AxisOf(aCols).Dividers.size() + 1;
        for (size_t no = 0; count > 1 && no < count; ++no) {
            const auto [first, end] = Band(aCols, uint16_t(no));
            const TZVIntRect band = aCols ? TZVIntRect{first, P1.Y, end, P2.Y} : TZVIntRect{P1.X, first, P2.X, end};
            if (ZVRectsMeet(band, aElement.Stands())) return uint16_t(no);
        }
        return 0;
    };
    Join(aElement, cellOf(true), cellOf(false));
}

void TZVLayout::Join(TZVElement& aElement, uint16_t aCol, uint16_t aRow) {
    // Has to come before IDLayout is overwritten, while the element still names the layout it is
    // leaving. An element already here just changes its cell.
    if (aElement.IDLayout != fIDL) aElement.LeaveLayout();
    if (std::find(fElements.begin(), fElements.end(), &aElement) == fElements.end()) fElements.push_back(&aElement);
    aElement.IDLayout = fIDL;
    aElement.ColLayout = aCol;
    aElement.RowLayout = aRow;
}

void TZVLayout::DetachElement(TZVElement& aElement) { std::erase(fElements, &aElement); }

void TZVLayout::Release(TZVElement& aElement) {
    aElement.ResetEleAlign();
    aElement.LeaveLayout();
}

void TZVLayout::ReleaseElements() {
    // A copy, since releasing a member can remove it from fElements.
    const std::vector<TZVElement*> elements = fElements;
    for (TZVElement* element : elements) Release(*element);
}

void TZVLayout::RealignElements() {
    const std::vector<TZVElement*> elements = fElements;
    for (TZVElement* element : elements) element->AlignInCell(false);
}

// The base setter has to move the border first, because Equalize reads P1 and P2. This goes for
// the four setters. With free spans, moving P1 carries the dividers along, while moving P2 changes
// the last cell alone.
void TZVLayout::SetX1(float aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBaseEx2D::SetX1(aValue);
    EqualizeColumns(true);
}

void TZVLayout::SetX2(float aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBaseEx2D::SetX2(aValue);
    EqualizeColumns(true);
}

void TZVLayout::SetY1(float aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBaseEx2D::SetY1(aValue);
    EqualizeRows(true);
}

void TZVLayout::SetY2(float aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBaseEx2D::SetY2(aValue);
    EqualizeRows(true);
}

// Rows are equalised without realigning; the column call then realigns the members once, with both
// axes up to date.
void TZVLayout::UpdateFromBorder() {
    TZVBaseEx2D::UpdateFromBorder();
    EqualizeRows(false);
    EqualizeColumns(true);
}

// A selected divider counts as the layout being selected, which also decides the first value
// LayoutRepaint passes on.
bool TZVLayout::IsSelected() const {
    if (TZVBaseEx2D::IsSelected()) return true;
    for (const TAxis* axis : {&fCols, &fRows})
        for (const auto& divider : axis->Dividers)
            if (divider->IsSelected()) return true;
    return false;
}

void TZVLayout::LayoutRepaint(const char* aPropName) {
    Owner().RequestRepaint(IsSelected() ? 3 : 2, !aPropName, aPropName ? QLatin1String(aPropName) : QString());
}

// The row flag comes before the column flag, but the column dividers before the row dividers.
// LoadFromStream has to keep the same order.
void TZVLayout::SaveToStream(TBinaryWriter& aWriter) const {
    TZVBaseEx2D::SaveToStream(aWriter);
    aWriter.WriteBoolean(fRows.Equal);
    aWriter.WriteBoolean(fCols.Equal);
    WriteDividers(aWriter, fCols);
    WriteDividers(aWriter, fRows);
}

void TZVLayout::LoadFromStream(TBinaryReader& aReader) {
    TZVBaseEx2D::LoadFromStream(aReader);
    fRows.Equal = aReader.ReadBoolean();
    fCols.Equal = aReader.ReadBoolean();
    ReadDividers(aReader, true);
    ReadDividers(aReader, false);
}

void TZVLayout::WriteDividers(TBinaryWriter& aWriter, const TAxis& aAxis) const {
    aWriter.WriteInt32(int32_t(aAxis.Dividers.size()));
    for (const auto& divider : aAxis.Dividers) divider->SaveToStream(aWriter);
}

void TZVLayout::ReadDividers(TBinaryReader& aReader, bool aCols) {
    const int32_t count = aReader.ReadCount(aCols ? "column dividers" : "row dividers", kMinDividerSize);
    // Counts the dividers already present, since reading appends to them: on an empty axis 65535
    // pass and 65536 throw. The sum is made in 64 bits so it cannot overflow.
    if (int64_t{count} + int64_t(AxisOf(aCols).Dividers.size()) >= kMaxLayoutCells)
        throw EReadError(QStringLiteral("A layout of %1 dividers").arg(count));
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<TZVColRowBase> divider = NewDivider(aCols);
        // Read before it is appended, so a divider whose record fails halfway does not enter the
        // axis.
        divider->LoadFromStream(aReader);
        Append(aCols, std::move(divider));
    }
}
