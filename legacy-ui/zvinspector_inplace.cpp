#include "legacy-ui/zvinspector_inplace.h"

#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvdialogs.h"
#include "legacy-ui/zvinspector.h"
#include "legacy-ui/zvinspector_kinds.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvimage.h"
#include "legacy/zvsymbol.h"
#include "platform/font_mapping.h"

#include <QApplication>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

using enum TZVRowEditor;
using enum TZVRowNames;
using enum TZVRowParse;

}  // namespace

TZVInplaceList::TZVInplaceList(TZVCustomInspector& aInspector) : QComboBox(&aInspector), fInspector(aInspector) {
    setObjectName("InplaceList");
}

TZVInplaceEdit::TZVInplaceEdit(TZVCustomInspector& aInspector) : QLineEdit(&aInspector), fInspector(aInspector) {
    setObjectName("InplaceEdit");
}

TZVInplaceFloat::TZVInplaceFloat(TZVCustomInspector& aInspector)
    : TZvSpinEditFloat(&aInspector), fInspector(aInspector) {
    setObjectName("InplaceFloat");
}

TZVInplaceWEdit::TZVInplaceWEdit(TZVCustomInspector& aInspector) : TZVWideEdit(&aInspector), fInspector(aInspector) {
    setObjectName("InplaceWEdit");
    setFrameStyle(QFrame::NoFrame);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

// The inspector's in-place editor

void TZVCustomInspector::FreeInplace() {
    if (!fDestroying) DropStepsOfNoChange();
    fOpenedValues.clear();
    fOpenedElements.clear();
    fFieldUndo.reset();
    if (!fInplace) return;
    QWidget* field = std::exchange(fInplace, nullptr);
    disconnect(field, nullptr, this, nullptr);
    if ((field->hasFocus() || field->isAncestorOf(QApplication::focusWidget())) && !fDestroying) setFocus();
    if (fFieldEvents == 0) {
        delete field;
        return;
    }
    field->hide();
    field->setEnabled(false);
    field->deleteLater();
}

void TZVCustomInspector::FieldChanged() {
    const auto inField = InFieldEvent();
    KZVGuard([this] { InplaceChanged(); });
}

void TZVCustomInspector::CreateInplace() {
    const TZvProp& row = fProps[size_t(fActive)];
    const uint32_t rows = fRowsCleared;
    const int active = fActive;
    std::unique_ptr<QWidget> field;
    switch (ZVRowKind(row.Kind).Editor) {
        case reNone: return;
        case reText: field = CreateTextEdit(); break;
        case reDecimal:
        case reWhole: field = CreateFloatEdit(row); break;
        case reList: field = CreateListEdit(row); break;
    }
    if (rows != fRowsCleared || active != fActive || fInplace) return;
    fInplace = field.release();
    if (auto* list = qobject_cast<QComboBox*>(fInplace))
        connect(list, &QComboBox::currentTextChanged, this, &TZVCustomInspector::FieldChanged);
    else
        connect(static_cast<QLineEdit*>(fInplace), &QLineEdit::textChanged, this, &TZVCustomInspector::FieldChanged);
    ShowInplaceValue();
    MarkEscapePoint();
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

std::unique_ptr<QWidget> TZVCustomInspector::CreateTextEdit() {
    auto edit = std::make_unique<TZVInplaceEdit>(*this);
    edit->setFont(MappedFont(fTextFontName, fontInfo().pixelSize(), QFont::Normal, false, false));
    return edit;
}

std::unique_ptr<QWidget> TZVCustomInspector::CreateFloatEdit(const TZvProp& aRow) {
    auto edit = std::make_unique<TZVInplaceFloat>(*this);
    edit->setFont(MappedFont(QStringLiteral("Verdana"), 12, QFont::Normal, false, false));
    const TZVRowKind& kind = ZVRowKind(aRow.Kind);
    if (kind.Editor == reWhole) {
        edit->SetDigits(0);
        edit->SetIncrement(1);
    } else if (const TZVFloatLimits* limits = kind.Limits) {
        edit->SetMinValue(limits->Min);
        edit->SetMaxValue(limits->Max);
        edit->SetIncrement(limits->Increment);
    }
    if (OnFloatEdit) {
        double increment = edit->Increment(), minValue = edit->MinValue(), maxValue = edit->MaxValue();
        // A copy: host code may read the rows anew.
        const QByteArray name = aRow.Name;
        OnFloatEdit(*this, name, increment, minValue, maxValue);
        edit->SetIncrement(increment);
        edit->SetMinValue(minValue);
        edit->SetMaxValue(maxValue);
    }
    return edit;
}

QStringList TZVCustomInspector::ListItems(const TZvProp& aRow) const {
    QStringList items;
    TZVCustomLab& lab = *Lab();
    switch (ZVRowKind(aRow.Kind).Names) {
        case rnNone: break;
        case rnEnumeration: return aRow.TypeInfo->EnumNames;
        case rnAngles: return {"0", "90", "180", "270"};
        case rnFonts: return ZVFontNames(lab);
        case rnDataFields: {
            const TZVElement* first = Selection().front();
            const bool image = dynamic_cast<const TZVImage*>(first);
            lab.GetDataFields(items, true, image, dynamic_cast<const TZVSymbol*>(first), !image);
            break;
        }
        case rnValueLists:
            if (OnGetListNames) OnGetListNames(const_cast<TZVCustomInspector&>(*this), items);
            break;
    }
    return items;
}

std::unique_ptr<QWidget> TZVCustomInspector::CreateListEdit(const TZvProp& aRow) {
    auto list = std::make_unique<TZVInplaceList>(*this);
    list->setEditable(!DropDownOnSelect);
    list->addItems(ListItems(aRow));
    if (list->lineEdit()) list->lineEdit()->installEventFilter(this);
    return list;
}

// The active row's value in its in-place editor, which writes nothing meanwhile.
void TZVCustomInspector::ShowInplaceValue() {
    const TZvProp& row = fProps[size_t(fActive)];
    fIgnoreChange = true;
    if (auto* edit = dynamic_cast<TZVInplaceEdit*>(fInplace)) {
        edit->setText(row.Valor.toString());
    } else if (auto* number = dynamic_cast<TZVInplaceFloat*>(fInplace)) {
        // Within the limits the float editor was given.
        if (number->Digits() == 0)
            number->SetAsInteger(row.Valor.toInt());
        else
            number->SetValue(row.Valor.toDouble());
    } else if (auto* list = dynamic_cast<TZVInplaceList*>(fInplace)) {
        if (ZVRowKind(row.Kind).Parse == psEnumName) {
            list->setCurrentIndex(row.Valor.toInt());
        } else {
            list->setCurrentIndex(list->findText(row.Valor.toString(), Qt::MatchFixedString));
            if (list->currentIndex() < 0 && list->isEditable()) list->setEditText(row.Valor.toString());
        }
    }
    fIgnoreChange = false;
}

QString TZVCustomInspector::InplaceText() const {
    if (const auto* list = dynamic_cast<const TZVInplaceList*>(fInplace)) return list->currentText();
    if (const auto* edit = dynamic_cast<const QLineEdit*>(fInplace)) return edit->text();
    return {};
}

// The value the active row's editor holds; nothing when its text is none.
std::optional<QVariant> TZVCustomInspector::InplaceValue() const {
    const TZvProp& row = fProps[size_t(fActive)];
    const QString text = InplaceText();
    switch (ZVRowKind(row.Kind).Parse) {
        case psNone: break;
        case psText: return QVariant(text);
        case psWhole: {
            bool whole = false;
            const int value = text.trimmed().toInt(&whole);
            if (whole) return value;
            break;
        }
        case psEnumName: {
            const QStringList& names = row.TypeInfo->EnumNames;
            const auto found = std::ranges::find_if(
                names, [&](const QString& aName) { return aName.compare(text, Qt::CaseInsensitive) == 0; });
            if (found != names.end()) return int(found - names.begin());
            break;
        }
        case psNumber: {
            const auto* number = static_cast<const TZVInplaceFloat*>(fInplace);
            if (!number->HoldsNumber()) break;
            return number->Digits() != 0 ? QVariant(number->Value()) : QVariant(number->AsInteger());
        }
    }
    return std::nullopt;
}

// Changes of the in-place editors

// A text or a number (the angle's too, typed into its list) is written in
// bursts that make one undo step, a choice of a name is a step of its own; a
// text row writes only a text other than the one it showed.
void TZVCustomInspector::InplaceChanged() {
    TZVCustomLab* lab = Lab();
    if (fIgnoreChange || !lab) return;
    // A drag under way takes its step first: a step the field's Escape must
    // not drop. The row is read after it.
    lab->EndEditorGesture(TZVGestureEnd::geStopped);
    const TZvProp* row = ActiveProp();
    if (!row || !fInplace) return;
    const std::optional<QVariant> value = InplaceValue();
    if (!value) return;
    const TZVRowKind& kind = ZVRowKind(row->Kind);
    const TZVRowEditor editor = kind.Editor;
    const bool burst = editor != reList || kind.Parse == psWhole;
    const QByteArray name = row->Name;
    const QVariant shown = row->Valor;
    if (fFieldUndo && lab->UndoLists() != fFieldUndo->Written) fFieldUndo.reset();
    // Host code hears of the write once the field holds what it wrote: a
    // step host code records then is not the field's.
    {
        const TZVHostCallsWait events(*lab);
        WriteSelected(*row->TypeInfo, burst, [&](const TZVPropInfo& aInfo, TZVElement& e) {
            if (editor != reText || *value != shown) aInfo.Set(e, *value);
        });
        if (fFieldUndo) fFieldUndo->Written = lab->UndoLists();
        // A key that types the value back: its steps go now, before a drag's
        // step or an undo can come between them and the field's close.
        DropStepsOfNoChange();
    }
    SetActiveValue(name, *value);
}

bool TZVCustomInspector::RestoreOpenedValues() {
    if (!ActiveProp() || !fInplace) return false;
    TZVCustomLab& lab = *Lab();
    // A drag under way first takes its own step, which is not the field's to
    // drop, and what is put back is read as the drag left it.
    lab.EndEditorGesture(TZVGestureEnd::geStopped);
    const TZvProp* row = ActiveProp();
    if (!row || !fInplace) return false;
    const TZVPropInfo& info = *row->TypeInfo;
    const auto opened = [&](const TZVElement& aElement) -> const QVariant* {
        for (const auto& [serial, value] : fOpenedValues)
            if (serial == aElement.Serial) return &value;
        return nullptr;
    };
    const std::vector<TZVElement*> targets = Targets(info);
    const bool changed = std::ranges::any_of(targets, [&](const TZVElement* e) {
        const QVariant* value = opened(*e);
        return value && info.Get(*e) != *value;
    });
    std::optional<TFieldUndo> atOpen;
    if (fFieldUndo && lab.UndoLists() == fFieldUndo->Written) atOpen = fFieldUndo;
    bool dropped = false;
    {
        // Host code hears of the putting back once it is whole.
        const TZVHostCallsWait events(lab);
        if (changed) {
            const QByteArray name = row->Name;
            WriteSelected(info, false, [&](const TZVPropInfo& aInfo, TZVElement& e) {
                if (const QVariant* value = opened(e)) aInfo.Set(e, *value);
            });
            if (const std::vector<TZVElement*> selection = Selection(); !selection.empty())
                SetActiveValue(name, info.Get(*selection.front()));
        }
        // The editor's steps go, and the putting back's own step with them:
        // the elements are as they were then, and Modified too unless
        // something that records no step changed the file meanwhile.
        dropped = atOpen && lab.UndoLists() != atOpen->AtOpen;
        if (dropped) {
            // A setter need not undo all it did (a layout's X1 equalises its
            // columns): the elements as the field found them.
            for (const TZVEditor::TElementWas& was : fOpenedElements) Editor()->RestoreElementWas(was);
            Editor()->UpdateEditor(false);
            lab.SetUndoLists(std::move(atOpen->AtOpen), atOpen->Modified);
        }
    }
    // The next edit is a step of its own.
    if (changed || dropped) OpenGate();
    if (fInplace) MarkEscapePoint();
    const QString was = InplaceText();
    if (fInplace && ActiveProp()) ShowInplaceValue();
    return changed || dropped || InplaceText() != was;
}

void TZVCustomInspector::MarkEscapePoint() {
    fOpenedValues.clear();
    if (const TZvProp* row = ActiveProp())
        for (TZVElement* element : Targets(*row->TypeInfo))
            fOpenedValues.emplace_back(element->Serial, row->TypeInfo->Get(*element));
    fOpenedElements = Editor()->SelectionAsItIs();
    TZVCustomLab& lab = *Lab();
    const TZVUndoLists lists = lab.UndoLists();
    fFieldUndo = TFieldUndo{lists, lists, TZVModifiedAsFound(lab)};
}

void TZVCustomInspector::CommitInplace() {
    if (!ActiveProp() || !fInplace) return;
    DropStepsOfNoChange();
    OpenGate();
    ShowInplaceValue();
    MarkEscapePoint();
}

void TZVCustomInspector::DropStepsOfNoChange() {
    TZVCustomLab* lab = Lab();
    if (!lab || !fFieldUndo || fFieldUndo->Written == fFieldUndo->AtOpen || lab->UndoLists() != fFieldUndo->Written ||
        !lab->StepsSinceChangeNoByte(fFieldUndo->AtOpen))
        return;
    lab->SetUndoLists(fFieldUndo->AtOpen, fFieldUndo->Modified);
    fFieldUndo->Written = fFieldUndo->AtOpen;
}

void TZVCustomInspector::RestoreWhenNoValue() {
    if (fInplace && ActiveProp() && !InplaceValue()) ShowInplaceValue();
}
