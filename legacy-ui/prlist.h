#pragma once

#include "legacy-ui/prform.h"

#include <QStringList>

class QComboBox;
class TZVListText;

// Asks for the value of a list-text element from its value list before printing;
// the list is editable, so the answer may be a text of the user's own.
class TPropList : public TZVIntroForm {
public:
    explicit TPropList(QWidget* aParent = nullptr);

    // The caption is the element's list name; the item equal to SelValue is
    // chosen, none (an empty text) when there is none.
    void IniList(const QStringList& ListValues, const QString& SelValue);
    QString SelectedText() const;

    // The element asked about.
    TZVListText* FList = nullptr;

private:
    QComboBox* CBList;
};
