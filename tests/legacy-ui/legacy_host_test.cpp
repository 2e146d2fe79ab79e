#include "legacy-ui/zveditors.h"
#include "legacy/zvelement.h"
#include "legacy/zvrect.h"
#include "tests/component/control_by_name.h"
#include "tests/component/on_screen.h"
#include "tests/core/data_test_helpers.h"
#include "tests/legacy-ui/legacy_host_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Within a pixel of the surface at 100 % and 96 dpi (26 hundredths); a drag rounds twice.
void ExpectPointNear(TZVIntPoint aSeen, TZVIntPoint aWanted, const char* aWhat) {
    EXPECT_LE(std::abs(aSeen.X - aWanted.X), 53) << aWhat << ": x " << aSeen.X << ", not " << aWanted.X;
    EXPECT_LE(std::abs(aSeen.Y - aWanted.Y), 53) << aWhat << ": y " << aSeen.Y << ", not " << aWanted.Y;
}

// The label saved through the Save button, opened through Open in a fresh
// host: the same bytes, no undo step, not modified.
void ExpectReopened(TLegacyHostFixture& f) {
    const QString file = f.Dir.filePath(QStringLiteral("label.eti"));
    f.Answers.Services.Script({TUIAnswer::Ok(file)});
    f.Click("FileSave");
    EXPECT_FALSE(f.Lab().Modified());
    const QByteArray bytes = ReadTestFile(file);
    EXPECT_EQ(bytes, f.File());

    TLegacyHost fresh;
    f.Answers.Services.Script({TUIAnswer::Ok(file)});
    f.Click(fresh, "FileOpen");
    EXPECT_EQ(fresh.Lab().UndoCount(), 0) << "a label just opened has an undo history";
    EXPECT_FALSE(fresh.Lab().Modified());
    EXPECT_EQ(fresh.Lab().ElementCount(), f.Lab().ElementCount());
    EXPECT_EQ(DocumentBytes(fresh.Lab()), bytes);
    EXPECT_TRUE(f.Answers.Services.Messages().isEmpty()) << f.Answers.Services.Messages().join('\n').toStdString();
}

// The presses of one key that reach a widget (not those of the modifiers).
class TKeyPresses : public QObject {
public:
    TKeyPresses(QWidget& aWidget, Qt::Key aKey) : fKey(aKey) { aWidget.installEventFilter(this); }
    int Seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(aEvent)->key() == fKey) ++Seen;
        return false;
    }

private:
    Qt::Key fKey;
};

// Clicks the value cell of the inspector's row aName; its in-place editor, if any.
QWidget* ClickValue(TZVInspector& aInspector, const QByteArray& aName) {
    const std::vector<TZvProp>& rows = aInspector.Props();
    const auto row = std::ranges::find(rows, aName, &TZvProp::Name);
    if (row == rows.end()) {
        ADD_FAILURE() << "no row " << aName.constData();
        return nullptr;
    }
    const QRect cell = aInspector.GetVisibleItemRect(int(row - rows.begin()) - aInspector.TopRow(), true);
    QTest::mouseClick(&aInspector, Qt::LeftButton, {}, cell.center() + aInspector.ClientRect().topLeft());
    return aInspector.InplaceEditor();
}

// aText typed over the whole of an in-place editor's text.
void TypeOver(QWidget* aEdit, const char* aText) {
    ASSERT_NE(aEdit, nullptr);
    QTest::keyClick(aEdit, Qt::Key_Home);
    QTest::keyClick(aEdit, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(aEdit, aText);
}

// The surface's size in pixels for a label of aWidth x aHeight hundredths.
QSize SurfaceSizeOf(TLegacyHostFixture& f, int32_t aWidth, int32_t aHeight) {
    const QPoint size = f.At(aWidth, aHeight) - f.At(0, 0);
    return {size.x(), size.y()};
}

}  // namespace

TEST(LegacyHost, MakesEditsUndoesSavesAndReopensALabelThroughMouseAndKeys) {
    TLegacyHostFixture f;
    f.ExpectSteps("made", 1, [&] { f.Draw("ToolRect", 1000, 1000, 4000, 3000); });
    ASSERT_EQ(f.Lab().ElementCount(), 1);
    TZVElement& box = *f.Lab().GetElement(1);
    ExpectPointNear(box.P1, {1000, 1000}, "made");
    ExpectPointNear(box.P2, {4000, 3000}, "made");

    // Selected by a click on its edge, moved by a drag of it, sized by its right-bottom handle.
    f.Mouse.Click(f.At(1700, 1000));
    ASSERT_EQ(f.Editor().SelectedCount(), 1);
    f.ExpectSteps("moved", 1, [&] { f.Mouse.Drag(f.At(1700, 1000), f.At(2700, 2000)); });
    ExpectPointNear(box.P1, {2000, 2000}, "moved");
    const TZVIntRect corner = f.Editor().BackLab()->R[7];
    const QPoint handle((corner.Left + corner.Right) / 2, (corner.Top + corner.Bottom) / 2);
    f.ExpectSteps("sized", 1, [&] { f.Mouse.Drag(handle, handle + f.At(1000, 500) - f.At(0, 0)); });
    ExpectPointNear(box.P2, {6000, 4500}, "sized");
    EXPECT_TRUE(f.Lab().Modified());

    // The host's keys: Delete, Ctrl+X and Ctrl+Shift+V, Ctrl+C and Ctrl+Shift+V.
    f.ExpectSteps("deleted", 1, [&] { f.Key(Qt::Key_Delete); });
    EXPECT_EQ(f.Lab().ElementCount(), 0);
    f.Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(f.Lab().ElementCount(), 1);
    f.Mouse.Click(f.At(4000, 2000));
    ASSERT_EQ(f.Editor().SelectedCount(), 1);
    f.ExpectSteps("cut", 1, [&] { f.Key(Qt::Key_X, Qt::ControlModifier); });
    f.ExpectSteps("pasted", 1, [&] { f.Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); });
    ASSERT_EQ(f.Lab().ElementCount(), 1);
    ExpectPointNear(f.Lab().GetElement(1)->P1, {2000, 2000}, "pasted where it was cut");
    f.Mouse.Click(f.At(4000, 2000));
    f.Key(Qt::Key_C, Qt::ControlModifier);
    f.ExpectSteps("copied", 1, [&] { f.Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); });
    ASSERT_EQ(f.Lab().ElementCount(), 2);

    ExpectReopened(f);
    // An undo after the save marks the label modified again, and the title says so.
    EXPECT_FALSE(f.Host.windowTitle().endsWith(u'*'));
    f.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(f.Lab().Modified());
    EXPECT_TRUE(f.Host.windowTitle().endsWith(u'*'));
}

// Each element made with its tool and set up in the dialog that opens on
// insertion (OK); then each dialog opened again with Enter, changed and
// cancelled; an inspector edit; saved and reopened.
TEST(LegacyHost, ALabelDesignedThroughTheSurfaceTheInspectorAndEveryDialogReopensTheSame) {
    TLegacyHostFixture f;
    const auto typed = [](const char* aEdit, const char* aText) {
        return [aEdit, aText](QDialog& aDialog) {
            if (auto* memo = aDialog.findChild<QPlainTextEdit*>(aEdit))
                QTest::keyClicks(memo, aText);
            else if (auto* line = aDialog.findChild<QLineEdit*>(aEdit))
                QTest::keyClicks(line, aText);
            else
                ADD_FAILURE() << "no edit " << aEdit;
        };
    };
    const auto pictogram = [](QDialog& aDialog) {
        aDialog.findChild<QTabWidget*>("Notebook")->setCurrentIndex(1);
        QTest::mouseClick(aDialog.findChild<QWidget*>("PaintBoxNum"), Qt::LeftButton, {}, QPoint(150, 50));
    };
    TLegacyHostFixture* fixture = &f;
    const auto newPart = [fixture](QDialog& aDialog) {
        fixture->Answers.Services.Script({TUIAnswer::Ok(QStringLiteral("part"))});
        QTest::mouseClick(aDialog.findChild<QPushButton*>("BuAdd"), Qt::LeftButton);
    };
    struct Case {
        const char* Name;
        const char* Tool;
        TZVIntRect Band;                       // hundredths
        std::function<void(QDialog&)> Change;  // null: no dialog
        bool HasCancel = true;
    };
    const Case cases[] = {
        {"rectangle", "ToolRect", {200, 200, 2000, 1400}, {}},
        {"text", "ToolText", {2400, 200, 4400, 800}, {}},
        {"symbol", "ToolSymbol", {4800, 200, 5800, 1200}, pictogram},
        {"paragraph", "ToolParagraph", {6200, 200, 9600, 1400}, typed("MemText", "typed")},
        {"table", "ToolTable", {200, 1800, 3000, 3000}, typed("EdTitle", "Prices"), false},
        {"poly text", "ToolPolyText", {3400, 1800, 6000, 2400}, newPart},
        {"QR code from parts", "ToolQRCodePoly", {6400, 1800, 8000, 3400}, newPart},
        {"PDF417", "ToolPdf417", {200, 3600, 3000, 4800}, typed("MemText", "PDF")},
        {"Data Matrix", "ToolDataMatrix", {3400, 3600, 4600, 4800}, typed("MemText", "DM")},
        {"QR code", "ToolQRCode", {5000, 3600, 6200, 4800}, typed("MemText", "QR")},
    };
    std::vector<uint32_t> serials;  // of each case's element, which its undo and redo keep
    for (const Case& c : cases) {
        const int steps = c.Change ? 2 : 1;  // the insertion, then the dialog's step
        f.ExpectSteps(c.Name, steps, [&] {
            TModalSteps dialogs({[&](QDialog& aDialog) {
                c.Change(aDialog);
                CloseDialog(aDialog, true);
            }});
            f.Draw(c.Tool, c.Band.Left, c.Band.Top, c.Band.Right, c.Band.Bottom);
            EXPECT_EQ(dialogs.Seen().size(), c.Change ? 1 : 0) << dialogs.Seen().join(", ").toStdString();
            ASSERT_EQ(f.Editor().SelectedCount(), 1);
            serials.push_back(f.Editor().Select()->Serial);
        });
    }
    // The image asks for its picture.
    uint32_t image = 0;
    f.ExpectSteps("image", 1, [&] {
        f.Draw("ToolImage", 6600, 3600, 9600, 4800);
        ASSERT_EQ(f.Editor().SelectedCount(), 1);
        image = f.Editor().Select()->Serial;
    });
    ASSERT_EQ(f.Lab().ElementCount(), int32_t(std::size(cases)) + 1);

    // Each dialog again from the selected element with Enter: changed and
    // cancelled, the element stays as it was and no step is recorded; a
    // dialog without Cancel keeps its changes as one step.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (!c.Change) continue;
        f.SelectByClick(serials[i]);
        ASSERT_EQ(f.Editor().SelectedCount(), 1) << c.Name;
        f.ExpectSteps(c.Name, c.HasCancel ? 0 : 1, [&] {
            TModalSteps dialogs({[&](QDialog& aDialog) {
                c.Change(aDialog);
                CloseDialog(aDialog, false);
            }});
            f.Key(Qt::Key_Return);
            EXPECT_EQ(dialogs.Seen().size(), 1) << c.Name;
        });
    }
    f.SelectByClick(image);
    ASSERT_EQ(f.Editor().SelectedCount(), 1);
    f.ExpectSteps("picture cancelled", 0, [&] {
        f.Answers.Services.Script({TUIAnswer::Cancel()});
        f.Key(Qt::Key_Return);
    });

    // The rectangle's X1 typed into the inspector.
    f.SelectByClick(serials[0]);
    ASSERT_EQ(f.Editor().SelectedCount(), 1);
    TZVElement& rect = *f.Editor().Select();
    TZVInspector& inspector = f.Host.Inspector();
    const auto field = [&] { return ClickValue(inspector, "X1"); };
    const int32_t x1 = rect.P1.X;
    f.ExpectSteps("inspector", 1, [&] { TypeOver(field(), "8"); });
    EXPECT_EQ(rect.P1.X, 800);
    // The label's undo and redo, reached from the inspector's field.
    QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rect.P1.X, x1);
    QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(rect.P1.X, 800);

    ExpectReopened(f);
}

// The editor keeps every arrow key and passes the others on to the window;
// a window action on Ctrl+V takes the key before the editor sees it.
TEST(LegacyHost, TheEditorKeepsTheArrowsAndAWindowActionTakesCtrlVFirst) {
    TLegacyHostFixture f;
    f.Draw("ToolRect", 1000, 1000, 4000, 3000);
    f.Mouse.Click(f.At(1700, 1000));
    ASSERT_EQ(f.Editor().SelectedCount(), 1);
    struct Case {
        QKeyCombination Key;
        bool ReachesTheWindow;
    };
    const Case cases[] = {
        {Qt::Key_Left, false},
        {Qt::ControlModifier | Qt::Key_Right, false},
        {Qt::ShiftModifier | Qt::Key_Down, false},
        {Qt::AltModifier | Qt::Key_Up, false},
        {Qt::Key_Escape, true},
        {Qt::ControlModifier | Qt::Key_V, true},
        {Qt::Key_F2, true},
    };
    for (const Case& c : cases) {
        TKeyPresses editor(f.Editor(), c.Key.key());
        TKeyPresses window(f.Host, c.Key.key());
        f.Key(c.Key.key(), c.Key.keyboardModifiers());
        EXPECT_EQ(editor.Seen, 1) << c.Key.toCombined();
        EXPECT_EQ(window.Seen, c.ReachesTheWindow ? 1 : 0) << c.Key.toCombined();
    }
    // A window shortcut needs the window active.
    f.Host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Host));
    QAction paste(&f.Host);
    paste.setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_V));
    int pasted = 0;
    QObject::connect(&paste, &QAction::triggered, [&] { ++pasted; });
    f.Host.addAction(&paste);
    TKeyPresses editor(f.Editor(), Qt::Key_V);
    f.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pasted, 1);
    EXPECT_EQ(editor.Seen, 0) << "the editor saw Ctrl+V";
}

// After a save the title shows the label unmodified; a move, a key move or
// a handle makes it modified at once, a drag cancelled with Escape does not.
TEST(LegacyHost, TheTitleShowsWhatADragOrAKeyChangedSinceTheSave) {
    TLegacyHostFixture f;
    f.Draw("ToolRect", 1000, 1000, 4000, 3000);
    f.Mouse.Click(f.At(1700, 1000));
    ASSERT_EQ(f.Editor().SelectedCount(), 1);
    const QString file = f.Dir.filePath(QStringLiteral("label.eti"));
    struct Case {
        const char* Name;
        std::function<void()> Gesture;
        bool Changes;
    };
    const QPoint body = f.At(2500, 2000);
    const Case cases[] = {
        {"moved", [&] { f.Mouse.Drag(body, body + QPoint(12, 8)); }, true},
        {"moved by a key", [&] { f.Key(Qt::Key_Right, Qt::ControlModifier); }, true},
        {"sized",
         [&] {
             const QPoint handle = HandleCentre(f.Editor().BackLab()->R[7]);
             f.Mouse.Drag(handle, handle + QPoint(9, 7));
         },
         true},
        {"cancelled",
         [&] {
             f.Mouse.Press(body);
             f.Mouse.Move(body + QPoint(30, 20));
             f.Key(Qt::Key_Escape);
             f.Mouse.Release(body + QPoint(30, 20));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        f.Answers.Services.Script({TUIAnswer::Ok(file)});
        f.Click("FileSave");
        ASSERT_FALSE(f.Host.windowTitle().endsWith(u'*'));
        c.Gesture();
        EXPECT_EQ(f.Lab().Modified(), c.Changes);
        EXPECT_EQ(f.Host.windowTitle().endsWith(u'*'), c.Changes);
    }
}

// While the button is down on the selected element, an undo, a delete, or
// host code on the release changes the label: the release that moved nothing
// records no step of its own and leaves the change marked, in the title too
// where the example's own keys made it.
TEST(LegacyHost, AChangeMadeWhileTheButtonIsDownStaysMarked) {
    struct Case {
        const char* Name;
        std::function<void(TLegacyHostFixture&)> WhileDown;
        std::function<void(TLegacyHostFixture&)> OnRelease;
        int Steps;  // new undo steps; an undone one counts -1
        bool Titled;
    };
    const auto undo = [](TLegacyHostFixture& f) { f.Key(Qt::Key_Z, Qt::ControlModifier); };
    const auto nothing = [](TLegacyHostFixture&) {};
    const Case cases[] = {
        {"an undo of another element's step", undo, nothing, -1, true},
        {"an undo of its own move too",
         [&](TLegacyHostFixture& f) {
             undo(f);
             undo(f);
         },
         nothing, -2, true},
        {"a delete", [](TLegacyHostFixture& f) { f.Key(Qt::Key_Delete); }, nothing, 1, true},
        {"host code on the release", nothing, [](TLegacyHostFixture& f) { f.Lab().GetElement(2)->SetColor(0x0000FF); },
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TLegacyHostFixture f;
        f.Draw("ToolRect", 1000, 1000, 4000, 3000);
        f.Mouse.Click(f.At(1700, 1000));
        f.Mouse.Drag(f.At(1700, 1000), f.At(2200, 1500));
        f.Draw("ToolRect", 6000, 1000, 8000, 3000);
        f.SelectByClick(f.Lab().GetElement(1)->Serial);
        ASSERT_EQ(f.Editor().SelectedCount(), 1);
        f.Answers.Services.Script({TUIAnswer::Ok(f.Dir.filePath(QStringLiteral("label.eti")))});
        f.Click("FileSave");
        ASSERT_FALSE(f.Lab().Modified());
        const QByteArray saved = f.File();
        const int32_t steps = f.Lab().UndoCount();
        const QPoint body = f.Middle(*f.Lab().GetElement(1));
        f.Editor().OnLabelMouseUp = [&](TZVEditor&, int32_t, int32_t, int32_t, int32_t, double, double) {
            c.OnRelease(f);
        };
        f.Mouse.Press(body);
        ASSERT_TRUE(f.Editor().BackLab()->Drag);
        c.WhileDown(f);
        f.Mouse.Release(body);
        f.Editor().OnLabelMouseUp = nullptr;
        EXPECT_NE(f.File(), saved);
        EXPECT_TRUE(f.Lab().Modified());
        if (c.Titled) {
            EXPECT_TRUE(f.Host.windowTitle().endsWith(u'*'));
        }
        EXPECT_EQ(f.Lab().UndoCount(), steps + c.Steps);
        EXPECT_EQ(f.Lab().RedoCount(), c.Steps < 0 ? -c.Steps : 0);
    }
}

// The host's undo while the button is down, after the drag moved the
// element: the drag ends first, its move a step of its own, which is the one
// undone; later moves move nothing, and the release or Escape records nothing.
TEST(LegacyHost, AnUndoWhileTheButtonIsDownEndsTheDragAndUndoesItsMove) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "release");
        TLegacyHostFixture f;
        f.Draw("ToolRect", 1000, 1000, 4000, 3000);
        f.Mouse.Click(f.At(1700, 1000));
        const QByteArray before = f.File();
        const int32_t steps = f.Lab().UndoCount();
        const QPoint body = f.Middle(*f.Lab().GetElement(1));
        f.Mouse.Press(body);
        ASSERT_TRUE(f.Editor().BackLab()->Drag);
        f.Mouse.Move(body + QPoint(20, 10));
        f.Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(f.Editor().BackLab()->Drag);
        EXPECT_EQ(f.File(), before) << "the undo took back the drag's move";
        EXPECT_EQ(f.Lab().UndoCount(), steps);
        EXPECT_EQ(f.Lab().RedoCount(), 1);
        f.Mouse.Move(body + QPoint(30, 10));
        if (escape) f.Key(Qt::Key_Escape);
        f.Mouse.Release(body + QPoint(30, 10));
        EXPECT_EQ(f.File(), before);
        EXPECT_EQ(f.Lab().UndoCount(), steps);
        f.Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_NE(f.File(), before) << "the drag's move is redone";
    }
}

// Saved while the button is down on a modified label, a release that moved
// nothing leaves the label unmodified: the file is the saved one.
TEST(LegacyHost, ASaveWhileTheButtonIsDownStaysUnmodifiedAfterTheRelease) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "release");
        TLegacyHostFixture f;
        f.Draw("ToolRect", 1000, 1000, 4000, 3000);
        f.Mouse.Click(f.At(1700, 1000));
        ASSERT_TRUE(f.Lab().Modified());
        const QPoint body = f.Middle(*f.Lab().GetElement(1));
        f.Mouse.Press(body);
        ASSERT_TRUE(f.Editor().BackLab()->Drag);
        f.Answers.Services.Script({TUIAnswer::Ok(f.Dir.filePath(QStringLiteral("label.eti")))});
        f.Click("FileSave");
        ASSERT_FALSE(f.Lab().Modified());
        const QByteArray saved = f.File();
        if (escape) f.Key(Qt::Key_Escape);
        f.Mouse.Release(body);
        EXPECT_EQ(f.File(), saved);
        EXPECT_FALSE(f.Lab().Modified()) << "the file is the saved one";
        EXPECT_FALSE(f.Host.windowTitle().endsWith(u'*'));
    }
}

// Host code on the release of a drag that moved the element changes it too:
// undoing the steps the gesture left gives back the label from before it.
TEST(LegacyHost, HostCodeOnADragsReleaseUndoesToTheLabelBeforeTheDrag) {
    TLegacyHostFixture f;
    f.Draw("ToolRect", 1000, 1000, 4000, 3000);
    f.SelectByClick(f.Lab().GetElement(1)->Serial);
    ASSERT_EQ(f.Editor().SelectedCount(), 1);
    const TZVIntRect border = f.Lab().GetElement(1)->Border();
    const QPoint edge(border.Left + 1, (border.Top + border.Bottom) / 2);
    f.Editor().OnLabelMouseUp = [&](TZVEditor&, int32_t, int32_t, int32_t, int32_t, double, double) {
        f.Lab().GetElement(1)->SetColor(0x0000FF);
    };
    const QByteArray before = f.File();
    const int32_t steps = f.Lab().UndoCount();
    f.Mouse.Drag(edge, edge + QPoint(20, 10));
    f.Editor().OnLabelMouseUp = nullptr;
    const int32_t added = f.Lab().UndoCount() - steps;
    EXPECT_GE(added, 1);
    for (int32_t i = 0; i < added; ++i) f.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.File(), before) << "undoing the " << added << " steps of the gesture does not give back the label";
}

// A drag that has moved nothing (back on its press pixel, a wobble that the
// grid keeps on its point, a push against the label's edge with
// CheckBounds), then Ctrl+Down while the button is still down: one step,
// which Ctrl+Z undoes.
TEST(LegacyHost, CtrlDownAfterADragThatMovedNothingIsOneStep) {
    struct Case {
        const char* Name;
        std::function<void(TLegacyHostFixture&)> Setup;
        int32_t Left;  // of the box, hundredths
        QPoint Away;   // the pointer's first move
        QPoint At;     // and where it stays
    };
    const Case cases[] = {
        {"back on the press pixel", [](TLegacyHostFixture&) {}, 1000, {20, 10}, {0, 0}},
        {"a wobble on the grid",
         [](TLegacyHostFixture& f) {
             f.Editor().SetSnapMode(TZVSnap::snGrid);
             f.Editor().GridSettings().SetIncX(2);
             f.Editor().GridSettings().SetIncY(2);
         },
         1000,
         {2, 1},
         {1, -2}},
        {"against the edge", [](TLegacyHostFixture& f) { f.Lab().CheckBounds = true; }, 0, {-20, 0}, {-30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TLegacyHostFixture f;
        c.Setup(f);
        f.Draw("ToolRect", c.Left, 1000, 4000, 3000);
        f.SelectByClick(f.Lab().GetElement(1)->Serial);
        ASSERT_EQ(f.Editor().SelectedCount(), 1);
        const QPoint body = f.Middle(*f.Lab().GetElement(1));
        const QByteArray before = f.File();
        f.ExpectSteps("Ctrl+Down", 1, [&] {
            f.Mouse.Press(body);
            f.Mouse.Move(body + c.Away);
            f.Mouse.Move(body + c.At);
            ASSERT_EQ(f.File(), before) << "the drag moved the box";
            f.Key(Qt::Key_Down, Qt::ControlModifier);
            f.Mouse.Release(body + c.At);
        });
    }
}

// Saved while the button is down on a drag that has moved the element: the
// drag ends first, its move a step of its own, and the file holds it.
// Escape, or a release back on the press pixel, then changes nothing: the
// label is its saved file, unmarked.
TEST(LegacyHost, ASaveWhileDraggingEndsTheDragAndKeepsTheLabelAsSaved) {
    for (const bool escape : {true, false}) {
        for (const bool modifiedAtPress : {true, false}) {
            SCOPED_TRACE(escape ? "Escape" : "release on the press pixel");
            SCOPED_TRACE(modifiedAtPress ? "modified at the press" : "saved at the press");
            TLegacyHostFixture f;
            f.Draw("ToolRect", 1000, 1000, 4000, 3000);
            f.SelectByClick(f.Lab().GetElement(1)->Serial);
            const QString file = f.Dir.filePath(QStringLiteral("label.eti"));
            if (!modifiedAtPress) {
                f.Answers.Services.Script({TUIAnswer::Ok(file)});
                f.Click("FileSave");
            }
            ASSERT_EQ(f.Lab().Modified(), modifiedAtPress);
            const QByteArray atPress = f.File();
            const int32_t steps = f.Lab().UndoCount();
            const QPoint body = f.Middle(*f.Lab().GetElement(1));
            f.Mouse.Press(body);
            f.Mouse.Move(body + QPoint(40, 20));
            f.Answers.Services.Script({TUIAnswer::Ok(file)});
            f.Click("FileSave");
            EXPECT_FALSE(f.Editor().BackLab()->Drag);
            const QByteArray saved = f.File();
            EXPECT_NE(saved, atPress) << "the file holds the drag's move";
            if (escape) {
                f.Key(Qt::Key_Escape);
                f.Mouse.Release(body + QPoint(40, 20));
            } else {
                f.Mouse.Move(body + QPoint(20, 10));
                f.Mouse.Move(body);
                f.Mouse.Release(body);
            }
            EXPECT_EQ(f.File(), saved);
            EXPECT_FALSE(f.Lab().Modified());
            ASSERT_EQ(f.Lab().UndoCount(), steps + 1);
            f.Key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(f.File(), atPress);
        }
    }
}

// A change of tool leaves the selection and its handles; the first drag after
// it, on a handle or on a selected element, sizes or moves as any other, in
// one undo step. Alt+1 is a window action of the host.
TEST(LegacyHost, TheFirstDragAfterAToolChangeSizesOrMovesTheSelection) {
    struct Way {
        const char* Name;
        const char* Tool;  // chosen on the toolbar first, if any
        bool AltOne;       // back to the selection tool with Alt+1, else with the toolbar's Select
    };
    const Way ways[] = {
        {"the toolbar's Select", nullptr, false},
        {"Alt+1 after Line", "ToolLine", true},
        {"Rectangle, then the toolbar's Select", "ToolRect", false},
        {"Text, then Alt+1", "ToolText", true},
    };
    enum class TWhat { Size, Move, LineEnd, MoveTwo };
    const struct {
        const char* Name;
        TWhat What;
    } gestures[] = {
        {"a corner handle sizes", TWhat::Size},
        {"the element moves", TWhat::Move},
        {"a line's end follows", TWhat::LineEnd},
        {"two selected move", TWhat::MoveTwo},
    };
    const QPoint by(30, 20);
    for (const Way& way : ways)
        for (const auto& gesture : gestures) {
            SCOPED_TRACE(testing::Message() << way.Name << ": " << gesture.Name);
            TLegacyHostFixture f;
            const bool line = gesture.What == TWhat::LineEnd;
            if (line)
                f.Draw("ToolLine", 1000, 4000, 5000, 4000);
            else
                f.Draw("ToolRect", 1000, 1000, 4000, 3000);
            TZVElement& first = *f.Lab().GetElement(1);
            f.SelectByClick(first.Serial);
            TZVElement* second = nullptr;
            if (gesture.What == TWhat::MoveTwo) {
                f.Draw("ToolRect", 5000, 1000, 7000, 2000);
                second = f.Lab().GetElement(2);
                f.SelectByClick(first.Serial);
                const TZVIntRect border = second->Border();
                f.Mouse.Click({border.Left + 1, (border.Top + border.Bottom) / 2}, Qt::ShiftModifier);
            }
            ASSERT_EQ(f.Editor().SelectedCount(), second ? 2 : 1);

            f.Host.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Host));
            QAction selection(&f.Host);
            selection.setShortcut(QKeySequence(Qt::AltModifier | Qt::Key_1));
            QObject::connect(&selection, &QAction::triggered,
                             [&] { f.Editor().SetDrawTool(TZVDrawTool::dwSelection); });
            f.Host.addAction(&selection);
            if (way.Tool) f.Click(way.Tool);
            if (way.AltOne)
                f.Key(Qt::Key_1, Qt::AltModifier);
            else
                f.Click("ToolSelection");
            ASSERT_EQ(f.Editor().DrawTool(), TZVDrawTool::dwSelection);
            ASSERT_EQ(f.Editor().SelectedCount(), second ? 2 : 1);

            const TZVBackLab& surface = *f.Editor().BackLab();
            const QPoint from = gesture.What == TWhat::Size ? HandleCentre(surface.R[7])
                                : line                      ? HandleCentre(surface.RP2)
                                                            : QPoint(first.Border().Left + 1, first.Border().Top + 20);
            const TZVIntPoint p1 = first.P1, p2 = first.P2;
            const TZVIntPoint other = second ? second->P1 : TZVIntPoint{};
            EXPECT_EQ(ExpectOneUndoStep(f.Editor(), [&] { f.Mouse.Drag(from, from + by); }), 1);
            const TZVIntPoint shift{f.Editor().ScreenToHundredthsX(by.x()), f.Editor().ScreenToHundredthsY(by.y())};
            const bool moves = gesture.What == TWhat::Move || gesture.What == TWhat::MoveTwo;
            ExpectPointNear(first.P1, moves ? ZVShifted(p1, shift.X, shift.Y) : p1, "first point");
            ExpectPointNear(first.P2, ZVShifted(p2, shift.X, shift.Y), "second point");
            if (second) ExpectPointNear(second->P1, ZVShifted(other, shift.X, shift.Y), "the other element");
        }
}

// One click on a check box's value toggles it; the edits of one row in a
// burst are one undo step, an edit of another row is the next.
TEST(LegacyHost, TheInspectorTogglesWithOneClickAndJoinsABurstOfEditsIntoOneStep) {
    TLegacyHostFixture f;
    f.Draw("ToolRect", 1000, 1000, 4000, 3000);
    f.Mouse.Click(f.At(1700, 1000));
    ASSERT_EQ(f.Editor().SelectedCount(), 1);
    TZVElement& rect = *f.Editor().Select();
    TZVInspector& inspector = f.Host.Inspector();
    const bool transparent = rect.Transparent();
    f.ExpectSteps("toggled", 1, [&] { ClickValue(inspector, "Transparent"); });
    EXPECT_NE(rect.Transparent(), transparent);
    f.ExpectSteps("burst", 1, [&] {
        QWidget* edit = ClickValue(inspector, "X1");
        TypeOver(edit, "1");
        QTest::keyClicks(edit, "5");
    });
    EXPECT_EQ(rect.P1.X, 1500);
    f.ExpectSteps("another row", 1, [&] { TypeOver(ClickValue(inspector, "Y1"), "2"); });
    EXPECT_EQ(rect.P1.Y, 200);
}

// The inspector's captions follow the label's translation file: without one
// they are Spanish, with one its texts, else the properties' names.
TEST(LegacyHost, TheInspectorsCaptionsFollowTheTranslationFile) {
    QTemporaryDir dir;
    const QString file = WriteTestFile(dir, QStringLiteral("texts.ini"), "[dialogs]\nZvPropX1=Left edge\n");
    struct Case {
        QString Translation;
        const char* X1;
        const char* Transparent;
    };
    const Case cases[] = {{{}, "X1", "Transparente"}, {file, "Left edge", "Transparent"}};
    for (const Case& c : cases) {
        TLegacyHost host({}, c.Translation);
        TZVRect& rect = host.Lab().Add(std::make_unique<TZVRect>(host.Lab()));
        host.Editor().Select(&rect);
        ASSERT_FALSE(host.Inspector().Props().empty());
        EXPECT_EQ(host.Inspector().Caption(QStringLiteral("X1")), QString::fromUtf8(c.X1));
        EXPECT_EQ(host.Inspector().Caption(QStringLiteral("Transparent")), QString::fromUtf8(c.Transparent));
    }
}

// The page set-up dialogs, opened from their buttons, resize the surface and
// mark the label modified; New gives back an empty label of the host's size,
// unmodified and without undo history.
TEST(LegacyHost, ThePageSetUpDialogsResizeTheSurfaceAndNewStartsAgain) {
    TLegacyHostFixture f;
    TZVBackLab& surface = *f.Editor().BackLab();
    EXPECT_EQ(surface.size(), SurfaceSizeOf(f, 10000, 5000));
    f.Lab().LabelDefs =
        WriteTestFile(f.Dir, QStringLiteral("labels.dls"), "^Cajas^|2|^A4^|0|21|29,7|6,5|3,5|0,4|0,4|0,5|1|2|5\r\n");
    struct Case {
        const char* Button;
        TModalSteps::TStep Answer;
        QSize Label;  // hundredths
    };
    const Case cases[] = {
        {"LabelProps",
         [](QDialog& aDialog) {
             ControlByName<TZvSpinEditFloat>(aDialog, "SpEdFloatWidth")->SetValue(50);
             QTest::mouseClick(ControlByName<QPushButton>(aDialog, "ButOK"), Qt::LeftButton);
         },
         {5000, 5000}},
        {"LabelDefs",
         [](QDialog& aDialog) {
             QTest::mouseClick(ControlByName<QPushButton>(aDialog, "ButSetCurrent"), Qt::LeftButton);
             aDialog.accept();
         },
         {6500, 3500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        f.Answers.Services.Script({TUIAnswer::Ok(f.Dir.filePath(QStringLiteral("setup.eti")))});
        f.Click("FileSave");
        ASSERT_FALSE(f.Host.windowTitle().endsWith(u'*'));
        TModalSteps steps({c.Answer});
        f.Click(c.Button);
        EXPECT_EQ(steps.Seen().size(), 1);
        EXPECT_EQ(f.Lab().Measure().WidthHundredths(), c.Label.width());
        EXPECT_EQ(f.Lab().Measure().HeightHundredths(), c.Label.height());
        EXPECT_EQ(surface.size(), SurfaceSizeOf(f, c.Label.width(), c.Label.height()));
        EXPECT_TRUE(f.Host.windowTitle().endsWith(u'*'));
    }

    f.Draw("ToolRect", 500, 500, 2000, 1500);
    f.Mouse.Click(f.At(1000, 500));
    ASSERT_EQ(f.Editor().SelectedCount(), 1);
    ASSERT_FALSE(f.Host.Inspector().Props().empty());
    f.Click("FileNew");
    EXPECT_EQ(f.Lab().ElementCount(), 0);
    EXPECT_EQ(f.Lab().UndoCount(), 0);
    EXPECT_FALSE(f.Lab().Modified());
    EXPECT_FALSE(f.Host.windowTitle().endsWith(u'*'));
    EXPECT_TRUE(f.Host.Inspector().Props().empty());
    EXPECT_EQ(f.Lab().Measure().WidthHundredths(), 10000);
    EXPECT_EQ(surface.size(), SurfaceSizeOf(f, 10000, 5000));
    f.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Lab().ElementCount(), 0) << "an undo reached into the label before";
}

// A quarter turn moves the page and every element, which the undo steps of
// elements cannot follow: the turn forgets the undo history, so Ctrl+Z and
// Ctrl+Y leave the turned label as it is.
TEST(LegacyHost, AQuarterTurnLeavesNothingToUndoOrRedo) {
    for (const char* turn : {"TurnLeft", "TurnRight"}) {
        SCOPED_TRACE(turn);
        TLegacyHostFixture f;
        f.Draw("ToolRect", 1000, 1000, 4000, 3000);
        f.Mouse.Click(f.At(1700, 1000));
        f.Mouse.Drag(f.At(1700, 1000), f.At(2700, 2000));
        f.Draw("ToolRect", 5000, 1000, 7000, 2000);
        f.Key(Qt::Key_Z, Qt::ControlModifier);  // the second one's making, to redo
        ASSERT_EQ(f.Lab().UndoCount(), 2);
        ASSERT_EQ(f.Lab().RedoCount(), 1);
        f.Host.Save(f.Dir.filePath(QStringLiteral("label.eti")));
        const QByteArray unturned = f.File();
        f.Click(turn);
        const QByteArray turned = f.File();
        EXPECT_NE(turned, unturned);
        EXPECT_EQ(f.Lab().UndoCount(), 0);
        EXPECT_EQ(f.Lab().RedoCount(), 0);
        EXPECT_TRUE(f.Host.windowTitle().endsWith(u'*')) << "the turn does not show the label modified";
        f.Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f.File(), turned) << "Ctrl+Z after the turn";
        f.Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(f.File(), turned) << "Ctrl+Y after the turn";
        // Each edit after the turn is a step of its own again.
        f.ExpectSteps("made after the turn", 1, [&] { f.Draw("ToolRect", 200, 200, 1200, 1200); });
    }
}

// The label's fixed message and, on a line of its own, why; the label, its
// undo history and Modified stay.
TEST(LegacyHost, AFailedOpenSaysWhyAndKeepsTheLabel) {
    TLegacyHostFixture f;
    f.Draw("ToolRect", 1000, 1000, 4000, 3000);
    const QByteArray before = f.File();
    const QString damaged = WriteTestFile(f.Dir, QStringLiteral("damaged.eti"), before.left(before.size() / 2));
    f.Answers.Services.Script({TUIAnswer::Ok(damaged)});
    f.Click("FileOpen");
    const QString reason = f.Lab().LoadFailureReason();
    EXPECT_TRUE(reason.contains(QStringLiteral("Unexpected end of data"))) << reason.toStdString();
    EXPECT_EQ(f.Answers.Services.Messages(), QStringList{QStringLiteral("ERROR READING FILE\n") + reason});
    EXPECT_EQ(f.File(), before);
    EXPECT_EQ(f.Lab().UndoCount(), 1);
    EXPECT_TRUE(f.Lab().Modified());
}

TEST(LegacyHostOnScreen, ShowsTheToolsTheRulersTheSurfaceAndTheInspector) {
    SKIP_UNLESS_ON_SCREEN();
    TLegacyHostFixture f;
    f.Draw("ToolRect", 1000, 1000, 4000, 3000);
    f.Mouse.Click(f.At(1700, 1000));
    TOnScreenShot shot(f.Host);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    TZVBackLab& surface = *f.Editor().BackLab();
    for (const TZVIntRect& handle : surface.R)
        shot.ExpectColor(surface, {handle.Left + 3, handle.Top + 3}, Qt::black, 40);
    shot.ExpectColor(surface, f.At(2500, 2000), Qt::white);
    EXPECT_FALSE(f.Host.Inspector().Props().empty());
}
