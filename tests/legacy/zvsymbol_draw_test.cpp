/*
 * Checks how a symbol element, loaded from bytes built in memory, sizes and paints itself as a
 * pictogram or as a single character. The helpers chain: a document for one version, one symbol
 * record appended to it, then a load into a test lab that hands back the element. Drawing takes
 * one of two routes: a preview whose display list is compared entry by entry, or a design surface
 * with a fake editor, where the corner P2 gets measured. Editors and data sets live on the stack
 * beside the lab, so they are detached before they go out of scope.
 */
#include "legacy/zvbaselab_backsurf.h"
#include "legacy/zvsymbol.h"
#include "platform/canvas_recording.h"
#include "platform/dataset.h"
#include "platform/text_measurer.h"
#include "tests/legacy/draw_preview.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// Versions 18 and 19 alone get the bitmap flag in their header. This part is separate from the
// symbol record so that the truncation test can measure where the record begins.
fixture::Writer SymbolDocument(int32_t aVersion) {
    fixture::Header header;
    header.Bitmap = aVersion >= 18 && aVersion < 20;
    return fixture::Document(aVersion, header);
}

// A file of one version holding one symbol.
QByteArray SymbolFile(int32_t aVersion, const fixture::Common& aCommon, const fixture::Data& aData, uint16_t aChar,
                      int32_t aNumber) {
    fixture::Writer w = SymbolDocument(aVersion);
    // The element count goes in first as four bytes, the same four the truncation test adds to the
    // document size. The character is written twice, cut to eight bits and in full, so a code
    // above 255 would survive only in the second place.
    w.I32(1).Symbol(aCommon, aData, uint8_t(aChar), aChar, false, aNumber);
    return w.Bytes();
}

fixture::Common SymbolAt(int32_t aX, int32_t aY, int32_t aAngle = 0) {
    // The second corner is stored as (-1, -1), which no expected P2 equals, so a corner that was
    // never measured shows up as a mismatch.
    fixture::Common c = fixture::Points(aX, aY, -1, -1);
    c.Angle = aAngle;
    c.Color = 0x0000FF;
    c.ID = "Symbol1";
    return c;
}

// The reference points into the lab, so it is valid only while aLab lives.
TZVSymbol& Loaded(TTestLab& aLab, const QByteArray& aFile) {
    LoadLab(aLab, aFile);
    return FirstElement<TZVSymbol>(aLab);
}

// The corner the design surface measures (the file and a preview keep P2).
TZVIntPoint DesignedCorner(TTestLab& aLab, TZVSymbol& aSymbol) {
    TFixedTextMeasurer measurer;
    TRecordingCanvas canvas(measurer, {600, 350});
    TFakeEditor editor;
    editor.Canvas = &canvas;
    aLab.SetEditor(&editor);
    aSymbol.Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
    // The editor and its canvas die with this call, so the lab must let go of them first. The
    // measured corner outlives them because the symbol itself holds it.
    aLab.SetEditor(nullptr);
    return aSymbol.BoxCorner();
}

}  // namespace

// Turning is about P1 = (1000, 2000). At 90 degrees the far corner's offset (500, 500) becomes
// (500, -500), which gives P2 (1500, 1500): the square then lies above the anchor instead of below
// it.
TEST(ZVSymbolDraw, PictogramBoxAndFrameByAngle) {
    struct Case {
        int32_t Angle;
        TZVIntPoint P2;
        TZVIntRect Frame;
        TCanvasPoint Square;  // the pictogram's frame rectangle starts there
    };
    const Case cases[] = {
        {0, {1500, 2500}, {1000, 2000, 1500, 2500}, {1000, 2000}},
        {90, {1500, 1500}, {1000, 1500, 1500, 2000}, {1000, 1500}},
    };
    for (int32_t version : {20, 2810}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << version << " " << c.Angle);
            TTestLab lab;
            TZVSymbol& symbol = Loaded(lab, SymbolFile(version, SymbolAt(1000, 2000, c.Angle), {}, '$', 5));
            const TDisplayList list = DrawLabPreview(lab);
            // Checked before DesignedCorner, which draws the symbol a second time, so this is the
            // frame the preview left behind.
            EXPECT_EQ(symbol.Frame, c.Frame);
            EXPECT_EQ(DesignedCorner(lab, symbol), c.P2);
            // The frame rectangle and the cross of pictogram 5; without a border nothing comes
            // before them.
            ASSERT_EQ(list.Entries.size(), 2u);
            const TCanvasRect box = list.Entries[0].Primitive.Box;
            EXPECT_EQ((TCanvasPoint{box.Left, box.Top}), c.Square);
        }
    }
}

TEST(ZVSymbolDraw, BorderPaddingAndStretchWidenTheBoxNotThePictogram) {
    fixture::Common common = SymbolAt(1000, 2000);
    common.ShowBorder = true;
    common.PaddingX = 20;
    common.PaddingY = 30;
    common.PenWidth = 10;
    common.BorderColor = 0x00FF00;
    common.Transparent = false;
    common.BackColor = 0x00FFFF;
    TTestLab lab;
    TZVSymbol& symbol = Loaded(lab, SymbolFile(2810, common, {}, '$', 5));
    TDisplayList list = DrawLabPreview(lab);
    // Each side adds its padding and the pen width: 500 + 2 * (20 + 10) = 560 across and 500 + 2 *
    // (30 + 10) = 580 down.
    EXPECT_EQ(DesignedCorner(lab, symbol), (TZVIntPoint{1560, 2580}));
    ASSERT_EQ(list.Entries.size(), 3u);
    EXPECT_EQ(list.Entries[0].Primitive.Op, TCanvasOp::coRectangle);
    // The rectangle handed to the canvas ends one unit past the measured corner, at 1561 and 2581.
    EXPECT_EQ(list.Entries[0].Primitive.Box, (TCanvasRect{1000, 2000, 1561, 2581}));
    EXPECT_EQ(StateOf(list, 0).Pen, (TCanvasPen{TCanvasPenStyle::psInsideFrame, 10, 0x00FF00, false}));
    EXPECT_EQ(StateOf(list, 0).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, 0x00FFFF}));
    // The pictogram keeps its side of 500 and only moves in by padding plus pen, 30 across and 40
    // down.
    EXPECT_EQ(list.Entries[1].Primitive.Box, (TCanvasRect{1030, 2040, 1530, 2540}));

    // The padding and pen width stay set in the record, yet without a border they add nothing: the
    // box is 500 * 2 = 1000 wide and still 500 high, and the pictogram is not stretched with it.
    common.TrX = 2.0f;
    common.ShowBorder = false;
    TTestLab stretched;
    TZVSymbol& wide = Loaded(stretched, SymbolFile(2810, common, {}, '$', 5));
    list = DrawLabPreview(stretched);
    EXPECT_EQ(DesignedCorner(stretched, wide), (TZVIntPoint{2000, 2500}));
    EXPECT_EQ(list.Entries[0].Primitive.Box, (TCanvasRect{1000, 2000, 1500, 2500}));
}

// A pen width of zero must give a clear pen, not a hairline, and the radius of 40 serves both axes
// of the corner. The brush is clear because the record is left transparent.
TEST(ZVSymbolDraw, RoundBorderWithoutPen) {
    fixture::Common common = SymbolAt(1000, 2000);
    common.ShowBorder = true;
    common.PenWidth = 0;
    common.FrameRadio = 40;
    TTestLab lab;
    Loaded(lab, SymbolFile(2810, common, {}, '$', 5));
    const TDisplayList list = DrawLabPreview(lab);
    EXPECT_EQ(list.Entries[0].Primitive.Op, TCanvasOp::coRoundRect);
    EXPECT_EQ(list.Entries[0].Primitive.Points, (std::vector<TCanvasPoint>{{40, 40}}));
    EXPECT_EQ(StateOf(list, 0).Pen.Style, TCanvasPenStyle::psClear);
    EXPECT_EQ(StateOf(list, 0).Brush.Style, TCanvasBrushStyle::bsClear);
}

TEST(ZVSymbolDraw, CharacterCellInEveryVersion) {
    // Fixed metrics: a 500 cell holds a character of 450, which advances 225.
    struct Case {
        int32_t Version, Angle;
        TZVIntPoint P2;
    };
    // At 90 degrees the cell's offset (225, 500) becomes (500, -225), hence the corner (1500,
    // 1775).
    const Case cases[] = {
        {18, 0, {1225, 2500}}, {20, 0, {1225, 2500}}, {2810, 0, {1225, 2500}}, {2810, 90, {1500, 1775}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Version << " " << c.Angle);
        fixture::Common common = SymbolAt(1000, 2000, c.Angle);
        common.Transparent = false;
        common.BackColor = 0x00FFFF;
        TTestLab lab;
        TZVSymbol& symbol = Loaded(lab, SymbolFile(c.Version, common, {}, 'A', 0));
        const TDisplayList list = DrawLabPreview(lab);
        EXPECT_EQ(DesignedCorner(lab, symbol), c.P2);
        ASSERT_EQ(list.Entries.size(), 1u);
        EXPECT_EQ(list.Entries[0].Primitive.Op, TCanvasOp::coTextOut);
        EXPECT_EQ(list.Entries[0].Primitive.Text, QStringLiteral("A"));
        // The text starts at P1 for both angles; only the font's escapement turns it, counted in
        // tenths of a degree, so 90 becomes 900.
        EXPECT_EQ(list.Entries[0].Primitive.Points, (std::vector<TCanvasPoint>{{1000, 2000}}));
        const TCanvasState& state = StateOf(list, 0);
        EXPECT_EQ(state.Font.Face, QStringLiteral("Arial"));
        EXPECT_EQ(state.Font.Height, 500);
        EXPECT_EQ(state.Font.Escapement, c.Angle * 10);
        EXPECT_EQ(state.Font.Color, 0x0000FFu);
        EXPECT_EQ(state.Font.Charset, 1);
        EXPECT_EQ(state.Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, 0x00FFFF}));
    }
}

TEST(ZVSymbolDraw, CharacterInsideATurnedBorder) {
    fixture::Common common = SymbolAt(1000, 2000, 90);
    common.ShowBorder = true;
    common.PaddingX = 20;
    common.PaddingY = 30;
    common.PenWidth = 10;
    TTestLab lab;
    TZVSymbol& symbol = Loaded(lab, SymbolFile(2810, common, {}, 'A', 0));
    const TDisplayList list = DrawLabPreview(lab);
    // Cell 225 x 500, grown by (60, 80) and turned about P1.
    EXPECT_EQ(symbol.Frame, (TZVIntRect{1000, 1715, 1580, 2000}));
    EXPECT_EQ(DesignedCorner(lab, symbol), (TZVIntPoint{1580, 1715}));
    ASSERT_EQ(list.Entries.size(), 2u);
    EXPECT_EQ(list.Entries[0].Primitive.Box, (TCanvasRect{1000, 1715, 1581, 2001}));
    // The inset (30, 40) turns with the box into (40, -30), so the text starts at (1040, 1970).
    EXPECT_EQ(list.Entries[1].Primitive.Points, (std::vector<TCanvasPoint>{{1040, 1970}}));
}

// The value counts only when the fill type is ftField and the draw type is a preview: with ftNone
// or tdOpenDialog a 2 still draws, and with tdMigrate even a 1 does not. A float 1.0 and the
// string "1" are not accepted as one. The large integer 0x100000001 has 1 in its low 32 bits, so a
// comparison cut to 32 bits would draw it by mistake.
TEST(ZVSymbolDraw, BoundSymbolPrintsForOneOrTrue) {
    struct Case {
        TFieldType Type;
        QVariant Value;
        TZVFillType Fill;
        TZVDrawType DrawType;
        bool Drawn;
    };
    // clang-format off
    const Case cases[] = {
        {TFieldType::ftInteger,  2,     TZVFillType::ftField, TZVDrawType::tdPreview,    false},
        {TFieldType::ftInteger,  1,     TZVFillType::ftField, TZVDrawType::tdPreview,    true},
        {TFieldType::ftSmallint, 1,     TZVFillType::ftField, TZVDrawType::tdPreview,    true},
        {TFieldType::ftLargeint, 1,     TZVFillType::ftField, TZVDrawType::tdPreview,    true},
        {TFieldType::ftLargeint, qint64(0x100000001), TZVFillType::ftField, TZVDrawType::tdPreview, false},
        {TFieldType::ftBoolean,  true,  TZVFillType::ftField, TZVDrawType::tdPreview,    true},
        {TFieldType::ftBoolean,  false, TZVFillType::ftField, TZVDrawType::tdPreview,    false},
        {TFieldType::ftFloat,    1.0,   TZVFillType::ftField, TZVDrawType::tdPreview,    false},
        {TFieldType::ftString,   "1",   TZVFillType::ftField, TZVDrawType::tdPreview,    false},
        {TFieldType::ftInteger,  2,     TZVFillType::ftNone,  TZVDrawType::tdPreview,    true},
        {TFieldType::ftInteger,  2,     TZVFillType::ftField, TZVDrawType::tdOpenDialog, true},
        {TFieldType::ftInteger,  1,     TZVFillType::ftField, TZVDrawType::tdMigrate,    false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Type) << " " << c.Value.toString().toStdString() << " " << int(c.Fill)
                                        << " " << int(c.DrawType));
        fixture::Data data;
        data.Bound = true;
        data.FieldName = "SHOW";
        TTestLab lab;
        Loaded(lab, SymbolFile(2810, SymbolAt(0, 0), data, '$', 9));
        TMemDataSet rows;
        rows.AddField(QStringLiteral("SHOW"), c.Type);
        rows.AppendRecord({c.Value});
        rows.Open();
        lab.SetDataSet(&rows);
        TFixedTextMeasurer measurer;
        lab.OpenMetaCanvas(measurer, {600, 350});
        // Drawn directly on the lab's own canvas, because each case picks its draw type and fill
        // type.
        lab.GetElement(1)->Draw({}, c.DrawType, c.Fill);
        EXPECT_EQ(!lab.CloseMetaCanvas().List.Entries.empty(), c.Drawn);
        // The data set is declared after the lab and so is destroyed first; the lab must not keep
        // a pointer to it.
        lab.SetDataSet(nullptr);
    }
}

TEST(ZVSymbolDraw, NotPrintedSymbolsDrawOnlyOnTheSurface) {
    fixture::Common common = SymbolAt(0, 0);
    common.Print = false;
    TTestLab lab;
    Loaded(lab, SymbolFile(2810, common, {}, '$', 5));
    EXPECT_TRUE(DrawLabPreview(lab).Entries.empty());
}

TEST(ZVSymbolDraw, DesignSurfaceMarksAndAnchorCross) {
    TTestLab lab;
    TFixedTextMeasurer measurer;
    TRecordingCanvas canvas(measurer, {600, 350});
    TFakeEditor editor;
    editor.Canvas = &canvas;
    editor.ShowMarks = true;
    editor.MarkColor = 0x808080;
    LoadLab(lab, SymbolFile(2810, SymbolAt(1000, 2000, 90), {}, '$', 5));
    lab.SetEditor(&editor);
    // Attaching the editor may already log calls; clearing here leaves only those made by Draw.
    editor.Calls.clear();
    TZVElement& symbol = *lab.GetElement(1);
    symbol.Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
    const TDisplayList list = canvas.List();
    // Guards the unsigned n - 2 below against wrapping round on a short list.
    ASSERT_GE(list.Entries.size(), 2u);
    const size_t n = list.Entries.size();
    // The anchor cross comes last, over the pictogram: two lines reaching 50 units to each side of
    // P1.
    EXPECT_EQ(list.Entries[n - 2].Primitive.Points, (std::vector<TCanvasPoint>{{950, 2000}, {1050, 2000}}));
    EXPECT_EQ(list.Entries[n - 1].Primitive.Points, (std::vector<TCanvasPoint>{{1000, 1950}, {1000, 2050}}));
    EXPECT_EQ(StateOf(list, n - 1).Pen, (TCanvasPen{TCanvasPenStyle::psSolid, 0, 0x808080, false}));
    // The frame (1000, 1500, 1500, 2000) at a tenth of its size, as the surface shows it.
    EXPECT_EQ(symbol.Border(), (TZVIntRect{100, 150, 150, 200}));
    EXPECT_TRUE(editor.Calls.contains(
        QStringLiteral("DrawSelectionMarks(false,false,0,90,[1000 1500 1500 2000],[100 150 150 200],false)")))
        << editor.Calls.join(QStringLiteral("\n")).toStdString();
    lab.SetEditor(nullptr);
}

TEST(ZVSymbolDraw, DamagedSymbolRecordsFailToLoad) {
    for (int32_t version : {18, 20, 2810}) {
        const QByteArray bytes = SymbolFile(version, SymbolAt(1000, 2000, 90), {}, 'A', 7);
        // The first cut falls right after the element count, so the record is promised but has no
        // bytes at all; the last cut lacks a single byte.
        const qsizetype recordAt = SymbolDocument(version).Bytes().size() + 4;
        for (qsizetype size = recordAt; size < bytes.size(); ++size) {
            TTestLab lab;
            ASSERT_TRUE(IsReadingError(lab, LoadErrorOf(lab, fixture::Truncated(bytes, size))))
                << version << " " << size;
            // A failed load must not leave a half-read element in the lab.
            ASSERT_EQ(lab.ElementCount(), 0);
        }
    }
    // A number beyond the tables loads as stored and draws nothing.
    TTestLab lab;
    TZVSymbol& symbol = Loaded(lab, SymbolFile(2810, SymbolAt(1000, 2000), {}, '$', 0x7FFFFFFF));
    EXPECT_EQ(symbol.Number(), 0x7FFFFFFF);
    EXPECT_TRUE(DrawLabPreview(lab).Entries.empty());
}

TEST(ZVSymbolDraw, ElementMasksTheRingsInTheLabelBackground) {
    TTestLab lab;
    Loaded(lab, SymbolFile(2810, SymbolAt(0, 0), {}, '$', 3));
    // Set after loading and before drawing, so the masks must take the colour the label has when
    // it is drawn.
    lab.BackSurf().SetColor(0x00FFFF00);
    const TDisplayList list = DrawLabPreview(lab);
    ASSERT_EQ(list.Entries.size(), 7u);
    for (size_t mask : {1u, 3u}) {
        EXPECT_EQ(list.Entries[mask].Primitive.Op, TCanvasOp::coRectangle);
        EXPECT_EQ(StateOf(list, mask).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, 0x00FFFF00}));
    }
}
