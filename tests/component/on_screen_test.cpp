/*
 * Tests the window checks themselves, on widgets whose faults are known beforehand. The first test
 * hands unshown widgets of set sizes to the static CutText, so it runs on any platform. The second
 * needs an X display: it shows a window, expects the checks to pass, then provokes failures and
 * catches them.
 */
#include "tests/component/on_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest-spi.h>
#include <memory>

namespace {

TEST(ScreenChecks, CutTextTellsTextsThatDoNotShowInFull) {
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
        int width, height;
        bool cut;
    };
    const QString text = QStringLiteral("Transparent background");
    const Case cases[] = {
        {"label", [&] { return new QLabel(text); }, 300, 20, false},
        {"narrow label", [&] { return new QLabel(text); }, 60, 20, true},
        {"low label", [&] { return new QLabel(text); }, 300, 6, true},
        {"wrapped label",
         [&] {
             auto* label = new QLabel(text + ' ' + text);
             label->setWordWrap(true);
             return label;
         },
         120, 80, false},
        {"wrapped low label",
         [&] {
             auto* label = new QLabel(text + ' ' + text);
             label->setWordWrap(true);
             return label;
         },
         120, 20, true},
        {"button", [&] { return new QPushButton(text); }, 250, 30, false},
        {"narrow button", [&] { return new QPushButton(text); }, 80, 30, true},
        {"mnemonic button", [&] { return new QPushButton(QStringLiteral("&Ok")); }, 75, 25, false},
        {"check box", [&] { return new QCheckBox(text); }, 250, 20, false},
        {"narrow check box", [&] { return new QCheckBox(text); }, 90, 20, true},
        {"edit", [&] { return new QLineEdit(text); }, 250, 24, false},
        {"narrow edit", [&] { return new QLineEdit(text); }, 90, 24, true},
        {"combo box",
         [&] {
             // CutText measures the current text, and the first item added to an empty combo box
             // becomes current.
             auto* combo = new QComboBox;
             combo->addItem(text);
             return combo;
         },
         250, 24, false},
        {"narrow combo box",
         [&] {
             auto* combo = new QComboBox;
             combo->addItem(text);
             return combo;
         },
         90, 24, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> control(c.make());
        // Size and style alone decide the result, so the widget is never shown.
        control->resize(c.width, c.height);
        EXPECT_EQ(TOnScreenShot::CutText(*control).has_value(), c.cut) << c.name;
    }
}

TEST(ScreenChecks, OnScreenFindsControlsOutsideAndOtherColours) {
    SKIP_UNLESS_ON_SCREEN();
    QWidget window;
    window.resize(200, 80);
    QPalette red = window.palette();
    red.setColor(QPalette::Window, Qt::red);
    window.setPalette(red);
    window.setAutoFillBackground(true);
    // Declared after the window so that it is destroyed first; otherwise the window would delete a
    // child that lives on the stack.
    QPushButton inside(QStringLiteral("In"), &window);
    inside.setGeometry(10, 10, 75, 25);
    TOnScreenShot shot(window);
    shot.ExpectControlsInside();
    shot.ExpectColor(window, QPoint(150, 20), Qt::red);
    // The macro passes only if the statement yields exactly one non-fatal failure containing this
    // text.
    EXPECT_NONFATAL_FAILURE(shot.ExpectColor(window, QPoint(150, 20), Qt::blue), "#ff0000, not #0000ff");

    QPushButton outside(QStringLiteral("Out"), &window);
    // Reaches x = 225 in a window 200 wide, but only y = 75 of 80. As a direct child of the window
    // it skips the check against a holder, so just one failure arises.
    outside.setGeometry(150, 50, 75, 25);
    // A child added to a window already shown stays hidden until shown itself, and hidden controls
    // are not checked.
    outside.show();
    shot.Grab();
    EXPECT_NONFATAL_FAILURE(shot.ExpectControlsInside(), "leaves the client area");
}

}  // namespace
