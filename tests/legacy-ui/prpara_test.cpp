/*
 * Tests the one dialog that edits the text of a paragraph, PDF417, DataMatrix or QR element. The
 * caller sets the pointer to the element, then calls Ini with the number of its kind; from then on
 * each change in MemText goes straight into the element. The tests follow that path and check the
 * element as well as the dialog, and use a hand-driven clock where time matters.
 */
#include "legacy-ui/prpara.h"
#include "legacy-ui/zvtimers.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvlab.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvqrcode.h"
#include "tests/component/control_by_name.h"
#include "tests/platform/qstring_printer.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The label takes ownership and the reference points into it, so it must not be used after the
// label is gone. The two points span a square of 2000 by 2000.
template <typename T>
T& AddCode(TZVLab& aLab) {
    T& element = aLab.Add(std::make_unique<T>(aLab));
    element.SetPoint1(500, 500);
    element.SetPoint2(2500, 2500);
    return element;
}

}  // namespace

TEST(TPropPara, EachTypedCharacterEncodesTheQRCodeAgain) {
    TZVLab lab;
    TZVQRCode& qr = AddCode<TZVQRCode>(lab);
    qr.SetCode("AB");
    TPropPara dialog;
    dialog.FQRc = &qr;
    dialog.Ini(4, false);
    EXPECT_EQ(ControlByName<QPlainTextEdit>(dialog, "MemText")->toPlainText(), "AB");
    // The cursor starts before the text, where typing C would give "CAB".
    ControlByName<QPlainTextEdit>(dialog, "MemText")->moveCursor(QTextCursor::End);
    QStringList drawn;
    for (char key : {'C', 'D'}) {
        QTest::keyClick(ControlByName<QPlainTextEdit>(dialog, "MemText"), key);
        // Noted after each key, so that a code drawn only once at the end would fail.
        drawn << qr.DrawnCode();
    }
    EXPECT_EQ(drawn, (QStringList{"ABC", "ABCD"}));
    EXPECT_EQ(qr.Code(), "ABCD");
}

// The label's translation file names the texts, also without an editor.
TEST(TPropPara, CaptionsComeFromTheLabelsTranslationFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("lang.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[dialogs]\nZvQRPro=QR-Eigenschaften\nZvOK=Gut\n");
    // Closing writes out the buffered bytes before the dialogs read the file.
    file.close();
    struct Case {
        QString file;
        int kind;
        const char* caption;
        const char* ok;
    };
    // No file gives Spanish texts. The file holds only two keys, so kinds 2 and 3 fall back to the
    // English caption, while the button and the QR caption come from the file.
    const Case cases[] = {{{}, 1, "Propiedades Párrafo", "&Aceptar"},
                          {{}, 2, "Propiedades PDF417", "&Aceptar"},
                          {path, 2, "PDF417 Properties", "Gut"},
                          {path, 3, "DataMatrix Properties", "Gut"},
                          {path, 4, "QR-Eigenschaften", "Gut"}};
    for (const Case& c : cases) {
        TZVLab lab;
        lab.IniTranslate = c.file;
        TPropPara dialog;
        // All four elements are set in every case, so the kind passed to Ini alone decides which
        // caption appears.
        dialog.FPara = &AddCode<TZVParagraph>(lab);
        dialog.FPdf = &AddCode<TZVPdf417>(lab);
        dialog.FDMa = &AddCode<TZVDataMatrix>(lab);
        dialog.FQRc = &AddCode<TZVQRCode>(lab);
        ASSERT_EQ(dialog.FZVEditor, nullptr);
        dialog.Ini(int16_t(c.kind), false);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption)) << c.kind;
        EXPECT_EQ(ControlByName<QPushButton>(dialog, "ButOK")->text(), c.ok) << c.kind;
    }
}

// FAllowUndo is false from the first change of a burst until 3 seconds after it.
TEST(TPropPara, TheUndoGateOpensThreeSecondsAfterABurstBegins) {
    // Declared before the dialog, which keeps using it, so that it is destroyed after it.
    TZVManualTimers clock;
    TZVLab lab;
    TPropPara dialog(nullptr, &clock);
    dialog.FPara = &AddCode<TZVParagraph>(lab);
    dialog.Ini(1, false);
    EXPECT_TRUE(dialog.FAllowUndo);
    ControlByName<QPlainTextEdit>(dialog, "MemText")->setPlainText("a");
    EXPECT_FALSE(dialog.FAllowUndo);
    clock.Advance(1000);
    ControlByName<QPlainTextEdit>(dialog, "MemText")->setPlainText("ab");
    EXPECT_FALSE(dialog.FAllowUndo);
    // The second change at 1000 ms does not restart the wait: at 2999 the gate is still shut, and
    // one more millisecond opens it. A restarted wait would last until 4000.
    clock.Advance(1999);
    EXPECT_FALSE(dialog.FAllowUndo);
    clock.Advance(1);
    EXPECT_TRUE(dialog.FAllowUndo);
    EXPECT_EQ(dialog.FPara->Text(), "ab");
}

// Characters outside the 8-bit code page reach the PDF417 data replaced.
TEST(TPropPara, TheCodePageTextReplacesWhatItCannotHold) {
    TZVLab lab;
    TZVPdf417& pdf = AddCode<TZVPdf417>(lab);
    TPropPara dialog;
    dialog.FPdf = &pdf;
    dialog.Ini(2, false);
    const QString typed = QStringLiteral("a€Ωb");
    ControlByName<QPlainTextEdit>(dialog, "MemText")->setPlainText(typed);
    EXPECT_EQ(dialog.WText(), typed);
    // The euro sign has a place in the code page, byte 0x80, while the omega has none and becomes
    // a question mark. WText keeps both characters as typed.
    EXPECT_EQ(dialog.AText(), QByteArray("a\x80?b"));
    EXPECT_EQ(pdf.Code(), QByteArray("a\x80?b"));
}
