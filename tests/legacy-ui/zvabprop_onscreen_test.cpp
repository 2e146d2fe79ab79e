#include "tests/component/control_by_name.h"
#include "tests/component/on_screen.h"
#include "tests/legacy-ui/zvabprop_fixture.h"

#include <QTabWidget>
#include <gtest/gtest.h>

// The Sizes page: the pale yellow sheet, white labels and the first label to
// print in cyan; every page's texts in full.
TEST(FPropLabOnScreen, ShowsTheSheetItsLabelsAndTheFirstLabelAndEveryPagesTexts) {
    SKIP_UNLESS_ON_SCREEN();
    TPropDialog d;
    d.AddItems(25);
    d.Lab.SetLinkData(true);
    d.Lab.PrintInfo().SetFirstCol(2);
    d.Open(0);
    TFPropLab& f = d.Dialog;
    TOnScreenShot shot(f);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    // 3 columns of 60 mm with 4 mm gaps from 5 mm, 7 rows of 35 mm from 10 mm.
    const auto centre = [&f](int aColumn, int aRow) {
        return QPoint(f.MapW2Sx(5 + aColumn * 64 + 30), f.MapW2Sy(10 + aRow * 39 + 17));
    };
    shot.ExpectColor(*ControlByName<QWidget>(f, "PaintBoxPaper"), {3, 3}, kPropSheet, 8);
    shot.ExpectColor(*ControlByName<QWidget>(f, "PaintBoxPaper"), {f.MapW2Sx(67), f.MapW2Sy(30)}, kPropSheet, 8);
    shot.ExpectColor(*ControlByName<QWidget>(f, "PaintBoxPaper"), centre(0, 0), kPropCell, 8);
    shot.ExpectColor(*ControlByName<QWidget>(f, "PaintBoxPaper"), centre(2, 6), kPropCell, 8);
    shot.ExpectColor(*ControlByName<QWidget>(f, "PaintBoxPaper"), centre(1, 0), kPropFirstCell, 8);
    for (QWidget* page : {ControlByName<QWidget>(f, "TabPrint"), ControlByName<QWidget>(f, "TabBack"),
                          ControlByName<QWidget>(f, "TabData")}) {
        ControlByName<QTabWidget>(f, "PageMain")->setCurrentWidget(page);
        shot.Grab();
        shot.ExpectControlsInside();
        shot.ExpectTextsFit();
    }
}
