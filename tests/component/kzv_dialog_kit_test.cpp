/*
 * Checks three helpers for dialog code: a guard that runs a handler and shows the message of what
 * it throws, a scope that replaces the way modal dialogs are run, and a scope that sets the dots
 * per inch for dialogs. Both scopes nest like a stack, so the tests read the value inside each
 * block and again after it, when the destructor has put the former one back.
 */
#include "component/kzv_dialog_kit.h"
#include "platform/exceptions.h"
#include "platform/ui_services.h"
#include "tests/platform/qstring_printer.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(KZVGuard, ShowsWhatAFailedHandlerSaysAndAnswersWhetherItRan) {
    struct Case {
        const char* name;
        std::function<void()> handler;
        bool ran;
        QStringList shown;
    };
    const Case cases[] = {
        {"runs", [] {}, true, {}},
        {"library error",
         [] { throw EConvertError("'x' is not a valid number"); },
         false,
         {"'x' is not a valid number"}},
        {"standard error", [] { throw std::runtime_error("Disk full"); }, false, {"Disk full"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case keeps the messages of one handler out of the next
        // comparison.
        TRecordingUIServices services;
        const TUIServicesScope scope(services);
        EXPECT_EQ(KZVGuard(c.handler), c.ran);
        EXPECT_EQ(services.Messages(), c.shown);
    }
    static_assert(noexcept(KZVGuard([] {})), "a handler's guard lets no exception out");
}

TEST(TKZVModalScope, RunsTheDialogsShownInItsLifetimeAndRestoresTheRunnerBefore) {
    QStringList shown;
    // The returned function holds aResult by value, as the parameter is gone when the runner is
    // called, but holds the list by reference so that both runners write to the same one.
    const auto runner = [&shown](int aResult) {
        return [&shown, aResult](QDialog& aDialog) {
            shown << aDialog.windowTitle();
            return aResult;
        };
    };
    QDialog dialog;
    dialog.setWindowTitle("Sizes");
    const TKZVModalScope outer(runner(QDialog::Accepted));
    EXPECT_EQ(KZVShowModal(dialog), QDialog::Accepted);
    {
        const TKZVModalScope inner(runner(QDialog::Rejected));
        EXPECT_EQ(KZVShowModal(dialog), QDialog::Rejected);
    }
    EXPECT_EQ(KZVShowModal(dialog), QDialog::Accepted);
    EXPECT_EQ(shown, (QStringList{"Sizes", "Sizes", "Sizes"}));
    EXPECT_FALSE(dialog.isVisible()) << "a runner shows the dialog only when it wants to";
}

TEST(TKZVDialogDPIScope, SetsTheDialogsDotsPerInchAndRestoresTheOneBefore) {
    QDialog dialog;
    // The expected value is read from the dialog itself, so the test holds on a screen of another
    // resolution.
    const int32_t screen = dialog.logicalDpiX();
    EXPECT_EQ(KZVDialogDPI(dialog), screen);
    {
        const TKZVDialogDPIScope outer(144);
        EXPECT_EQ(KZVDialogDPI(dialog), 144);
        {
            const TKZVDialogDPIScope inner(192);
            EXPECT_EQ(KZVDialogDPI(dialog), 192);
        }
        EXPECT_EQ(KZVDialogDPI(dialog), 144);
    }
    EXPECT_EQ(KZVDialogDPI(dialog), screen);
}
