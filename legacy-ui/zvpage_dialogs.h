#pragma once

#include "legacy/zvtypes.h"

#include <QObject>
#include <span>

class QComboBox;
class QWidget;
class TZvSpinEditFloat;
struct TZVControlText;

// What the legacy page-setup dialogs share: the colour of the focused edit,
// the texts of the sheet sizes, the paper list and the steps of their number
// edits.

// Every edit of aForm turns light blue ($FFE9BB) while it has the focus.
class TZVFocusColour : public QObject {
public:
    explicit TZVFocusColour(QWidget& aForm);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
};

// The texts of the sheet-size controls, but for the title of the label name's group.
std::span<const TZVControlText> ZVSheetSizeTexts();

// The names of the standard paper table in its order, "Usuario" last.
void ZVFillPaperList(QComboBox& aList);
// The paper's size is the user's to type: the list shows "Usuario", or no
// entry for a paper name that is not in the table.
bool ZVUserPaperShown(const QComboBox& aList);

// Makes a number edit one of whole numbers (its Tag 20), stepping by 1.
void ZVSetWholeEdit(TZvSpinEditFloat& aEdit);
// Every number edit of aForm: whole ones step by 1 without decimals, the
// others show 2 decimals and step by 0.01 in millimetres, 0.05 in inches and
// centimetres.
void ZVApplyUnitSteps(QWidget& aForm, TZVUnits aUnits);
