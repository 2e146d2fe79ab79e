#pragma once

#include "tests/legacy/legacy_fixture.h"

// Layout and table records, written field by field as their tables lay them out.
namespace fixture {

// A layout's divider: its common record and span (width or height), the span
// never scaled.
struct Divider {
    Common Record;
    int32_t Span = 0;
};

struct Layout {
    Common Record = Points(1000, 1000, 11000, 6000);
    bool EqualRows = true, EqualCols = true;
    std::vector<Divider> Columns, Rows;
};

// One column; heights in hundredths, Width in percent (both written in tenths
// before version 20).
struct Column {
    int32_t Color = 0xFFFFFF, Width = 0;
    bool Bold = false, Italic = false, Underline = false;
    int32_t FontHeight = 400, FontColor = 0, TitleColor = 0xFFFFFF, TitleFontColor = 0;
    int32_t TitleHeight = 800, TitleFontHeight = 400;
    uint8_t Align = 0, TitleAlign = 0;
    bool TitleBold = false, TitleItalic = false, TitleUnderline = false;
    bool ShowTitle = true, ShowFooter = false;
    uint8_t DrawTable = 0;
    int32_t FooterColor = 0xFFFFFF, FooterFontColor = 0;
    bool FooterBold = false, FooterUnderline = false, FooterItalic = false;
    uint8_t FooterAlign = 0;
    int32_t FooterHeight = 800, FooterFontHeight = 400;
    uint8_t FooterType = 4;
    QString Title;
    QByteArray FontName = "Arial", TitleFontName = "Arial", FooterFontName = "Arial", FieldName, Format;
};

struct Table {
    Common Record = Points(1000, 1000, 11000, 8000);
    int32_t GridColor = 0xC0C0C0;
    uint8_t GridStyle = 3;
    bool FixedHeight = false;
    int32_t RowHeight = 1000;
    bool TitleVisible = true, TitleBold = false, TitleItalic = false, TitleUnderline = false;
    int32_t TitleFontHeight = 500, TitleHeight = 1000, TitleBackColor = 0xC0C0C0, TitleFontColor = 0;
    uint8_t TitleAlignment = 2, DrawTable = 0;
    QString TitleText = QStringLiteral("Table Title"), TitleFontName = QStringLiteral("Arial");
    std::vector<Column> Columns;
};

// Type code 12 and the layout record; type code 9 and the table record.
Writer& ElementRecord(Writer& aWriter, const Layout& aLayout);
Writer& ElementRecord(Writer& aWriter, const Table& aTable);
Writer& ColumnRecord(Writer& aWriter, const Column& aColumn);

// A whole file of one version holding the one element.
template <typename Record>
QByteArray OneElementFile(int32_t aVersion, const Record& aRecord) {
    Writer w = Document(aVersion);
    w.I32(1);
    ElementRecord(w, aRecord);
    return w.Bytes();
}

}  // namespace fixture
