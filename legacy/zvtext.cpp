/*
 * Implements four kinds of label text, each deciding in DisplayText what a drawing pass gets:
 * stored text, a bound value or a placeholder. A bound value is used only when the pass is not the
 * design surface, and the fill type must ask for it. Saving writes the base record first and then
 * the class's own strings; loading has to read them back in the same order, and measures for
 * migration last.
 */
#include "legacy/zvtext.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"

namespace {

// Every target except tdLab counts as output, tdOpenDialog and tdMigrate included.
bool Output(TZVDrawType aDrawType) { return aDrawType != TZVDrawType::tdLab; }

// ftFieldCounter passes both this test and WithCounters, so one fill can serve fields and counters
// together.
bool WithFields(TZVFillType aFill) { return aFill == TZVFillType::ftField || aFill == TZVFillType::ftFieldCounter; }

bool WithCounters(TZVFillType aFill) { return aFill == TZVFillType::ftCounter || aFill == TZVFillType::ftFieldCounter; }

}  // namespace

TZVText::TZVText(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVShadowDataText(aOwner) {
    EditText = true;
    NameNew(aMadeBy, "Text");
}

QString TZVText::DisplayText(TZVDrawType aDrawType, TZVFillType aFill) {
    QString text = Text();
    if (Bound() && Output(aDrawType)) {
        // The kind of binding must match the fill: a bound counter under ftField, or a bound field
        // under ftCounter, keeps the stored text.
        if (IsCounter() && WithCounters(aFill))
            text = CounterValue();
        else if (!IsCounter() && WithFields(aFill))
            text = FieldValue();
    }
    PrintTextEvent(aDrawType, text);
    // Only the surface substitutes the dash. On output an empty field value is returned empty.
    if (!Output(aDrawType) && text.isEmpty()) {
        text = QStringLiteral("-");
        SetTextStored(text);
    }
    return text;
}

void TZVText::LoadFromStream(TBinaryReader& aReader) {
    TZVShadowDataText::LoadFromStream(aReader);
    MeasureForMigration();
}

TZVAddText::TZVAddText(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVShadowDataText(aOwner) {
    SetBeforeStored(QStringLiteral("Pre"));
    NameNew(aMadeBy, "AddText");
}

void TZVAddText::SetBefore(const QString& aValue) {
    if (aValue == Before()) return;
    // The undo step is recorded before the value changes, and its object lives until the setter
    // ends, after the repaint and the change notice.
    const TZVHostCallsWait step = RecordUndo();
    SetBeforeStored(aValue);
    Repaint(QStringLiteral("Before"));
    Changed();
}

void TZVAddText::SetAfter(const QString& aValue) { SetProperty(fAfter, aValue, "After"); }

QString TZVAddText::DisplayText(TZVDrawType aDrawType, TZVFillType aFill) {
    QString value = Text();
    if (Bound() && Output(aDrawType)) {
        // The fill is compared with single values, so ftFieldCounter leaves the stored text
        // between prefix and suffix.
        if (aFill == TZVFillType::ftField)
            value = FieldValue();
        else if (aFill == TZVFillType::ftCounter)
            value = CounterValue();
    }
    QString text = Before() + value + fAfter;
    PrintTextEvent(aDrawType, text);
    return text;
}

void TZVAddText::SaveToStream(TBinaryWriter& aWriter) const {
    TZVShadowDataText::SaveToStream(aWriter);
    ZVWriteWideStr(Before(), aWriter);
    ZVWriteWideStr(fAfter, aWriter);
}

void TZVAddText::LoadFromStream(TBinaryReader& aReader) {
    TZVShadowDataText::LoadFromStream(aReader);
    SetBeforeStored(ZVReadTextStr(aReader, FileVersion()));
    fAfter = ZVReadTextStr(aReader, FileVersion());
    // Runs after both strings are read, when they have replaced the initial "Pre" and "Post".
    MeasureForMigration();
}

TZVAskText::TZVAskText(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVShadowDataText(aOwner) {
    NameNew(aMadeBy, "AskText");
}

void TZVAskText::SetQuestion(const QString& aValue) { SetProperty(fQuestion, aValue, "Question"); }

void TZVAskText::SetAnswer(const QString& aValue) {
    if (aValue == fAnswer) return;
    fAnswer = aValue;
    Changed();
}

QString TZVAskText::DisplayText(TZVDrawType aDrawType, TZVFillType aFill) {
    // A counter-only fill falls through to the answer. An empty field value is returned as it is,
    // without the dot.
    if (Bound() && Output(aDrawType) && WithFields(aFill)) return FieldValue();
    return fAnswer.isEmpty() ? QStringLiteral(".") : fAnswer;
}

void TZVAskText::SaveToStream(TBinaryWriter& aWriter) const {
    TZVShadowDataText::SaveToStream(aWriter);
    ZVWriteWideStr(fQuestion, aWriter);
    ZVWriteWideStr(fAnswer, aWriter);
}

void TZVAskText::LoadFromStream(TBinaryReader& aReader) {
    TZVShadowDataText::LoadFromStream(aReader);
    fQuestion = ZVReadTextStr(aReader, FileVersion());
    fAnswer = ZVReadTextStr(aReader, FileVersion());
    MeasureForMigration();
}

TZVListText::TZVListText(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVShadowDataText(aOwner) {
    NameNew(aMadeBy, "ListText");
}

void TZVListText::SetNameList(const QByteArray& aValue) { SetProperty(fNameList, aValue, "NameList", false); }

void TZVListText::SetValueList(const QString& aValue) {
    if (aValue == fValueList) return;
    fValueList = aValue;
    Changed();
}

QString TZVListText::DisplayText(TZVDrawType, TZVFillType) {
    return fValueList.isEmpty() ? QStringLiteral("-") : fValueList;
}

void TZVListText::SaveToStream(TBinaryWriter& aWriter) const {
    TZVShadowDataText::SaveToStream(aWriter);
    ZVWriteAnsiStr(fNameList, aWriter);
    ZVWriteWideStr(fValueList, aWriter);
}

void TZVListText::LoadFromStream(TBinaryReader& aReader) {
    TZVShadowDataText::LoadFromStream(aReader);
    // The forms are fixed here and do not depend on the file version: the name is 8-bit, the value
    // wide.
    fNameList = ZVReadAnsiStr(aReader);
    fValueList = ZVReadWideStr(aReader);
    MeasureForMigration();
}
