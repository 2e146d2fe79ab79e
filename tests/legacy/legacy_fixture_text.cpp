/*
 * Writes text, paragraph and image elements as the bytes of their records. The text kinds share
 * Head, which puts the type code, the common and data records and the text fields in front; each
 * kind then appends its own tail. Images have no text fields and build their record directly, with
 * parts that depend on the writer's version.
 */
#include "tests/legacy/legacy_fixture_text.h"

#include "platform/codepage.h"

namespace fixture {

Writer& Raw(Writer& aWriter, const QByteArray& aBytes) {
    // No length is written, so a caller that needs one puts it in front.
    for (char c : aBytes) aWriter.U8(uint8_t(c));
    return aWriter;
}

Writer& VersionedText(Writer& aWriter, const QString& aText) {
    return aWriter.Version() >= 19 ? aWriter.Wide(aText) : aWriter.Ansi(StringToAnsi(aText));
}

Writer& TextRecord(Writer& w, const TextFields& t) {
    VersionedText(w, t.Text).Ansi(t.DisplayFormat).U8(t.TextAlign);
    w.U8(t.Bold).U8(t.Italic).U8(t.Underline).U8(t.Shadow);
    return w.I32(t.ShadowColor).Length(t.GapX).Length(t.GapY);
}

namespace {

Writer& Head(Writer& w, uint8_t aCode, const Common& c, const Data& d, const TextFields& t) {
    return TextRecord(w.U8(aCode).CommonRecord(c).DataRecord(d), t);
}

}  // namespace

Writer& Text(Writer& w, const Common& c, const Data& d, const TextFields& t) { return Head(w, 2, c, d, t); }

Writer& AddText(Writer& w, const Common& c, const Data& d, const TextFields& t, const QString& aBefore,
                const QString& aAfter) {
    Head(w, 6, c, d, t);
    // The inner call runs first, so the text before lands ahead of the text after.
    return VersionedText(VersionedText(w, aBefore), aAfter);
}

Writer& AskText(Writer& w, const Common& c, const Data& d, const TextFields& t, const QString& aQuestion,
                const QString& aAnswer) {
    // Version 18 alone uses 12; both older and newer versions use 10.
    Head(w, w.Version() == 18 ? 12 : 10, c, d, t);
    return VersionedText(VersionedText(w, aQuestion), aAnswer);
}

Writer& ListText(Writer& w, const Common& c, const Data& d, const TextFields& t, const QByteArray& aNameList,
                 const QString& aValueList) {
    // The names stay 8-bit and the values wide whatever the version.
    return Head(w, 17, c, d, t).Ansi(aNameList).Wide(aValueList);
}

Writer& Paragraph(Writer& w, const Common& c, const Data& d, const TextFields& t, uint8_t aAlignment) {
    return Head(w, 8, c, d, t).U8(aAlignment);
}

Writer& Image(Writer& w, const Common& c, const Data& d, const ImageFields& i) {
    w.U8(7).CommonRecord(c).DataRecord(d);
    VersionedText(w, i.FileImage);
    if (w.Version() >= 20) w.Wide(i.Relative);
    w.U8(i.Aspect).U8(i.AutoSize);
    if (w.Version() >= 20) w.U8(i.GrayScale);
    if (w.Version() >= 2800) {
        // A Size of 0 or more is stored as given and may disagree with the graphic: 100 with 3
        // bytes writes 100 and then 3 bytes. Size and graphic are written even when Embedded is
        // false.
        w.U8(i.Embedded).I32(i.Size >= 0 ? i.Size : int32_t(i.Graphic.size()));
        Raw(w, i.Graphic);
    }
    // An empty Bitmap adds nothing, not even a length.
    if (w.Version() >= 18) Raw(w, i.Bitmap);
    if (w.Version() >= 2810) w.U8(i.ImgAlign);
    return w;
}

}  // namespace fixture
