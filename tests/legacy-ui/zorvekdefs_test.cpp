/*
 * Drives the label definitions dialog through its named controls and checks what it keeps in three
 * places: the definition lines, the tree rows built from them, and the file behind both. A test
 * writes a definition file into a temporary folder, opens the dialog, clicks, types or selects,
 * then reads the lines back split into fields. Closing destroys the dialog, which is when the file
 * is written, so checks on saved bytes come after Close. Assigning a definition goes the other
 * way, into the measures of the lab object that the fixture shares with the dialog.
 */
#include "legacy-ui/zorvekdefs.h"
#include "legacy-ui/zorvekdefs_line.h"
#include "legacy-ui/zveditors.h"
#include "tests/component/control_by_name.h"
#include "tests/component/dialog_helpers.h"
#include "tests/legacy-ui/zorvekdefs_fixture.h"
#include "tests/legacy/test_lab.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <memory>

namespace {

using ZVDefsFixture::DefsLines;
using TDefsDialog = ZVDefsFixture::TDialog;

// Fields in order: name, unit code (0 mm, 1 inch, 2 cm), paper, shape, paper width and height,
// label width and height, two gaps, two margins, columns, rows. This is a 2 x 1 inch label in 3
// columns and 7 rows.
const QString kDefsInches = QStringLiteral("^Inch^|1|A4|0|8,27|11,69|2|1|0,1|0,1|0,2|0,4|3|7");
// The lengths carry differing numbers of decimals (21 beside 29,7), so comparing whole lines also
// shows that a definition nobody edited is not reformatted.
const QString kDefsCentimetres = QStringLiteral("^Cm^|2|A4|0|21|29,7|6,5|3,5|0,4|0,4|0,5|1|2|5");

}  // namespace

TEST(ZorvekDefs, WithoutAFileTheTreeIsEmptyAndClosingCreatesTheFile) {
    TDefsDialog d;
    // The lab names a definition file that does not exist, so the dialog falls back to labels.dls
    // in its program folder.
    d.Lab.LabelDefs = d.Folder.filePath("missing.dls");
    d.Open();
    EXPECT_EQ(d.Dialog->FileName(), d.FileName());
    EXPECT_EQ(ControlByName<TZVDefsTree>(*d.Dialog, "TV")->topLevelItemCount(), 0);
    EXPECT_FALSE(ControlByName<QPushButton>(*d.Dialog, "ButDeleteDef")->isEnabled());
    EXPECT_EQ(d.Dialog->CurrentRow(), -1);
    d.Close();
    // Read gives "<missing>" for a file it cannot open, so equality with an empty array proves
    // that closing created the file, with nothing in it.
    EXPECT_EQ(d.Bytes(), QByteArray());
}

TEST(ZorvekDefs, TheNamedFileIsReadAndWrittenWhenItExists) {
    TDefsDialog d;
    const QString named = d.Folder.filePath("mine.dls");
    ZVDefsFixture::Write(named, DefsLines({ZVDefsFixture::kA4Line}));
    d.Lab.LabelDefs = named;
    d.Open();
    EXPECT_EQ(d.Dialog->FileName(), named);
    EXPECT_EQ(ControlByName<TZVDefsTree>(*d.Dialog, "TV")->topLevelItemCount(), 1);
    // Opening loads the first definition into the edits, so this text goes to row 0 with no node
    // selected first.
    ControlByName<QLineEdit>(*d.Dialog, "EdLabName")->setText(QStringLiteral("Otra"));
    d.Close();
    // The rewritten name stands without the carets that enclosed it in the file; the unit field
    // after it is unchanged.
    EXPECT_TRUE(ZVDefsFixture::Read(named).startsWith("Otra|0|"));
    // The fallback file must not appear: a named file that exists is the one read and the one
    // written.
    EXPECT_FALSE(QFile::exists(d.FileName()));
}

TEST(ZorvekDefs, EachEncodingWithAnEnyeLoadsAndSavesToIdenticalBytes) {
    const QString text = QStringLiteral("^Año^|0|^A4^|0|210,00|297,00|60,00|35,00|4,00|4,00|5,00|10,00|3|7\r\n");
    // The encoder writes no byte order mark by default, which is why the UTF-16 case puts FF FE in
    // front by hand.
    QStringEncoder le(QStringConverter::Utf16LE);
    // The last case has no mark to go by. Its ñ is the single byte F1 followed by a plain "o",
    // which is not valid UTF-8, so the bytes themselves rule that encoding out.
    const std::pair<const char*, QByteArray> cases[] = {
        {"UTF-8", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-16 LE", QByteArray("\xFF\xFE") + QByteArray(le(text))},
        {"Windows-1252", text.toLatin1()},
    };
    for (const auto& [name, bytes] : cases) {
        TDefsDialog d;
        d.Open(bytes);
        ASSERT_EQ(ControlByName<TZVDefsTree>(*d.Dialog, "TV")->topLevelItemCount(), 1) << name;
        EXPECT_EQ(d.Root(0)->text(0), QStringLiteral("Año")) << name;
        EXPECT_EQ(ControlByName<QLineEdit>(*d.Dialog, "EdLabName")->text(), QStringLiteral("Año")) << name;
        d.Close();
        // Nothing was edited, so the save must give back the same encoding, mark, carets and line
        // ends, not just the same text.
        EXPECT_EQ(d.Bytes(), bytes) << name;
    }
}

TEST(ZorvekDefs, AddAppendsTheLabelsSetUpAndLoadsIt) {
    TDefsDialog d;
    d.Open(DefsLines({kDefsInches}));
    ControlByName<QPushButton>(*d.Dialog, "ButAddDef")->click();
    ASSERT_EQ(d.Dialog->Lines().size(), 2);
    EXPECT_EQ(d.Dialog->Lines()[0], kDefsInches);
    EXPECT_EQ(d.Dialog->Lines()[1], ZVDefsFixture::kA4Line);
    // Add moves the selection to the new row, so edits made next would change the new label and
    // not the one loaded before.
    EXPECT_EQ(d.Dialog->CurrentRow(), 1);
    EXPECT_EQ(ControlByName<TZVDefsTree>(*d.Dialog, "TV")->currentItem(), d.Root(1));
    EXPECT_EQ(ControlByName<QLineEdit>(*d.Dialog, "EdLabName")->text(), QStringLiteral("Nueva etiqueta"));
    EXPECT_EQ(d.Root(1)->text(2), QStringLiteral("210,00 x 297,00"));
    EXPECT_EQ(d.Root(1)->text(3), QStringLiteral("60,00 x 35,00"));
    EXPECT_TRUE(ControlByName<QPushButton>(*d.Dialog, "ButDeleteDef")->isEnabled());
    d.Close();
    EXPECT_EQ(d.Bytes(), DefsLines({kDefsInches, ZVDefsFixture::kA4Line}));
}

TEST(ZorvekDefs, AnEditRewritesTheLoadedLineAndItsRowAtOnce) {
    TDefsDialog d;
    d.Open(DefsLines({ZVDefsFixture::kA4Line, kDefsInches}));
    // SpinEdNuVer holds the columns (3) and SpinEdNuHor the rows (7), the last two fields of the
    // line in that order.
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpinEdNuVer")->text(), QStringLiteral("3"));
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpinEdNuHor")->text(), QStringLiteral("7"));
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatDiHor")->text(), QStringLiteral("4,00"));
    // Selecting the whole text first makes the typed keys replace "60,00"; otherwise they would be
    // inserted into it.
    ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatWidth")->selectAll();
    QTest::keyClicks(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatWidth"), QStringLiteral("62,5"));
    const QStringList fields = d.Fields(0);
    // The field takes the text as typed, "62,5", and is not padded to the two decimals that Add
    // writes.
    EXPECT_EQ(fields[ZVDefField::Width], QStringLiteral("62,5"));
    EXPECT_EQ(d.Root(0)->child(3)->text(0), QStringLiteral("62,5"));
    EXPECT_EQ(d.Root(0)->text(3), QStringLiteral("62,5 x 35,00"));
    EXPECT_EQ(d.Dialog->Lines()[1], kDefsInches);
    // Equal cache keys mean that the two icons share the same data: both definitions are still
    // rectangles, shape 0.
    EXPECT_EQ(d.Root(0)->icon(0).cacheKey(), d.Root(1)->icon(0).cacheKey());
    ControlByName<QRadioButton>(*d.Dialog, "RaBuCircle")->click();
    EXPECT_EQ(d.Fields(0)[ZVDefField::Shape], QStringLiteral("1"));
    // The root shows the circular label now, the other one still the rectangle.
    EXPECT_NE(d.Root(0)->icon(0).cacheKey(), d.Root(1)->icon(0).cacheKey());
    // Changing the shape rewrites the line again, and the width typed earlier must survive that
    // second rewrite.
    EXPECT_EQ(d.Fields(0)[ZVDefField::Width], QStringLiteral("62,5"));
}

TEST(ZorvekDefs, ALengthOfAThousandAndMoreRoundTripsThroughAddAndAssign) {
    TDefsDialog d;
    d.Lab.Measure().SetPaperName(QStringLiteral("Usuario"));
    // 1234.5 has an exact binary form, so the value can be compared without a tolerance further
    // down.
    d.Lab.Measure().SetPaperWidth(1234.5f);
    d.Open();
    ControlByName<QPushButton>(*d.Dialog, "ButAddDef")->click();
    // The line has a decimal comma but no thousands separator: "1234,50", not "1.234,50".
    EXPECT_EQ(d.Fields(0)[ZVDefField::PaperWidth], QStringLiteral("1234,50"));
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatPaWidth")->Value(), 1234.5);
    EXPECT_TRUE(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatPaWidth")->isEnabled());
    // A different width is put in the lab first, so that the 123450 hundredths checked below
    // (1234.5 mm x 100) can only come from the assignment.
    d.Lab.Measure().SetPaperWidth(300);
    ControlByName<QPushButton>(*d.Dialog, "ButSetCurrent")->click();
    EXPECT_EQ(d.Lab.Measure().PaperWidthHundredths(), 123450);
}

TEST(ZorvekDefs, ChoosingAPaperWritesItsSizeInTheDefinitionsUnit) {
    TDefsDialog d;
    d.Open(DefsLines({kDefsInches}));
    EXPECT_FALSE(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatPaWidth")->isEnabled());
    ControlByName<QComboBox>(*d.Dialog, "CBoxPaperName")->setCurrentText(QStringLiteral("LETTER"));
    // Fields splits the line afresh at each call, so this list is a snapshot and does not follow
    // later edits.
    QStringList fields = d.Fields(0);
    EXPECT_EQ(fields[ZVDefField::Paper], QStringLiteral("LETTER"));
    // The definition is in inches, so the paper's size is written as 8,5 x 11; in millimetres it
    // would be 215,9 x 279,4.
    EXPECT_EQ(fields[ZVDefField::PaperWidth], QStringLiteral("8,5"));
    EXPECT_EQ(fields[ZVDefField::PaperHeight], QStringLiteral("11"));
    EXPECT_EQ(d.Root(0)->text(1), QStringLiteral("LETTER"));
    EXPECT_EQ(d.Root(0)->text(2), QStringLiteral("8,5 x 11"));
    EXPECT_FALSE(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatPaWidth")->isEnabled());
    ControlByName<QComboBox>(*d.Dialog, "CBoxPaperName")->setCurrentText(QStringLiteral("Usuario"));
    EXPECT_TRUE(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatPaWidth")->isEnabled());
    EXPECT_TRUE(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatPaHeight")->isEnabled());
    // Switching to the user's paper opens the size for typing but keeps the last one, LETTER's
    // 8,5, as the starting value.
    EXPECT_EQ(d.Fields(0)[ZVDefField::PaperWidth], QStringLiteral("8,5"));
}

// A paper the table does not name is the user's size: its size is typed and
// assigned as typed.
TEST(ZorvekDefs, ADefinitionOfAPaperNotInTheTableHasItsSizeToType) {
    TDefsDialog d;
    d.Open(DefsLines({QStringLiteral("^x^|0|^Folio raro^|0|123,5|456,25|60|35|4|4|5|10|3|7")}));
    auto* papers = ControlByName<QComboBox>(*d.Dialog, "CBoxPaperName");
    auto* width = ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatPaWidth");
    auto* height = ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatPaHeight");
    // Index -1 is the combo box's "no item": the name matches no entry, yet the size edits must be
    // enabled as they are for the user's paper.
    EXPECT_EQ(papers->currentIndex(), -1);
    ASSERT_TRUE(width->isEnabled());
    ASSERT_TRUE(height->isEnabled());
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("150,5"));
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("250"));
    EXPECT_EQ(d.Fields(0)[ZVDefField::PaperWidth], QStringLiteral("150,5"));
    EXPECT_EQ(d.Fields(0)[ZVDefField::PaperHeight], QStringLiteral("250"));
    ControlByName<QPushButton>(*d.Dialog, "ButSetCurrent")->click();
    EXPECT_EQ(d.Lab.Measure().PaperWidthHundredths(), 15050);
    EXPECT_EQ(d.Lab.Measure().PaperHeightHundredths(), 25000);
    // The unknown name goes to the lab unchanged along with the typed size, where 150,5 mm became
    // 15050 hundredths.
    EXPECT_EQ(d.Lab.Measure().PaperName(), QStringLiteral("Folio raro"));
}

TEST(ZorvekDefs, AssignSetsTheUnitsBeforeTheLengthsInsideOneUpdate) {
    TDefsDialog d;
    TFakeEditor editor;
    d.Lab.SetEditor(&editor);
    d.Open(DefsLines({kDefsCentimetres}));
    // Drops whatever was recorded while the dialog opened, so that the first call checked below
    // belongs to the assignment.
    editor.Calls.clear();
    ControlByName<QPushButton>(*d.Dialog, "ButSetCurrent")->click();
    const TZVMeasure& m = d.Lab.Measure();
    EXPECT_EQ(d.Lab.Units(), TZVUnits::unCM);
    // 6,5 cm is 65 mm, or 6500 hundredths of a millimetre. Were the length set while the lab still
    // counted in millimetres, 6,5 would come out as 650.
    EXPECT_EQ(m.WidthHundredths(), 6500);
    EXPECT_EQ(m.HeightHundredths(), 3500);
    EXPECT_EQ(m.PaperWidthHundredths(), 21000);
    EXPECT_EQ(d.Lab.PrintInfo().PaperSize, 9);
    EXPECT_EQ(m.DiHorHundredths(), 400);
    EXPECT_EQ(m.MarTopHundredths(), 1000);
    EXPECT_EQ(m.NuVer(), 2);
    EXPECT_EQ(m.NuHor(), 5);
    // Guards the call to first() below, which needs a list that is not empty.
    ASSERT_FALSE(editor.Calls.isEmpty());
    EXPECT_EQ(editor.Calls.first(), QStringLiteral("BeginUpdate"));
    EXPECT_TRUE(editor.Calls.contains(QStringLiteral("EndUpdate(true)")));
    // The editor is declared after the fixture and so is destroyed before it; the lab must let go
    // of the pointer while the editor still exists.
    d.Lab.SetEditor(nullptr);
}

TEST(ZorvekDefs, AUserOrUnknownPaperTakesCode256AndTheDefinitionsSize) {
    // The user's paper is recognised in either case, and a name outside the table is treated the
    // same way.
    for (const char* paper : {"Usuario", "usuario", "Folio raro"}) {
        TDefsDialog d;
        const QString line =
            QStringLiteral("^x^|0|^%1^|0|123,5|456,25|60|35|4|4|5|10|3|7").arg(QString::fromLatin1(paper));
        d.Open(DefsLines({line}));
        ControlByName<QPushButton>(*d.Dialog, "ButSetCurrent")->click();
        EXPECT_EQ(d.Lab.PrintInfo().PaperSize, 256) << paper;
        // The name is kept as the definition spells it, so "usuario" stays in lower case.
        EXPECT_EQ(d.Lab.Measure().PaperName(), QString::fromLatin1(paper));
        EXPECT_EQ(d.Lab.Measure().PaperWidthHundredths(), 12350) << paper;
        EXPECT_EQ(d.Lab.Measure().PaperHeightHundredths(), 45625) << paper;
    }
}

TEST(ZorvekDefs, DeletingFromAValueRowRemovesTheWholeDefinition) {
    TDefsDialog d;
    // The answer has to be queued before the click, because the dialog asks its question while
    // handling it.
    d.UI.Services.Script({TUIAnswer::Yes()});
    d.Open(DefsLines({kDefsInches, ZVDefsFixture::kA4Line, kDefsCentimetres}));
    // The selected node is a value row under the second definition; the deletion must act on its
    // parent as a whole.
    ControlByName<TZVDefsTree>(*d.Dialog, "TV")->setCurrentItem(d.Root(1)->child(4));
    ControlByName<QPushButton>(*d.Dialog, "ButDeleteDef")->click();
    EXPECT_EQ(d.UI.Services.Questions(), QStringList({QStringLiteral("¿Eliminar definición de etiqueta?")}));
    EXPECT_EQ(d.Dialog->Lines(), QStringList({kDefsInches, kDefsCentimetres}));
    EXPECT_EQ(ControlByName<TZVDefsTree>(*d.Dialog, "TV")->topLevelItemCount(), 2);
    EXPECT_EQ(d.Dialog->CurrentRow(), -1);
    // Nothing is loaded: the edits change no line until a node is chosen.
    ControlByName<QLineEdit>(*d.Dialog, "EdLabName")->setText(QStringLiteral("ignored"));
    EXPECT_EQ(d.Dialog->Lines(), QStringList({kDefsInches, kDefsCentimetres}));
    // The centimetre definition has moved up from row 2 to row 1, so the row number must follow
    // the shortened list.
    ControlByName<TZVDefsTree>(*d.Dialog, "TV")->setCurrentItem(d.Root(1));
    EXPECT_EQ(d.Dialog->CurrentRow(), 1);
    EXPECT_EQ(ControlByName<QLineEdit>(*d.Dialog, "EdLabName")->text(), QStringLiteral("Cm"));
}

TEST(ZorvekDefs, AValueRowHighlightsItsLegendLine) {
    TDefsDialog d;
    d.Open(DefsLines({ZVDefsFixture::kA4Line}));
    const QColor red(Qt::red);
    // Line C, the label width, runs along y 76 from x 20 to 89.
    ControlByName<TZVDefsTree>(*d.Dialog, "TV")->setCurrentItem(d.Root(0)->child(3));
    // The current value is a field index in the line, not the child's position: child 3 shows
    // field 6, the label width.
    EXPECT_EQ(d.Dialog->CurrentVal(), 6);
    EXPECT_EQ(d.Dialog->Legend().pixelColor(30, 76), red);
    // A root stands for no single value, so selecting it must turn the line back to grey.
    ControlByName<TZVDefsTree>(*d.Dialog, "TV")->setCurrentItem(d.Root(0));
    EXPECT_NE(d.Dialog->Legend().pixelColor(30, 76), red);
    EXPECT_EQ(d.Dialog->Legend().pixelColor(30, 76), QColor(0x80, 0x80, 0x80));
}

TEST(ZorvekDefs, AnInPlaceEditOfTheColumnsRowStoresAWholeNumberOnly) {
    TDefsDialog d;
    d.Open(DefsLines({ZVDefsFixture::kA4Line}));
    QTreeWidgetItem* columns = d.Root(0)->child(9);
    ControlByName<TZVDefsTree>(*d.Dialog, "TV")->setCurrentItem(columns);
    // Setting the item's text from code makes the tree report a change, just as an edit typed in
    // the row does when committed.
    columns->setText(0, QStringLiteral("4"));
    EXPECT_EQ(d.Fields(0)[ZVDefField::Columns], QStringLiteral("4"));
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpinEdNuVer")->text(), QStringLiteral("4"));
    columns->setText(0, QStringLiteral("abc"));
    EXPECT_EQ(d.UI.Services.Messages(), QStringList({QStringLiteral("'abc' is not a valid integer value")}));
    // The rejected text is replaced by the last accepted value, 4, in the row as well as in the
    // line.
    EXPECT_EQ(columns->text(0), QStringLiteral("4"));
    EXPECT_EQ(d.Fields(0)[ZVDefField::Columns], QStringLiteral("4"));
    // The root's name edits the definition's name.
    d.Root(0)->setText(0, QStringLiteral("Renamed"));
    EXPECT_EQ(d.Fields(0)[ZVDefField::Name], QStringLiteral("Renamed"));
    EXPECT_EQ(ControlByName<QLineEdit>(*d.Dialog, "EdLabName")->text(), QStringLiteral("Renamed"));
}

TEST(ZorvekDefs, ATypedUnitNamingNoUnitCountsAsMillimetres) {
    TDefsDialog d;
    d.Open(DefsLines({kDefsInches}));
    // The step of the length edits depends on the unit: 0.05 in inches here, 0.01 once the unit
    // counts as millimetres.
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatWidth")->Increment(), 0.05);
    ControlByName<QComboBox>(*d.Dialog, "cBoxUnits")->setEditText(QStringLiteral("furlongs"));
    // The line stores the unit's code and not the typed word; text that names no unit gives 0.
    EXPECT_EQ(d.Fields(0)[ZVDefField::Units], QStringLiteral("0"));
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatWidth")->Increment(), 0.01);
    ControlByName<QComboBox>(*d.Dialog, "cBoxUnits")->setEditText(QStringLiteral("cm"));
    EXPECT_EQ(d.Fields(0)[ZVDefField::Units], QStringLiteral("2"));
    // Columns and rows are counts, so their edits step by 1 with no decimals whatever the unit of
    // the lengths.
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpinEdNuHor")->Increment(), 1);
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpinEdNuHor")->Digits(), 0);
}

TEST(ZorvekDefs, TheDialogsDecimalCommaLeavesTheApplicationsSeparators) {
    // A default QLocale copies the application's locale as it is now, so it has to be taken before
    // the dialog exists.
    const QLocale before;
    TDefsDialog d;
    d.Open(DefsLines({ZVDefsFixture::kA4Line}));
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(*d.Dialog, "SpEdFloatPaWidth")->text(), QStringLiteral("210,00"));
    EXPECT_EQ(QLocale().decimalPoint(), before.decimalPoint());
    EXPECT_EQ(QLocale().groupSeparator(), before.groupSeparator());
    EXPECT_EQ(QString::number(2.5), QStringLiteral("2.5"));
}

TEST(ZorvekDefs, DamagedFilesGiveAMessageOrASkippedLineAndNoCrash) {
    QByteArray binary;
    for (int i = 0; i < 256; ++i) binary.append(char(i));
    QByteArray manyFields("^x^");
    // Together with the name this makes a line of 100001 fields, far more than the 14 of a
    // definition.
    for (int i = 0; i < 100000; ++i) manyFields.append("|a");
    // One bad line stops after three fields, the other has a letter where the paper width belongs.
    // Both are left out of the tree but stay in the file.
    const QByteArray malformed = DefsLines({kDefsInches, QStringLiteral("^short^|0|A4"),
                                            QStringLiteral("^x^|0|A4|a|1|2|3|4|5|6|7|8|9|10"), kDefsCentimetres});
    struct Case {
        const char* name;
        QByteArray bytes;
        int roots;
        bool message;
        bool keptAsItWas;
    };
    // The UTF-16 case passes its length, 5, because the text contains zero bytes: after the mark
    // come two whole characters and half of a third.
    const Case cases[] = {
        {"malformed lines between good ones", malformed, 2, false, true},
        {"UTF-16 cut inside a character", QByteArray("\xFF\xFE") + QByteArray("a\0b\0c", 5), 0, true, true},
        {"binary bytes", binary, 0, false, false},
        {"a line of 10^5 fields", manyFields + "\r\n" + DefsLines({kDefsInches}), 1, false, true},
    };
    for (const Case& c : cases) {
        TDefsDialog d;
        d.Open(c.bytes);
        EXPECT_EQ(ControlByName<TZVDefsTree>(*d.Dialog, "TV")->topLevelItemCount(), c.roots) << c.name;
        EXPECT_EQ(!d.UI.Services.Messages().isEmpty(), c.message) << c.name;
        // A file that gives a message on opening also disables Add, so no new definition can be
        // put on top of content that was not read.
        EXPECT_EQ(ControlByName<QPushButton>(*d.Dialog, "ButAddDef")->isEnabled(), !c.message) << c.name;
        d.Close();
        if (c.keptAsItWas) {
            // Even the file that could not be decoded must be unchanged after Close; the binary
            // case is the one whose bytes are not compared.
            EXPECT_EQ(d.Bytes(), c.bytes) << c.name;
        }
    }
}

TEST(ZorvekDefs, ABlockedSaveIsAMessageAndKeepsTheOldFile) {
    TDefsDialog d;
    const QByteArray old = DefsLines({kDefsInches});
    d.Open(old);
    // The long name makes the new file exceed the 64 bytes allowed below, so the save is bound to
    // fail.
    ControlByName<QLineEdit>(*d.Dialog, "EdLabName")->setText(QString(4096, QLatin1Char('x')));
    {
        // The limit holds for the whole process, so it lives in a block around Close alone and is
        // lifted before the results are read and reported.
        const ZVDefsFixture::TFileSizeLimit limit(64);
        d.Close();
    }
    // The old content, 50 bytes with its line end, must be complete: a failed save may neither
    // truncate nor partly overwrite it.
    EXPECT_EQ(d.Bytes(), old);
    ASSERT_EQ(d.UI.Services.Messages().size(), 1);
    EXPECT_TRUE(d.UI.Services.Messages()[0].contains(QStringLiteral("left as it was")));
}
