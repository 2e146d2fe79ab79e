#pragma once

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

// Answers the modal dialogs that a call opens, one step each in order: a step
// gets the dialog once its loop runs and may fill it and close it; a dialog
// that a step leaves open, or that comes when no step is left, is cancelled,
// so that no test blocks. Keeps the class and caption of every dialog seen.
// One driver at a time: two would both answer the same dialogs.
class TModalDriver {
public:
    using TStep = std::function<void(QDialog&)>;

    explicit TModalDriver(std::deque<TStep> aSteps = {}) : fSteps(std::move(aSteps)) {
        fTimer.setInterval(5);
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Poll(); });
        fTimer.start();
    }
    TModalDriver(const TModalDriver&) = delete;
    TModalDriver& operator=(const TModalDriver&) = delete;

    // "Class: caption" of each dialog seen, in order.
    const QStringList& Seen() const { return fSeen; }
    size_t StepsLeft() const { return fSteps.size(); }

private:
    void Poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || fBusy) return;
        fBusy = true;
        fSeen << QStringLiteral("%1: %2").arg(ClassName(*dialog), dialog->windowTitle());
        if (!fSteps.empty()) {
            const TStep step = std::move(fSteps.front());
            fSteps.pop_front();
            step(*dialog);
        }
        if (dialog->isVisible()) dialog->reject();
        fBusy = false;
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
    QTimer fTimer;
    bool fBusy = false;
};
