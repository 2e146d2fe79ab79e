/*
 * Exercises label elements (lines, rectangles, ranks, symbols) through a lab that holds the
 * element list, the display unit, the label size and the record version. Tests either put elements
 * into the lab and act on them there, or build a binary record by hand with the fixture writer and
 * load it into an element kept outside the list. The version given to the writer must match the
 * one set on the lab, because loading decides from it which fields to expect. Coordinates are
 * compared in hundredths of a millimetre, while hit tests and borders work in surface pixels.
 */
#include "legacy/zvelement_registry.h"
#include "legacy/zvline.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "platform/binary_stream.h"
#include "tests/legacy/legacy_fixture.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// Ownership passes to the lab through Add, so the reference is good only while the lab keeps the
// element.
template <typename T>
T& Make(TTestLab& aLab) {
    return aLab.Add(std::make_unique<T>(aLab));
}

// Reads one element record (type code first) as version aVersion.
template <typename T>
std::unique_ptr<T> ReadAs(TTestLab& aLab, int32_t aVersion, const QByteArray& aRecord) {
    // LoadFromStream receives just the reader, so the lab must carry the version before loading
    // starts.
    aLab.SetVersionForTest(aVersion);
    TBinaryReader reader(aRecord);
    // A throwaway instance supplies the expected code. Reading this byte here also leaves the
    // reader at the record body, where LoadFromStream begins. EXPECT is used because the fatal
    // ASSERT macros cannot stand in a function that returns a value.
    EXPECT_EQ(reader.ReadByte(), uint8_t(std::make_unique<T>(aLab)->ElementType()));
    auto element = std::make_unique<T>(aLab);
    element->LoadFromStream(reader);
    // A field missed or read with the wrong width for this version would normally leave bytes over
    // or run out of them, so this checks the layout as a whole.
    EXPECT_TRUE(reader.AtEnd());
    return element;
}

using fixture::Points;

}  // namespace

TEST(ZVElement, IDsTakeTheFirstFreeNumber) {
    TTestLab lab;
    EXPECT_EQ(Make<TZVLine>(lab).ID(), "Line1");
    TZVLine& second = Make<TZVLine>(lab);
    EXPECT_EQ(second.ID(), "Line2");
    TZVLine& third = Make<TZVLine>(lab);
    EXPECT_EQ(third.ID(), "Line3");
    // Opens a gap below Line3. The next line must fill it and become Line2, not go on to Line4.
    lab.RemoveElement(&second, false, false);
    EXPECT_EQ(Make<TZVLine>(lab).ID(), "Line2");
    // Names held by elements of another type are skipped too.
    TTestLab other;
    Make<TZVRect>(other).SetID("Line1");
    // The capitals matter: names are compared without regard to case, so LINE2 blocks Line2 and
    // the new line gets Line3.
    Make<TZVRect>(other).SetID("LINE2");
    EXPECT_EQ(Make<TZVLine>(other).ID(), "Line3");
    EXPECT_EQ(Make<TZVSymbol>(other).ID(), "Symbol1");
}

// Elements created through the class table keep an empty ID even though the lab already numbers
// its own. A number given at this stage could clash with the ID that the record brings.
TEST(ZVElement, ReaderMadeElementsWaitForTheirRecordsID) {
    TTestLab lab;
    Make<TZVLine>(lab);
    for (const TZVElementClass& c : ZVElementClasses().Rows()) EXPECT_EQ(c.Create(lab)->ID(), QByteArray());
}

// The set of used names has to follow each change to the list. The rename to Edge frees Line1 for
// the second line, and undoing the removal claims Edge again.
TEST(ZVElement, IDsInUseFollowRenamesRemovalsAndUndo) {
    TTestLab lab;
    TZVLine& line = Make<TZVLine>(lab);
    line.SetID("Edge");
    EXPECT_FALSE(lab.ElementExists("line1"));
    EXPECT_TRUE(lab.ElementExists("EDGE"));
    EXPECT_EQ(Make<TZVLine>(lab).ID(), "Line1");
    lab.RemoveElement(&line, false, true);
    EXPECT_FALSE(lab.ElementExists("edge"));
    lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_TRUE(lab.ElementExists("edge"));
    // Clearing must drop the names as well as the elements, or the next line would become Line2.
    lab.Clear();
    EXPECT_FALSE(lab.ElementExists("line1"));
    EXPECT_EQ(Make<TZVLine>(lab).ID(), "Line1");
}

TEST(ZVElement, QuarterTurnsMovePointsAndComeBack) {
    TTestLab lab;
    lab.Measure().SetLabelSizeMM(60, 35);
    TZVSymbol& symbol = Make<TZVSymbol>(lab);
    symbol.P1 = {1000, 500};
    TZVRect& rect = Make<TZVRect>(lab);
    rect.P1 = {1000, 500};
    rect.P2 = {2000, 1500};
    // A left turn maps (x, y) to (y, old width - x). With a width of 6000 the symbol goes from
    // (1000, 500) to (500, 5000). The rectangle's corners become (500, 5000) and (1500, 4000), and
    // are then reordered so that P1 is again the upper left one.
    lab.RotateLeft();
    EXPECT_EQ(lab.Measure().WidthHundredths(), 3500);
    EXPECT_EQ(lab.Measure().HeightHundredths(), 6000);
    EXPECT_EQ(symbol.P1, (TZVIntPoint{500, 5000}));
    EXPECT_EQ(symbol.Angle(), 90);
    EXPECT_EQ(rect.P1, (TZVIntPoint{500, 4000}));
    EXPECT_EQ(rect.P2, (TZVIntPoint{1500, 5000}));
    lab.RotateRight();
    EXPECT_EQ(symbol.P1, (TZVIntPoint{1000, 500}));
    EXPECT_EQ(symbol.Angle(), 0);
    EXPECT_EQ(rect.P1, (TZVIntPoint{1000, 500}));
    EXPECT_EQ(rect.P2, (TZVIntPoint{2000, 1500}));
    // The lab stays modified although both turns together restore the starting geometry.
    EXPECT_TRUE(lab.Modified());
}

TEST(ZVElement, CommonRecordOfVersion19IsInTenths) {
    TTestLab lab;
    // The coordinates and the pen width are multiples of ten, so storing them in tenths loses
    // nothing: 1100 can go out as 110 and come back as 1100.
    fixture::Common c = Points(100, 200, 1100, 200);
    c.PenWidth = 50;
    fixture::Writer w(19);
    w.Line(c);
    auto line = ReadAs<TZVLine>(lab, 19, w.Bytes());
    EXPECT_EQ(line->PenWidthHundredths(), 50);
    EXPECT_EQ(line->P1, (TZVIntPoint{100, 200}));
    EXPECT_EQ(line->Width(), 1000);
    EXPECT_EQ(line->MarginHundredths(), 0);
    EXPECT_EQ(line->EleAlign(), TZVEleAlign::eaNone);
}

// The same field values go to the writer for each version, and the table states which of them
// survive. Margin, alignment and ID are expected from all three versions.
TEST(ZVElement, CommonRecordFieldsByVersion) {
    fixture::Common c = Points(10, 20, 30, 40);
    c.OP1X = 7;
    c.PaddingX = 15;
    c.FrameRadio = 25;
    c.DesignWidth = 900;
    c.TrX = 2;
    c.Margin = 60;
    c.EleAlign = 9;
    c.ID = "R";
    struct Case {
        int32_t Version;
        int32_t OP1X, PaddingX, FrameRadio, DesignWidth;
        float TrX;
    };
    // Fields that a version lacks fall back to zero, except TrX, which falls back to 1. Padding
    // and frame radius show up between 2299 and 2799; OP1, design width and TrX between 2799 and
    // 2810.
    const Case cases[] = {{2299, 0, 0, 0, 0, 1}, {2799, 0, 15, 25, 0, 1}, {2810, 7, 15, 25, 900, 2}};
    for (const Case& k : cases) {
        // Adds the version to failure messages, since all cases share the same expectations below.
        SCOPED_TRACE(k.Version);
        TTestLab lab;
        fixture::Writer w(k.Version);
        w.Rect(c, 0, false, 0);
        auto rect = ReadAs<TZVRect>(lab, k.Version, w.Bytes());
        EXPECT_EQ(rect->OP1.X, k.OP1X);
        EXPECT_EQ(rect->Padding().X, k.PaddingX);
        EXPECT_EQ(rect->FrameRadio(), k.FrameRadio);
        EXPECT_EQ(rect->DesignWidth, k.DesignWidth);
        EXPECT_EQ(rect->TrX, k.TrX);
        EXPECT_EQ(rect->ID(), "R");
        EXPECT_EQ(rect->MarginHundredths(), 60);
        EXPECT_EQ(rect->EleAlign(), TZVEleAlign::eaRigthBottom);
    }
}

TEST(ZVElement, RecordsRoundTripAsWrittenByHand) {
    TTestLab lab;
    fixture::Common c = Points(10, 20, 30, 40);
    c.ID = "Rank9";
    fixture::Data d;
    d.FieldName = "PRICE";
    d.Bound = true;
    d.CharWidth = 3;
    fixture::Writer w(2810);
    w.Rank(c, d, 4, 2);
    auto rank = ReadAs<TZVRank>(lab, 2810, w.Bytes());
    EXPECT_EQ(rank->RValue(), 4);
    EXPECT_EQ(rank->RankType(), TZVRankType::Cuadrado);
    EXPECT_EQ(rank->StoredFieldName(), QStringLiteral("PRICE"));
    EXPECT_TRUE(rank->Data());
    EXPECT_EQ(rank->CharWidth(), 3);
    TBinaryWriter out;
    // The saved bytes must equal the whole handwritten record, type code included. Saving
    // therefore writes that code itself, while loading expects it to have been consumed already.
    rank->SaveToStream(out);
    EXPECT_EQ(out.Data().toHex(), w.Bytes().toHex());
}

TEST(ZVElement, AnchorRuleAndCellPlacement) {
    // The alignment turns with the angle: right centre of this box would be (1000, 200) unrotated,
    // but at 90 degrees it is the middle of the top edge, (500, 0).
    EXPECT_EQ(TZVElement::AnchorPoint({0, 0, 1000, 400}, TTextAlign::taRiCe, 90), (TZVIntPoint{500, 0}));
    EXPECT_EQ(TZVElement::AnchorPoint({0, 0, 1000, 400}, TTextAlign::taLeBo, 0), (TZVIntPoint{0, 400}));
    TTestLab lab;
    lab.Measure().SetLabelSizeMM(50, 30);
    TZVRect& rect = Make<TZVRect>(lab);
    rect.P1 = {0, 0};
    rect.P2 = {300, 200};
    rect.SetMargin(1.0f);
    // Placement keeps the 300 by 200 size and leaves the margin free at the label edge. On a 5000
    // by 3000 label with a margin of 100, P2 lands on (4900, 2900) and P1 on (4600, 2700).
    rect.SetEleAlign(TZVEleAlign::eaRigthBottom);
    EXPECT_EQ(rect.P1, (TZVIntPoint{4600, 2700}));
    EXPECT_EQ(rect.P2, (TZVIntPoint{4900, 2900}));
}

TEST(ZVElement, LinesNormaliseTheirEnds) {
    struct Case {
        TZVIntPoint P1, P2;
        uint16_t Direction;
        TZVIntPoint ExpectedP1, ExpectedP2;
        uint16_t ExpectedDirection;
    };
    // Ends are ordered left to right, or top to bottom when x is equal. The resulting direction is
    // 1 for vertical, 2 for horizontal, 3 when y shrinks towards the right and 4 when it grows. It
    // comes from the points, not from the old value: the third row starts with 2 and ends with 1.
    const Case cases[] = {
        {{1000, 500}, {200, 900}, 0, {200, 900}, {1000, 500}, 3},
        {{500, 900}, {500, 100}, 0, {500, 100}, {500, 900}, 1},
        {{500, 100}, {500, 900}, 2, {500, 100}, {500, 900}, 1},
        {{100, 100}, {900, 100}, 0, {100, 100}, {900, 100}, 2},
        {{100, 100}, {900, 500}, 0, {100, 100}, {900, 500}, 4},
        {{-1, 700}, {300, 100}, 3, {-1, 700}, {300, 100}, 3},
    };
    TTestLab lab;
    for (const Case& c : cases) {
        TZVLine& line = Make<TZVLine>(lab);
        line.P1 = c.P1;
        line.P2 = c.P2;
        line.Direction = c.Direction;
        line.NormalizePoints();
        EXPECT_EQ(line.P1, c.ExpectedP1);
        EXPECT_EQ(line.P2, c.ExpectedP2);
        EXPECT_EQ(line.Direction, c.ExpectedDirection);
    }
}

// Version 2700 yields figure 1 from the ellipse flag, whereas 2810 takes the figure number itself,
// here 2.
TEST(ZVElement, RectangleFigureFromEllipseBeforeVersion2800) {
    TTestLab lab;
    fixture::Writer old(2700);
    old.Rect(Points(0, 0, 10, 10), 40, true, 0);
    EXPECT_EQ(ReadAs<TZVRect>(lab, 2700, old.Bytes())->Figure(), 1);
    fixture::Writer triangle(2810);
    triangle.Rect(Points(0, 0, 10, 10), 40, false, 2);
    auto rect = ReadAs<TZVRect>(lab, 2810, triangle.Bytes());
    EXPECT_EQ(rect->Figure(), 2);
    rect->SetFigure(1);
    // Going back to figure 0 does not leave the ellipse flag cleared, so the flag alone does not
    // tell which figure was set last.
    rect->SetFigure(0);
    EXPECT_TRUE(rect->Ellipse());
}

// The upper limit holds both on loading (7 becomes 5) and in the setter (9 becomes 5). There is no
// matching lower limit at zero: -1 is kept.
TEST(ZVElement, RatingValueStopsAtFive) {
    TTestLab lab;
    fixture::Writer w(2810);
    w.Rank(Points(0, 0, 1000, 300), {}, 7, 0);
    auto rank = ReadAs<TZVRank>(lab, 2810, w.Bytes());
    EXPECT_EQ(rank->RValue(), 5);
    rank->SetRValue(9);
    EXPECT_EQ(rank->RValue(), 5);
    rank->SetRValue(-1);
    EXPECT_EQ(rank->RValue(), -1);
}

TEST(ZVElement, SymbolCharactersByVersion) {
    TTestLab lab;
    fixture::Data d;
    d.FontHeight = 500;
    fixture::Writer v18(18);
    v18.Symbol(Points(0, 0, 0, 0), d, 0x41, 0, true, 0);
    auto a = ReadAs<TZVSymbol>(lab, 18, v18.Bytes());
    EXPECT_EQ(a->Character(), QChar('A'));
    EXPECT_TRUE(a->Bold());
    EXPECT_EQ(a->Number(), 0);
    EXPECT_EQ(a->FontHeightHundredths(), 500);
    fixture::Writer v20(20);
    // Both character codes are supplied, and at version 20 the first one, 0xE9, wins. At 2810 the
    // character comes from the second, 0x2665.
    v20.Symbol(Points(0, 0, 0, 0), d, 0xE9, 0x2665, false, 12);
    auto e = ReadAs<TZVSymbol>(lab, 20, v20.Bytes());
    EXPECT_EQ(e->Character(), QChar(0xE9));
    EXPECT_EQ(e->Number(), 12);
    fixture::Writer v2810(2810);
    v2810.Symbol(Points(0, 0, 0, 0), d, 0, 0x2665, false, 60);
    auto p = ReadAs<TZVSymbol>(lab, 2810, v2810.Bytes());
    // Loading keeps 60 as stored, although SetNumber would cut it to 48.
    EXPECT_EQ(p->Number(), 60);
    EXPECT_EQ(p->Character(), QChar(0x2665));
}

TEST(ZVElement, SymbolWriters) {
    TTestLab lab;
    TZVSymbol& symbol = Make<TZVSymbol>(lab);
    EXPECT_EQ(symbol.Character(), QChar('$'));
    EXPECT_EQ(symbol.FontHeightHundredths(), 500);
    EXPECT_EQ(symbol.FontName(), "Arial");
    // SetNumber clamps to 1 through 48. The first pair spells out its type so that the type of the
    // whole list can be deduced.
    for (auto [value, stored] : {std::pair{7, 7}, {0, 1}, {-5, 1}, {49, 48}}) {
        symbol.SetNumber(value);
        EXPECT_EQ(symbol.Number(), stored);
    }
    // Choosing a character directly resets the number to 0, a value SetNumber cannot store because
    // it raises 0 to 1.
    symbol.SetCharacter(QChar(0x01E0));
    EXPECT_EQ(symbol.StartChar(), 2u);
    EXPECT_EQ(symbol.Number(), 0);
}

TEST(ZVElement, SettersAndUnits) {
    TTestLab lab;
    lab.SetUnits(TZVUnits::unINCH);
    TZVRect& rect = Make<TZVRect>(lab);
    // SetX1 takes the display unit, so one inch becomes 2540 hundredths.
    rect.SetX1(1.0f);
    EXPECT_EQ(rect.P1.X, 2540);
    lab.SetUnits(TZVUnits::unMM);
    rect.SetPaddingX(-1);
    EXPECT_EQ(rect.Padding().X, 0);
    lab.CheckBounds = true;
    lab.Measure().SetLabelSizeMM(50, 30);
    rect.P1 = {100, 100};
    // SetPoint2 takes hundredths directly. The bounds check lifts y from -50 to 0 but does not
    // reorder the corners, so P2 ends up above P1.
    rect.SetPoint2(200, -50);
    EXPECT_EQ(rect.P2, (TZVIntPoint{200, 0}));
    EXPECT_EQ(rect.P1, (TZVIntPoint{100, 100}));
}

TEST(ZVElement, LockedElementsAnswerOnlyInTheirLockMark) {
    TTestLab lab;
    TZVRect& rect = Make<TZVRect>(lab);
    rect.SetBorder({10, 10, 110, 60});
    EXPECT_TRUE(rect.PointInObject({50, 30}));
    rect.SetLocked(true);
    EXPECT_FALSE(rect.PointInObject({50, 30}));
    // The lock mark sits at the top left of the border. A point 7 pixels in from the left is still
    // inside it; one 8 pixels in is not.
    EXPECT_TRUE(rect.PointInObject({17, 17}));
    EXPECT_FALSE(rect.PointInObject({18, 10}));
}

TEST(ZVElement, PublishedPropertiesReadAndWriteByName) {
    TTestLab lab;
    const TZVElementClass* rankClass = ZVElementClasses().Find(uint8_t(TZVEle::deRank));
    ASSERT_NE(rankClass, nullptr);
    auto element = rankClass->Create(lab);
    // The lower case name still finds the property, so lookup ignores case.
    const TZVPropInfo* value = ZVFindProperty(*rankClass, QStringLiteral("rvalue"));
    ASSERT_NE(value, nullptr);
    value->Set(*element, 3);
    EXPECT_EQ(value->Get(*element).toInt(), 3);
    const TZVPropInfo* type = ZVFindProperty(*rankClass, QStringLiteral("RankType"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->EnumNames, (QStringList{"Estrella", "Circulo", "Cuadrado"}));
    // Find and Create must agree: the class found under a code has to build an element that
    // reports the same code.
    for (uint8_t code : {1, 4, 5, 18}) {
        const TZVElementClass* c = ZVElementClasses().Find(code);
        ASSERT_NE(c, nullptr);
        EXPECT_NE(ZVFindProperty(*c, QStringLiteral("ID")), nullptr);
        EXPECT_NE(ZVFindProperty(*c, QStringLiteral("X1")), nullptr);
        EXPECT_EQ(uint8_t(c->Create(lab)->ElementType()), code);
    }
    // Codes without a class give null, so callers have to check the result before using it.
    EXPECT_EQ(ZVElementClasses().Find(0), nullptr);
    EXPECT_EQ(ZVElementClasses().Find(14), nullptr);
}

TEST(ZVElement, ListOperations) {
    TTestLab lab;
    TZVLine& a = Make<TZVLine>(lab);
    TZVRect& b = Make<TZVRect>(lab);
    TZVRank& c = Make<TZVRank>(lab);
    // Positions start at 1. With three elements, both 0 and 4 are out of range and give null.
    EXPECT_EQ(lab.GetElement(0), nullptr);
    EXPECT_EQ(lab.GetElement(4), nullptr);
    // The front is position 1 and the back is the last position, here 3.
    c.BringToFront();
    EXPECT_EQ(lab.GetElement(1), &c);
    c.SendToBack();
    EXPECT_EQ(lab.GetElement(3), &c);
    EXPECT_TRUE(lab.ElementByID("rectangle1"));
    // The rectangle was neither added last nor moved, so the selection comes from the lookup by ID
    // just before.
    EXPECT_EQ(lab.Selected(), &b);
    b.MarkDelete = true;
    a.MarkDelete = true;
    // Removes both marked elements in one pass and clears the selection, because the selected
    // rectangle is one of them.
    lab.DeleteMarkedElements();
    EXPECT_EQ(lab.ElementCount(), 1);
    EXPECT_EQ(lab.Selected(), nullptr);
    // The line has already left the list, so the call finds nothing and returns false.
    EXPECT_FALSE(lab.RemoveElement(&a, false, false));
}

namespace {

// Stands for a layout: counts the times it lets its elements go.
class TLayoutStandIn : public TZVBase1D {
public:
    using TZVBase1D::TZVBase1D;
    TZVEle ElementType() const override { return TZVEle::deLayout; }
    TRefPoints GetRefPoints() const override { return {P1, P2}; }
    void ReleaseElements() override { ++*Released; }
    // Points to a counter owned by the test, which can still be read once the element has been
    // removed. It must be set before ReleaseElements runs, since that method dereferences it
    // without a check.
    int* Released = nullptr;
};

}  // namespace

TEST(ZVElement, RemovedLayoutReleasesItsElements) {
    TTestLab lab;
    int released = 0;
    TLayoutStandIn& layout = lab.Add(std::make_unique<TLayoutStandIn>(lab));
    layout.Released = &released;
    EXPECT_TRUE(lab.RemoveElement(&layout, false, false));
    EXPECT_EQ(released, 1);
}

// An unbound record hides its field name: FieldName() is empty although PRICE was written. The
// draw type is applied while loading, so it must be set before ReadAs; tdOpenDialog drops the
// binding of a record that tdMigrate keeps.
TEST(ZVElement, FieldNameNeedsDataAndOpenDialogDropsIt) {
    TTestLab lab;
    fixture::Data d;
    d.FieldName = "PRICE";
    d.Bound = false;
    fixture::Writer w(2810);
    w.Rank(Points(0, 0, 10, 10), d, 1, 0);
    EXPECT_EQ(ReadAs<TZVRank>(lab, 2810, w.Bytes())->FieldName(), QString());
    d.Bound = true;
    fixture::Writer bound(2810);
    bound.Rank(Points(0, 0, 10, 10), d, 1, 0);
    lab.CurDrawType = TZVDrawType::tdMigrate;
    EXPECT_EQ(ReadAs<TZVRank>(lab, 2810, bound.Bytes())->FieldName(), QStringLiteral("PRICE"));
    lab.CurDrawType = TZVDrawType::tdOpenDialog;
    EXPECT_FALSE(ReadAs<TZVRank>(lab, 2810, bound.Bytes())->Data());
}

TEST(ZVElement, SurfaceRectanglesBecomePoints) {
    TTestLab lab;
    TFakeEditor editor;  // ten hundredths a pixel, 600 x 350 pixels
    lab.SetEditor(&editor);
    lab.Measure().SetLabelSizeMM(60, 35);
    TZVRect& rect = Make<TZVRect>(lab);
    rect.SetBorder({10, 10, 110, 60});
    EXPECT_EQ(rect.P1, (TZVIntPoint{100, 100}));
    EXPECT_EQ(rect.P2, (TZVIntPoint{1100, 600}));
    // The rectangle is slid back onto the label, not clipped: its left edge moves from -5 pixels
    // to 0 and the width stays 100 pixels, or 1000 hundredths. Clipping would have given 950.
    rect.PlaceFromScreenRect({-5, 0, 95, 50}, false);
    EXPECT_EQ(rect.P1, (TZVIntPoint{0, 0}));
    EXPECT_EQ(rect.P2, (TZVIntPoint{1000, 500}));
    // Each axis stops at the label edge with the size kept. The height is 500 on a label 3500
    // high, so y can reach 3000 at most.
    rect.Nudge(-300, 5900);
    EXPECT_EQ(rect.P1, (TZVIntPoint{0, 3000}));
    EXPECT_EQ(rect.P2, (TZVIntPoint{1000, 3500}));
    // The editor is declared after the lab and destroyed first, so the lab has to let go of it
    // here.
    lab.SetEditor(nullptr);
}

TEST(ZVElement, AMoveInTheDisplayUnitKeepsAnAbsentSecondPoint) {
    TTestLab lab;
    lab.SetUnits(TZVUnits::unINCH);
    TZVSymbol& symbol = Make<TZVSymbol>(lab);
    symbol.P1 = {1000, 1000};
    // The steps are inches: 0.1 adds 254 and 0.2 adds 508. P2 at (-1, -1) means there is no second
    // point; shifting it as well would turn it into a real one at (253, 507).
    symbol.Move({0.1f, 0.2f});
    EXPECT_EQ(symbol.P1, (TZVIntPoint{1254, 1508}));
    EXPECT_EQ(symbol.P2, (TZVIntPoint{-1, -1}));
    TZVRect& rect = Make<TZVRect>(lab);
    rect.P1 = {0, 0};
    rect.P2 = {500, 500};
    // Unlike Nudge, this move may leave the label: P1.X goes down to -254.
    rect.Move({-0.1f, 0});
    EXPECT_EQ(rect.P1, (TZVIntPoint{-254, 0}));
    EXPECT_EQ(rect.P2, (TZVIntPoint{246, 500}));
}

TEST(ZVElement, HitTestsOfLinesAndHollowShapes) {
    TTestLab lab;
    TFakeEditor editor;
    lab.SetEditor(&editor);
    TZVLine& line = Make<TZVLine>(lab);
    line.P1 = {0, 0};
    line.P2 = {1000, 0};
    // The line covers 100 pixels on this surface. Two pixels beside it still count as a hit and
    // five do not, and the tolerance does not reach past the end at x = -1.
    EXPECT_TRUE(line.PointInObject({50, 2}));
    EXPECT_FALSE(line.PointInObject({50, 5}));
    EXPECT_FALSE(line.PointInObject({-1, 0}));
    // A line without length cannot be hit, not even on its own point.
    line.P2 = {0, 0};
    EXPECT_FALSE(line.PointInObject({0, 0}));
    TZVRect& rect = Make<TZVRect>(lab);
    rect.P1 = {0, 0};
    rect.P2 = {1000, 1000};
    rect.SetBorder({0, 0, 100, 100});
    // A new rectangle is transparent, so only its outline answers until it is made opaque.
    EXPECT_FALSE(rect.PointInObject({50, 50}));
    EXPECT_TRUE(rect.PointInObject({2, 50}));
    rect.SetTransparent(false);
    EXPECT_TRUE(rect.PointInObject({50, 50}));
    rect.SetEllipse(true);
    EXPECT_TRUE(rect.PointInObject({50, 50}));
    // (3, 3) lies inside the bounding box but about 66 pixels from the centre, beyond the
    // ellipse's radius of 50.
    EXPECT_FALSE(rect.PointInObject({3, 3}));
    lab.SetEditor(nullptr);
}

TEST(ZVElement, ScreenAnchorsByKind) {
    TTestLab lab;
    const TZVIntRect r{10, 20, 110, 70};
    TZVSymbol& symbol = Make<TZVSymbol>(lab);
    symbol.SetAngle(90);
    // At 90 degrees the symbol's anchor is the lower left corner of the screen rectangle. Its
    // second reference point stays (-1, -1), as a symbol has only one.
    EXPECT_EQ(symbol.ScreenAnchor(r), (TZVIntPoint{10, 70}));
    EXPECT_EQ(symbol.ScreenRefPoints(r).P2, (TZVIntPoint{-1, -1}));
    TZVLine& line = Make<TZVLine>(lab);
    line.Direction = 1;
    // A vertical line shifts its anchor in x only, from 10 to 14; y stays at the top edge.
    EXPECT_EQ(line.ScreenAnchor(r), (TZVIntPoint{14, 20}));  // four pixels without a surface
    TZVRect& rect = Make<TZVRect>(lab);
    EXPECT_EQ(rect.ScreenRefPoints(r).P1, (TZVIntPoint{10, 20}));
    EXPECT_EQ(rect.ScreenRefPoints(r).P2, (TZVIntPoint{110, 70}));
}
