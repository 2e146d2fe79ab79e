#pragma once

#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvinspector_painted.h"
#include "tests/component/dialog_helpers.h"
#include "tests/legacy-ui/legacy_host.h"
#include "tests/legacy-ui/surface_fixture.h"

#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// The legacy host window shown, answering its questions from a script, with
// a picture in its folder for the image elements.
struct TLegacyHostFixture {
    TLegacyHostFixture() {
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picture.save(Picture);
        Answers.Services.SetPicture(Picture);
        Host.resize(1000, 640);
        Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
    }

    TZVEditor& Editor() { return Host.Editor(); }
    TZVCustomLab& Lab() { return Host.Lab(); }
    // The file's bytes; writing them leaves Modified as it was.
    QByteArray File() {
        const bool modified = Lab().Modified();
        const QByteArray bytes = DocumentBytes(Lab());
        Lab().SetModified(modified);
        return bytes;
    }

    // Surface pixels of a point in hundredths of a millimetre.
    QPoint At(int32_t aX, int32_t aY) { return {Editor().HundredthsToScreenX(aX), Editor().HundredthsToScreenY(aY)}; }
    void Click(QWidget& aWindow, const char* aButton) {
        QTest::mouseClick(aWindow.findChild<QToolButton*>(aButton), Qt::LeftButton);
    }
    void Click(const char* aButton) { Click(Host, aButton); }
    // A key pressed in the editor frame.
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aShift = {}) {
        Editor().setFocus();
        QTest::keyClick(&Editor(), aKey, aShift);
    }
    // The middle of an element's border.
    static QPoint Middle(const TZVElement& aElement) { return BorderMiddle(aElement); }
    // A click on the element of aSerial, on its left edge half way down.
    void SelectByClick(uint32_t aSerial) {
        const TZVElement* element = Lab().ElementBySerial(aSerial);
        ASSERT_NE(element, nullptr);
        const TZVIntRect border = element->Border();
        Mouse.Click({border.Left + 1, (border.Top + border.Bottom) / 2});
    }
    // An element drawn with a tool as a band from (aX1, aY1) to (aX2, aY2), hundredths.
    void Draw(const char* aTool, int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2) {
        Click(aTool);
        Mouse.Drag(At(aX1, aY1), At(aX2, aY2));
        Click("ToolSelection");
    }

    // aGesture adds aSteps undo steps; Ctrl+Z as often gives back the file
    // from before, Ctrl+Y as often the one after.
    void ExpectSteps(const char* aName, int aSteps, const std::function<void()>& aGesture) {
        SCOPED_TRACE(aName);
        const QByteArray before = File();
        const int32_t count = Lab().UndoCount();
        aGesture();
        const QByteArray after = File();
        EXPECT_EQ(Lab().UndoCount(), count + aSteps);
        if (aSteps == 0) {
            EXPECT_EQ(after, before) << "a change without an undo step";
            return;
        }
        for (int i = 0; i < aSteps; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(File(), before) << "Ctrl+Z does not give back the file";
        for (int i = 0; i < aSteps; ++i) Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(File(), after) << "Ctrl+Y does not give back the change";
    }

    QTemporaryDir Dir;
    QString Picture = Dir.filePath(QStringLiteral("logo.png"));
    TKZVDialogScript Answers;
    TLegacyHost Host{Dir.filePath(QStringLiteral("print.pdf"))};
    TSurfaceMouse Mouse{*Host.Editor().BackLab()};
};

// Closes a dialog with its OK or Cancel button; one without buttons closes.
inline void CloseDialog(QDialog& aDialog, bool aOK) {
    if (auto* button = aDialog.findChild<QPushButton*>(aOK ? "ButOK" : "ButCancel"))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        aDialog.close();
}
