/*
 * Maps each editable cell of the general rows, given by row type, editor kind and position, to a
 * function that writes the sent value to one item and puts what the item then holds into the
 * result. UpdateProp looks an entry up through KZVBasePropEntry and calls its Apply once per
 * selected item that does not already show the value. Apply returns whether the item has the
 * property. The marks then decide on the refresh: Handles and Flag count only after true,
 * HandlesAll even after false. Most entries are built from shared templates; the functions here
 * cover cells that need more.
 */
#include "core/kzv_base_2ditem.h"
#include "core/kzv_capabilities.h"
#include "editing/kzv_updateprop_entry.h"
#include "items/kzv_base_circle.h"
#include "items/kzv_base_datamatrix.h"
#include "items/kzv_base_ellipse.h"
#include "items/kzv_base_flow.h"
#include "items/kzv_base_image.h"
#include "items/kzv_base_nutri.h"
#include "items/kzv_base_para.h"
#include "items/kzv_base_pdf417.h"
#include "items/kzv_base_qrcode.h"
#include "items/kzv_base_rank.h"
#include "items/kzv_base_rectangle.h"
#include "items/kzv_base_text.h"
#include "items/kzv_item_binding.h"

#include <nlohmann/json.hpp>

// Write-back of the rows of general properties (row kind 1).

namespace KZVBaseRows {

using namespace KZVPropEntries;

// A cell of the same row kind whose value changed with the edit.
void AddLinkedCell(TJson& aResult, TKZVInsTypeBase aType, int32_t aPos, float aValue) {
    // Describes the other cell by the same four values that identify an edited one, so the
    // receiver can find it: row kind, row type, position and editor kind, plus the new number.
    TJson link = TJson::object();
    // Row kind 1 is the one that UpdateProp's lookup sends to this table; it has to change
    // together with that lookup.
    KZVJson::Put(link, "Kind", 1);
    KZVJson::Put(link, "Type", static_cast<int>(aType));
    KZVJson::Put(link, "Pos", aPos);
    KZVJson::Put(link, "Prop", static_cast<int>(TKZVInsProp::ipFloat));
    KZVJson::PutSingle(link, "ext", aValue);
    // Each call appends. As UpdateProp passes the same result for every selected item, an edit of
    // three two-point items that have a size leaves three entries, in selection order.
    KZVJson::Arr(aResult, "Link").push_back(std::move(link));
}

// A corner of a two-point item also changes its width or height.
template <int32_t aIndex, bool aY>
bool CornerAt(TKZVPropEdit& e) {
    // The point has to be written first, because the size read below depends on where both corners
    // now lie.
    PointAt<aIndex, aY>(e);
    // The size is optional: an item without IKZVWidthHeight still counts as edited, only with no
    // linked cell. The positions must match the iyWidthHeight entries of the table, 1 for width
    // and 2 for height. Editing the second corner's Y, iyTwoPoint position 4, runs CornerAt<2,
    // true> and so reports the height at position 2.
    if (auto* size = dynamic_cast<IKZVWidthHeight*>(&e.Item))
        AddLinkedCell(e.Result, TKZVInsTypeBase::iyWidthHeight, aY ? 2 : 1, aY ? size->GetHeight() : size->GetWidth());
    return true;
}

// Width or height moves the second corner.
template <bool aY>
bool SizeAt(TKZVPropEdit& e) {
    auto* size = dynamic_cast<IKZVWidthHeight*>(&e.Item);
    // False tells UpdateProp that the item has no such property; nothing was written to the item
    // or the result.
    if (!size) return false;
    const float value = *KZVPropIn<float>(e.Value);
    aY ? size->SetHeight(value) : size->SetWidth(value);
    // Reads the size back instead of repeating the sent number, so the editor shows what the item
    // holds after its setter ran.
    KZVPropOut(e.Result, aY ? size->GetHeight() : size->GetWidth());
    // Positions 3 and 4 are the second corner's X and Y in the iyTwoPoint entries. A new height,
    // iyWidthHeight position 2, runs SizeAt<true> and reports PointY(2) at position 4. This is
    // read after the setter, since the setter is what moves the corner.
    AddLinkedCell(e.Result, TKZVInsTypeBase::iyTwoPoint, aY ? 4 : 3, aY ? e.Item.PointY(2) : e.Item.PointX(2));
    return true;
}

// The label's layer at a list position counted from 0; a position outside the list leaves the layer.
bool LayerAt(TKZVPropEdit& e) {
    const int32_t index = KZVJson::IntSaturated<int32_t>(e.Value, "int");
    // The sent position counts from 0 and GetLayer from 1. With three layers, 0 to 2 select layers
    // 1 to 3, while -1 and 3 change nothing.
    if (index >= 0 && index < e.Label.LayersCount()) e.Item.SetLayer(e.Label.GetLayer(index + 1));
    // Taken from the item and not from the sent index, so a rejected position is answered with the
    // layer the item still has.
    KZVJson::Put(e.Result, "int", int64_t{e.Label.LayerIdx(e.Item.Layer())});
    // True even when the position was rejected: every item has a layer, so the property applies in
    // any case.
    return true;
}

// The data field (a reference with its prefix) and the format of a binding.
bool DataField(TKZVPropEdit& e) {
    auto* data = dynamic_cast<IKZVData*>(&e.Item);
    // An item that cannot be bound is passed over; the Flag mark of this entry then has no effect
    // for it.
    if (!data) return false;
    SetField(*data, KZVJson::Str(e.Value, "txt"));
    // The answer is the name as the binding gives it after the change, which need not be the text
    // that was sent.
    KZVPropOut(e.Result, data->SymFillName());
    return true;
}

// The format alone, the binding staying as stored.
bool DataFormat(TKZVPropEdit& e) {
    // Asks for TKZVItemData, not the IKZVData that DataField uses, so an item lacking this class
    // is left alone even if it offers the interface.
    auto* data = dynamic_cast<TKZVItemData*>(&e.Item);
    if (!data) return false;
    const QString format = KZVJson::Str(e.Value, "txt");
    // The setter runs only for a different format, so sending the same one again cannot set off
    // whatever the setter does besides storing it. The result is filled either way.
    if (format != data->Format()) data->SetFormat(format);
    KZVPropOut(e.Result, data->Format());
    return true;
}

using enum TKZVInsTypeBase;

using Item = TKZVBaseItem;
using Rect = TKZVBaseRectangle;
using Circle = TKZVBaseCircle;
using Image = TKZVBaseImage;
using Ellipse = TKZVBaseEllipse;
using Para = TKZVBasePara;
using Flow = TKZVBaseFlow;

// Serves position 1 of the alpha cells in the iy2D, iyBack and iyBackBarcode rows. Alpha takes a
// getter besides the setter, as the cell carries only one part of a colour.
constexpr TKZVPropApply kBackAlpha2D = Alpha<As<TKZV2DItem>, &TKZV2DItem::BackColor, &TKZV2DItem::SetBackColor>;
// Counterpart of the one above for position 2 in the iyBack and iyBackBarcode rows. It goes
// through the IKZVBack interface, so it does not require a TKZV2DItem; position 2 of iy2D has an
// entry of its own for text items.
constexpr TKZVPropApply kBackAlpha = Alpha<As<IKZVBack>, &IKZVBack::GetBackColor, &IKZVBack::SetBackColor>;
// One setter shared by the colour cells of four row types: iy1D, iyTwoPoint, iyBorder and
// iyBackBarcode, there at position 1. Echo is given no getter, unlike ReadBack.
constexpr TKZVPropApply kItemColor = Echo<As<Item>, &Item::SetColor>;
// The same function appears with different marks, as these belong to the table entry: iy2D
// position 4 refreshes the handles for every item, while iyBorder and iyRadio do so only where the
// radius was applied.
constexpr TKZVPropApply kRadio = ReadBack<As<IKZVRadio>, &IKZVRadio::SetRadio, &IKZVRadio::GetRadio>;
// Used at position 10 in both the iy2D and the iyBorder rows, clear of the low positions that
// other numbers take there.
constexpr TKZVPropApply kRankGap = ReadBack<As<TKZVBaseRank>, &TKZVBaseRank::SetGap, &TKZVBaseRank::Gap>;
// Stands as the second choice in the Either entries, after the rectangle or image, so that one
// cell position can serve unrelated classes.
constexpr TKZVPropApply kCircleRadio = ReadBack<As<Circle>, &Circle::SetRadio, &Circle::Radio>;

// clang-format off
// row type, editor kind, position: applies to, setter, result; marks
constexpr TKZVPropEntry<TKZVInsTypeBase> kBaseEntries[] = {
    {iyID, Any, Any, ReadBack<As<Item>, &Item::SetID, &Item::ID>, None},
    {iyLayer, Any, Any, LayerAt, None},
    {iyFont, ipFloat, 1, ReadBack<As<IKZVFont>, &IKZVFont::SetFontHeight, &IKZVFont::GetFontHeight>, Flag},
    {iyFont, ipFloat, 2, ReadBack<As<IKZVFont>, &IKZVFont::SetInterline, &IKZVFont::GetInterline>, Flag},
    {iyFont, ipFloat, 3, ReadBack<As<IKZVFont>, &IKZVFont::SetInterline, &IKZVFont::GetInterline>, Flag},
    {iyFont, ipFloat, 4, ReadBack<As<Flow>, &Flow::SetInterline, &Flow::Interline>, Flag},
    {iyFont, ipColor, Any, Echo<As<IKZVFont>, &IKZVFont::SetFontColor>, None},
    {iyFont, ipBool, 4, Echo<As<IKZVFont>, &IKZVFont::SetBold>, Flag},
    {iyFont, ipBool, 5, Echo<As<IKZVFont>, &IKZVFont::SetItalic>, Flag},
    {iyFont, ipBool, 6, Echo<As<IKZVFont>, &IKZVFont::SetUnderline>, Flag},
    {iyFont, ipList, 1, ReadBack<As<IKZVFont>, &IKZVFont::SetFontName, &IKZVFont::GetFontName>, Flag},
    {iyFont, ipList, 3, ReadBack<As<Para>, &Para::SetAngle, &Para::GetAngle>, Flag | Handles},
    {iy1D, ipFloat, 1, PointAt<1, false>, None},
    {iy1D, ipFloat, 2, PointAt<1, true>, None},
    {iy1D, ipColor, Any, kItemColor, None},
    {iy2D, ipFloat, 3, Either<ReadBack<As<Rect>, &Rect::SetRadio, &Rect::Radio>, kCircleRadio>, Handles},
    {iy2D, ipFloat, 4, kRadio, HandlesAll},
    {iy2D, ipFloat, 10, kRankGap, None},
    {iy2D, ipColor, Any, Echo<As<IKZVBack>, &IKZVBack::SetBackColor>, None},
    {iy2D, ipBool, 2, ReadBack<As<IKZVBack>, &IKZVBack::SetFilled, &IKZVBack::GetFilled>, None},
    {iy2D, ipAlpha, 1, kBackAlpha2D, None},
    {iy2D, ipAlpha, 2, Alpha<As<TKZVBaseText>, &TKZVBaseText::BackColor, &TKZVBaseText::SetBackColor>, None},
    {iyBack, ipColor, 1, Echo<As<IKZVBack>, &IKZVBack::SetBackColor>, None},
    {iyBack, ipBool, 2, ReadBack<As<IKZVBack>, &IKZVBack::SetFilled, &IKZVBack::GetFilled>, None},
    {iyBack, ipAlpha, 1, kBackAlpha2D, None},
    {iyBack, ipAlpha, 2, kBackAlpha, None},
    {iyTwoPoint, ipFloat, 1, CornerAt<1, false>, None},
    {iyTwoPoint, ipFloat, 2, CornerAt<1, true>, None},
    {iyTwoPoint, ipFloat, 3, CornerAt<2, false>, None},
    {iyTwoPoint, ipFloat, 4, CornerAt<2, true>, None},
    {iyTwoPoint, ipColor, Any, kItemColor, None},
    {iyPoint, ipFloat, 1, PointAt<0, false>, None},
    {iyPoint, ipFloat, 2, PointAt<0, true>, None},
    {iyBorder, ipFloat, 1, ReadBack<As<IKZVStroke>, &IKZVStroke::SetPenWidth, &IKZVStroke::GetPenWidth>, None},
    {iyBorder, ipFloat, 3, kRadio, Handles},
    {iyBorder, ipFloat, 10, kRankGap, None},
    {iyBorder, ipColor, Any, kItemColor, None},
    {iyBorder, ipList, 1, ReadBack<As<IKZVStyle>, &IKZVStyle::SetLineType, &IKZVStyle::GetLineType>, Flag},
    {iyAngle, ipText, 1, ReadBack<As<IKZVSText>, &IKZVSText::SetText, &IKZVSText::GetText>, Flag},
    {iyAngle, ipList, 1, kAngle, Flag | Handles},
    {iyAngle, ipList, 6, ReadBack<As<TKZVBaseNutri>, &TKZVBaseNutri::SetNutriType, &TKZVBaseNutri::NutriType>, None},
    {iyData, ipText, 2, DataFormat, None},
    {iyData, ipBool, 1, ReadBack<As<Para>, &Para::SetIncHeight, &Para::IncHeight>, None},
    {iyData, ipBool, 2, ReadBack<As<Para>, &Para::SetDecHeight, &Para::DecHeight>, None},
    {iyData, ipList, 1, DataField, Flag},
    {iyData, ipList, 2, ReadBack<As<TKZVBaseNutri>, &TKZVBaseNutri::SetValChar, &TKZVBaseNutri::ValChar>, None},
    {iyData, ipList, 10, kAngle, Flag | Handles},
    {iyRadio, ipFloat, 1, kRadio, Handles},
    {iyRadio, ipFloat, 2, ReadBack<As<Ellipse>, &Ellipse::SetRadioX, &Ellipse::RadioX>, Handles},
    {iyRadio, ipFloat, 3, ReadBack<As<Ellipse>, &Ellipse::SetRadioY, &Ellipse::RadioY>, Handles},
    {iyRadio, ipList, 10, kAngle, Flag | Handles},
    {iyCenter, ipFloat, 1, ReadBack<As<IKZVCenter>, &IKZVCenter::SetCenterX, &IKZVCenter::GetCenterX>, HandlesAll},
    {iyCenter, ipFloat, 2, ReadBack<As<IKZVCenter>, &IKZVCenter::SetCenterY, &IKZVCenter::GetCenterY>, HandlesAll},
    {iyAspect, Any, Any, NoChange, None},
    {iyFrame, ipFloat, 2, Either<ReadBack<As<Image>, &Image::SetRadio, &Image::Radio>, kCircleRadio>, None},
    {iyFrame, ipFloat, 3, Either<ReadBack<As<Image>, &Image::SetPadding, &Image::Padding>, kCircleRadio>, None},
    {iyFrame, ipColor, Any, Echo<As<TKZV2DItem>, &TKZV2DItem::SetBaseBackColor>, None},
    {iyFrame, ipAlpha, Any, Alpha<As<TKZV2DItem>, &TKZV2DItem::BackColor, &TKZV2DItem::SetBaseBackColor>, None},
    {iyFrame, ipList, Any, Either<ReadBack<As<Image>, &Image::SetFrame, &Image::Frame>, kCircleRadio>, None},
    {iyMemo, Any, 1, ReadBack<As<Para>, &Para::SetText, &Para::Text>, Flag},
    {iyMemo, Any, 2, ReadBack<As<Flow>, &Flow::SetText, &Flow::Text>, Flag},
    {iyMemo, Any, 3, ReadBack<As<TKZVBasePDF417>, &TKZVBasePDF417::SetCode, &TKZVBasePDF417::Code>, Flag},
    {iyMemo, Any, 4, ReadBack<As<TKZVBaseDataMatrix>, &TKZVBaseDataMatrix::SetCode, &TKZVBaseDataMatrix::Code>, Flag},
    {iyMemo, Any, 5, ReadBack<As<TKZVBaseQRCode>, &TKZVBaseQRCode::SetCode, &TKZVBaseQRCode::Code>, Flag},
    {iyMemo, Any, Any, NoChange, Flag},  // other positions
    {iyPadding, ipFloat, 1, ReadBack<As<IKZVPadding>, &IKZVPadding::SetPaddingX, &IKZVPadding::GetPaddingX>, HandlesAll},
    {iyPadding, ipFloat, 2, ReadBack<As<IKZVPadding>, &IKZVPadding::SetPaddingY, &IKZVPadding::GetPaddingY>, HandlesAll},
    {iyPadding, ipFloat, Any, NoChange, HandlesAll},  // other positions
    {iyAlignHorz, Any, 1, ReadBack<As<IKZVAlign>, &IKZVAlign::SetHorzAlign, &IKZVAlign::GetHorzAlign>, Flag | HandlesAll},
    {iyAlignHorz, Any, 2, ReadBack<As<IKZVAlign>, &IKZVAlign::SetVertAlign, &IKZVAlign::GetVertAlign>, Flag | HandlesAll},
    {iyAlignHorzVert, Any, 1, ReadBack<As<IKZVAlign>, &IKZVAlign::SetHorzAlign, &IKZVAlign::GetHorzAlign>, Flag | HandlesAll},
    {iyAlignHorzVert, Any, 2, ReadBack<As<IKZVAlign>, &IKZVAlign::SetVertAlign, &IKZVAlign::GetVertAlign>, Flag | HandlesAll},
    {iySize, ipFloat, 1, ReadBack<As<IKZVSTerm>, &IKZVSTerm::SetSizeFrom, &IKZVSTerm::GetSizeFrom>, None},
    {iySize, ipFloat, 2, ReadBack<As<IKZVSTerm>, &IKZVSTerm::SetSizeTo, &IKZVSTerm::GetSizeTo>, None},
    {iyWidthHeight, ipFloat, 1, SizeAt<false>, None},
    {iyWidthHeight, ipFloat, 2, SizeAt<true>, None},
    {iyBackBarcode, ipColor, 1, kItemColor, None},
    {iyBackBarcode, ipColor, 2, Echo<As<IKZVBack>, &IKZVBack::SetBackColor>, None},
    {iyBackBarcode, ipBool, 3, ReadBack<As<IKZVBack>, &IKZVBack::SetFilled, &IKZVBack::GetFilled>, None},
    {iyBackBarcode, ipAlpha, 1, kBackAlpha2D, None},
    {iyBackBarcode, ipAlpha, 2, kBackAlpha, None},
};
// clang-format on

}  // namespace KZVBaseRows

// Null means the cell has no entry. UpdateProp then touches no item and returns an empty object.
// aType is the row type cut to its low byte by the caller.
const TKZVPropEntry<TKZVInsTypeBase>* KZVBasePropEntry(uint8_t aType, TKZVInsProp aProp, int32_t aPos) {
    // The table lists entries for any position after the numbered ones of the same row type, as
    // with iyMemo 1 to 5 and iyPadding 1 and 2. Keep new numbered entries above them, so that a
    // search from the top meets the specific one first. For example, iyWidthHeight, ipFloat and 2
    // lead to SizeAt<true>.
    return KZVFindPropEntry(KZVBaseRows::kBaseEntries, aType, aProp, aPos);
}
