/*
 * Hands out the user interface services in use: the installed object, or a process-wide recording
 * one while none is installed. The dialogs given a default in TUIServices cancel, so a host
 * overrides those it can show. The recording object notes a question, then takes its answer from
 * the front of a single script shared by all kinds of question, or a standing answer once the
 * script is empty. A script must therefore list its answers in the order in which the questions
 * come.
 */
#include "platform/ui_services.h"

namespace {

// Not owned; null selects the recording default.
TUIServices* gServices = nullptr;

// An OK answer's value into aValue; false for Cancel.
template <class T>
bool Take(const TUIAnswer& aAnswer, T& aValue) {
    // A value that cannot be converted to T, such as the empty one of Yes, arrives as a default T:
    // 0 or an empty text.
    if (aAnswer.OK) aValue = aAnswer.Value.value<T>();
    return aAnswer.OK;
}

}  // namespace

QString TUIServices::OpenFile(const QString&, const QString&) { return {}; }

QString TUIServices::SaveFile(const QString&, const QString&, int32_t&) { return {}; }

bool TUIServices::SelectPrinter(int32_t&) { return false; }

bool TUIServices::SelectColor(uint32_t&) { return false; }

bool TUIServices::InputQuery(const QString&, const QString&, QString&) { return false; }

QString TUIServices::InputText(const QString& aCaption, const QString& aPrompt, const QString& aDefault) {
    // The query works on a copy, so that whatever a cancelled one leaves in it does not reach the
    // result.
    QString text = aDefault;
    return InputQuery(aCaption, aPrompt, text) ? text : aDefault;
}

// The button texts are dropped here; a host that can show them overrides this method.
bool TUIServices::InputQueryWith(const TUIButtons&, const QString& aCaption, const QString& aPrompt, QString& aValue) {
    return InputQuery(aCaption, aPrompt, aValue);
}

bool TUIServices::SelectListValue(const QString&, const QStringList&, QString&) { return false; }

bool TUIServices::AskInteger(const QString&, int32_t&) { return false; }

bool TUIServices::AskNumber(const QString&, double&) { return false; }

bool TUIServices::AskDateTime(const QString&, double&) { return false; }

void TRecordingUIServices::Script(std::initializer_list<TUIAnswer> aAnswers) {
    // Appended, so answers left from an earlier call are used first.
    fScript.insert(fScript.end(), aAnswers.begin(), aAnswers.end());
}

TUIAnswer TRecordingUIServices::Next(const TUIAnswer& aStanding) {
    if (fScript.empty()) return aStanding;
    TUIAnswer answer = std::move(fScript.front());
    fScript.pop_front();
    return answer;
}

TUIAnswer TRecordingUIServices::Ask(const QString& aQuestion) {
    fQuestions.append(aQuestion);
    return Next(TUIAnswer::Cancel());
}

bool TRecordingUIServices::Confirm(const QString& aQuestion) {
    fQuestions.append(aQuestion);
    // The standing answer carries fAnswer as its OK flag, so a scripted answer goes before
    // SetAnswer.
    return Next({fAnswer, {}, 0}).OK;
}

QString TRecordingUIServices::OpenPictureFile(const QString& aFolder, const QString&) {
    fPictureFolders.append(aFolder);
    // The standing answer is OK even with no picture set; the empty name is then what tells the
    // caller of a cancel.
    const TUIAnswer answer = Next(TUIAnswer::Ok(fPicture));
    return answer.OK ? answer.Value.toString() : QString();
}

QString TRecordingUIServices::OpenFile(const QString& aDefaultExt, const QString& aFilter) {
    fOpenFilters.append(aDefaultExt + '|' + aFilter);
    const TUIAnswer answer = Next(TUIAnswer::Cancel());
    return answer.OK ? answer.Value.toString() : QString();
}

QString TRecordingUIServices::SaveFile(const QString& aDefaultExt, const QString& aFilter, int32_t& aFilterIndex) {
    fSaveFilters.append(aDefaultExt + '|' + aFilter);
    const TUIAnswer answer = Next(TUIAnswer::Ok(fSaveFile));
    const QString fileName = answer.OK ? answer.Value.toString() : QString();
    // The offered type stays when the question is cancelled, the name is empty or the answer has
    // Filter 0, as the standing one does.
    if (!fileName.isEmpty() && answer.Filter > 0) aFilterIndex = answer.Filter;
    return fileName;
}

bool TRecordingUIServices::SelectPrinter(int32_t& aPrinterIndex) {
    ++fPrintDialogs;
    // A negative standing index turns into a cancel, and Take then leaves aPrinterIndex alone.
    return Take(Next({fPrinterIndex >= 0, fPrinterIndex, 0}), aPrinterIndex);
}

bool TRecordingUIServices::SelectColor(uint32_t& aColor) {
    fColorsAsked.push_back(aColor);
    if (!Take(Next(TUIAnswer::Cancel()), aColor)) return false;
    // Keeps the alpha byte 0 as the interface promises: 0xFF102030 becomes 0x00102030. After a
    // cancel the caller's colour is not masked.
    aColor &= 0xFFFFFFu;
    return true;
}

bool TRecordingUIServices::InputQuery(const QString& aCaption, const QString&, QString& aValue) {
    return Take(Ask(aCaption), aValue);
}

bool TRecordingUIServices::SelectListValue(const QString& aName, const QStringList&, QString& aText) {
    return Take(Ask(aName), aText);
}

bool TRecordingUIServices::AskInteger(const QString& aQuestion, int32_t& aValue) {
    return Take(Ask(aQuestion), aValue);
}

bool TRecordingUIServices::AskNumber(const QString& aQuestion, double& aValue) { return Take(Ask(aQuestion), aValue); }

bool TRecordingUIServices::AskDateTime(const QString& aQuestion, double& aValue) {
    return Take(Ask(aQuestion), aValue);
}

TRecordingUIServices& DefaultUIServices() {
    // Built at the first call, so it can also be used while other static objects are being
    // initialised.
    static TRecordingUIServices services;
    return services;
}

// Looked up anew at each call, so a TBusyCursor switches the cursor off on the services in use
// when it ends, not those it began with.
TUIServices& UIServices() { return gServices ? *gServices : DefaultUIServices(); }

void SetUIServices(TUIServices* aServices) { gServices = aServices; }

// The previous pointer is saved before it is replaced, and may be null. Nested scopes must end in
// reverse order, or an outer one's services would be put back too late.
TUIServicesScope::TUIServicesScope(TUIServices& aServices) : fPrevious(gServices) { gServices = &aServices; }

TUIServicesScope::~TUIServicesScope() { gServices = fPrevious; }
