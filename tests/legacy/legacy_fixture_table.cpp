/*
 * Writes a layout or a table element into a Writer, field by field. An element opens with its type
 * code and common record, and its nested lists follow as a 32-bit count and then the entries. The
 * calls go through the one writer, whose version decides between 8-bit and wide text. Fields are
 * told apart only by their place, so the order of the calls is the format.
 */
#include "tests/legacy/legacy_fixture_table.h"

namespace fixture {

namespace {

// An empty list still writes its count of 0.
void Dividers(Writer& w, const std::vector<Divider>& aDividers) {
    w.I32(int32_t(aDividers.size()));
    for (const Divider& d : aDividers) w.CommonRecord(d.Record).I32(d.Span);
}

// Wide from version 19, 8-bit before.
void Text(Writer& w, const QString& aText) {
    // Latin-1 ends at U+00FF, so characters beyond it do not survive here.
    if (w.Version() <= 18)
        w.Ansi(aText.toLatin1());
    else
        w.Wide(aText);
}

}  // namespace

Writer& ElementRecord(Writer& w, const Layout& l) {
    w.U8(12).CommonRecord(l.Record).U8(l.EqualRows).U8(l.EqualCols);
    // Both lists have the same shape, so only their order tells columns from rows.
    Dividers(w, l.Columns);
    Dividers(w, l.Rows);
    return w;
}

Writer& ColumnRecord(Writer& w, const Column& c) {
    w.I32(c.Color).Length(c.Width).U8(c.Bold).U8(c.Italic).U8(c.Underline);
    w.Length(c.FontHeight).I32(c.FontColor).I32(c.TitleColor).I32(c.TitleFontColor);
    w.Length(c.TitleHeight).Length(c.TitleFontHeight).U8(c.Align).U8(c.TitleAlign);
    w.U8(c.TitleBold).U8(c.TitleItalic).U8(c.TitleUnderline).U8(c.ShowTitle).U8(c.ShowFooter).U8(c.DrawTable);
    // The footer has underline before italic, unlike the body and the title.
    w.I32(c.FooterColor).I32(c.FooterFontColor).U8(c.FooterBold).U8(c.FooterUnderline).U8(c.FooterItalic);
    w.U8(c.FooterAlign).Length(c.FooterHeight).Length(c.FooterFontHeight).U8(c.FooterType);
    // Only the title widens with the version; the font names, field name and format stay 8-bit.
    Text(w, c.Title);
    return w.Ansi(c.FontName).Ansi(c.TitleFontName).Ansi(c.FooterFontName).Ansi(c.FieldName).Ansi(c.Format);
}

Writer& ElementRecord(Writer& w, const Table& t) {
    w.U8(9).CommonRecord(t.Record).I32(t.GridColor).U8(t.GridStyle).U8(t.FixedHeight).Length(t.RowHeight);
    w.U8(t.TitleVisible).U8(t.TitleBold).U8(t.TitleItalic).U8(t.TitleUnderline);
    w.Length(t.TitleFontHeight).Length(t.TitleHeight).I32(t.TitleBackColor).I32(t.TitleFontColor);
    w.U8(t.TitleAlignment).U8(t.DrawTable);
    Text(w, t.TitleText);
    // Unlike a column's title font name, the table's does widen with the version.
    Text(w, t.TitleFontName);
    w.I32(int32_t(t.Columns.size()));
    for (const Column& c : t.Columns) ColumnRecord(w, c);
    return w;
}

}  // namespace fixture
