#include "legacy-ui/zvedtext.h"
#include "tests/component/on_screen.h"
#include "tests/legacy-ui/inspector_fixture.h"

#include <QScrollBar>

namespace {

constexpr QRgb kOnScreenSilver = 0xFFC0C0C0;
constexpr QRgb kOnScreenGrey = 0xFF808080;

}  // namespace

// A rectangle selected in an editor with the inspector beside it, its Print
// row active: a check box and no in-place editor.
struct TOnScreenInspected {
    TOnScreenInspected() {
        Lab.Measure().SetLabelSizeMM(60, 35);
        Window.resize(860, 520);
        Editor->setGeometry(0, 0, 540, 520);
        Inspector->setGeometry(550, 0, 300, 520);
        Editor->SetZorvek(&Lab);
        Editor->SetInspector(Inspector);
        Rect.SetPoint1(1000, 800);
        Rect.SetPoint2(3500, 2500);
        Editor->Select(&Rect);
        Inspector->SetSplitPos(120);
        for (size_t i = 0; i < Inspector->Props().size(); ++i)
            if (Inspector->Props()[i].Name == "Print") Print = int(i);
        EXPECT_GE(Print, 0);
        Inspector->SelectRow(Print);
        EXPECT_EQ(Inspector->InplaceEditor(), nullptr);
    }
    // Row aRow's name or value cell, in the inspector's coordinates.
    QRect Cell(int aRow, bool aValue) const {
        return Inspector->GetVisibleItemRect(aRow, aValue).translated(Inspector->ClientRect().topLeft());
    }

    TInspectedLab Lab;
    QWidget Window;
    TZVEditor* Editor = new TZVEditor(&Window);
    TZVInspector* Inspector = new TZVInspector(&Window);
    TZVRect& Rect = Lab.Add(std::make_unique<TZVRect>(Lab));
    int Print = -1;
};

TEST(ZVInspectorOnScreen, TheInspectorBesideAnEditorShowsTheActiveRowACheckBoxAndTheSplit) {
    SKIP_UNLESS_ON_SCREEN();
    TOnScreenInspected shown;
    QWidget& window = shown.Window;
    TZVInspector* inspector = shown.Inspector;
    const int print = shown.Print;
    ASSERT_GE(print, 0);
    TOnScreenShot shot(window);
    shot.ExpectControlsInside();

    const QPoint origin = inspector->ClientRect().topLeft();
    const QRect active = inspector->GetVisibleItemRect(print, false).translated(origin);
    const QRect other = inspector->GetVisibleItemRect(0, false).translated(origin);
    const QColor highlight = inspector->palette().color(QPalette::Highlight);
    // The end of the name cells: the active one highlighted, another in the window colour.
    shot.ExpectColor(*inspector, {active.right() - 2, active.top() + 3}, highlight);
    shot.ExpectColor(*inspector, {other.right() - 2, other.top() + 3}, inspector->palette().color(QPalette::Base));
    // The check box of Print (on): its frame, its tick and its white inside.
    const QRect box = inspector->GlyphRect(print).translated(origin);
    shot.ExpectColor(*inspector, box.topLeft(), QColor::fromRgb(kOnScreenGrey));
    shot.ExpectColor(*inspector, box.topLeft() + QPoint(5, 8), Qt::black, 40);
    shot.ExpectColor(*inspector, box.topLeft() + QPoint(10, 10), Qt::white);
    // The split, across the rows.
    for (int v : {0, print, print + 2})
        shot.ExpectColor(*inspector, origin + QPoint(inspector->SplitPos(), v * inspector->ItemHeight() + 10),
                         QColor::fromRgb(kOnScreenGrey));
    // Another active row shows at once.
    inspector->SelectRow(0);
    shot.Grab();
    shot.ExpectColor(*inspector, {other.right() - 2, other.top() + 3}, highlight);
    shot.ExpectColor(*inspector, {active.right() - 2, active.top() + 3}, inspector->palette().color(QPalette::Base));
}

TEST(ZVInspectorOnScreen, SpaceAndAClickInClickModeToggleTheCheckBoxUnderTheUsersEyes) {
    SKIP_UNLESS_ON_SCREEN();
    TOnScreenInspected shown;
    ASSERT_GE(shown.Print, 0);
    TZVInspector& inspector = *shown.Inspector;
    TOnScreenShot shot(shown.Window);
    const QPoint box = inspector.GlyphRect(shown.Print).translated(inspector.ClientRect().topLeft()).topLeft();
    const auto expectBox = [&](bool aTicked) {
        shot.Grab();
        EXPECT_EQ(shown.Rect.Print(), aTicked);
        shot.ExpectColor(inspector, box, QColor::fromRgb(kOnScreenGrey));
        shot.ExpectColor(inspector, box + QPoint(5, 8), aTicked ? QColor(Qt::black) : QColor(Qt::white), 40);
    };
    expectBox(true);
    // The keyboard: a click on the name gives the grid the focus, Space toggles.
    QTest::mouseClick(&inspector, Qt::LeftButton, Qt::NoModifier, shown.Cell(shown.Print, false).center());
    QTest::keyClick(&inspector, Qt::Key_Space);
    expectBox(false);
    QTest::keyClick(&inspector, Qt::Key_Space);
    expectBox(true);
    // In click mode one click on the box is enough.
    inspector.InspectMode = TZVInspectMode::imClick;
    QTest::mouseClick(&inspector, Qt::LeftButton, Qt::NoModifier, box + QPoint(6, 6));
    expectBox(false);
}

TEST(ZVInspectorOnScreen, TheUnicodeMapDrawsItsGridEveryTwentyFivePixels) {
    SKIP_UNLESS_ON_SCREEN();
    TZvEdText window;
    window.IniEditor(QStringLiteral("ab"), QStringLiteral("Arial"), nullptr);
    window.SBar->setValue(2);
    TOnScreenShot shot(window);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    const QWidget& map = *window.PaintBoxSym;
    for (int c = 1; c < TZvEdText::kMapColumns; ++c)
        for (int y : {2, 87, 172}) shot.ExpectColor(map, {25 * c, y}, QColor::fromRgb(kOnScreenSilver));
    for (int r = 1; r < TZvEdText::kMapRows; ++r)
        for (int x : {2, 201, 397}) shot.ExpectColor(map, {x, 25 * r}, QColor::fromRgb(kOnScreenSilver));
    // The frame, and a cell's corner beside the lines.
    shot.ExpectColor(map, {0, 100}, QColor::fromRgb(kOnScreenGrey));
    shot.ExpectColor(map, {399, 100}, QColor::fromRgb(kOnScreenGrey));
    shot.ExpectColor(map, {26, 26}, window.palette().color(QPalette::Window));
}
