/*
 * Gives the page-setup dialogs their common behaviour: it colours the focused edit, supplies the
 * captions of the sheet-size controls, fills the paper list and sets the steps of the number
 * edits. The focus filter and the unit steps find their edits by searching the form, so the edits
 * must exist before either is applied. Whole-number edits are marked by a Tag property, which
 * ZVSetWholeEdit writes and ZVApplyUnitSteps reads.
 */
#include "legacy-ui/zvpage_dialogs.h"

#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvbaselab_paper.h"
#include "platform/canvas_colors.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>

namespace {

constexpr TCanvasColor kFocusedEditColor = 0xFFE9BB;
constexpr int kWholeEditTag = 20;

// Each line pairs a control's name with a translation key, the English text and the Spanish one.
// Controls may share a key, as LabWidth and LabPaperWidth do with ZvWidth. The names must match
// those given to the controls in TZVSheetSizes.
constexpr TZVControlText kSheetTexts[] = {
    {"GpBoxSizes", {"ZvDim", "Dimensions", "Dimensiones"}},
    {"LabWidth", {"ZvWidth", "Width", "Ancho"}},
    {"LabPaperWidth", {"ZvWidth", "Width", "Ancho"}},
    {"LabHeight", {"ZvHeight", "Height", "Altura"}},
    {"LabPaperHeight", {"ZvHeight", "Height", "Altura"}},
    {"GpBoxDist", {"ZvSep", "Separation", "Separacion"}},
    {"LabHorDis", {"ZvHor", "Horizontal", "Horizontal"}},
    {"LabVerDis", {"ZvVer", "Vertical", "Vertical"}},
    {"GpBoxMargins", {"ZvPrMarg", "Margins", "Margenes"}},
    {"LabLeftMar", {"ZvLeft", "Left: ", "Izquierdo: "}},
    {"LabTopMar", {"ZvTop", "Top: ", "Arriba: "}},
    {"GpBoxNumber", {"ZvDis", "Distribution", "Distribución"}},
    {"LabNuHor", {"ZvRow", "Rows", "Filas"}},
    {"LabNuVer", {"ZvCol", "Columns", "Columnas"}},
    {"GpBoxPaper", {"ZvPaper", "Paper", "Papel"}},
    {"LabPaperName", {"ZvName", "Name", "Nombre"}},
    {"GpBoxType", {"ZvLabelType", "Label Type", "Tipo etiqueta"}},
    {"RaBuVer", {"ZvPortrait", "Portrait", "Vertical"}},
    {"RaBuHor", {"ZvLandscape", "Landscape", "Horizontal"}},
    {"RaBuRect", {"ZvRect", "Rectangle", "Rectangular"}},
    {"RaBuCircle", {"ZvCircle", "Circle", "Circular"}},
    {"LabInnerRadio", {"ZvInnerRadio", "Inner Radio", "Radio interior"}},
};

}  // namespace

// The form is the parent and deletes the filter. Edits added to the form later are not watched.
TZVFocusColour::TZVFocusColour(QWidget& aForm) : QObject(&aForm) {
    for (QLineEdit* edit : aForm.findChildren<QLineEdit*>()) edit->installEventFilter(this);
}

bool TZVFocusColour::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::FocusIn || aEvent->type() == QEvent::FocusOut) {
        // The cast holds because the constructor installs the filter on line edits alone.
        auto* edit = static_cast<QLineEdit*>(aWatched);
        QPalette palette = edit->palette();
        // On losing the focus the edit takes the background of its style's standard palette, not a
        // remembered colour.
        palette.setColor(QPalette::Base, aEvent->type() == QEvent::FocusIn
                                             ? CanvasQColor(kFocusedEditColor)
                                             : edit->style()->standardPalette().color(QPalette::Base));
        edit->setPalette(palette);
    }
    // Returning false passes the event on, so the edit still handles its focus change.
    return false;
}

std::span<const TZVControlText> ZVSheetSizeTexts() { return kSheetTexts; }

void ZVFillPaperList(QComboBox& aList) {
    aList.clear();
    // The table ends at the first index that gives no row. Entries keep their table index, which
    // ZVUserPaperShown relies on.
    for (int32_t i = 0; const std::optional<TZVPaperRow> row = ZVPaperTableRow(i); ++i) aList.addItem(row->Name);
    aList.setMaxVisibleItems(aList.count());
}

bool ZVUserPaperShown(const QComboBox& aList) {
    return aList.currentIndex() < 0 || aList.currentIndex() == ZVUserPaperIndex();
}

void ZVSetWholeEdit(TZvSpinEditFloat& aEdit) {
    // The mark lets ZVApplyUnitSteps keep this edit whole when the units change.
    aEdit.setProperty("Tag", kWholeEditTag);
    aEdit.SetDigits(0);
    aEdit.SetIncrement(1);
}

void ZVApplyUnitSteps(QWidget& aForm, TZVUnits aUnits) {
    // The spin edit has no meta-object of its own: findChildren would take every edit for one.
    for (QLineEdit* line : aForm.findChildren<QLineEdit*>()) {
        auto* edit = dynamic_cast<TZvSpinEditFloat*>(line);
        if (!edit) continue;
        // An edit without the property reads as 0 and so counts as a decimal one.
        if (edit->property("Tag").toInt() == kWholeEditTag) {
            edit->SetIncrement(1);
            edit->SetDigits(0);
            continue;
        }
        edit->SetDigits(2);
        edit->SetIncrement(aUnits == TZVUnits::unMM ? 0.01 : 0.05);
    }
}
