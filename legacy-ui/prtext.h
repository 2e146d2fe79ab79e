#pragma once

#include "legacy-ui/prform.h"

class QLineEdit;

// Asks for the text answering a question bound to a text field.
class TFIntroText : public TZVIntroForm {
public:
    explicit TFIntroText(QWidget* aParent = nullptr);

    void IniEditor(const QString& ATitle, const QString& AValue);
    QString Text() const;

private:
    QLineEdit* EdText;
};
