/*
 * Turns the address of an inspector cell into the function that edits it. The constant table pairs
 * row type, editor kind and position with instances of the shared entry templates, and the lookup
 * at the end scans it and hands back the matching row. The row's Apply casts the item to the class
 * or interface it needs, gives false when the cast fails, and otherwise sets the value and fills
 * the result. One row type can serve several classes: under iyBarcode the position decides whether
 * a barcode, PDF417, data matrix or QR item is wanted. The marks travel beside Apply and are not
 * acted on here.
 */
#include "core/kzv_capabilities.h"
#include "editing/kzv_updateprop_entry.h"
#include "items/kzv_base_arrowline.h"
#include "items/kzv_base_barcode.h"
#include "items/kzv_base_datamatrix.h"
#include "items/kzv_base_dim.h"
#include "items/kzv_base_image.h"
#include "items/kzv_base_level.h"
#include "items/kzv_base_link.h"
#include "items/kzv_base_nutri.h"
#include "items/kzv_base_package.h"
#include "items/kzv_base_pdf417.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_base_qrcode.h"
#include "items/kzv_base_rank.h"
#include "items/kzv_base_sector.h"
#include "items/kzv_base_symbol.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_text.h"
#include "items/kzv_base_title.h"

// Write-back of the rows of item-type properties (row kind 2).

namespace KZVItemRows {

using namespace KZVPropEntries;

// The field of a binding in a row without a format cell: the name sent, its prefix naming the kind.
template <typename C>
bool FieldOf(TKZVPropEdit& e) {
    // C has to be a class whose objects bind to IKZVData&, because SetField takes the item through
    // that interface; the table uses Barcode, Image and Rank. The cast is checked at run time, so
    // one instance can be tried on items of mixed classes.
    C* item = As<C>(e.Item);
    // Leaving before anything is read or written keeps both the item and the result as they were,
    // and false tells the caller that the entry did not apply.
    if (!item) return false;
    // SetField compares the text with FillName first. If the binding shows Price and Price comes
    // back, SetData is not called; if Cost comes instead, SetData gets the current fill type, Cost
    // and the current format. The text goes on exactly as sent, with no prefix removed or added
    // here.
    SetField(*item, KZVJson::Str(e.Value, "txt"));
    // The name is read back from the item instead of echoed, so the cell shows what the binding
    // holds after SetData has dealt with the prefix. It is written for an unchanged name too, and
    // the entry still counts as applied.
    KZVPropOut(e.Result, item->FillName());
    return true;
}

// The label's dimension style at a list position counted from 0; a position
// outside the list leaves the style (a dimension always has one).
bool DimStyleAt(TKZVPropEdit& e) {
    // Written by hand because the style is looked up in the label: the shared templates hand a
    // setter only the target and the value, while this one also needs e.Label.
    auto* dim = As<TKZVBaseDim>(e.Item);
    if (!dim) return false;
    // Saturation matters for the range test that follows: a number too large for 32 bits becomes
    // the largest int32_t and is refused, where a plain cast could wrap it round to a valid
    // position.
    const int32_t index = KZVJson::IntSaturated<int32_t>(e.Value, "int");
    // The cell counts from 0 and GetDimStyle is called with one more. With three styles, positions
    // 0, 1 and 2 ask for styles 1, 2 and 3, while -1 and 3 fail the test and the dimension keeps
    // its style. An empty list refuses every position, since no index is below 0 and at least 0 at
    // once.
    if (index >= 0 && index < e.Label.DimStylesCount()) dim->SetDimStyle(e.Label.GetDimStyle(index + 1));
    // Reports the index of the style the dimension now holds, not the number sent, so after a
    // refused position the result still describes the item. The entry returns true in that case as
    // well.
    KZVJson::Put(e.Result, "int", int64_t{e.Label.DimIdx(dim->DimStyle())});
    return true;
}

// Serves as the To argument of ReadBack, Echo and Alpha for cells that edit a table's title. Those
// templates then work on the title as their target, so the setters and getters named beside it in
// a row must be members of Title, not of Table.
TKZVBaseTitle* TitleOf(TKZVBaseItem& aItem) {
    auto* table = As<TKZVBaseTable>(aItem);
    // The pointer refers to the title the table gives out by reference, so a setter called through
    // it changes the table's own title. Nothing is handed over to the caller, which must not
    // delete it. Null for an item that is not a table makes the entry answer false.
    return table ? &table->Title() : nullptr;
}

// SetGradeColor takes a grade and a colour, but an entry's setter may take only the target and one
// value, so the grade is fixed at compile time. The colour cells at positions 5 to 9 use grades 0
// to 4: position 7 runs SetGrade<2>. The TAlphaColor parameter is what makes the entry read the
// value under "i64".
template <int aGrade>
void SetGrade(TKZVBaseNutri& aItem, TAlphaColor aValue) {
    aItem.SetGradeColor(aGrade, aValue);
}

// A free function of the target, the second form TKZVSetterArg accepts. Its float parameter makes
// the entry read a single under "ext", so a symbol takes any angle sent that way, unlike the
// kAngle rows, which read an ordinal of quarter turns.
void SetSymbolAngle(TKZVBaseSymbol& aItem, float aValue) { aItem.SetAngle(aValue); }

using enum TKZVInsType;

using Barcode = TKZVBaseBarcode;
using PDF417 = TKZVBasePDF417;
using Matrix = TKZVBaseDataMatrix;
using QR = TKZVBaseQRCode;
using Image = TKZVBaseImage;
using Link = TKZVBaseLink;
using Table = TKZVBaseTable;
using Title = TKZVBaseTitle;
using Poly = TKZVBasePoly;
using Rank = TKZVBaseRank;
using Level = TKZVBaseLevel;
using Nutri = TKZVBaseNutri;
using Arrow = TKZVBaseArrowLine;
using Symbol = TKZVBaseSymbol;
using Sector = TKZVBaseSector;
using Dim = TKZVBaseDim;
using Package = TKZVBasePackage;

// Chosen by interface, not by class, so the level and arrow line rows can share it: any item that
// implements IKZVSText is accepted. The marks are not part of the constant; each row that uses it
// gives its own.
constexpr TKZVPropApply kCaption = ReadBack<As<IKZVSText>, &IKZVSText::SetText, &IKZVSText::GetText>;
// Shared by the iyDataImage row at position 2 and the iyImage row at position 4. An ordinal
// outside the filter enumeration is not set, yet ReadBack still writes the current filter, so the
// cell gets a valid value back. Echo would leave the result untouched in that case.
constexpr TKZVPropApply kImageFilter = ReadBack<As<Image>, &Image::SetFilter, &Image::Filter>;

// clang-format off
// row type, editor kind, position: applies to, setter, result; marks
constexpr TKZVPropEntry<TKZVInsType> kItemEntries[] = {
    {iyDataImage, ipList, 2, kImageFilter, Flag},
    {iyBarcode, ipFloat, 1, ReadBack<As<Barcode>, &Barcode::SetFontHeight, &Barcode::FontHeight>, Handles},
    {iyBarcode, ipFloat, 5, ReadBack<As<Barcode>, &Barcode::SetBarWidth, &Barcode::BarWidth>, Handles},
    {iyBarcode, ipFloat, 6, ReadBack<As<Barcode>, &Barcode::SetBarHeight, &Barcode::BarHeight>, Handles},
    {iyBarcode, ipFloat, 9, ReadBack<As<Barcode>, &Barcode::SetBarWidthFactor, &Barcode::BarWidthFactor>, Handles},
    {iyBarcode, ipFloat, 10, ReadBack<As<PDF417>, &PDF417::SetBarWidth, &PDF417::BarWidth>, Handles},
    {iyBarcode, ipFloat, 11, ReadBack<As<PDF417>, &PDF417::SetBarHeight, &PDF417::BarHeight>, Handles},
    {iyBarcode, ipFloat, 12, ReadBack<As<PDF417>, &PDF417::SetRatio, &PDF417::Ratio>, Handles},
    {iyBarcode, ipFloat, 13, ReadBack<As<Matrix>, &Matrix::SetBarWidth, &Matrix::BarWidth>, Handles},
    {iyBarcode, ipFloat, 14, ReadBack<As<Matrix>, &Matrix::SetBarHeight, &Matrix::BarHeight>, Handles},
    {iyBarcode, ipFloat, 15, ReadBack<As<Matrix>, &Matrix::SetRatio, &Matrix::Ratio>, Handles},
    {iyBarcode, ipFloat, 16, ReadBack<As<QR>, &QR::SetBarWidth, &QR::BarWidth>, Handles},
    {iyBarcode, ipFloat, 17, ReadBack<As<QR>, &QR::SetBarHeight, &QR::BarHeight>, Handles},
    {iyBarcode, ipFloat, 18, ReadBack<As<QR>, &QR::SetRatio, &QR::Ratio>, Handles},
    {iyBarcode, ipColor, 1, Echo<As<Barcode>, &Barcode::SetColor>, None},
    {iyBarcode, ipColor, 2, Echo<As<Barcode>, &Barcode::SetBackColor>, None},
    {iyBarcode, ipBool, 1, ReadBack<As<Barcode>, &Barcode::SetShowNumber, &Barcode::ShowNumber>, Handles},
    {iyBarcode, ipBool, 2, ReadBack<As<Barcode>, &Barcode::SetChecksum, &Barcode::Checksum>, Handles},
    {iyBarcode, ipBool, 3, ReadBack<As<Barcode>, &Barcode::SetFilled, &Barcode::Filled>, None},
    {iyBarcode, ipBool, 4, ReadBack<As<PDF417>, &PDF417::SetTruncated, &PDF417::Truncated>, None},
    {iyBarcode, ipInt, 4, ReadBack<As<PDF417>, &PDF417::SetRowCount, &PDF417::RowCount>, None},
    {iyBarcode, ipInt, 5, ReadBack<As<PDF417>, &PDF417::SetColCount, &PDF417::ColCount>, None},
    {iyBarcode, ipCode, Any, ReadBack<As<Barcode>, &Barcode::SetBarCode, &Barcode::BarCode>, Handles},
    {iyBarcode, ipList, 1, ReadBack<As<Barcode>, &Barcode::SetCodeType, &Barcode::CodeType>, Handles},
    {iyBarcode, ipList, 2, FieldOf<Barcode>, None},
    {iyBarcode, ipList, 3, Echo<As<Barcode>, &Barcode::SetFontName>, Flag | Handles},
    {iyBarcode, ipList, 8, kAngle, Flag | Handles},
    {iyBarcode, ipMemo, 10, ReadBack<As<PDF417>, &PDF417::SetCode, &PDF417::Code>, None},
    {iyBarcode, ipMemo, 11, ReadBack<As<Matrix>, &Matrix::SetCode, &Matrix::Code>, None},
    {iyBarcode, ipMemo, 12, ReadBack<As<QR>, &QR::SetCode, &QR::Code>, None},
    {iyBarcode, ipAlignHorz, Any, ReadBack<As<Barcode>, &Barcode::SetHorzAlign, &Barcode::HorzAlign>, Flag | Handles},
    {iyText, ipBool, 1, ReadBack<As<TKZVBaseText>, &TKZVBaseText::SetBold, &TKZVBaseText::Bold>, None},
    {iyText, ipBool, 2, ReadBack<As<TKZVBaseText>, &TKZVBaseText::SetItalic, &TKZVBaseText::Italic>, None},
    {iyImage, ipFloat, 6, ReadBack<As<Image>, &Image::SetRadio, &Image::Radio>, None},
    {iyImage, ipFloat, 7, ReadBack<As<Image>, &Image::SetPadding, &Image::Padding>, None},
    {iyImage, ipBool, 1, ReadBack<As<Image>, &Image::SetAspectRatio, &Image::AspectRatio>, None},
    {iyImage, ipBool, 2, ReadBack<As<Image>, &Image::SetEmbeded, &Image::Embeded>, None},
    {iyImage, ipImage, Any, ReadBack<As<Image>, &Image::SetFileName, &Image::FileName>, None},
    {iyImage, ipList, 3, FieldOf<Image>, None},
    {iyImage, ipList, 4, kImageFilter, Flag},
    {iyImage, ipList, 5, ReadBack<As<Image>, &Image::SetFrame, &Image::Frame>, None},
    {iyLink, ipColor, 1, Echo<As<Link>, &Link::SetFromColor>, None},
    {iyLink, ipColor, 2, Echo<As<Link>, &Link::SetToColor>, None},
    {iyLink, ipColor, 3, Echo<As<IKZVSTerm>, &IKZVSTerm::SetFromColor>, None},
    {iyLink, ipColor, 4, Echo<As<IKZVSTerm>, &IKZVSTerm::SetToColor>, None},
    {iyLink, ipList, 1, ReadBack<As<Link>, &Link::SetFromType, &Link::FromType>, None},
    {iyLink, ipList, 2, ReadBack<As<Link>, &Link::SetToType, &Link::ToType>, None},
    {iyLink, ipList, 3, ReadBack<As<IKZVSTerm>, &IKZVSTerm::SetFromType, &IKZVSTerm::GetFromType>, None},
    {iyLink, ipList, 4, ReadBack<As<IKZVSTerm>, &IKZVSTerm::SetToType, &IKZVSTerm::GetToType>, None},
    {iyTable, ipText, 1, ReadBack<TitleOf, &Title::SetText, &Title::Text>, None},
    {iyTable, ipFloat, 1, ReadBack<TitleOf, &Title::SetHeightMM, &Title::HeightMM>, None},
    {iyTable, ipFloat, 2, ReadBack<TitleOf, &Title::SetFontHeight, &Title::FontHeight>, None},
    {iyTable, ipFloat, 3, ReadBack<As<Table>, &Table::SetGridWidth, &Table::GridWidth>, None},
    {iyTable, ipFloat, 10, ReadBack<As<Table>, &Table::SetPaddingX, &Table::PaddingX>, None},
    {iyTable, ipFloat, 11, ReadBack<As<Table>, &Table::SetPaddingY, &Table::PaddingY>, None},
    {iyTable, ipColor, 1, Echo<As<Table>, &Table::SetGridColor>, None},
    {iyTable, ipColor, 2, Echo<TitleOf, &Title::SetBackColor>, None},
    {iyTable, ipColor, 3, Echo<TitleOf, &Title::SetFontColor>, None},
    {iyTable, ipBool, 1, ReadBack<TitleOf, &Title::SetVisible, &Title::Visible>, None},
    {iyTable, ipBool, 2, ReadBack<TitleOf, &Title::SetBold, &Title::Bold>, None},
    {iyTable, ipBool, 3, ReadBack<TitleOf, &Title::SetItalic, &Title::Italic>, None},
    {iyTable, ipBool, 4, ReadBack<TitleOf, &Title::SetUnderline, &Title::Underline>, None},
    {iyTable, ipBool, 5, ReadBack<TitleOf, &Title::SetFillBackground, &Title::FillBackground>, None},
    {iyTable, ipBool, 6, ReadBack<As<Table>, &Table::SetFixedSize, &Table::FixedSize>, None},
    {iyTable, ipAlpha, 1, Alpha<TitleOf, &Title::BackColor, &Title::SetBackColor>, None},
    {iyTable, ipList, 1, Echo<As<Table>, &Table::SetDetail>, None},
    {iyTable, ipList, 2, ReadBack<TitleOf, &Title::SetFontName, &Title::FontName>, None},
    {iyTable, ipList, 5, ReadBack<As<Table>, &Table::SetGridType, &Table::GridType>, None},
    {iyPolyText, ipFloat, 5, ReadBack<As<Poly>, &Poly::SetBarWidth, &Poly::BarWidth>, Handles},
    {iyPolyText, ipFloat, 6, ReadBack<As<Poly>, &Poly::SetBarHeight, &Poly::BarHeight>, Handles},
    {iyPolyText, ipFloat, 9, ReadBack<As<Poly>, &Poly::SetBarWidthFactor, &Poly::BarWidthFactor>, Handles},
    {iyPolyText, ipBool, 1, ReadBack<As<Poly>, &Poly::SetShowNumber, &Poly::ShowNumber>, Handles},
    {iyPolyText, ipBool, 2, ReadBack<As<Poly>, &Poly::SetChecksum, &Poly::Checksum>, Handles},
    {iyPolyText, ipList, 1, ReadBack<As<Poly>, &Poly::SetData, &Poly::GetSymData>, None},
    {iyPolyText, ipList, 2, ReadBack<As<Poly>, &Poly::SetCodeType, &Poly::CodeType>, Handles},
    {iyPolyText, ipList, 8, kAngle, Flag | Handles},
    {iyPolyText, ipList, 10, ReadBack<As<Poly>, &Poly::SetPolyType, &Poly::PolyType>, Handles},
    {iyRank, ipFloat, 1, PointAt<1, false>, None},
    {iyRank, ipFloat, 2, PointAt<1, true>, None},
    {iyRank, ipColor, Any, Echo<As<Rank>, &Rank::SetEmptyColor>, None},
    {iyRank, ipBool, 3, ReadBack<As<Rank>, &Rank::SetDrawEmpty, &Rank::DrawEmpty>, None},
    {iyRank, ipInt, 4, ReadBack<As<Rank>, &Rank::SetMaximum, &Rank::Maximum>, None},
    {iyRank, ipInt, 5, ReadBack<As<Rank>, &Rank::SetPosition, &Rank::Position>, None},
    {iyRank, ipAlpha, Any, Alpha<As<Rank>, &Rank::EmptyColor, &Rank::SetEmptyColor>, None},
    {iyRank, ipList, 6, ReadBack<As<Rank>, &Rank::SetRankType, &Rank::RankType>, None},
    {iyRank, ipList, 7, FieldOf<Rank>, None},
    {iyRank, ipList, 8, ReadBack<As<Rank>, &Rank::SetRankPos, &Rank::RankPos>, None},
    {iyLevel, ipText, 1, kCaption, Flag},
    {iyLevel, ipFloat, 1, PointAt<1, false>, None},
    {iyLevel, ipFloat, 2, PointAt<1, true>, None},
    {iyLevel, ipFloat, 3, ReadBack<As<Level>, &Level::SetAngleGap, &Level::AngleGap>, None},
    {iyLevel, ipFloat, 4, ReadBack<As<Level>, &Level::SetMaximum, &Level::Maximum>, None},
    {iyLevel, ipFloat, 5, ReadBack<As<Level>, &Level::SetValue, &Level::Value>, None},
    {iyLevel, ipColor, Any, Echo<As<Level>, &Level::SetValueColor>, None},
    {iyLevel, ipBool, 1, ReadBack<As<Level>, &Level::SetFilled, &Level::Filled>, None},
    {iyLevel, ipAlpha, Any, Alpha<As<Level>, &Level::ValueColor, &Level::SetValueColor>, None},
    {iyLevel, ipList, 6, ReadBack<As<Level>, &Level::SetLevelType, &Level::LevelType>, None},
    {iyNutriScore, ipText, 1, ReadBack<As<Nutri>, &Nutri::SetTitle, &Nutri::Title>, None},
    {iyNutriScore, ipFloat, 1, ReadBack<As<Nutri>, &Nutri::SetMargin, &Nutri::Margin>, None},
    {iyNutriScore, ipFloat, 2, ReadBack<As<Nutri>, &Nutri::SetGap, &Nutri::Gap>, None},
    {iyNutriScore, ipFloat, 3, ReadBack<As<Nutri>, &Nutri::SetGapValue, &Nutri::GapValue>, None},
    {iyNutriScore, ipFloat, 4, ReadBack<As<Nutri>, &Nutri::SetInnerRadio, &Nutri::InnerRadio>, None},
    {iyNutriScore, ipColor, 1, Echo<As<Nutri>, &Nutri::SetValueColor>, None},
    {iyNutriScore, ipColor, 2, Echo<As<Nutri>, &Nutri::SetTitleColor>, None},
    {iyNutriScore, ipColor, 3, Echo<As<Nutri>, &Nutri::SetCharColor>, None},
    {iyNutriScore, ipColor, 5, Echo<As<Nutri>, &SetGrade<0>>, None},
    {iyNutriScore, ipColor, 6, Echo<As<Nutri>, &SetGrade<1>>, None},
    {iyNutriScore, ipColor, 7, Echo<As<Nutri>, &SetGrade<2>>, None},
    {iyNutriScore, ipColor, 8, Echo<As<Nutri>, &SetGrade<3>>, None},
    {iyNutriScore, ipColor, 9, Echo<As<Nutri>, &SetGrade<4>>, None},
    {iyNutriScore, ipBool, 1, ReadBack<As<Nutri>, &Nutri::SetShowTitle, &Nutri::ShowTitle>, Flag},
    {iyNutriScore, ipBool, 2, ReadBack<As<Nutri>, &Nutri::SetBlackWhite, &Nutri::BlackWhite>, Flag},
    {iyNutriScore, ipList, 1, ReadBack<As<Nutri>, &Nutri::SetValChar, &Nutri::ValChar>, None},
    {iyArrowLine, ipText, 1, kCaption, Flag},
    {iyArrowLine, ipBool, 1, ReadBack<As<Arrow>, &Arrow::SetTextMeasure, &Arrow::TextMeasure>, Flag},
    {iyArrowLine, ipList, 1, ReadBack<As<Arrow>, &Arrow::SetTextPos, &Arrow::TextPos>, Flag},
    {iySymbol, ipFloat, 1, ReadBack<As<Symbol>, &SetSymbolAngle, &Symbol::Angle>, Flag | Handles},
    {iySymbol, ipFloat, 2, ReadBack<As<Symbol>, &Symbol::SetScale, &Symbol::Scale>, Flag | Handles},
    {iySector, ipFloat, 1, ReadBack<As<Sector>, &Sector::SetStartAngle, &Sector::StartAngle>, Flag | Handles},
    {iySector, ipFloat, 2, ReadBack<As<Sector>, &Sector::SetSweepAngle, &Sector::SweepAngle>, Flag | Handles},
    {iyDim, ipBool, 1, ReadBack<As<Dim>, &Dim::SetTextMeasure, &Dim::TextMeasure>, None},
    {iyDim, ipText, 2, ReadBack<As<Dim>, &Dim::SetText, &Dim::Text>, None},
    {iyDimStyle, ipList, 1, DimStyleAt, None},
    {iyPackage, ipText, 1, ReadBack<As<Package>, &Package::SetNameWidth, &Package::NameWidth>, None},
    {iyPackage, ipText, 2, ReadBack<As<Package>, &Package::SetNameLength, &Package::NameLength>, None},
    {iyPackage, ipText, 3, ReadBack<As<Package>, &Package::SetNameHeight, &Package::NameHeight>, None},
    {iyPackage, ipText, 4, ReadBack<As<Package>, &Package::SetFormat, &Package::Format>, None},
    {iyPackage, ipFloat, 1, ReadBack<As<Package>, &Package::SetSizeWidth, &Package::SizeWidth>, Handles},
    {iyPackage, ipFloat, 2, ReadBack<As<Package>, &Package::SetSizeLength, &Package::SizeLength>, Handles},
    {iyPackage, ipFloat, 3, ReadBack<As<Package>, &Package::SetSizeHeight, &Package::SizeHeight>, Handles},
    {iyPackage, ipFloat, 4, ReadBack<As<Package>, &Package::SetFontHeightSize, &Package::FontHeightSize>, Handles},
    {iyPackage, ipFloat, 5, ReadBack<As<Package>, &Package::SetFontHeightBox, &Package::FontHeightBox>, Handles},
    {iyPackage, ipColor, 1, Echo<As<Package>, &Package::SetFontColor>, None},
    {iyPackage, ipColor, 2, Echo<As<Package>, &Package::SetBoxColor>, None},
    {iyPackage, ipList, 1, ReadBack<As<Package>, &Package::SetStyle, &Package::Style>, Handles},
};
// clang-format on

}  // namespace KZVItemRows

// The pointer leads into the constant table, which lasts as long as the program, so it may be kept
// and must not be freed. It is null when no row fits, which has to be checked before Apply or
// Marks is used.
const TKZVPropEntry<TKZVInsType>* KZVItemPropEntry(uint8_t aType, TKZVInsProp aProp, int32_t aPos) {
    // The array is passed by reference, so its length is deduced and a new row needs no count
    // changed. A row with Any fits every position: iyBarcode with ipCode matches at 1 as well as
    // at 7. No two rows overlap at present, so their order does not affect the result; a row for
    // one position added below an Any row of the same type and kind would never be reached.
    return KZVFindPropEntry(KZVItemRows::kItemEntries, aType, aProp, aPos);
}
