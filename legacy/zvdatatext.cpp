/*
 * Keeps the properties, binding and record of a text element. Property setters record an undo
 * step, repaint and report the change, while loading and binding store through SetTextStored and
 * SetTextAlignStored and leave that to their callers. A binding change runs through the virtual
 * AfterBinding, which puts the caption into the text; TZVShadowDataText first adapts the selection
 * type there. UpdateFromBorder takes a drag on the surface back into P1 and DesignWidth.
 */
#include "legacy/zvdatatext.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"
#include "platform/text_measurer.h"

#include <algorithm>
#include <optional>

namespace {

constexpr uint8_t kLastTextAlign = uint8_t(TTextAlign::taRiCe);
constexpr uint8_t kLastOldTextAlign = uint8_t(TTextAlign::taRiTo);

}  // namespace

TZVDataText::TZVDataText(TZVCustomLab& aOwner) : TZVData(aOwner) { SetTextAlignStored(TTextAlign::taLeTo); }

// Caret and selection collapse to the end, so none of them can point past a shorter new text.
void TZVDataText::SetTextStored(const QString& aValue) {
    fText = aValue;
    fCaretPos = fSelStart = fSelEnd = int32_t(aValue.size());
}

void TZVDataText::SetText(const QString& aValue) {
    if (aValue == fText) return;
    // Taken before the text is stored, so undo finds the old one; it lives to the end of the
    // method and holds host events until then.
    const TZVHostCallsWait step = RecordUndo();
    SetTextStored(aValue);
    Repaint(QStringLiteral("Text"));
    Changed();
}

void TZVDataText::SetDisplayFormat(const QByteArray& aValue) { SetProperty(fDisplayFormat, aValue, "DisplayFormat"); }

void TZVDataText::SetTextAlign(TTextAlign aValue) {
    if (aValue == TextAlign()) return;
    const TZVHostCallsWait step = RecordUndo();
    SetTextAlignStored(aValue);
    Repaint(QStringLiteral("TextAlign"));
    Changed();
}

void TZVDataText::SetBold(bool aValue) { SetProperty(fBold, aValue, "Bold"); }
void TZVDataText::SetItalic(bool aValue) { SetProperty(fItalic, aValue, "Italic"); }
void TZVDataText::SetUnderline(bool aValue) { SetProperty(fUnderline, aValue, "Underline"); }
void TZVDataText::SetShadow(bool aValue) { SetProperty(fShadow, aValue, "Shadow"); }
void TZVDataText::SetShadowColor(TColor aValue) { SetProperty(fShadowColor, aValue, "ShadowColor"); }

float TZVDataText::GapX() const { return ToUnits(fShadowGap.X); }
float TZVDataText::GapY() const { return ToUnits(fShadowGap.Y); }

void TZVDataText::SetGapX(float aValue) { SetProperty(fShadowGap.X, ToHundredths(aValue), "GapX", fShadow); }
void TZVDataText::SetGapY(float aValue) { SetProperty(fShadowGap.Y, ToHundredths(aValue), "GapY", fShadow); }

float TZVDataText::Separation() const { return float(TextD / 100.0L); }

void TZVDataText::SetSeparation(float aValue) {
    // Millimetres times 100, so 0.25 is stored as 25. ToHundredths is not used as it is for the
    // gaps, because spacing ignores the label's unit.
    SetProperty(TextD, ZVClamp32(ZVRoundEven(aValue * 100.0L)), "Distance");
}

void TZVDataText::SetData(bool aValue) {
    const TZVHostCallsWait events(Owner());  // host code hears of it once the text shows it
    // Compared before the base call, which may change Data().
    const bool changed = aValue != Data();
    TZVData::SetData(aValue);
    if (changed) AfterBinding("Database");
}

void TZVDataText::SetFieldName(const QString& aValue) {
    if (aValue.isEmpty()) return;
    const TZVHostCallsWait events(Owner());
    const QString stored = StoredFieldName();
    TZVData::SetFieldName(aValue);
    std::optional<TZVHostCallsWait> step;
    if (StoredFieldName() == stored) {
        // The name it stores already: a step only when binding to it changes the text or the design width.
        if (DesignWidth == 0 && (!Bound() || Text() == FieldName())) return;
        // The optional keeps the step alive past this block, until the text and width below have
        // changed.
        step.emplace(RecordUndo());
    }
    // A width dragged for the former binding is dropped; at 0, CalcTextBox uses the measured
    // width.
    DesignWidth = 0;
    AfterBinding("FieldName");
}

void TZVDataText::AfterBinding(const char* aName) {
    // When the binding is switched off, the text keeps its last caption.
    if (!Bound()) return;
    SetTextStored(FieldName());
    Repaint(QLatin1String(aName));
    Owner().RefreshInspectorRow(QStringLiteral("Text"));
    Changed();
}

// With padding 100 and a pen of 20, each side is inset by 120; without a border the inset is zero,
// whatever the padding.
TZVIntPoint TZVDataText::Inset() const {
    if (!ShowBorder()) return {};
    return {ZVClamp32(int64_t{Padding().X} + PenWidthHundredths()),
            ZVClamp32(int64_t{Padding().Y} + PenWidthHundredths())};
}

void TZVDataText::UpdateFromBorder() {
    const TZVCustomEditor* editor = Owner().Editor();
    if (!editor) return;
    const TZVIntRect& b = Border();
    if (SelType() == TZVSelType::stRectText) {
        // At 90 or 270 degrees the text runs along the surface's vertical axis, so its width is
        // the border's height.
        const bool upright = Angle() == 90 || Angle() == 270;
        int64_t width =
            upright ? editor->ScreenToHundredthsY(ZVRectHeight(b)) : editor->ScreenToHundredthsX(ZVRectWidth(b));
        // Border encloses the insets and DesignWidth does not: 3000 with an inset of 120 leaves
        // 2760. The maximum is applied last, so it wins over a larger minimum; both come from
        // CalcTextBox's design pass.
        width -= 2 * int64_t{Inset().X};
        if (MinDesignWidth > 0) width = std::max<int64_t>(width, MinDesignWidth);
        if (MaxDesignWidth > 0) width = std::min<int64_t>(width, MaxDesignWidth);
        DesignWidth = ZVClamp32(width);
    }
    const TZVIntPoint anchor = AnchorPoint(b, TextAlign(), Angle());
    P1 = {editor->ScreenToHundredthsX(anchor.X), editor->ScreenToHundredthsY(anchor.Y)};
    Changed();
}

// Field order and widths are the file format; LoadFromStream must read them in the same sequence.
void TZVDataText::SaveToStream(TBinaryWriter& aWriter) const {
    TZVData::SaveToStream(aWriter);
    ZVWriteWideStr(fText, aWriter);
    ZVWriteAnsiStr(fDisplayFormat, aWriter);
    aWriter.WriteByte(uint8_t(TextAlign()));
    aWriter.WriteBoolean(fBold);
    aWriter.WriteBoolean(fItalic);
    aWriter.WriteBoolean(fUnderline);
    aWriter.WriteBoolean(fShadow);
    aWriter.WriteInt32(int32_t(fShadowColor));
    aWriter.WriteInt32(fShadowGap.X);
    aWriter.WriteInt32(fShadowGap.Y);
}

void TZVDataText::LoadFromStream(TBinaryReader& aReader) {
    TZVData::LoadFromStream(aReader);
    const int32_t v = FileVersion();
    SetTextStored(ZVReadTextStr(aReader, v));
    fDisplayFormat = ZVReadAnsiStr(aReader);
    uint8_t align = aReader.ReadByte();
    // A value beyond the last alignment known to the file's version falls back to top left before
    // the cast, so no undefined enumerator gets in.
    if (align > kLastTextAlign || (v < ZVHundredthsVersion && align > kLastOldTextAlign))
        align = uint8_t(TTextAlign::taLeTo);
    SetTextAlignStored(TTextAlign(align));
    fBold = aReader.ReadBoolean();
    fItalic = aReader.ReadBoolean();
    fUnderline = aReader.ReadBoolean();
    fShadow = aReader.ReadBoolean();
    fShadowColor = TColor(aReader.ReadInt32());
    fShadowGap.X = ZVReadLength(aReader, v);
    fShadowGap.Y = ZVReadLength(aReader, v);
}

// stRectText is what lets UpdateFromBorder take a width, so just bound texts get a design width by
// dragging.
void TZVShadowDataText::ApplySelType() { SetSelType(Bound() ? TZVSelType::stRectText : TZVSelType::stPoint); }

void TZVShadowDataText::AfterBinding(const char* aName) {
    // Comes first because the base returns early when unbound, and the type must then still go
    // back to stPoint.
    ApplySelType();
    TZVDataText::AfterBinding(aName);
}

void TZVShadowDataText::LoadFromStream(TBinaryReader& aReader) {
    TZVDataText::LoadFromStream(aReader);
    ApplySelType();
}

void TZVShadowDataText::MeasureForMigration() {
    // Measures with aDesign false, leaving DesignWidth and its limits out of the box.
    if (Owner().CurDrawType == TZVDrawType::tdMigrate)
        CalcTextBox(Owner().TextMeasurer(), DisplayText(TZVDrawType::tdMigrate, TZVFillType::ftNone), false);
}

QString TZVShadowDataText::CounterValue() const {
    const TZVCounter* counter = Owner().FindCounter(StoredFieldName());
    return counter ? counter->Value() : QString();
}

QString TZVShadowDataText::FieldValue() const {
    QString text;
    // The text stays empty unless the document fills it in.
    Owner().GetFieldText(StoredFieldName(), AnsiToString(DisplayFormat()), text, FloatAsDateTime());
    return text;
}

void TZVShadowDataText::PrintTextEvent(TZVDrawType aDrawType, QString& aText) {
    // The tdOpenDialog pass counts as output here too.
    const bool output = aDrawType != TZVDrawType::tdLab && aDrawType != TZVDrawType::tdMigrate;
    if (!output || !Owner().OnPrintText) return;
    const TZVRunAnswer answer(Owner(), true);
    Owner().OnPrintText(Owner(), ID(), aText);
}
