/*
 * Finds where the selected element lines up with the other elements and builds the lines that show
 * it. Each pair of elements is compared through two reference points, with a callback for each
 * match. BuildRefLines works from the stored positions, while BuildMoveRefLines works from the
 * rectangle being dragged and also notes the exact coordinates matched. Both give no lines unless
 * exactly one element, not a column or row, is selected.
 */
#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvlayout_colrow.h"

namespace {

// Which coordinate of the selected element lines up.
enum class TLinedUp : uint8_t { P1X, P2X, P1Y, P2Y };

// The matches of the selected element's points aS against another's aO, in
// order; aFound(which, aS's point, 1 or 2 for aO's point). A match of the
// first points' Y ends the search.
template <typename F>
void MatchRefPoints(const TRefPoints& aS, const TRefPoints& aO, F&& aFound) {
    // Each coordinate gives at most one match, the other element's first point being preferred. A
    // negative coordinate in a second point means that it has none, so it is never compared.
    if (aO.P1.X == aS.P1.X)
        aFound(TLinedUp::P1X, aS.P1, 1);
    else if (aO.P2.X >= 0 && aO.P2.X == aS.P1.X)
        aFound(TLinedUp::P1X, aS.P1, 2);
    if (aS.P2.X >= 0) {
        if (aS.P2.X == aO.P1.X)
            aFound(TLinedUp::P2X, aS.P2, 1);
        else if (aO.P2.X >= 0 && aO.P2.X == aS.P2.X)
            aFound(TLinedUp::P2X, aS.P2, 2);
    }
    if (aO.P1.Y == aS.P1.Y) {
        aFound(TLinedUp::P1Y, aS.P1, 1);
        return;
    }
    if (aO.P2.Y >= 0 && aO.P2.Y == aS.P1.Y) aFound(TLinedUp::P1Y, aS.P1, 2);
    if (aS.P2.Y >= 0) {
        if (aS.P2.Y == aO.P1.Y)
            aFound(TLinedUp::P2Y, aS.P2, 1);
        else if (aO.P2.Y >= 0 && aO.P2.Y == aS.P2.Y)
            aFound(TLinedUp::P2Y, aS.P2, 2);
    }
}

const TZVIntPoint& PointOf(const TRefPoints& aPoints, int aNo) { return aNo == 1 ? aPoints.P1 : aPoints.P2; }

}  // namespace

bool TZVBackLab::BuildRefLines() {
    RefLinesArray.clear();
    TZVCustomLab* lab = fEditor ? fEditor->Zorvek() : nullptr;
    TZVElement* selected = fEditor ? fEditor->GetSelected(1) : nullptr;
    if (!lab || !fEditor->ShowLines || fEditor->SelectedCount() != 1 || dynamic_cast<TZVColRowBase*>(selected))
        return false;
    const auto pixels = [this](TZVIntPoint aP) {
        return TZVIntPoint{fEditor->HundredthsToScreenX(aP.X), fEditor->HundredthsToScreenY(aP.Y)};
    };
    // Compared in hundredths, so edges that merely fall on the same pixel do not match; only the
    // resulting lines are converted to pixels.
    const TRefPoints s = selected->GetRefPoints();
    for (int32_t i = 1; i <= lab->ElementCount(); ++i) {
        const TZVElement* other = lab->GetElement(i);
        if (other == selected) continue;
        const TRefPoints o = other->GetRefPoints();
        MatchRefPoints(s, o, [&](TLinedUp, TZVIntPoint aFrom, int aTo) {
            RefLinesArray.push_back({pixels(aFrom), pixels(PointOf(o, aTo))});
        });
    }
    return true;
}

bool TZVBackLab::BuildMoveRefLines(const TZVIntRect& aRect) {
    // Cleared before the checks below, so a call that returns false leaves no lines from an
    // earlier step.
    RefLinesArray.clear();
    RefLinesMove.clear();
    ChkPts = {{-1, -1}, {-1, -1}};
    TZVCustomLab* lab = fEditor ? fEditor->Zorvek() : nullptr;
    TZVElement* selected = fEditor ? fEditor->GetSelected(1) : nullptr;
    if (!lab || !fEditor->ShowLines || fEditor->SelectedCount() != 1 || dynamic_cast<TZVColRowBase*>(selected))
        return false;
    // These points come from aRect and are compared in pixels, unlike in BuildRefLines.
    const TRefPoints s = selected->ScreenRefPoints(aRect);
    for (int32_t i = 1; i <= lab->ElementCount(); ++i) {
        const TZVElement* other = lab->GetElement(i);
        if (other == selected) continue;
        const TRefPoints o = other->ScreenRefPoints(other->Border());
        const TRefPoints hundredths = other->GetRefPoints();
        MatchRefPoints(s, o, [&](TLinedUp aWhich, TZVIntPoint aFrom, int aTo) {
            RefLinesMove.push_back({aFrom, PointOf(o, aTo)});
            const TZVIntPoint& at = PointOf(hundredths, aTo);
            const bool across = aWhich == TLinedUp::P1X || aWhich == TLinedUp::P2X;
            TZVIntPoint& chk = aWhich == TLinedUp::P1X || aWhich == TLinedUp::P1Y ? ChkPts.P1 : ChkPts.P2;
            int32_t& field = across ? chk.X : chk.Y;
            // The first match for a coordinate wins: if elements at 1000 and 1003 share the
            // matched pixel, the one earlier in the label's order sets the value.
            if (field < 0) field = across ? at.X : at.Y;
        });
    }
    return true;
}
