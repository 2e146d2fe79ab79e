#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// What the library asks of the user interface: a busy cursor around long
// operations, a message to show and a question to answer Yes or No. The
// default records and never blocks; a host with a user interface installs its own.
class TUIServices {
public:
    virtual ~TUIServices() = default;
    virtual void SetBusyCursor(bool aBusy) = 0;
    virtual void ShowMessage(const QString& aText) = 0;
    // True for Yes.
    virtual bool Confirm(const QString& aQuestion) = 0;
    // The picture file the user picks, starting in aFolder, of the types of
    // aFilter ("name (*.a;*.b)|*.a;*.b|..."); empty when cancelled.
    virtual QString OpenPictureFile(const QString& aFolder, const QString& aFilter) = 0;
    // The system beep of a refused key or action; the default is silent.
    virtual void Beep() {}
    // The file name the user saves to, with aDefaultExt and the types of
    // aFilter; empty when cancelled (the default).
    virtual QString SaveFile(const QString& aDefaultExt, const QString& aFilter);
    // The print dialog: true when confirmed, with the chosen printer's index
    // in aPrinterIndex; the default cancels.
    virtual bool SelectPrinter(int32_t& aPrinterIndex);

    // Print-time answers. Each returns false when the user cancels, and then
    // leaves the value as it was. The default cancels.
    // A choice for the value list aName among aValues; aText holds the current one.
    virtual bool SelectListValue(const QString& aName, const QStringList& aValues, QString& aText);
    // A line of text: caption, prompt and the default, which comes back on cancel.
    virtual QString InputText(const QString& aCaption, const QString& aPrompt, const QString& aDefault);
    // A whole number, a number or a date and time (days since 1899-12-30) for aQuestion.
    virtual bool AskInteger(const QString& aQuestion, int32_t& aValue);
    virtual bool AskNumber(const QString& aQuestion, double& aValue);
    virtual bool AskDateTime(const QString& aQuestion, double& aValue);
};

// The default: keeps the messages, questions and the cursor state for whoever
// asks, and answers every question as told (No unless told otherwise).
class TRecordingUIServices : public TUIServices {
public:
    void SetBusyCursor(bool aBusy) override { fBusy = aBusy; }
    void ShowMessage(const QString& aText) override { fMessages.append(aText); }
    bool Confirm(const QString& aQuestion) override {
        fQuestions.append(aQuestion);
        return fAnswer;
    }
    QString OpenPictureFile(const QString& aFolder, const QString&) override {
        fPictureFolders.append(aFolder);
        return fPicture;
    }
    void Beep() override { ++fBeeps; }
    QString SaveFile(const QString& aDefaultExt, const QString& aFilter) override {
        fSaveFilters.append(aDefaultExt + '|' + aFilter);
        return fSaveFile;
    }
    bool SelectPrinter(int32_t& aPrinterIndex) override {
        ++fPrintDialogs;
        if (fPrinterIndex >= 0) aPrinterIndex = fPrinterIndex;
        return fPrinterIndex >= 0;
    }
    // Print-time questions are recorded by their name or caption and cancelled.
    bool SelectListValue(const QString& aName, const QStringList&, QString&) override {
        fQuestions.append(aName);
        return false;
    }
    QString InputText(const QString& aCaption, const QString&, const QString& aDefault) override {
        fQuestions.append(aCaption);
        return aDefault;
    }
    bool AskInteger(const QString& aQuestion, int32_t&) override { return Cancelled(aQuestion); }
    bool AskNumber(const QString& aQuestion, double&) override { return Cancelled(aQuestion); }
    bool AskDateTime(const QString& aQuestion, double&) override { return Cancelled(aQuestion); }

    bool Busy() const { return fBusy; }
    const QStringList& Messages() const { return fMessages; }
    void ClearMessages() { fMessages.clear(); }
    const QStringList& Questions() const { return fQuestions; }
    void SetAnswer(bool aYes) { fAnswer = aYes; }
    // The picture every open-picture question answers (empty: cancelled).
    void SetPicture(const QString& aFileName) { fPicture = aFileName; }
    const QStringList& PictureFolders() const { return fPictureFolders; }
    int Beeps() const { return fBeeps; }
    // The file every save question answers (empty: cancelled), and the
    // extensions and filters asked, "ext|filter" each.
    void SetSaveFile(const QString& aFileName) { fSaveFile = aFileName; }
    const QStringList& SaveFilters() const { return fSaveFilters; }
    // The printer every print dialog chooses (negative: cancelled).
    void SetPrinterIndex(int32_t aIndex) { fPrinterIndex = aIndex; }
    int PrintDialogs() const { return fPrintDialogs; }

private:
    bool Cancelled(const QString& aQuestion) {
        fQuestions.append(aQuestion);
        return false;
    }

    bool fBusy = false;
    bool fAnswer = false;
    QStringList fMessages;
    QStringList fQuestions;
    QString fPicture;
    QStringList fPictureFolders;
    int fBeeps = 0;
    QString fSaveFile;
    QStringList fSaveFilters;
    int32_t fPrinterIndex = -1;
    int fPrintDialogs = 0;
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
