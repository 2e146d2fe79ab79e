#include "legacy-ui/zvedtext.h"
#include "tests/component/control_by_name.h"
#include "tests/component/on_screen.h"
#include "tests/legacy-ui/inspector_fixture.h"

#include <QScrollBar>

namespace {

constexpr QRgb kOnScreenSilver = 0xFFC0C0C0;
constexpr QRgb kOnScreenGrey = 0xFF808080;

}  // namespace

TEST(ZVInspectorOnScreen, TheInspectorBesideAnEditorShowsTheActiveRowACheckBoxAndTheSplit) {
    SKIP_UNLESS_ON_SCREEN();
    TInspectedLab lab;
    lab.Measure().SetLabelSizeMM(60, 35);
    QWidget window;
    window.resize(860, 520);
    auto* editor = new TZVEditor(&window);
    editor->setGeometry(0, 0, 540, 520);
    auto* inspector = new TZVInspector(&window);
    inspector->setGeometry(550, 0, 300, 520);
    editor->SetZorvek(&lab);
    editor->SetInspector(inspector);
    TZVRect& rect = lab.Add(std::make_unique<TZVRect>(lab));
    rect.SetPoint1(1000, 800);
    rect.SetPoint2(3500, 2500);
    editor->Select(&rect);
    inspector->SetSplitPos(120);
    int print = -1;
    for (size_t i = 0; i < inspector->Props().size(); ++i)
        if (inspector->Props()[i].Name == "Print") print = int(i);
    ASSERT_GE(print, 0);
    inspector->SelectRow(print);
    EXPECT_EQ(inspector->InplaceEditor(), nullptr);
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

TEST(ZVInspectorOnScreen, TheUnicodeMapDrawsItsGridEveryTwentyFivePixels) {
    SKIP_UNLESS_ON_SCREEN();
    TZvEdText window;
    window.IniEditor(QStringLiteral("ab"), QStringLiteral("Arial"), nullptr);
    ControlByName<QScrollBar>(window, "SBar")->setValue(2);
    TOnScreenShot shot(window);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    const QWidget& map = *ControlByName<TZvEdTextBox>(window, "PaintBoxSym");
    for (int c = 1; c < TZvEdText::kMapColumns; ++c)
        for (int y : {2, 87, 172}) shot.ExpectColor(map, {25 * c, y}, QColor::fromRgb(kOnScreenSilver));
    for (int r = 1; r < TZvEdText::kMapRows; ++r)
        for (int x : {2, 201, 397}) shot.ExpectColor(map, {x, 25 * r}, QColor::fromRgb(kOnScreenSilver));
    // The frame, and a cell's corner beside the lines.
    shot.ExpectColor(map, {0, 100}, QColor::fromRgb(kOnScreenGrey));
    shot.ExpectColor(map, {399, 100}, QColor::fromRgb(kOnScreenGrey));
    shot.ExpectColor(map, {26, 26}, window.palette().color(QPalette::Window));
}
