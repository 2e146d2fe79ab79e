/*
 * Tests the small forms that ask for one value, a list entry, a date, a text or a number, and the
 * translation file that names their buttons. A form is filled by IniList or IniEditor, run with a
 * key press, and then read through its own accessor, which works after the dialog has closed.
 * Tests that compare formatted dates or numbers fix the locale first, as the result would
 * otherwise depend on the machine. One test needs a real screen and is skipped without it.
 */
#include "legacy-ui/prdate.h"
#include "legacy-ui/prfloat.h"
#include "legacy-ui/prlist.h"
#include "legacy-ui/prtext.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvlab.h"
#include "legacy/zvtext.h"
#include "tests/component/control_by_name.h"
#include "tests/component/dialog_helpers.h"
#include "tests/component/on_screen.h"
#include "tests/component/scoped_locale.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

TEST(TPropList, AValueNotInTheListLeavesTheTextEmpty) {
    TZVLab label;
    TZVListText& element = label.Add(std::make_unique<TZVListText>(label));
    element.SetNameList("Colours");
    struct Case {
        const char* selected;
        const char* text;
    };
    // "Purple" is not among the three entries, so the form returns an empty text and not the first
    // entry or the unknown name.
    const Case cases[] = {{"Green", "Green"}, {"Purple", ""}, {"", ""}};
    for (const Case& c : cases) {
        TPropList form;
        form.FZVab = &label;
        form.FList = &element;
        form.IniList({"Red", "Green", "Blue"}, c.selected);
        EXPECT_EQ(form.windowTitle(), "Colours");
        EXPECT_EQ(ControlByName<QComboBox>(form, "CBList")->count(), 3);
        const int result = RunShown(form, [] { KeyOnFocus(Qt::Key_Return); });
        EXPECT_EQ(result, QDialog::Accepted) << c.selected;
        EXPECT_EQ(form.SelectedText(), c.text) << c.selected;
    }
    // The list is editable: a typed value comes back as it stands.
    TPropList form;
    form.FList = &element;
    form.IniList({"Red"}, "Red");
    RunShown(form, [&] {
        ControlByName<QComboBox>(form, "CBList")->setFocus();
        // The old text is selected so that typing replaces it; otherwise "Teal" would be added to
        // "Red".
        ControlByName<QComboBox>(form, "CBList")->lineEdit()->selectAll();
        QTest::keyClicks(ControlByName<QComboBox>(form, "CBList")->lineEdit(), "Teal");
        KeyOnFocus(Qt::Key_Return);
    });
    EXPECT_EQ(form.SelectedText(), "Teal");
    // An editable QComboBox by default adds the typed text to its entries on Return. The count of
    // 1 shows that the list stays as given.
    EXPECT_EQ(ControlByName<QComboBox>(form, "CBList")->count(), 1);
}

TEST(TFIntroDate, ReturnsMidnightOfTheChosenDay) {
    // The long date format and the names of day and month come from the default locale, so it is
    // fixed for the texts compared below.
    const TScopedLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    TFIntroDate form;
    const TDateTime evening = EncodeDateTime(2024, 2, 29, 18, 30);
    form.IniEditor("Delivery", evening);
    EXPECT_EQ(form.windowTitle(), "Delivery");
    EXPECT_EQ(ControlByName<QDateEdit>(form, "DTDate")->displayFormat(), QLocale().dateFormat(QLocale::LongFormat));
    EXPECT_EQ(ControlByName<QDateEdit>(form, "DTDate")->text(), "Thursday, February 29, 2024");
    const int result = RunShown(form, [&] {
        ControlByName<QDateEdit>(form, "DTDate")->setFocus();
        KeyOnFocus(Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The time of 18:30 is dropped: the form returns the day alone, here a leap day.
    EXPECT_EQ(form.Fecha(), EncodeDateTime(2024, 2, 29));
}

TEST(TFIntroText, EnterIsOKAndEscapeCancel) {
    struct Case {
        Qt::Key key;
        int result;
    };
    for (const Case& c : {Case{Qt::Key_Return, QDialog::Accepted}, Case{Qt::Key_Enter, QDialog::Accepted},
                          Case{Qt::Key_Escape, QDialog::Rejected}}) {
        TFIntroText text;
        text.IniEditor("Name", "Ann");
        TFIntroFloat number;
        number.IniEditor("Price", 2.5, 2);
        TFIntroDate date;
        date.IniEditor("Day", 45000);
        TPropList list;
        list.IniList({"a"}, "a");
        // All four forms share the base TZVIntroForm, so one loop can send the same key to each.
        // The class name in the message tells which of them failed.
        for (TZVIntroForm* form : std::initializer_list<TZVIntroForm*>{&text, &number, &date, &list}) {
            const int result = RunShown(*form, [&] { KeyOnFocus(c.key); });
            EXPECT_EQ(result, c.result) << form->metaObject()->className() << " " << c.key;
        }
        EXPECT_EQ(text.Text(), "Ann");
        EXPECT_DOUBLE_EQ(number.Valor(), 2.5);
    }
}

// The texts that the forms and the other legacy dialogs read from one translation file.
TEST(TZVTranslation, EveryDialogReadsTheFileOneWay) {
    // The input box's caption, which the label component reads.
    constexpr TZVDialogText kInputText{"ZvInputText", "WRITE ANSWER TO QUESTION", "RESPUESTA A PREGUNTA"};
    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // none: no file; empty name: a folder of that name
        const char* ok;
        const char* cancel;
        const char* input;
        int messages;
    };
    // Without a file the texts are Spanish; with a file, a missing key gives the English text.
    // Section and key names match in any case of letters, as [Dialogs] and zvinputtext show.
    // Accented letters come out the same from UTF-8 and from 8-bit bytes. A damaged file or a
    // folder gives English and one message for each reading.
    const Case cases[] = {
        {"none", std::nullopt, "&Aceptar", "&Cancelar", "RESPUESTA A PREGUNTA", 0},
        {"no keys", QByteArray("[dialogs]\nZvOther=x\n"), "&OK", "&Cancel", "WRITE ANSWER TO QUESTION", 0},
        {"utf-8", QByteArray("[Dialogs]\nZVCancel=Cancelaci\xC3\xB3n\nzvinputtext=Respuesta r\xC3\xA1pida\n"), "&OK",
         "Cancelación", "Respuesta rápida", 0},
        {"8-bit", QByteArray("[dialogs]\nZvOK=&S\xED\nZVCancel=Cancelaci\xF3n\nZvInputText=Respuesta r\xE1pida\n"),
         "&Sí", "Cancelación", "Respuesta rápida", 0},
        {"damaged", QByteArray("[dialogs\nZvOK=Vale\n"), "&OK", "&Cancel", "WRITE ANSWER TO QUESTION", 1},
        {"folder", QByteArray(), "&OK", "&Cancel", "WRITE ANSWER TO QUESTION", 1},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const QString path = folder.filePath(c.name);
        // An empty content stands for a folder, no content for nothing at all, so the test for a
        // value must come before the content is looked at.
        if (c.file && c.file->isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (c.file) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The file closes at the end of this block, so the bytes are on disk before the form
            // reads them.
            file.write(*c.file);
        }
        // Created anew for each case, so that the message count starts at zero.
        TKZVDialogScript ui;
        TZVLab label;
        label.IniTranslate = path;
        TFIntroText form;
        form.FZVab = &label;
        form.IniEditor("Q", "A");
        EXPECT_EQ(ControlByName<QPushButton>(form, "ButOK")->text(), QString::fromUtf8(c.ok)) << c.name;
        EXPECT_EQ(ControlByName<QPushButton>(form, "ButCancel")->text(), QString::fromUtf8(c.cancel)) << c.name;
        EXPECT_EQ(ui.Services.Messages().size(), c.messages) << c.name;
        const TZVTranslation other(label.IniTranslate);
        EXPECT_EQ(other.Text(kInputText), QString::fromUtf8(c.input)) << c.name;
        // The second reader reports the same file again, so a damaged one has given two messages
        // by now.
        EXPECT_EQ(ui.Services.Messages().size(), 2 * c.messages) << c.name;
    }
}

TEST(TFIntroFloat, ShowsTheValueWithTheDecimalsAsked) {
    const TScopedLocale locale(QLocale::c());
    struct Case {
        double value;
        int16_t decimals;
        const char* shown;
        double valor;
    };
    // Decimals are padded, as 19.99 with four shows as 19.9900, but zero shows as a bare "0" even
    // when two are asked. Valor returns the number itself.
    const Case cases[] = {{12.5, 2, "12.50", 12.5}, {7, 0, "7", 7}, {19.99, 4, "19.9900", 19.99}, {0, 2, "0", 0}};
    for (const Case& c : cases) {
        TFIntroFloat form;
        form.IniEditor("Price", c.value, c.decimals);
        EXPECT_EQ(ControlByName<TZvSpinEditFloat>(form, "EdFloat")->text(), c.shown);
        EXPECT_DOUBLE_EQ(form.Valor(), c.valor);
        // Step and precision do not follow the decimals asked; they are the same in every case.
        EXPECT_EQ(ControlByName<TZvSpinEditFloat>(form, "EdFloat")->Increment(), 1);
        EXPECT_EQ(ControlByName<TZvSpinEditFloat>(form, "EdFloat")->Precision(), 9);
    }
}

TEST(TFIntroFloat, OnScreenShowsTheNumberAndItsButtons) {
    SKIP_UNLESS_ON_SCREEN();
    const TScopedLocale locale(QLocale::c());
    TFIntroFloat form;
    form.IniEditor("Unit price", 1234.5, 2);
    TOnScreenShot shot(form);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    // The thousands separator appears even under the C locale.
    EXPECT_EQ(ControlByName<TZvSpinEditFloat>(form, "EdFloat")->text(), "1,234.50");
    // The buttons show as the window draws them (the edit's caret blinks).
    const QImage grabbed = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const QWidget* button :
         {ControlByName<QPushButton>(form, "ButOK"), ControlByName<QPushButton>(form, "ButCancel")}) {
        // geometry() is relative to the parent, so the cut is right only while the buttons are
        // direct children of the form. Deeper ones would need mapTo.
        const QRect rect = button->geometry();
        EXPECT_EQ(shot.Image().copy(rect), grabbed.copy(rect)) << button->objectName().toStdString();
    }
}

}  // namespace
