#include "component/kzv_dialog_kit.h"
#include "legacy-ui/pralign.h"
#include "legacy-ui/prjusttext.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvdialogs.h"
#include "legacy-ui/zvinspector.h"
#include "legacy-ui/zvinspector_inplace.h"
#include "legacy-ui/zvtimers.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvimage.h"
#include "legacy/zvsymbol.h"
#include "platform/font_mapping.h"
#include "platform/ui_services.h"

#include <QApplication>
#include <algorithm>
#include <optional>

namespace {

using enum TZVElementProp;

// The limits and step of a decimal float editor by row kind.
struct TFloatLimits {
    double Min, Max, Increment;
};

std::optional<TFloatLimits> FloatLimitsOf(TZVElementProp aKind) {
    if (aKind == epRatio) return TFloatLimits{0, 6, 0.01};
    if (aKind == epFactor) return TFloatLimits{1, 4, 0.05};
    return std::nullopt;
}

// The rows ChangeText writes into the elements.
bool WritesText(const QByteArray& aName) {
    for (const char* name : {"Text", "Question", "Answer", "Before", "After"})
        if (aName == name) return true;
    return false;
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

void TZVCustomInspector::FreeInplace() {
    if (!fInplace) return;
    fDeleting = true;
    const bool hadFocus = fInplace->hasFocus() || fInplace->isAncestorOf(QApplication::focusWidget());
    delete fInplace;
    fInplace = nullptr;
    fDeleting = false;
    if (hadFocus && !fDestroying) setFocus();
}

void TZVCustomInspector::CreateInplace() {
    const TZvProp& row = fProps[size_t(fActive)];
    switch (row.Kind) {
        case epString:
        case epInteger:
        case epText: CreateTextEdit(row); break;
        case epFloat:
        case epRatio:
        case epFactor:
        case epNumber:
        case epValue: CreateFloatEdit(row); break;
        case epEnum:
        case epFontName:
        case epFieldName:
        case epAngle:
        case epList: CreateListEdit(row); break;
        default: return;
    }
    ScrollInView();
    UpdateScrollBar();
    PlaceInplace();
    fInplace->installEventFilter(this);
    fInplace->show();
}

void TZVCustomInspector::PlaceInplace() {
    if (!fInplace) return;
    const QRect cell = GetVisibleItemRect(fActive - fTopRow, true).adjusted(0, 0, 0, -1);
    fInplace->setGeometry(cell.translated(ClientRect().topLeft()));
}

void TZVCustomInspector::CreateTextEdit(const TZvProp& aRow) {
    auto* edit = new TZVInplaceEdit(*this);
    edit->setFont(MappedFont(fTextFontName, fontInfo().pixelSize(), QFont::Normal, false, false));
    edit->setText(aRow.Valor.toString());
    connect(edit, &QLineEdit::textChanged, edit,
            [this](const QString& aText) { KZVGuard([&] { TextChanged(aText); }); });
    fInplace = edit;
}

void TZVCustomInspector::CreateFloatEdit(const TZvProp& aRow) {
    auto* edit = new TZVInplaceFloat(*this);
    edit->setFont(MappedFont(QStringLiteral("Verdana"), 12, QFont::Normal, false, false));
    const bool whole = aRow.Kind == epNumber || aRow.Kind == epValue;
    if (whole) {
        edit->SetDigits(0);
        edit->SetIncrement(1);
    } else if (const std::optional<TFloatLimits> limits = FloatLimitsOf(aRow.Kind)) {
        edit->SetMinValue(limits->Min);
        edit->SetMaxValue(limits->Max);
        edit->SetIncrement(limits->Increment);
    }
    if (OnFloatEdit) {
        double increment = edit->Increment(), minValue = edit->MinValue(), maxValue = edit->MaxValue();
        OnFloatEdit(*this, aRow.Name, increment, minValue, maxValue);
        edit->SetIncrement(increment);
        edit->SetMinValue(minValue);
        edit->SetMaxValue(maxValue);
    }
    // The value last, within the limits the handler set.
    if (whole)
        edit->SetAsInteger(aRow.Valor.toInt());
    else
        edit->SetValue(aRow.Valor.toDouble());
    connect(edit, &QLineEdit::textChanged, edit, [this] { KZVGuard([this] { FloatChanged(); }); });
    fInplace = edit;
}

QStringList TZVCustomInspector::ListItems(const TZvProp& aRow) const {
    QStringList items;
    TZVCustomLab& lab = *Lab();
    switch (aRow.Kind) {
        case epEnum: return aRow.TypeInfo->EnumNames;
        case epAngle: return {"0", "90", "180", "270"};
        case epFontName: return ZVFontNames(lab);
        case epFieldName: {
            const TZVElement* first = Selection().front();
            const bool image = dynamic_cast<const TZVImage*>(first);
            lab.GetDataFields(items, true, image, dynamic_cast<const TZVSymbol*>(first), !image);
            return items;
        }
        default:
            if (OnGetListNames) OnGetListNames(const_cast<TZVCustomInspector&>(*this), items);
            return items;
    }
}

void TZVCustomInspector::CreateListEdit(const TZvProp& aRow) {
    auto* list = new TZVInplaceList(*this);
    list->setEditable(!DropDownOnSelect);
    list->addItems(ListItems(aRow));
    if (aRow.Kind == epEnum) {
        list->setCurrentIndex(aRow.Valor.toInt());
    } else {
        list->setCurrentIndex(list->findText(aRow.Valor.toString(), Qt::MatchFixedString));
        if (list->currentIndex() < 0 && list->isEditable()) list->setEditText(aRow.Valor.toString());
    }
    if (list->lineEdit()) list->lineEdit()->installEventFilter(this);
    connect(list, &QComboBox::currentTextChanged, list,
            [this](const QString& aText) { KZVGuard([&] { ListChanged(aText); }); });
    fInplace = list;
}

// Changes of the in-place editors

void TZVCustomInspector::TextChanged(const QString& aText) {
    const TZvProp* row = ActiveProp();
    if (fIgnoreChange || fDeleting || !row) return;
    const QByteArray name = row->Name;
    const QVariant shown = row->Valor;
    QVariant value = aText;
    if (row->Kind == epInteger) {
        bool number = false;
        value = aText.trimmed().toInt(&number);
        if (!number) return;
    }
    WriteSelected(*row->TypeInfo, true, [&](const TZVPropInfo& aInfo, TZVElement& e) {
        if (value != shown) aInfo.Set(e, value);
    });
    SetActiveValue(name, value);
}

void TZVCustomInspector::FloatChanged() {
    const TZvProp* row = ActiveProp();
    const auto* edit = static_cast<const TZVInplaceFloat*>(fInplace);
    if (fIgnoreChange || fDeleting || !row) return;
    const QByteArray name = row->Name;
    const QVariant value = edit->Digits() != 0 ? QVariant(edit->Value()) : QVariant(edit->AsInteger());
    WriteSelected(*row->TypeInfo, true, [&](const TZVPropInfo& aInfo, TZVElement& e) { aInfo.Set(e, value); });
    SetActiveValue(name, value);
}

void TZVCustomInspector::ListChanged(const QString& aText) {
    const TZvProp* row = ActiveProp();
    if (fDeleting || !row) return;
    const QByteArray name = row->Name;
    QVariant value = aText;
    if (row->Kind == epEnum) {
        const QStringList& names = row->TypeInfo->EnumNames;
        const auto found = std::ranges::find_if(
            names, [&](const QString& aName) { return aName.compare(aText, Qt::CaseInsensitive) == 0; });
        if (found == names.end()) return;
        value = int(found - names.begin());
    } else if (row->Kind == epAngle) {
        bool number = false;
        value = aText.trimmed().toInt(&number);
        if (!number) return;
    }
    WriteSelected(*row->TypeInfo, false, [&](const TZVPropInfo& aInfo, TZVElement& e) { aInfo.Set(e, value); });
    SetActiveValue(name, value);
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
    TZVEditor& editor = *Editor();
    TZVCustomLab& lab = *Lab();
    const std::vector<TZVElement*> targets = Targets(aInfo);
    editor.BeginUpdate();
    if (aGated && !fAllowUndo && SelectionSerials() != fGateSelection) OpenGate();
    const bool record = !aGated || fAllowUndo;
    lab.SetUnReIni(record ? int16_t(targets.size()) : 0);
    try {
        for (TZVElement* element : targets) aWrite(aInfo, *element);
    } catch (...) {
        // The group keeps what was recorded, and the surface draws again.
        lab.SetUnReIni(1);
        fPendingRefresh = nullptr;
        fRefreshTimer->SetEnabled(false);
        editor.EndUpdate(false);
        throw;
    }
    if (aGated && record) CloseGate();
    lab.SetUnReIni(1);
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
    fUndoTimer->SetEnabled(false);
}

void TZVCustomInspector::CloseGate() {
    fAllowUndo = false;
    fGateSelection = SelectionSerials();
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
    switch (row.Kind) {
        case epBoolean: {
            const bool value = !row.Valor.toBool();
            WriteSelected(*row.TypeInfo, false, [&](const TZVPropInfo& aInfo, TZVElement& e) { aInfo.Set(e, value); });
            SetActiveValue(name, value);
            break;
        }
        case epColor: {
            uint32_t color = uint32_t(row.Valor.toLongLong());
            const TZVPropInfo& info = *row.TypeInfo;
            if (!UIServices().SelectColor(color)) return;
            const QVariant value = qint64(color);
            WriteSelected(info, false, [&](const TZVPropInfo& aInfo, TZVElement& e) { aInfo.Set(e, value); });
            SetActiveValue(name, value);
            break;
        }
        case epAlignText:
        case epAlignEle:
        case epAlignPara: PickAlignment(); break;
        case epChar:
        case epParaText:
        case epFileImage:
        case epTable:
        case epDataPoly:
        case epCode: Editor()->ShowElementProp(); break;
        default: break;
    }
}

void TZVCustomInspector::PickAlignment() {
    const std::vector<TZVElement*> selection = Selection();
    const TZvProp& row = *ActiveProp();
    if (selection.empty()) return;
    const QByteArray name = row.Name;
    const TZVElementProp kind = row.Kind;
    const TZVPropInfo& info = *row.TypeInfo;
    const QRect cell = GetVisibleItemRect(fActive - fTopRow, true).translated(ClientRect().topLeft());
    const QPoint at = mapToGlobal(cell.topLeft() - QPoint(2, 0));
    const int current = info.Get(*selection.front()).toInt();
    int picked = current;
    if (kind == epAlignPara) {
        TFJustText picker(this);
        picker.IniTxtJusty(at.x(), at.y(), cell.width() + 2, TZVTextFormat(current));
        if (KZVShowModal(picker) != QDialog::Accepted) return;
        picked = int(picker.JustyTxt());
    } else {
        TFAlignEle picker(this);
        if (kind == epAlignText)
            picker.IniTxtAlign(at.x(), at.y(), cell.width() + 2, TTextAlign(current));
        else
            picker.IniEleAlign(at.x(), at.y(), cell.width() + 2, TZVEleAlign(current));
        if (KZVShowModal(picker) != QDialog::Accepted) return;
        picked = kind == epAlignText ? int(picker.AlignTxt()) : int(picker.AlignEle());
    }
    WriteSelected(info, false, [&](const TZVPropInfo& aInfo, TZVElement& e) { aInfo.Set(e, picked); });
    SetActiveValue(name, picked);
}
