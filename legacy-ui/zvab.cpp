/*
 * Collects the answers a label needs and then prints or previews it. Print and Preview both go
 * through AskQuestions, which walks the elements and sends bound questions to AskBound, value
 * lists to AskList and the remaining questions to a plain input box. The answers land in the
 * elements, or for bound questions in the dataset, before any page is built. Print handles the
 * bound questions too; Preview leaves them out and so does not write to the dataset.
 */
#include "legacy-ui/zvab.h"

#include "component/kzv_dialog_kit.h"
#include "legacy-ui/prdate.h"
#include "legacy-ui/prfloat.h"
#include "legacy-ui/prlist.h"
#include "legacy-ui/prtext.h"
#include "legacy-ui/zvprev.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvtext.h"
#include "platform/dataset.h"
#include "platform/printer.h"
#include "platform/ui_services.h"

#include <cmath>
#include <optional>

namespace {

constexpr TZVDialogText kInputText{"ZvInputText", "WRITE ANSWER TO QUESTION", "RESPUESTA A PREGUNTA"};

bool IsWholeNumberField(TFieldType aType) { return IsIntegerFieldType(aType) || aType == TFieldType::ftLargeint; }

// The answer to a question bound to aField through the form of its type;
// nothing when the form is cancelled.
std::optional<QVariant> AskField(TZVCustomLab& aLab, const QString& aTitle, const TField& aField) {
    const TFieldType type = aField.DataType();
    if (IsWholeNumberField(type) || IsFloatFieldType(type)) {
        // The result is fitted to the field's type: a whole number loses its fraction towards
        // zero, 7.9 giving 7, and a currency is rounded, 1.23456 going through 12345.6 and 12346
        // to 1.2346.
        const bool whole = IsWholeNumberField(type), currency = type == TFieldType::ftCurrency;
        TFIntroFloat form;
        form.FZVab = &aLab;
        form.IniEditor(aTitle, whole ? double(aField.AsLargeInt()) : aField.AsFloat(), whole ? 0 : currency ? 4 : 2);
        if (KZVShowModal(form) != QDialog::Accepted) return std::nullopt;
        if (whole) return QVariant(qlonglong(std::trunc(form.Valor())));
        // A currency holds four decimals.
        return currency ? QVariant(std::nearbyint(form.Valor() * 10000) / 10000) : QVariant(form.Valor());
    }
    if (IsDateFieldType(type)) {
        TFIntroDate form;
        form.FZVab = &aLab;
        form.IniEditor(aTitle, aField.AsDateTime());
        if (KZVShowModal(form) != QDialog::Accepted) return std::nullopt;
        return QVariant(form.Fecha());
    }
    // Whatever is neither number nor date is asked as text.
    TFIntroText form;
    form.FZVab = &aLab;
    form.IniEditor(aTitle, aField.AsString());
    if (KZVShowModal(form) != QDialog::Accepted) return std::nullopt;
    return QVariant(form.Text());
}

// aValue into aField of every record; an edit that fails is dropped.
void WriteEveryRecord(TDataSet& aData, TField& aField, const QVariant& aValue) {
    // Moves the dataset's cursor and leaves it at the end. On a failure the open edit is cancelled
    // and the error passed on; records posted before it are not taken back here.
    try {
        aData.First();
        while (!aData.Eof()) {
            aData.Edit();
            aField.SetValue(aValue);
            aData.Post();
            aData.Next();
        }
    } catch (...) {
        aData.Cancel();
        throw;
    }
}

}  // namespace

TZVDesignLab::TZVDesignLab() = default;

TZVDesignLab::~TZVDesignLab() = default;

void TZVDesignLab::Print(int32_t aIndex, TZVPrintKind aPrintKind) {
    if (!HasPrinter()) throw EZvError(QString::fromLatin1(ZVNoPrinterMessage));  // before any question
    const TZVRunOn run(*this);
    AskQuestions(true);
    PrintLabels(aIndex, aPrintKind);
}

void TZVDesignLab::Preview(int32_t aIndex) {
    // Preview() makes its own TZVRunOn on the same label while this one is alive, so the two nest.
    const TZVRunOn run(*this);
    // A negative index or a missing printer leaves the selection alone, and the preview still
    // opens.
    if (aIndex >= 0 && Printer()) Printer()->SetPrinterIndex(aIndex);
    Preview();
}

void TZVDesignLab::Preview() {
    const TZVRunOn run(*this);
    AskQuestions(false);
    // Comes after the questions so that the pages are built with the new answers.
    BuildOnDemandPreview();
    TZvPrw window;
    window.Ini(*this);
    KZVShowModal(window);
}

// From the last element to the first; Pos counts the questions and lists
// asked, bound questions only with aBound.
void TZVDesignLab::AskQuestions(bool aBound) {
    const TZVRunAnswer answer(*this, false);
    // A separate pass, so that a missing dataset is reported before the user has answered
    // anything. AskBound relies on it when it dereferences DataSet().
    if (aBound && !DataSet())
        for (int32_t i = ElementCount(); i >= 1; --i)
            if (const auto* ask = dynamic_cast<const TZVAskText*>(GetElement(i)); ask && ask->Data())
                throw EZvError(QStringLiteral("NO DATASET FOR QUESTION : ") + ask->StoredFieldName());
    const TZVTranslation translation(IniTranslate);
    const QString caption = translation.Text(kInputText);
    const TUIButtons buttons = translation.InputButtons();
    // With a list, a bound question and a plain one met in that order, printing numbers them 1, 2
    // and 3. A preview skips the bound one without counting it, so OnAskText gets 2 for the plain
    // one.
    int32_t pos = 1;
    for (int32_t i = ElementCount(); i >= 1; --i) {
        TZVElement* element = GetElement(i);
        if (auto* ask = dynamic_cast<TZVAskText*>(element)) {
            if (ask->Data()) {
                if (!aBound) continue;
                AskBound(*ask);
            } else {
                // Cancel keeps the answer.
                QString answer = ask->Answer();
                if (!UIServices().InputQueryWith(buttons, caption, ask->Question(), answer)) answer = ask->Answer();
                ask->SetAnswer(answer);
                // Runs after a cancelled input too, and its text has the last word.
                if (OnAskText) {
                    QString text = ask->Answer();
                    OnAskText(*this, pos, ask->ID(), text);
                    ask->SetAnswer(text);
                }
            }
            ++pos;
        } else if (auto* list = dynamic_cast<TZVListText*>(element)) {
            if (OnGetListValues) AskList(*list);
            ++pos;
        }
    }
}

void TZVDesignLab::AskBound(TZVAskText& aAsk) {
    TDataSet& data = *DataSet();
    TField& field = data.FieldByName(aAsk.StoredFieldName());
    // Null in the current record means no question, and no record is written.
    if (field.IsNull()) return;
    if (const std::optional<QVariant> answer = AskField(*this, aAsk.FieldName(), field))
        WriteEveryRecord(data, field, *answer);
}

void TZVDesignLab::AskList(TZVListText& aList) {
    QStringList values;
    // The caller has checked that the handler is set; calling an empty std::function would throw.
    OnGetListValues(*this, aList.NameList(), values);
    TPropList form;
    form.FList = &aList;
    form.FZVab = this;
    form.IniList(values, aList.ValueList());
    if (KZVShowModal(form) == QDialog::Accepted) aList.SetValueList(form.SelectedText());
}
