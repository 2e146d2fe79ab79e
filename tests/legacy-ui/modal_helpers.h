#pragma once

#include "platform/ui_services.h"
#include "tests/platform/qstring_printer.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs aDialog modally and aAction once its loop runs, with the dialog active;
// a dialog that aAction leaves open is cancelled, so no test blocks.
inline int ExecWith(QDialog& aDialog, std::function<void()> aAction) {
    QTimer::singleShot(0, &aDialog, [&aDialog, aAction] {
        aDialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&aDialog)) << "the dialog never became active";
        aAction();
        if (aDialog.isVisible()) aDialog.reject();
    });
    return aDialog.exec();
}

// A key clicked on the widget that has the focus.
inline void KeyOnFocus(Qt::Key aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    if (focus) QTest::keyClick(focus, aKey, aModifiers);
}

// Recording services installed for a test: messages and beeps are counted.
class TRecordedUI {
public:
    TRecordedUI() : fScope(Services) {}
    TRecordingUIServices Services;

private:
    TUIServicesScope fScope;
};
