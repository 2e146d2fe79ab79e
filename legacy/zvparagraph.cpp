/*
 * Creates a paragraph and stores its alignment; wrapping and drawing are defined apart from this.
 */
#include "legacy/zvparagraph.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

TZVParagraph::TZVParagraph(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVDataText(aOwner) {
    SetSelType(TZVSelType::stRect);
    NameNew(aMadeBy, "Paragraph");
}

void TZVParagraph::SetAlignment(TZVTextFormat aValue) { SetProperty(fAlignment, aValue, "TextAlign"); }

void TZVParagraph::SaveToStream(TBinaryWriter& aWriter) const {
    TZVDataText::SaveToStream(aWriter);
    // The alignment byte follows the inherited record, and LoadFromStream relies on that order.
    aWriter.WriteByte(uint8_t(fAlignment));
}

void TZVParagraph::LoadFromStream(TBinaryReader& aReader) {
    TZVDataText::LoadFromStream(aReader);
    fAlignment = KZVReadOrdinal(aReader.ReadByte(), TZVTextFormat::tfJustifyBottom);
}
