#include "legacy-ui/zvbaselab_textpaste.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvimage.h"
#include "legacy/zvlayout.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtext.h"
#include "tests/legacy-ui/arrangements.h"
#include "tests/legacy-ui/surface_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// A text that takes the clipboard's text.
class TPastingText : public TZVText, public IZVTextPaste {
public:
    using TZVText::TZVText;
    bool PasteText(const QString& aText) override {
        SetText(aText);
        return true;
    }
};

// An element no class of the document reads back.
class TClasslessElement : public TZVBase1D {
public:
    using TZVBase1D::TZVBase1D;
    TZVEle ElementType() const override { return TZVEle::deMaxicode; }
    TRefPoints GetRefPoints() const override { return {P1, P2}; }
};

TZVText& PlaceText(TSurfaceFixture& aFixture, int32_t aX, int32_t aY) {
    auto text = std::make_unique<TZVText>(aFixture.Lab);
    text->SetText(QStringLiteral("Abc"));
    text->P1 = {aX, aY};
    TZVText& added = aFixture.Lab.Add(std::move(text));
    aFixture.Redraw();
    return added;
}

void SelectElements(TZVEditor& aEditor, std::initializer_list<TZVElement*> aElements) {
    aEditor.ClearSelection();
    for (TZVElement* element : aElements) aEditor.AddToSelection(element);
}

void FrontOrBack(TZVEditor& aEditor, bool aFront) {
    if (aFront)
        aEditor.SelecBringToFront();
    else
        aEditor.SelecSendToBack();
}

std::vector<uint32_t> ListedSerials(const TZVCustomLab& aLab) {
    std::vector<uint32_t> serials;
    for (int32_t i = 1; i <= aLab.ElementCount(); ++i) serials.push_back(aLab.GetElement(i)->Serial);
    return serials;
}

// A maker of an element of class C, which aSet then changes.
template <class C>
std::function<TZVElement&(TZVCustomLab&)> Made(std::function<void(C&)> aSet = {}) {
    return [aSet](TZVCustomLab& aLab) -> TZVElement& {
        C& element = aLab.Add(std::make_unique<C>(aLab));
        if (aSet) aSet(element);
        return element;
    };
}

}  // namespace

TEST(ZVEditorCommands, CopyAndPasteOfTwoLandTwoMillimetresOnInOneStep) {
    struct Case {
        TZVUnits Units;
        int32_t Offset;
    };
    for (const Case& c : {Case{TZVUnits::unMM, 200}, Case{TZVUnits::unINCH, 254}, Case{TZVUnits::unCM, 200}}) {
        TSurfaceFixture f;
        f.Lab.SetUnits(c.Units);
        TZVRect& a = f.PlaceBox(1000, 1000, 3000, 2000);
        TZVLine& b = f.PlaceLine(4000, 1500, 7000, 1500);
        SelectElements(f.Editor, {&a, &b});
        f.Editor.CopySelection();
        EXPECT_TRUE(f.Editor.ElementsCopied());
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.PasteSelection(); }), 1);
        ASSERT_EQ(f.Lab.ElementCount(), 4);
        for (int i = 0; i < 2; ++i) {
            const TZVElement& original = *f.Lab.GetElement(i + 1);
            const TZVElement& copy = *f.Lab.GetElement(i + 3);
            EXPECT_EQ(copy.ElementType(), original.ElementType());
            EXPECT_EQ(copy.P1, ZVShifted(original.P1, c.Offset, c.Offset)) << int(c.Units);
            EXPECT_EQ(copy.P2, ZVShifted(original.P2, c.Offset, c.Offset)) << int(c.Units);
        }
    }
}

TEST(ZVEditorCommands, CutThenPasteLandsInPlaceEveryTime) {
    TSurfaceFixture f;
    TZVRect& keep = f.PlaceBox(500, 500, 900, 900);
    TZVRect& a = f.PlaceBox(1000, 1000, 3000, 2000);
    f.PlaceBox(6000, 3000, 7000, 4000);
    TZVRect& b = f.PlaceBox(4000, 1000, 5000, 2000);
    SelectElements(f.Editor, {&a, &b});
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.CutSelection(); }), 1);
    ASSERT_EQ(f.Lab.ElementCount(), 2);
    EXPECT_EQ(f.Lab.GetElement(1), &keep);
    for (int paste = 1; paste <= 2; ++paste) {
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.PasteSelection(0, 0); }), 1);
        ASSERT_EQ(f.Lab.ElementCount(), 2 + 2 * paste);
        EXPECT_EQ(f.Lab.GetElement(1 + 2 * paste)->P1, (TZVIntPoint{1000, 1000}));
        EXPECT_EQ(f.Lab.GetElement(2 + 2 * paste)->P1, (TZVIntPoint{4000, 1000}));
    }
    f.Editor.EmptyCopied();
    EXPECT_FALSE(f.Editor.ElementsCopied());
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.PasteSelection(0, 0); }), 0);
}

TEST(ZVEditorCommands, APasteAtAPointKeepsTheSizes) {
    TSurfaceFixture f;
    TZVRect& a = f.PlaceBox(1000, 1000, 3000, 2000);
    TZVText& text = PlaceText(f, 5000, 3000);
    SelectElements(f.Editor, {&a, &text});
    f.Editor.CopySelection();
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.PasteSelection(40, 20); }), 1);
    const TZVIntPoint at{f.Editor.PixelsToHundredthsX(40), f.Editor.PixelsToHundredthsY(20)};
    EXPECT_EQ(at, (TZVIntPoint{1058, 529}));  // 40 and 20 pixels at 96 dpi
    const TZVElement& box = *f.Lab.GetElement(3);
    EXPECT_EQ(box.P1, at);
    EXPECT_EQ(box.P2, ZVShifted(at, 2000, 1000));
    const TZVElement& pastedText = *f.Lab.GetElement(4);
    EXPECT_EQ(pastedText.P1, at);
    EXPECT_EQ(pastedText.BoxCorner(), ZVShifted(at, text.BoxCorner().X - text.P1.X, text.BoxCorner().Y - text.P1.Y));
}

// Copied under a registry that has the element's class, pasted under one
// that lacks it.
TEST(ZVEditorCommands, ACopiedDividerOrARecordNoClassReadsIsLeftOut) {
    const TZVElementClasses withClassless = ZVClassesWith(
        TZVEle::deMaxicode, [](TZVCustomLab& aOwner) { return std::make_unique<TClasslessElement>(aOwner); });
    TSurfaceFixture f;
    f.Lab.SetElementClasses(withClassless);
    TZVLayout& layout = f.Add<TZVLayout>(5000, 1000, 9000, 4000);
    layout.SetColCount(2);
    TZVRect& box = f.PlaceBox(1000, 1000, 3000, 2000);
    TClasslessElement& classless = f.Lab.Add(std::make_unique<TClasslessElement>(f.Lab));
    classless.P1 = {500, 500};
    TZVRect& last = f.PlaceBox(1000, 3000, 2000, 4000);
    f.Editor.Select(layout.GetColumn(1));
    f.Editor.AddToSelection(&box);
    f.Editor.AddToSelection(&classless);
    f.Editor.AddToSelection(&last);
    f.Editor.CopySelection();
    TBinaryReader buffer(f.Editor.CopyBuffer());
    EXPECT_EQ(buffer.ReadInt32(), 3);  // the divider is not copied
    EXPECT_THROW(f.Lab.SetElementClasses(ZVElementClasses()), EZvError) << "the label holds the element";
    f.Lab.RemoveElement(&classless, true, false);
    f.Lab.SetElementClasses(ZVElementClasses());
    const int32_t count = f.Lab.ElementCount();
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.PasteSelection(0, 0); }), 1);
    ASSERT_EQ(f.Lab.ElementCount(), count + 2);
    EXPECT_EQ(f.Lab.GetElement(count + 1)->P1, ZVShifted(box.P1, 200, 200));
    EXPECT_EQ(f.Lab.GetElement(count + 2)->P1, ZVShifted(last.P1, 200, 200));
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(f.Lab.ElementCount(), count);
}

// A label writes no file and no undo record that its reader refuses: it adopts
// no element of a class its registry lacks, and is left as it was.
TEST(ZVEditorCommands, AnElementOfAClassTheLabelLacksIsRefused) {
    TSurfaceFixture f;
    f.PlaceBox(1000, 1000, 3000, 2000);
    const QByteArray before = DocumentBytes(f.Lab);
    ASSERT_EQ(f.Lab.ElementClasses().Find(uint8_t(TZVEle::deMaxicode)), nullptr);
    EXPECT_THROW(f.Lab.Add(std::make_unique<TClasslessElement>(f.Lab)), EZvError);
    EXPECT_EQ(f.Lab.ElementCount(), 1);
    EXPECT_EQ(DocumentBytes(f.Lab), before);
}

TEST(ZVEditorCommands, SpacingEvensTheGapsOfThreeAndLeavesTwo) {
    TSurfaceFixture f;
    TZVRect& top = f.PlaceBox(1000, 1000, 2000, 1500);
    TZVRect& bottom = f.PlaceBox(1000, 4000, 2000, 4500);
    TZVRect& middle = f.PlaceBox(3000, 2000, 4000, 2500);
    SelectElements(f.Editor, {&top, &bottom});
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.SpaceVertical(); }), 0);
    f.Editor.AddToSelection(&middle);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.SpaceVertical(); }), 1);
    // Gaps of 5 and 15 mm even out at 10.
    EXPECT_EQ(middle.P1, (TZVIntPoint{3000, 2500}));
    EXPECT_EQ(middle.P2, (TZVIntPoint{4000, 3000}));
    EXPECT_EQ(top.P1.Y, 1000);
    EXPECT_EQ(bottom.P1.Y, 4000);
}

TEST(ZVEditorCommands, SpacingAtAPitchPlacesTheLeadingEdgesFromTheFirst) {
    TSurfaceFixture f;
    TZVRect& a = f.PlaceBox(1000, 1000, 2000, 1300);
    TZVRect& b = f.PlaceBox(3000, 4000, 4000, 4300);
    TZVRect& c = f.PlaceBox(5000, 2000, 6000, 2300);
    SelectElements(f.Editor, {&a, &b, &c});
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.SpaceVertical(5.0f); }), 1);
    EXPECT_EQ(a.P1.Y, 1000);
    EXPECT_EQ(c.P1.Y, 1500);
    EXPECT_EQ(b.P1.Y, 2000);
    for (const TZVRect* r : {&a, &b, &c}) EXPECT_EQ(r->P2.Y - r->P1.Y, 300);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.SpaceHorizontal(10.0f); }), 1);
    EXPECT_EQ(b.P1.X, 2000);
    EXPECT_EQ(c.P1.X, 3000);
}

TEST(ZVEditorCommands, SameWidthTakesTheFirstBoxAndLeavesTexts) {
    TSurfaceFixture f;
    TZVText& text = PlaceText(f, 500, 500);
    TZVRect& rect = f.PlaceBox(1000, 1000, 3000, 2000);
    TZVLine& line = f.PlaceLine(1000, 3000, 6000, 3000);
    TZVText& later = PlaceText(f, 500, 4000);
    const TZVIntPoint textP2 = text.P2, laterP2 = later.P2;
    SelectElements(f.Editor, {&text, &rect, &line, &later});
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.SameWidth(); }), 1);
    EXPECT_EQ(line.P2, (TZVIntPoint{3000, 3000}));
    EXPECT_EQ(rect.P2, (TZVIntPoint{3000, 2000}));
    EXPECT_EQ(text.P2, textP2);
    EXPECT_EQ(later.P2, laterP2);
    // The line has no height to give; the rectangle gives its own to the line.
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.SameHeight(); }), 1);
    EXPECT_EQ(line.P2, (TZVIntPoint{3000, 4000}));
}

TEST(ZVEditorCommands, AligningToTheFirstOnePointElementsRightAlignsAllAtZero) {
    TSurfaceFixture f;
    TZVText& text = PlaceText(f, 5000, 2000);
    TZVRect& rect = f.PlaceBox(2000, 1000, 4000, 2000);
    SelectElements(f.Editor, {&text, &rect});
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.AlignPos(TZVAlignPos::epFirstRight); }), 1);
    EXPECT_EQ(rect.Frame.Right, 0);
    EXPECT_EQ(rect.P2.X - rect.P1.X, 2000);
    EXPECT_EQ(text.Frame.Right, 0);
}

TEST(ZVEditorCommands, AligningToTheFirstMovesTheOthersAndAloneNothing) {
    TSurfaceFixture f;
    TZVRect& first = f.PlaceBox(2000, 1000, 4000, 2000);
    TZVRect& other = f.PlaceBox(5000, 3000, 6000, 4000);
    f.Editor.Select(&first);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.AlignPos(TZVAlignPos::epFirstLeft); }), 0);
    f.Editor.AddToSelection(&other);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.AlignPos(TZVAlignPos::epFirstLeft); }), 1);
    EXPECT_EQ(other.Frame.Left, 2000);
    EXPECT_EQ(first.P1, (TZVIntPoint{2000, 1000}));
}

// A first whose point lies before the label's edge, and whose point is not
// its frame's edge (a text anchored by its middle or its bottom), goes to 0
// with the others lined up with it as it then stands: a second press finds
// every element in place and records nothing.
TEST(ZVEditorCommands, AligningToAFirstBeforeTheEdgeTwiceRecordsOneStep) {
    struct Case {
        const char* Name;
        TZVAlignPos Align;
        TTextAlign Anchor;
        TZVIntPoint At;
    };
    const Case cases[] = {
        {"left, anchored by its middle", TZVAlignPos::epFirstLeft, TTextAlign::taCeTo, {-100, 1000}},
        {"top, anchored by its bottom", TZVAlignPos::epFirstTop, TTextAlign::taLeBo, {1000, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurfaceFixture f;
        TZVText& first = PlaceText(f, 1000, 1000);
        first.SetTextAlign(c.Anchor);
        first.P1 = c.At;
        TZVRect& other = f.PlaceBox(2000, 2000, 3000, 2500);
        f.Redraw();
        SelectElements(f.Editor, {&first, &other});
        const bool horz = c.Align == TZVAlignPos::epFirstLeft;
        ASSERT_LT(horz ? first.P1.X : first.P1.Y, 0);
        ASSERT_NE(horz ? first.Frame.Left : first.Frame.Top, horz ? first.P1.X : first.P1.Y);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.AlignPos(c.Align); }), 1);
        EXPECT_EQ(horz ? first.Frame.Left : first.Frame.Top, 0);
        EXPECT_EQ(horz ? other.Frame.Left : other.Frame.Top, horz ? first.P1.X : first.P1.Y);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.AlignPos(c.Align); }), 0);
    }
}

// Aligned once, a selection aligned again in the same way records nothing
// and leaves Modified as it was.
TEST(ZVEditorCommands, AligningAnAlignedSelectionRecordsNothing) {
    for (const TZVAlignPos align :
         {TZVAlignPos::epLeft, TZVAlignPos::epTop, TZVAlignPos::epRight, TZVAlignPos::epBottom,
          TZVAlignPos::epFirstLeft, TZVAlignPos::epFirstTop, TZVAlignPos::epFirstRight, TZVAlignPos::epFirstBottom}) {
        SCOPED_TRACE(int(align));
        TSurfaceFixture f;
        TZVRect& first = f.PlaceBox(2000, 1000, 4000, 2000);
        TZVRect& other = f.PlaceBox(5000, 3000, 6000, 4000);
        TZVLine& line = f.PlaceLine(1000, 2500, 3000, 3500);
        SelectElements(f.Editor, {&first, &other, &line});
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.AlignPos(align); }), 1);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.AlignPos(align); }), 0);
    }
}

// Every element placed by one point, at every quarter turn, through every
// arrangement that moves one element: its drawn frame moves whole (an
// invalid code's mark is drawn unturned), an aligned edge meets its guide,
// and a second press records nothing.
TEST(ZVEditorCommands, AOnePointElementAtEveryTurnMovesItsDrawnFrameWhole) {
    struct Kind {
        const char* Name;
        std::function<TZVElement&(TZVCustomLab&)> Make;
        bool Invalid = false;
    };
    const Kind kinds[] = {
        {"a bar code", Made<TZVBarCode>([](TZVBarCode& c) { c.SetBarCode("88888"); })},
        {"a bar code of data it cannot show", Made<TZVBarCode>([](TZVBarCode& c) { c.SetBarCode("8a"); }), true},
        {"a QR code", Made<TZVQRCode>([](TZVQRCode& c) { c.SetCode(QStringLiteral("abc")); })},
        {"an empty QR code", Made<TZVQRCode>([](TZVQRCode& c) { c.SetCode({}); }), true},
        {"a Data Matrix", Made<TZVDataMatrix>([](TZVDataMatrix& c) { c.SetCode("abc"); })},
        {"an empty Data Matrix", Made<TZVDataMatrix>([](TZVDataMatrix& c) { c.SetCode({}); }), true},
        {"a PDF417", Made<TZVPdf417>([](TZVPdf417& c) { c.SetCode("abc"); })},
        {"an empty PDF417", Made<TZVPdf417>([](TZVPdf417& c) { c.SetCode({}); }), true},
        {"a QR code from parts",
         Made<TZVQRCodePoly>([](TZVQRCodePoly& c) { c.AddPart(QStringLiteral("777"), {}, {}, false); })},
        {"a QR code from parts too long for a symbol",
         Made<TZVQRCodePoly>([](TZVQRCodePoly& c) { c.AddPart(QString(8000, u'7'), {}, {}, false); }), true},
        {"a symbol", Made<TZVSymbol>()},
        {"a poly text as text", Made<TZVPolyText>()},
        // "text1" is no EAN-128 C data.
        {"a poly text as a code it cannot show", Made<TZVPolyText>([](TZVPolyText& c) { c.SetIsBarcode(true); }), true},
        {"a text", Made<TZVText>([](TZVText& c) { c.SetText(QStringLiteral("Abc")); })},
    };
    for (const Kind& kind : kinds) {
        TSurfaceFixture f(100, 100);
        f.Lab.BackSurf().SetAlignX(40);
        f.Lab.BackSurf().SetAlignY(60);
        TZVElement& element = kind.Make(f.Lab);
        element.SetPoint1(5000, 3000);
        f.Editor.Select(&element);
        for (const int32_t angle : {0, 90, 180, 270}) {
            element.SetAngle(angle);
            f.Redraw();
            f.Lab.ClearUndoRedo();
            const TZVIntRect frame = element.Frame;
            const bool mark = ZVRectWidth(frame) == 2000 && frame.Left == element.P1.X && frame.Top == element.P1.Y;
            ASSERT_EQ(mark, kind.Invalid) << kind.Name << " at " << angle << ": drawn as the mark";
            const QByteArray before = DocumentBytes(f.Lab);
            for (const TArrangement& arrangement : Arrangements()) {
                if (arrangement.Takes != 1) continue;
                SCOPED_TRACE(std::string(kind.Name) + " at " + std::to_string(angle) + ", " + arrangement.Name);
                ExpectOneUndoStep(f.Editor, [&] { arrangement.Command(f.Editor); });
                f.Redraw();
                const TZVIntRect moved = element.Frame;
                EXPECT_EQ(ZVRectWidth(moved), ZVRectWidth(frame));
                EXPECT_EQ(ZVRectHeight(moved), ZVRectHeight(frame));
                // The guides stand at 40 mm across and 60 mm down.
                const std::string name = arrangement.Name;
                const int32_t offGuide = name == "align left"     ? moved.Left - 4000
                                         : name == "align right"  ? moved.Right - 4000
                                         : name == "align top"    ? moved.Top - 6000
                                         : name == "align bottom" ? moved.Bottom - 6000
                                                                  : 0;
                EXPECT_EQ(offGuide, 0) << "the edge is off its guide";
                EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { arrangement.Command(f.Editor); }), 0)
                    << "a second press moved it";
                while (f.Lab.UndoCount() > 0) f.Lab.UndoRedo(TZVURAction::urUndo);
                ASSERT_EQ(DocumentBytes(f.Lab), before);
                f.Redraw();
            }
        }
    }
}

TEST(ZVEditorCommands, CentringOneElementCentresItOnTheLabel) {
    TSurfaceFixture f;
    TZVRect& rect = f.PlaceBox(1000, 1000, 3000, 2000);
    f.Editor.Select(&rect);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.CenterPosHorz(); }), 1);
    EXPECT_EQ(rect.P1, (TZVIntPoint{4000, 1000}));
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.CenterPosVert(); }), 1);
    EXPECT_EQ(rect.P2, (TZVIntPoint{6000, 3000}));
}

TEST(ZVEditorCommands, DeletingIsOneStepThatUndoesIntoTheListOrder) {
    TSurfaceFixture f;
    TZVRect& a = f.PlaceBox(1000, 1000, 2000, 2000);
    f.PlaceBox(3000, 1000, 4000, 2000);
    TZVRect& c = f.PlaceBox(5000, 1000, 6000, 2000);
    SelectElements(f.Editor, {&a, &c});
    EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                [&] {
                                    f.Editor.DeleteSelection();
                                    EXPECT_TRUE(f.Lab.Modified());
                                }),
              1);
    EXPECT_EQ(f.Lab.ElementCount(), 1);
    EXPECT_EQ(f.Editor.SelectedCount(), 0);
}

// A layout deleted or cut lets its member go: one step, whose undo gives
// back the file saved before with the member in its cell again, moving with
// its layout, and whose redo gives back the file after.
TEST(ZVEditorCommands, AnUndoneDeleteOfALayoutGivesBackItsMember) {
    struct Case {
        const char* Name;
        bool Columns;
        uint16_t Cell;
        bool Cut;
        bool MemberToo;  // selected and deleted with its layout
    };
    const Case cases[] = {
        {"in the first column", true, 0, false, false},
        {"in the second column", true, 1, false, false},
        {"in the third column", true, 2, false, false},
        {"in the third row", false, 2, false, false},
        {"cut", true, 1, true, false},
        {"deleted with its layout", true, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurfaceFixture f;
        TAnchored anchored = AnchorInLayout(f.Editor, c.Columns, c.Cell);
        const uint32_t layoutSerial = anchored.Layout.Serial;
        const uint32_t memberSerial = anchored.Member.Serial;
        ASSERT_EQ(anchored.Member.EleAlign(), TZVEleAlign::eaLeftTop);
        ASSERT_EQ(anchored.Member.IDLayout, anchored.Layout.LayoutNumber());
        ASSERT_EQ(CellAlong(anchored.Member, c.Columns), c.Cell);
        const QByteArray saved = DocumentBytes(f.Lab);
        ASSERT_FALSE(f.Lab.Modified());
        const int32_t steps = f.Lab.UndoCount();

        if (c.MemberToo)
            SelectElements(f.Editor, {&anchored.Layout, &anchored.Member});
        else
            SelectElements(f.Editor, {&anchored.Layout});
        if (c.Cut)
            f.Editor.CutSelection();
        else
            f.Editor.DeleteSelection();
        EXPECT_EQ(f.Lab.UndoCount(), steps + 1);
        EXPECT_TRUE(f.Lab.Modified());
        const QByteArray after = ZVFileBytes(f.Lab);

        f.Lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(ZVFileBytes(f.Lab), saved) << "the undo does not give back the file";
        EXPECT_FALSE(f.Lab.Modified());
        auto* layout = dynamic_cast<TZVLayout*>(f.Lab.ElementBySerial(layoutSerial));
        TZVElement* member = f.Lab.ElementBySerial(memberSerial);
        ASSERT_TRUE(layout && member);
        EXPECT_EQ(member->IDLayout, layout->LayoutNumber());
        EXPECT_EQ(CellAlong(*member, c.Columns), c.Cell);
        EXPECT_EQ(layout->Elements(), (std::vector<TZVElement*>{member}));

        f.Lab.UndoRedo(TZVURAction::urRedo);
        EXPECT_EQ(ZVFileBytes(f.Lab), after) << "the redo does not give back the change";
        EXPECT_TRUE(f.Lab.Modified());

        f.Lab.UndoRedo(TZVURAction::urUndo);
        layout = dynamic_cast<TZVLayout*>(f.Lab.ElementBySerial(layoutSerial));
        member = f.Lab.ElementBySerial(memberSerial);
        ASSERT_TRUE(layout && member);
        f.Redraw();
        SelectElements(f.Editor, {layout});
        const int32_t offset = member->P1.X - layout->P1.X;
        QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ControlModifier);
        EXPECT_NE(layout->P1.X, 1000);
        EXPECT_EQ(member->P1.X - layout->P1.X, offset) << "the member stays behind its layout";
    }
}

// A member the user takes out of its cell leaves its layout's list: the
// step's undo gives back the file with the member in its cell, its redo takes
// it out again, and a delete then a repaint leave the layout no freed member.
TEST(ZVEditorCommands, AMemberTakenOutOfItsCellThenDeletedLeavesItsLayout) {
    struct Case {
        const char* Name;
        void (*Gesture)(TSurfaceFixture&, TZVElement& aMember);
    };
    const Case cases[] = {
        {"aligned to the top guide", [](TSurfaceFixture& f, TZVElement&) { f.Editor.AlignPos(TZVAlignPos::epTop); }},
        {"aligned to the left guide", [](TSurfaceFixture& f, TZVElement&) { f.Editor.AlignPos(TZVAlignPos::epLeft); }},
        {"moved by Ctrl+Right",
         [](TSurfaceFixture& f, TZVElement&) { QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ControlModifier); }},
        {"dragged",
         [](TSurfaceFixture& f, TZVElement& aMember) {
             f.Mouse.Drag(BorderMiddle(aMember), BorderMiddle(aMember) + QPoint(12, 8));
         }},
        {"sized by a handle",
         [](TSurfaceFixture& f, TZVElement&) {
             const QPoint handle = HandleCentre(f.BackLab().R[7]);
             f.Mouse.Drag(handle, handle + QPoint(6, 4));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurfaceFixture f;
        TAnchored anchored = AnchorInLayout(f.Editor, true, 1);
        TZVLayout& layout = anchored.Layout;
        TZVElement& member = anchored.Member;
        const uint32_t serial = member.Serial;
        f.Editor.Select(&member);
        f.Redraw();
        ASSERT_EQ(layout.Elements(), (std::vector<TZVElement*>{&member}));
        ASSERT_EQ(member.IDLayout, layout.LayoutNumber());
        ASSERT_EQ(member.ColLayout, 1);
        const QByteArray before = ZVFileBytes(f.Lab);
        const int32_t steps = f.Lab.UndoCount();

        c.Gesture(f, member);
        EXPECT_EQ(f.Lab.UndoCount(), steps + 1);
        const QByteArray after = ZVFileBytes(f.Lab);
        EXPECT_NE(after, before) << "the member stayed in its cell";
        // Not deleted while the layout lists it: the repaint would draw it freed.
        if (!layout.Elements().empty()) {
            ADD_FAILURE() << "the layout keeps a member out of its cell";
            continue;
        }
        EXPECT_EQ(member.IDLayout, 0);

        f.Lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(ZVFileBytes(f.Lab), before) << "the undo does not give back the file";
        EXPECT_EQ(member.IDLayout, layout.LayoutNumber());
        EXPECT_EQ(member.ColLayout, 1);
        EXPECT_EQ(layout.Elements(), (std::vector<TZVElement*>{&member}));
        f.Lab.UndoRedo(TZVURAction::urRedo);
        EXPECT_EQ(ZVFileBytes(f.Lab), after) << "the redo does not give back the change";
        EXPECT_EQ(member.IDLayout, 0);
        if (!layout.Elements().empty()) {
            ADD_FAILURE() << "the redo leaves the member listed";
            continue;
        }

        SelectElements(f.Editor, {&member});
        f.Editor.DeleteSelection();
        f.Redraw();
        EXPECT_EQ(f.Lab.ElementBySerial(serial), nullptr);
        EXPECT_TRUE(layout.Elements().empty());
    }
}

// Dividers are their layout's: a delete with only a divider selected lets it
// go, records nothing and leaves Modified as it was.
TEST(ZVEditorCommands, ADeleteOfADividerAloneRecordsNothing) {
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        TSurfaceFixture f;
        f.ClickedDivider();
        f.Lab.SetModified(modified);
        const QByteArray file = ZVFileBytes(f.Lab);
        const TZVUndoLists lists = f.Lab.UndoLists();
        f.Editor.DeleteSelection();
        EXPECT_EQ(f.Editor.SelectedCount(), 0);
        EXPECT_EQ(ZVFileBytes(f.Lab), file);
        EXPECT_EQ(f.Lab.UndoLists(), lists);
        EXPECT_EQ(f.Lab.Modified(), modified);
    }
}

TEST(ZVEditorCommands, FrontAndBackReorderTheListInOneStepEach) {
    TSurfaceFixture f;
    TZVRect& a = f.PlaceBox(1000, 1000, 2000, 2000);
    TZVRect& b = f.PlaceBox(1500, 1500, 2500, 2500);
    f.Editor.Select(&b);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.SelecBringToFront(); }), 1);
    EXPECT_EQ(f.Lab.GetElement(1), &b);
    EXPECT_EQ(f.Editor.ElementAt({f.Editor.HundredthsToScreenX(1700), f.Editor.HundredthsToScreenY(1700)}), &b);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.SelecSendToBack(); }), 1);
    EXPECT_EQ(f.Lab.GetElement(1), &a);
}

// The file keeps the order of the elements: a command that changes it sets
// Modified and is one undo step, one that finds the element in place leaves
// the file, Modified and the undo history.
TEST(ZVEditorCommands, FrontAndBackSetModifiedWhenTheyChangeTheOrder) {
    struct Case {
        const char* Name;
        bool Front;
        int32_t Clicked;  // the element clicked, by its place in the list
        bool Changes;
    };
    const Case cases[] = {
        {"front of the lower", true, 2, true},
        {"back of the upper", false, 1, true},
        {"front of the upper", true, 1, false},
        {"back of the lower", false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurfaceFixture f;
        f.PlaceBox(1000, 1000, 2000, 2000);
        f.PlaceBox(3000, 1000, 4000, 2000);
        TZVElement& clicked = *f.Lab.GetElement(c.Clicked);
        f.Mouse.Click(f.Pixels(clicked.P1.X + 500, 1500));
        ASSERT_EQ(f.Editor.Select(), &clicked);
        const QByteArray before = DocumentBytes(f.Lab);
        f.Lab.SetModified(false);
        bool modified = false;
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        FrontOrBack(f.Editor, c.Front);
                                        modified = f.Lab.Modified();
                                    }),
                  c.Changes ? 1 : 0);
        EXPECT_EQ(modified, c.Changes);
        EXPECT_EQ(DocumentBytes(f.Lab) != before, c.Changes);
    }
}

// A new order is a step of its own: its undo puts the order back and keeps
// the edit made before it, which the next undo takes back.
TEST(ZVEditorCommands, AnUndoOfFrontOrBackPutsTheOrderBackAndKeepsTheEditBefore) {
    struct Case {
        const char* Name;
        bool Front;
        bool PasteCopy;  // the edit before: a copy of the text pasted, else text pasted into it
    };
    const Case cases[] = {
        {"to front after a text pasted into it", true, false},
        {"to back after a text pasted into it", false, false},
        {"to front after a copy pasted", true, true},
        {"to back after a copy pasted", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurfaceFixture f;
        f.PlaceBox(1000, 1000, 2000, 2000);
        TPastingText& text = f.Lab.Add(std::make_unique<TPastingText>(f.Lab));
        text.P1 = {4000, 2000};
        f.PlaceBox(6000, 1000, 7000, 2000);
        f.Editor.Select(&text);
        const QByteArray start = DocumentBytes(f.Lab);
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        if (!c.PasteCopy) {
                                            QTest::keyClick(&f.Editor, Qt::Key_V, Qt::ControlModifier);
                                            return;
                                        }
                                        f.Editor.CopySelection();
                                        f.Editor.PasteSelection(0, 0);
                                        f.Editor.Select(&text);
                                    }),
                  1);
        const QByteArray edited = DocumentBytes(f.Lab);
        const std::vector<uint32_t> order = ListedSerials(f.Lab);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { FrontOrBack(f.Editor, c.Front); }), 1);
        EXPECT_EQ(f.Lab.GetElement(c.Front ? 1 : f.Lab.ElementCount()), &text);
        f.Lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(ListedSerials(f.Lab), order);
        EXPECT_EQ(DocumentBytes(f.Lab), edited);
        f.Lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(DocumentBytes(f.Lab), start);
    }
}

TEST(ZVEditorCommands, ControlVPastesTheClipboardsTextIntoAnElementThatTakesIt) {
    TSurfaceFixture f;
    TPastingText& target = f.Lab.Add(std::make_unique<TPastingText>(f.Lab));
    target.P1 = {2000, 2000};
    f.Redraw();
    f.Editor.Select(&target);
    QGuiApplication::clipboard()->setText(QStringLiteral("Hola señor"));
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { QTest::keyClick(&f.Editor, Qt::Key_C, Qt::ControlModifier); }), 0);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { QTest::keyClick(&f.Editor, Qt::Key_V, Qt::ControlModifier); }), 1);
    EXPECT_EQ(target.Text(), QStringLiteral("Hola señor"));
    // A library element takes nothing.
    TZVRect& rect = f.PlaceBox(1000, 1000, 2000, 2000);
    f.Editor.Select(&rect);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.PasteClipboardText(); }), 0);
}

TEST(ZVEditorCommands, SnappingToTheGridRoundsHalvesUp) {
    TSurfaceFixture f;
    f.Editor.GridSettings().SetIncX(5);
    f.Editor.GridSettings().SetIncY(5);
    EXPECT_EQ(f.Editor.SnapToGrid({20, 30}), (TZVIntPoint{20, 30}));  // snNone
    f.Editor.SetSnapMode(TZVSnap::snGrid);
    // 20 px = 5.29 mm -> 5 mm = 19 px; 30 px = 7.94 mm -> 10 mm = 38 px.
    EXPECT_EQ(f.Editor.SnapToGrid({20, 30}), (TZVIntPoint{19, 38}));
}

namespace {

// The sum of the gaps between elements sorted by their left edges.
int64_t GapsAcross(std::vector<TZVElement*> aElements) {
    std::ranges::stable_sort(aElements, {}, [](const TZVElement* e) { return e->P1.X; });
    int64_t gaps = 0;
    for (size_t i = 0; i + 1 < aElements.size(); ++i) gaps += int64_t{aElements[i + 1]->P1.X} - aElements[i]->P2.X;
    return gaps;
}

}  // namespace

// A layout's divider lies where its layout's spans put it, whatever points
// it holds: an arrangement command on a selected divider, alone or with
// boxes that it alone would make enough to space, moves nothing a user sees
// and records nothing.
TEST(ZVEditorCommands, AnArrangementCommandOnASelectedDividerRecordsNothing) {
    TSurfaceFixture f;
    TZVRect* const boxes[] = {&f.PlaceBox(1000, 4200, 2000, 4400), &f.PlaceBox(3000, 4500, 4000, 4700)};
    f.ClickedDivider();
    TZVElement* divider = f.Editor.Select();
    ASSERT_TRUE(dynamic_cast<TZVColRowBase*>(divider));
    f.Lab.SetModified(false);
    for (const TArrangement& arrangement : Arrangements())
        for (const int count : arrangement.Takes > 1 ? std::vector{0, arrangement.Takes - 1} : std::vector{0}) {
            SCOPED_TRACE(testing::Message() << arrangement.Name << " with " << count << " boxes");
            for (int i = 0; i < count; ++i) f.Editor.AddToSelection(boxes[i]);
            EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { arrangement.Command(f.Editor); }), 0);
            for (int i = 0; i < count; ++i) f.Editor.DeleteFromSelection(boxes[i]);
            ASSERT_EQ(f.Editor.SelectedCount(), 1);
            ASSERT_EQ(f.Editor.Select(), divider);
        }
}

// Every arrangement command pressed twice on boxes and a text that overlap:
// the second press finds the selection as the first left it and records
// nothing.
TEST(ZVEditorCommands, AnArrangementCommandPressedAgainRecordsNothing) {
    TSurfaceFixture f;
    const std::vector<uint32_t> selection = {f.PlaceBox(1000, 1000, 5000, 1800).Serial,
                                             f.PlaceBox(1500, 1200, 2000, 3500).Serial,
                                             PlaceText(f, 2500, 2500).Serial};
    const QByteArray before = DocumentBytes(f.Lab);
    const int32_t steps = f.Lab.UndoCount();
    for (const TArrangement& arrangement : Arrangements()) {
        SCOPED_TRACE(arrangement.Name);
        SelectSerials(f.Editor, selection);
        ExpectOneUndoStep(f.Editor, [&] { arrangement.Command(f.Editor); });
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { arrangement.Command(f.Editor); }), 0);
        while (f.Lab.UndoCount() > steps) f.Lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_EQ(DocumentBytes(f.Lab), before);
    }
}

// Overlapping elements leave no even gap: spacing them evens their leading
// edges once, and a second press finds them so.
TEST(ZVEditorCommands, SpacingOverlappingElementsAgainRecordsNothing) {
    TSurfaceFixture f;
    TZVRect& wide = f.PlaceBox(1000, 1000, 5000, 1500);
    TZVRect& first = f.PlaceBox(1500, 2000, 2000, 2500);
    TZVRect& second = f.PlaceBox(2500, 3000, 3000, 3500);
    SelectElements(f.Editor, {&wide, &first, &second});
    ASSERT_LT(GapsAcross({&wide, &first, &second}), 0) << "the elements do not overlap";
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.SpaceHorizontal(); }), 1);
    EXPECT_EQ(first.P1.X, 1750);
    EXPECT_EQ(first.P2.X - first.P1.X, 500);
    EXPECT_EQ(wide.P1.X, 1000);
    EXPECT_EQ(second.P1.X, 2500);
    for (int press = 0; press < 3; ++press)
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.SpaceHorizontal(); }), 0) << "press " << press + 2;
}

// An arrangement's step holds only the elements it moved. Host code that
// moves, in the step's event, a selected element the arrangement left where
// it was (setters that record no step) makes a change no step holds: the
// undo back to the save leaves the label marked.
TEST(ZVEditorCommands, AHostChangeInAnArrangementsEventOfASelectedElementItLeftStaysMarkedThroughItsUndo) {
    TSurfaceFixture f;
    TZVRect& first = f.PlaceBox(2000, 1000, 4000, 2000);
    TZVRect& other = f.PlaceBox(5000, 3000, 6000, 4000);
    const QByteArray saved = DocumentBytes(f.Lab);
    ASSERT_FALSE(f.Lab.Modified());
    SelectElements(f.Editor, {&first, &other});
    bool moved = false;
    f.Lab.OnUndoRedoEvent = [&](TZVCustomLab&, bool, bool) {
        if (std::exchange(moved, true)) return;
        first.SetPoint1(2500, 1500);
    };
    f.Editor.AlignPos(TZVAlignPos::epFirstLeft);
    ASSERT_TRUE(moved);
    ASSERT_EQ(f.Lab.UndoCount(), 1);
    ASSERT_EQ(other.Frame.Left, 2000) << "the arrangement moved the other element";
    ASSERT_EQ(first.P1, (TZVIntPoint{2500, 1500})) << "the host's change is not in the label";
    f.Lab.UndoRedo(TZVURAction::urUndo);
    ASSERT_EQ(other.P1.X, 5000);
    ASSERT_NE(ZVFileBytes(f.Lab), saved);
    EXPECT_TRUE(f.Lab.Modified()) << "undone back to the save, the host's change is not in the saved file";
}

// A redo of a delete takes the deleted elements out of the selection, which
// tells host code (OnSelectChange) once the redo is done. What host code does
// there is no part of the redo's step: an element it adds, or the element the
// redo left that it moves, leaves the label marked on the saved position and
// on the state an undo gives back.
TEST(ZVEditorCommands, AHostChangeInTheSelectionEventOfARedoStaysMarked) {
    struct Case {
        const char* Name;
        bool SavedAfterDelete;  // else before it
        std::function<void(TSurfaceFixture&, TZVElement& aLeft)> Host;
    };
    const Case cases[] = {
        {"an element added, the redo landing on the save", true,
         [](TSurfaceFixture& f, TZVElement&) { f.Lab.Add(std::make_unique<TZVRect>(f.Lab)); }},
        {"the element the redo left moved, then undone back to the save", false,
         [](TSurfaceFixture&, TZVElement& aLeft) { aLeft.SetPoint1(7500, 1500); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurfaceFixture f;
        f.PlaceBox(2000, 1000, 4000, 2000);
        f.PlaceBox(5000, 3000, 6000, 4000);
        const std::vector<uint32_t> boxes = ListedSerials(f.Lab);
        const uint32_t kept = f.PlaceBox(7000, 1000, 8000, 2000).Serial;
        QByteArray saved = DocumentBytes(f.Lab);
        SelectSerials(f.Editor, boxes);
        f.Editor.DeleteSelection();
        if (c.SavedAfterDelete) saved = DocumentBytes(f.Lab);
        f.Lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_EQ(f.Lab.ElementCount(), 3);
        SelectSerials(f.Editor, boxes);
        ASSERT_EQ(f.Editor.SelectedCount(), 2);
        bool called = false;
        f.Editor.OnSelectChange = [&](TZVEditor&) {
            if (std::exchange(called, true)) return;
            ASSERT_EQ(f.Lab.ElementCount(), 1) << "the redo is under way";
            c.Host(f, *f.Lab.ElementBySerial(kept));
        };
        f.Lab.UndoRedo(TZVURAction::urRedo);
        f.Editor.OnSelectChange = nullptr;
        ASSERT_TRUE(called);
        if (!c.SavedAfterDelete) f.Lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_NE(ZVFileBytes(f.Lab), saved) << "the host's change is not in the label";
        EXPECT_TRUE(f.Lab.Modified()) << "on the saved position with a change the saved file lacks";
    }
}

// Host code may add an element when the selection changes, also while a
// delete takes the deleted elements out of the selection one by one.
TEST(ZVEditorCommands, ADeleteSurvivesAHostThatAddsAnElementWhenTheSelectionChanges) {
    TSurfaceFixture f;
    TZVRect& box = f.PlaceBox(2000, 1000, 4000, 2000);
    const uint32_t serial = box.Serial;
    f.Editor.Select(&box);
    ASSERT_EQ(f.Lab.ElementCount(), 1);
    int added = 0;
    f.Editor.OnSelectChange = [&](TZVEditor&) {
        if (added++ == 0) f.Lab.Add(std::make_unique<TZVRect>(f.Lab));
    };
    f.Editor.DeleteSelection();
    f.Editor.OnSelectChange = nullptr;
    ASSERT_GT(added, 0);
    ASSERT_EQ(f.Lab.ElementCount(), 1);
    EXPECT_EQ(f.Lab.ElementBySerial(serial), nullptr) << "the deleted element is still listed";
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(f.Lab.ElementCount(), 2);
}

// An undo of a paste takes the pasted elements out of the selection one by
// one, which tells host code (OnSelectChange) once the undo is done. A host
// that saves then writes the label as the undo leaves it: unmarked, it is
// that file, and a redo and an undo come back to it.
TEST(ZVEditorCommands, AHostSavingInTheSelectionEventOfAnUndoSavesTheLabelAsTheUndoLeavesIt) {
    TSurfaceFixture f;
    TZVRect& first = f.PlaceBox(2000, 1000, 4000, 2000);
    TZVRect& second = f.PlaceBox(5000, 3000, 6000, 4000);
    SelectElements(f.Editor, {&first, &second});
    f.Editor.CopySelection();
    f.Editor.PasteSelection(0, 0);
    ASSERT_EQ(f.Lab.ElementCount(), 4);
    ASSERT_EQ(f.Lab.UndoCount(), 1);
    SelectElements(f.Editor, {f.Lab.GetElement(3), f.Lab.GetElement(4)});
    ASSERT_EQ(f.Editor.SelectedCount(), 2);
    QByteArray saved;
    f.Editor.OnSelectChange = [&](TZVEditor&) {
        if (saved.isEmpty()) saved = DocumentBytes(f.Lab);
    };
    f.Lab.UndoRedo(TZVURAction::urUndo);
    f.Editor.OnSelectChange = nullptr;
    ASSERT_FALSE(saved.isEmpty()) << "the undo told no selection change";
    ASSERT_EQ(f.Lab.ElementCount(), 2);
    EXPECT_EQ(ZVFileBytes(f.Lab), saved) << "the save holds a pasted element";
    EXPECT_FALSE(f.Lab.Modified());
    f.Lab.UndoRedo(TZVURAction::urRedo);
    EXPECT_TRUE(f.Lab.Modified());
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(ZVFileBytes(f.Lab), saved);
    EXPECT_FALSE(f.Lab.Modified()) << "undone back to the file saved";
}

// A layout's dividers cleared by host code with one of them selected: the
// editor lets it go, and host code hears of the selection's change once the
// dividers are gone.
TEST(ZVEditorCommands, ALayoutsDividersClearedTellHostCodeOfTheSelectionOnceTheyAreGone) {
    TSurfaceFixture f;
    TZVLayout& layout = f.Lab.Add(std::make_unique<TZVLayout>(f.Lab));
    layout.SetPoint1(1000, 1000);
    layout.SetPoint2(5000, 3000);
    layout.SetColCount(3);
    f.Editor.Select(layout.GetColumn(2));
    ASSERT_EQ(f.Editor.Select(), layout.GetColumn(2));
    std::vector<int32_t> seen;
    f.Editor.OnSelectChange = [&](TZVEditor&) { seen.push_back(layout.ColCount()); };
    layout.ClearColumns();
    f.Editor.OnSelectChange = nullptr;
    EXPECT_EQ(seen, std::vector<int32_t>{1}) << "the counts host code saw";
    EXPECT_EQ(f.Editor.SelectedCount(), 0);
}
