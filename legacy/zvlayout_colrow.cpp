/*
 * Sets up column and row dividers, changes their spans under undo, and stores the span behind the
 * common element record.
 */
#include "legacy/zvlayout_colrow.h"

#include "legacy/zvbaselab.h"
#include "legacy/zvlayout.h"
#include "platform/binary_stream.h"

TZVColRowBase::TZVColRowBase(TZVCustomLab& aOwner, TZVLayout* aLayout) : TZVElement(aOwner), fLayout(aLayout) {
    SetPenWidthStored(10);
    SetSelType(TZVSelType::stRect);
    if (aLayout) IDLayout = aLayout->LayoutNumber();
}

TZVColLayout::TZVColLayout(TZVCustomLab& aOwner, TZVLayout* aLayout) : TZVColRowBase(aOwner, aLayout) {
    SetSelType(TZVSelType::stColRow);
}

TZVRowLayout::TZVRowLayout(TZVCustomLab& aOwner, TZVLayout* aLayout) : TZVColRowBase(aOwner, aLayout) {
    SetSelType(TZVSelType::stColRow);
}

// Compares after conversion, so a value that comes to the same hundredths makes no undo step. The
// neighbouring divider keeps its span, unlike in TZVLayout::SetSpan.
void TZVColRowBase::SetSpan(float aValue) {
    const int32_t span = ToHundredths(aValue);
    if (span == fSpan) return;
    const TZVHostCallsWait step = RecordUndo();  // its layout's
    fSpan = span;
}

void TZVColRowBase::SaveToStream(TBinaryWriter& aWriter) const {
    WriteCommon(aWriter);
    aWriter.WriteInt32(fSpan);
}

void TZVColRowBase::LoadFromStream(TBinaryReader& aReader) {
    ReadCommon(aReader);
    fSpan = aReader.ReadInt32();
}
