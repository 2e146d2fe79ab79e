#pragma once

#include <QString>
#include <QStringList>

// What the library asks of the user interface: a busy cursor around long
// operations and a message to show. The default records and never blocks;
// a host with a user interface installs its own.
class TUIServices {
public:
    virtual ~TUIServices() = default;
    virtual void SetBusyCursor(bool aBusy) = 0;
    virtual void ShowMessage(const QString& aText) = 0;
};

// The default: keeps the messages and the cursor state for whoever asks.
class TRecordingUIServices : public TUIServices {
public:
    void SetBusyCursor(bool aBusy) override { fBusy = aBusy; }
    void ShowMessage(const QString& aText) override { fMessages.append(aText); }

    bool Busy() const { return fBusy; }
    const QStringList& Messages() const { return fMessages; }
    void ClearMessages() { fMessages.clear(); }

private:
    bool fBusy = false;
    QStringList fMessages;
};

// The services in use; the process-wide recording default until a host installs its own.
TUIServices& UIServices();
// Installs aServices (not owned; it must outlive its use); null restores the default.
void SetUIServices(TUIServices* aServices);
// The process-wide default, for a host or a test that reads what was recorded.
TRecordingUIServices& DefaultUIServices();

// Shows the busy cursor for its lifetime, also when an error leaves the scope.
class TBusyCursor {
public:
    TBusyCursor() { UIServices().SetBusyCursor(true); }
    ~TBusyCursor() { UIServices().SetBusyCursor(false); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
