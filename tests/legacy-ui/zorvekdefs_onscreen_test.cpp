#include "tests/component/control_by_name.h"
#include "tests/component/on_screen.h"
#include "tests/legacy-ui/zorvekdefs_fixture.h"

#include <gtest/gtest.h>

TEST(ZorvekDefsOnScreen, ShowsTheTreeEveryTextAndTheSelectedRowsLegendLineInRed) {
    SKIP_UNLESS_ON_SCREEN();
    ZVDefsFixture::TDialog d;
    d.Open(ZVDefsFixture::DefsLines(
        {ZVDefsFixture::kA4Line,
         QStringLiteral("^Japanese labels^|1|^Japanese Postcard^|1|3,94|5,83|2|2|0|0|0|0|1|2")}));
    TFLabelDefs& dialog = *d.Dialog;
    ControlByName<TZVDefsTree>(dialog, "TV")->expandItem(d.Root(0));
    // The label width row: line C of the legend.
    ControlByName<TZVDefsTree>(dialog, "TV")->setCurrentItem(d.Root(0)->child(3));
    TOnScreenShot shot(dialog);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    // Line C runs along y 76 from x 20 to 89, two pixels wide; line D (x 74) stays grey.
    shot.ExpectColor(*ControlByName<QWidget>(dialog, "PBSizes"), {40, 76}, Qt::red, 40);
    shot.ExpectColor(*ControlByName<QWidget>(dialog, "PBSizes"), {74, 30}, QColor(0x80, 0x80, 0x80), 40);
    // The legend's labels in their pale colour.
    shot.ExpectColor(*ControlByName<QWidget>(dialog, "PBSizes"), {30, 30}, QColor(0xE2, 0xE2, 0xC7), 8);
    // The definition with the longest paper name shows it in full.
    ControlByName<TZVDefsTree>(dialog, "TV")->setCurrentItem(d.Root(1));
    shot.Grab();
    shot.ExpectTextsFit();
    shot.ExpectColor(*ControlByName<QWidget>(dialog, "PBSizes"), {40, 76}, QColor(0x80, 0x80, 0x80), 40);
}
