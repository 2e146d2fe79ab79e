#include "component/kzv_dialog_kit.h"
#include "legacy-ui/pralign.h"
#include "legacy-ui/prjusttext.h"
#include "legacy-ui/zvbaselab_commands.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvinspector.h"
#include "legacy-ui/zvinspector_inplace.h"
#include "legacy-ui/zvinspector_kinds.h"
#include "legacy-ui/zvtimers.h"
#include "legacy/zvbaselab.h"
#include "platform/ui_services.h"

#include <algorithm>

namespace {

using enum TZVRowAction;

// The rows ChangeText writes into the elements.
bool WritesText(const QByteArray& aName) {
    for (const char* name : {"Text", "Question", "Answer", "Before", "After"})
        if (aName == name) return true;
    return false;
}

// An element about to be written: its state (a layout's members' too, which
// a count may let go) and the property's value.
struct TWrittenElement {
    TZVElement* Element;
    TZVElementState State;
    QVariant Value;
};

// A change of any written element is, with aRecord, one undo step holding
// every written element as it was; without, the step of the burst holds them.
// Writes that changed nothing leave Modified as aModified found it, though a
// setter marked the label. True when it recorded the step.
bool RecordWrittenElements(TZVCustomLab& aLab, const TZVPropInfo& aInfo, const std::vector<TWrittenElement>& aWritten,
                           bool aRecord, const TZVModifiedAsFound& aModified) {
    // Some properties (Locked) are not in the record.
    const bool changed = std::ranges::any_of(aWritten, [&](const TWrittenElement& w) {
        return aInfo.Get(*w.Element) != w.Value || !aLab.RecordsAsIn(*w.Element, w.State);
    });
    if (!changed) {
        aModified.RestoreModified(aLab);
        return false;
    }
    if (!aRecord) return false;
    const TZVUndoGroup group(aLab, aWritten.size());
    for (const TWrittenElement& w : aWritten) aLab.RecordUndoAsWas(*w.Element, w.State);
    return true;
}

}  // namespace

// Selecting a row

void TZVCustomInspector::SelectRow(int aIndex) {
    if (fProps.empty() || !Lab() || (aIndex == fActive && fInplace)) return;
    FreeInplace();
    const int row = std::clamp(aIndex, 0, int(fProps.size()) - 1);
    if (row != fActive) OpenGate();
    fActive = row;
    CreateInplace();
    update();
}

void TZVCustomInspector::ChangeText(const QString& aValue) {
    const TZvProp* row = ActiveProp();
    if (!Lab() || !row || aValue == row->Valor.toString()) return;
    auto* edit = dynamic_cast<TZVInplaceEdit*>(fInplace);
    auto* wide = dynamic_cast<TZVInplaceWEdit*>(fInplace);
    if (edit || wide) {
        fIgnoreChange = true;
        if (edit) edit->setText(aValue);
        if (wide) wide->SetText(aValue);
        fIgnoreChange = false;
    }
    const QByteArray name = row->Name;
    WriteSelected(*row->TypeInfo, true, [&](const TZVPropInfo& aInfo, TZVElement& e) {
        if (WritesText(name)) aInfo.Set(e, aValue);
    });
    SetActiveValue(name, aValue);
}

void TZVCustomInspector::SetActiveValue(const QByteArray& aName, const QVariant& aValue) {
    if (TZvProp* row = ActiveProp(); row && row->Name == aName) row->Valor = aValue;
    update();
}

// Writes

void TZVCustomInspector::WriteSelected(const TZVPropInfo& aInfo, bool aGated, const TZVWrite& aWrite) {
    if (!Lab()) return;
    TZVCustomLab& lab = *Lab();
    TZVEditor& editor = *Editor();
    // A drag under way stops where it is, its step before this one; the
    // field being written stays.
    lab.EndEditorGesture(TZVGestureEnd::geStopped);
    std::vector<TWrittenElement> written;
    for (TZVElement* element : Targets(aInfo))
        written.push_back({element, ZVElementState(*element), aInfo.Get(*element)});
    editor.BeginUpdate();
    // A burst's step takes nothing more after another selection, another
    // step or a save, which leaves the label unmodified.
    if (aGated && !fAllowUndo &&
        (SelectionSerials() != fGateSelection || lab.UndoLists() != fGateLists || !lab.Modified()))
        OpenGate();
    const bool record = !aGated || fAllowUndo;
    const TZVModifiedAsFound modified(lab);
    std::vector<uint32_t> serials;
    for (const TWrittenElement& w : written) ZVAddSerials(w.State, serials);
    // Some setters record nothing: the step is recorded after the writes,
    // with a layout's members.
    const TZVClaimedChanges held(lab, std::move(serials));
    try {
        const TZVUndoGroup quiet(lab, 0);
        for (const TWrittenElement& w : written) aWrite(aInfo, *w.Element);
    } catch (...) {
        // The elements written before the error are kept, as a step.
        RecordWrittenElements(lab, aInfo, written, record, modified);
        // The surface draws again.
        fPendingRefresh = nullptr;
        fRefreshTimer->SetEnabled(false);
        editor.EndUpdate(false);
        throw;
    }
    if (RecordWrittenElements(lab, aInfo, written, record, modified) && aGated && record) CloseGate();
    if (!aGated || fTimeRefresh <= 0) {
        editor.EndUpdate(false);
        return;
    }
    fPendingRefresh = &editor;
    fRefreshTimer->SetEnabled(true);
}

std::vector<uint32_t> TZVCustomInspector::SelectionSerials() const {
    std::vector<uint32_t> serials;
    for (const TZVElement* element : Selection()) serials.push_back(element->Serial);
    return serials;
}

void TZVCustomInspector::OpenGate() {
    fAllowUndo = true;
    fGateLists = {};
    fUndoTimer->SetEnabled(false);
}

void TZVCustomInspector::CloseGate() {
    fAllowUndo = false;
    fGateSelection = SelectionSerials();
    fGateLists = Lab()->UndoLists();
    fUndoTimer->SetEnabled(true);
}

void TZVCustomInspector::RunPendingRefresh() {
    fRefreshTimer->SetEnabled(false);
    const QPointer<TZVEditor> editor = fPendingRefresh;
    fPendingRefresh = nullptr;
    if (editor) editor->EndUpdate(false);
}

// Actions of a value cell

void TZVCustomInspector::ValueAction() {
    if (!Lab()) return;
    const TZvProp& row = *ActiveProp();
    const QByteArray name = row.Name;
    switch (ZVRowKind(row.Kind).Action) {
        case raNone: break;
        case raToggle: {
            const bool value = !row.Valor.toBool();
            WriteSelected(*row.TypeInfo, false, [&](const TZVPropInfo& aInfo, TZVElement& e) { aInfo.Set(e, value); });
            SetActiveValue(name, value);
            break;
        }
        case raColour: {
            uint32_t color = uint32_t(row.Valor.toLongLong());
            const TZVPropInfo& info = *row.TypeInfo;
            if (!UIServices().SelectColor(color)) return;
            const QVariant value = qint64(color);
            WriteSelected(info, false, [&](const TZVPropInfo& aInfo, TZVElement& e) { aInfo.Set(e, value); });
            SetActiveValue(name, value);
            break;
        }
        case raTextAnchor:
        case raElementAnchor:
        case raJustification: PickAlignment(); break;
        case raDialog: Editor()->ShowElementProp(); break;
    }
}

void TZVCustomInspector::PickAlignment() {
    const std::vector<TZVElement*> selection = Selection();
    const TZvProp& row = *ActiveProp();
    if (selection.empty()) return;
    const QByteArray name = row.Name;
    const TZVRowAction kind = ZVRowKind(row.Kind).Action;
    const TZVPropInfo& info = *row.TypeInfo;
    const QRect cell = GetVisibleItemRect(fActive - fTopRow, true).translated(ClientRect().topLeft());
    const QPoint at = mapToGlobal(cell.topLeft() - QPoint(2, 0));
    const int current = info.Get(*selection.front()).toInt();
    int picked = current;
    if (kind == raJustification) {
        TFJustText picker(this);
        picker.IniTxtJusty(at.x(), at.y(), cell.width() + 2, TZVTextFormat(current));
        if (KZVShowModal(picker) != QDialog::Accepted) return;
        picked = int(picker.JustyTxt());
    } else {
        TFAlignEle picker(this);
        if (kind == raTextAnchor)
            picker.IniTxtAlign(at.x(), at.y(), cell.width() + 2, TTextAlign(current));
        else
            picker.IniEleAlign(at.x(), at.y(), cell.width() + 2, TZVEleAlign(current));
        if (KZVShowModal(picker) != QDialog::Accepted) return;
        picked = kind == raTextAnchor ? int(picker.AlignTxt()) : int(picker.AlignEle());
    }
    WriteSelected(info, false, [&](const TZVPropInfo& aInfo, TZVElement& e) { aInfo.Set(e, picked); });
    SetActiveValue(name, picked);
}
