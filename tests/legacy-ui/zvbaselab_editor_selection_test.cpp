/*
 * Checks that the editor, the document and the elements agree about what is selected, and that the
 * parts depending on the selection follow it. The selection is an ordered list counted from 1; its
 * first element is the document's Selected, and the elements carry their own marks. Rulers, drag
 * mode and inspector are then tested against different selections. Tool changes are covered too,
 * since they reset the drag mode and the reference line of the line tools and can change the
 * cursor.
 */
#include "legacy/zvdatamatrix.h"
#include "legacy/zvlayout.h"
#include "tests/legacy-ui/editor_fixture.h"

#include <gtest/gtest.h>

namespace {

// The editor's selection events, each with the document's Selected at the time.
struct TSelectionLog {
    explicit TSelectionLog(TEditorFixture& aF) {
        aF.Editor.OnSelect = [this, &aF](TZVEditor&) { Log << Entry("OnSelect", aF); };
        aF.Editor.OnSelectChange = [this, &aF](TZVEditor&) { Log << Entry("OnSelectChange", aF); };
    }
    // The element is read while the handler runs, so the log shows that the document is already up
    // to date when an event fires. A dash stands for no selection.
    static QString Entry(const char* aEvent, TEditorFixture& aF) {
        const TZVElement* selected = aF.Lab.Selected();
        return QStringLiteral("%1:%2").arg(QLatin1String(aEvent), selected ? QString::fromLatin1(selected->ID()) : "-");
    }
    // Empties the log as it hands it over, so each step sees just its own events.
    QStringList Take() { return std::exchange(Log, {}); }
    QStringList Log;
};

}  // namespace

TEST(ZVEditorSelection, KeepsTheMarksTheListAndTheDocumentInStep) {
    TEditorFixture f;
    TZVRect& a = f.Add<TZVRect>(100, 100, 1000, 800);
    TZVRect& b = f.Add<TZVRect>(2000, 100, 3000, 800);
    TZVRect& c = f.Add<TZVRect>(4000, 100, 5000, 800);
    TSelectionLog log(f);
    struct Step {
        const char* What;
        std::function<void()> Do;
        QStringList Events;
        std::vector<TZVElement*> Selection;
    };
    // The steps build on each other, so their order matters. OnSelect comes when an element starts
    // a new selection, OnSelectChange with each real change: adding b twice logs nothing the
    // second time, and removing a from {a, b} logs OnSelectChange:Rectangle2 because b has moved
    // up to first place.
    const Step steps[] = {
        {"select a alone", [&] { f.Editor.Select(&a); }, {"OnSelect:Rectangle1", "OnSelectChange:Rectangle1"}, {&a}},
        {"add b", [&] { f.Editor.AddToSelection(&b); }, {"OnSelectChange:Rectangle1"}, {&a, &b}},
        {"add b again", [&] { f.Editor.AddToSelection(&b); }, {}, {&a, &b}},
        {"remove a", [&] { EXPECT_TRUE(f.Editor.DeleteFromSelection(&a)); }, {"OnSelectChange:Rectangle2"}, {&b}},
        {"remove the unselected c", [&] { EXPECT_FALSE(f.Editor.DeleteFromSelection(&c)); }, {}, {&b}},
        {"add c", [&] { f.Editor.AddToSelection(&c); }, {"OnSelectChange:Rectangle2"}, {&b, &c}},
        {"clear", [&] { f.Editor.ClearSelection(); }, {"OnSelectChange:-"}, {}},
        {"add a to none",
         [&] { f.Editor.AddToSelection(&a); },
         {"OnSelect:Rectangle1", "OnSelectChange:Rectangle1"},
         {&a}},
        {"the document selects c",
         [&] { f.Lab.SetSelected(&c); },
         {"OnSelect:Rectangle3", "OnSelectChange:Rectangle3"},
         {&c}},
        {"remove the last", [&] { f.Editor.DeleteFromSelection(&c); }, {"OnSelectChange:-"}, {}},
    };
    for (const Step& s : steps) {
        s.Do();
        EXPECT_EQ(log.Take(), s.Events) << s.What;
        ASSERT_EQ(f.Editor.SelectedCount(), int32_t(s.Selection.size())) << s.What;
        for (size_t i = 0; i < s.Selection.size(); ++i) EXPECT_EQ(f.Editor.GetSelected(int32_t(i + 1)), s.Selection[i]);
        for (TZVElement* e : {static_cast<TZVElement*>(&a), static_cast<TZVElement*>(&b), static_cast<TZVElement*>(&c)})
            EXPECT_EQ(e->IsSelected(), std::ranges::find(s.Selection, e) != s.Selection.end()) << s.What;
        EXPECT_EQ(f.Lab.Selected(), s.Selection.empty() ? nullptr : s.Selection.front()) << s.What;
        EXPECT_EQ(f.Editor.Select(), f.Editor.GetSelected(1));
    }
    // The last step left nothing selected, so positions 0 and 2 are both outside the list and give
    // null.
    EXPECT_EQ(f.Editor.GetSelected(0), nullptr);
    EXPECT_EQ(f.Editor.GetSelected(2), nullptr);
}

TEST(ZVEditorSelection, ClearingNormalisesTheSelectedLines) {
    TEditorFixture f;
    TZVLine& line = f.Add<TZVLine>(1000, 1000, 3000, 2000);
    f.Editor.Select(&line);
    line.P1 = {4000, 2500};  // ends dragged past each other stay while selected
    line.NormalizePoints();
    EXPECT_EQ(line.P1, (TZVIntPoint{4000, 2500}));
    // Leaving the selection puts the smaller end first: {4000, 2500} and {3000, 2000} swap places.
    // While the line was selected, NormalizePoints had left them alone.
    f.Editor.ClearSelection();
    EXPECT_EQ(line.P1, (TZVIntPoint{3000, 2000}));
    EXPECT_EQ(line.P2, (TZVIntPoint{4000, 2500}));
}

TEST(ZVEditorSelection, TheRulerFrameFollowsASingleSelection) {
    TEditorFixture f;
    TZVRect& a = f.Add<TZVRect>(1000, 500, 3000, 2500);
    TZVRect& b = f.Add<TZVRect>(4000, 500, 6000, 2500);
    f.Surface();  // drawn once: the elements know their frames
    const TZVDataRuler& data = f.Editor.Rulers().DataRuler();
    const TZVRulerFrame none{};
    f.Editor.Select(&a);
    EXPECT_EQ(data.Frame(), (TZVRulerFrame{a.FrameLeft(), a.FrameTop(), a.FrameRight(), a.FrameBottom()}));
    // The frame is in millimetres: 1000 hundredths are 10.
    EXPECT_EQ(data.Frame().X1, 10);
    f.Editor.AddToSelection(&b);
    // Two elements give the rulers no frame; it returns once one is left.
    EXPECT_EQ(data.Frame(), none);
    f.Editor.DeleteFromSelection(&a);
    EXPECT_EQ(data.Frame(), (TZVRulerFrame{b.FrameLeft(), b.FrameTop(), b.FrameRight(), b.FrameBottom()}));
    f.Editor.ClearSelection();
    f.Editor.Select(nullptr);
    EXPECT_EQ(data.Frame(), none);
}

TEST(ZVEditorSelection, TheSurfaceDragsWhatTheSelectionAllows) {
    TEditorFixture f;
    TZVRect& rect = f.Add<TZVRect>(1000, 500, 3000, 2500);
    TZVLine& line = f.Add<TZVLine>(500, 4000, 5000, 4000);
    TZVLayout& layout = f.Add<TZVLayout>(6000, 500, 9000, 4500);
    TZVBackLab& surface = *f.Editor.BackLab();
    f.Surface();
    f.Editor.Select(&rect);
    EXPECT_EQ(surface.DragMod, TZVDrag::drgSizes);
    EXPECT_EQ(surface.DragRect, rect.Border());
    f.Editor.Select(&line);
    EXPECT_EQ(surface.DragMod, TZVDrag::drgLine);
    // 7 x 7 around each end: 500 and 5000 hundredths are 19 and 189 pixels.
    EXPECT_EQ(surface.RP1, (TZVIntRect{16, 148, 23, 155}));
    // The rows come from Y the same way: 4000 hundredths are 151 pixels, so from 148 (151 - 3) to
    // 155 (151 + 4).
    EXPECT_EQ(surface.RP2, (TZVIntRect{186, 148, 193, 155}));
    f.Editor.Select(&layout);
    EXPECT_EQ(f.Editor.SelectLayout(), &layout);
    EXPECT_EQ(surface.DragMod, TZVDrag::drgSizes);
    // SelectLayout goes null at once because the layout is no longer alone, while the drag mode
    // waits for UpdateEditor to turn it into drgMulti with an empty DragRect.
    f.Editor.AddToSelection(&rect);
    EXPECT_EQ(surface.DragMod, TZVDrag::drgSizes);  // set again on the next refresh
    EXPECT_EQ(f.Editor.SelectLayout(), nullptr);
    f.Editor.UpdateEditor(false);
    EXPECT_EQ(surface.DragMod, TZVDrag::drgMulti);
    EXPECT_EQ(surface.DragRect, TZVIntRect{});
}

TEST(ZVEditorSelection, ToolChangesSetTheCursorAndTheLineToolsStep) {
    struct Case {
        TZVDrawTool Tool;
        int32_t Cursor;
        TZVAction Action;
        Qt::CursorShape Shape;
    };
    // The rows run in this order on one editor. dwMaxicode expects 19 only because dwJoinLines
    // before it set that cursor.
    const Case cases[] = {
        {TZVDrawTool::dwRect, 9, TZVAction::acNone, Qt::BitmapCursor},
        {TZVDrawTool::dwListText, 8, TZVAction::acNone, Qt::BitmapCursor},
        {TZVDrawTool::dwTrimLine, 19, TZVAction::acSelRefLineOrRect, Qt::BitmapCursor},
        {TZVDrawTool::dwJoinLines, 19, TZVAction::acSelRefLine, Qt::BitmapCursor},
        {TZVDrawTool::dwMaxicode, 19, TZVAction::acNone, Qt::BitmapCursor},  // the cursor stays
        {TZVDrawTool::dwRank, 31, TZVAction::acNone, Qt::ArrowCursor},       // not registered
        {TZVDrawTool::dwSelection, 0, TZVAction::acNone, Qt::ArrowCursor},
    };
    TEditorFixture f;
    std::vector<std::pair<TZVDrawTool, TZVDrawTool>> changes;
    f.Editor.OnChangeDrawTool = [&](TZVEditor&, TZVDrawTool aOld, TZVDrawTool aNew) {
        changes.emplace_back(aOld, aNew);
    };
    TZVDrawTool previous = f.Editor.DrawTool();
    for (const Case& c : cases) {
        // Set to something else first, so that drgNone below can only come from the tool change.
        f.Editor.BackLab()->DragMod = TZVDrag::drgSizes;
        f.Editor.SetDrawTool(c.Tool);
        EXPECT_EQ(f.Editor.BackLab()->CursorNumber(), c.Cursor) << int(c.Tool);
        EXPECT_EQ(f.Editor.BackLab()->cursor().shape(), c.Shape) << int(c.Tool);
        EXPECT_EQ(f.Editor.Action(), c.Action) << int(c.Tool);
        EXPECT_EQ(f.Editor.BackLab()->DragMod, TZVDrag::drgNone);
        EXPECT_EQ(changes.back(), std::make_pair(previous, c.Tool));
        previous = c.Tool;
    }
    // With editing off, dwRect is refused and dwSelection from the last row stays.
    f.Editor.SetAllowEdit(false);
    f.Editor.SetDrawTool(TZVDrawTool::dwRect);
    EXPECT_EQ(f.Editor.DrawTool(), TZVDrawTool::dwSelection);
}

TEST(ZVEditorSelection, ChoosingAToolForgetsTheLineToolsReference) {
    TEditorFixture f;
    TZVLine& line = f.Add<TZVLine>(500, 4000, 5000, 4000);
    f.Editor.SetDrawTool(TZVDrawTool::dwExtendLine);
    line.SetSelType(TZVSelType::stRefExtLine);
    f.Editor.SetRefLine(&line);
    f.Lab.AddRefMark(3, {1, 1}, {2, 2});
    // Going back to the selection tool has to undo all three traces of the reference: the line's
    // type, the editor's pointer and the marks in the label.
    f.Editor.SetDrawTool(TZVDrawTool::dwSelection);
    EXPECT_EQ(line.SelType(), TZVSelType::stLine);
    EXPECT_EQ(f.Editor.RefLine(), nullptr);
    EXPECT_TRUE(f.Lab.RefMarks().empty());
    // A reference freed meanwhile is simply gone.
    f.Editor.SetRefLine(&line);
    f.Lab.RemoveElement(&line, false, false);
    EXPECT_EQ(f.Editor.RefLine(), nullptr);
    // Must cope with there being no reference left to clear.
    f.Editor.ClearRefTool();
}

TEST(ZVEditorInspector, PropertyChangesReachTheInspector) {
    TEditorFixture f;
    TFakeInspector inspector;
    f.Editor.SetInspector(&inspector);
    EXPECT_EQ(inspector.Editor(), &f.Editor);
    EXPECT_EQ(inspector.Calls, QStringList{"LoadTranslations"});
    TZVDataMatrix& code = f.Lab.Add(std::make_unique<TZVDataMatrix>(f.Lab));
    f.Editor.Select(&code);
    inspector.Calls.clear();
    // No call to the editor here: the element's own setter has to bring the change to the
    // inspector, under the property's name.
    code.SetBarWidth(0.75f);
    EXPECT_TRUE(inspector.Calls.contains("UpdateProperty(BarWidth)")) << inspector.Calls.join(' ').toStdString();
    inspector.Calls.clear();
    f.Editor.UpdateSelection(false, QStringLiteral("Color"));
    f.Editor.UpdateSelection(true, QStringLiteral("Color"));
    f.Editor.UpdateSelection(false, {});
    // Three calls arrive as two: one UpdateProperty for the named property and one Inspect.
    EXPECT_EQ(inspector.Calls, (QStringList{"UpdateProperty(Color)", "Inspect"}));
}
