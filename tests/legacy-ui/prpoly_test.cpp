/*
 * Drives the compound-text property dialogs through their named child controls and checks the
 * edited element itself, not only what the dialog shows. A bench owns a label, a poly inside it
 * and a dialog already opened on that poly; a test then selects a row, types or clicks, and
 * compares the list rows with the poly's parts. List rows count from 0 and parts from 1, so row n
 * stands for part n + 1. Edits reach the poly without a confirming step, which is why the parts
 * are read straight after a control changes.
 */
#include "legacy-ui/prpoly.h"
#include "legacy-ui/prqrpoly.h"
#include "legacy-ui/zvdialogs.h"
#include "legacy-ui/zveditors.h"
#include "legacy/zvlab.h"
#include "platform/ui_services.h"
#include "tests/component/control_by_name.h"
#include "tests/component/dialog_helpers.h"
#include "tests/platform/qstring_printer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A poly text with the parts aTexts, its dialog open.
struct TPolyBench {
    // ClearElements goes first so that the poly holds just the given texts, and Ini last so that
    // the dialog fills its list from finished parts.
    explicit TPolyBench(std::initializer_list<const char*> aTexts) {
        Poly.ClearElements();
        for (const char* text : aTexts) Poly.AddPart(text, {}, {}, false);
        Dialog.Ini(nullptr, &Poly);
    }
    QStringList Lines() const {
        QStringList lines;
        for (int i = 0; i < ControlByName<QListWidget>(Dialog, "ListColumns")->count(); ++i)
            lines << ControlByName<QListWidget>(Dialog, "ListColumns")->item(i)->text();
        return lines;
    }
    QStringList Parts() const {
        QStringList texts;
        // Parts are numbered from 1 up to and including ElementCount(), unlike the list rows
        // above.
        for (int i = 1; i <= Poly.ElementCount(); ++i) texts << Poly.GetElement(i)->Text();
        return texts;
    }
    TZVLab Lab;
    // Lab owns the poly and this is a reference into it, so Lab must be declared before it. Dialog
    // is given the poly's address and comes last, so it is destroyed first.
    TZVPolyText& Poly = Lab.Add(std::make_unique<TZVPolyText>(Lab));
    TPropPoly Dialog;
};

}  // namespace

TEST(TPropPoly, AClearedTextBecomesTextAndItsNumber) {
    TPolyBench bench({"one", "two"});
    EXPECT_EQ(bench.Lines(), (QStringList{"one", "two"}));
    ControlByName<QListWidget>(bench.Dialog, "ListColumns")->setCurrentRow(1);
    EXPECT_EQ(ControlByName<QLineEdit>(bench.Dialog, "EdPolyText")->text(), "two");
    // Row 1 is part 2, hence the substitute "Text2". It goes to the part and to the list row,
    // while the edit box stays empty.
    ControlByName<QLineEdit>(bench.Dialog, "EdPolyText")->clear();
    EXPECT_EQ(bench.Parts(), (QStringList{"one", "Text2"}));
    EXPECT_EQ(bench.Lines(), (QStringList{"one", "Text2"}));
    EXPECT_EQ(ControlByName<QLineEdit>(bench.Dialog, "EdPolyText")->text(), "");
}

TEST(TPropPoly, TheOnlyPartCannotBeDeleted) {
    TKZVDialogScript ui;
    TPolyBench bench({"only"});
    ControlByName<QPushButton>(bench.Dialog, "BuDelete")->click();
    EXPECT_EQ(ui.Services.Messages(), QStringList{"No puede borrarse el elemento"});
    EXPECT_EQ(bench.Parts(), QStringList{"only"});
    TPolyBench two({"a", "b"});
    // Deleting the last row moves the selection up to row 0, so a part stays selected.
    ControlByName<QListWidget>(two.Dialog, "ListColumns")->setCurrentRow(1);
    ControlByName<QPushButton>(two.Dialog, "BuDelete")->click();
    EXPECT_EQ(two.Parts(), QStringList{"a"});
    EXPECT_EQ(two.Lines(), QStringList{"a"});
    EXPECT_EQ(ControlByName<QListWidget>(two.Dialog, "ListColumns")->currentRow(), 0);
}

TEST(TPropPoly, MovesStopAtTheEnds) {
    TPolyBench bench({"a", "b", "c"});
    EXPECT_FALSE(ControlByName<QToolButton>(bench.Dialog, "SBUp")->isEnabled());
    EXPECT_TRUE(ControlByName<QToolButton>(bench.Dialog, "SBDown")->isEnabled());
    // QAbstractButton::click() does nothing on a disabled button, so the order must stay as it is.
    ControlByName<QToolButton>(bench.Dialog, "SBUp")->click();
    EXPECT_EQ(bench.Parts(), (QStringList{"a", "b", "c"}));
    // The selection travels with the moved part, so two clicks carry the same one: a b c, then b a
    // c, then b c a.
    ControlByName<QToolButton>(bench.Dialog, "SBDown")->click();
    ControlByName<QToolButton>(bench.Dialog, "SBDown")->click();
    EXPECT_EQ(bench.Parts(), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(bench.Lines(), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(ControlByName<QListWidget>(bench.Dialog, "ListColumns")->currentRow(), 2);
    EXPECT_FALSE(ControlByName<QToolButton>(bench.Dialog, "SBDown")->isEnabled());
    ControlByName<QToolButton>(bench.Dialog, "SBDown")->click();
    EXPECT_EQ(bench.Parts(), (QStringList{"b", "c", "a"}));
    EXPECT_TRUE(ControlByName<QToolButton>(bench.Dialog, "SBUp")->isEnabled());
}

TEST(TPropPoly, AddAsksForTheTextAndAppendsThePart) {
    TKZVDialogScript ui;
    TPolyBench bench({"a"});
    // The answers are used up in order: the first click on BuAdd is cancelled and adds nothing,
    // the second gets the text. Both clicks ask the same question.
    ui.Services.Script({TUIAnswer::Cancel(), TUIAnswer::Ok("new part")});
    ControlByName<QPushButton>(bench.Dialog, "BuAdd")->click();
    EXPECT_EQ(bench.Parts(), QStringList{"a"});
    ControlByName<QPushButton>(bench.Dialog, "BuAdd")->click();
    EXPECT_EQ(ui.Services.Questions(), (QStringList{"Añadir nuevo texto", "Añadir nuevo texto"}));
    EXPECT_EQ(bench.Parts(), (QStringList{"a", "new part"}));
    EXPECT_EQ(ControlByName<QListWidget>(bench.Dialog, "ListColumns")->currentRow(), 1);
    EXPECT_EQ(ControlByName<QLineEdit>(bench.Dialog, "EdPolyText")->text(), "new part");
}

TEST(TPropPoly, ThePartsFontStyleAndColoursAreWrittenAtOnce) {
    TKZVDialogScript ui;
    TPolyBench bench({"a"});
    bench.Lab.OnGetFontListEvent = [](TZVCustomLab&, QStringList& aList) { aList = {"Alpha", "Beta"}; };
    // The bench constructor already ran Ini once, before the font handler was set; this second Ini
    // fills the font box from it.
    bench.Dialog.Ini(nullptr, &bench.Poly);
    EXPECT_EQ(ControlByName<QComboBox>(bench.Dialog, "CBoxColFont")->count(), 2);
    ControlByName<QComboBox>(bench.Dialog, "CBoxColFont")->setCurrentIndex(1);
    ControlByName<QToolButton>(bench.Dialog, "SBCBold")->click();
    ControlByName<TZvSpinEditFloat>(bench.Dialog, "SpEdCFontHeight")->setText("7.5");
    // The answer has to be queued before Choose(), which takes its colour from the script.
    ui.Services.Script({TUIAnswer::Ok(0x0000FF)});
    ControlByName<TZVColorSwatch>(bench.Dialog, "ShColFontColor")->Choose();
    const TZVDataPoly& part = *bench.Poly.GetElement(1);
    EXPECT_EQ(part.FontName(), "Beta");
    EXPECT_TRUE(part.Bold());
    EXPECT_FLOAT_EQ(part.FontHeight(), 7.5f);
    EXPECT_EQ(part.FontColor(), 0x0000FFu);
}

TEST(TPropPoly, TextsComeFromTheTranslationFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("lang.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[dialogs]\nZvRemove=Quitar\n");
    // Closing flushes the text to disk before a dialog reads it by its path.
    file.close();
    struct Case {
        QString file;
        const char* text;
        const char* remove;
        const char* caption;
    };
    // Without a file the texts are Spanish; with a file that lacks them they are English. The
    // file's one entry, ZvRemove, does not reach BuDelete, which reads "Delete" and not "Quitar".
    for (const Case& c : {Case{{}, "Texto", "&Borrar", "Propiedades Texto compuesto"},
                          Case{path, "Text", "Delete", "Compound Text Properties"}}) {
        TZVLab lab;
        // Set before Ini, since the dialog first learns of its label there.
        lab.IniTranslate = c.file;
        TZVPolyText& poly = lab.Add(std::make_unique<TZVPolyText>(lab));
        TPropPoly dialog;
        dialog.Ini(nullptr, &poly);
        EXPECT_EQ(ControlByName<QLabel>(dialog, "LabText")->text(), c.text);
        EXPECT_EQ(ControlByName<QPushButton>(dialog, "BuDelete")->text(), c.remove);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
    }
}

// Every edit of a QR poly's part assembles and encodes the code again, a
// part's setter as a read of its record does, so the file holds the code its
// parts make.
TEST(TPropQrPoly, AFormatChangeEncodesTheCodeAtOnce) {
    TZVLab lab;
    TZVQRCodePoly& qr = lab.Add(std::make_unique<TZVQRCodePoly>(lab));
    qr.AsignText(TZVDrawType::tdLab, TZVFillType::ftField);
    EXPECT_EQ(qr.Code(), "QRCode");
    TPropQrPoly dialog;
    dialog.Ini(nullptr, &qr);
    // This edit goes past the dialog: the part's own setter is enough to renew the code.
    qr.GetElement(1)->SetText("Changed");
    EXPECT_EQ(qr.Code(), "Changed");
    ControlByName<QLineEdit>(dialog, "EdFormat")->setText("0.00");
    EXPECT_EQ(qr.Code(), "Changed");
    EXPECT_EQ(qr.GetElement(1)->Format(), "0.00");
    // The AI is put in front of the part's text: "01" and "Changed" give "01Changed".
    ControlByName<QLineEdit>(dialog, "EdAI")->setText("01");
    EXPECT_EQ(qr.Code(), "01Changed");
}
