/*
 * Keeps the loaded definition the same in three places: its tree node, the edits and its line in
 * fFile.Lines. Selecting a node runs TVChange, which splits the line into fParseList and shows it;
 * a change in an edit or in the tree goes through WriteField, which updates list, line and node at
 * once. Add and Delete change the set of lines, and ButSetCurrentClick copies the loaded
 * definition to the label. The change handlers test fEditing first and raise it while they work,
 * so that signals caused by their own changes are ignored.
 */
#include "legacy-ui/zorvekdefs.h"
#include "legacy-ui/zorvekdefs_images.h"
#include "legacy-ui/zorvekdefs_line.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvpage_dialogs.h"
#include "legacy-ui/zvpage_sizes.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvbaselab_paper.h"
#include "platform/exceptions.h"
#include "platform/format.h"
#include "platform/ui_services.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <cmath>

namespace {

// Set on roots only: the line number in fFile.Lines, which can differ from the node's place in the
// tree.
constexpr int kDefsLineRole = Qt::UserRole;
constexpr int kDefsImageRole = Qt::UserRole + 1;
constexpr int kDefsChildren = 11;

// The row of the root's child showing field aField; -1 for a field without one.
int ChildOfField(int aField) {
    // Fields 4 to 13 sit in rows 1 to 10. Name, units and shape have no row; name and shape show
    // on the root itself.
    if (aField == ZVDefField::Paper) return 0;
    return aField >= ZVDefField::PaperWidth && aField < ZVDefField::Count ? aField - 3 : -1;
}

int FieldOfChild(int aChild) { return aChild == 0 ? ZVDefField::Paper : aChild + 3; }

// A number outside the units counts as mm, including the -1 of a list with nothing chosen.
TZVUnits DefsUnits(int32_t aIndex) {
    return aIndex >= 0 && aIndex <= int32_t(TZVUnits::unCM) ? TZVUnits(aIndex) : TZVUnits::unMM;
}

}  // namespace

// The fields are indexed without a check, so aFields must hold a complete definition. The
// unique_ptr owns the root until addTopLevelItem hands it to the tree.
QTreeWidgetItem* TFLabelDefs::AddDefinitionNode(const QStringList& aFields, int aRow) {
    auto root = std::make_unique<QTreeWidgetItem>();
    const int image = ZVDefParseInt(aFields[ZVDefField::Shape]) == 1 ? 1 : 0;
    root->setText(0, aFields[ZVDefField::Name]);
    root->setIcon(0, fImages[size_t(image)]);
    root->setData(0, kDefsImageRole, image);
    root->setData(0, kDefsLineRole, aRow);
    root->setFlags(root->flags() | Qt::ItemIsEditable);
    for (int child = 0; child < kDefsChildren; ++child) {
        auto* node = new QTreeWidgetItem(root.get());
        const int field = FieldOfChild(child);
        // The picture number doubles as the legend number, so it equals the field number; only the
        // paper row, field 2, takes picture 3 instead.
        const int childImage = child == 0 ? 3 : field;
        node->setText(0, aFields[field]);
        node->setIcon(0, fImages[size_t(childImage)]);
        node->setData(0, kDefsImageRole, childImage);
        if (field == ZVDefField::Columns || field == ZVDefField::Rows)
            node->setFlags(node->flags() | Qt::ItemIsEditable);
    }
    QTreeWidgetItem* result = root.get();
    TV->addTopLevelItem(root.release());
    // Spanning is the tree's: it holds once the rows are in it.
    for (int child = 0; child < kDefsChildren; ++child) result->child(child)->setFirstColumnSpanned(true);
    RefreshRoot(*result);
    return result;
}

// The root's paper name, paper size and label size, from its rows.
void TFLabelDefs::RefreshRoot(QTreeWidgetItem& aRoot) {
    // The texts are read from the children, so a changed row must be set before this is called.
    const auto row = [&aRoot](int aChild) { return aRoot.child(aChild)->text(0); };
    aRoot.setText(1, row(0));
    aRoot.setText(2, row(1) + QStringLiteral(" x ") + row(2));
    aRoot.setText(3, row(3) + QStringLiteral(" x ") + row(4));
    QFont normal = TV->font();
    normal.setBold(false);
    for (int column : {2, 3}) {
        aRoot.setFont(column, normal);
        aRoot.setTextAlignment(column, Qt::AlignCenter);
    }
    aRoot.setTextAlignment(1, Qt::AlignCenter);
}

QTreeWidgetItem* TFLabelDefs::RootOfLine(int aRow) const {
    for (int i = 0; i < TV->topLevelItemCount(); ++i)
        if (TV->topLevelItem(i)->data(0, kDefsLineRole).toInt() == aRow) return TV->topLevelItem(i);
    return nullptr;
}

void TFLabelDefs::TVChange(QTreeWidgetItem* aNode) {
    if (fEditing || !aNode) return;
    const QScopedValueRollback editing(fEditing, true);
    QTreeWidgetItem* root = aNode->parent() ? aNode->parent() : aNode;
    fCurrentVal = aNode->data(0, kDefsImageRole).toInt();
    fCurrentRow = root->data(0, kDefsLineRole).toInt();
    if (root == aNode) fSizes->EdLabName->setText(aNode->text(0));
    if (fCurrentVal != fOldVal) {
        fOldVal = fCurrentVal;
        DrawLegend();
        PBSizes->update();
    }
    // A move between rows of the same definition changes at most the legend, so the line is split
    // and shown again only when its number differs.
    if (fCurrentRow != fOldRow) {
        fParseList = ZVSplitDefLine(fFile.Lines[fCurrentRow]);
        fOldRow = fCurrentRow;
        ShowRecord();
        // ShowRecord sets the lists while fEditing is raised, so their handlers return early; the
        // follow-up steps they would have done are done here.
        fSizes->UpdatePaperSizeEdits();
        ApplyUnitsIncrements();
    }
}

// The caller must have raised fEditing, or the controls set here would write their values back
// into the line.
void TFLabelDefs::ShowRecord() {
    using namespace ZVDefField;
    fSizes->EdLabName->setText(fParseList[Name]);
    const int32_t units = ZVDefParseInt(fParseList[Units]);
    cBoxUnits->setCurrentIndex(units >= 0 && units < cBoxUnits->count() ? units : -1);
    fSizes->CBoxPaperName->setCurrentIndex(fSizes->CBoxPaperName->findText(fParseList[Paper], Qt::MatchExactly));
    (ZVDefParseInt(fParseList[Shape]) == 1 ? fSizes->RaBuCircle : fSizes->RaBuRect)->setChecked(true);
    const std::pair<TZvSpinEditFloat*, int> lengths[] = {
        {fSizes->SpEdFloatPaWidth, PaperWidth}, {fSizes->SpEdFloatPaHeight, PaperHeight},
        {fSizes->SpEdFloatWidth, Width},        {fSizes->SpEdFloatHeight, Height},
        {fSizes->SpEdFloatDiHor, DiHor},        {fSizes->SpEdFloatDiVer, DiVer},
        {fSizes->SpEdFloatLeftMar, MarLeft},    {fSizes->SpEdFloatTopMar, MarTop},
    };
    for (const auto& [edit, field] : lengths) edit->SetValue(ZVDefParseReal(fParseList[field]));
    fSizes->SpinEdNuHor->SetAsInteger(ZVDefParseInt(fParseList[Rows]));
    fSizes->SpinEdNuVer->SetAsInteger(ZVDefParseInt(fParseList[Columns]));
}

// Callers need a loaded definition and fEditing raised. The line is rebuilt first, so the value is
// kept even if no node is found.
void TFLabelDefs::WriteField(int aField, const QString& aValue) {
    fParseList[aField] = aValue;
    fFile.Lines[fCurrentRow] = ZVJoinDefLine(fParseList);
    QTreeWidgetItem* root = RootOfLine(fCurrentRow);
    if (!root) return;
    const QSignalBlocker quiet(TV);
    if (aField == ZVDefField::Name) root->setText(0, aValue);
    if (aField == ZVDefField::Shape) {
        const int image = aValue == QStringLiteral("1") ? 1 : 0;
        root->setIcon(0, fImages[size_t(image)]);
        // The picture number is stored along with the icon, since TVChange reads it to choose the
        // legend line.
        root->setData(0, kDefsImageRole, image);
    }
    if (const int child = ChildOfField(aField); child >= 0) {
        root->child(child)->setText(0, aValue);
        RefreshRoot(*root);
    }
}

void TFLabelDefs::FieldEdited(int aField, const QString& aValue) {
    if (fEditing || !Loaded()) return;
    const QScopedValueRollback editing(fEditing, true);
    WriteField(aField, aValue);
}

TZVUnits TFLabelDefs::ListUnits() const { return DefsUnits(cBoxUnits->currentIndex()); }

void TFLabelDefs::CBoxUnitsChange() {
    if (fEditing || !Loaded()) return;
    const QScopedValueRollback editing(fEditing, true);
    // The list index of a typed text is that of the entry it names, if any.
    const int typed = cBoxUnits->findText(cBoxUnits->currentText(), Qt::MatchFixedString);
    if (typed != cBoxUnits->currentIndex()) cBoxUnits->setCurrentIndex(typed);
    WriteField(ZVDefField::Units, QString::number(int(ListUnits())));
    ApplyUnitsIncrements();
}

void TFLabelDefs::CBoxPaperNameChange() {
    if (fEditing) return;
    const int paper = fSizes->CBoxPaperName->currentIndex();
    if (Loaded() && paper >= 0) {
        const QScopedValueRollback editing(fEditing, true);
        WriteField(ZVDefField::Paper, fSizes->CBoxPaperName->currentText());
        if (paper != ZVUserPaperIndex()) {
            // Shown in the definition's unit and stored as shown.
            const TZVPaperRow row = *ZVPaperTableRow(paper);
            // Divisors for hundredths of a millimetre, in the order mm, inches, cm. A width of 210
            // mm is 21000 hundredths: 210 in mm, 21000 / 2540 = about 8.27 in inches and 21 in cm.
            const double divisor[] = {100, 2540, 1000};
            const auto toUnits = [&](float aMM) {
                return double(std::lround(double(aMM) * 100)) / divisor[int(ListUnits())];
            };
            fSizes->SpEdFloatPaWidth->SetValue(toUnits(row.Width));
            fSizes->SpEdFloatPaHeight->SetValue(toUnits(row.Height));
            // The change signals of SetValue are ignored while fEditing is raised, so the sizes
            // have to be written here.
            WriteField(ZVDefField::PaperWidth, ZVDefShortReal(fSizes->SpEdFloatPaWidth->Value()));
            WriteField(ZVDefField::PaperHeight, ZVDefShortReal(fSizes->SpEdFloatPaHeight->Value()));
        }
    }
    fSizes->UpdatePaperSizeEdits();
}

void TFLabelDefs::ApplyUnitsIncrements() { ZVApplyUnitSteps(*this, ListUnits()); }

void TFLabelDefs::TVEdited(QTreeWidgetItem* aNode) {
    if (fEditing || !aNode || !Loaded()) return;
    const QScopedValueRollback editing(fEditing, true);
    QTreeWidgetItem* root = aNode->parent() ? aNode->parent() : aNode;
    // WriteField writes to the loaded line, so a change on another definition's node must not get
    // through.
    if (root->data(0, kDefsLineRole).toInt() != fCurrentRow) return;
    const QString text = aNode->text(0);
    if (root == aNode) {
        fSizes->EdLabName->setText(text);
        WriteField(ZVDefField::Name, text);
        return;
    }
    const int field = FieldOfChild(root->indexOfChild(aNode));
    if (field != ZVDefField::Columns && field != ZVDefField::Rows) return;
    int32_t value = 0;
    if (!TryStrToInt(text, value)) {
        // The old text is put back before the throw, with signals blocked so that this does not
        // count as another edit.
        const QSignalBlocker quiet(TV);
        aNode->setText(0, fParseList[field]);
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    (field == ZVDefField::Columns ? fSizes->SpinEdNuVer : fSizes->SpinEdNuHor)->SetAsInteger(value);
    WriteField(field, text);
}

void TFLabelDefs::ButAddDefClick() {
    const TZVMeasure& m = fZvLab->Measure();
    // The order must follow ZVDefField, as the line is read by position: name, units, paper,
    // shape, eight lengths, columns, rows. Name and paper are quoted here because the line is
    // joined directly, without ZVJoinDefLine.
    QStringList fields{ZVQuoteDefField(fNewName), QString::number(int(fZvLab->Units())), ZVQuoteDefField(m.PaperName()),
                       QString::number(int(m.LabelType()))};
    for (float length :
         {m.PaperWidth(), m.PaperHeight(), m.Width(), m.Height(), m.DiHor(), m.DiVer(), m.MarLeft(), m.MarTop()})
        fields << ZVDefFormatReal(double(length));
    fields << QString::number(m.NuVer()) << QString::number(m.NuHor());
    const QString line = fields.join(QLatin1Char('|'));
    fFile.Lines.append(line);
    QTreeWidgetItem* root = nullptr;
    {
        const QScopedValueRollback editing(fEditing, true);
        const QSignalBlocker quiet(TV);
        root = AddDefinitionNode(ZVSplitDefLine(line), int(fFile.Lines.size() - 1));
    }
    // Only here, with fEditing lowered and signals on again, can the selection reach TVChange and
    // load the new line.
    TV->setCurrentItem(root);
    ButDeleteDef->setEnabled(true);
}

void TFLabelDefs::ButDeleteDefClick() {
    QTreeWidgetItem* node = TV->currentItem();
    if (!node || !UIServices().Confirm(fDeleteQuestion) || !Loaded()) return;
    const QScopedValueRollback editing(fEditing, true);
    const QSignalBlocker quiet(TV);
    QTreeWidgetItem* root = node->parent() ? node->parent() : node;
    const int row = root->data(0, kDefsLineRole).toInt();
    fFile.Lines.removeAt(row);
    // This takes the root and its rows out of the tree; node may be one of them and must not be
    // used afterwards.
    delete root;
    for (int i = 0; i < TV->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = TV->topLevelItem(i);
        const int line = other->data(0, kDefsLineRole).toInt();
        if (line > row) other->setData(0, kDefsLineRole, line - 1);
    }
    // Nothing is loaded now; a click on any node loads its definition.
    TV->setCurrentItem(nullptr);
    // fOldRow is reset too, or a definition that takes over the same line number would not be
    // loaded on a click.
    fCurrentRow = fOldRow = -1;
    ButDeleteDef->setEnabled(TV->topLevelItemCount() > 0);
}

void TFLabelDefs::ButSetCurrentClick() {
    if (!Loaded()) return;
    using namespace ZVDefField;
    const QStringList& f = fParseList;
    const std::optional<TZVPaperRow> row = ZVPaperTableRow(ZVPaperTableIndex(f[Paper]));
    // A paper not found in the table counts as a user size, so its stored width and height are
    // used.
    const bool userSize = !row || row->Code == ZVUserPaperCode;
    // The paper code is a field, and the sizes mark whatever they are given:
    // the file alone tells whether the label changed.
    const TZVFileAsFound asFound(*fZvLab);
    TZVCustomEditor* editor = fZvLab->Editor();
    if (editor) editor->BeginUpdate();
    try {
        // The unit comes first, as the lengths below are numbers in the definition's own unit.
        fZvLab->SetUnits(DefsUnits(ZVDefParseInt(f[Units])));
        TZVMeasure& m = fZvLab->Measure();
        m.SetPaperName(f[Paper]);
        fZvLab->PrintInfo().PaperSize = userSize ? ZVUserPaperCode : row->Code;
        if (userSize) {
            m.SetPaperWidth(float(ZVDefParseReal(f[PaperWidth])));
            m.SetPaperHeight(float(ZVDefParseReal(f[PaperHeight])));
        } else {
            // A listed paper takes its size from the table in mm, not from the stored fields.
            m.SetPaperSizeMM(row->Width, row->Height);
        }
        m.SetLabelType(ZVDefParseInt(f[Shape]) == 1 ? TZorvekType::ltCircle : TZorvekType::ltRect);
        m.SetWidth(float(ZVDefParseReal(f[Width])));
        m.SetHeight(float(ZVDefParseReal(f[Height])));
        m.SetDiHor(float(ZVDefParseReal(f[DiHor])));
        m.SetDiVer(float(ZVDefParseReal(f[DiVer])));
        m.SetMarLeft(float(ZVDefParseReal(f[MarLeft])));
        m.SetMarTop(float(ZVDefParseReal(f[MarTop])));
        m.SetNuVer(ZVDefParseInt(f[Columns]));
        m.SetNuHor(ZVDefParseInt(f[Rows]));
    } catch (...) {
        // The exception path repeats the two closing steps of the normal one, so BeginUpdate is
        // matched by EndUpdate either way.
        asFound.RestoreModifiedByFile(*fZvLab);
        if (editor) editor->EndUpdate(true);
        throw;
    }
    asFound.RestoreModifiedByFile(*fZvLab);
    if (editor) editor->EndUpdate(true);
}
