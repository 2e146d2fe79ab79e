/*
 * Makes label items from plain coordinates. An AddBase method turns its arguments into a point
 * list and names the layer attributes its kind takes; NewItemOfType then creates the object and
 * AddStyledItem completes it and gives it to the label. Coordinates are checked before an object
 * exists, so a refused call leaves the label as it was. Host callbacks are held while the item is
 * styled, measured, adopted and sorted, and the returned pointer is looked up again once they have
 * run.
 */
#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_item_class.h"
#include "core/kzv_itemtypes.h"
#include "core/kzv_msg.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"
#include "platform/exceptions.h"

#include <initializer_list>

// New items: the class from the label's table, the points given, the style of
// the active layer; then adopted, and the items re-sorted by layer.

namespace {

using enum TKZVItemType;

using namespace KZVNewStyle;

// aStyle is a set of bits, and each bit copies one group of attributes from the layer. The back
// colour and the font groups reach only items that implement the matching interface; for other
// items those bits have no effect.
void ApplyStyle(TKZVBaseItem& aItem, const TKZVLayer& aLayer, uint8_t aStyle) {
    if (aStyle & Color) aItem.SetColor(aLayer.Color());
    if (aStyle & Pen) aItem.SetPenWidth(aLayer.PenWidth());
    if (auto* back = dynamic_cast<IKZVBack*>(&aItem); back && (aStyle & Back)) back->SetBackColor(aLayer.BackColor());
    auto* font = dynamic_cast<IKZVFont*>(&aItem);
    if (!font) return;
    // FontFace alone brings the name and height; bold and italic need the Font bit, tested further
    // down.
    if (aStyle & (Font | FontFace)) {
        font->SetFontName(aLayer.FontName());
        font->SetFontHeight(aLayer.FontHeight());
    }
    if (aStyle & FontColor) font->SetFontColor(aLayer.FontColor());
    if (aStyle & Font) {
        font->SetBold(aLayer.Bold());
        font->SetItalic(aLayer.Italic());
    }
}

// x, y pairs; an odd count or a point past the drawing is an error, raised before anything is made.
TKZVPtoA Pairs(const std::vector<int64_t>& aPoints) {
    if (aPoints.size() % 2 != 0) throw EConvertError(TKZVMsg::GetErrorValue(QStringLiteral("EvenNumber")));
    TKZVPtoA points;
    // The values 10, 20, 30, 40 give the points (10, 20) and (30, 40); an empty list gives no
    // points and no error.
    for (size_t i = 0; i + 1 < aPoints.size(); i += 2) {
        KZVCheckCoords({aPoints[i], aPoints[i + 1]});
        points.push_back({aPoints[i], aPoints[i + 1]});
    }
    return points;
}

// Sums of coordinates and sizes are taken only when both lie on the drawing.
TKZVPtoA Box(int64_t x1, int64_t y1, int64_t aWidth, int64_t aHeight) {
    // Box(10, 20, 30, 40) gives the corners (10, 20) and (40, 60). The far corner can still fall
    // outside the drawing, which NewItemOfType finds when it checks the finished points.
    KZVCheckCoords({x1, y1, aWidth, aHeight});
    return {{x1, y1}, {x1 + aWidth, y1 + aHeight}};
}

// Centre (100, 100) with radii 30 and 20 gives the corners (70, 80) and (130, 120).
TKZVPtoA Around(int64_t x1, int64_t y1, int64_t aRadioX, int64_t aRadioY) {
    KZVCheckCoords({x1, y1, aRadioX, aRadioY});
    return {{x1 - aRadioX, y1 - aRadioY}, {x1 + aRadioX, y1 + aRadioY}};
}

}  // namespace

// A circle is passed on as two opposite corners of the square around it. The inputs are checked
// before they become doubles, and Around checks the resulting centre and radius again, so two
// valid points can still be refused for the circle they define.
TKZVPtoA KZVCircleSquare(const TKZVPto& a, const TKZVPto& b) {
    KZVCheckCoords({a.bX, a.bY, b.bX, b.bY});
    int64_t cx = 0, cy = 0, r = 0;
    TDraw2D::CircleTwoPoints(static_cast<double>(a.bX), static_cast<double>(a.bY), static_cast<double>(b.bX),
                             static_cast<double>(b.bY), cx, cy, r);
    return Around(cx, cy, r, r);
}

TKZVPtoA KZVCircleSquare(const TKZVPto& a, const TKZVPto& b, const TKZVPto& c) {
    KZVCheckCoords({a.bX, a.bY, b.bX, b.bY, c.bX, c.bY});
    int64_t cx = 0, cy = 0, r = 0;
    // Without a circle through the points, cx, cy and r hold nothing usable, so the call ends
    // here.
    if (!TDraw2D::CircleThreePoints(static_cast<double>(a.bX), static_cast<double>(a.bY), static_cast<double>(b.bX),
                                    static_cast<double>(b.bY), static_cast<double>(c.bX), static_cast<double>(c.bY), cx,
                                    cy, r))
        throw Exception(QStringLiteral("No circle passes through three points on one line"));
    return Around(cx, cy, r, r);
}

// The two hooks differ in when they run: aSetUp gets the bare item before it has points or style,
// aFinish gets it with both applied but before the final sizing. Either may be empty.
TKZVBaseItem* TKZVBaseLabel::NewItemOfType(TKZVItemType aType, TKZVPtoA aPoints, uint8_t aStyle,
                                           const std::function<void(TKZVBaseItem&)>& aSetUp,
                                           const std::function<void(TKZVBaseItem&)>& aFinish) {
    // Checked here so that a bad point stops the call before an item is created; AddStyledItem
    // repeats the check because it takes items and points from its caller as they come.
    for (const TKZVPto& p : aPoints) KZVCheckCoords({p.bX, p.bY});
    std::unique_ptr<TKZVBaseItem> item = CreateItemOfType(static_cast<int32_t>(aType));
    if (aSetUp) aSetUp(*item);
    return AddStyledItem(std::move(item), std::move(aPoints), aStyle, aFinish);
}

TKZVBaseItem* TKZVBaseLabel::AddStyledItem(std::unique_ptr<TKZVBaseItem> aItem, TKZVPtoA aPoints, uint8_t aStyle,
                                           const std::function<void(TKZVBaseItem&)>& aFinish) {
    for (const TKZVPto& p : aPoints) KZVCheckCoords({p.bX, p.bY});
    // Declared outside the block because both are needed after the held host calls have been let
    // go at its closing brace.
    TKZVBaseItem* made = nullptr;
    int64_t serial = 0;
    {
        const TKZVHostCallsWait calls(*this);
        // An item that grows point by point takes the list as it is, even an empty one. For the
        // others an empty list means no assignment, so they keep the points they were created
        // with.
        if (aItem->GrowsPointByPoint())
            aItem->fPoints = std::move(aPoints);
        else if (!aPoints.empty())
            aItem->AssignPoints(aPoints);
        // Gives the style and aFinish steps an item whose bounds match its points; the bounds are
        // taken once more after CalcSize, which can alter the layout.
        aItem->CalcBounds();
        ApplyStyle(*aItem, ActiveLayer(), aStyle);
        if (aFinish) aFinish(*aItem);
        // Measured and laid out as a read leaves it, before its bounds are taken.
        aItem->CalcSize(2);
        aItem->CalcBounds();
        made = AdoptItem(std::move(aItem));  // held: host code has not run yet
        // Copied while the item is certain to exist. After the block the pointer may refer to a
        // removed item, so it must not be followed to fetch the serial; StillHere gets both values
        // instead.
        serial = made->fSerial;
        SortItemsZLayer();
    }
    // Host code told of the creation may have taken the item out again.
    return StillHere(made, serial);
}

// Opens the file-local helper to other files, with the same checks and errors; the next two
// functions do likewise.
TKZVPtoA KZVPointPairs(const std::vector<int64_t>& aValues) { return Pairs(aValues); }

TKZVPtoA KZVBoxPoints(int64_t x1, int64_t y1, int64_t aWidth, int64_t aHeight) { return Box(x1, y1, aWidth, aHeight); }

TKZVPtoA KZVAroundPoints(int64_t x1, int64_t y1, int64_t aRadioX, int64_t aRadioY) {
    return Around(x1, y1, aRadioX, aRadioY);
}

// Until their item types take these arguments, these kinds are not made.
void TKZVBaseLabel::NotMadeYet(TKZVItemType aType) {
    throw Exception(QStringLiteral("%1 items cannot be made yet").arg(KZVItemTypeName(static_cast<int32_t>(aType))));
}

TKZVBaseItem* TKZVBaseLabel::AddBaseText(int64_t x1, int64_t y1) {
    // Both points start out equal, since the caller gives no extent for the text.
    return NewItemOfType(itText, {{x1, y1}, {x1, y1}}, Color | Lettering);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseParagraph(int64_t x1, int64_t y1, int64_t Width, int64_t Height) {
    return NewItemOfType(itPara, Box(x1, y1, Width, Height), Area | Lettering);
}

TKZVBaseItem* TKZVBaseLabel::AddBasePoint(int64_t x1, int64_t y1) { return NewItemOfType(itPoint, {{x1, y1}}, Color); }

TKZVBaseItem* TKZVBaseLabel::AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return NewItemOfType(itLine, {{x1, y1}, {x2, y2}}, Stroke);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return NewItemOfType(itArrowLine, {{x1, y1}, {x2, y2}}, Stroke);
}

TKZVBaseItem* TKZVBaseLabel::AddBasePolyLine(const std::vector<int64_t>& aPoints) {
    return NewItemOfType(itPolyLine, Pairs(aPoints), Stroke);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseBezier(const std::vector<int64_t>& aPoints) {
    return NewItemOfType(itBezier, Pairs(aPoints), Stroke);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseRectangle(int64_t x1, int64_t y1, int64_t Width, int64_t Height) {
    return NewItemOfType(itRectangle, Box(x1, y1, Width, Height), Area);
}

TKZVBaseItem* TKZVBaseLabel::AddBasePackage(int64_t x1, int64_t y1, int64_t Width, int64_t Height) {
    // FontColor without Font or FontFace: a package takes the layer's font colour but keeps its
    // own font name, height, bold and italic.
    return NewItemOfType(itPackage, Box(x1, y1, Width, Height), Area | FontColor);
}

TKZVBaseItem* TKZVBaseLabel::AddBasePolygon(const std::vector<int64_t>& aPoints) {
    // Six values are three points, the least a polygon can have. Seven values pass this test and
    // then fail in Pairs as an odd count.
    if (aPoints.size() < 6) throw EConvertError(TKZVMsg::GetErrorValue(QStringLiteral("Polygon")));
    return NewItemOfType(itPolygon, Pairs(aPoints), Area);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseCircle(int64_t x1, int64_t y1, int64_t Radio) {
    return NewItemOfType(itCircle, Around(x1, y1, Radio, Radio), Area);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseCircle2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return NewItemOfType(itCircle, KZVCircleSquare({x1, y1}, {x2, y2}), Area);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseCircle3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3) {
    return NewItemOfType(itCircle, KZVCircleSquare({x1, y1}, {x2, y2}, {x3, y3}), Area);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseLevel(int64_t x1, int64_t y1, int64_t Radio) {
    return NewItemOfType(itLevel, Around(x1, y1, Radio, Radio), Area);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseEllipse(int64_t x1, int64_t y1, int64_t RadioX, int64_t RadioY) {
    return NewItemOfType(itEllipse, Around(x1, y1, RadioX, RadioY), Area);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseTable(int64_t x1, int64_t y1, int64_t Width, int64_t Height) {
    return NewItemOfType(itTable, Box(x1, y1, Width, Height), Area);
}

TKZVBaseItem* TKZVBaseLabel::AddBasePolyText(int64_t x1, int64_t y1) {
    // Only the colour comes from the layer here, whereas AddBaseText also asks for the lettering
    // attributes.
    return NewItemOfType(itPolyText, {{x1, y1}, {x1, y1}}, Color);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseRank(int64_t x1, int64_t y1, int64_t Width, int64_t Height) {
    return NewItemOfType(itRank, Box(x1, y1, Width, Height), Area);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseNutriScore(int64_t x1, int64_t y1, int64_t Width, int64_t Height) {
    return NewItemOfType(itNutriScore, Box(x1, y1, Width, Height), Area);
}

TKZVBaseItem* TKZVBaseLabel::AddBaseSymbol(int64_t x1, int64_t y1) {
    // The style is 0, so a symbol takes nothing from the layer. The symbol is bound in the set-up
    // hook, so it is in place before the points are assigned and the item is measured. It is
    // whatever fCurrentLibSym holds at the time of the call.
    return NewItemOfType(itSymbol, {{x1, y1}}, 0, [this](TKZVBaseItem& aItem) {
        if (auto* symbol = dynamic_cast<IKZVSymbolRef*>(&aItem)) symbol->SetSymbol(fCurrentLibSym);
    });
}

// NotMadeYet throws on every path, so no return is needed and the label is left unchanged.
TKZVBaseItem* TKZVBaseLabel::AddBaseArc(int64_t, int64_t, int64_t, float, float) { NotMadeYet(itArc); }
TKZVBaseItem* TKZVBaseLabel::AddBaseArc(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) { NotMadeYet(itArc); }
TKZVBaseItem* TKZVBaseLabel::AddBaseSector(int64_t, int64_t, int64_t, float, float) { NotMadeYet(itSector); }
TKZVBaseItem* TKZVBaseLabel::AddBaseSector2P(int64_t, int64_t, int64_t, int64_t, float, float) { NotMadeYet(itSector); }
TKZVBaseItem* TKZVBaseLabel::AddBaseSector3P(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, float, float) {
    NotMadeYet(itSector);
}
TKZVBaseItem* TKZVBaseLabel::AddBaseBarcode(int64_t, int64_t, const QByteArray&, TKZVBarType) { NotMadeYet(itBarcode); }
TKZVBaseItem* TKZVBaseLabel::AddBasePDF417(int64_t, int64_t, const QByteArray&) { NotMadeYet(itPDF417); }
TKZVBaseItem* TKZVBaseLabel::AddBaseDataMatrix(int64_t, int64_t, const QByteArray&) { NotMadeYet(itDataMatrix); }
TKZVBaseItem* TKZVBaseLabel::AddBaseQRCode(int64_t, int64_t, const QString&) { NotMadeYet(itQRCode); }
TKZVBaseItem* TKZVBaseLabel::AddBaseImage(int64_t, int64_t, int64_t, int64_t, const QString&) { NotMadeYet(itImage); }
TKZVBaseItem* TKZVBaseLabel::AddBaseFlow(int64_t, int64_t, int64_t, int64_t, TKZVFlowType) { NotMadeYet(itFlow); }
TKZVBaseItem* TKZVBaseLabel::AddBaseLink(int32_t, int32_t, int16_t, int16_t, TKZLinkType) { NotMadeYet(itLink); }
TKZVBaseItem* TKZVBaseLabel::AddBasePolyLink(int32_t, int32_t, int16_t, int16_t, TKZLinkType,
                                             const std::vector<int64_t>&) {
    NotMadeYet(itLink);
}
TKZVBaseItem* TKZVBaseLabel::AddBaseDim(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) { NotMadeYet(itDim); }
