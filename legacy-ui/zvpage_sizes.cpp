/*
 * Builds the controls of a sheet's sizes on a page and keeps its paper list and paper-size edits
 * in step. The constructor makes one group box per subject at the place the caller gives, and the
 * small helpers lay out captions, edits and radio pairs in each box's grid. The widgets belong to
 * their Qt parents; the object just keeps pointers to them. FillPaperList is called with the
 * paper's name, and UpdatePaperSizeEdits then enables the size edits when the user's own paper is
 * shown.
 */
#include "legacy-ui/zvpage_sizes.h"

#include "component/kzv_control.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvpage_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

namespace {

QGroupBox* SheetGroup(QWidget& aPage, const char* aName, const QRect& aPlace) {
    QGroupBox* group = KZVControl<QGroupBox>(&aPage, aName, aPlace.x(), aPlace.y(), aPlace.width(), aPlace.height());
    // Passing the group to the layout installs it there, which is what lets GridOf find it again.
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(4, 0, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    return group;
}

// The cast is unchecked, so aGroup must come from SheetGroup, which gives it a grid.
QGridLayout* GridOf(QGroupBox* aGroup) { return static_cast<QGridLayout*>(aGroup->layout()); }

// A caption over a number edit in column aColumn of aGroup, from its row aRow.
TZvSpinEditFloat* SheetEdit(QGroupBox* aGroup, const char* aLabelName, const char* aEditName, int aRow, int aColumn,
                            double aMax = 0) {
    // Takes two grid rows, the caption in aRow and the edit in aRow + 1, so the next free row is
    // aRow + 2. The equal stretch shares the width between columns.
    auto* label = KZVControl<QLabel>(aGroup, aLabelName);
    auto* edit = KZVControl<TZvSpinEditFloat>(aGroup, aEditName);
    edit->SetMaxValue(aMax);
    GridOf(aGroup)->addWidget(label, aRow, aColumn);
    GridOf(aGroup)->addWidget(edit, aRow + 1, aColumn);
    GridOf(aGroup)->setColumnStretch(aColumn, 1);
    return edit;
}

// Two radios of which one is chosen.
void SheetPair(QRadioButton* aFirst, QRadioButton* aSecond) {
    // Radio buttons with one parent exclude each other by default, which would allow one choice
    // among all four in the type box. A button group for each pair keeps orientation and shape
    // independent. The radios' parent owns the group.
    auto* group = new QButtonGroup(aFirst->parent());
    group->addButton(aFirst);
    group->addButton(aSecond);
}

}  // namespace

TZVSheetSizes::TZVSheetSizes(QWidget& aPage, const TZVSheetPlaces& aPlaces) {
    GpBoxLabName = SheetGroup(aPage, "GpBoxLabName", aPlaces.Name);
    EdLabName = KZVControl<QLineEdit>(GpBoxLabName, "EdLabName");
    GridOf(GpBoxLabName)->addWidget(EdLabName, 0, 0);
    GpBoxSizes = SheetGroup(aPage, "GpBoxSizes", aPlaces.Sizes);
    SpEdFloatWidth = SheetEdit(GpBoxSizes, "LabWidth", "SpEdFloatWidth", 0, 0);
    SpEdFloatHeight = SheetEdit(GpBoxSizes, "LabHeight", "SpEdFloatHeight", 0, 1);
    GpBoxDist = SheetGroup(aPage, "GpBoxDist", aPlaces.Gaps);
    SpEdFloatDiHor = SheetEdit(GpBoxDist, "LabHorDis", "SpEdFloatDiHor", 0, 0, 50);
    SpEdFloatDiVer = SheetEdit(GpBoxDist, "LabVerDis", "SpEdFloatDiVer", 0, 1, 50);
    GpBoxMargins = SheetGroup(aPage, "GpBoxMargins", aPlaces.Margins);
    SpEdFloatLeftMar = SheetEdit(GpBoxMargins, "LabLeftMar", "SpEdFloatLeftMar", 0, 0, 100);
    SpEdFloatTopMar = SheetEdit(GpBoxMargins, "LabTopMar", "SpEdFloatTopMar", 0, 1, 100);
    GpBoxNumber = SheetGroup(aPage, "GpBoxNumber", aPlaces.Layout);
    SpinEdNuHor = SheetEdit(GpBoxNumber, "LabNuHor", "SpinEdNuHor", 0, 0, 50);
    SpinEdNuVer = SheetEdit(GpBoxNumber, "LabNuVer", "SpinEdNuVer", 0, 1, 50);
    // Counts run from 1 to 50 in whole steps; the mark set here keeps them whole when the units
    // change.
    for (TZvSpinEditFloat* count : {SpinEdNuHor, SpinEdNuVer}) {
        ZVSetWholeEdit(*count);
        count->SetMinValue(1);
    }
    GpBoxPaper = SheetGroup(aPage, "GpBoxPaper", aPlaces.Paper);
    CBoxPaperName = KZVControl<QComboBox>(GpBoxPaper, "CBoxPaperName");
    // The name's caption and the list span both columns in rows 0 and 1, so the size edits below
    // start at row 2.
    GridOf(GpBoxPaper)->addWidget(KZVControl<QLabel>(GpBoxPaper, "LabPaperName"), 0, 0, 1, 2);
    GridOf(GpBoxPaper)->addWidget(CBoxPaperName, 1, 0, 1, 2);
    SpEdFloatPaWidth = SheetEdit(GpBoxPaper, "LabPaperWidth", "SpEdFloatPaWidth", 2, 0);
    SpEdFloatPaHeight = SheetEdit(GpBoxPaper, "LabPaperHeight", "SpEdFloatPaHeight", 2, 1);

    GpBoxType = SheetGroup(aPage, "GpBoxType", aPlaces.Type);
    RaBuVer = KZVControl<QRadioButton>(GpBoxType, "RaBuVer");
    RaBuHor = KZVControl<QRadioButton>(GpBoxType, "RaBuHor");
    RaBuRect = KZVControl<QRadioButton>(GpBoxType, "RaBuRect");
    RaBuCircle = KZVControl<QRadioButton>(GpBoxType, "RaBuCircle");
    SheetPair(RaBuVer, RaBuHor);
    SheetPair(RaBuRect, RaBuCircle);
    SpEdFloatInnerRadio = KZVControl<TZvSpinEditFloat>(GpBoxType, "SpEdFloatInnerRadio");
    SpEdFloatInnerRadio->SetMaxValue(100);
    QGridLayout* type = GridOf(GpBoxType);
    // At least one column, since the grid positions below divide by this number.
    const int columns = std::max(aPlaces.TypeColumns, 1);
    for (int i = 0; QRadioButton * radio : {RaBuVer, RaBuHor, RaBuRect, RaBuCircle}) {
        // Fills row by row: with 2 columns, radio 2 goes to row 1, column 0.
        type->addWidget(radio, i / columns, i % columns);
        ++i;
    }
    auto* inner = new QHBoxLayout;
    inner->addWidget(KZVControl<QLabel>(GpBoxType, "LabInnerRadio"));
    inner->addWidget(SpEdFloatInnerRadio, 1);
    // Rounds the rows used by the four radios up to find the first free one: 2 columns give 5 / 2
    // = 2, and 3 columns give 6 / 3 = 2. The grid takes ownership of the inner layout.
    type->addLayout(inner, (4 + columns - 1) / columns, 0, 1, columns);
}

void TZVSheetSizes::FillPaperList(const QString& aName) {
    // Clearing, filling and selecting would each report index changes for entries nobody chose.
    // Slots stay silent as a result, so the edits are updated by a direct call at the end.
    const QSignalBlocker quiet(CBoxPaperName);
    ZVFillPaperList(*CBoxPaperName);
    // The match ignores case. A name not in the list gives -1, which leaves no entry selected and
    // makes the size edits available.
    CBoxPaperName->setCurrentIndex(CBoxPaperName->findText(aName, Qt::MatchFixedString));
    UpdatePaperSizeEdits();
}

void TZVSheetSizes::UpdatePaperSizeEdits() {
    // Must run again after each change of the list's selection, since the state is read from the
    // list and not stored.
    const bool typed = ZVUserPaperShown(*CBoxPaperName);
    SpEdFloatPaWidth->setEnabled(typed);
    SpEdFloatPaHeight->setEnabled(typed);
}
