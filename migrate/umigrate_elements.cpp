/*
 * Turns one legacy element into an item of the current label: the type code picks the method for
 * its kind, and shared steps carry over colours, pen, font, field, angle and alignment. Abilities
 * that not every item has are reached by casting to an interface; some steps pass over an item
 * without it, others raise an exception. The unit is taken from the label once, at construction,
 * so the label must have its units before, as ConvertLabel sees to.
 */
#include "migrate/umigrate_elements.h"

#include "barcodes/zvtypes_bar.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_colors.h"
#include "core/kzv_units.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvimage.h"
#include "legacy/zvlab.h"
#include "legacy/zvline.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "legacy/zvtext.h"
#include "platform/canvas_colors.h"
#include "platform/codepage.h"
#include "platform/exceptions.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A legacy element of the kind its type code names.
template <typename T>
const T& ElementAs(const TZVElement& aElement) {
    // An object that disagrees with its type code raises an exception instead of being read as the
    // wrong class. TMigration::Convert then closes its update bracket and passes the exception on.
    const auto* kind = dynamic_cast<const T*>(&aElement);
    if (!kind) throw Exception(QStringLiteral("An element does not match its type code"));
    return *kind;
}

// The cast of a null pointer gives null, so a missing item and one of another kind end in the same
// exception. T can also be an interface, as in Font and Bind.
template <typename T>
T& ItemAs(TKZVBaseItem* aItem) {
    auto* kind = dynamic_cast<T*>(aItem);
    if (!kind) throw Exception(QStringLiteral("The label made no item of the expected kind"));
    return *kind;
}

struct TAnchor {
    TKZVHorzAlign Horz;
    TKZVVertAlign Vert;
};

// By TTextAlign ordinal.
constexpr TAnchor kTextAnchors[] = {
    {TKZVHorzAlign::haLeft, TKZVVertAlign::vaBottom},  {TKZVHorzAlign::haCenter, TKZVVertAlign::vaBottom},
    {TKZVHorzAlign::haRight, TKZVVertAlign::vaBottom}, {TKZVHorzAlign::haLeft, TKZVVertAlign::vaTop},
    {TKZVHorzAlign::haCenter, TKZVVertAlign::vaTop},   {TKZVHorzAlign::haRight, TKZVVertAlign::vaTop},
    {TKZVHorzAlign::haLeft, TKZVVertAlign::vaCenter},  {TKZVHorzAlign::haCenter, TKZVVertAlign::vaCenter},
    {TKZVHorzAlign::haRight, TKZVVertAlign::vaCenter},
};

// By TZVBar ordinal from 12 on; the first twelve keep their ordinal.
constexpr TKZVBarType kBarsFrom12[] = {
    TKZVBarType::btCODE128A, TKZVBarType::btCODE128B,   TKZVBarType::btCODE128C,    TKZVBarType::btINTER_25,
    TKZVBarType::btINDUS_25, TKZVBarType::btMATRIX_25,  TKZVBarType::btCODE11,      TKZVBarType::btMSI,
    TKZVBarType::btPOSTNET,  TKZVBarType::btEAN128AUTO, TKZVBarType::btCODE128AUTO,
};

}  // namespace

// Values past the enumeration (never read from a file) give Code 128 auto.
TKZVBarType ZVBarToKZVCodeType(TZVBar aType) {
    // The top bit is masked off before the lookup. Code 13 gives index 1, Code 128 B; code 23
    // gives index 11, just past the table, and so Code 128 auto.
    const int code = static_cast<int>(aType) & 0x7F;
    if (code < 12) return static_cast<TKZVBarType>(code);
    const size_t index = size_t(code - 12);
    return index < std::size(kBarsFrom12) ? kBarsFrom12[index] : TKZVBarType::btCODE128AUTO;
}

TElementConversion::TElementConversion(TZVLab& aLegacy, TKZorvek& aLabel, const QString& aAppPath,
                                       const QString& aLegacyPath)
    : fLegacy(aLegacy), fLabel(aLabel), fAppPath(aAppPath), fLegacyPath(aLegacyPath), fUnits(aLabel.Units()) {}

// Only Symbol and Image can report something left out themselves; the other kinds end in the empty
// answer. An unknown code costs just this element: its number and code go into the answer, and the
// caller goes on with the next one.
QString TElementConversion::Convert(int32_t n, const TZVElement& aElement) {
    const int code = static_cast<int>(aElement.ElementType()) & 0x7F;
    switch (static_cast<TZVEle>(code)) {
        case TZVEle::deLine: Line(ElementAs<TZVLine>(aElement)); break;
        case TZVEle::deText: Text(ElementAs<TZVText>(aElement)); break;
        case TZVEle::deBar: Barcode(ElementAs<TZVBarCode>(aElement)); break;
        case TZVEle::deRect: Rect(ElementAs<TZVRect>(aElement)); break;
        case TZVEle::deSymbol: return Symbol(ElementAs<TZVSymbol>(aElement));
        case TZVEle::deAddText: AddText(ElementAs<TZVAddText>(aElement)); break;
        case TZVEle::deImage: return Image(n, ElementAs<TZVImage>(aElement));
        case TZVEle::deParagraph: Paragraph(ElementAs<TZVParagraph>(aElement)); break;
        case TZVEle::deTable: Table(ElementAs<TZVTable>(aElement)); break;
        case TZVEle::deAskText: AskText(n, ElementAs<TZVAskText>(aElement)); break;
        case TZVEle::dePolyText: PolyText(ElementAs<TZVPolyText>(aElement)); break;
        case TZVEle::dePdf417: PDF417(ElementAs<TZVPdf417>(aElement)); break;
        case TZVEle::deDataMatrix: DataMatrix(ElementAs<TZVDataMatrix>(aElement)); break;
        case TZVEle::deRank: Rank(ElementAs<TZVRank>(aElement)); break;
        case TZVEle::deQRCode: QRCode(ElementAs<TZVQRCode>(aElement)); break;
        case TZVEle::deQRCodePoly: QRCodePoly(ElementAs<TZVQRCodePoly>(aElement)); break;
        default: return QStringLiteral("element %1 (type %2) left out").arg(n).arg(code);
    }
    return {};
}

// A length of the legacy unit in millimetres.
float TElementConversion::MM(float aValue) const { return KZVBaseToMM(KZVUnitToBase(fUnits, aValue)); }

TAlphaColor TElementConversion::Alpha(TColor aColor) { return KZVColorToAlpha(ResolveCanvasColor(aColor)); }

void TElementConversion::Stroke(TKZVBaseItem& aItem, TColor aColor, float aPenWidth) const {
    aItem.SetColor(Alpha(aColor));
    aItem.SetPenWidth(MM(aPenWidth));
}

// Legacy elements store transparency and items store filling, hence the negation. The back colour
// is carried over even when it is not shown, and an item without a background is passed over.
void TElementConversion::Back(TKZVBaseItem& aItem, TColor aBackColor, bool aTransparent) {
    if (auto* back = dynamic_cast<IKZVBack*>(&aItem)) {
        back->SetBackColor(Alpha(aBackColor));
        back->SetFilled(!aTransparent);
    }
}

// The border of texts and paragraphs: drawn only when shown.
void TElementConversion::Border(TKZVBaseItem& aItem, const TZVElement& aElement) const {
    aItem.SetColor(Alpha(aElement.BorderColor()));
    if (auto* back = dynamic_cast<IKZVBack*>(&aItem)) back->SetBackColor(Alpha(aElement.BackColor()));
    // A hidden border becomes a pen of width 0, while its colour is still carried over.
    aItem.SetPenWidth(aElement.ShowBorder() ? MM(aElement.PenWidth()) : 0);
}

// The item must offer IKZVFont, or ItemAs raises an exception. The height is converted to
// millimetres, and the name from its ANSI form to a QString.
void TElementConversion::Font(TKZVBaseItem& aItem, const TZVDataText& aText) const {
    auto& font = ItemAs<IKZVFont>(&aItem);
    font.SetFontHeight(MM(aText.FontHeight()));
    font.SetBold(aText.Bold());
    font.SetItalic(aText.Italic());
    font.SetUnderline(aText.Underline());
    font.SetFontName(AnsiToString(aText.FontName()));
    font.SetFontColor(Alpha(aText.Color()));
}

QString TElementConversion::FieldOf(const TZVData& aElement) {
    // Data() decides: a field name stored in an unbound element is ignored.
    return aElement.Data() ? aElement.StoredFieldName() : QString();
}

// A field NAME is bound as "~NAME". An element without a field returns untouched, so its item
// needs no IKZVData.
void TElementConversion::Bind(TKZVBaseItem& aItem, const TZVData& aElement, const QString& aFormat) {
    const QString field = FieldOf(aElement);
    if (!field.isEmpty()) ItemAs<IKZVData>(&aItem).SetData(TKZVFillType::ftField, u'~' + field, aFormat);
}

void TElementConversion::Turn(TKZVBaseItem& aItem, int32_t aAngle) {
    TKZVAngle angle;
    switch (aAngle) {
        case 90: angle = TKZVAngle::ag90; break;
        case 180: angle = TKZVAngle::ag180; break;
        case 270: angle = TKZVAngle::ag270; break;
        // Zero and angles other than the three quarter turns leave the item as it was made.
        default: return;
    }
    // An item with its own angle interface is turned through that; the base setter serves the
    // rest.
    if (auto* turn = dynamic_cast<IKZVAngle*>(&aItem))
        turn->SetAngle(angle);
    else
        aItem.SetAngle(angle);
}

// One legacy value holds both directions, and the table splits it: ordinal 5 gives right and top.
// A value past the table leaves the alignment alone.
void TElementConversion::Anchor(TKZVBaseItem& aItem, TTextAlign aAlign) {
    const size_t index = static_cast<size_t>(aAlign);
    if (index >= std::size(kTextAnchors)) return;
    auto& align = ItemAs<IKZVAlign>(&aItem);
    align.SetHorzAlign(kTextAnchors[index].Horz);
    align.SetVertAlign(kTextAnchors[index].Vert);
}

// A stored picture path is a Windows path: the name as it stands, else its
// last part beside the legacy file.
QString TElementConversion::ImagePath(const QString& aStored) const {
    if (QFileInfo::exists(aStored)) return aStored;
    // Both separators are searched, since only Windows treats the backslash as one.
    // "C:\img\logo.bmp" gives "logo.bmp"; without a separator lastIndexOf answers -1, and the
    // whole name is kept.
    const QString bare = aStored.mid(qMax(aStored.lastIndexOf(u'\\'), aStored.lastIndexOf(u'/')) + 1);
    const QString beside = QFileInfo(fLegacyPath).dir().filePath(bare);
    // An empty last part must be ruled out: joined to the folder it would name the folder itself,
    // which exists.
    if (!bare.isEmpty() && QFileInfo::exists(beside)) return QFileInfo(beside).absoluteFilePath();
    throw Exception(QStringLiteral("Image file %1 not found").arg(aStored));
}
