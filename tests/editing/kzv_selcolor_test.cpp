/*
 * Checks the colour picker, which joins a colour chosen in the platform's colour dialog with an
 * alpha typed in a spin box. Showing the picker opens the colour dialog at once, so the script
 * with its answers has to exist before show(). The platform's colours hold blue above green above
 * red and no alpha, while the picker's hold alpha, red, green, blue, so many expected values have
 * red and blue swapped. Other tests compare the preview with a blend worked out here, and check
 * how Enter and Escape end the picker.
 */
#include "editing/kzv_selcolor.h"
#include "tests/component/control_by_name.h"
#include "tests/component/on_screen.h"
#include "tests/editing/kzv_dialog_script.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The colour aColor shows as over aBack: its alpha blends it, channel by channel.
QColor SelColorBlended(TAlphaColor aColor, const QColor& aBack) {
    const int alpha = int(aColor >> 24);
    // Adding 127 before dividing by 255 rounds to the nearest value. At alpha 128, a channel of
    // 255 over 0 gives (32640 + 127) / 255 = 128.
    const auto mix = [&](int aFront, int aBehind) { return (aFront * alpha + aBehind * (255 - alpha) + 127) / 255; };
    return QColor(mix(int(aColor >> 16) & 0xFF, aBack.red()), mix(int(aColor >> 8) & 0xFF, aBack.green()),
                  mix(int(aColor) & 0xFF, aBack.blue()));
}

bool SelColorNear(const QColor& a, const QColor& b) {
    // Two steps of leeway in each channel, as the painter may round its blend differently. Alpha
    // is not compared.
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

TEST(TfSelColor, ShowsTheAlphaAndAsksForThePlatformColour) {
    TKZVDialogScript script;
    TfSelColor picker;
    picker.Ini(0x80FF0000);
    EXPECT_EQ(ControlByName<QSpinBox>(picker, "seAlpha")->value(), 128);
    EXPECT_EQ(picker.windowTitle(), "Color");
    EXPECT_EQ(ControlByName<QLabel>(picker, "labAlpha")->text(), "Alpha");
    picker.show();
    // Pure red as a platform colour, $00BBGGRR.
    EXPECT_EQ(script.Services.ColorsAsked(), std::vector<uint32_t>{0x000000FF});
}

TEST(TfSelColor, TheColourDialogAndTheAlphaMakeTheColour) {
    struct Case {
        const char* name;
        TAlphaColor start;
        int alpha;  // typed before the colour dialog; -1 untouched
        TUIAnswer answer;
        bool ok;
        TAlphaColor result;
    };
    // Alpha 64 is 0x40, and the platform's 0x0000FF00 is green, which makes 0x4000FF00. The
    // platform's 0x00FF0000 is blue and becomes 0x000000FF under the kept alpha 0x80.
    const Case cases[] = {
        {"cancelled, then OK", 0x80FF0000, -1, TUIAnswer::Cancel(), true, 0x80FF0000},
        {"alpha 64, green chosen", 0xFFFF0000, 64, TUIAnswer::Ok(0x0000FF00u), true, 0x4000FF00},
        {"blue chosen keeps the alpha", 0x80FF0000, -1, TUIAnswer::Ok(0x00FF0000u), true, 0x800000FF},
        {"alpha 0", 0xFF00FF00, 0, TUIAnswer::Cancel(), true, 0x0000FF00},
        {"cancelled picker", 0x80FF0000, 10, TUIAnswer::Ok(0x0000FF00u), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZVDialogScript script({c.answer});
        TfSelColor picker;
        picker.Ini(c.start);
        // Made before the picker is shown, so that it is there to record how the picker ends.
        const TKZVDialogEnd end(picker);
        // Set before show(), so that the colour chosen there must join the typed alpha and not the
        // one from Ini.
        if (c.alpha >= 0) ControlByName<QSpinBox>(picker, "seAlpha")->setValue(c.alpha);
        picker.show();
        (c.ok ? ControlByName<QPushButton>(picker, "butOK") : ControlByName<QPushButton>(picker, "butCancel"))->click();
        EXPECT_EQ(end.Result, c.ok ? QDialog::Accepted : QDialog::Rejected);
        // A cancelled picker has no colour to check; the 0 in its row is only a filler.
        if (c.ok) {
            EXPECT_EQ(picker.AColor(), c.result);
        }
    }
}

TEST(TfSelColor, APressOrSpaceOnThePreviewOpensTheColourDialogAgain) {
    // One answer for each opening, in order: show(), the click, then Space.
    TKZVDialogScript script({TUIAnswer::Cancel(), TUIAnswer::Ok(0x00FFFF00u), TUIAnswer::Ok(0x00000080u)});
    TfSelColor picker;
    picker.Ini(0x40FF0000);
    picker.show();
    QTest::mouseClick(ControlByName<QWidget>(picker, "paintColor"), Qt::LeftButton);
    // The first dialog was cancelled, so the second starts from the same red.
    EXPECT_EQ(script.Services.ColorsAsked(), (std::vector<uint32_t>{0x000000FF, 0x000000FF}));
    EXPECT_EQ(picker.AColor(), 0x4000FFFFu);
    QTest::keyClick(ControlByName<QWidget>(picker, "paintColor"), Qt::Key_Space);
    // The third starts from the colour chosen in the second. Its answer 0x00000080 is a dark red,
    // which under alpha 0x40 becomes 0x40800000.
    EXPECT_EQ(script.Services.ColorsAsked().back(), 0x00FFFF00u);
    EXPECT_EQ(picker.AColor(), 0x40800000u);
}

TEST(TfSelColor, ThePreviewBlendsTheColourOverTheWindow) {
    // Half, full and no alpha; with none, the preview must show the window's colour alone.
    for (const TAlphaColor color : {0x80FF0000u, 0xFF0000FFu, 0x0000FF00u}) {
        SCOPED_TRACE(color);
        TfSelColor picker;
        picker.Ini(color);
        // grab() draws the picker without showing it, so no colour dialog opens and no script is
        // needed.
        const QImage shot = picker.grab().toImage();
        const QColor window = picker.palette().color(QPalette::Window);
        const QPoint at = ControlByName<QWidget>(picker, "paintColor")->geometry().center();
        EXPECT_TRUE(SelColorNear(shot.pixelColor(at), SelColorBlended(color, window)))
            << qPrintable(shot.pixelColor(at).name());
    }
}

TEST(TfSelColor, EnterPressesOkAndEscapeCancels) {
    struct Case {
        const char* name;
        int key;
        bool onCancel;
        int result;
    };
    // Enter accepts even with the focus on Cancel: it stands for OK wherever it is pressed, and
    // does not press the focused button.
    const Case cases[] = {
        {"Enter in the alpha", Qt::Key_Return, false, QDialog::Accepted},
        {"Enter on Cancel", Qt::Key_Return, true, QDialog::Accepted},
        {"Escape", Qt::Key_Escape, false, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZVDialogScript script;
        TfSelColor picker;
        picker.Ini(0xFF102030);
        const TKZVDialogEnd end(picker);
        picker.show();
        QTest::keyClick(c.onCancel ? static_cast<QWidget*>(ControlByName<QPushButton>(picker, "butCancel"))
                                   : ControlByName<QSpinBox>(picker, "seAlpha"),
                        Qt::Key(c.key));
        EXPECT_EQ(end.Result, c.result);
    }
}

TEST(TfSelColor, OnScreenShowsThePreviewBlendedOverTheWindow) {
    // Where this is skipped, the blend is still covered by the test that grabs the picker.
    SKIP_UNLESS_ON_SCREEN();
    TKZVDialogScript script;
    TfSelColor picker;
    picker.Ini(0x80FF0000);
    TOnScreenShot shot(picker);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    shot.ExpectColor(*ControlByName<QWidget>(picker, "paintColor"), {52, 20},
                     SelColorBlended(0x80FF0000, picker.palette().color(QPalette::Window)));
}

}  // namespace
