/*
 * Edits a JSON object as text in a dialog and offers the text functions that check, indent and
 * compact it. These functions share one parser step, which accepts nothing but an object and
 * raises otherwise. The dialog tests a text with IsValidJsonText before it formats or accepts it,
 * while Json turns a failure into an empty result.
 */
#include "editing/kzv_edjson.h"

#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "core/kzv_msg.h"
#include "platform/exceptions.h"
#include "platform/json.h"
#include "platform/string_list.h"
#include "platform/ui_services.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

namespace {

// Used both as the exception text and as the message shown by OK and Format.
const QString kEdJsonNotValid = QStringLiteral("JSON is not valid");

// The object of aText; raises EJsonException when it is no JSON or not an object.
TJson EdJsonObjectOf(const QString& aText) {
    TJson json = KZVJson::Parse(aText.toUtf8());
    // Valid JSON is not enough: [1,2] or 5 parses but is refused here.
    if (!json.is_object()) throw EJsonException(kEdJsonNotValid);
    return json;
}

constexpr TKZVControlText kJsonDataTexts[] = {
    {"", TKZVTextKind::Fixed, "JSON Data"},         {"butLoad", TKZVTextKind::Dialogs, "LoadJson", "  "},
    {"butFormat", TKZVTextKind::Dialogs, "Format"}, {"btnOkBtn", TKZVTextKind::Fixed, "OK"},
    {"btnCancel", TKZVTextKind::Fixed, "CANCEL"},
};

}  // namespace

bool IsValidJsonText(const QString& aText) {
    if (aText.isEmpty()) return false;
    try {
        // The parsed object is dropped; what counts is whether the call raises.
        EdJsonObjectOf(aText);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// The 2 is the indent for each level, so {"a":1} is spread over three lines; CompactJsonText
// passes -1 for no line breaks.
QString FormatJsonText(const QString& aText) { return QString::fromUtf8(KZVJson::Dump(EdJsonObjectOf(aText), 2)); }

QString CompactJsonText(const QString& aText) { return QString::fromUtf8(KZVJson::Dump(EdJsonObjectOf(aText), -1)); }

// The controls are created in this order, which Qt also uses as the tab order.
TFJsonData::TFJsonData(QWidget* aParent)
    : QDialog(aParent),
      MemJson(KZVControl<QPlainTextEdit>(this, "MemJson")),
      butLoad(KZVControl<QPushButton>(this, "butLoad")),
      butFormat(KZVControl<QPushButton>(this, "butFormat")),
      btnOkBtn(KZVControl<QPushButton>(this, "btnOkBtn")),
      btnCancel(KZVControl<QPushButton>(this, "btnCancel")) {
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    resize(684, 501);
    MemJson->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemJson->setLineWrapMode(QPlainTextEdit::NoWrap);
    butLoad->setAutoDefault(false);
    butFormat->setAutoDefault(false);
    btnOkBtn->setDefault(true);
    btnCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(butLoad);
    buttons->addWidget(butFormat);
    buttons->addStretch();
    buttons->addWidget(btnOkBtn);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(MemJson);
    layout->addLayout(buttons);
    connect(btnOkBtn, &QPushButton::clicked, this, &TFJsonData::btnOkBtnClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(butFormat, &QPushButton::clicked, this, &TFJsonData::butFormatClick);
    connect(butLoad, &QPushButton::clicked, this, &TFJsonData::butLoadClick);
}

void TFJsonData::IniDialog(const QString& aJson) {
    KZVSetCaptions(*this, KZVCaptions(kJsonDataTexts));
    if (IsValidJsonText(aJson)) MemJson->setPlainText(FormatJsonText(aJson));
}

// Format stays enabled, because setPlainText works on a read-only memo too.
void TFJsonData::SetReadOnly() {
    MemJson->setReadOnly(true);
    butLoad->setEnabled(false);
}

QString TFJsonData::Json() const {
    const QString text = MemJson->toPlainText();
    if (text.isEmpty()) return {};
    try {
        return CompactJsonText(text);
    } catch (const Exception&) {
        return {};
    }
}

// OK has three outcomes: an object accepts, any other text shows the message and leaves the dialog
// open, and an empty memo rejects, so the opener sees the same result as for Cancel.
void TFJsonData::btnOkBtnClick() {
    const QString text = MemJson->toPlainText();
    if (IsValidJsonText(text))
        accept();
    else if (!text.isEmpty())
        UIServices().ShowMessage(kEdJsonNotValid);
    else
        reject();
}

// An empty memo gets the message too, since IsValidJsonText refuses empty text.
void TFJsonData::butFormatClick() {
    const QString text = MemJson->toPlainText();
    if (IsValidJsonText(text))
        MemJson->setPlainText(FormatJsonText(text));
    else
        UIServices().ShowMessage(kEdJsonNotValid);
}

// The file's lines as they are; they are checked on Format and OK.
void TFJsonData::butLoadClick() {
    KZVGuard([this] {
        const QString fileName =
            UIServices().OpenFile(QStringLiteral("*.json"), TKZVMsg::GetDialogsValue("FilterJson"));
        // A cancelled file choice leaves the memo as it was, and so does the failed open below,
        // which raises before the memo is touched.
        if (fileName.isEmpty()) return;
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) throw EInOutError(QStringLiteral("Cannot read the file %1").arg(fileName));
        // Splitting and joining again gives the memo plain \n line ends whatever the file used.
        MemJson->setPlainText(SplitLines(DecodeDetectedText(file.readAll())).join(u'\n'));
    });
}
