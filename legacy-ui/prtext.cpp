/*
 * A form with a single line edit: IniEditor sets the title and the starting text, and Text returns
 * what the edit holds now.
 */
#include "legacy-ui/prtext.h"

#include "component/kzv_control.h"

#include <QFrame>
#include <QLineEdit>

TFIntroText::TFIntroText(QWidget* aParent)
    : TZVIntroForm(364, aParent), EdText(KZVControl<QLineEdit>(PanInput, "EdText")) {
    PlaceInput(EdText, 350);
}

void TFIntroText::IniEditor(const QString& ATitle, const QString& AValue) {
    IniForm(ATitle);
    EdText->setText(AValue);
}

QString TFIntroText::Text() const { return EdText->text(); }
