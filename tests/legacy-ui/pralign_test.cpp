/*
 * Opens the two alignment pickers as a user would and checks what they return and how they look.
 * Each test fills a picker with its Ini call, runs it through RunShown with clicks or keys as the
 * action, then reads the result code and the chosen value from the same object. Marks are checked
 * by comparing button icons with freshly drawn pictures, so no stored image is needed. The last
 * test compares real screen pixels and is skipped where there is no screen.
 */
#include "legacy-ui/pralign.h"
#include "legacy-ui/prjusttext.h"
#include "tests/component/dialog_helpers.h"
#include "tests/component/on_screen.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

// QImage equality also compares the pixel format, so icon and picture both go to RGB32 before they
// are compared.
QImage IconImage(const QToolButton& aButton) {
    return aButton.icon().pixmap(12, 12).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage PictureImage(const QPixmap& aPicture) { return aPicture.toImage().convertToFormat(QImage::Format_RGB32); }

// The buttons of the element picker whose picture is the marked one.
int MarkedAnchors(const TFAlignEle& aPicker, bool aText) {
    // Draws the marked picture of each of the nine cells anew and compares it with the icon that
    // the button carries. The first index of Buttons is the column, the second the row. A count is
    // returned instead of a flag so that a second, stale mark would fail the test too.
    int marked = 0;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            const QPixmap picture =
                aText ? ZVTextAnchorPicture(column, row, true) : ZVElementAnchorPicture(column, row, true);
            if (IconImage(*aPicker.Buttons[column][row]) == PictureImage(picture)) ++marked;
        }
    return marked;
}

TEST(TFAlignEle, NoneIsRedAndBoldAndMarksNoButton) {
    struct Case {
        TZVEleAlign value;
        bool none;
        int marked;
        const char* focused;
    };
    // eaLeft is neither "None" nor one of the nine anchors: nothing is marked and "None" is not
    // red, yet the focus still starts on PanNone and AlignEle gives eaLeft back unchanged.
    const Case cases[] = {
        {TZVEleAlign::eaNone, true, 0, "PanNone"},
        {TZVEleAlign::eaCenterBottom, false, 1, "PanCenBot"},
        {TZVEleAlign::eaRigthTop, false, 1, "PanRightTop"},
        {TZVEleAlign::eaLeft, false, 0, "PanNone"},
    };
    for (const Case& c : cases) {
        TFAlignEle picker;
        picker.IniEleAlign(10, 20, 115, c.value);
        const bool red = picker.PanNone->palette().color(QPalette::ButtonText) == QColor(255, 0, 0);
        EXPECT_EQ(red, c.none) << int(c.value);
        EXPECT_EQ(picker.PanNone->font().bold(), c.none) << int(c.value);
        EXPECT_EQ(MarkedAnchors(picker, false), c.marked) << int(c.value);
        EXPECT_EQ(picker.AlignEle(), c.value);
        QString focused;
        // The focus is read inside the action because a widget has it only while its window is
        // active.
        RunShown(picker, [&] {
            if (QWidget* focus = QApplication::focusWidget()) focused = focus->objectName();
        });
        EXPECT_EQ(focused, c.focused) << int(c.value);
    }
}

TEST(TFAlignEle, TextModeHidesNoneAndMarksTheTextAnchor) {
    TFAlignEle picker;
    picker.IniTxtAlign(0, 0, 115, TTextAlign::taRiCe);
    EXPECT_TRUE(picker.PanButTop->isHidden());
    EXPECT_EQ(MarkedAnchors(picker, true), 1);
    // taRiCe is column 2, row 1. The button is looked up by name here, so the test also ties the
    // name PanRightCen to that cell.
    EXPECT_EQ(IconImage(*picker.findChild<QToolButton*>("PanRightCen")), PictureImage(ZVTextAnchorPicture(2, 1, true)));
    EXPECT_EQ(IconImage(*picker.Buttons[0][0]), PictureImage(ZVTextAnchorPicture(0, 0, false)));
    // Up from the top row stays there: "None" cannot be reached.
    const int result = RunShown(picker, [] {
        // The first Up goes from row 1 to row 0. The three others must change nothing, so Return
        // picks the top right cell.
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}) KeyOnFocus(key);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // One pick sets both values: the text anchor and the element alignment of the same cell.
    EXPECT_EQ(picker.AlignTxt(), TTextAlign::taRiTo);
    EXPECT_EQ(picker.AlignEle(), TZVEleAlign::eaRigthTop);
}

// What a user does in an open picker: a click on the named button, else the keys.
struct TPickerAction {
    const char* click;
    std::vector<Qt::Key> keys;
};

// Each key goes to the widget that has the focus at that moment, so an arrow key decides where the
// next key lands. A click needs the exact object name of a QToolButton, as the lookup result is
// passed on unchecked.
void ActOn(QDialog& aPicker, const TPickerAction& aAction) {
    if (aAction.click)
        QTest::mouseClick(aPicker.findChild<QToolButton*>(aAction.click), Qt::LeftButton);
    else
        for (Qt::Key key : aAction.keys) KeyOnFocus(key);
}

TEST(TFAlignEle, ClicksKeysAndEscapePick) {
    struct Case {
        TPickerAction action;
        int result;
        TZVEleAlign element;
        TTextAlign text;
    };
    // The picker starts at the centre, column 1, row 1. Right and Down lead to column 2, row 2,
    // which Return picks; Up twice leads over row 0 to "None", which Space picks. Escape after
    // Left keeps the centre, as moving the focus alone chooses nothing. AlignTxt stays taLeBo
    // unless an anchor is picked.
    const Case cases[] = {
        {{"PanCenBot", {}}, QDialog::Accepted, TZVEleAlign::eaCenterBottom, TTextAlign::taCeBo},
        {{"PanNone", {}}, QDialog::Accepted, TZVEleAlign::eaNone, TTextAlign::taLeBo},
        {{nullptr, {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}},
         QDialog::Accepted,
         TZVEleAlign::eaRigthBottom,
         TTextAlign::taRiBo},
        {{nullptr, {Qt::Key_Up, Qt::Key_Up, Qt::Key_Space}},
         QDialog::Accepted,
         TZVEleAlign::eaNone,
         TTextAlign::taLeBo},
        {{nullptr, {Qt::Key_Left, Qt::Key_Escape}}, QDialog::Rejected, TZVEleAlign::eaCenterCenter, TTextAlign::taLeBo},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        TFAlignEle picker;
        picker.IniEleAlign(0, 0, 115, TZVEleAlign::eaCenterCenter);
        const int result = RunShown(picker, [&] { ActOn(picker, c.action); });
        EXPECT_EQ(result, c.result) << i;
        EXPECT_EQ(picker.AlignEle(), c.element) << i;
        EXPECT_EQ(picker.AlignTxt(), c.text) << i;
    }
}

TEST(TFAlignEle, ColumnsShareTheWidthAndRowsTheHeight) {
    TFAlignEle picker;
    picker.IniEleAlign(30, 40, 100, TZVEleAlign::eaNone);
    EXPECT_EQ(picker.pos(), QPoint(30, 40));
    EXPECT_EQ(picker.width(), 100);
    // 100 / 3 gives 33 for the first two columns, and the last takes the remaining 34, so that the
    // row fills the width without a gap.
    const int widths[3] = {33, 33, 34};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(picker.Buttons[column][0]->width(), widths[column]);
        EXPECT_EQ(picker.Buttons[column][0]->height(), 16);
        EXPECT_EQ(picker.Buttons[column][1]->height(), 16);
        EXPECT_EQ(picker.Buttons[column][2]->height(), 18);
    }
    EXPECT_EQ(picker.PanNone->width(), 100);
}

TEST(TFAlignEle, AllIsHiddenAndItsDoubleClickClosesWithOk) {
    TFAlignEle picker;
    picker.IniEleAlign(0, 0, 100, TZVEleAlign::eaLeftTop);
    EXPECT_TRUE(picker.PanAll->isHidden());
    EXPECT_EQ(picker.PanAll->text(), QStringLiteral("All"));
    // A host that shows it: "All" takes half of the row, "None" the rest.
    picker.PanAll->show();
    // Records whether the picker survives a single click, since only the double click may close
    // it. The check itself comes after the run.
    bool openAfterClick = false;
    const int result = RunShown(picker, [&] {
        EXPECT_EQ(picker.PanAll->geometry(), QRect(0, 0, 50, picker.PanButTop->height()));
        EXPECT_EQ(picker.PanNone->geometry(), QRect(50, 0, 50, picker.PanButTop->height()));
        QTest::mouseClick(picker.PanAll, Qt::LeftButton);
        openAfterClick = picker.isVisible();
        // The second press of the double click, as the window system sends it.
        const QPointF centre = picker.PanAll->rect().center();
        // QTest::mouseClick above sends just a press and a release, so the double click event is
        // built by hand and sent straight to the button.
        QMouseEvent second(QEvent::MouseButtonDblClick, centre, picker.PanAll->mapToGlobal(centre), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picker.PanAll, &second);
    });
    EXPECT_TRUE(openAfterClick);
    EXPECT_EQ(result, QDialog::Accepted);
    // "All" closes with OK but chooses no anchor: both values are still those from before the run.
    EXPECT_EQ(picker.AlignEle(), TZVEleAlign::eaLeftTop);
    EXPECT_EQ(picker.AlignTxt(), TTextAlign::taLeBo);
}

TEST(TFJustText, RowsSplitTheWidthInQuartersTheLastTakingTheRest) {
    struct Case {
        int width;
        int columns[4];
    };
    // The quarter is rounded down and the last column takes the rest: for 115 it is 28, three of
    // them make 84, and 31 remain.
    const Case cases[] = {{100, {25, 25, 25, 25}}, {101, {25, 25, 25, 26}}, {115, {28, 28, 28, 31}}};
    for (const Case& c : cases) {
        TFJustText picker;
        picker.IniTxtJusty(5, 6, c.width, TZVTextFormat::tfJustifyCenter);
        EXPECT_EQ(picker.size(), QSize(c.width, 54));
        // Buttons is a flat array here, four to a row: i % 4 is the column and i / 4 the row.
        // Three rows of 18 make the height of 54.
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(picker.Buttons[i]->width(), c.columns[i % 4]) << c.width << " " << i;
            EXPECT_EQ(picker.Buttons[i]->y(), i / 4 * 18);
        }
        for (int i = 0; i < 12; ++i) {
            const bool marked = IconImage(*picker.Buttons[i]) == PictureImage(ZVParagraphPicture(i % 4, i / 4, true));
            // Index 7 is column 3, row 1, the cell of tfJustifyCenter. The other eleven must not
            // carry their marked picture.
            EXPECT_EQ(marked, i == 7) << i;
        }
    }
}

TEST(TFJustText, ClicksKeysAndEscapePick) {
    struct Case {
        TPickerAction action;
        int result;
        TZVTextFormat value;
    };
    // From the centre, Right twice reaches the fourth column and Up the top row, so Enter gives
    // tfJustifyTop. Escape drops the move made by Down.
    const Case cases[] = {
        {{"SBAPRB", {}}, QDialog::Accepted, TZVTextFormat::tfRightBottom},
        {{nullptr, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Enter}},
         QDialog::Accepted,
         TZVTextFormat::tfJustifyTop},
        {{nullptr, {Qt::Key_Down, Qt::Key_Escape}}, QDialog::Rejected, TZVTextFormat::tfCenterCenter},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        TFJustText picker;
        picker.IniTxtJusty(0, 0, 115, TZVTextFormat::tfCenterCenter);
        const int result = RunShown(picker, [&] { ActOn(picker, c.action); });
        EXPECT_EQ(result, c.result) << i;
        EXPECT_EQ(picker.JustyTxt(), c.value) << i;
    }
}

// The shot shows over aControl what the window's own grab shows there.
void ExpectShotAgreesWithGrab(const TOnScreenShot& aShot, QWidget& aWindow, const QWidget& aControl) {
    const QImage grabbed = aWindow.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The control may sit deeper than one level, so its origin is mapped to the window before both
    // images are cut at the same place.
    const QRect rect(aControl.mapTo(&aWindow, QPoint()), aControl.size());
    EXPECT_EQ(aShot.Image().copy(rect), grabbed.copy(rect)) << aControl.objectName().toStdString();
}

TEST(TFAlignEle, OnScreenShowsTheMarkedButtonAndARedNone) {
    SKIP_UNLESS_ON_SCREEN();
    TFAlignEle marked;
    marked.IniEleAlign(TOnScreenShot::kPlace.x(), TOnScreenShot::kPlace.y(), 115, TZVEleAlign::eaCenterCenter);
    {
        TOnScreenShot shot(marked);
        shot.ExpectControlsInside();
        shot.ExpectTextsFit();
        QToolButton* centre = marked.Buttons[1][1];
        // One point serves both buttons: at a width of 115 the first two columns are equally wide.
        const QPoint middle(centre->width() / 2, centre->height() / 2);
        shot.ExpectColor(*centre, middle, QColor::fromRgb(kZVMarkColor), 0);
        shot.ExpectColor(*marked.Buttons[0][0], middle, Qt::white, 0);
        ExpectShotAgreesWithGrab(shot, marked, *centre);
    }
    // Both pickers open at kPlace, so the first has to go before the second is shot, or it could
    // show in the picture.
    marked.hide();
    TFAlignEle none;
    none.IniEleAlign(TOnScreenShot::kPlace.x(), TOnScreenShot::kPlace.y(), 115, TZVEleAlign::eaNone);
    TOnScreenShot shot(none);
    shot.ExpectTextsFit();
    // The caption's strokes are red.
    int red = 0;
    for (int y = 0; y < none.PanNone->height(); ++y)
        for (int x = 0; x < none.PanNone->width(); ++x) {
            const QColor seen = shot.ColorAt(*none.PanNone, QPoint(x, y));
            // Smoothed edges of the letters are blends, so only clearly red pixels count: pure red
            // passes, white fails on green and black fails on red.
            if (seen.red() > 200 && seen.green() < 60 && seen.blue() < 60) ++red;
        }
    EXPECT_GT(red, 20);
    ExpectShotAgreesWithGrab(shot, none, *none.PanNone);
}

}  // namespace
