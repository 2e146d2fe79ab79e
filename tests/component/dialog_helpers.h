#pragma once

#include "component/kzv_dialog_kit.h"
#include "platform/ui_services.h"
#include "tests/platform/qstring_printer.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <typeinfo>

// The questions of the windows under test, answered from a script and
// recorded: messages, confirmations, input boxes, colour and file dialogs.
struct TKZVDialogScript {
    TRecordingUIServices Services;
    TUIServicesScope Scope{Services};

    explicit TKZVDialogScript(std::initializer_list<TUIAnswer> aAnswers = {}) { Services.Script(aAnswers); }
};

// Runs aDialog as a user meets it, shown and active, with aAct acting on it; a
// dialog that aAct leaves open is cancelled. Its result, as exec() gives it.
inline int RunShown(QDialog& aDialog, const std::function<void()>& aAct) {
    aDialog.setResult(QDialog::Rejected);
    aDialog.show();
    aDialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&aDialog)) << "the dialog never became active";
    aAct();
    if (aDialog.isVisible()) aDialog.reject();
    return aDialog.result();
}

// A key clicked on the widget that has the focus.
inline void KeyOnFocus(Qt::Key aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    if (focus) QTest::keyClick(focus, aKey, aModifiers);
}

// Answers the dialogs shown through KZVShowModal during its lifetime, one step
// each in order, each run as RunShown runs it: a dialog that its step leaves
// open, or that comes when no step is left, is cancelled, so that no test
// blocks. Keeps the class and caption of every dialog shown.
class TModalSteps {
public:
    using TStep = std::function<void(QDialog&)>;

    explicit TModalSteps(std::deque<TStep> aSteps = {}) : fSteps(std::move(aSteps)) {}
    TModalSteps(const TModalSteps&) = delete;
    TModalSteps& operator=(const TModalSteps&) = delete;

    // "Class: caption" of each dialog shown, in order.
    const QStringList& Seen() const { return fSeen; }
    size_t StepsLeft() const { return fSteps.size(); }

private:
    int Run(QDialog& aDialog) {
        TStep step;
        if (!fSteps.empty()) {
            step = std::move(fSteps.front());
            fSteps.pop_front();
        }
        return RunShown(aDialog, [&] {
            fSeen << QStringLiteral("%1: %2").arg(ClassName(aDialog), aDialog.windowTitle());
            if (step) step(aDialog);
        });
    }

    static QString ClassName(const QDialog& aDialog) {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(aDialog).name(), nullptr, nullptr, &status);
        const QString result = QString::fromLatin1(status == 0 ? name : typeid(aDialog).name());
        std::free(name);
        return result;
    }

    std::deque<TStep> fSteps;
    QStringList fSeen;
    TKZVModalScope fScope{[this](QDialog& aDialog) { return Run(aDialog); }};
};
