/*
 * Checks the dimension style dialog against the label it edits: sample texts, the drawn sample,
 * value limits, and adding, renaming and deleting styles. Some tests render the sample into an
 * image and probe single pixels; the others fill the dialog with Ini, act on its controls and read
 * the label back. Styles are reached both by a zero-based active index and by the one-based
 * GetDimStyle, while dimensions refer to them by ID. Scripted answers have to be set up before the
 * click that asks for them.
 */
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"
#include "editing/kzv_dimstyles.h"
#include "platform/exceptions.h"
#include "tests/component/on_screen.h"
#include "tests/component/scoped_locale.h"
#include "tests/editing/kzv_dialog_script.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// A drawing whose default style draws its dimension lines red and 2 pixels
// wide, its extension lines blue and 4 pixels wide, without heads, and whose
// texts begin with blanks.
void DimStlsMake(TKZorvek& aLabel) {
    // The sample draws 8 pixels to a millimetre, so a pen of 0.25 gives 2 pixels and one of 0.5
    // gives 4. The blanks lengthen the text without adding ink that could be counted as line
    // colour.
    aLabel.SetEditorMode(TKZVEditorMode::emDrawing);
    TKZVDimStyle& s = aLabel.ActiveDimStyle();
    s.SetDimColor(0xFFFF0000);
    s.SetExtColor(0xFF0000FF);
    s.SetDimPenWidth(0.25f);
    s.SetExtPenWidth(0.5f);
    s.SetHeadType(TKZVTermType::ttNone);
    s.SetPrefix("        ");
}

// The wide limits let blended edge pixels still count as red, while grey, white and blue fail on
// at least one channel.
bool DimStlsIsRed(QColor aColor) { return aColor.red() > 180 && aColor.green() < 90 && aColor.blue() < 90; }
bool DimStlsIsBlue(QColor aColor) { return aColor.blue() > 180 && aColor.red() < 90 && aColor.green() < 90; }

// How many pixels of a line from a to b, taken every pixel, are red.
int DimStlsRedAlong(const QImage& aImage, QPointF a, QPointF b) {
    // Both ends are sampled, so 256 pixels of length give 257 samples. The points must be at least
    // one pixel apart, because steps is the divisor below.
    const int steps = int(std::hypot(b.x() - a.x(), b.y() - a.y()));
    int red = 0;
    for (int i = 0; i <= steps; ++i) {
        const QPointF p = a + (b - a) * (double(i) / steps);
        red += DimStlsIsRed(aImage.pixelColor(p.toPoint())) ? 1 : 0;
    }
    return red;
}

// The new dimension takes the style that is active at the call, so a test has to create or
// activate its style first.
TKZVBaseItem* DimStlsAddDim(TKZorvek& aLabel) { return aLabel.AddBaseDim(0, 0, 40000, 0, 20000, -10000); }

// The reference cast throws std::bad_cast for an item that is no dimension, which fails the test
// instead of yielding a null style. aDim itself must not be null.
TKZVDimStyle* DimStlsStyleOf(TKZVBaseItem* aDim) { return dynamic_cast<IKZVDimRef&>(*aDim).GetDimStyle(); }

TEST(TfDimStls, TheSampleTextsFollowPrefixFormatAndSuffix) {
    TKZorvek label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    TKZVDimStyle& s = label.ActiveDimStyle();
    struct Case {
        const char* format;
        const char* prefix;
        const char* suffix;
        const char* texts;
    };
    // An empty format rounds to one decimal and "0.00" to two. The aligned edge shows the
    // difference: hypot(180, 40) is 184.39, rounded to 184, and 184 x 0.27 is 49.68, shown as 49.7
    // or 49.68.
    const Case cases[] = {
        {"", "", "", "70.2 118.8 62.1 49.7"},
        {"0.00", "", "", "70.20 118.80 62.10 49.68"},
        {"", "L=", " mm", "L=70.2 mm L=118.8 mm L=62.1 mm L=49.7 mm"},
    };
    // The sample's four lengths, in pixels at 0.27 mm a pixel.
    const double lengths[] = {400 - 140, 580 - 140, 400 - 170, std::round(std::hypot(180, 40))};
    for (const Case& c : cases) {
        s.SetFormat(c.format);
        s.SetPrefix(c.prefix);
        s.SetSuffix(c.suffix);
        QStringList texts;
        for (double length : lengths) texts << KZVDimSampleText(s, length * 0.27);
        EXPECT_EQ(texts.join(' '), c.texts);
    }
    s.SetFormat("");
    s.SetPrefix("");
    s.SetSuffix("");
    // The empty format also drops a zero decimal: 70, not 70.0.
    EXPECT_EQ(KZVDimSampleText(s, 70), "70") << "a whole value";
}

TEST(TfDimStls, TheSampleIsDrawnAfterEachAcceptedChangeOnly) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    DimStlsMake(label);
    // The last argument decides whether the new style becomes active. False keeps the default
    // style active, which the steps below edit first.
    TKZVDimStyle::Create(label, "Thin", 0xFF808080, 0xFF808080, true, false);
    // The first answer goes to the dimension colour and the cancel to the extension colour, in the
    // order of the steps.
    TKZVDialogScript script({TUIAnswer::Ok(0x0000FF00u), TUIAnswer::Cancel()});
    TfDimStls dialog;
    EXPECT_EQ(dialog.SamplesDrawn(), 0);
    dialog.Ini(label);
    // Filling sets many controls, yet their change signals must not draw once each.
    EXPECT_EQ(dialog.SamplesDrawn(), 1) << "filling the controls draws once";
    struct Step {
        const char* name;
        std::function<void()> act;
        int drawn;
    };
    // The drawn counts are running totals, so the steps depend on their order. A total that
    // repeats the one before means no redraw: choosing the style already active, or cancelling the
    // colour.
    const Step steps[] = {
        {"prefix", [&] { dialog.edPrefix->setText("D="); }, 2},
        {"line type", [&] { dialog.cbLineType->setCurrentIndex(3); }, 3},
        {"bold", [&] { dialog.SBColBold->click(); }, 4},
        {"head size, read back", [&] { dialog.seHeadSize->setText("20"); }, 5},
        {"the active style again", [&] { emit dialog.cbDimStyles->activated(0); }, 5},
        {"a colour", [&] { dialog.shDimColor->click(); }, 6},
        {"a cancelled colour", [&] { dialog.shExtColor->click(); }, 6},
        {"another style", [&] { emit dialog.cbDimStyles->activated(1); }, 7},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(dialog.SamplesDrawn(), step.drawn) << step.name;
    }
    const TKZVDimStyle& first = *label.GetDimStyle(1);
    EXPECT_EQ(first.Prefix(), "D=");
    EXPECT_EQ(first.DimLineType(), TKZLineType::ii21);
    EXPECT_TRUE(first.Bold());
    // The typed 20 was cut to 10 and written back into the edit, and the step still cost a single
    // redraw.
    EXPECT_FLOAT_EQ(first.HeadSize(), 10);
    EXPECT_EQ(first.DimColor(), 0xFF00FF00u);
    EXPECT_EQ(first.ExtColor(), 0xFF0000FFu);
    // Index 1 is the second style, the same one that GetDimStyle(2) returns.
    EXPECT_EQ(label.ActiveDimStyleIndex(), 1);
    EXPECT_EQ(dialog.edPrefix->text(), "") << "the other style is shown";
}

// Each row types one value and reads the edit back after the style has applied its limits, for
// example 0.5 becoming 0.80 and 30 becoming 22. The second edit shows side effects: an extension
// size of 2 is kept as typed but pulls the gap down from 1.50 to 1.00, while the other rows leave
// the gap alone.
TEST(TfDimStls, SpinEditsShowWhatTheStyleKeeps) {
    const TScopedLocale locale(QLocale::c());
    struct Case {
        const char* name;
        std::function<TKZVSpinEditFloat*(TfDimStls&)> edit;
        const char* typed;
        const char* shown;
        std::function<TKZVSpinEditFloat*(TfDimStls&)> other;
        const char* otherShown;
    };
    const auto gap = [](TfDimStls& d) { return d.seExtGap; };
    const Case cases[] = {
        {"font height", [](TfDimStls& d) { return d.seFontHeight; }, "0.5", "0.80", gap, "1.50"},
        {"arrow opening", [](TfDimStls& d) { return d.seArrowOpen; }, "30", "22", gap, "1.50"},
        {"pen width", [](TfDimStls& d) { return d.seDimPenWidth; }, "3", "2.00", gap, "1.50"},
        {"extension gap", gap, "20", "4.00", gap, "4.00"},
        {"extension size", [](TfDimStls& d) { return d.seExtSize; }, "2", "2.00", gap, "1.00"},
        {"break", [](TfDimStls& d) { return d.seDimBreak; }, "12", "10.00", gap, "1.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh label and dialog for each row, so that the gap starts from its default of 1.50
        // and no earlier limit carries over.
        TKZorvek label;
        label.SetEditorMode(TKZVEditorMode::emDrawing);
        TfDimStls dialog;
        dialog.Ini(label);
        c.edit(dialog)->setText(c.typed);
        EXPECT_EQ(c.edit(dialog)->text(), c.shown);
        EXPECT_EQ(c.other(dialog)->text(), c.otherShown);
    }
}

// Draws the sample once with the text in the middle and once with the line removed behind it, then
// compares the red pixels along each dimension line. Both drawings differ in the text position
// alone, so a drop in the count is the gap.
TEST(TfDimStls, MiddleRemoveGapsTheThreeAxisLinesNotTheAlignedOne) {
    struct Line {
        const char* name;
        QPointF a, b;
        bool gapped;
    };
    // The defaults place the dimension lines (5 - 1.5) x 8 = 28 pixels off the edges.
    const double along = std::hypot(180, 40);
    // The unit vector at right angles to the edge direction (180, 40), pointing up in the image
    // because y grows downwards. Times 28 it is about (6.1, -27.3), which puts d1 near (406, 193).
    const QPointF normal(40 / along, -180 / along);
    const QPointF d1 = QPointF(400, 220) + normal * 28, d2 = QPointF(580, 260) + normal * 28;
    // The top edge at y 170 gives a line at 142, the bottom at 400 gives 428, and the left at x
    // 140 gives 112. The ends stop 2 pixels short, or 2 percent on the aligned line, to stay clear
    // of the blue extension lines.
    const Line lines[] = {
        {"top", {142, 142}, {398, 142}, true},
        {"bottom", {142, 428}, {578, 428}, true},
        {"left", {112, 172}, {112, 398}, true},
        {"aligned", d1 + (d2 - d1) * 0.02, d2 - (d2 - d1) * 0.02, false},
    };
    // First index: without and with removal. Second index: the line, in the order of the table
    // above.
    int red[2][4] = {};
    for (int remove = 0; remove < 2; ++remove) {
        TKZorvek label;
        DimStlsMake(label);
        label.ActiveDimStyle().SetTextPos(remove ? TKZVTextPos::tpMiddleRemove : TKZVTextPos::tpMiddle);
        QImage image(640, 575, QImage::Format_ARGB32);
        // Sets about 96 dots per inch, so that fonts sized in points come out alike whatever
        // resolution the image would get by default.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        KZVDrawDimSample(image, label.ActiveDimStyle());
        for (int i = 0; i < 4; ++i) red[remove][i] = DimStlsRedAlong(image, lines[i].a, lines[i].b);
    }
    // The gapped lines must lose more than 40 pixels, which leaves room for fonts of different
    // width. The aligned line has to match exactly.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(lines[i].name);
        if (lines[i].gapped)
            EXPECT_GT(red[0][i] - red[1][i], 40) << red[0][i] << " red pixels without the gap, " << red[1][i];
        else
            EXPECT_EQ(red[0][i], red[1][i]);
    }
}

TEST(TfDimStls, TheAlignedExtensionLinesStartAtTheVerticesWithoutABreak) {
    const double along = std::hypot(180, 40);
    // A point 6 pixels out from the vertex (400, 220) along the normal, rounded to (401, 214). It
    // lies on the extension line when that line starts at the vertex.
    const QPoint nearVertex = (QPointF(400, 220) + QPointF(40 / along, -180 / along) * 6).toPoint();
    struct Case {
        float dimBreak;
        bool aligned, top;  // blue 6 pixels off the vertex, and 5 pixels above the top edge
    };
    // A break of 2 is 16 pixels, which covers the probes 6 and 5 pixels out but not the one at 30.
    // That third probe proves the extension line is still drawn further out.
    for (const Case& c : {Case{0, true, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.dimBreak);
        TKZorvek label;
        DimStlsMake(label);
        label.ActiveDimStyle().SetDimBreak(c.dimBreak);
        QImage image(640, 575, QImage::Format_ARGB32);
        KZVDrawDimSample(image, label.ActiveDimStyle());
        EXPECT_EQ(DimStlsIsBlue(image.pixelColor(nearVertex)), c.aligned);
        EXPECT_EQ(DimStlsIsBlue(image.pixelColor(140, 165)), c.top);
        EXPECT_TRUE(DimStlsIsBlue(image.pixelColor(140, 170 - 30))) << "the top extension line";
    }
}

TEST(TfDimStls, TheDefaultStyleCannotBeDeleted) {
    TKZorvek label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    // The label itself refuses by throwing. The dialog must turn the same refusal into a message,
    // before it asks for any confirmation.
    EXPECT_THROW(label.DeleteActiveDimStyle(), Exception);
    TKZVDialogScript script;
    TfDimStls dialog;
    dialog.Ini(label);
    dialog.seDelStyle->click();
    EXPECT_EQ(script.Services.Messages(), QStringList{"Default style cannot be removed"});
    EXPECT_TRUE(script.Services.Questions().isEmpty()) << "nothing is asked";
    EXPECT_EQ(label.DimStylesCount(), 1);
}

TEST(TfDimStls, AddedStylesAreActiveAndADeclinedDeleteKeepsThem) {
    TKZorvek label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    // One answer for each prompt in turn: a name, an empty name, and a refusal to delete.
    TKZVDialogScript script({TUIAnswer::Ok(QString("Section")), TUIAnswer::Ok(QString()), TUIAnswer::Cancel()});
    TfDimStls dialog;
    dialog.Ini(label);
    dialog.seAddStyle->click();
    ASSERT_EQ(label.DimStylesCount(), 2);
    EXPECT_EQ(label.ActiveDimStyle().Name(), "Section");
    // IDs count from 1 and the default style holds the first, so the first added style gets 2.
    EXPECT_EQ(label.ActiveDimStyle().ID(), 2);
    EXPECT_EQ(dialog.cbDimStyles->currentText(), "Section");
    dialog.seAddStyle->click();
    EXPECT_EQ(label.DimStylesCount(), 2) << "an empty name adds nothing";
    dialog.seDelStyle->click();
    EXPECT_EQ(label.DimStylesCount(), 2) << "declined";
    // The two name prompts are recorded as questions too, which makes the delete question the
    // third, at index 2.
    EXPECT_EQ(script.Services.Questions().value(2), "Delete selected style?");
    // Typing renames the active style, and its entry.
    label.ResetDimStyles();
    // Selecting all first lets the typed name replace "Section" instead of being added to it.
    dialog.cbDimStyles->lineEdit()->selectAll();
    QTest::keyClicks(dialog.cbDimStyles->lineEdit(), "Cut A-A");
    EXPECT_EQ(label.ActiveDimStyle().Name(), "Cut A-A");
    EXPECT_EQ(dialog.cbDimStyles->itemText(1), "Cut A-A");
    // Read after ResetDimStyles, so the flag tells of the typing alone.
    EXPECT_FALSE(label.ActiveDimStyle().Changed()) << "a name is no change of the dimensions";
}

TEST(TfDimStls, DeletingAStyleTakesItsEntryByPosition) {
    TKZorvek label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    // Two styles share a name on purpose, and the last one created is active. Removing by name
    // could take the first "Same" and leave Default, Other, Same; the expected order shows that
    // the last one went.
    for (const char* name : {"Same", "Other", "Same"})
        TKZVDimStyle::Create(label, name, 0xFF808080, 0xFF808080, true, true);
    TKZVBaseItem* dim = DimStlsAddDim(label);
    TKZVDialogScript script({TUIAnswer::Yes()});
    TfDimStls dialog;
    dialog.Ini(label);
    dialog.seDelStyle->click();
    QStringList names;
    label.GetDimStylesNames(names);
    EXPECT_EQ(names, (QStringList{"Default", "Same", "Other"}));
    QStringList entries;
    for (int i = 0; i < dialog.cbDimStyles->count(); ++i) entries << dialog.cbDimStyles->itemText(i);
    EXPECT_EQ(entries, names);
    EXPECT_EQ(dialog.cbDimStyles->currentIndex(), 0);
    EXPECT_EQ(label.ActiveDimStyleIndex(), 0);
    // The dimension was made with the deleted style and must not keep pointing at it.
    EXPECT_EQ(DimStlsStyleOf(dim)->Name(), "Default");
}

TEST(TfDimStls, AFirstListedStyleDeletedMovesItsDimensionsToTheFirstRemaining) {
    TKZorvek source;
    source.SetEditorMode(TKZVEditorMode::emDrawing);
    TKZVDimStyle::Create(source, "Site", 0xFF808080, 0xFF808080, true, true);
    DimStlsAddDim(source);
    // The same drawing with its styles listed the other way round.
    TJson json = KZVJson::Parse(source.JsonText(true));
    TJson& styles = json["DimStyles"];
    // styles is a reference into json, so the swap changes the document that is dumped below. Only
    // the order changes: "Site" comes first but keeps its ID, and so do the dimension's links to
    // it.
    std::swap(styles[0], styles[1]);
    TKZorvek label;
    label.LoadJson(KZVJson::Dump(json, -1));
    ASSERT_EQ(label.GetDimStyle(1)->Name(), "Site");
    TKZVBaseItem* dim = label.GetItem(1);
    // Proves that loading resolves the style by ID; by position the dimension would have got
    // "Default".
    ASSERT_EQ(DimStlsStyleOf(dim)->Name(), "Site");
    // Activates "Site" at index 0, the place the default style has in the other tests. Deletion
    // must therefore not be refused because of the position.
    label.SetActiveDimStyle(0);
    TKZVDialogScript script({TUIAnswer::Yes()});
    TfDimStls dialog;
    dialog.Ini(label);
    EXPECT_EQ(dialog.cbDimStyles->currentText(), "Site");
    dialog.seDelStyle->click();
    ASSERT_EQ(label.DimStylesCount(), 1);
    // Compares addresses, so the dimension must use the label's remaining style object and not a
    // copy with equal values.
    EXPECT_EQ(DimStlsStyleOf(dim), &label.ActiveDimStyle());
    EXPECT_EQ(label.ActiveDimStyle().Name(), "Default");
    EXPECT_EQ(dynamic_cast<IKZVDimRef&>(*dim).DimStyleID(), 1);
    EXPECT_EQ(dialog.cbDimStyles->count(), 1);
    EXPECT_TRUE(script.Services.Messages().isEmpty());
}

TEST(TfDimStls, ADimensionDeletedBeforeItsStyleComesBackOnUndoWithARemainingStyle) {
    TKZorvek label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    TKZVDimStyle::Create(label, "Site", 0xFF808080, 0xFF808080, true, true);
    // The dimension goes first, so deleting the style finds no live dimension to move. Undo then
    // has to bring back one whose own style no longer exists.
    label.DeleteItem(DimStlsAddDim(label), false);
    TKZVDialogScript script({TUIAnswer::Yes()});
    TfDimStls dialog;
    dialog.Ini(label);
    dialog.seDelStyle->click();
    ASSERT_EQ(label.DimStylesCount(), 1);
    label.Undo();
    ASSERT_EQ(label.ItemsCount(), 1);
    TKZVBaseItem* dim = label.GetItem(1);
    EXPECT_EQ(DimStlsStyleOf(dim), &label.ActiveDimStyle());
    // Sizing the restored dimension must work with the style it was given and must not switch it
    // to another one.
    dim->CalcSize(0);
    EXPECT_EQ(dynamic_cast<IKZVDimRef&>(*dim).GetDimStyle()->ID(), 1);
}

// The stored name of a font that is not installed shows in the list, and the
// keyboard picks another font and the stored one again.
TEST(TfDimStls, AFontThatIsNotInstalledShowsItsStoredName) {
    const QString missing = QStringLiteral("Zorvek Missing Sans");
    const QStringList families = QFontDatabase::families();
    // The test means nothing if the font happens to be installed, so it stops here in that case.
    ASSERT_FALSE(families.contains(missing));
    TKZorvek label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    label.ActiveDimStyle().SetFontName(missing);
    TKZVDimStyle::Create(label, "Installed", 0xFF808080, 0xFF808080, true, false).SetFontName(families.front());
    TfDimStls dialog;
    dialog.Ini(label);
    dialog.show();
    const TKZVDimStyle& first = *label.GetDimStyle(1);
    EXPECT_EQ(dialog.cbFontName->currentText(), missing);
    EXPECT_EQ(dialog.cbFontName->count(), families.size() + 1);
    EXPECT_EQ(first.FontName(), missing) << "showing writes nothing";
    dialog.cbFontName->setFocus();
    // The stored name sits just before the installed fonts, so one key down reaches
    // families.front() and one key up returns to it.
    QTest::keyClick(dialog.cbFontName, Qt::Key_Down);
    EXPECT_EQ(first.FontName(), families.front());
    QTest::keyClick(dialog.cbFontName, Qt::Key_Up);
    EXPECT_EQ(first.FontName(), missing);
    // Another style shows its own font; the entry of the missing one goes and comes back with it.
    QTest::keyClick(dialog.cbDimStyles, Qt::Key_Down);
    EXPECT_EQ(label.ActiveDimStyleIndex(), 1);
    EXPECT_EQ(dialog.cbFontName->currentText(), families.front());
    EXPECT_EQ(dialog.cbFontName->count(), families.size());
    QTest::keyClick(dialog.cbDimStyles, Qt::Key_Up);
    EXPECT_EQ(dialog.cbFontName->currentText(), missing);
    EXPECT_EQ(dialog.cbFontName->count(), families.size() + 1);
    // Going back and forth between the styles must not write one style's font into the other.
    EXPECT_EQ(label.GetDimStyle(2)->FontName(), families.front());
}

TEST(TfDimStls, OnScreenShowsTheSampleAndEveryControl) {
    const TScopedLocale locale(QLocale::c());
    SKIP_UNLESS_ON_SCREEN();
    TKZorvek label;
    DimStlsMake(label);
    TfDimStls dialog;
    dialog.Ini(label);
    TOnScreenShot shot(dialog);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    const double along = std::hypot(180, 40);
    const QPoint nearVertex = (QPointF(400, 220) + QPointF(40 / along, -180 / along) * 6).toPoint();
    // The last argument is the colour tolerance: wide for thin lines with blended edges, narrow
    // for plain areas.
    shot.ExpectColor(*dialog.paintLab, nearVertex, Qt::blue, 60);
    shot.ExpectColor(*dialog.paintLab, {270, 260}, QColor(0xC0, 0xC0, 0xC0), 2);
    shot.ExpectColor(*dialog.paintLab, {200, 142}, Qt::red, 60);
    dialog.seDimBreak->setText("2");
    // The picture is a snapshot, so it has to be taken again after a change or the checks would
    // read the old pixels.
    shot.Grab();
    shot.ExpectColor(*dialog.paintLab, nearVertex, Qt::white, 2);
    shot.ExpectColor(*dialog.paintLab, {140, 165}, Qt::white, 2);
    // The head list shows its pictures.
    dialog.cbHeadType->setCurrentIndex(int(TKZVTermType::ttFillSquare));
    shot.Grab();
    EXPECT_EQ(dialog.cbHeadType->currentText(), "Square");
}

}  // namespace
