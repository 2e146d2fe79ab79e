/*
 * Drives modal dialogs from inside their own event loop. AnswerNext queues a callback, the next
 * service call blocks in its dialog, and the callback then finds that dialog, checks it, fills it
 * in and closes it. So the order is fixed: AnswerNext first, then the one question it answers. The
 * callbacks can capture locals by reference because the service call runs them before it returns.
 * The tests check both the returned value and the caller's variable, which a cancelled dialog
 * leaves as it was. KZVNameFilters, which turns filter strings into the dialog's name filters, is
 * tested without a dialog.
 */
#include "component/fsel_answer.h"
#include "component/fsel_list_text.h"
#include "component/kzv_spinfloat.h"
#include "component/widget_ui_services.h"
#include "platform/printer_qt.h"
#include "tests/component/scoped_locale.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Runs aAnswer on the modal dialog of type T that the next question shows; a
// dialog that aAnswer leaves open is cancelled.
template <class T>
void AnswerNext(std::function<void(T&)> aAnswer) {
    // A zero timer fires once an event loop runs, here the one the dialog starts, so it has to be
    // queued before the blocking call. The lambda holds its own copy of aAnswer because AnswerNext
    // has returned by then.
    QTimer::singleShot(0, [aAnswer] {
        QWidget* shown = QApplication::activeModalWidget();
        // Null when no modal widget is shown or it is of another type. That is recorded as a
        // failure without returning, so that the line closing the dialog still runs.
        auto* dialog = dynamic_cast<T*>(shown);
        EXPECT_NE(dialog, nullptr) << "not the dialog expected";
        if (dialog) aAnswer(*dialog);
        // An ASSERT that fails in aAnswer just returns from the callback. Without this reject the
        // dialog would stay open and the test would hang in the service call.
        if (auto* open = qobject_cast<QDialog*>(shown); open && open->isVisible()) open->reject();
    });
}

TEST(KZVNameFilters, EachTypeKeepsItsOwnPatternsSpaceSeparated) {
    struct Case {
        QString filter;
        QStringList names;
    };
    // The patterns come from the part after the bar, not from the description: the second case
    // mentions *.gif in its text but lists *.png;*.jpg, so it gives "All (*.png *.jpg)". A
    // description without parentheses gains them, and a type without patterns keeps an empty pair.
    const Case cases[] = {
        {"PNG images (*.png)|*.png", {"PNG images (*.png)"}},
        {"All (*.png;*.jpg;*.gif)|*.png;*.jpg|GIF (*.gif)|*.gif", {"All (*.png *.jpg)", "GIF (*.gif)"}},
        {"JSON file|*.json", {"JSON file (*.json)"}},
        {"Broken|", {"Broken ()"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(KZVNameFilters(c.filter), c.names) << c.filter.toStdString();
}

TEST(TWidgetUIServices, ThePictureDialogsAllTypeListsPictures) {
    // Two pictures and one text file: the type filter has to hide notes.txt, which leaves the two
    // rows awaited below.
    QTemporaryDir folder;
    for (const char* name : {"logo.png", "photo.jpg", "notes.txt"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TWidgetUIServices services;
    QStringList listed;
    AnswerNext<QFileDialog>([&](QFileDialog& aDialog) {
        EXPECT_EQ(aDialog.selectedNameFilter(), "All (*.png *.jpg *.jpeg)");
        // "listView" and "fileNameEdit" are object names inside Qt's own widget dialog; a native
        // platform dialog has no such children, and the ASSERTs would fail.
        auto* view = aDialog.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(view, nullptr);
        // The dialog's file model fills in the background, so the row count is polled until both
        // pictures have arrived.
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
        for (int row = 0; row < 2; ++row)
            listed.append(view->model()->index(row, 0, view->rootIndex()).data().toString());
        auto* name = aDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText("logo.png");
        // QFileDialog declares accept() protected; through the QDialog base it is public, and
        // being virtual it still runs the file dialog's version.
        static_cast<QDialog&>(aDialog).accept();
    });
    const QString file = services.OpenPictureFile(
        folder.path(), "All (*.png;*.jpg;*.jpeg;*.gif)|*.png;*.jpg;*.jpeg|GIF Image File (*.gif)|*.gif");
    // Sorted because the order of the rows in the view is not part of the check.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"logo.png", "photo.jpg"}));
    EXPECT_EQ(file, folder.filePath("logo.png"));
}

TEST(TWidgetUIServices, SaveGivesTheChosenTypeAndOpenTheChosenFile) {
    QTemporaryDir folder;
    TWidgetUIServices services;
    const QString filter = "Bitmap (*.bmp)|*.bmp|Jpeg (*.jpg)|*.jpg|PNG (*.png)|*.png";
    // Types count from 1, so 2 preselects Jpeg; choosing PNG, the third type, brings back 3.
    int32_t index = 2;
    AnswerNext<QFileDialog>([&](QFileDialog& aDialog) {
        EXPECT_EQ(aDialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(aDialog.selectedNameFilter(), "Jpeg (*.jpg)");
        aDialog.selectNameFilter("PNG (*.png)");
        aDialog.selectFile(folder.filePath("page.png"));
        static_cast<QDialog&>(aDialog).accept();
    });
    EXPECT_EQ(services.SaveFile("*.emf", filter, index), folder.filePath("page.png"));
    EXPECT_EQ(index, 3);

    AnswerNext<QFileDialog>([](QFileDialog& aDialog) { aDialog.reject(); });
    // Cancelling gives an empty path and leaves index at the 3 stored by the first question.
    EXPECT_EQ(services.SaveFile("bmp", filter, index), QString());
    EXPECT_EQ(index, 3);

    QFile data(folder.filePath("data.json"));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    AnswerNext<QFileDialog>([&](QFileDialog& aDialog) {
        EXPECT_EQ(aDialog.acceptMode(), QFileDialog::AcceptOpen);
        // The suffix handed to the dialog is the bare "json", without the "*." of the argument.
        EXPECT_EQ(aDialog.defaultSuffix(), "json");
        aDialog.selectFile(folder.filePath("data.json"));
        static_cast<QDialog&>(aDialog).accept();
    });
    EXPECT_EQ(services.OpenFile("*.json", "JSON file|*.json"), folder.filePath("data.json"));
}

// A name typed without an extension takes the one of the type chosen in the dialog.
TEST(TWidgetUIServices, ABareNameTakesTheExtensionOfTheTypeChosen) {
    QTemporaryDir folder;
    TWidgetUIServices services;
    const QString filter = "PDF document (*.pdf)|*.pdf|Bitmap (*.bmp)|*.bmp|Jpeg (*.jpg)|*.jpg|PNG (*.png)|*.png";
    struct Case {
        int downs;  // Down presses on the type list
        const char* typed;
        const char* chosen;
        int32_t index;
    };
    // Each case starts at type 2, Bitmap. No Down press gives page1.bmp, and two presses reach
    // PNG, type 4. A name typed with an extension keeps it even if it differs from the type:
    // page1.png stays as it is under Jpeg, type 3. The "pdf" passed to SaveFile shows up in none
    // of the results.
    const Case cases[] = {{0, "page1", "page1.bmp", 2},
                          {2, "page1-real", "page1-real.png", 4},
                          {1, "page1.png", "page1.png", 3},
                          {2, "archive.tar.gz", "archive.tar.gz", 4}};
    for (const Case& c : cases) {
        AnswerNext<QFileDialog>([&](QFileDialog& aDialog) {
            // The typed names have no folder, so they resolve against the dialog's directory.
            aDialog.setDirectory(folder.path());
            auto* types = aDialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = aDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(types, nullptr);
            ASSERT_NE(name, nullptr);
            // Key presses make the combo box emit its activated signal as a user's choice does;
            // setCurrentIndex would not.
            for (int i = 0; i < c.downs; ++i) QTest::keyClick(types, Qt::Key_Down);
            QTest::keyClicks(name, c.typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        int32_t index = 2;
        EXPECT_EQ(services.SaveFile("pdf", filter, index), folder.filePath(c.chosen)) << c.typed;
        EXPECT_EQ(index, c.index) << c.typed;
    }
}

TEST(TWidgetUIServices, TheColourDialogTakesAndGivesPlatformColours) {
    TWidgetUIServices services;
    uint32_t colour = 0x000000FF;  // red
    AnswerNext<QColorDialog>([](QColorDialog& aDialog) {
        EXPECT_EQ(aDialog.currentColor(), QColor(255, 0, 0));
        aDialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
        aDialog.accept();
    });
    EXPECT_TRUE(services.SelectColor(colour));
    // Red sits in the lowest byte and blue in the third: 0x12, 0x34, 0x56 becomes 0x00563412, the
    // reverse of the usual RGB hex notation.
    EXPECT_EQ(colour, 0x00563412u);

    AnswerNext<QColorDialog>([](QColorDialog& aDialog) {
        aDialog.setCurrentColor(Qt::white);
        aDialog.reject();
    });
    EXPECT_FALSE(services.SelectColor(colour));
    EXPECT_EQ(colour, 0x00563412u);
}

TEST(TWidgetUIServices, AnInputQueryTellsCancelFromOk) {
    TWidgetUIServices services;
    struct Case {
        bool ok;
        QString typed, result;
    };
    // An empty text confirmed with OK is a valid answer and empties the value, while a cancel
    // drops the typed "Serial" and keeps "Counter". The returned bool tells the two apart.
    const Case cases[] = {{true, "Serial", "Serial"}, {true, "", ""}, {false, "Serial", "Counter"}};
    for (const Case& c : cases) {
        QString value = "Counter";
        AnswerNext<QInputDialog>([&](QInputDialog& aDialog) {
            EXPECT_EQ(aDialog.windowTitle(), "Add Counter");
            EXPECT_EQ(aDialog.labelText(), "Name");
            EXPECT_EQ(aDialog.textValue(), "Counter");
            aDialog.setTextValue(c.typed);
            c.ok ? aDialog.accept() : aDialog.reject();
        });
        EXPECT_EQ(services.InputQuery("Add Counter", "Name", value), c.ok);
        EXPECT_EQ(value, c.result);
    }
    AnswerNext<QInputDialog>([](QInputDialog& aDialog) {
        aDialog.setTextValue("typed");
        aDialog.reject();
    });
    // InputText has no flag to report a cancel; it gives back the text it was offered, not the one
    // typed.
    EXPECT_EQ(services.InputText("Lot", "Answer:", "L-1"), "L-1");
}

TEST(TWidgetUIServices, PrintTimeQuestionsShowTheListAndAnswerDialogs) {
    // Number texts such as "7.25" depend on the default locale, so it is fixed to C until the test
    // ends.
    const TScopedLocale locale(QLocale::c());
    TWidgetUIServices services;
    QString size = "M";
    AnswerNext<TfSelListText>([](TfSelListText& aDialog) {
        EXPECT_EQ(aDialog.labTitle->text(), "Size");
        EXPECT_EQ(aDialog.Text(), "M");
        aDialog.cbListVal->setCurrentIndex(2);
        aDialog.butOK->click();
    });
    EXPECT_TRUE(services.SelectListValue("Size", {"S", "M", "L"}, size));
    EXPECT_EQ(size, "L");
    AnswerNext<TfSelListText>([](TfSelListText& aDialog) { aDialog.reject(); });
    EXPECT_FALSE(services.SelectListValue("Size", {"S", "M", "L"}, size));
    EXPECT_EQ(size, "L");

    int32_t boxes = 12;
    AnswerNext<TfSelAnswer>([](TfSelAnswer& aDialog) {
        EXPECT_EQ(aDialog.labQuestion->text(), "Boxes?");
        EXPECT_EQ(aDialog.seNumber->text(), "12");
        // 10^12 does not fit in 32 bits; the answer is held at the largest int32_t, 2147483647,
        // instead of wrapping.
        aDialog.seNumber->setText("1e12");
        aDialog.butOK->click();
    });
    EXPECT_TRUE(services.AskInteger("Boxes?", boxes));
    EXPECT_EQ(boxes, std::numeric_limits<int32_t>::max());

    double weight = 2.5;
    AnswerNext<TfSelAnswer>([](TfSelAnswer& aDialog) {
        aDialog.seNumber->setText("7.25");
        aDialog.butCancel->click();
    });
    EXPECT_FALSE(services.AskNumber("Weight?", weight));
    EXPECT_EQ(weight, 2.5);

    double when = EncodeDateTime(2020, 1, 2, 3, 4, 5);
    AnswerNext<TfSelAnswer>([](TfSelAnswer& aDialog) {
        EXPECT_EQ(aDialog.DTDate->date(), QDate(2020, 1, 2));
        // The date alone is changed, so the time 03:04:05 has to survive from the value passed in.
        // 2024 is a leap year, which makes 29 February valid.
        aDialog.DTDate->setDate(QDate(2024, 2, 29));
        aDialog.butOK->click();
    });
    EXPECT_TRUE(services.AskDateTime("Packed?", when));
    EXPECT_EQ(when, EncodeDateTime(2024, 2, 29, 3, 4, 5));
}

TEST(TWidgetUIServices, WithoutPrintersThePrintDialogSaysSoAndCancels) {
    // The message appears only where no printer exists; elsewhere another dialog would come up, so
    // the test is skipped.
    if (!TQtPrinter::SystemPrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
    TWidgetUIServices services;
    QString shown;
    AnswerNext<QMessageBox>([&](QMessageBox& aBox) {
        // Copied out here because the box is open only during SelectPrinter.
        shown = aBox.text();
        aBox.accept();
    });
    int32_t printer = 3;
    EXPECT_FALSE(services.SelectPrinter(printer));
    EXPECT_EQ(printer, 3);
    EXPECT_EQ(shown, "No printer is installed.");
}

}  // namespace
