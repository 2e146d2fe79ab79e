/*
 * Manages one part of a composite element: its text, identifier, field and format. Most setters
 * skip an unchanged value, record an undo step, store the value and report through Changed.
 * Compose then turns the part into its output text.
 */
#include "legacy/zvpolypart.h"

#include "legacy/zvbaselab.h"

QString ZVFormatPartValue(const TZVCustomLab& aLab, const QString& aFieldName, const QString& aFormat,
                          bool aFloatAsDateTime) {
    // The sign itself is not passed on as format. With "=0.00" the value is formatted by "0.00",
    // and a result of "12.50" becomes "1250", as every full stop is removed.
    const bool dropSeparators = aFormat.startsWith(QLatin1Char('='));
    QString text;
    aLab.GetFieldText(aFieldName, dropSeparators ? aFormat.mid(1) : aFormat, text, aFloatAsDateTime);
    if (dropSeparators) text.remove(QLatin1Char('.'));
    return text;
}

TZVCustomLab& TZVPolyPart::Lab() const { return fOwner.Owner(); }

TZVHostCallsWait TZVPolyPart::RecordUndo() const {
    // The returned object has to be kept by the setter until its end, so that host calls wait for
    // the finished change.
    TZVHostCallsWait step(Lab());
    Lab().RecordUndo(TZVURAction::urProp, fOwner);
    return step;
}

void TZVPolyPart::RepaintOwner() const { Lab().RequestRepaint(fOwner.IsSelected() ? 3 : 2, true, {}); }

void TZVPolyPart::Changed() const {
    // The owner is updated first, so the label hears of the change when the owner already matches
    // its parts.
    OwnerFollows();
    Lab().ElementChanged(fOwner);
}

void TZVPolyPart::SetFormat(const QString& aValue) {
    if (aValue == fFormat) return;
    fFormat = aValue;
    Changed();
}

void TZVPolyPart::Assign(const QString& aText, const QByteArray& aIA, const QString& aFieldName) {
    if (aText == fText && aIA == fIA && aFieldName == fFieldName) return;
    const TZVHostCallsWait events(Lab());
    fText = aText;
    fIA = aIA;
    fFieldName = aFieldName;
    Changed();
}

void TZVPolyPart::SetText(const QString& aValue) {
    if (aValue == fText) return;
    const TZVHostCallsWait step = RecordUndo();
    fText = aValue;
    RepaintOwner();
    Changed();
}

void TZVPolyPart::SetIA(const QByteArray& aValue) {
    if (aValue == fIA) return;
    const TZVHostCallsWait step = RecordUndo();
    fIA = aValue;
    RepaintOwner();
    Changed();
}

QString TZVPolyPart::FieldName() const {
    // A local flag takes the date-time answer, so asking for the caption leaves the stored one
    // alone.
    bool floatAsDateTime = false;
    QString caption;
    Lab().FieldCaption(fFieldName, floatAsDateTime, caption, false);
    return caption;
}

void TZVPolyPart::SetFieldName(const QString& aValue) {
    // An unknown name leaves the stored one.
    QString stored = fFieldName;
    bool isCounter = false;
    Lab().ResolveFieldName(aValue, fFloatAsDateTime, stored, isCounter);
    if (stored == fFieldName) return;
    const TZVHostCallsWait step = RecordUndo();
    fFieldName = stored;
    Changed();
}

void TZVPolyPart::SetDatabase(bool aValue) {
    if (aValue == fDatabase) return;
    const TZVHostCallsWait step = RecordUndo();
    fDatabase = aValue;
    Changed();
}

void TZVPolyPart::SetAddPar(bool aValue) {
    if (aValue == fAddPar) return;
    const TZVHostCallsWait step = RecordUndo();
    fAddPar = aValue;
    Changed();
}

const QString& TZVPolyPart::Compose(bool aBound) {
    // The returned reference is to fCalcText, so the next Compose or SetCalcText changes what a
    // caller still holds.
    fCalcText = aBound ? ZVFormatPartValue(Lab(), fFieldName, fFormat, fFloatAsDateTime) : fText;
    return fCalcText;
}

void TZVPolyPart::ResolveAfterRead() { fFloatAsDateTime = Lab().FieldIsDateTime(fFieldName); }
