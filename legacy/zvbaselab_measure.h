#pragma once

#include "legacy/zvbaselab_part.h"
#include "legacy/zvtypes.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <utility>

class TZVCustomLab;
class TBinaryReader;
class TBinaryWriter;

// Label and sheet geometry of a legacy label. Lengths are stored in
// hundredths of a millimetre and shown in the document's display unit.
class TZVMeasure {
public:
    // Lifecycle
    explicit TZVMeasure(TZVCustomLab& aOwner) : fOwner(aOwner) {}
    TZVMeasure(const TZVMeasure&) = delete;
    TZVMeasure& operator=(const TZVMeasure&) = delete;
    // Copies lengths, counts, names, shape and inner circle; the owner stays.
    void Assign(const TZVMeasure& aSource);
    // Takes the values of another label's part in place: references to this
    // part stay valid and its owner stays.
    TZVMeasure& operator=(TZVMeasure&&) = default;

    // Properties in the display unit
    float Width() const;
    void SetWidth(float aValue);
    float Height() const;
    void SetHeight(float aValue);
    float MarLeft() const;
    void SetMarLeft(float aValue);
    float MarTop() const;
    void SetMarTop(float aValue);
    float DiHor() const;
    void SetDiHor(float aValue);
    float DiVer() const;
    void SetDiVer(float aValue);
    float PaperWidth() const;
    void SetPaperWidth(float aValue);
    float PaperHeight() const;
    void SetPaperHeight(float aValue);
    float InnerCircle() const;
    void SetInnerCircle(float aValue);
    void SetLabelSizeMM(double aMMWidth, double aMMHeight);
    void SetPaperSizeMM(double aMMWidth, double aMMHeight);

    int32_t NuHor() const { return fNuHor; }
    void SetNuHor(int32_t aValue);
    int32_t NuVer() const { return fNuVer; }
    void SetNuVer(int32_t aValue);
    const QString& PaperName() const { return fPaperName; }
    void SetPaperName(const QString& aValue);
    const QString& LabelName() const { return fLabelName; }
    void SetLabelName(const QString& aValue);
    TZorvekType LabelType() const { return fLabelType; }
    void SetLabelType(TZorvekType aValue);

    // Stored hundredths
    int32_t WidthHundredths() const { return fWidth; }
    int32_t HeightHundredths() const { return fHeight; }
    int32_t MarLeftHundredths() const { return fMarLeft; }
    int32_t MarTopHundredths() const { return fMarTop; }
    int32_t DiHorHundredths() const { return fDiHor; }
    int32_t DiVerHundredths() const { return fDiVer; }
    int32_t PaperWidthHundredths() const { return fPaperWidth; }
    int32_t PaperHeightHundredths() const { return fPaperHeight; }
    int32_t InnerCircleHundredths() const { return fInnerCircle; }

    // Swaps label width and height, and paper width and height.
    void TurnQuarter();

    // Applies the margins and gaps held back while the document was streamed in.
    void ApplyPending();

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);

private:
    void SetSize(int32_t& aField, int32_t& aOther, float aValue);
    void SetSpacing(int32_t& aField, float& aPending, float aValue);
    // Sets each field to its value; only a change marks the label.
    void Store(std::initializer_list<std::pair<int32_t*, int32_t>> aFields);
    void Changed();

    TZVPartOwner fOwner;
    int32_t fHeight = 3500;
    int32_t fWidth = 6000;
    int32_t fMarLeft = 500;
    int32_t fMarTop = 1000;
    int32_t fDiHor = 400;
    int32_t fDiVer = 400;
    int32_t fNuHor = 7;
    int32_t fNuVer = 3;
    int32_t fPaperHeight = 29700;
    int32_t fPaperWidth = 21000;
    int32_t fInnerCircle = 0;
    QString fPaperName = QStringLiteral("A4");
    QString fLabelName = QStringLiteral("Mi etiqueta");
    TZorvekType fLabelType = TZorvekType::ltRect;
    float fML = 0.0f;
    float fMT = 0.0f;
    float fDH = 0.0f;
    float fDV = 0.0f;
};
