/*
 * Keeps the geometry of a label and its sheet in hundredths and converts to and from the display
 * unit through the owner. Numeric setters bring their input into range and hand it to Store, which
 * marks the label modified only when a field really differs. Changes of label size or shape also
 * make an open editor recompute its zoom and repaint. Margins and gaps set while the document
 * streams in are parked until ApplyPending, which has to run after streaming has ended.
 */
#include "legacy/zvbaselab_measure.h"

#include <utility>

#include "legacy/zvbaselab.h"
#include "legacy/zvutils.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

namespace {

// In hundredths of a millimetre, so 5 mm. It bounds the sides set in the display unit; the MM
// setters and ReadData do not apply it.
constexpr int32_t kMinSize = 500;

}  // namespace

void TZVMeasure::Assign(const TZVMeasure& aSource) {
    fHeight = aSource.fHeight;
    fWidth = aSource.fWidth;
    fMarLeft = aSource.fMarLeft;
    fMarTop = aSource.fMarTop;
    fDiHor = aSource.fDiHor;
    fDiVer = aSource.fDiVer;
    fNuHor = aSource.fNuHor;
    fNuVer = aSource.fNuVer;
    fPaperHeight = aSource.fPaperHeight;
    fPaperWidth = aSource.fPaperWidth;
    fPaperName = aSource.fPaperName;
    fLabelName = aSource.fLabelName;
    fLabelType = aSource.fLabelType;
    fInnerCircle = aSource.fInnerCircle;
    // The parked values fML, fMT, fDH and fDV are not copied; the owner hears of the change after
    // the last field is set.
    fOwner->PartAssigned(this);
}

float TZVMeasure::Width() const { return float(fOwner->HundredthsToUnits(fWidth)); }
float TZVMeasure::Height() const { return float(fOwner->HundredthsToUnits(fHeight)); }
float TZVMeasure::MarLeft() const { return float(fOwner->HundredthsToUnits(fMarLeft)); }
float TZVMeasure::MarTop() const { return float(fOwner->HundredthsToUnits(fMarTop)); }
float TZVMeasure::DiHor() const { return float(fOwner->HundredthsToUnits(fDiHor)); }
float TZVMeasure::DiVer() const { return float(fOwner->HundredthsToUnits(fDiVer)); }
float TZVMeasure::PaperWidth() const { return float(fOwner->HundredthsToUnits(fPaperWidth)); }
float TZVMeasure::PaperHeight() const { return float(fOwner->HundredthsToUnits(fPaperHeight)); }
float TZVMeasure::InnerCircle() const { return float(fOwner->HundredthsToUnits(fInnerCircle)); }

void TZVMeasure::Store(std::initializer_list<std::pair<int32_t*, int32_t>> aFields) {
    bool changed = false;
    for (const auto& [field, value] : aFields) {
        // The short circuit skips only the comparison. The assignment below still runs for each
        // pair, so a change in the first field does not stop the second from being stored.
        changed = changed || *field != value;
        *field = value;
    }
    if (changed) Changed();
}

void TZVMeasure::Changed() { fOwner->SetModified(true); }

void TZVMeasure::SetSize(int32_t& aField, int32_t& aOther, float aValue) {
    // Sizes below the minimum are raised, so 300 becomes 500.
    const int32_t value = std::max(fOwner->UnitsToHundredths(aValue), kMinSize);
    const bool circle = fLabelType == TZorvekType::ltCircle;
    // A circle keeps both sides equal: a new width of 4000 sets the height to 4000 too. A
    // rectangle of 6000 by 3500 becomes 4000 by 3500, because the other side is written back with
    // its own value and does not count as a change.
    Store({{&aField, value}, {&aOther, circle ? value : aOther}});
    if (TZVCustomEditor* editor = fOwner->Editor()) {
        editor->ApplyZoom(false);
        fOwner->RequestRepaint(ZVRepaint::All, false, {});
        // Cleared last, so the flag is false on return whatever the zoom and repaint calls did to
        // it.
        editor->ZoomChanged = false;
    }
}

void TZVMeasure::SetWidth(float aValue) { SetSize(fWidth, fHeight, aValue); }
void TZVMeasure::SetHeight(float aValue) { SetSize(fHeight, fWidth, aValue); }

void TZVMeasure::SetInnerCircle(float aValue) {
    Store({{&fInnerCircle, ZVClamp(fOwner->UnitsToHundredths(aValue), 0, fWidth)}});
    // The hole is drawn for circles only, as part of the background, so other shapes need no
    // repaint here.
    if (fLabelType == TZorvekType::ltCircle) fOwner->RequestRepaint(ZVRepaint::Background, false, {});
}

void TZVMeasure::SetSpacing(int32_t& aField, float& aPending, float aValue) {
    if (fOwner->StreamingIn()) {
        // The raw display value is kept, and the field still holds its old length. Conversion
        // waits for ApplyPending and uses the unit in force at that time.
        aPending = aValue;
        return;
    }
    Store({{&aField, std::max(fOwner->UnitsToHundredths(aValue), 0)}});
}

void TZVMeasure::SetMarLeft(float aValue) { SetSpacing(fMarLeft, fML, aValue); }
void TZVMeasure::SetMarTop(float aValue) { SetSpacing(fMarTop, fMT, aValue); }
void TZVMeasure::SetDiHor(float aValue) { SetSpacing(fDiHor, fDH, aValue); }
void TZVMeasure::SetDiVer(float aValue) { SetSpacing(fDiVer, fDV, aValue); }

void TZVMeasure::TurnQuarter() {
    // A 6000 by 3500 label becomes 3500 by 6000. Margins, gaps and counts stay as they are, and
    // the label is not marked modified here.
    std::swap(fWidth, fHeight);
    std::swap(fPaperWidth, fPaperHeight);
}

void TZVMeasure::ApplyPending() {
    // While StreamingIn is still true, these calls would only park the same values again. A value
    // that was not set during streaming is applied as its initial 0.
    SetMarLeft(fML);
    SetMarTop(fMT);
    SetDiHor(fDH);
    SetDiVer(fDV);
}

void TZVMeasure::SetPaperWidth(float aValue) {
    Store({{&fPaperWidth, std::max(fOwner->UnitsToHundredths(aValue), kMinSize)}});
}

void TZVMeasure::SetPaperHeight(float aValue) {
    Store({{&fPaperHeight, std::max(fOwner->UnitsToHundredths(aValue), kMinSize)}});
}

void TZVMeasure::SetLabelSizeMM(double aMMWidth, double aMMHeight) {
    // The arguments are millimetres whatever the display unit is, so 60 gives 6000. ZVClamp32
    // keeps a huge size within 32 bits.
    Store({{&fWidth, ZVClamp32(ZVToHundredths(aMMWidth))}, {&fHeight, ZVClamp32(ZVToHundredths(aMMHeight))}});
}

void TZVMeasure::SetPaperSizeMM(double aMMWidth, double aMMHeight) {
    Store({{&fPaperWidth, ZVClamp32(ZVToHundredths(aMMWidth))}, {&fPaperHeight, ZVClamp32(ZVToHundredths(aMMHeight))}});
}

// A count of zero or less becomes 1, so there is at least one label across.
void TZVMeasure::SetNuHor(int32_t aValue) { Store({{&fNuHor, std::max(aValue, 1)}}); }

void TZVMeasure::SetNuVer(int32_t aValue) { Store({{&fNuVer, std::max(aValue, 1)}}); }

void TZVMeasure::SetPaperName(const QString& aValue) {
    if (aValue == fPaperName) return;
    fPaperName = aValue;
    Changed();
}

void TZVMeasure::SetLabelName(const QString& aValue) {
    if (aValue == fLabelName) return;
    fLabelName = aValue;
    Changed();
}

void TZVMeasure::SetLabelType(TZorvekType aValue) {
    if (aValue == fLabelType) return;
    fLabelType = aValue;
    // The width becomes the diameter, so 6000 by 3500 turns into 6000 by 6000. Going back to
    // another shape does not restore the old height, but it clears the inner circle.
    if (aValue == TZorvekType::ltCircle)
        fHeight = fWidth;
    else
        fInnerCircle = 0;
    fOwner->BackSurf().DropStyleFor(aValue);
    if (TZVCustomEditor* editor = fOwner->Editor()) {
        editor->ApplyZoom(false);
        fOwner->RequestRepaint(ZVRepaint::Background, false, {});
        editor->ZoomChanged = false;
    }
    Changed();
}

void TZVMeasure::WriteData(TBinaryWriter& aWriter) const {
    // ReadData depends on this order, which differs from the order of the fields in the class:
    // width comes before height for both label and paper. The paper and label names are not part
    // of this record.
    for (int32_t v :
         {fWidth, fHeight, fMarLeft, fMarTop, fDiHor, fDiVer, fNuHor, fNuVer, fPaperWidth, fPaperHeight, fInnerCircle})
        aWriter.WriteInt32(v);
    aWriter.WriteByte(static_cast<uint8_t>(fLabelType));
}

void TZVMeasure::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    // Everything is read into locals before a field changes, so a read that throws leaves the old
    // geometry whole. Lengths depend on the record version, while the two counts are read as plain
    // integers.
    const int32_t width = ZVReadLength(aReader, aVersion);
    const int32_t height = ZVReadLength(aReader, aVersion);
    const int32_t marLeft = ZVReadLength(aReader, aVersion);
    const int32_t marTop = ZVReadLength(aReader, aVersion);
    const int32_t diHor = ZVReadLength(aReader, aVersion);
    const int32_t diVer = ZVReadLength(aReader, aVersion);
    const int32_t nuHor = aReader.ReadInt32();
    const int32_t nuVer = aReader.ReadInt32();
    const int32_t paperWidth = ZVReadLength(aReader, aVersion);
    const int32_t paperHeight = ZVReadLength(aReader, aVersion);
    const int32_t innerCircle = ZVReadLength(aReader, aVersion);
    const TZorvekType labelType = KZVReadOrdinal(aReader.ReadByte(), TZorvekType::ltCircle);
    fWidth = width;
    fHeight = height;
    fMarLeft = marLeft;
    fMarTop = marTop;
    fDiHor = diHor;
    fDiVer = diVer;
    fNuHor = nuHor;
    fNuVer = nuVer;
    fPaperWidth = paperWidth;
    fPaperHeight = paperHeight;
    fInnerCircle = innerCircle;
    fLabelType = labelType;
}
