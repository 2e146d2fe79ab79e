#pragma once

#include "legacy/zvtypes.h"

#include <QByteArray>
#include <QString>

class TZVElement;
class TZVCustomLab;
class TZVHostCallsWait;

// What a part of a poly text or of a QR code from parts holds: an application
// identifier and a fixed text or a bound field with its format. Setters record
// an undo step of the owning element first.
class TZVPolyPart {
public:
    explicit TZVPolyPart(TZVElement& aOwner) : fOwner(aOwner) {}
    TZVPolyPart(const TZVPolyPart&) = delete;
    TZVPolyPart& operator=(const TZVPolyPart&) = delete;
    virtual ~TZVPolyPart() = default;
    TZVElement& Owner() const { return fOwner; }

    // Properties
    const QString& Text() const { return fText; }
    void SetText(const QString& aValue);
    const QByteArray& IA() const { return fIA; }
    void SetIA(const QByteArray& aValue);
    // The caption of the stored field name; StoredFieldName is the stored form.
    QString FieldName() const;
    const QString& StoredFieldName() const { return fFieldName; }
    void SetFieldName(const QString& aValue);
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue);
    bool Database() const { return fDatabase; }
    void SetDatabase(bool aValue);
    bool AddPar() const { return fAddPar; }
    void SetAddPar(bool aValue);
    bool FloatAsDateTime() const { return fFloatAsDateTime; }
    // The text of the last composing.
    const QString& CalcText() const { return fCalcText; }
    // Text, identifier and stored field name at once, with no undo step: a
    // change marks the label.
    void Assign(const QString& aText, const QByteArray& aIA, const QString& aFieldName);

    // The part's text: bound, the field's value through the format (a leading
    // "=" drops the decimal separators); else Text. Kept as CalcText.
    const QString& Compose(bool aBound);
    // What host code made of the composed text, for output.
    void SetCalcText(const QString& aText) { fCalcText = aText; }
    // After reading: the date-time test of the stored field name.
    void ResolveAfterRead();

protected:
    TZVCustomLab& Lab() const;
    [[nodiscard]] TZVHostCallsWait RecordUndo() const;
    virtual void RepaintOwner() const;  // the owner's layer, no property name
    // A change of the part: what the owner makes of its parts follows, and
    // the label hears of it.
    void Changed() const;
    virtual void OwnerFollows() const {}

    QString fFieldName;
    QString fFormat;
    QString fText;
    QString fCalcText;
    QByteArray fIA;
    bool fDatabase = false;
    bool fAddPar = true;
    bool fFloatAsDateTime = false;

private:
    TZVElement& fOwner;
};

// The value of a bound field through a format whose leading "=" removes the
// locale's decimal separators from the result.
QString ZVFormatPartValue(const TZVCustomLab& aLab, const QString& aFieldName, const QString& aFormat,
                          bool aFloatAsDateTime);
