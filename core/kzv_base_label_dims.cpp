/*
 * Works out the six derived points of a dimension and keeps items in step with the styles and
 * measures they depend on. CalcDimPoints hands the points back as coordinates, while
 * AsignDimPosition writes them into an item; both rest on DimConstruction. The remaining methods
 * walk the items and call CalcSize on those touched by a changed style, a measured text or the
 * deletion of the active style.
 */
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_msg.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"
#include "platform/exceptions.h"

#include <algorithm>

namespace {

struct TDimPoints {
    TKZVPto p3, p4, p5, p6, p7, p8;
};

// Extension lines and dimension line of P1P2 on the side of P, the style's
// lengths multiplied by aScale; a point past the drawing stops at its limit.
TDimPoints DimConstruction(const TKZVPto& p1, const TKZVPto& p2, const TKZVPto& p, const TKZVDimStyle& s,
                           int64_t aScale) {
    auto paral = [&](int64_t d, TKZVPto& a, TKZVPto& b) {
        TDraw2D::DrawParalLine(p1.bX, p1.bY, p2.bX, p2.bY, p.bX, p.bY, d, a.bX, a.bY, b.bX, b.bY);
    };
    TDimPoints r;
    // Without a break the extension lines start at the measured points themselves.
    if (s.BaseDimBreak() != 0)
        paral(s.BaseDimBreak() * aScale, r.p3, r.p4);
    else {
        r.p3 = p1;
        r.p4 = p2;
    }
    paral(s.BaseExtSize() * aScale, r.p7, r.p8);
    // Size 50 and gap 10 at scale 1 put p5 and p6 at distance 40, and p7 and p8 at 50; the
    // subtraction is done in 64 bits.
    if (s.BaseExtGap() != 0)
        paral((int64_t{s.BaseExtSize()} - s.BaseExtGap()) * aScale, r.p5, r.p6);
    else {
        r.p5 = r.p7;
        r.p6 = r.p8;
    }
    for (TKZVPto* q : {&r.p3, &r.p4, &r.p5, &r.p6, &r.p7, &r.p8}) *q = {KZVClampCoord(q->bX), KZVClampCoord(q->bY)};
    return r;
}

}  // namespace

void TKZVBaseLabel::CalcDimPoints(int64_t aX1, int64_t aY1, int64_t aX2, int64_t aY2, int64_t aPX, int64_t aPY,
                                  TKZDimType& aDimType, int64_t& aX3, int64_t& aY3, int64_t& aX4, int64_t& aY4,
                                  int64_t& aX5, int64_t& aY5, int64_t& aX6, int64_t& aY6, int64_t& aX7, int64_t& aY7,
                                  int64_t& aX8, int64_t& aY8) const {
    // X is compared first, so two coincident points count as vertical.
    if (aX1 == aX2)
        aDimType = TKZDimType::dmtVert;
    else if (aY1 == aY2)
        aDimType = TKZDimType::dmtHorz;
    else
        aDimType = TKZDimType::dmtAligned;
    // Scale 1 leaves the style's lengths as they are, where AsignDimPosition multiplies them by
    // DrawScale.
    const TDimPoints r = DimConstruction({aX1, aY1}, {aX2, aY2}, {aPX, aPY}, ActiveDimStyle(), 1);
    aX3 = r.p3.bX, aY3 = r.p3.bY, aX4 = r.p4.bX, aY4 = r.p4.bY;
    aX5 = r.p5.bX, aY5 = r.p5.bY, aX6 = r.p6.bX, aY6 = r.p6.bY;
    aX7 = r.p7.bX, aY7 = r.p7.bY, aX8 = r.p8.bX, aY8 = r.p8.bY;
}

void TKZVBaseLabel::AsignDimPosition(TKZVBaseItem& aDim, bool) const {
    auto* ref = dynamic_cast<IKZVDimRef*>(&aDim);
    if (!ref || !ref->GetDimStyle() || aDim.NumPoints() < 8) return;
    // Point 8 of the previous layout tells the side, so it is read before the loop below
    // overwrites it.
    const TDimPoints r = DimConstruction(aDim.GetPoint(1), aDim.GetPoint(2), aDim.GetPoint(8), *ref->GetDimStyle(),
                                         fMeasure->DrawScale());
    int32_t i = 3;
    for (const TKZVPto& p : {r.p3, r.p4, r.p5, r.p6, r.p7, r.p8}) aDim.SetBase(i++, p.bX, p.bY);
}

void TKZVBaseLabel::CalcDimValues() {
    for (const auto& item : fItems)
        if (auto* ref = dynamic_cast<IKZVDimRef*>(item.get());
            ref && ref->GetDimStyle() && ref->GetDimStyle()->Changed())
            item->CalcSize(0);
    // Reset only after the loop, since several items may share one changed style.
    ResetDimStyles();
}

bool TKZVBaseLabel::UpdateMeasuredTexts() {
    bool any = false;
    for (const auto& item : fItems) {
        auto* measured = dynamic_cast<IKZVMeasured*>(item.get());
        if (item->ItemType() != TKZVItemType::itArrowLine || !measured || !measured->TextMeasure()) continue;
        item->CalcSize(1);
        any = true;
    }
    return any;
}

bool TKZVBaseLabel::DeleteActiveDimStyle() {
    const TKZVDimStyle& gone = ActiveDimStyle();
    if (gone.ID() == 1) throw Exception(TKZVMsg::GetErrorValue(QStringLiteral("DelDefStyle")));
    const auto other =
        std::find_if(fDimStyles.begin(), fDimStyles.end(), [&](const auto& s) { return s.get() != &gone; });
    if (other == fDimStyles.end()) return false;
    for (const auto& item : fItems)
        if (auto* ref = dynamic_cast<IKZVDimRef*>(item.get()); ref && ref->GetDimStyle() == &gone) {
            // Items move over before the erase drops the old style. They get the style that ends
            // up active at index 0: deleting index 2 hands them to index 0, deleting index 0 hands
            // them to the former index 1.
            ref->SetDimStyle(other->get());
            item->CalcSize(0);
        }
    fDimStyles.erase(fDimStyles.begin() + fActiveDimStyle);
    fActiveDimStyle = 0;
    SetModified();
    return true;
}
