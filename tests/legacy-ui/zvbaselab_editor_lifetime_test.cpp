/*
 * Destroys the document, the editor and the inspector in different orders and checks that those
 * left behind no longer point at the one that is gone. Document and inspector each hold a pointer
 * to the editor and the editor holds one to each of them, so a test frees or replaces one side and
 * then keeps using the other. Two further tests cover an element that throws while it is drawn and
 * a label emptied while its elements are selected.
 */
#include "platform/ui_services.h"
#include "tests/legacy-ui/editor_fixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A rectangle whose drawing fails.
class TFailingRect : public TZVRect {
public:
    using TZVRect::TZVRect;
    void Draw(TZVIntPoint, TZVDrawType, TZVFillType) override { throw EZvError(QStringLiteral("CANNOT DRAW")); }
};

}  // namespace

TEST(ZVEditorLifetime, ADocumentFreedFirstIsForgotten) {
    auto lab = std::make_unique<TTestLab>();
    lab->Measure().SetLabelSizeMM(60, 40);
    TZVEditor editor;
    TFakeInspector inspector;
    editor.SetInspector(&inspector);
    editor.SetZorvek(lab.get());
    editor.AdjustLabel();
    TZVRect& rect = lab->Add(std::make_unique<TZVRect>(*lab));
    rect.SetPoint2(2000, 2000);
    editor.Select(&rect);
    editor.BackLab()->grab();
    // The selected element goes with its label, so the editor has to drop both the document and
    // its selection here.
    lab.reset();
    EXPECT_EQ(editor.Zorvek(), nullptr);
    EXPECT_EQ(editor.SelectedCount(), 0);
    EXPECT_EQ(editor.GetSelected(1), nullptr);
    // Everything still works on the empty editor.
    editor.BackLab()->grab();
    editor.UpdateEditor(true);
    editor.SetZoom(TZVZoom::zm200);
    QTest::keyClick(&editor, Qt::Key_Right, Qt::ControlModifier);
    editor.ClearSelection();
    EXPECT_EQ(editor.HundredthsToScreenX(1000), 0);
}

TEST(ZVEditorLifetime, AnEditorFreedFirstDetachesItself) {
    TTestLab lab;
    TFakeInspector inspector;
    auto editor = std::make_unique<TZVEditor>();
    editor->SetZorvek(&lab);
    editor->SetInspector(&inspector);
    TZVRect& rect = lab.Add(std::make_unique<TZVRect>(lab));
    editor->Select(&rect);
    // Label and inspector both outlive the editor, so its destruction has to clear the pointers
    // they hold to it; the calls below would otherwise reach a freed object.
    editor.reset();
    EXPECT_EQ(lab.Editor(), nullptr);
    EXPECT_EQ(inspector.Editor(), nullptr);
    rect.SetColor(0x00FF00);  // the document calls no editor any more
    lab.SetSelected(nullptr);
}

TEST(ZVEditorLifetime, AnInspectorFreedFirstIsForgotten) {
    TEditorFixture f;
    auto inspector = std::make_unique<TFakeInspector>();
    f.Editor.SetInspector(inspector.get());
    inspector.reset();
    EXPECT_EQ(f.Editor.Inspector(), nullptr);
    EXPECT_FALSE(f.Editor.HasInspector());
    f.Editor.UpdateSelection(true, QStringLiteral("Color"));
    f.Editor.RefreshInspectorRow("Color");
}

TEST(ZVEditorLifetime, AttachingAnotherDocumentLetsTheFirstGo) {
    TEditorFixture f;
    TZVRect& rect = f.Add<TZVRect>(100, 100, 900, 900);
    f.Editor.Select(&rect);
    // Declared after the fixture, this label is destroyed before the editor it is attached to, so
    // the end of the test also runs the document-first order.
    TTestLab other;
    f.Editor.SetZorvek(&other);
    EXPECT_EQ(f.Lab.Editor(), nullptr);
    EXPECT_EQ(other.Editor(), &f.Editor);
    EXPECT_EQ(f.Editor.SelectedCount(), 0);
    EXPECT_FALSE(rect.IsSelected());
}

TEST(ZVEditorLifetime, AnErrorWhilePaintingIsShownAndTheEditorStaysUsable) {
    TRecordingUIServices services;
    TUIServicesScope scope(services);
    TEditorFixture f;
    f.Show();
    TFailingRect& bad = f.Lab.Add(std::make_unique<TFailingRect>(f.Lab));
    f.Editor.PaintEle = true;
    f.Surface();
    EXPECT_EQ(services.Messages(), QStringList{"CANNOT DRAW"});
    // Drawing is on again, and the editor stays usable.
    EXPECT_EQ(f.Editor.ElementCanvas(), nullptr);
    // It would throw on each later drawing, so it has to go before the editor is used further.
    f.Lab.RemoveElement(&bad, true, false);
    TZVRect& rect = f.Add<TZVRect>(100, 100, 900, 900);
    f.Editor.Select(&rect);
    QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ShiftModifier);
    // 900 plus the default grid step of 10 mm, which is 1000 hundredths.
    EXPECT_EQ(rect.P2.X, 1900);
}

// The editor lets go of its selection while the elements stand (a line is
// put in order as it leaves), and the inspector shows none of them after.
TEST(ZVEditorLifetime, ANewLabelUnselectsItsElementsBeforeFreeingThem) {
    TEditorFixture f;
    TFakeInspector inspector;
    f.Editor.SetInspector(&inspector);
    TZVLine& line = f.Add<TZVLine>(3000, 2000, 1000, 1000);
    f.Editor.Select(&line);
    f.Editor.AddToSelection(&f.Add<TZVRect>(500, 500, 1500, 1500));
    ASSERT_EQ(f.Editor.SelectedCount(), 2);
    // Drops the calls made while selecting, so that an Inspect found below must come from
    // NewLabel.
    inspector.Calls.clear();
    f.Lab.NewLabel();
    EXPECT_EQ(f.Lab.ElementCount(), 0);
    EXPECT_EQ(f.Editor.SelectedCount(), 0);
    EXPECT_EQ(f.Lab.Selected(), nullptr);
    EXPECT_TRUE(inspector.Calls.contains(QStringLiteral("Inspect"))) << inspector.Calls.join(", ").toStdString();
    f.Editor.BackLab()->grab();
}
