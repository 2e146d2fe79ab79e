#pragma once

#include "editing/kzv_dialogs.h"
#include "platform/ui_services.h"
#include "tests/platform/qstring_printer.h"

#include <QDialog>
#include <QTableWidget>
#include <QTest>
#include <initializer_list>

// The questions of the dialogs under test, answered from a script and
// recorded: messages, confirmations, input boxes, colour and file dialogs.
struct TKZVDialogScript {
    TRecordingUIServices Services;
    TUIServicesScope Scope{Services};

    explicit TKZVDialogScript(std::initializer_list<TUIAnswer> aAnswers = {}) { Services.Script(aAnswers); }
};

// How a dialog ended: -1 while it is open, else its result.
struct TKZVDialogEnd {
    int Result = -1;
    explicit TKZVDialogEnd(QDialog& aDialog) {
        QObject::connect(&aDialog, &QDialog::finished, [this](int aResult) { Result = aResult; });
    }
};

// A double click on a cell of a grid, as the mouse gives it: press,
// release, double click, release.
inline void KZVDoubleClickCell(QTableWidget& aGrid, int aRow, int aCol) {
    const QPoint at = aGrid.visualRect(aGrid.model()->index(aRow, aCol)).center();
    QTest::mouseClick(aGrid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(aGrid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(aGrid.viewport(), Qt::LeftButton, {}, at);
}
