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

void TZVColRowBase::SetSpan(float aValue) {
    // Host code hears of the layout's step once the span is stored.
    const TZVHostCallsWait events(Owner());
    if (fLayout) Owner().RecordUndo(TZVURAction::urProp, *fLayout);
    fSpan = ToHundredths(aValue);
}

void TZVColRowBase::SaveToStream(TBinaryWriter& aWriter) const {
    WriteCommon(aWriter);
    aWriter.WriteInt32(fSpan);
}

void TZVColRowBase::LoadFromStream(TBinaryReader& aReader) {
    ReadCommon(aReader);
    fSpan = aReader.ReadInt32();
}
