/*
 * Creates the items of a label from coordinates, in two families. The AddBase methods take
 * micrometres, while the others take floats in the label's display unit and convert them through
 * At, Box, Around or InBase. Both end in the label's own creation methods, which receive the item
 * type, its points, the style groups to apply and optional set-up steps, so the label owns the
 * result. Links return null when an end is missing, and a symbol does when its file does not load.
 */
#include "component/kzv_shared_factory.h"

#include "component/kzv_vcl.h"
#include "component/kzv_vcl_arc.h"
#include "component/kzv_vcl_dim.h"
#include "component/kzv_vcl_link.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_pto.h"
#include "items/kzv_base_barcode.h"
#include "items/kzv_base_datamatrix.h"
#include "items/kzv_base_flow.h"
#include "items/kzv_base_image.h"
#include "items/kzv_base_link.h"
#include "items/kzv_base_pdf417.h"
#include "items/kzv_base_qrcode.h"
#include "items/kzv_base_sector.h"
#include "items/kzv_library.h"

#include <functional>
#include <memory>

namespace {

using namespace KZVNewStyle;
using enum TKZVItemType;

// A step on the item as its own type.
template <typename T>
std::function<void(TKZVBaseItem&)> On(std::function<void(T&)> aStep) {
    // The cast is unchecked, so T must be the class that the label creates for the item type
    // passed beside this step. The step is captured by copy and can outlive the call that made it.
    return [aStep](TKZVBaseItem& aItem) { aStep(static_cast<T&>(aItem)); };
}

// The label's unit decides what the numbers mean, so the same x lands elsewhere on a label in
// inches than on one in millimetres.
TKZVPto At(const TKZorvek& aOwner, float x, float y) { return TKZVPto::Define(x, y, aOwner.Units()); }

// Corner and size in the display unit: the far corner is summed in single precision.
TKZVPtoA Box(const TKZorvek& aOwner, float x1, float y1, float aWidth, float aHeight) {
    // With x1 10 and a width of 20 the corners lie at 10 and 30. Converting the width by itself
    // and adding it afterwards could round differently.
    return {At(aOwner, x1, y1), At(aOwner, x1 + aWidth, y1 + aHeight)};
}

// Centre and radii: the corners are summed in single precision.
TKZVPtoA Around(const TKZorvek& aOwner, float x1, float y1, float aRadioX, float aRadioY) {
    // A centre at 50 with a radius of 10 gives corners at 40 and 60.
    return {At(aOwner, x1 - aRadioX, y1 - aRadioY), At(aOwner, x1 + aRadioX, y1 + aRadioY)};
}

// The coordinates of a point list in micrometres, pair by pair.
std::vector<int64_t> InBase(const TKZorvek& aOwner, const std::vector<float>& aValues) {
    std::vector<int64_t> base;
    base.reserve(aValues.size());
    for (size_t i = 0; i < aValues.size(); i += 2) {
        const TKZVPto p = At(aOwner, aValues[i], i + 1 < aValues.size() ? aValues[i + 1] : 0);
        base.push_back(p.bX);
        if (i + 1 < aValues.size()) base.push_back(p.bY);
    }
    return base;
}

// Shared by AddBaseFlow and AddFlow, so both units of coordinates set the flow type the same way.
std::function<void(TKZVBaseItem&)> FlowSetUp(TKZVFlowType aType) {
    return On<TKZVBaseFlow>([=](TKZVBaseFlow& flow) { flow.SetFlowType(aType); });
}

TKZVBaseItem* Sector(TKZorvek& aOwner, TKZVPtoA aSquare, float aStart, float aSweep) {
    // The three sector methods differ just in how they find the square around the circle; the
    // angles and the style are set here for all of them.
    return aOwner.NewItemOfType(itSector, std::move(aSquare), Area, {}, On<TKZVBaseSector>([=](TKZVBaseSector& s) {
                                    s.SetStartAngle(aStart);
                                    s.SetSweepAngle(aSweep);
                                }));
}

// An item that a link can end at, by internal ID; null otherwise.
TKZVBaseItem* LinkEnd(TKZorvek& aOwner, int32_t aID) {
    // IDs of 0 and below are not searched for and count as no item.
    TKZVBaseItem* item = aID > 0 ? aOwner.SearchItem(aID, false) : nullptr;
    // Being found is not enough: the item must also implement the link interface, which is a
    // separate base and so needs a dynamic cast.
    return item && dynamic_cast<IKZVLink*>(item) ? item : nullptr;
}

// Ends and route of a new link, then its bounds.
std::function<void(TKZVBaseItem&)> LinkSetUp(int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2, TKZLinkType aType) {
    // The values are captured by copy, as the label runs the step later. The type, both ends and
    // their positions are set before CalcLinkPoints, which works on the finished link.
    return On<TKZVBaseLink>([=](TKZVBaseLink& link) {
        link.SetLinkType(aType);
        link.SetFromID(Id1);
        link.SetToID(Id2);
        link.SetFromIndex(Idx1);
        link.SetToIndex(Idx2);
        link.CalcLinkPoints(true);
    });
}

}  // namespace

TKZVBaseItem* TKZVFactory::AddBaseArc(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t Radio, float aStart,
                                      float aEnd) {
    // The arc is placed by the square around its circle, with the radius used for both axes.
    // CalcBounds follows the angles because they decide which part of the circle is drawn.
    return aOwner.NewItemOfType(itArc, KZVAroundPoints(x1, y1, Radio, Radio), Stroke, {},
                                On<TKZVBaseArc>([=](TKZVBaseArc& arc) {
                                    arc.SetStartAngle(aStart);
                                    arc.SetEndAngle(aEnd);
                                    arc.CalcBounds();
                                }));
}

TKZVBaseItem* TKZVFactory::AddBaseArc(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                      int64_t y3) {
    // The returned pairs go unused, since the arc takes the coordinates itself; an error raised
    // here comes before an arc is built.
    KZVPointPairs({x1, y1, x2, y2, x3, y3});
    // The point list is empty because the constructor has received the three points already. The
    // label takes over ownership of the arc.
    return aOwner.AddStyledItem(std::make_unique<TKZVArc>(aOwner, x1, y1, x2, y2, x3, y3, false), {}, Stroke);
}

TKZVBaseItem* TKZVFactory::AddBaseSector(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t Radio, float aStart,
                                         float aSweep) {
    return Sector(aOwner, KZVAroundPoints(x1, y1, Radio, Radio), aStart, aSweep);
}

TKZVBaseItem* TKZVFactory::AddBaseSector2P(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                           float aStart, float aSweep) {
    // The two points become the square that encloses the circle, so the item is stored just like
    // one given by centre and radius.
    return Sector(aOwner, KZVCircleSquare({x1, y1}, {x2, y2}), aStart, aSweep);
}

TKZVBaseItem* TKZVFactory::AddBaseSector3P(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                           int64_t y3, float aStart, float aSweep) {
    return Sector(aOwner, KZVCircleSquare({x1, y1}, {x2, y2}, {x3, y3}), aStart, aSweep);
}

TKZVBaseItem* TKZVFactory::AddBaseBarcode(TKZorvek& aOwner, int64_t x1, int64_t y1, const QByteArray& aCode,
                                          TKZVBarType aType) {
    // The item gets a single point, as the caller gives a position but no size. Unlike AddBarcode,
    // this applies no font face.
    return aOwner.NewItemOfType(itBarcode, {{x1, y1}}, Color, {}, On<TKZVBaseBarcode>([=](TKZVBaseBarcode& code) {
                                    code.SetBarCode(aCode);
                                    code.SetCodeType(aType);
                                }));
}

TKZVBaseItem* TKZVFactory::AddBasePDF417(TKZorvek& aOwner, int64_t x1, int64_t y1, const QByteArray& aCode) {
    return aOwner.NewItemOfType(itPDF417, {{x1, y1}}, Color, {},
                                On<TKZVBasePDF417>([=](TKZVBasePDF417& code) { code.SetCode(aCode); }));
}

TKZVBaseItem* TKZVFactory::AddBaseDataMatrix(TKZorvek& aOwner, int64_t x1, int64_t y1, const QByteArray& aCode) {
    return aOwner.NewItemOfType(itDataMatrix, {{x1, y1}}, Color, {},
                                On<TKZVBaseDataMatrix>([=](TKZVBaseDataMatrix& code) { code.SetCode(aCode); }));
}

TKZVBaseItem* TKZVFactory::AddBaseQRCode(TKZorvek& aOwner, int64_t x1, int64_t y1, const QString& aCode) {
    return aOwner.NewItemOfType(itQRCode, {{x1, y1}}, Color, {},
                                On<TKZVBaseQRCode>([=](TKZVBaseQRCode& code) { code.SetCode(aCode); }));
}

// The picture is copied before the item joins the label: a copy that fails leaves nothing.
TKZVBaseItem* TKZVFactory::AddBaseImage(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t Width, int64_t Height,
                                        const QString& aFileName) {
    // The file name is set in the earlier of the two step slots, the one that runs before joining;
    // the codes above use the later slot and leave this one empty.
    return aOwner.NewItemOfType(itImage, KZVBoxPoints(x1, y1, Width, Height), Stroke,
                                On<TKZVBaseImage>([=](TKZVBaseImage& image) { image.SetFileName(aFileName); }));
}

TKZVBaseItem* TKZVFactory::AddBaseFlow(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t Width, int64_t Height,
                                       TKZVFlowType aType) {
    return aOwner.NewItemOfType(itFlow, KZVBoxPoints(x1, y1, Width, Height), Area | Lettering, FlowSetUp(aType));
}

TKZVBaseItem* TKZVFactory::AddBaseLink(TKZorvek& aOwner, int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2,
                                       TKZLinkType aType) {
    // Both ends are checked before anything is created, so a null result leaves the label as it
    // was.
    if (!LinkEnd(aOwner, Id1) || !LinkEnd(aOwner, Id2)) return nullptr;
    // No points are passed: LinkSetUp ends by calculating the route from the two ends.
    return aOwner.NewItemOfType(itLink, {}, Stroke, LinkSetUp(Id1, Id2, Idx1, Idx2, aType));
}

TKZVBaseItem* TKZVFactory::AddBasePolyLink(TKZorvek& aOwner, int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2,
                                           TKZLinkType aType, const std::vector<int64_t>& aPoints) {
    // Pairing the points comes first, so an error raised for a bad list takes precedence over the
    // null for a missing end.
    const TKZVPtoA route = KZVPointPairs(aPoints);
    if (!LinkEnd(aOwner, Id1) || !LinkEnd(aOwner, Id2)) return nullptr;
    // The link is created with room for the whole route and stays owned here until the last line,
    // so a failure on the way discards it.
    auto link = std::make_unique<TKZVLink>(aOwner, false, static_cast<int32_t>(route.size()));
    // Link points count from 1, hence i + 1.
    for (size_t i = 0; i < route.size(); ++i)
        link->SetBasePoint(static_cast<int32_t>(i + 1), static_cast<int32_t>(route[i].bX),
                           static_cast<int32_t>(route[i].bY), false);
    // Run directly instead of being passed as a step, because this link is built here. It must
    // follow the points, as it ends by calculating the route and bounds.
    LinkSetUp(Id1, Id2, Idx1, Idx2, aType)(*link);
    return aOwner.AddStyledItem(std::move(link), {}, Stroke);
}

TKZVBaseItem* TKZVFactory::AddBaseDim(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t pX,
                                      int64_t pY) {
    TKZDimType type{};
    int64_t p[12] = {};
    // Fills in the kind of dimension and six more points as x, y pairs. The kind has to be known
    // before the item is built, since its constructor takes it.
    aOwner.CalcDimPoints(x1, y1, x2, y2, pX, pY, type, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9],
                         p[10], p[11]);
    TKZVPtoA points{{x1, y1}, {x2, y2}};
    // Pairs p[0], p[1] up to p[10], p[11] follow the two measured points, so the item has eight
    // points in this fixed order.
    for (int i = 0; i < 12; i += 2) points.push_back({p[i], p[i + 1]});
    return aOwner.AddStyledItem(std::make_unique<TKZVDim>(aOwner, type, false), std::move(points), Stroke);
}

TKZVBaseItem* TKZVFactory::AddLine(TKZorvek& aOwner, float x1, float y1, float x2, float y2) {
    return aOwner.NewItemOfType(itLine, {At(aOwner, x1, y1), At(aOwner, x2, y2)}, Stroke);
}

TKZVBaseItem* TKZVFactory::AddArrowLine(TKZorvek& aOwner, float x1, float y1, float x2, float y2) {
    return aOwner.NewItemOfType(itArrowLine, {At(aOwner, x1, y1), At(aOwner, x2, y2)}, Stroke);
}

TKZVBaseItem* TKZVFactory::AddPolyLine(TKZorvek& aOwner, const std::vector<float>& aPoints) {
    // Converts and hands over to the micrometre version, so the rules for the list stay in one
    // place.
    return aOwner.AddBasePolyLine(InBase(aOwner, aPoints));
}

TKZVBaseItem* TKZVFactory::AddBezier(TKZorvek& aOwner, const std::vector<float>& aPoints) {
    return aOwner.AddBaseBezier(InBase(aOwner, aPoints));
}

TKZVBaseItem* TKZVFactory::AddPolygon(TKZorvek& aOwner, const std::vector<float>& aPoints) {
    // Goes straight to the label with the area style, after the floats are converted and grouped
    // into points.
    return aOwner.NewItemOfType(itPolygon, KZVPointPairs(InBase(aOwner, aPoints)), Area);
}

TKZVBaseItem* TKZVFactory::AddPolyLink(TKZorvek& aOwner, int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2,
                                       TKZLinkType aType, const std::vector<float>& aPoints) {
    return AddBasePolyLink(aOwner, Id1, Id2, Idx1, Idx2, aType, InBase(aOwner, aPoints));
}

TKZVBaseItem* TKZVFactory::AddLevel(TKZorvek& aOwner, float x1, float y1, float Radio) {
    // Takes the same square as AddCircle; just the item type differs.
    return aOwner.NewItemOfType(itLevel, Around(aOwner, x1, y1, Radio, Radio), Area);
}

TKZVBaseItem* TKZVFactory::AddFlow(TKZorvek& aOwner, float x1, float y1, float Width, float Height,
                                   TKZVFlowType aType) {
    // The flow type goes in the same step slot as a picture's file name, so it is set before the
    // item joins the label.
    return aOwner.NewItemOfType(itFlow, Box(aOwner, x1, y1, Width, Height), Area | Lettering, FlowSetUp(aType));
}

TKZVBaseItem* TKZVFactory::AddNutriScore(TKZorvek& aOwner, float x1, float y1, float Width, float Height) {
    return aOwner.NewItemOfType(itNutriScore, Box(aOwner, x1, y1, Width, Height), Area);
}

TKZVBaseItem* TKZVFactory::AddPackage(TKZorvek& aOwner, float x1, float y1, float Width, float Height) {
    return aOwner.NewItemOfType(itPackage, Box(aOwner, x1, y1, Width, Height), Area | FontColor);
}

TKZVBaseItem* TKZVFactory::AddText(TKZorvek& aOwner, float x1, float y1) {
    const TKZVPto p = At(aOwner, x1, y1);
    // Both corners are the same point, so the text starts out without any extent.
    return aOwner.NewItemOfType(itText, {p, p}, Color | Lettering);
}

TKZVBaseItem* TKZVFactory::AddBarcode(TKZorvek& aOwner, float x1, float y1, const QByteArray& aCode,
                                      TKZVBarType aType) {
    // Does not go through AddBaseBarcode, because it also applies the font face. A change to how
    // the code or its type is set must be made in both.
    return aOwner.NewItemOfType(itBarcode, {At(aOwner, x1, y1)}, Color | FontFace, {},
                                On<TKZVBaseBarcode>([=](TKZVBaseBarcode& code) {
                                    code.SetBarCode(aCode);
                                    code.SetCodeType(aType);
                                }));
}

TKZVBaseItem* TKZVFactory::AddRectangle(TKZorvek& aOwner, float x1, float y1, float Width, float Height) {
    return aOwner.NewItemOfType(itRectangle, Box(aOwner, x1, y1, Width, Height), Area);
}

TKZVBaseItem* TKZVFactory::AddCircle(TKZorvek& aOwner, float x1, float y1, float Radio) {
    return aOwner.NewItemOfType(itCircle, Around(aOwner, x1, y1, Radio, Radio), Area);
}

TKZVBaseItem* TKZVFactory::AddEllipse(TKZorvek& aOwner, float x1, float y1, float RadioX, float RadioY) {
    return aOwner.NewItemOfType(itEllipse, Around(aOwner, x1, y1, RadioX, RadioY), Area);
}

TKZVBaseItem* TKZVFactory::AddPolyText(TKZorvek& aOwner, float x1, float y1) {
    return aOwner.NewItemOfType(itPolyText, {At(aOwner, x1, y1)}, Color);
}

TKZVBaseItem* TKZVFactory::AddImage(TKZorvek& aOwner, float x1, float y1, float Width, float Height,
                                    const QString& aFileName) {
    // The same file name step as in AddBaseImage, so a picture that fails to copy adds no item
    // here either.
    return aOwner.NewItemOfType(itImage, Box(aOwner, x1, y1, Width, Height), Stroke,
                                On<TKZVBaseImage>([=](TKZVBaseImage& image) { image.SetFileName(aFileName); }));
}

TKZVBaseItem* TKZVFactory::AddParagraph(TKZorvek& aOwner, float x1, float y1, float Width, float Height) {
    return aOwner.NewItemOfType(itPara, Box(aOwner, x1, y1, Width, Height), Area | Lettering);
}

TKZVBaseItem* TKZVFactory::AddTable(TKZorvek& aOwner, float x1, float y1, float Width, float Height) {
    return aOwner.NewItemOfType(itTable, Box(aOwner, x1, y1, Width, Height), Area);
}

TKZVBaseItem* TKZVFactory::AddPDF417(TKZorvek& aOwner, float x1, float y1, const QByteArray& aCode) {
    const TKZVPto p = At(aOwner, x1, y1);
    // Only the corner needs converting; the style and the code are left to the micrometre version,
    // as for the Data Matrix and QR codes below.
    return AddBasePDF417(aOwner, p.bX, p.bY, aCode);
}

TKZVBaseItem* TKZVFactory::AddDataMatrix(TKZorvek& aOwner, float x1, float y1, const QByteArray& aCode) {
    const TKZVPto p = At(aOwner, x1, y1);
    return AddBaseDataMatrix(aOwner, p.bX, p.bY, aCode);
}

TKZVBaseItem* TKZVFactory::AddRank(TKZorvek& aOwner, float x1, float y1, float Width, float Height) {
    return aOwner.NewItemOfType(itRank, Box(aOwner, x1, y1, Width, Height), Area);
}

TKZVBaseItem* TKZVFactory::AddQRCode(TKZorvek& aOwner, float x1, float y1, const QString& aCode) {
    const TKZVPto p = At(aOwner, x1, y1);
    return AddBaseQRCode(aOwner, p.bX, p.bY, aCode);
}

// A symbol end takes its connection position past 50.
TKZVBaseItem* TKZVFactory::AddLink(TKZorvek& aOwner, const QString& Id1, const QString& Id2, int16_t Idx1, int16_t Idx2,
                                   TKZLinkType aType) {
    // The ends are named by text here and turned into internal IDs for AddBaseLink, which then
    // checks that both can hold a link.
    TKZVBaseItem* from = aOwner.SearchItem(Id1, false);
    TKZVBaseItem* to = aOwner.SearchItem(Id2, false);
    if (!from || !to) return nullptr;
    const auto position = [](const TKZVBaseItem& aEnd, int16_t aIndex) {
        // Position 3 on a symbol becomes 53, while on another item it stays 3. The sum is an int,
        // so it is cast back to 16 bits.
        return static_cast<int16_t>(aEnd.ItemType() == itSymbol ? aIndex + 50 : aIndex);
    };
    return AddBaseLink(aOwner, from->InID(), to->InID(), position(*from, Idx1), position(*to, Idx2), aType);
}

TKZVBaseItem* TKZVFactory::AddSymbol(TKZorvek& aOwner, float x1, float y1) {
    const TKZVPto p = At(aOwner, x1, y1);
    // The label creates the symbol from its own current state; no name is passed, so what it shows
    // must have been chosen beforehand.
    return aOwner.AddBaseSymbol(p.bX, p.bY);
}

TKZVBaseItem* TKZVFactory::AddSymbol(TKZorvek& aOwner, float x1, float y1, const QString& aFileName,
                                     const QString& aName) {
    // Loading comes first because the other AddSymbol takes no name. When it fails, no item is
    // added.
    if (!KZVLoadSymbolByName(aOwner, aFileName, aName)) return nullptr;
    return AddSymbol(aOwner, x1, y1);
}

void TKZVFactory::SetDPI(int32_t aDPIX, int32_t aDPIY) {
    // Both values are stored as given; items that already exist are not touched here.
    sDPIX = aDPIX;
    sDPIY = aDPIY;
}
