#include "component/kzv_vcl_table.h"
#include "items/kzv_base_column.h"
#include "tests/component/renderer_fixture.h"

#include <QStringList>

namespace {

// 10 pixels per millimetre; the table at (10, 10) mm, 80 x 50 mm, two columns
// of 40 mm. Rows 4 mm in a 2 mm font (fixed metrics: 0.9 mm per character,
// ascent 1.6 mm), paddings 1 mm across and 0.5 mm down; header 5 mm; title 6 mm.
class TableRenderer : public RendererTest {
protected:
    TKZVTable& NewTable(const QStringList& aRows, bool aTitle, bool aHeader) {
        QString rows;
        for (const QString& r : aRows) rows += QStringLiteral("%1{\"t\": \"%2\"}").arg(rows.isEmpty() ? "" : ",", r);
        label.Data()->SetJson(QStringLiteral("{\"m\": [{\"rows\": [%1]}]}").arg(rows));
        label.Data()->SetDataSel(QStringLiteral("m"));
        label.Data()->SetLinkData(true);
        label.Data()->PrepareData();
        auto& table = *label.NewItem<TKZVTable>(false);
        table.SetBase(1, 10000, 10000);
        table.SetBase(2, 90000, 60000);
        table.SetDetail(QStringLiteral("rows"));
        table.SetPaddingX(1);
        table.SetPaddingY(0.5f);
        table.SetPenWidth(0);
        table.SetFixedSize(false);
        table.SetGridType(TKZVGrid::gtHorz);
        table.SetGridWidth(0.2f);
        table.Title().SetVisible(aTitle);
        table.Title().SetHeight(6);
        table.Title().SetText(QStringLiteral("Title"));
        for (const char* field : {"t", "t"}) {
            TKZVColumn& column = table.AddColumn(QString::fromLatin1(field), QString::fromLatin1(field));
            column.ColumnHead().SetVisible(aHeader);
            column.ColumnHead().SetHeight(5);
            column.ColumnHead().SetFontHeight(3);
            column.ColumnRow().SetHeight(4);
            column.ColumnRow().SetFontHeight(2);
            column.ColumnRow().SetWrapText(false);
        }
        table.SetUpdateColumn(-1);
        table.CalcSize(0);
        return table;
    }
    // The y of every horizontal grid line.
    std::vector<double> GridRows() const {
        std::vector<double> ys;
        for (const TPaintEntry* e : Paths())
            if (e->Paint.Style == TPaintStyle::psStroke && e->Path.boundingRect().height() == 0)
                ys.push_back(e->Path.boundingRect().top());
        return ys;
    }
};

TEST_F(TableRenderer, LinePositionsForEachTitleAndHeader) {
    struct Case {
        bool Title, Header;
        double Top;  // the rows' top, mm below the table's
    } cases[] = {{false, false, 0}, {true, false, 6}, {false, true, 5}, {true, true, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Title << c.Header);
        TKZVTable& table = NewTable({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, c.Title, c.Header);
        std::vector<double> bands;
        if (c.Title) bands.push_back(100 + 60);
        if (c.Header) bands.push_back(100 + c.Top * 10);
        // Design surface: as many rows as fit in 50 mm; the bottom line is left to the frame.
        rec.Clear();
        drw.SetState(TKZVDrawState::dsLabel);
        table.Draw(drw);
        std::vector<double> want = bands;
        for (int k = 1; c.Top + 4 * k <= 50; ++k) want.push_back(100 + (c.Top + 4 * k) * 10);
        auto got = GridRows();
        ASSERT_EQ(got.size(), want.size()) << testing::PrintToString(got);
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << i;
        // Paper: the three rows, the footer's line right under the last.
        rec.Clear();
        Printing();
        table.Print(drw);
        ASSERT_EQ(table.PrintCount(), 3);
        want = bands;
        for (int p = 1; p <= 2; ++p) want.push_back(100 + c.Top * 10 + 40 * p);
        got = GridRows();
        ASSERT_EQ(got.size(), want.size()) << testing::PrintToString(got);
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << i;
        table.SetDrawState(TKZVDrawState::dsPrint);
        EXPECT_EQ(table.GetLinePos(table.RowLine(3)), int((c.Top + 12) * 1000));
        label.ReleaseItem(table);
    }
}

TEST_F(TableRenderer, TextsSitAtTheirCellsOnBothPaths) {
    TKZVTable& table = NewTable({QStringLiteral("a"), QStringLiteral("b")}, false, true);
    Printing();
    table.Print(drw);
    // Printed texts: the top-left corner of each line, without the ascent.
    std::vector<QPointF> at;
    for (const TPaintEntry* g : Glyphs())
        if (g->Text == QStringLiteral("b")) at.push_back(g->Transform.map(g->At));
    ASSERT_EQ(at.size(), 2u);
    const double ascent = DeviceFontMetrics(measurer, Glyphs().back()->Font).Ascent;
    EXPECT_NEAR(at[0].x(), 100 + 10, 1e-3);
    EXPECT_NEAR(at[0].y() - ascent, 100 + 50 + 40 + 5, 1e-3);
    EXPECT_NEAR(at[1].x(), 100 + 400 + 10, 1e-3);
}

TEST_F(TableRenderer, ARowThatDoesNotFitIsLeftOutAndTheFooterFollowsTheRest) {
    QStringList rows;
    for (int i = 0; i < 60; ++i) rows << QStringLiteral("r%1").arg(i);
    TKZVTable& table = NewTable(rows, true, true);
    for (int32_t i = 1; i <= 2; ++i) {
        table.GetColumn(i)->ColumnFoot().SetFooter(TKZVFooter::foCount);
        table.GetColumn(i)->ColumnFoot().SetHeight(4);
    }
    Printing();
    table.Print(drw);
    // The label ends the table: only some of the rows fit.
    const int32_t fitted = table.PrintCount();
    EXPECT_GT(fitted, 0);
    EXPECT_LT(fitted, 60);
    int printedRows = 0;
    for (const TPaintEntry* g : Glyphs()) printedRows += g->Text.startsWith(u'r') ? 1 : 0;
    EXPECT_EQ(printedRows, 2 * fitted);
    table.SetDrawState(TKZVDrawState::dsPrint);
    const int32_t last = table.GetLinePos(table.RowLine(fitted));
    EXPECT_EQ(table.GetLinePos(table.RowLine(fitted + 1)), last + table.FooterHeight());
    // The design surface of 60 rows' data draws as many rows as its height holds.
    rec.Clear();
    drw.SetState(TKZVDrawState::dsLabel);
    table.Draw(drw);
    EXPECT_FALSE(GridRows().empty());
}

TEST_F(TableRenderer, AWrappedCellMakesThePrintedRowAsTallAsItsLines) {
    // 38 mm of text: 42 characters a line; six words of nine wrap into two lines of 2 mm.
    const QString words = QStringList(6, QStringLiteral("aaaaaaaaa")).join(u' ');
    TKZVTable& table = NewTable({words, QStringLiteral("b")}, false, true);
    table.GetColumn(1)->ColumnRow().SetWrapText(true);
    table.SetUpdateColumn(-1);
    table.CalcSize(0);
    Printing();
    table.Print(drw);
    // Two lines and both paddings (5 mm) beat the other column's 4 mm row.
    table.SetDrawState(TKZVDrawState::dsPrint);
    EXPECT_EQ(table.GetLinePos(table.RowLine(1)), 5000 + 5000);
    EXPECT_EQ(table.GetLinePos(table.RowLine(2)), 5000 + 5000 + 4000);
    const auto rows = GridRows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_NEAR(rows[1], 100 + 100, 1e-3);
}

TEST_F(TableRenderer, ColumnLinesStartUnderTheTitleBand) {
    TKZVTable& table = NewTable({QStringLiteral("a")}, true, true);
    table.SetGridType(TKZVGrid::gtVert);
    for (bool paper : {false, true}) {
        rec.Clear();
        drw.SetState(paper ? TKZVDrawState::dsPrint : TKZVDrawState::dsLabel);
        paper ? table.Print(drw) : table.Draw(drw);
        std::vector<QRectF> lines;
        for (const TPaintEntry* e : Paths())
            if (e->Paint.Style == TPaintStyle::psStroke) lines.push_back(e->Path.boundingRect());
        ASSERT_EQ(lines.size(), 1u) << paper;
        // On the screen a 2 px line keeps 1 px inside the band's edge and the table's bottom.
        const double inset = paper ? 0 : 1;
        EXPECT_EQ(lines[0].left(), 100 + 400);
        EXPECT_NEAR(lines[0].top(), 100 + 60 + inset, 1e-3) << paper;
        const double bottom = paper ? 100 + 110 + 40 : 100 + 500;
        EXPECT_NEAR(lines[0].bottom(), bottom - inset, 1e-3) << paper;
    }
}

TEST_F(TableRenderer, TheGridShowsAsPixelRowsOnAnImage) {
    TKZVTable& table = NewTable({QStringLiteral("a"), QStringLiteral("b")}, false, true);
    table.SetGridWidth(0.1f);
    table.SetGridColor(0xFF000000);
    Printing();
    table.Print(drw);
    const QImage image = rec.Render({800, 800}, measurer);
    // The header's bottom and the first row's bottom, one pixel each, across the table.
    for (int y : {150, 190}) {
        int dark = 0;
        for (int x = 100; x < 900 && x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GE(dark, 690) << y;
    }
    int dark = 0;
    for (int x = 100; x < 800; ++x) dark += qGray(image.pixel(x, 170)) < 128 ? 1 : 0;
    EXPECT_LT(dark, 50);
}

}  // namespace
