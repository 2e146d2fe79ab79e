/*
 * Checks how TKZVNutriScore paints itself, on screen through Draw and on paper through Print, by
 * reading back what a recording drawer noted. NewNutri puts an item on the fixture's label, the
 * test sets the draw state and paints, and Cells and Letters pick the cell paths and the texts out
 * of the record in paint order. Tests that paint more than once clear the record before each pass,
 * or the entries of the earlier pass would be counted too. Expected places come from kCellTop and
 * CellOf, which are worked out by hand and must follow any change to the geometry.
 */
#include "component/kzv_vcl_nutri.h"
#include "tests/component/renderer_fixture.h"

namespace {

constexpr TAlphaColor kA = 0xFF00862D, kB = 0xFF5BBF00, kC = 0xFFFFC800, kD = 0xFFFE7000, kE = 0xFFFF0000;
constexpr TAlphaColor kBack = 0xFF010203;

// A 60 x 30 mm mark at (10, 10) mm, 10 pixels per millimetre: inside the 2 mm
// margin R = (120, 120, 560 x 260); the title cuts the top third; less the
// 1 mm inner spacing the cells run along 540 px: five cells of 108 px from
// x = 130, centred across the remaining 153.3 px.
constexpr double kCellTop = 120 + 260.0 / 3 + 10 + (260 * 2.0 / 3 - 20 - 108) / 2;

// Square of cell k, counted from 0, in pixels, grown by v on each side. For the grade C enlarged
// by 1 mm, CellOf(2, 10) starts at 130 + 216 - 10 = 336 and is 108 + 20 = 128 wide.
QRectF CellOf(int k, double v = 0) { return QRectF(130 + 108 * k, kCellTop, 108, 108).adjusted(-v, -v, v, v); }

class NutriRenderer : public RendererTest {
protected:
    TKZVNutriScore& NewNutri(QChar aGrade = u'A') {
        auto& nutri = *label.NewItem<TKZVNutriScore>(false);
        // Base points are in thousandths of a millimetre, while width and height are in
        // millimetres.
        nutri.SetBase(1, 10000, 10000);
        nutri.SetWidth(60);
        nutri.SetHeight(30);
        nutri.SetValue(aGrade);
        nutri.SetBackColor(kBack);
        nutri.SetPenWidth(0.3f);
        return nutri;
    }
    // The cells (paths after the box) with their paints.
    std::vector<const TPaintEntry*> Cells() const {
        // The erase drops exactly two entries, so it needs a box painted with both fill and frame.
        // The black and white test does its own count because its screen pass has just one.
        auto paths = Paths();
        paths.erase(paths.begin(), paths.begin() + 2);  // the box's fill and frame
        return paths;
    }
    QStringList Letters() const {
        QStringList letters;
        for (const TPaintEntry* g : Glyphs()) letters << g->Text;
        return letters;
    }
};

TEST_F(NutriRenderer, TheGradeCellIsDrawnLastAndEnlarged) {
    struct Case {
        QChar Grade;
        std::vector<TAlphaColor> Order;
        int Last;
    } cases[] = {
        {u'A', {kB, kC, kD, kE, kA}, 0},
        {u'C', {kA, kB, kD, kE, kC}, 2},
        {u'E', {kA, kB, kC, kD, kE}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Grade.toLatin1());
        TKZVNutriScore& nutri = NewNutri(c.Grade);
        nutri.SetInnerRadio(0);
        for (bool paper : {false, true}) {
            rec.Clear();
            drw.SetState(paper ? TKZVDrawState::dsPrint : TKZVDrawState::dsLabel);
            paper ? nutri.Print(drw) : nutri.Draw(drw);
            const auto cells = Cells();
            ASSERT_EQ(cells.size(), 5u);
            std::vector<TAlphaColor> order;
            // The colours identify the cells: first the four others from left to right, then the
            // grade, whose larger square has to cover its neighbours' edges.
            for (const TPaintEntry* e : cells) order.push_back(e->Paint.Color);
            EXPECT_EQ(order, c.Order);
            const QRectF last = cells.back()->Path.boundingRect(), want = CellOf(c.Last, 10);
            EXPECT_NEAR(last.left(), want.left(), 1e-3);
            EXPECT_NEAR(last.top(), want.top(), 1e-3);
            EXPECT_NEAR(last.width(), want.width(), 1e-3);
            // The title first, then the letters in the cells' order.
            const QStringList letters = Letters();
            ASSERT_EQ(letters.size(), 6);
            EXPECT_EQ(letters[0], QStringLiteral("NUTRI-SCORE"));
            EXPECT_EQ(letters.back(), QString(c.Grade));
            EXPECT_EQ(Glyphs().back()->Paint.Color, 0xFF90EE90u);
        }
        label.ReleaseItem(nutri);
    }
}

TEST_F(NutriRenderer, BlackAndWhiteOnBothPaths) {
    TKZVNutriScore& nutri = NewNutri(u'B');
    nutri.SetBlackWhite(true);
    // The blue tells the two passes apart: paper takes the item's colour for the outlines, the
    // screen keeps black.
    nutri.SetColor(0xFF0000FF);
    for (bool paper : {false, true}) {
        SCOPED_TRACE(paper);
        rec.Clear();
        drw.SetState(paper ? TKZVDrawState::dsPrint : TKZVDrawState::dsLabel);
        paper ? nutri.Print(drw) : nutri.Draw(drw);
        auto paths = Paths();
        // On screen the box is not filled in black and white; paper fills it.
        paths.erase(paths.begin(), paths.begin() + (paper ? 2 : 1));
        ASSERT_EQ(paths.size(), 5u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(paths[i]->Paint.Style, TPaintStyle::psStroke);
            EXPECT_EQ(paths[i]->Paint.Color, paper ? 0xFF0000FFu : 0xFF000000u);
        }
        // The grade is the one filled cell here, so its letter, the last glyph, is white to show
        // on the black.
        EXPECT_EQ(paths[4]->Paint.Style, TPaintStyle::psFill);
        EXPECT_EQ(paths[4]->Paint.Color, 0xFF000000u);
        const auto glyphs = Glyphs();
        ASSERT_EQ(glyphs.size(), 6u);
        EXPECT_EQ(glyphs[0]->Paint.Color, 0xFF000000u);  // the title
        EXPECT_EQ(glyphs[1]->Paint.Color, 0xFF000000u);
        EXPECT_EQ(glyphs[5]->Paint.Color, 0xFFFFFFFFu);
    }
}

TEST_F(NutriRenderer, StyleTwoTurnsTheTitleAndRunsTheCellsDown) {
    TKZVNutriScore& nutri = NewNutri(u'E');
    nutri.SetNutriType(TKZVNutriType::ntStyle2);
    nutri.SetHeight(60);
    nutri.SetWidth(30);
    nutri.Draw(drw);
    const auto glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 6u);
    // The title reads upwards from the bottom-left corner of R.
    EXPECT_EQ(glyphs[0]->Transform, QTransform().rotate(-90) * QTransform::fromTranslate(120, 120 + 560));
    // Letters upright, A at the top, each below the one before.
    for (size_t i = 1; i < glyphs.size(); ++i) {
        EXPECT_TRUE(glyphs[i]->Transform.isTranslating()) << i;
        // Glyph 0 is the title and glyph 1 the first letter, so the comparison starts with the
        // second letter.
        if (i > 1) {
            EXPECT_GT(glyphs[i]->Transform.dy(), glyphs[i - 1]->Transform.dy());
        }
    }
}

TEST_F(NutriRenderer, NoCornerRadiusDrawsPlainRectangles) {
    TKZVNutriScore& nutri = NewNutri();
    nutri.SetRadio(0);
    nutri.SetInnerRadio(0);
    for (bool paper : {false, true}) {
        rec.Clear();
        drw.SetState(paper ? TKZVDrawState::dsPrint : TKZVDrawState::dsLabel);
        paper ? nutri.Print(drw) : nutri.Draw(drw);
        // A plain rectangle is one move and four lines, five elements; rounded corners would add
        // curve elements.
        for (const TPaintEntry* e : Paths()) EXPECT_EQ(e->Path.elementCount(), 5) << paper;
    }
}

TEST_F(NutriRenderer, AnEmptyBoundValueEnlargesNoCell) {
    TKZVNutriScore& nutri = NewNutri(u'C');
    nutri.SetInnerRadio(0);
    nutri.SetData(TKZVFillType::ftNone, QStringLiteral("{v"), QString());
    Printing();
    struct Case {
        const char* Value;
        size_t Cells;  // the last enlarged but for no value
    } cases[] = {{"", 5}, {"d", 6}, {"D", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        LinkRecords(QStringLiteral(R"({"r": [{"v": "%1"}]})").arg(QLatin1String(c.Value)));
        rec.Clear();
        nutri.Print(drw);
        const auto cells = Cells();
        ASSERT_EQ(cells.size(), c.Cells);
        // Number of cells of normal size. With D these are the four others, and the enlarged one
        // follows; a small d replaces none of the five, so all five stay plain and an enlarged
        // sixth follows. Without a value there are five and no enlarged one.
        const size_t plain = c.Value[0] == 0 ? 5 : c.Cells - 1;
        for (size_t i = 0; i < c.Cells; ++i)
            EXPECT_EQ(cells[i]->Path.boundingRect().width(), i < plain ? 108 : 128) << i;
    }
}

}  // namespace
