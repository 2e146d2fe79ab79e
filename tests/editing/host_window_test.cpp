#include "core/kzv_base_item.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_edactions.h"
#include "items/kzv_base_text.h"
#include "tests/component/dialog_helpers.h"
#include "tests/component/on_screen.h"
#include "tests/core/data_test_helpers.h"
#include "tests/editing/host_window.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The host window shown, answering from a script.
struct THostFixture {
    THostFixture() {
        Window.resize(800, 560);
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    THostSurface& Surface() { return Window.Surface(); }
    QPoint At(int64_t aX, int64_t aY) { return Surface().Pixels(aX, aY); }
    void Click(const char* aButton) { QTest::mouseClick(Window.findChild<QToolButton*>(aButton), Qt::LeftButton); }
    void ClickAt(int64_t aX, int64_t aY) { QTest::mouseClick(&Surface(), Qt::LeftButton, {}, At(aX, aY)); }
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aShift = {}) { QTest::keyClick(&Surface(), aKey, aShift); }
    void Type(const char* aText) { QTest::keyClicks(&Surface(), aText); }
    void Drag(QPoint aFrom, QPoint aTo) {
        QTest::mousePress(&Surface(), Qt::LeftButton, {}, aFrom);
        QTest::mouseMove(&Surface(), (aFrom + aTo) / 2);
        QTest::mouseMove(&Surface(), aTo);
        QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, aTo);
    }
    // A rectangle from (aX1, aY1) to (aX2, aY2) micrometres, made with the tool by two clicks.
    void MakeRectangle(int64_t aX1, int64_t aY1, int64_t aX2, int64_t aY2) {
        Click("ToolRectangle");
        ClickAt(aX1, aY1);
        ClickAt(aX2, aY2);
    }
    QByteArray File() { return Window.Label().SaveBinary(); }

    // aGesture changes the file; Ctrl+Z gives back the file from before and
    // Ctrl+Y the one after, each in one step.
    void ExpectOneStep(const char* aName, const std::function<void()>& aGesture) {
        SCOPED_TRACE(aName);
        const QByteArray before = File();
        aGesture();
        const QByteArray after = File();
        EXPECT_NE(after, before) << "the gesture changed nothing";
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(File(), before) << "Ctrl+Z does not give back the file";
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(File(), after) << "Ctrl+Y does not give back the change";
    }

    QTemporaryDir Dir;
    TKZVDialogScript Answers;
    THostWindow Window{Dir.filePath(QStringLiteral("print.pdf"))};
};

// Keys on the properties dialog's pen width (which has the focus when it
// shows on screen): a width typed over it, then aKey (Enter: OK, Escape: Cancel).
void TypePenWidth(QDialog& aDialog, double aWidth, Qt::Key aKey) {
    auto* width = aDialog.findChild<QDoubleSpinBox*>("PenWidth");
    QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(width, width->locale().toString(aWidth, 'f', 2));
    EXPECT_DOUBLE_EQ(width->value(), aWidth);
    QTest::keyClick(width, aKey);
}

// The items of aType, in item order.
std::vector<TKZVBaseItem*> ItemsOf(TKZorvek& aLabel, TKZVItemType aType) {
    std::vector<TKZVBaseItem*> items;
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        if (aLabel.GetItem(i)->ItemType() == aType) items.push_back(aLabel.GetItem(i));
    return items;
}

// The text of the only item, a text.
QString OnlyText(TKZorvek& aLabel) {
    EXPECT_EQ(aLabel.ItemsCount(), 1);
    const auto* text = dynamic_cast<const TKZVBaseText*>(aLabel.GetItem(1));
    return text ? text->Text() : QStringLiteral("(no text)");
}

// Within two pixels of the surface (132 micrometres each at 96 dpi and zoom 2): a drag rounds twice.
void ExpectNear(int64_t aSeen, int64_t aWanted, const char* aWhat) {
    EXPECT_NEAR(double(aSeen), double(aWanted), 270.0) << aWhat;
}

}  // namespace

TEST(HostWindow, MakesEditsUndoesSavesAndReopensALabelThroughMouseAndKeys) {
    THostFixture f;
    TKZorvek& label = f.Window.Label();

    f.ExpectOneStep("made", [&] { f.MakeRectangle(10000, 10000, 40000, 30000); });
    ASSERT_EQ(label.ItemsCount(), 1);
    TKZVBaseItem& box = *label.GetItem(1);
    EXPECT_EQ(box.ItemType(), TKZVItemType::itRectangle);
    ExpectNear(box.BoundsRect().Left, 10000, "left");
    ExpectNear(box.BoundsRect().Bottom, 30000, "bottom");
    // Its redo made it again, unselected: a click on its edge selects it.
    f.ClickAt(25000, 10000);
    ASSERT_EQ(label.SelectionCount(), 1);

    // Moved by its top edge, away from the handles, 10 mm right and 5 mm down.
    f.ExpectOneStep("moved", [&] { f.Drag(f.At(17500, 10000), f.At(27500, 15000)); });
    ExpectNear(box.BoundsRect().Left, 20000, "left after the move");
    ExpectNear(box.BoundsRect().Top, 15000, "top after the move");

    // Sized by its south-east handle.
    f.ExpectOneStep("sized", [&] { f.Drag(f.At(50000, 35000), f.At(60000, 45000)); });
    ExpectNear(box.BoundsRect().Right, 60000, "right after the size");
    ExpectNear(box.BoundsRect().Bottom, 45000, "bottom after the size");

    // The host's properties: Alt+Enter, a pen width, OK.
    f.ExpectOneStep("properties", [&] {
        TModalSteps steps({[](QDialog& aDialog) { TypePenWidth(aDialog, 0.5, Qt::Key_Return); }});
        f.Key(Qt::Key_Return, Qt::AltModifier);
        EXPECT_EQ(steps.Seen().size(), 1);
    });
    EXPECT_FLOAT_EQ(box.PenWidth(), 0.5f);
    {
        const QByteArray before = f.File();
        TModalSteps steps({[](QDialog& aDialog) { TypePenWidth(aDialog, 2, Qt::Key_Escape); }});
        QTest::mouseDClick(&f.Surface(), Qt::LeftButton, {}, f.At(30000, 15000));
        EXPECT_EQ(steps.Seen().size(), 1);
        EXPECT_EQ(f.File(), before) << "a cancelled dialog changed the label";
    }

    // A keyboard move (2 mm), a deletion and a cut, each one step; the
    // deleted rectangle comes back as another item, unselected.
    f.ExpectOneStep("arrow", [&] { f.Key(Qt::Key_Left); });
    f.ExpectOneStep("deleted", [&] { f.Key(Qt::Key_Delete); });
    EXPECT_EQ(label.ItemsCount(), 0);
    f.Key(Qt::Key_Z, Qt::ControlModifier);
    f.ClickAt(30000, 15000);
    ASSERT_EQ(label.SelectionCount(), 1);
    f.ExpectOneStep("cut", [&] { f.Key(Qt::Key_X, Qt::ControlModifier); });
    EXPECT_EQ(label.ItemsCount(), 0);
    // A paste is one step too, whose undo event marks the label changed.
    f.Answers.Services.Script({TUIAnswer::Ok(f.Dir.filePath(QStringLiteral("cut.eti")))});
    f.Click("FileSave");
    ASSERT_FALSE(f.Window.Changed());
    f.ExpectOneStep("pasted", [&] {
        f.Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(f.Window.Changed());
    });
    f.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(label.ItemsCount(), 2);

    // Saved through the Save button, reopened in a fresh window through Open.
    const QString file = f.Dir.filePath(QStringLiteral("label.eti"));
    f.Answers.Services.Script({TUIAnswer::Ok(file)});
    f.Click("FileSave");
    EXPECT_FALSE(f.Window.Changed());
    const QByteArray bytes = ReadTestFile(file);
    EXPECT_EQ(bytes, f.File());

    THostWindow fresh;
    f.Answers.Services.Script({TUIAnswer::Ok(file)});
    QTest::mouseClick(fresh.findChild<QToolButton*>("FileOpen"), Qt::LeftButton);
    EXPECT_EQ(fresh.Label().SaveBinary(), bytes);
    EXPECT_TRUE(fresh.Label().IsUndoEmpty());
    EXPECT_FALSE(fresh.Changed());
    EXPECT_TRUE(f.Answers.Services.Messages().isEmpty()) << f.Answers.Services.Messages().join('\n').toStdString();
}

// A band selects both rectangles; one drag moves them in one step of several
// commands: UndoCount counts commands.
TEST(HostWindow, OneMoveOfTwoItemsIsOneStepOfSeveralCommands) {
    THostFixture f;
    TKZorvek& label = f.Window.Label();
    f.MakeRectangle(10000, 10000, 20000, 20000);
    f.MakeRectangle(30000, 10000, 40000, 20000);
    f.Drag(f.At(5000, 5000), f.At(45000, 25000));
    ASSERT_EQ(label.SelectionCount(), 2);
    const int32_t commands = label.UndoCount();
    f.ExpectOneStep("moved", [&] { f.Drag(f.At(15000, 10000), f.At(15000, 30000)); });
    EXPECT_GE(label.UndoCount(), commands + 2);
    ExpectNear(label.GetItem(1)->BoundsRect().Top, 30000, "first");
    ExpectNear(label.GetItem(2)->BoundsRect().Top, 30000, "second");
}

// The action is one per process: a window resets it as it opens, so that its
// presses select whatever the action was.
TEST(HostWindow, OpensInTheSelectionAction) {
    TKZVSInfo info;
    TEdActions::SetCurAction(TKZVEdAction::eaNone, info);
    THostFixture f;
    TKZorvek& label = f.Window.Label();
    EXPECT_EQ(label.Action(), TKZVEdAction::eaSelection);
    label.AddBaseRectangle(10000, 10000, 30000, 20000);
    f.ClickAt(25000, 10000);
    EXPECT_EQ(label.SelectionCount(), 1);
}

// A keyboard move needs no move action and leaves the action as it was;
// Escape then goes back to the last drawing tool and drops the selection.
TEST(HostWindow, AKeyboardMoveKeepsTheActionAndEscapeGoesBackToTheLastTool) {
    THostFixture f;
    TKZorvek& label = f.Window.Label();
    f.MakeRectangle(10000, 10000, 40000, 30000);
    f.ClickAt(25000, 10000);
    ASSERT_EQ(label.SelectionCount(), 1);
    ASSERT_EQ(label.Action(), TKZVEdAction::eaSelection);
    const int64_t left = label.GetItem(1)->BoundsRect().Left;
    f.Key(Qt::Key_Right);
    EXPECT_EQ(label.GetItem(1)->BoundsRect().Left, left + label.BaseMoveInc());
    EXPECT_EQ(label.Action(), TKZVEdAction::eaSelection);
    EXPECT_EQ(label.SelectionCount(), 1);
    f.Key(Qt::Key_Escape);
    EXPECT_EQ(label.Action(), TKZVEdAction::eaRectangle);
    EXPECT_EQ(label.SelectionCount(), 0);
}

// Two process nodes made with their tool, then a link from the right anchor
// of the one to the left anchor of the other, in one step.
TEST(HostWindow, LinksTwoFlowchartNodesByTheirAnchors) {
    THostFixture f;
    TKZorvek& label = f.Window.Label();
    for (int64_t left : {10000, 60000}) {
        f.Click("ToolFlow");
        f.ClickAt(left, 20000);
        f.ClickAt(left + 20000, 30000);
    }
    ASSERT_EQ(ItemsOf(label, TKZVItemType::itFlow).size(), 2u);
    f.ExpectOneStep("linked", [&] {
        f.Click("ToolLink");
        f.ClickAt(30000, 25000);
        f.ClickAt(60000, 25000);
    });
    const std::vector<TKZVBaseItem*> nodes = ItemsOf(label, TKZVItemType::itFlow);
    const std::vector<TKZVBaseItem*> links = ItemsOf(label, TKZVItemType::itLink);
    ASSERT_EQ(nodes.size(), 2u);
    ASSERT_EQ(links.size(), 1u);
    auto* ends = dynamic_cast<IKZVLinkEnds*>(links[0]);
    ASSERT_NE(ends, nullptr);
    const bool firstIsLeft = nodes[0]->BoundsRect().Left < nodes[1]->BoundsRect().Left;
    EXPECT_EQ(ends->GetFromID(), nodes[firstIsLeft ? 0 : 1]->InID());
    EXPECT_EQ(ends->GetToID(), nodes[firstIsLeft ? 1 : 0]->InID());
}

// After the text tool's press the new text is opened for editing: what is
// typed (Backspace included) is written as one step by Enter or a press
// elsewhere, and dropped by Escape; the text stays selected after Enter and Escape.
TEST(HostWindow, TypesIntoANewTextAfterTheTextTool) {
    struct Case {
        const char* Name;
        std::function<void(THostFixture&)> End;
        bool Written;
        int32_t Selected;
    };
    const Case cases[] = {
        {"Enter", [](THostFixture& f) { f.Key(Qt::Key_Return); }, true, 1},
        {"a press elsewhere", [](THostFixture& f) { f.ClickAt(80000, 50000); }, true, 0},
        {"Escape", [](THostFixture& f) { f.Key(Qt::Key_Escape); }, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        THostFixture f;
        TKZorvek& label = f.Window.Label();
        f.Click("ToolText");
        f.ClickAt(20000, 30000);
        ASSERT_EQ(label.Action(), TKZVEdAction::eaEdText);
        const QString made = OnlyText(label);
        const auto typeAndEnd = [&] {
            f.Type("Helk");
            f.Key(Qt::Key_Backspace);
            f.Type("lo");
            c.End(f);
        };
        if (c.Written) {
            f.ExpectOneStep(c.Name, typeAndEnd);
        } else {
            const QByteArray before = f.File();
            typeAndEnd();
            EXPECT_EQ(f.File(), before);
        }
        EXPECT_EQ(OnlyText(label), c.Written ? QStringLiteral("Hello") : made);
        EXPECT_EQ(label.Action(), TKZVEdAction::eaSelection);
        EXPECT_EQ(label.SelectionCount(), c.Selected);
    }
}

// The sheet exported as a PDF document and as a picture of the paper's size
// at 96 dpi; an export that fails says why when its job reports.
TEST(HostWindow, ExportsTheSheetAndSaysWhyAnExportFailed) {
    THostFixture f;
    TKZorvek& label = f.Window.Label();
    f.MakeRectangle(10000, 10000, 40000, 30000);
    const QString pdf = f.Dir.filePath(QStringLiteral("sheet.pdf"));
    const QString png = f.Dir.filePath(QStringLiteral("sheet.png"));
    for (const QString& name : {pdf, png, f.Dir.filePath(QStringLiteral("missing/sheet.pdf"))}) {
        f.Answers.Services.Script({TUIAnswer::Ok(name)});
        f.Click("FileExport");
    }
    label.WaitForJobs();
    EXPECT_TRUE(ReadTestFile(pdf).startsWith("%PDF"));
    const QImage picture(png);
    const auto pixels = [](int64_t aMicrometres) { return int(std::lround(double(aMicrometres) * 96 / 25400)); };
    EXPECT_EQ(picture.width(), pixels(label.Measure().GetSize(TKZVMeasureType::mtPaperWidth, false)));
    EXPECT_EQ(picture.height(), pixels(label.Measure().GetSize(TKZVMeasureType::mtPaperHeight, false)));
    EXPECT_EQ(f.Answers.Services.Messages().size(), 1) << f.Answers.Services.Messages().join('\n').toStdString();
}

// A failed open says why and leaves the label, its undo history and its changed mark as they were.
TEST(HostWindow, AFailedOpenSaysWhyAndKeepsTheLabel) {
    THostFixture f;
    f.MakeRectangle(10000, 10000, 40000, 30000);
    const QByteArray before = f.File();
    f.Answers.Services.Script(
        {TUIAnswer::Ok(WriteTestFile(f.Dir, QStringLiteral("damaged.eti"), before.left(before.size() / 2)))});
    f.Click("FileOpen");
    EXPECT_TRUE(f.Window.Changed());
    EXPECT_EQ(f.File(), before);
    EXPECT_EQ(f.Answers.Services.Messages().size(), 1);
    f.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Window.Label().ItemsCount(), 0) << "the undo history went with the failed open";
}

TEST(HostWindowOnScreen, ShowsTheLabelTheRectangleAndItsHandles) {
    SKIP_UNLESS_ON_SCREEN();
    QTemporaryDir dir;
    THostWindow window(dir.filePath(QStringLiteral("print.pdf")));
    window.resize(800, 560);
    TOnScreenShot shot(window);
    THostSurface& surface = window.Surface();
    QTest::mouseClick(window.findChild<QToolButton*>("ToolRectangle"), Qt::LeftButton);
    QTest::mouseClick(&surface, Qt::LeftButton, {}, surface.Pixels(10000, 10000));
    QTest::mouseClick(&surface, Qt::LeftButton, {}, surface.Pixels(40000, 30000));
    shot.Grab();
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    // Grey around the white label; the selected rectangle's blue handles.
    shot.ExpectColor(surface, {3, 3}, surface.palette().color(QPalette::Mid));
    shot.ExpectColor(surface, surface.Pixels(70000, 50000), Qt::white);
    for (const QPoint handle : {surface.Pixels(10000, 10000), surface.Pixels(25000, 10000),
                                surface.Pixels(40000, 20000), surface.Pixels(40000, 30000)})
        shot.ExpectColor(surface, handle, Qt::blue, 60);
    // Unselected by a click beside it: a solid black border, white inside.
    QTest::mouseClick(&surface, Qt::LeftButton, {}, surface.Pixels(70000, 50000));
    shot.Grab();
    for (const QPoint edge : {surface.Pixels(20000, 10000), surface.Pixels(33000, 30000), surface.Pixels(10000, 17000),
                              surface.Pixels(40000, 23000)})
        shot.ExpectColor(surface, edge, Qt::black, 60);
    shot.ExpectColor(surface, surface.Pixels(25000, 20000), Qt::white);
    shot.ExpectColor(surface, surface.Pixels(40000, 30000) + QPoint(3, 3), Qt::white);
}

TEST(HostWindowOnScreen, ThePropertiesDialogShowsItsTextsAndTabsToItsButtons) {
    SKIP_UNLESS_ON_SCREEN();
    THostFixture f;
    f.MakeRectangle(10000, 10000, 40000, 30000);
    THostProperties dialog(f.Window.Label(), &f.Window);
    TOnScreenShot shot(dialog);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QDoubleSpinBox*>("PenWidth"));
    KeyOnFocus(Qt::Key_Tab);
    auto* ok = qobject_cast<QPushButton*>(QApplication::focusWidget());
    ASSERT_NE(ok, nullptr) << "Tab leaves the pen width for the buttons";
    EXPECT_TRUE(ok->isDefault() || ok->autoDefault());
    KeyOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// While a new text is typed into, the surface shows what is typed with a red
// caret after it; Enter leaves the text without the caret.
TEST(HostWindowOnScreen, ShowsTheTextBeingTypedWithItsCaret) {
    SKIP_UNLESS_ON_SCREEN();
    THostFixture f;
    TOnScreenShot shot(f.Window);
    THostSurface& surface = f.Surface();
    f.Click("ToolText");
    f.ClickAt(20000, 30000);
    f.Type("HHHH");
    // The pixels of the text's place that pass aTest.
    const QRect place(surface.Pixels(19000, 29000), surface.Pixels(70000, 42000));
    const auto count = [&](const std::function<bool(const QColor&)>& aTest) {
        int found = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) found += aTest(shot.ColorAt(surface, {x, y})) ? 1 : 0;
        return found;
    };
    const auto dark = [](const QColor& aColor) { return aColor.lightness() < 80; };
    const auto red = [](const QColor& aColor) {
        return aColor.red() > 180 && aColor.green() < 80 && aColor.blue() < 80;
    };
    shot.Grab();
    EXPECT_GT(count(dark), 100) << "the typed text does not show";
    EXPECT_GT(count(red), 5) << "the caret does not show";
    f.Key(Qt::Key_Return);
    shot.Grab();
    EXPECT_GT(count(dark), 100) << "the text does not show";
    EXPECT_EQ(count(red), 0) << "the caret stays";
}
