#pragma once

#include "core/kzv_types.h"
#include "legacy/zvtypes.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TKZorvek;
class TKZVBaseItem;
class TZVElement;
class TZVLab;
class TZVRect;
class TZVImage;
class TZVTable;
class TZVRank;
class TZVData;
class TZVDataText;
class TZVText;
class TZVSymbol;
class TZVAddText;
class TZVAskText;
class TZVParagraph;
class TZVPolyText;
class TZVQRCodePoly;
class TZVBarCode;
class TZVPdf417;
class TZVDataMatrix;
class TZVQRCode;
class TZVLine;
enum class TZVBar : uint8_t;
template <typename Base>
class TZV2DCode;

// The symbologies differ in where the automatic Code 128 sets and POSTNET stand.
TKZVBarType ZVBarToKZVCodeType(TZVBar aType);

// Rebuilds the legacy elements as items of the current label, which already
// has the legacy unit as its display unit. Lengths the current setters take
// in millimetres are converted from the legacy unit; colours resolve system
// colours first.
class TElementConversion {
public:
    TElementConversion(TZVLab& aLegacy, TKZorvek& aLabel, const QString& aAppPath, const QString& aLegacyPath);

    // Element n (1-based); answers what was left out of it, empty when converted.
    QString Convert(int32_t n, const TZVElement& aElement);

private:
    // Values
    float MM(float aValue) const;
    static TAlphaColor Alpha(TColor aColor);

    // Shared steps
    void Stroke(TKZVBaseItem& aItem, TColor aColor, float aPenWidth) const;
    static void Back(TKZVBaseItem& aItem, TColor aBackColor, bool aTransparent);
    void Font(TKZVBaseItem& aItem, const TZVDataText& aText) const;
    void Border(TKZVBaseItem& aItem, const TZVElement& aElement) const;
    // The field of a bound element; empty when it is not bound.
    static QString FieldOf(const TZVData& aElement);
    // Binds a text-like item to "~" + the field.
    static void Bind(TKZVBaseItem& aItem, const TZVData& aElement, const QString& aFormat);
    static void Turn(TKZVBaseItem& aItem, int32_t aAngle);
    static void Anchor(TKZVBaseItem& aItem, TTextAlign aAlign);
    QString ImagePath(const QString& aStored) const;
    void Matrix(TKZVBaseItem& aItem, const TZV2DCode<TZVData>& e);
    // The bar settings of linear barcodes and poly texts.
    template <typename Item, typename Legacy>
    void Bars(Item& aItem, const Legacy& e) const {
        aItem.SetBarWidth(e.BarWidth());
        aItem.SetBarHeight(MM(e.BHeight()));
        aItem.SetBarWidthFactor(e.Factor());
        aItem.SetPaddingX(MM(e.LeftMargin()));
        aItem.SetPaddingY(MM(e.TopMargin()));
        aItem.SetShowNumber(e.ShowNumber());
        aItem.SetChecksum(e.Checksum());
    }

    // Kinds
    void Line(const TZVLine& e);
    void Text(const TZVText& e);
    void Barcode(const TZVBarCode& e);
    void Rect(const TZVRect& e);
    QString Symbol(const TZVSymbol& e);
    void AddText(const TZVAddText& e);
    QString Image(int32_t n, const TZVImage& e);
    void Paragraph(const TZVParagraph& e);
    void Table(const TZVTable& e);
    void AskText(int32_t n, const TZVAskText& e);
    void PolyText(const TZVPolyText& e);
    void PDF417(const TZVPdf417& e);
    void DataMatrix(const TZVDataMatrix& e);
    void Rank(const TZVRank& e);
    void QRCode(const TZVQRCode& e);
    void QRCodePoly(const TZVQRCodePoly& e);

    TZVLab& fLegacy;
    TKZorvek& fLabel;
    QString fAppPath;
    QString fLegacyPath;
    TKZVUnits fUnits;
};
