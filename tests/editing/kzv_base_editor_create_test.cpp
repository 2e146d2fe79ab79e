/*
 * Plays scripted host steps (tool choices, presses, typed radii, keys) on a label editor and
 * checks what each drawing action leaves behind: the item made, the selection, the editor state
 * and the change codes heard. The usual path is a new host for each case, then the tool, then
 * Forget so that codes from choosing the tool are not counted, then the presses and the checks.
 * The current action and its picked points are shared between labels, so the order of the steps
 * matters even across two hosts. Coordinates are label units, and items, points and selections are
 * counted from 1.
 */
#include "core/kzv_base_libsymbol.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_msg.h"
#include "items/kzv_base_sector.h"
#include "items/kzv_libsymbol.h"
#include "platform/ui_services.h"
#include "tests/editing/editor_host.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using enum TKZVEdAction;
using enum TKZVEdState;
using enum TKZVItemType;
using enum TKZVChangeCode;

namespace {

// The inspector's code-13 request: editor kind and sub-kind; {0, 0} for none.
struct TEditorPair {
    int64_t Prop = 0;
    int64_t Group = 0;
    bool operator==(const TEditorPair&) const = default;
};

TEditorPair OpenedEditor(const TEditorHost& h) {
    // Codes and Values are parallel lists: the entry at i in one belongs to the entry at i in the
    // other. The first request found is returned, so a second one would go unnoticed here.
    for (size_t i = 0; i < h.inspector.Codes.size(); ++i)
        if (h.inspector.Codes[i] == static_cast<int>(ccDblClick))
            return {h.inspector.Values[i].fInt1, h.inspector.Values[i].fInt2};
    return {};
}

// The action is over: back to selection with the new item as the only
// selected one, and no bracket or undo group left open.
void ExpectMadeAndSelected(const TEditorHost& h, TKZVItemType aType, int aCase, int aActionCodes = 1) {
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on with its
    // own checks. aCase is just printed, to tell which row of a table failed.
    ASSERT_EQ(h.label.ItemsCount(), 1) << aCase;
    EXPECT_EQ(h.LastItem()->ItemType(), aType) << aCase;
    ASSERT_EQ(h.label.SelectionCount(), 1) << aCase;
    EXPECT_EQ(h.label.GetSelection(1), h.LastItem()) << aCase;
    EXPECT_EQ(h.label.Action(), eaSelection) << aCase;
    EXPECT_EQ(h.label.EditorState(), edPickPoint) << aCase;
    // One ccAction is the return to selection. An action that also changes its own action code on
    // the way passes a higher count, as the dimension does with 2.
    EXPECT_EQ(h.Heard(ccAction), aActionCodes) << aCase;
    EXPECT_FALSE(h.label.HasState(TKZorvekState::lsUpdating)) << aCase;
    EXPECT_FALSE(h.label.UndoGroupOpen()) << aCase;
}

// Gives the label a symbol that an eaSymbol press can place. The label takes ownership of it, so
// the local pointer is empty afterwards.
void AddCurrentSymbol(TKZorvek& aLabel) {
    auto symbol = TKZVLibSymbol::AddSymbol(QStringLiteral("Mark"), QString(), QString(), TKZVUnits::unMM, 0, 0);
    symbol->Line(0, 0, 10, 0);
    aLabel.AddSymbol(std::move(symbol), true);
}

}  // namespace

TEST(EditorCreate, TwoCornerActionsPressedBottomRightFirstMakeTheirItemTopLeftFirst) {
    struct Case {
        TKZVEdAction action;
        TKZVItemType type;
        TEditorPair editor;
    };
    // An empty pair means that no editor request may be heard at all; only the paragraph and the
    // flow item ask for one here.
    const Case cases[] = {
        {eaRectangle, itRectangle, {}},   {eaTable, itTable, {}},     {eaRank, itRank, {}},
        {eaNutriScore, itNutriScore, {}}, {eaPackage, itPackage, {}}, {eaParagraph, itPara, {9, 1}},
        {eaFlow, itFlow, {9, 2}},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.action);
        TEditorHost h;
        h.Play({Tool(c.action)});
        h.Forget();
        // The first press is the larger corner on both axes. The item must still hold the smaller
        // x and y as point 1, (10000, 5000), and the larger as point 2, (30000, 20000).
        h.Play({Press(30000, 20000), Press(10000, 5000)});
        ExpectMadeAndSelected(h, c.type, n);
        EXPECT_EQ(h.LastItem()->GetPoint(1), (TKZVPto{10000, 5000})) << n;
        EXPECT_EQ(h.LastItem()->GetPoint(2), (TKZVPto{30000, 20000})) << n;
        EXPECT_EQ(h.Heard(ccPicking), 1) << n;
        EXPECT_EQ(OpenedEditor(h), c.editor) << n;
    }
}

// Text does not return to selection like the other items: the press makes and selects it, then the
// action moves on to eaEdText. That is why ExpectMadeAndSelected, which expects eaSelection,
// cannot be used here.
TEST(EditorCreate, APlacedTextIsEditedInPlace) {
    TEditorHost h;
    h.Play({Tool(eaText), Press(5000, 7000)});
    ASSERT_EQ(h.label.ItemsCount(), 1);
    EXPECT_EQ(h.LastItem()->ItemType(), itText);
    EXPECT_EQ(h.label.GetSelection(1), h.LastItem());
    EXPECT_EQ(h.label.Action(), eaEdText);
    EXPECT_EQ(h.label.EditorState(), edEditing);
    EXPECT_EQ(h.label.Info().aAction, TKZVMsg::GetActionsValue(QStringLiteral("EditText")));
}

TEST(EditorCreate, OnePressActionsMakeTheirItemAtOnceAndAskForItsEditor) {
    struct Case {
        TKZVEdAction action;
        TKZVItemType type;
        TEditorPair editor;
    };
    const Case cases[] = {
        {eaPoint, itPoint, {}},
        {eaBarcode, itBarcode, {}},
        {eaSymbol, itSymbol, {}},
        {eaPDF417, itPDF417, {9, 10}},
        {eaDataMatrix, itDataMatrix, {9, 11}},
        {eaQRCode, itQRCode, {9, 12}},
        {eaPolyText, itPolyText, {11, 2}},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.action);
        TEditorHost h;
        // The eaSymbol case would make nothing without a current symbol, as the next test checks.
        // The other cases run with it too.
        AddCurrentSymbol(h.label);
        h.Play({Tool(c.action)});
        h.Forget();
        h.Play({Press(20000, 15000)});
        ExpectMadeAndSelected(h, c.type, n);
        EXPECT_EQ(h.LastItem()->GetPoint(1), (TKZVPto{20000, 15000})) << n;
        EXPECT_EQ(h.Heard(ccPicking), 0) << n;
        EXPECT_EQ(OpenedEditor(h), c.editor) << n;
        if (c.editor.Prop == 0) continue;
        // the request comes after the action ended and before the host hears of it
        const auto at = [&](TKZVChangeCode code) {
            return std::find(h.inspector.Codes.begin(), h.inspector.Codes.end(), static_cast<int>(code));
        };
        // The search gives the first ccDblClick, so finding it in the last place also proves that
        // there is just one. A missing request gives end() and fails as well.
        EXPECT_EQ(at(ccDblClick), h.inspector.Codes.end() - 1) << n;
    }
}

TEST(EditorCreate, ASymbolPressWithoutACurrentSymbolMakesNothingAndAsksForOne) {
    TEditorHost h;
    h.Play({Tool(eaSymbol)});
    h.Forget();
    h.Play({Press(20000, 15000)});
    EXPECT_EQ(h.label.ItemsCount(), 0);
    EXPECT_EQ(h.Heard(ccSymbol), 1);
    // The failed press leaves the tool and the state as they were, so once a symbol exists the
    // same press works without choosing the tool again.
    EXPECT_EQ(h.label.Action(), eaSymbol);
    EXPECT_EQ(h.label.EditorState(), edPickPoint);
    AddCurrentSymbol(h.label);
    h.Play({Press(20000, 15000)});
    EXPECT_EQ(h.label.ItemsCount(), 1);
}

TEST(EditorCreate, PointsActionsMakeTheirItemAtTheLastPress) {
    struct Case {
        TKZVEdAction action;
        TKZVItemType type;
        std::vector<THostStep> presses;
        TKZVPtoA points;  // the leading points expected
    };
    // The expected points are the corners of the box around the figure. In eaCircle2P the presses
    // are the ends of a diameter: centre (20000, 20000), radius 10000, so the box runs from 10000
    // to 30000 on both axes. In eaEllipse the first press is the centre (50000, 30000), the second
    // gives the half width from x alone (10000) and the third the half height from y alone (6000).
    // The arc lists no points, so only its type, selection and codes are checked.
    const Case cases[] = {
        {eaLine, itLine, {Press(1000, 2000), Press(9000, 8000)}, {{1000, 2000}, {9000, 8000}}},
        {eaArrowLine, itArrowLine, {Press(9000, 8000), Press(1000, 2000)}, {{9000, 8000}, {1000, 2000}}},
        {eaCircle2P, itCircle, {Press(30000, 20000), Press(10000, 20000)}, {{10000, 10000}, {30000, 30000}}},
        {eaCircle3P,
         itCircle,
         {Press(10000, 20000), Press(20000, 10000), Press(30000, 20000)},
         {{10000, 10000}, {30000, 30000}}},
        {eaSector2P, itSector, {Press(10000, 20000), Press(30000, 20000)}, {{10000, 10000}, {30000, 30000}}},
        {eaSector3P,
         itSector,
         {Press(10000, 20000), Press(20000, 30000), Press(30000, 20000)},
         {{10000, 10000}, {30000, 30000}}},
        {eaEllipse,
         itEllipse,
         {Press(50000, 30000), Press(40000, 31000), Press(52000, 36000)},
         {{40000, 24000}, {60000, 36000}}},
        {eaArc, itArc, {Press(10000, 20000), Press(20000, 10000), Press(30000, 20000)}, {}},
        {eaDim, itDim, {Press(10000, 20000), Press(40000, 20000), Press(25000, 30000)}, {{10000, 20000}}},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.action);
        TEditorHost h;
        h.Play({Tool(c.action)});
        h.Forget();
        h.Play(c.presses);
        ExpectMadeAndSelected(h, c.type, n, c.action == eaDim ? 2 : 1);
        // Each press but the last moves on to another pick and is heard as ccPicking; the last one
        // makes the item instead. Three presses therefore give 2.
        EXPECT_EQ(h.Heard(ccPicking), static_cast<int>(c.presses.size()) - 1) << n;
        for (size_t i = 0; i < c.points.size(); ++i)
            EXPECT_EQ(h.LastItem()->GetPoint(static_cast<int32_t>(i + 1)), c.points[i]) << n << " point " << i + 1;
    }
}

TEST(EditorCreate, ADimensionAnnouncesItsPositionPickBeforeThePickingStep) {
    TEditorHost h;
    h.Play({Tool(eaDim), Press(10000, 20000)});
    h.Forget();
    h.Play({Press(40000, 20000)});
    EXPECT_EQ(h.label.EditorState(), edPickSide);
    // The whole list is compared, so an extra code fails the test as surely as a wrong order. This
    // ccAction is the first of the two that a finished dimension counts.
    EXPECT_EQ(h.view.Codes, (std::vector<int>{static_cast<int>(ccAction), static_cast<int>(ccPicking)}));
}

TEST(EditorCreate, CentreAndRadiusActionsKeepTheCentreByPressOrTypedRadius) {
    struct Case {
        TKZVEdAction action;
        TKZVItemType type;
        THostStep radius;  // a press 5000 away, or a typed radius of 5000
    };
    // The pressed points lie 5000 from the centre (50000, 30000): (47000, 26000) is 3000 and 4000
    // away, a 3-4-5 triangle. Press and typed radius must thus give the same box, 45000 to 55000
    // by 25000 to 35000.
    const Case cases[] = {
        {eaCirclePR, itCircle, Press(47000, 26000)}, {eaCirclePR, itCircle, Radius(5000)},
        {eaSectorPR, itSector, Press(53000, 34000)}, {eaSectorPR, itSector, Radius(5000)},
        {eaLevel, itLevel, Press(50000, 35000)},     {eaLevel, itLevel, Radius(5000)},
    };
    for (const Case& c : cases) {
        // The event is added to the number because each action appears twice, once by press and
        // once by typed radius.
        const int n = static_cast<int>(c.action) * 10 + static_cast<int>(c.radius.Event);
        TEditorHost h;
        h.Play({Tool(c.action), Press(50000, 30000)});
        h.Forget();
        h.Play({c.radius});
        ExpectMadeAndSelected(h, c.type, n);
        EXPECT_EQ(PointsOf(*h.LastItem()), (TKZVPtoA{{45000, 25000}, {55000, 35000}})) << n;
        // The cast gives null for an item that is not a sector, which then skips the angle checks.
        if (auto* sector = dynamic_cast<TKZVBaseSector*>(h.LastItem())) {
            EXPECT_EQ(sector->StartAngle(), 0) << n;
            EXPECT_EQ(sector->SweepAngle(), 360) << n << ": a whole disc";
        }
    }
}

// With no centre picked there is nothing to measure from, so the radius makes no item and the
// state stays at edPickCenter.
TEST(EditorCreate, ARadiusTypedBeforeTheCentreOnlyAsksForMore) {
    TEditorHost h;
    h.Play({Tool(eaCirclePR)});
    h.Forget();
    h.Play({Radius(5000)});
    EXPECT_EQ(h.label.ItemsCount(), 0);
    EXPECT_EQ(h.view.Codes, (std::vector<int>{static_cast<int>(ccPicking)}));
    EXPECT_EQ(h.label.EditorState(), edPickCenter);
}

TEST(EditorCreate, FiguresEndByRightPressEnterOrEscape) {
    struct Case {
        TKZVEdAction action;
        std::vector<THostStep> script;
        TKZVItemType type;
        int points;  // 0: nothing made
    };
    // The right press ends the figure without adding its own point: one press and a right press
    // leave 1 point, and a right press alone makes nothing. Escape keeps the points of a polyline
    // but drops a half-drawn line. Two bezier presses give 4 points.
    const Case cases[] = {
        {eaPolyline, {Press(1000, 1000), Right(9000, 9000)}, itPolyLine, 1},
        {eaPolyline, {Right(9000, 9000)}, itPolyLine, 0},
        {eaPolyline, {Press(1000, 1000), Press(5000, 1000), Press(5000, 6000), Enter()}, itPolyLine, 3},
        {eaPolyline, {Press(1000, 1000), Press(5000, 1000), Escape()}, itPolyLine, 2},
        {eaPolygon, {Press(1000, 1000), Press(5000, 1000), Press(5000, 6000), Enter()}, itPolygon, 3},
        {eaBezier, {Press(0, 0), Press(9000, 3000), Enter()}, itBezier, 4},
        {eaLine, {Press(1000, 1000), Escape()}, itLine, 0},
    };
    for (const Case& c : cases) {
        // The row index is used since actions repeat in the table. It works only while c is a
        // reference into the array, not a copy.
        const int n = static_cast<int>(&c - cases);
        TEditorHost h;
        h.Play({Tool(c.action)});
        h.Play(c.script);
        EXPECT_EQ(h.label.Action(), eaSelection) << n;
        EXPECT_EQ(h.label.EditorState(), edPickPoint) << n;
        if (c.points == 0) {
            EXPECT_EQ(h.label.ItemsCount(), 0) << n;
            continue;
        }
        ASSERT_EQ(h.label.ItemsCount(), 1) << n;
        EXPECT_EQ(h.LastItem()->ItemType(), c.type) << n;
        EXPECT_EQ(h.LastItem()->NumPoints(), c.points) << n;
        EXPECT_EQ(h.label.GetSelection(1), h.LastItem()) << n;
    }
}

TEST(EditorCreate, BothLinksJoinTheItemsSearchLinkFinds) {
    for (TKZLinkType route : {TKZLinkType::ltDirLine, TKZLinkType::ltPolyline}) {
        TEditorHost h;
        TKZVBaseItem* from = h.label.AddBasePoint(10000, 10000);
        TKZVBaseItem* to = h.label.AddBasePoint(60000, 40000);
        h.editor.LinkAction(route);
        EXPECT_EQ(h.label.Action(), route == TKZLinkType::ltPolyline ? eaPolyLink : eaLink);
        TKZLink link;
        // The search point is 300 and 200 units off the item at (10000, 10000) and must still find
        // it.
        ASSERT_TRUE(h.editor.SearchLink(10300, 9800, link));
        EXPECT_EQ(link.ID, from->InID());
        // While a link's end is picked, the two numbers of a press are the item's ID and the
        // position on it, not coordinates.
        h.Play({Press(link.ID, link.PosFrom)});
        if (route == TKZLinkType::ltPolyline) {
            h.Play({Press(30000, 10000), Press(30000, 40000)});
            // The two presses before this were taken as route points. The state is set by hand so
            // that the next press names the target instead.
            TEdActions::SetState(edEnd, h.label.EditInfo());  // the pointer rests on the target
        }
        ASSERT_TRUE(h.editor.SearchLink(60000, 40000, link));
        EXPECT_EQ(link.ID, to->InID());
        h.Play({Press(link.ID, link.PosTo)});
        // Two base points and the new link.
        ASSERT_EQ(h.label.ItemsCount(), 3);
        auto* made = dynamic_cast<IKZVLinkEnds*>(h.LastItem());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetFromID(), from->InID());
        EXPECT_EQ(made->GetToID(), to->InID());
        EXPECT_EQ(made->GetLinkType(), route);
        if (route == TKZLinkType::ltPolyline) {
            ASSERT_EQ(made->NumLinkPoints(), 2);
            EXPECT_EQ(made->GetLinkPoint(2), (TKZVPto{30000, 40000}));
        }
        EXPECT_EQ(h.label.Action(), eaSelection);
    }
}

TEST(EditorCreate, AnImageAsksForItsPictureAndACancelMakesNothing) {
    QTemporaryDir folder;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("pic.png")), "PNG"));
    for (const QString& answer : {QString(), folder.filePath(QStringLiteral("pic.png"))}) {
        TEditorHost h;
        h.label.SetImageFolder(folder.path());
        DefaultUIServices().SetPicture(answer);
        h.Play({Tool(eaImage)});
        h.Forget();
        h.Play({Press(30000, 20000), Press(10000, 5000)});
        // The answer is held outside the host, so it is cleared before the checks and cannot reach
        // a later picture request.
        DefaultUIServices().SetPicture(QString());
        EXPECT_EQ(h.label.Action(), eaSelection);
        EXPECT_EQ(h.Heard(ccAction), 1);
        EXPECT_EQ(OpenedEditor(h), TEditorPair{}) << "the picture was asked already";
        if (answer.isEmpty()) {
            EXPECT_EQ(h.label.ItemsCount(), 0);
            EXPECT_EQ(h.label.SelectionCount(), 0);
        } else {
            ExpectMadeAndSelected(h, itImage, 0);
        }
    }
}

TEST(EditorCreate, ASlotThatRaisesEndsTheActionAndTheErrorReachesTheHost) {
    for (TKZVEdAction action : {eaCircle3P, eaSector3P}) {
        TEditorHost h;
        h.Play({Tool(action), Press(10000, 10000), Press(20000, 20000)});
        h.Forget();
        // The points lie on the line y = x, so no circle passes through them and the last press
        // throws. The checks that follow need the update bracket and the undo group closed in
        // spite of the exception.
        EXPECT_ANY_THROW(h.Play({Press(30000, 30000)})) << "three points on one line";
        EXPECT_EQ(h.label.ItemsCount(), 0);
        EXPECT_EQ(h.label.Action(), eaSelection);
        EXPECT_EQ(h.Heard(ccAction), 1);
        EXPECT_FALSE(h.label.HasState(TKZorvekState::lsUpdating));
        EXPECT_FALSE(h.label.UndoGroupOpen());
        h.Play({Tool(eaRectangle), Press(1000, 1000), Press(5000, 5000)});
        EXPECT_EQ(h.label.ItemsCount(), 1) << "the label goes on";
    }
}

TEST(EditorCreate, TwoLabelsShareOneActionState) {
    TEditorHost a;
    TEditorHost b;
    a.Play({Tool(eaLine), Press(1000, 2000)});
    EXPECT_EQ(b.label.Action(), eaLine);
    EXPECT_EQ(b.label.EditorState(), edPickSecond);
    // The line is finished by the second label from the first label's press, (1000, 2000). The
    // item goes to the label that got the last press, and the first one gets nothing.
    b.Play({Press(9000, 8000)});
    EXPECT_EQ(a.label.ItemsCount(), 0);
    ASSERT_EQ(b.label.ItemsCount(), 1);
    EXPECT_EQ(PointsOf(*b.LastItem()), (TKZVPtoA{{1000, 2000}, {9000, 8000}}));
    EXPECT_EQ(a.label.Action(), eaSelection);
}

TEST(EditorCreate, ALabelThatIsNotEditableIgnoresDrawingPresses) {
    TEditorHost h;
    h.label.SetEditable(false);
    // Covers both a tool that needs one press and a tool that needs two.
    h.Play({Tool(eaPoint), Press(1000, 1000), Tool(eaRectangle), Press(1000, 1000), Press(5000, 5000)});
    EXPECT_EQ(h.label.ItemsCount(), 0);
}

TEST(EditorCreate, EachStepTellsAnAttachedEditorItsPromptTexts) {
    TEditorHost h;
    QStringList states;
    h.label.OnInfoMsg = [&](void*, const QString&, const QString& aState) { states.append(aState); };
    h.Play({Tool(eaLine), Press(1000, 1000), Press(5000, 5000)});
    ASSERT_GE(states.size(), 2);
    // The last two texts are the prompt for the second point, told after the first press, and the
    // prompt of selection, told when the line is done. Earlier texts are left unchecked, hence the
    // count of at least 2.
    EXPECT_EQ(states[states.size() - 2], TKZVMsg::GetActionsValue(QStringLiteral("SelSecondPoint")));
    EXPECT_EQ(states.back(), TKZVMsg::GetActionsValue(QStringLiteral("SelPoint"))) << "back to selection";
    h.label.Detach(h.view);  // no editor left: no more texts
    states.clear();
    h.Play({Tool(eaLine), Press(1000, 1000)});
    EXPECT_TRUE(states.isEmpty());
    h.label.Attach(h.view);
}
