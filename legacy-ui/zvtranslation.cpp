/*
 * Settles where a dialog's text comes from: the Spanish constants when there is no file, the
 * file's section when it could be read, and the English constants otherwise. The constructor
 * decides this once, through fExists and fIni, and the other methods get their strings through
 * Text, so they need no check of their own.
 */
#include "legacy-ui/zvtranslation.h"

#include "platform/exceptions.h"
#include "platform/ini_file.h"
#include "platform/ui_services.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr TZVDialogText kInputOK{"ZvOK", "OK", "&Aceptar"};
constexpr TZVDialogText kInputCancel{"ZvCancel", "Cancel", "&Cancelar"};

}  // namespace

TZVTranslation::TZVTranslation(const QString& aFileName) {
    // An empty name counts as no file, so it brings no message.
    fExists = !aFileName.isEmpty() && QFileInfo::exists(aFileName);
    if (!fExists) return;
    // Stays empty on success; the failed open and the caught exception both fill it, so one
    // message serves both.
    QString problem;
    // TMemIniFile takes a file it cannot open for an empty one.
    if (QFile file(aFileName); !file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("Cannot open the file \"%1\": %2").arg(aFileName, file.errorString());
    } else {
        try {
            // UTF-8 or, when the bytes are not, the 8-bit code page.
            fIni = std::make_unique<TMemIniFile>(aFileName, TIniEncoding::Detect);
        } catch (const Exception& e) {
            problem = e.Message();
        }
    }
    if (!problem.isEmpty())
        UIServices().ShowMessage(
            QStringLiteral("The translation file cannot be read; the dialogs show their English texts.\n") + problem);
}

TZVTranslation::~TZVTranslation() = default;

QString TZVTranslation::Text(const TZVDialogText& aText) const {
    if (!fExists) return QString::fromUtf8(aText.Spanish);
    const QString english = QString::fromUtf8(aText.English);
    // fExists with a null fIni means a file that was there but gave nothing, hence English here
    // and not Spanish.
    return fIni ? fIni->ReadString(QStringLiteral("dialogs"), QString::fromLatin1(aText.Key), english) : english;
}

TUIButtons TZVTranslation::InputButtons() const { return {Text(kInputOK), Text(kInputCancel)}; }

std::vector<TKZVControlCaption> TZVTranslation::Captions(std::span<const TZVControlText> aRows) const {
    std::vector<TKZVControlCaption> captions;
    captions.reserve(aRows.size());
    for (const TZVControlText& row : aRows) captions.push_back({row.Control, Text(row.Text)});
    return captions;
}
