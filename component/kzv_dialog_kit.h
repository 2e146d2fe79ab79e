#pragma once

#include <cstdint>
#include <exception>
#include <functional>

class QDialog;
class QWidget;

// What the windows of both designers share: the guard around their handlers,
// the one way they show the dialogs they open, and the dots per inch that
// their pixel sizes designed at 96 dpi scale by.

// Shows what a handler's failure says through the UI services.
void KZVShowHandlerError(const std::exception& aError);

// Runs a handler of a window so that no exception leaves it: an error it
// raises is shown through the UI services and the window stays usable.
// False when it raised.
template <typename F>
bool KZVGuard(F&& aHandler) noexcept {
    try {
        aHandler();
        return true;
    } catch (const std::exception& e) {
        KZVShowHandlerError(e);
    }
    return false;
}

// Shows a dialog modally and answers its result (QDialog::Accepted or
// Rejected). A program runs it with exec(); a test installs a runner that
// drives the dialog and closes it without an event loop.
int KZVShowModal(QDialog& aDialog);
using TKZVModalRunner = std::function<int(QDialog& aDialog)>;

// Runs the dialogs shown during its lifetime with aRunner, then restores the one before.
class TKZVModalScope {
public:
    explicit TKZVModalScope(TKZVModalRunner aRunner);
    ~TKZVModalScope();
    TKZVModalScope(const TKZVModalScope&) = delete;
    TKZVModalScope& operator=(const TKZVModalScope&) = delete;

private:
    TKZVModalRunner fPrevious;
};

// The horizontal dots per inch that sizes designed at 96 dpi scale by: the
// widget's logical dpi (96 while Qt scales the windows itself), or the one a
// TKZVDialogDPIScope sets.
int32_t KZVDialogDPI(const QWidget& aWidget);

// Sets the dialogs' dots per inch for its lifetime (tests), then restores the one before.
class TKZVDialogDPIScope {
public:
    explicit TKZVDialogDPIScope(int32_t aDPI);
    ~TKZVDialogDPIScope();
    TKZVDialogDPIScope(const TKZVDialogDPIScope&) = delete;
    TKZVDialogDPIScope& operator=(const TKZVDialogDPIScope&) = delete;

private:
    int32_t fPrevious;
};
