#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

// The texts of the OK and Cancel buttons of a question asked by a dialog that
// has a language of its own; an empty text is the platform's.
struct TUIButtons {
    QString OK;
    QString Cancel;
};

// What the library asks of the user interface: a busy cursor around long
// operations, a message to show and the questions below. The default records
// and never blocks; a host with a user interface installs its own.
//
// Filters are written "name (*.a;*.b)|*.a;*.b|...": a name and its patterns
// per type. Colours are platform colours, $00BBGGRR.
class TUIServices {
public:
    virtual ~TUIServices() = default;
    virtual void SetBusyCursor(bool aBusy) = 0;
    virtual void ShowMessage(const QString& aText) = 0;
    // True for Yes.
    virtual bool Confirm(const QString& aQuestion) = 0;
    // The picture file the user picks, starting in aFolder, of the types of
    // aFilter; empty when cancelled.
    virtual QString OpenPictureFile(const QString& aFolder, const QString& aFilter) = 0;
    // The system beep of a refused key or action; the default is silent.
    virtual void Beep() {}
    // The file the user opens, with aDefaultExt and the types of aFilter;
    // empty when cancelled (the default).
    virtual QString OpenFile(const QString& aDefaultExt, const QString& aFilter);
    // The file name the user saves to, with aDefaultExt and the types of
    // aFilter; aFilterIndex (from 1) is the type offered first and comes back
    // as the type chosen. Empty when cancelled (the default).
    virtual QString SaveFile(const QString& aDefaultExt, const QString& aFilter, int32_t& aFilterIndex);
    // The print dialog: true when confirmed, with the chosen printer's index
    // in aPrinterIndex; the default cancels.
    virtual bool SelectPrinter(int32_t& aPrinterIndex);
    // The colour dialog, starting at aColor: true when confirmed, with the
    // chosen colour (alpha byte 0) in aColor; the default cancels.
    virtual bool SelectColor(uint32_t& aColor);
    // A line of text: true when confirmed, with the text in aValue; the default cancels.
    virtual bool InputQuery(const QString& aCaption, const QString& aPrompt, QString& aValue);
    // The same as an input box: the text confirmed, or aDefault when cancelled.
    virtual QString InputText(const QString& aCaption, const QString& aPrompt, const QString& aDefault);
    // InputQuery with buttons that read aButtons; the default asks InputQuery.
    virtual bool InputQueryWith(const TUIButtons& aButtons, const QString& aCaption, const QString& aPrompt,
                                QString& aValue);

    // Print-time answers (a text one asks through InputQuery). Each returns
    // false when the user cancels, and then leaves the value as it was. The
    // default cancels.
    // A choice for the value list aName among aValues; aText holds the current one.
    virtual bool SelectListValue(const QString& aName, const QStringList& aValues, QString& aText);
    // A whole number, a number or a date and time (days since 1899-12-30) for aQuestion.
    virtual bool AskInteger(const QString& aQuestion, int32_t& aValue);
    virtual bool AskNumber(const QString& aQuestion, double& aValue);
    virtual bool AskDateTime(const QString& aQuestion, double& aValue);
};

// One answer of a script: OK with its value, or Cancel (No).
struct TUIAnswer {
    bool OK = false;
    // The text, file name, number, date and time, colour or printer index.
    QVariant Value;
    // A save question's chosen type, from 1; 0 keeps the one offered.
    int32_t Filter = 0;

    static TUIAnswer Cancel() { return {}; }
    static TUIAnswer Yes() { return {true, {}, 0}; }
    static TUIAnswer Ok(QVariant aValue, int32_t aFilter = 0) { return {true, std::move(aValue), aFilter}; }
};

// The default: keeps the messages, the questions and the cursor state for
// whoever asks. Each question takes the next answer of the script; once the
// script is used up, the standing answers below (No, cancel, or as set).
class TRecordingUIServices : public TUIServices {
public:
    void SetBusyCursor(bool aBusy) override { fBusy = aBusy; }
    void ShowMessage(const QString& aText) override { fMessages.append(aText); }
    bool Confirm(const QString& aQuestion) override;
    QString OpenPictureFile(const QString& aFolder, const QString& aFilter) override;
    void Beep() override { ++fBeeps; }
    QString OpenFile(const QString& aDefaultExt, const QString& aFilter) override;
    QString SaveFile(const QString& aDefaultExt, const QString& aFilter, int32_t& aFilterIndex) override;
    bool SelectPrinter(int32_t& aPrinterIndex) override;
    bool SelectColor(uint32_t& aColor) override;
    bool InputQuery(const QString& aCaption, const QString& aPrompt, QString& aValue) override;
    bool SelectListValue(const QString& aName, const QStringList& aValues, QString& aText) override;
    bool AskInteger(const QString& aQuestion, int32_t& aValue) override;
    bool AskNumber(const QString& aQuestion, double& aValue) override;
    bool AskDateTime(const QString& aQuestion, double& aValue) override;

    // The script: answers for the questions to come, in order.
    void Script(std::initializer_list<TUIAnswer> aAnswers);
    // The answers not used yet.
    size_t ScriptLeft() const { return fScript.size(); }

    bool Busy() const { return fBusy; }
    const QStringList& Messages() const { return fMessages; }
    void ClearMessages() { fMessages.clear(); }
    // Every question asked, by its text, value-list name or caption.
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
    // The extensions and filters of the open-file questions, "ext|filter" each.
    const QStringList& OpenFilters() const { return fOpenFilters; }
    // The printer every print dialog chooses (negative: cancelled).
    void SetPrinterIndex(int32_t aIndex) { fPrinterIndex = aIndex; }
    int PrintDialogs() const { return fPrintDialogs; }
    // The colour each colour question started at.
    const std::vector<uint32_t>& ColorsAsked() const { return fColorsAsked; }

private:
    // The next scripted answer, or the standing one.
    TUIAnswer Next(const TUIAnswer& aStanding);
    // Records aQuestion and answers it from the script, else cancels.
    TUIAnswer Ask(const QString& aQuestion);

    std::deque<TUIAnswer> fScript;
    bool fBusy = false;
    bool fAnswer = false;
    QStringList fMessages;
    QStringList fQuestions;
    QString fPicture;
    QStringList fPictureFolders;
    int fBeeps = 0;
    QString fSaveFile;
    QStringList fSaveFilters;
    QStringList fOpenFilters;
    int32_t fPrinterIndex = -1;
    int fPrintDialogs = 0;
    std::vector<uint32_t> fColorsAsked;
};

// The services in use; the process-wide recording default until a host installs its own.
TUIServices& UIServices();
// Installs aServices (not owned; it must outlive its use); null restores the default.
void SetUIServices(TUIServices* aServices);
// The process-wide default, for a host or a test that reads what was recorded.
TRecordingUIServices& DefaultUIServices();

// Installs services for its lifetime, then restores the ones installed before.
class TUIServicesScope {
public:
    explicit TUIServicesScope(TUIServices& aServices);
    ~TUIServicesScope();
    TUIServicesScope(const TUIServicesScope&) = delete;
    TUIServicesScope& operator=(const TUIServicesScope&) = delete;

private:
    TUIServices* fPrevious;
};

// Shows the busy cursor for its lifetime, also when an error leaves the scope.
class TBusyCursor {
public:
    TBusyCursor() { UIServices().SetBusyCursor(true); }
    ~TBusyCursor() { UIServices().SetBusyCursor(false); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
