#pragma once

#include "component/kzv_control.h"
#include "platform/ui_services.h"

#include <QString>
#include <memory>
#include <span>
#include <vector>

class TMemIniFile;

// One text of a legacy dialog: its key in the translation file, the English
// text used when the file lacks the key and the Spanish one used without a file.
struct TZVDialogText {
    const char* Key;
    const char* English;
    const char* Spanish;
};

// A text of a legacy dialog and the control, by object name, that shows it
// (KZVSetCaptions).
struct TZVControlText {
    const char* Control;
    TZVDialogText Text;
};

// The translation file of the legacy dialogs (section "dialogs"), read afresh
// by each dialog as it opens. Without a file every text is the Spanish one; a
// file that cannot be read is reported once and gives the English texts.
class TZVTranslation {
public:
    explicit TZVTranslation(const QString& aFileName);
    ~TZVTranslation();
    TZVTranslation(const TZVTranslation&) = delete;
    TZVTranslation& operator=(const TZVTranslation&) = delete;

    bool FileExists() const { return fExists; }
    QString Text(const TZVDialogText& aText) const;
    // The OK and Cancel of the input boxes the dialogs ask through the UI services.
    TUIButtons InputButtons() const;
    // The texts of aRows, each for its control.
    std::vector<TKZVControlCaption> Captions(std::span<const TZVControlText> aRows) const;

private:
    bool fExists = false;
    // Null without a file or when it could not be read.
    std::unique_ptr<TMemIniFile> fIni;
};
