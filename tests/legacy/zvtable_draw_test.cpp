#include "legacy/zvtable.h"
#include "platform/canvas_qpainter.h"
#include "platform/canvas_recording.h"
#include "platform/dataset.h"
#include "platform/text_measurer.h"
#include "platform/text_measurer_qt.h"
#include "tests/legacy/fake_editor.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture_table.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/gui_application.h"
#include "tests/platform/qstring_printer.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Every character 200 wide, so that a text of ten is 2000.
class TEvenMeasurer : public TFixedTextMeasurer {
public:
    std::vector<int32_t> Advances(const TCanvasFont&, const QString& aText) override {
        return std::vector<int32_t>(TextCharacters(aText).size(), 200);
    }
};

struct TTableText {
    QString Text;
    TCanvasPoint At;
    int32_t Escapement = 0;
    friend bool operator==(const TTableText&, const TTableText&) = default;
};

std::ostream& operator<<(std::ostream& aOut, const TTableText& aText) {
    return aOut << aText.Text.toStdString() << " @ " << aText.At.X << "," << aText.At.Y << " esc " << aText.Escapement;
}

// A canvas as large as the tables drawn, one pixel a hundredth.
constexpr TCanvasSize kTableCanvas{10000, 10000};

// A label with a detail dataset of quantities, measured by the fixed measurer.
struct TTableDrawBench {
    TTableDrawBench() {
        Lab.SetTextMeasurer(&Measurer);
        Detail.SetName(QStringLiteral("Lines"));
        Detail.AddField(QStringLiteral("QTY"), TFieldType::ftInteger);
        Detail.AddField(QStringLiteral("PRICE"), TFieldType::ftFloat);
        Lab.SetDetail(&Detail);
        Lab.SetLinkData(true);
        Table.P1 = {1000, 1000};
        Table.P2 = {9000, 7000};
    }
    ~TTableDrawBench() { Lab.SetDetail(nullptr); }

    TZVColumn& AddColumn(const QString& aField, int32_t aWidth, TZVFooterType aFooter, bool aShowFooter = true) {
        auto column = std::make_unique<TZVColumn>(Table);
        column->SetWidthStored(aWidth);
        TZVColumn& result = Table.AddColumn(std::move(column));
        result.SetFieldName(aField);
        result.SetFooterType(aFooter);
        result.SetShowFooter(aShowFooter);
        return result;
    }
    void Records(std::initializer_list<int> aQuantities) {
        Detail.Close();
        Detail.ClearRecords();
        for (int q : aQuantities) Detail.AppendRecord({qint64(q), double(q) / 2});
        Detail.Open();
    }
    TDisplayList Preview() {
        Lab.OpenMetaCanvas(Measurer, kTableCanvas);
        Table.Draw({}, TZVDrawType::tdPreview, TZVFillType::ftField);
        return Lab.CloseMetaCanvas().List;
    }
    TDisplayList OnSurface() {
        TFakeEditor editor;
        TRecordingCanvas canvas(Measurer, kTableCanvas);
        editor.Canvas = &canvas;
        Lab.SetEditor(&editor);
        Table.Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
        Lab.SetEditor(nullptr);
        return canvas.List();
    }

    TFixedTextMeasurer Measurer;
    TTestLab Lab;
    TMemDataSet Detail;
    TZVTable& Table = Lab.Add(std::make_unique<TZVTable>(Lab));
};

std::vector<TTableText> TableTexts(const TDisplayList& aList) {
    std::vector<TTableText> texts;
    for (const TDisplayEntry& e : aList.Entries)
        if (e.Primitive.Op == TCanvasOp::coTextOut)
            texts.push_back({e.Primitive.Text, e.Primitive.Points.at(0), aList.States.at(e.State).Font.Escapement});
    return texts;
}

QStringList TextsOnly(const TDisplayList& aList) {
    QStringList texts;
    for (const TTableText& t : TableTexts(aList)) texts << t.Text;
    return texts;
}

std::vector<std::vector<TCanvasPoint>> Lines(const TDisplayList& aList) {
    std::vector<std::vector<TCanvasPoint>> lines;
    for (const TDisplayEntry& e : aList.Entries)
        if (e.Primitive.Op == TCanvasOp::coLine) lines.push_back(e.Primitive.Points);
    return lines;
}

bool Within(const TCanvasRect& aBox, const TCanvasRect& aFrame) {
    return aBox.Left >= aFrame.Left && aBox.Top >= aFrame.Top && aBox.Right <= aFrame.Right &&
           aBox.Bottom <= aFrame.Bottom;
}

bool Within(TCanvasPoint aPoint, const TCanvasRect& aFrame) {
    return aPoint.X >= aFrame.Left && aPoint.X <= aFrame.Right && aPoint.Y >= aFrame.Top && aPoint.Y <= aFrame.Bottom;
}

// Where a primitive of a table draws outside aFrame. A text counts by where it
// begins along the rows, across the canvas for a quarter turn (aTurned): along
// the columns it runs past its cell, drawn whole.
std::vector<std::string> Outside(const TDisplayList& aList, const TCanvasRect& aFrame, bool aTurned = false) {
    std::vector<std::string> outside;
    for (const TDisplayEntry& e : aList.Entries) {
        const TCanvasPrimitive& p = e.Primitive;
        bool inside = true;
        switch (p.Op) {
            case TCanvasOp::coTextOut: {
                const TCanvasPoint at = p.Points.at(0);
                inside =
                    aTurned ? at.X >= aFrame.Left && at.X <= aFrame.Right : at.Y >= aFrame.Top && at.Y <= aFrame.Bottom;
                break;
            }
            case TCanvasOp::coLine: inside = Within(p.Points.at(0), aFrame) && Within(p.Points.at(1), aFrame); break;
            default: inside = Within(p.Box, aFrame); break;
        }
        if (!inside)
            outside.push_back(std::to_string(int(p.Op)) + " " + p.Text.toStdString() + " " + std::to_string(p.Box.Top) +
                              " " + std::to_string(p.Points.empty() ? 0 : p.Points[0].Y));
    }
    return outside;
}

// The pixels of a table drawn as aType draws it, ten hundredths a pixel, on
// white: recorded as the design surface's element layer or a preview page
// records it, then replayed as the surface or a saved page shows it.
QImage TablePixels(TZVCustomLab& aLab, TZVDrawType aType) {
    EnsureGuiApplication();
    constexpr TCanvasSize kPixels{600, 350};
    TQtTextMeasurer measurer;
    TRecordingCanvas surface(measurer, kPixels);
    TFakeEditor editor;
    editor.Canvas = &surface;
    aLab.SetEditor(&editor);
    TCanvas& canvas = aType == TZVDrawType::tdLab ? surface : aLab.OpenMetaCanvas(measurer, kPixels);
    canvas.SetWindowExt({10, 10});
    canvas.SetViewportExt({1, 1});
    aLab.GetElement(1)->Draw({}, aType, TZVFillType::ftNone);
    aLab.SetEditor(nullptr);
    const TDisplayList list = aType == TZVDrawType::tdLab ? surface.List() : aLab.CloseMetaCanvas().List;
    QImage image(kPixels.Cx, kPixels.Cy, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQPainterCanvas replay(painter, measurer);
    list.Replay(replay);
    return image;
}

}  // namespace

// A 20 x 10 mm table: its 10 mm title fills it, so the header and the first
// row lie beyond its far edge and are not drawn; the footer overlaps the
// title's band but stays inside.
TEST(ZVTableDraw, ASmallTableDrawsOnlyInsideItsFrame) {
    for (int32_t angle : {0, 90, 180, 270})
        for (bool surface : {true, false}) {
            SCOPED_TRACE(testing::Message() << angle << (surface ? " surface" : " preview"));
            TTableDrawBench b;
            b.Table.P2 = {3000, 2000};
            b.Table.SetAngle(angle);
            b.AddColumn(QStringLiteral("QTY"), 0, TZVFooterType::ftCount).SetTitle(QStringLiteral("Quantity"));
            b.AddColumn(QStringLiteral("PRICE"), 0, TZVFooterType::ftSum).SetTitle(QStringLiteral("Price"));
            b.Table.SetTransparent(false);
            b.Records({1, 2});
            const TDisplayList list = surface ? b.OnSurface() : b.Preview();
            // Turned, the table runs 20 mm along its rows: the header fits, and the
            // text of the first row, cut by the far edge, would begin past it.
            const bool along = angle == 90 || angle == 270;
            EXPECT_EQ(Outside(list, {1000, 1000, 3000, 2000}, along), std::vector<std::string>{});
            const QStringList texts = TextsOnly(list);
            EXPECT_EQ(texts.contains(QStringLiteral("Quantity")), along);
            EXPECT_FALSE(texts.contains(QStringLiteral("Col-0")));
            EXPECT_TRUE(texts.contains(QStringLiteral("Table Title")));
        }
}

// A 20 x 30 mm table of columns 16, 2 and 2 mm wide: a text longer than its
// cell is drawn whole, over its neighbours, as the label prints it; the
// bands, the grid, the captions and the sample row stay inside the frame.
TEST(ZVTableDraw, TextsLongerThanTheirCellsAreDrawnWhole) {
    TTableDrawBench b;
    TEvenMeasurer even;
    b.Lab.SetTextMeasurer(&even);
    b.Table.P2 = {3000, 4000};
    b.Table.SetTransparent(false);
    for (const char* title : {"Quantity", "Price", "Total"})
        b.AddColumn(QStringLiteral("QTY"), 0, TZVFooterType::ftCount, false).SetTitle(QString::fromLatin1(title));
    ASSERT_EQ(b.Table.Rows(), 1);
    const TDisplayList list = b.OnSurface();
    b.Lab.SetTextMeasurer(nullptr);
    EXPECT_EQ(Outside(list, {1000, 1000, 3000, 4000}), std::vector<std::string>{});
    // Each text, 200 a character, with its width and whether it is clipped.
    QStringList texts;
    for (const TDisplayEntry& e : list.Entries) {
        const TCanvasPrimitive& p = e.Primitive;
        if (p.Op != TCanvasOp::coTextOut) continue;
        texts << QStringLiteral("%1 at %2,%3 %4 wide%5")
                     .arg(p.Text)
                     .arg(p.Points.at(0).X)
                     .arg(p.Points.at(0).Y)
                     .arg(200 * p.Text.size())
                     .arg(p.ClipBox ? QStringLiteral(" clipped") : QString());
    }
    // Inset 20 by the grid's pen; the title band 1000 high, the header 800 and
    // the row 1000, with fonts 500 and 400 high. "Price" and "Total" run past
    // their 200-wide cells, and the title, centred, starts before the table.
    EXPECT_EQ(texts, (QStringList{"Table Title at 900,1250 2200 wide", "Quantity at 1020,2200 1600 wide",
                                  "Price at 2620,2200 1000 wide", "Total at 2820,2200 1000 wide",
                                  "Col-0 at 1020,3100 1000 wide", "Col-1 at 2620,3100 1000 wide",
                                  "Col-2 at 2820,3100 1000 wide"}));
}

// A 30 x 12.5 mm table whose 10 mm title leaves 2.5 mm of its 8 mm header:
// the 8 mm captions begin inside the frame and would end below it. They are
// cut at the bottom edge, as the bands are.
TEST(ZVTableDraw, CaptionsThatWouldEndBelowTheFrameAreCutAtItsBottomEdge) {
    fixture::Table table;
    table.Record = fixture::Points(1000, 1000, 4000, 2250);
    table.Record.Transparent = false;
    fixture::Column description, price;
    description.Width = 20;
    description.TitleFontHeight = 800;
    description.Title = QStringLiteral("Descripcion muy larga del producto");
    price.Width = 80;
    price.TitleFontHeight = 800;
    price.Title = QStringLiteral("Precio");
    table.Columns = {description, price};
    for (const TZVDrawType type : {TZVDrawType::tdLab, TZVDrawType::tdPreview}) {
        SCOPED_TRACE(type == TZVDrawType::tdLab ? "surface" : "preview");
        TTestLab lab;
        LoadLab(lab, fixture::OneElementFile(2810, table));
        const QImage image = TablePixels(lab, type);
        // The header band runs from pixel row 200 to the frame's bottom edge at 225.
        int ink = 0;
        for (int y = 201; y < 223; ++y)
            for (int x = 102; x < 158; ++x) ink += image.pixel(x, y) == qRgb(0, 0, 0);
        EXPECT_GT(ink, 0) << "the top of the first caption is drawn";
        int below = 0;
        for (int y = 226; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) below += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(below, 0) << "pixels drawn below the frame";
    }
}

TEST(ZVTableDraw, TitleIsCentredAndTurnsWithTheTable) {
    struct Case {
        int32_t Angle;
        TTableText Title;
    };
    const Case cases[] = {
        {0, {QStringLiteral("ABCDEFGHIJ"), {1000 + 3000, 1000 + 250}, 0}},
        {90, {QStringLiteral("ABCDEFGHIJ"), {1000 + 250, 9000 - 3000}, 900}},
        {180, {QStringLiteral("ABCDEFGHIJ"), {9000 - 3000, 9000 - 250}, 1800}},
        {270, {QStringLiteral("ABCDEFGHIJ"), {9000 - 250, 1000 + 3000}, 2700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Angle);
        TTableDrawBench b;
        TEvenMeasurer even;
        b.Lab.SetTextMeasurer(&even);
        b.Table.P2 = {9000, 9000};  // W is 8000 either way
        b.Table.SetAngle(c.Angle);
        b.Table.SetTitleText(QStringLiteral("ABCDEFGHIJ"));
        EXPECT_EQ(TableTexts(b.Preview()), (std::vector<TTableText>{c.Title}));
        b.Lab.SetTextMeasurer(nullptr);
    }
}

TEST(ZVTableDraw, GridStyleSetsTheTextInset) {
    for (TZVGridStyle style : {TZVGridStyle::gsVert, TZVGridStyle::gsBoth}) {
        TTableDrawBench b;
        b.Table.SetTitleVisible(false);
        b.Table.SetGridStyle(style);
        b.AddColumn(QStringLiteral("QTY"), 0, TZVFooterType::ftCount, false);
        const std::vector<TTableText> texts = TableTexts(b.OnSurface());
        ASSERT_EQ(texts.size(), 2u);  // the title "" of the header and the placeholder
        const int32_t inset = style == TZVGridStyle::gsBoth ? 20 : 0;
        EXPECT_EQ(texts[1].Text, QStringLiteral("Col-0"));
        EXPECT_EQ(texts[1].At.X, 1000 + inset);
    }
}

TEST(ZVTableDraw, RecordsBeyondTheRowsCountInTheFooters) {
    TTableDrawBench b;
    b.Table.P2 = {9000, 1000 + 6000};  // 6000 - title 1000, header 800, footer 800: three rows
    TZVColumn& sum = b.AddColumn(QStringLiteral("QTY"), 50, TZVFooterType::ftSum);
    b.AddColumn(QStringLiteral("QTY"), 0, TZVFooterType::ftCount);
    ASSERT_EQ(b.Table.Rows(), 3);
    ASSERT_EQ(sum.FieldKind, TZVFieldKind::fkNumber);
    b.Records({1, 2, 3, 4, 5});
    const TDisplayList list = b.Preview();
    EXPECT_EQ(TextsOnly(list), (QStringList{"Table Title", "", "", "1", "1", "2", "2", "3", "3", "15", "5"}));
    // Row lines below the three drawn rows only, then the bottom edge.
    std::vector<int32_t> rows;
    for (const auto& line : Lines(list))
        if (line[0].Y == line[1].Y) rows.push_back(line[0].Y);
    EXPECT_EQ(rows, (std::vector<int32_t>{1000 + 2800, 1000 + 3800, 1000 + 4800, 7000}));
    EXPECT_TRUE(b.Detail.Eof());
}

TEST(ZVTableDraw, MaxStartsFromTheFirstRecord) {
    TTableDrawBench b;
    b.AddColumn(QStringLiteral("QTY"), 50, TZVFooterType::ftMax);
    b.AddColumn(QStringLiteral("PRICE"), 0, TZVFooterType::ftMax);
    b.Records({-5, -2, -9});
    const QStringList texts = TextsOnly(b.Preview());
    EXPECT_EQ(texts.mid(texts.size() - 2), (QStringList{"-2", "-1"}));
}

TEST(ZVTableDraw, AnEmptyDetailAfterAFullOneGivesEmptyFooters) {
    TTableDrawBench b;
    for (TZVFooterType type : {TZVFooterType::ftSum, TZVFooterType::ftAvg, TZVFooterType::ftMin, TZVFooterType::ftMax,
                               TZVFooterType::ftCount})
        b.AddColumn(QStringLiteral("PRICE"), 0, type);
    b.Records({2, 4});
    QStringList texts = TextsOnly(b.Preview());
    EXPECT_EQ(texts.mid(texts.size() - 5), (QStringList{"3", "1.5", "1", "2", "2"}));
    b.Records({});
    texts = TextsOnly(b.Preview());
    EXPECT_EQ(texts.mid(texts.size() - 5), (QStringList{"", "", "", "", ""}));
}

TEST(ZVTableDraw, CellsOfMissingFieldsNullValuesAndFormats) {
    TTableDrawBench b;
    b.AddColumn(QStringLiteral("NONE"), 40, TZVFooterType::ftCount, false);
    TZVColumn& price = b.AddColumn(QStringLiteral("PRICE"), 0, TZVFooterType::ftCount, false);
    price.SetFormat(QStringLiteral("0.00"));
    b.Detail.AppendRecord({qint64(1), QVariant()});
    b.Detail.AppendRecord({qint64(2), 2.5});
    b.Detail.Open();
    const QStringList texts = TextsOnly(b.Preview());
    EXPECT_EQ(texts.mid(3), (QStringList{"-", "", "-", "2.50"}));
}

TEST(ZVTableDraw, SurfaceShowsPlaceholders) {
    TTableDrawBench b;
    TZVColumn& first = b.AddColumn(QStringLiteral("QTY"), 50, TZVFooterType::ftSum, false);
    b.AddColumn(QStringLiteral("QTY"), 0, TZVFooterType::ftSum);
    first.SetTitle(QStringLiteral("Qty"));
    b.Records({1, 2});
    EXPECT_EQ(TextsOnly(b.OnSurface()), (QStringList{"Table Title", "Qty", "", "Col-0", "Col-1", "Foot-1"}));
}

TEST(ZVTableDraw, TransparentTableFillsOnlyItsBands) {
    TTableDrawBench b;
    b.AddColumn(QStringLiteral("QTY"), 0, TZVFooterType::ftCount);
    b.Table.SetTransparent(true);
    std::vector<TCanvasOp> ops;
    for (const TDisplayEntry& e : b.Preview().Entries) ops.push_back(e.Primitive.Op);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), TCanvasOp::coRectangle), 0);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), TCanvasOp::coFillRect), 3);  // title, header, footer
    b.Table.SetTransparent(false);
    ops.clear();
    for (const TDisplayEntry& e : b.Preview().Entries) ops.push_back(e.Primitive.Op);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), TCanvasOp::coRectangle), 1);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), TCanvasOp::coFillRect), 4);  // and the column
}

TEST(ZVTableDraw, ZeroRowHeightRecordLoadsAndDraws) {
    for (uint8_t drawTable : {0, 1}) {
        fixture::Table t;
        t.RowHeight = 0;
        t.DrawTable = drawTable;
        t.Record.Transparent = false;
        t.Columns = {fixture::Column{}};
        TTableDrawBench b;
        ASSERT_EQ(LoadErrorOf(b.Lab, fixture::OneElementFile(2810, t)), QString());
        b.Lab.SetDetail(&b.Detail);
        b.Records({1, 2});
        auto& table = FirstElement<TZVTable>(b.Lab);
        b.Lab.OpenMetaCanvas(b.Measurer, kTableCanvas);
        table.Draw({}, TZVDrawType::tdPreview, TZVFillType::ftField);
        EXPECT_EQ(TextsOnly(b.Lab.CloseMetaCanvas().List), (QStringList{"Table Title", ""}));
    }
}

TEST(ZVTableDraw, RowsPaintAlternatelyAndTheLastStopsAtTheFarEdge) {
    TTableDrawBench b;
    b.AddColumn(QStringLiteral("QTY"), 0, TZVFooterType::ftCount, false);
    b.Table.SetTransparent(false);
    b.Table.SetDrawTable(TZVDrawTable::dtRows);
    b.Table.SetRowColor(0x111111);
    b.Table.SetBackColor(0x222222);
    b.Table.SetRowHeight(15);  // 1500: bands from 1800 while they start inside 6000
    const TDisplayList list = b.Preview();
    std::vector<std::pair<TCanvasRect, TColor>> bands;
    for (const TDisplayEntry& e : list.Entries)
        if (e.Primitive.Op == TCanvasOp::coFillRect && e.Primitive.Box.Left == 1000 && e.Primitive.Box.Right == 9000 &&
            e.Primitive.Box.Top >= 2800)
            bands.push_back({e.Primitive.Box, list.States.at(e.State).Brush.Color});
    const std::vector<std::pair<TCanvasRect, TColor>> expected = {
        {{1000, 2800, 9000, 4300}, 0x111111},
        {{1000, 4300, 9000, 5800}, 0x222222},
        {{1000, 5800, 9000, 7000}, 0x111111},
    };
    EXPECT_EQ(bands, expected);
}

// A table 6.75 km tall with 0.31 mm rows: its 21 million rows are drawn only
// where the canvas shows them, grid lines and row bands alike.
TEST(ZVTableDraw, AHugeTableDrawsOnlyTheRowsTheCanvasShows) {
    TTableDrawBench b;
    b.AddColumn(QStringLiteral("QTY"), 0, TZVFooterType::ftCount, false);
    b.Table.SetTransparent(false);
    b.Table.SetDrawTable(TZVDrawTable::dtRows);
    b.Table.SetRowHeight(0.31f);
    b.Table.SetY2(6750000.0f);
    ASSERT_GT(b.Table.Rows(), 21'000'000);
    const TDisplayList list = b.Preview();
    EXPECT_LT(list.Entries.size(), 1000u);
    const int64_t body = 1000 + (b.Table.TableTitle().Visible ? b.Table.TableTitle().Height : 0) +
                         (b.Table.HeaderVisible() ? b.Table.HeaderH() : 0);
    std::vector<int64_t> rows;
    for (const auto& line : Lines(list))
        if (line[0].Y == line[1].Y && line[0].Y > body && line[0].Y < b.Table.P2.Y) rows.push_back(line[0].Y);
    ASSERT_FALSE(rows.empty());
    for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k], body + 31 * int64_t(k + 1)) << k;
    EXPECT_GT(rows.back(), kTableCanvas.Cy - 31);
    EXPECT_LT(rows.back(), kTableCanvas.Cy + 31 + b.Table.PenWidthHundredths());
    int bands = 0;
    for (const TDisplayEntry& e : list.Entries)
        if (e.Primitive.Op == TCanvasOp::coFillRect && e.Primitive.Box.Top >= body) {
            EXPECT_LE(e.Primitive.Box.Top, kTableCanvas.Cy + 1);
            ++bands;
        }
    EXPECT_GT(bands, 200);
}

// A table 6.75 km long with 0.31 mm rows, fitted into a canvas 1000 pixels high (or wide
// when turned): lines and row bands come at most one a device pixel, and the lines that
// are drawn are those of every stride-th row.
TEST(ZVTableDraw, RowsThinnerThanADevicePixelDrawALineAPixelAtMost) {
    for (const int32_t angle : {0, 90}) {
        SCOPED_TRACE(angle);
        TTableDrawBench b;
        b.AddColumn(QStringLiteral("QTY"), 0, TZVFooterType::ftCount, false);
        b.Table.SetTransparent(false);
        b.Table.SetDrawTable(TZVDrawTable::dtRows);
        b.Table.SetRowHeight(0.31f);
        if (angle == 90)
            b.Table.SetX2(6750000.0f);
        else
            b.Table.SetY2(6750000.0f);
        b.Table.SetAngle(angle);
        ASSERT_GT(b.Table.Rows(), 21'000'000);
        const int64_t extent = b.Table.TableExtent();
        TRecordingCanvas& canvas = b.Lab.OpenMetaCanvas(b.Measurer, {1000, 1000});
        canvas.SetWindowExt(angle == 90 ? TCanvasSize{ZVClamp32(extent + 2000), 10000}
                                        : TCanvasSize{10000, ZVClamp32(extent + 2000)});
        canvas.SetViewportExt({1000, 1000});
        b.Table.Draw({}, TZVDrawType::tdPreview, TZVFillType::ftField);
        const TDisplayList list = b.Lab.CloseMetaCanvas().List;
        const double pixel = double(extent + 2000) / 1000;  // hundredths a device pixel
        const int64_t stride = int64_t(std::ceil(pixel / 31));
        ASSERT_GE(double(31 * stride), pixel);
        // The row lines between the table's first and last edge.
        std::vector<int64_t> rows;
        for (const auto& line : Lines(list)) {
            const bool across = angle == 90 ? line[0].X == line[1].X : line[0].Y == line[1].Y;
            const int64_t v = angle == 90 ? line[0].X : line[0].Y;
            if (across && v > 1000 && v < 1000 + extent) rows.push_back(v);
        }
        ASSERT_GT(rows.size(), 500u);
        ASSERT_LT(rows.size(), 1010u);
        std::sort(rows.begin(), rows.end());
        for (size_t k = 1; k < rows.size(); ++k) EXPECT_EQ(rows[k] - rows[k - 1], 31 * stride) << k;
        size_t bands = 0;
        for (const TDisplayEntry& e : list.Entries) bands += e.Primitive.Op == TCanvasOp::coFillRect;
        EXPECT_GT(bands, 500u);
        EXPECT_LT(bands, 1010u);
    }
}

// A grid pen far wider than the canvas: of the rows whose line covers all the canvas
// shows only one is drawn, with those that reach into it from either side.
TEST(ZVTableDraw, OfTheGridLinesThatCoverTheCanvasOneIsDrawn) {
    TTableDrawBench b;
    b.AddColumn(QStringLiteral("QTY"), 0, TZVFooterType::ftCount, false);
    b.Table.SetGridStyle(TZVGridStyle::gsBoth);
    b.Table.SetRowHeight(0.31f);
    b.Table.SetY2(710000.0f);
    b.Table.SetPenWidth(671170.0f);
    const int64_t pen = b.Table.PenWidthHundredths();
    ASSERT_GT(pen, 100 * kTableCanvas.Cy);
    ASSERT_GT(b.Table.Rows(), 2'000'000);
    const TDisplayList list = b.Preview();
    int64_t outside = 0, crossing = 0;
    for (const auto& line : Lines(list)) {
        if (line[0].Y != line[1].Y) continue;
        const bool covers = line[0].Y + pen / 2 >= kTableCanvas.Cy && line[0].Y - pen / 2 <= 0;
        (covers ? outside : crossing) += 1;
    }
    EXPECT_LE(outside, 3) << "one of the rows, the table's top and bottom edges";
    EXPECT_LT(crossing, 2 * kTableCanvas.Cy / 31 + 10);
}
