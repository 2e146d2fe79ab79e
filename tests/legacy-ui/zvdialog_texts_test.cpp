/*
 * Opens the legacy dialogs on labels with a chosen translation file and checks the language of
 * what they show, ask and report. An empty file name selects Spanish; a file without the dialogs'
 * keys selects English. DialogCases pairs a dialog's table of control texts with a callback that
 * builds the label and dialog, hands the live window to a reader (ShownTexts or Captions) and
 * returns the strings read, so nothing outlives the call. The first two tests run over those
 * cases. The last two click buttons and look at the resulting boxes, once as real Qt windows and
 * once as entries recorded by scripted UI services.
 */
#include "component/widget_ui_services.h"
#include "legacy-ui/prlist.h"
#include "legacy-ui/prpara.h"
#include "legacy-ui/prpoly.h"
#include "legacy-ui/prqrpoly.h"
#include "legacy-ui/prsym.h"
#include "legacy-ui/prtable.h"
#include "legacy-ui/prtext.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvedtext.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvbaselab_counter.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvlab.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "legacy/zvtext.h"
#include "tests/component/control_by_name.h"
#include "tests/legacy-ui/design_lab_fixture.h"
#include "tests/legacy-ui/zorvekdefs_fixture.h"
#include "tests/legacy-ui/zvabprop_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every text a user reads on aWindow: its title, the tabs, labels, buttons
// and their hints, group titles, menu items, tree headings, and the entries of
// the lists named in aLists (the others show data).
QStringList ShownTexts(const QWidget& aWindow, const QSet<QString>& aLists) {
    // findChildren searches the whole widget tree and ignores visibility, so texts on hidden tab
    // pages are collected too, and a dialog can be read without being shown. Empty strings, such
    // as unset tooltips, stay in the result; callers filter them out.
    QStringList texts{aWindow.windowTitle()};
    for (const QTabWidget* tabs : aWindow.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    for (const QLabel* label : aWindow.findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : aWindow.findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip();
    for (const QGroupBox* group : aWindow.findChildren<QGroupBox*>()) texts << group->title();
    // Separators are skipped because they are not menu entries a user reads.
    for (const QAction* action : aWindow.findChildren<QAction*>())
        if (!action->isSeparator()) texts << action->text();
    for (const QTreeWidget* tree : aWindow.findChildren<QTreeWidget*>())
        for (int i = 0; i < tree->columnCount(); ++i) texts << tree->headerItem()->text(i);
    // A combo box is read only if its object name is in aLists, since its entries may be data such
    // as font names, which belong to neither language. With an empty set no list entries are read.
    for (const QComboBox* list : aWindow.findChildren<QComboBox*>())
        if (aLists.contains(list->objectName()))
            for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    return texts;
}

// A text without its range of codes ("[0-240]   "), its legend letter
// ("A : ") and its closing colon.
QString TextCore(QString aText) {
    // The patterns are static so that they are compiled once, on the first call.
    static const QRegularExpression range(QStringLiteral("^\\[\\d+-\\d+\\]\\s+"));
    static const QRegularExpression letter(QStringLiteral("^[A-J] : "));
    static const QRegularExpression colon(QStringLiteral(":\\s*$"));
    // The order matters: the letter pattern is anchored to the start, so it can match behind a
    // range only once the range is gone. "[0-240]   A : Code:" becomes "A : Code:", then "Code:",
    // then "Code". Blanks before a closing colon stay, so "Code : " becomes "Code ".
    return aText.remove(range).remove(letter).remove(colon);
}

// A text a user reads as words; a single letter ("B", "I", "U") is a glyph.
bool IsWords(const QString& aText) {
    // The size test runs before the letter search, so "B" is rejected at once. Longer texts
    // without a letter, such as "10" or "...", are rejected as well, while "1a" counts as words.
    return aText.size() > 1 && std::any_of(aText.begin(), aText.end(), [](QChar c) { return c.isLetter(); });
}

// The captions of aWindow's labels, buttons and group boxes that read as
// words, each in lower case without its mnemonic and closing colon, after the
// object name of the panel, page or group that holds it ("parent|caption").
QStringList Captions(const QWidget& aWindow) {
    QStringList captions;
    const auto add = [&](const QWidget* aControl, QString aText) {
        // The ampersand goes first, because a mnemonic at the start, as in "&A : Code", would keep
        // the anchored letter pattern from matching. What is left after TextCore decides: a bare
        // legend "A : " shrinks to nothing and is not listed.
        if (aText = TextCore(aText.remove(u'&')); IsWords(aText))
            captions << QStringLiteral("%1|%2").arg(aControl->parentWidget()->objectName(), aText.toLower());
    };
    for (const QLabel* label : aWindow.findChildren<QLabel*>()) add(label, label->text());
    for (const QAbstractButton* button : aWindow.findChildren<QAbstractButton*>()) add(button, button->text());
    for (const QGroupBox* group : aWindow.findChildren<QGroupBox*>()) add(group, group->title());
    return captions;
}

// Texts read from a window (ShownTexts, Captions).
using TTextsOf = std::function<QStringList(const QWidget& aWindow)>;
// A dialog opened on a label whose translation file is aFile: its texts that aRead reads.
using TDialogTexts = std::function<QStringList(const QString& aFile, const TTextsOf& aRead)>;

// Builds the opener for a dialog D that edits one element E. The label, element and dialog are
// created anew on each call, and aIni connects the last two. aIni is captured by value because the
// returned function runs long after ElementDialog has returned.
template <typename E, typename D>
TDialogTexts ElementDialog(std::function<void(D&, E&)> aIni) {
    return [aIni](const QString& aFile, const TTextsOf& aRead) {
        TZVLab lab;
        // Set before the element is added and the dialog initialised, so that the choice of
        // language is already in place when either of them looks it up.
        lab.IniTranslate = aFile;
        // The label takes the element over through the unique_ptr; the reference stays usable
        // while lab lives. The dialog is declared after lab and so is destroyed first, never left
        // pointing at a dead element.
        E& element = lab.Add(std::make_unique<E>(lab));
        D dialog;
        aIni(dialog, element);
        // The reader must run here, while the dialog still exists. It returns strings by value, so
        // they survive the dialog.
        return aRead(dialog);
    };
}

// TPropPara serves several element types, each with its own pointer field. aField selects the
// field to fill and aKind tells Ini which variant to show, so the two must match: kind 2 goes with
// FPdf, for example. The table in DialogCases has to use the same number in TPropPara::Texts.
template <typename E>
TDialogTexts CodeDialog(int16_t aKind, E* TPropPara::*aField) {
    return ElementDialog<E, TPropPara>([aKind, aField](TPropPara& d, E& e) {
        // The field is filled before Ini, which receives just the kind and has no other way here
        // to learn which element to edit.
        d.*aField = &e;
        d.Ini(aKind, false);
    });
}

// A translation file that has none of the dialogs' keys.
QString NoKeysFile(const QTemporaryDir& aFolder) {
    // The file lives in the caller's temporary folder and vanishes with it, so the folder must
    // outlive each dialog that reads the file.
    const QString name = aFolder.filePath(QStringLiteral("no keys.ini"));
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // A section heading with no keys under it: the file exists and can be read, yet each lookup in
    // it finds nothing. QFile's destructor flushes and closes it on return, before a dialog opens
    // it.
    file.write("[dialogs]\n");
    return name;
}

// One dialog in one state. Rows is the dialog's own table of control names with their Spanish and
// English texts, the reference for the language test; Texts opens the dialog and reads it.
struct TDialogCase {
    const char* Name;
    std::vector<TZVControlText> Rows;
    TDialogTexts Texts;
};

// Every legacy dialog, opened on a label whose translation file is given.
std::vector<TDialogCase> DialogCases() {
    // The same dialog class may appear several times with different elements or kinds, so that
    // variants which show other controls are checked too. A new dialog needs an entry here to be
    // covered by the first two tests.
    return {
        {"poly text", TPropPoly::Texts(),
         ElementDialog<TZVPolyText, TPropPoly>([](TPropPoly& d, TZVPolyText& e) { d.Ini(nullptr, &e); })},
        {"QR poly", TPropQrPoly::Texts(),
         ElementDialog<TZVQRCodePoly, TPropQrPoly>([](TPropQrPoly& d, TZVQRCodePoly& e) { d.Ini(nullptr, &e); })},
        {"symbol", TPropSym::Texts(),
         ElementDialog<TZVSymbol, TPropSym>([](TPropSym& d, TZVSymbol& e) { d.Ini(false, nullptr, &e); })},
        {"pictogram", TPropSym::Texts(), ElementDialog<TZVSymbol, TPropSym>([](TPropSym& d, TZVSymbol& e) {
             // The number is set before Ini, so the dialog opens on a symbol that differs from the
             // default one of the entry above while using the same table of texts.
             e.SetNumber(20);
             d.Ini(false, nullptr, &e);
         })},
        {"paragraph", TPropPara::Texts(1), CodeDialog<TZVParagraph>(1, &TPropPara::FPara)},
        {"PDF417", TPropPara::Texts(2), CodeDialog<TZVPdf417>(2, &TPropPara::FPdf)},
        {"Data Matrix", TPropPara::Texts(3), CodeDialog<TZVDataMatrix>(3, &TPropPara::FDMa)},
        {"QR code", TPropPara::Texts(4), CodeDialog<TZVQRCode>(4, &TPropPara::FQRc)},
        {"table", TPropTable::Texts(),
         ElementDialog<TZVTable, TPropTable>([](TPropTable& d, TZVTable& e) { d.Ini(nullptr, &e); })},
        {"label properties", TFPropLab::Texts(),
         [](const QString& aFile, const TTextsOf& aRead) {
             // The fixture supplies both label and dialog. The translation file has to be set
             // between its construction and Open, as Open is what brings the dialog up.
             TPropDialog d;
             d.Lab.IniTranslate = aFile;
             d.Open();
             return aRead(d.Dialog);
         }},
        {"label definitions", TFLabelDefs::Texts(),
         [](const QString& aFile, const TTextsOf& aRead) {
             ZVDefsFixture::TDialog d;
             d.Lab.IniTranslate = aFile;
             d.Open();
             return aRead(*d.Dialog);
         }},
        {"text editor", TZvEdText::Texts(),
         [](const QString& aFile, const TTextsOf& aRead) {
             // The declaration order sets the lifetimes: window is destroyed first, then the
             // editor it was given, then the label the editor points to.
             TZVLab lab;
             lab.IniTranslate = aFile;
             TZVEditor editor;
             editor.SetZorvek(&lab);
             TZvEdText window;
             window.IniEditor(QStringLiteral("text"), QStringLiteral("Arial"), &editor);
             return aRead(window);
         }},
        {"input form", TZVIntroForm::Texts(),
         [](const QString& aFile, const TTextsOf& aRead) {
             TZVLab lab;
             lab.IniTranslate = aFile;
             TFIntroText form;
             form.FZVab = &lab;
             form.IniEditor(QStringLiteral("Qty"), QStringLiteral("7"));
             // The caption is the field asked for.
             QStringList texts = aRead(form);
             // "Qty" is data passed in above, so it stands in neither language column and would
             // fail the language test. The value "7" needs no such step, because IsWords rejects a
             // single character. Entries from Captions carry a parent prefix and are not touched.
             texts.removeAll(QStringLiteral("Qty"));
             return texts;
         }},
    };
}

}  // namespace

// Without a translation file every dialog shows its Spanish texts only; with a
// file that has none of the keys, its English texts only.
TEST(ZVDialogTexts, EachDialogShowsOneLanguage) {
    const std::vector<TDialogCase> cases = DialogCases();
    QTemporaryDir folder;
    const QString noKeys = NoKeysFile(folder);
    for (const TDialogCase& c : cases) {
        QSet<QString> lists;
        // All control names go in, whatever the control's type; ShownTexts compares them with
        // combo boxes alone, so the other names have no effect. A list without a row in the table
        // is thereby treated as data.
        for (const TZVControlText& row : c.Rows) lists << QLatin1String(row.Control);
        for (const bool spanish : {true, false}) {
            QSet<QString> column;
            // Just the column of the language under test is gathered. A text left in the other
            // language then fails, unless both columns hold the same wording. The texts are
            // decoded as UTF-8 because the Spanish ones have accented letters.
            for (const TZVControlText& row : c.Rows)
                column << QString::fromUtf8(spanish ? row.Text.Spanish : row.Text.English);
            const char* language = spanish ? "Spanish" : "English";
            const QStringList shown = c.Texts(spanish ? QString() : noKeys,
                                              [&](const QWidget& aWindow) { return ShownTexts(aWindow, lists); });
            int words = 0;
            for (const QString& text : shown) {
                if (!IsWords(text)) continue;
                ++words;
                // The exact text is tried first, since a table entry may itself end in a colon.
                // The stripped form then accepts decorated captions: "[0-240]   Code" passes if
                // the column has "Code".
                EXPECT_TRUE(column.contains(text) || column.contains(TextCore(text)))
                    << c.Name << ", " << language << ": \"" << text.toStdString() << "\"";
            }
            // Guards against an empty pass: a dialog that showed no words at all would get through
            // the loop above without one failed check.
            EXPECT_GE(words, 2) << c.Name << ", " << language;
        }
    }
}

// A user tells a dialog's controls apart by their captions, in either language.
TEST(ZVDialogTexts, NoTwoControlsOfADialogShareACaption) {
    QTemporaryDir folder;
    const QString noKeys = NoKeysFile(folder);
    for (const TDialogCase& c : DialogCases()) {
        for (const QString& file : {QString(), noKeys}) {
            // Captions are lower-cased and stripped, so "Code:" and "&code" under the same parent
            // clash, while the same word under differently named parents does not.
            const QStringList captions = c.Texts(file, Captions);
            QSet<QString> seen;
            for (const QString& caption : captions) {
                EXPECT_FALSE(seen.contains(caption)) << c.Name << ", " << (file.isEmpty() ? "Spanish" : "English")
                                                     << ": \"" << caption.toStdString() << "\" twice";
                seen << caption;
            }
        }
    }
}

// The input boxes that the dialogs ask through the UI services, as Qt's
// windows show them: caption, prompt and buttons in the dialog's language.
TEST(ZVDialogTexts, InputBoxesShowTheirDialogsLanguage) {
    QTemporaryDir folder;
    const QString noKeys = NoKeysFile(folder);
    struct Case {
        const char* Name;
        // Must bring up exactly one modal input box and return once it is closed. The services are
        // passed in for cases whose fixture installs its own and has to be overridden.
        std::function<void(const QString& aFile, TUIServices& aServices)> Ask;
        QStringList Spanish, English;  // every text the box shows
    };
    const Case cases[] = {
        {"question",
         [](const QString& aFile, TUIServices&) {
             TDesignBench bench;
             bench.Lab.IniTranslate = aFile;
             // The question is asked while the label prints, so Print is the call that blocks
             // until the box is closed.
             bench.Lab.Add(std::make_unique<TZVAskText>(bench.Lab)).SetQuestion(QStringLiteral("Lot?"));
             bench.Lab.Print();
         },
         {"RESPUESTA A PREGUNTA", "Lot?", "&Aceptar", "&Cancelar"},
         {"WRITE ANSWER TO QUESTION", "Lot?", "OK", "Cancel"}},
        {"poly text part",
         [](const QString& aFile, TUIServices&) {
             TZVLab lab;
             lab.IniTranslate = aFile;
             TZVPolyText& poly = lab.Add(std::make_unique<TZVPolyText>(lab));
             TPropPoly dialog;
             dialog.Ini(nullptr, &poly);
             ControlByName<QPushButton>(dialog, "BuAdd")->click();
         },
         {"Añadir nuevo texto", "Texto : ", "&Aceptar", "&Cancelar"},
         {"Add new text", "Text : ", "OK", "Cancel"}},
        {"counter",
         [](const QString& aFile, TUIServices& aServices) {
             TPropDialog d;
             // The order matters: d puts its own services in place when it is constructed, so the
             // real ones must be installed after it to be in force at the click. The scope also
             // ends before d is destroyed.
             const TUIServicesScope scope(aServices);  // over the fixture's own
             d.Lab.IniTranslate = aFile;
             d.Open(1);
             ControlByName<QPushButton>(d.Dialog, "ButAddCounter")->click();
         },
         {"Nombre contador", "Nombre", "&Aceptar", "&Cancelar"},
         {"Counter name", "Name", "OK", "Cancel"}},
    };
    for (const Case& c : cases) {
        for (const bool spanish : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.Name << ", " << (spanish ? "Spanish" : "English"));
            TWidgetUIServices services;
            const TUIServicesScope scope(services);
            QStringList shown;
            QTimer box;
            box.setSingleShot(true);
            // Runs inside the box's own event loop, as the click or print that opened it is still
            // blocked. It reads the texts and then rejects the box, which lets that call return.
            QObject::connect(&box, &QTimer::timeout, [&] {
                auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                // ASSERT leaves just this lambda, not the test. If no input box is active, shown
                // stays empty and the comparison below fails as well.
                ASSERT_NE(input, nullptr);
                for (const QString& text : ShownTexts(*input, {}))
                    if (!text.isEmpty()) shown << text;
                input->reject();
            });
            // Started before Ask, because Ask does not return while the box is open. A zero
            // timeout waits for the next event loop to run, which is the one the modal box starts.
            box.start(0);
            c.Ask(spanish ? QString() : noKeys, services);
            // Both lists are sorted because the order in which child widgets are found is not part
            // of what is tested. Repeated texts still count, as the lists keep duplicates.
            shown.sort();
            QStringList expected = spanish ? c.Spanish : c.English;
            expected.sort();
            EXPECT_EQ(shown, expected);
        }
    }
}

// What the dialogs ask and say follows the same choice as their controls.
TEST(ZVDialogTexts, QuestionsAndMessagesShowTheDialogsLanguage) {
    QTemporaryDir folder;
    const QString noKeys = NoKeysFile(folder);
    struct Case {
        QString file;
        QStringList polyTexts;     // deleting the only part, then adding one
        QString counters;          // adding an eleventh counter
        QString counterQuestion;   // adding a counter
        QString newDefinition;     // the name of a definition added
        QString deleteDefinition;  // deleting it
    };
    const Case cases[] = {
        {QString(),
         {QStringLiteral("No puede borrarse el elemento"), QStringLiteral("Añadir nuevo texto")},
         QStringLiteral("El número máximo de contadores es 10"),
         QStringLiteral("Nombre contador"),
         QStringLiteral("Nueva etiqueta"),
         QStringLiteral("¿Eliminar definición de etiqueta?")},
        {noKeys,
         {QStringLiteral("The element cannot be deleted"), QStringLiteral("Add new text")},
         QStringLiteral("A label has at most 10 counters"),
         QStringLiteral("Counter name"),
         QStringLiteral("New label"),
         QStringLiteral("Delete the label definition?")},
    };
    for (const Case& c : cases) {
        {
            // Declared first, so that the scripted services are in place before the dialog exists
            // and until it is gone. The separate blocks give each dialog a fresh record of
            // messages and questions.
            TKZVDialogScript ui;
            TZVLab lab;
            lab.IniTranslate = c.file;
            TZVPolyText& poly = lab.Add(std::make_unique<TZVPolyText>(lab));
            TPropPoly dialog;
            dialog.Ini(nullptr, &poly);
            // One answer is enough: the refused deletion gives a message, and only adding a part
            // asks something. Cancelling leaves the element as it was.
            ui.Services.Script({TUIAnswer::Cancel()});
            ControlByName<QPushButton>(dialog, "BuDelete")->click();
            ControlByName<QPushButton>(dialog, "BuAdd")->click();
            // Messages are listed ahead of questions whatever the order of the clicks, which is
            // why the expected list starts with the refusal.
            EXPECT_EQ(ui.Services.Messages() + ui.Services.Questions(), c.polyTexts);
        }
        {
            TPropDialog d;
            d.Lab.IniTranslate = c.file;
            d.Open(1);
            // Clicked while there is still room for a counter, so the dialog asks for a name.
            ControlByName<QPushButton>(d.Dialog, "ButAddCounter")->click();
            // The counters C1 to C10 go straight into the label, bypassing the dialog, so that the
            // next click meets the limit of 10 without ten more questions being recorded.
            for (int i = 1; i <= 10; ++i) {
                auto counter = std::make_unique<TZVCounter>();
                counter->Name = QStringLiteral("C%1").arg(i);
                d.Lab.AddCounter(std::move(counter));
            }
            ControlByName<QPushButton>(d.Dialog, "ButAddCounter")->click();
            // Exactly one question after two clicks shows that the second one stopped at the limit
            // before asking for a name; the single message shows that the first raised none.
            EXPECT_EQ(d.UI.Services.Questions(), QStringList{c.counterQuestion});
            EXPECT_EQ(d.UI.Services.Messages(), QStringList{c.counters});
        }
        {
            ZVDefsFixture::TDialog d;
            d.Lab.IniTranslate = c.file;
            d.Open();
            ControlByName<QPushButton>(*d.Dialog, "ButAddDef")->click();
            EXPECT_EQ(d.Fields(0).value(0), c.newDefinition);
            // Declines the deletion: the question is recorded whatever the answer, and its wording
            // is all that is checked here.
            d.UI.Services.SetAnswer(false);
            ControlByName<QPushButton>(*d.Dialog, "ButDeleteDef")->click();
            EXPECT_EQ(d.UI.Services.Questions(), QStringList{c.deleteDefinition});
        }
    }
}
