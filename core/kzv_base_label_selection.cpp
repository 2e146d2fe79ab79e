/*
 * Keeps the list of selected items and what is derived from it: the links that end at those items
 * and the handle points the editor reads by index. A selecting call sets the item's state, appends
 * it to fSelection and fires the event; the handles are then rebuilt and the observers told. Moves
 * and resizes meet in MoveItems, which opens one undo step, records the old positions, moves the
 * items and only then routes the links again. The closing part works on the whole item list,
 * measuring and writing as SVG what is visible and marked for export.
 */
#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_svg.h"
#include "platform/atomic_file.h"
#include "platform/exceptions.h"

#include <algorithm>
#include <tuple>
#include <utility>

// Appends to the selection without clearing it. The handles are not rebuilt and no observer is
// told, so a caller adding several items can do both once at the end. The list is not searched
// first: adding the same item twice lists it twice.
void TKZVBaseLabel::AddToSelection(TKZVBaseItem* aValue) {
    if (!aValue || !aValue->Adopted()) return;
    aValue->SetState(TKZVItemState::isSelected);
    fSelection.push_back(aValue);
    FireSelect(OnSelectItem, aValue);
}

void TKZVBaseLabel::SetSelectionOrder(const std::vector<TKZVBaseItem*>& aOrder) {
    // Takes only a reordering of the present selection: with {A, B} selected, {B, A} is accepted,
    // while {A} or {A, C} changes nothing. The order matters because SendToBack, BringToFront and
    // DeletePoint act on the front item alone.
    if (std::is_permutation(aOrder.begin(), aOrder.end(), fSelection.begin(), fSelection.end())) fSelection = aOrder;
}

void TKZVBaseLabel::SetSelection(TKZVBaseItem* aValue, TKZVItemState aState) {
    // Tested before anything is cleared, so a null item or one not adopted leaves the old
    // selection standing.
    if (!aValue || !aValue->Adopted()) return;
    const TKZVHostCallsWait calls(*this);
    // Cleared without a notification, as the one at the end covers both the items dropped and the
    // item added.
    ClearSelection(false);
    aValue->SetState(aState);
    fSelection.push_back(aValue);
    FireSelect(OnSelectItem, aValue);
    UpdateSelPoints();
    NotifyObservers(TKZVChangeCode::ccSelection);
}

void TKZVBaseLabel::SelectOne(TKZVBaseItem& aItem) {
    ClearSelection(false);
    aItem.SetState(TKZVItemState::isSelected);
    fSelection.push_back(&aItem);
    FireSelect(OnSelectItem, &aItem);
    // In emInteractive the handles stay empty, since ClearSelection has just emptied them.
    if (fEditorMode != TKZVEditorMode::emInteractive) UpdateSelPoints();
    NotifyObservers(TKZVChangeCode::ccSelectOne);
}

void TKZVBaseLabel::ClearSelection(bool aNotify) {
    const TKZVHostCallsWait calls(*this);
    // The loop runs over a copy, so it stays valid even if something called from it changes
    // fSelection. The real list is emptied only after the loops, so until then IsSelected still
    // answers true for these items.
    const std::vector<TKZVBaseItem*> selected = fSelection;
    for (TKZVBaseItem* item : selected) {
        item->SetState(TKZVItemState::isNormal);
        FireSelect(OnUnSelectItem, item);
    }
    // CollectSelectionLinks gave these links the selected state without putting them in
    // fSelection, so they are set back here, with no unselect event.
    for (TKZVBaseItem* item : fLinks) item->SetState(TKZVItemState::isNormal);
    fSelection.clear();
    fLinks.clear();
    fSelPoint.clear();
    if (aNotify) NotifyObservers(TKZVChangeCode::ccSelection);
}

bool TKZVBaseLabel::IsInSelection(int32_t aInID) const {
    return std::any_of(fSelection.begin(), fSelection.end(), [&](const TKZVBaseItem* i) { return i->InID() == aInID; });
}

bool TKZVBaseLabel::IsSelected(const TKZVBaseItem* aItem) const {
    return std::find(fSelection.begin(), fSelection.end(), aItem) != fSelection.end();
}

TKZVBaseItem* TKZVBaseLabel::SearchItem(int32_t aID, bool aScrollToView) {
    TKZVBaseItem* item = nullptr;
    if (fInIDIndexed) {
        // The index is built at the first indexed search and reused by later ones, so it has to be
        // dropped whenever items or their internal IDs change. Without indexing, the list is
        // scanned and the first match wins.
        if (!fInIDIndex) fInIDIndex = InIDIndex();
        const auto it = fInIDIndex->find(aID);
        if (it != fInIDIndex->end()) item = it->second;
    } else {
        const auto it = std::find_if(fItems.begin(), fItems.end(), [&](const auto& i) { return i->InID() == aID; });
        if (it != fItems.end()) item = it->get();
    }
    // SelectOne replaces the whole selection, so a lookup that must leave it alone passes false,
    // as RecordKeptLinks does.
    if (item && aScrollToView) SelectOne(*item);
    return item;
}

TKZVBaseItem* TKZVBaseLabel::SearchItem(const QString& aID, bool aScrollToView) {
    // Letter case is ignored, and when several items share an ID the first in list order is
    // returned.
    auto it = std::find_if(fItems.begin(), fItems.end(),
                           [&](const auto& i) { return QString::compare(i->ID(), aID, Qt::CaseInsensitive) == 0; });
    if (it == fItems.end()) return nullptr;
    if (aScrollToView) SelectOne(**it);
    return it->get();
}

TKZSelectionValue TKZVBaseLabel::GetSelPoint(int32_t Index) const {
    // Index counts from 1: 1 reads fSelPoint[0], while 0 or anything past the count gives a
    // default value instead of reading outside the vector.
    if (Index < 1 || Index > SelPointCount()) return {};
    return fSelPoint[static_cast<size_t>(Index - 1)];
}

void TKZVBaseLabel::UpdateSelPoints() {
    fSelPoint.clear();
    const bool several = fSelection.size() > 1;
    for (TKZVBaseItem* item : fSelection) AddHandles(*item, several);
}

// The handles of one selected item, by its type; with several items selected
// most become fixed.
void TKZVBaseLabel::AddHandles(TKZVBaseItem& aItem, bool aSeveral) {
    using enum TKZVSelType;
    using enum TKZVItemType;
    // With several items selected, every type passed in here except stAlign turns into
    // stFixedPoint. A polyline of three points gives three stPolyPoint handles when alone and
    // three stFixedPoint handles among others, numbered 1 to 3 either way. The second coordinate
    // pair serves the handles that span a rectangle.
    auto add = [&](float x1, float y1, TKZVSelType type, int16_t pos, float x2 = 0, float y2 = 0) {
        fSelPoint.push_back({x1, y1, x2, y2, aSeveral && type != stAlign ? stFixedPoint : type, &aItem, pos});
    };
    const TKZVItemType type = aItem.ItemType();
    const auto code = static_cast<int>(type);
    // Type values outside 1 to 28 get no handles at all, not even the eight of the default case.
    if (code == 0 || code > 28) return;
    const TKZVRect& r = aItem.BoundsRect();
    const float bx1 = KZVBaseToUnit(fUnits, r.Left);
    const float by1 = KZVBaseToUnit(fUnits, r.Top);
    const float bx2 = KZVBaseToUnit(fUnits, r.Right);
    const float by2 = KZVBaseToUnit(fUnits, r.Bottom);
    // The middle between the item's points 1 and 2: with x at 10 and 30 it is (30 - 10) / 2 + 10 =
    // 20. These come from the item's own points, while the bx and by values come from its bounds
    // and need converting to the label's units.
    const float mx = (aItem.PointX(2) - aItem.PointX(1)) / 2 + aItem.PointX(1);
    const float my = (aItem.PointY(2) - aItem.PointY(1)) / 2 + aItem.PointY(1);
    switch (type) {
        case itPoint:
        case itSymbol: add(aItem.GetRefX(), aItem.GetRefY(), stPoint, 1); return;
        case itLine:
        case itArrowLine:
        case itDim:
            for (int16_t i = 1; i <= 2; ++i) add(aItem.PointX(i), aItem.PointY(i), stSizePoint, i);
            return;
        case itPolyLine:
        case itPolygon:
            for (int16_t i = 1; i <= aItem.NumPoints(); ++i) add(aItem.PointX(i), aItem.PointY(i), stPolyPoint, i);
            return;
        case itBezier:
            // Points run in groups of three after the first: 1, 4 and 7 give (i - 1) % 3 == 0 and
            // are the curve's own points, while 2, 3, 5 and 6 are its control points.
            for (int16_t i = 1; i <= aItem.NumPoints(); ++i)
                add(aItem.PointX(i), aItem.PointY(i), (i - 1) % 3 == 0 ? stBezier : stBezierCtrl, i);
            return;
        case itArc: {
            // Its points 1 and 2 are the corners of its circle's square; its handles the points it runs through.
            auto* arc = dynamic_cast<IKZVArcPoints*>(&aItem);
            if (!arc) return;
            // Among several items an arc shows only its second point, numbered 1; alone it shows
            // all three.
            if (aSeveral)
                add(arc->GetPX(2), arc->GetPY(2), stFixedPoint, 1);
            else
                for (int16_t i = 1; i <= 3; ++i) add(arc->GetPX(i), arc->GetPY(i), stArc, i);
            return;
        }
        case itCircle:
        case itLevel:
        case itSector:
        case itEllipse:
            // The centre comes first because it is the one handle kept when several items are
            // selected. Alone, a radius handle follows on the side at PointX(2), and an ellipse
            // gets a second one at the height of PointY(1).
            add(mx, my, stCenter, 1);
            if (aSeveral) return;
            if (type == itEllipse) {
                add(aItem.PointX(2), my, stRadioX, 2);
                add(mx, aItem.PointY(1), stRadioY, 2);
            } else {
                add(aItem.PointX(2), my, stRadio, 2);
            }
            return;
        case itText:
        case itPolyText:
        case itBarcode:
        case itPDF417:
        case itDataMatrix:
        case itQRCode: {
            add(bx1, by1, stRect, 1, bx2, by2);
            // The code types place the alignment handle at their reference point. Text does so
            // only if it implements IKZVAlign; otherwise the handle falls on the top left corner
            // of the bounds.
            const bool ref = (type != itText && type != itPolyText) || dynamic_cast<IKZVAlign*>(&aItem);
            add(ref ? aItem.GetRefX() : bx1, ref ? aItem.GetRefY() : by1, stAlign, 1, bx2, by2);
            return;
        }
        case itLink: {
            auto* link = dynamic_cast<IKZVLinkEnds*>(&aItem);
            if (!link) return;
            const TKZLinkType route = link->GetLinkType();
            // An arc route has one handle and a polyline route one for each of its points; with
            // any other route n is 0 and the link shows none.
            const int32_t n = route == TKZLinkType::ltArc        ? 1
                              : route == TKZLinkType::ltPolyline ? link->NumLinkPoints()
                                                                 : 0;
            for (int32_t i = 1; i <= n; ++i) {
                const TKZVPto p = link->GetLinkPoint(i);
                // Link points are held in base units, unlike the values PointX and PointY return,
                // so they are converted before being stored.
                add(KZVBaseToUnit(fUnits, p.bX), KZVBaseToUnit(fUnits, p.bY),
                    route == TKZLinkType::ltArc ? stArcLink : stPolyPoint, static_cast<int16_t>(i));
            }
            return;
        }
        default: break;
    }
    if (aSeveral) {
        // Stored directly, because add would turn stFixedRect into stFixedPoint when several items
        // are selected.
        for (auto [x, y] : {std::pair{bx1, by1}, {bx1, by2}, {bx2, by1}, {bx2, by2}})
            fSelPoint.push_back({x, y, 0, 0, stFixedRect, &aItem, 1});
        return;
    }
    // The middles of the sides: bounds from 10 to 50 put the top and bottom handles at x = 30. The
    // eight sizing handles are stored before the stRect that covers the whole item, so a search
    // from the front meets them first.
    const float cx = (bx2 - bx1) / 2 + bx1;
    const float cy = (by2 - by1) / 2 + by1;
    add(bx1, by1, stSizeRectNW, 1);
    add(cx, by1, stSizeRectN, 1);
    add(bx2, by1, stSizeRectNE, 1);
    add(bx1, cy, stSizeRectW, 1);
    add(bx2, cy, stSizeRectE, 1);
    add(bx1, by2, stSizeRectSW, 1);
    add(cx, by2, stSizeRectS, 1);
    add(bx2, by2, stSizeRectSE, 1);
    add(bx1, by1, stRect, 1, bx2, by2);
}

// Selection for the editor

bool TKZVBaseLabel::UnselectItem(TKZVBaseItem* aItem) {
    // aItem is used only once it has been found in the list; otherwise the result is false and
    // nothing changes. The handles and fLinks are left as they were, so the caller has to refresh
    // them.
    const auto it = std::find(fSelection.begin(), fSelection.end(), aItem);
    if (it == fSelection.end()) return false;
    fSelection.erase(it);
    aItem->SetState(TKZVItemState::isNormal);
    FireSelect(OnUnSelectItem, aItem);
    return true;
}

namespace {

// The link an item is; null for any other item.
IKZVLinkEnds* LinkOf(TKZVBaseItem& aItem) {
    // The type test turns other items away before the cast, which counts because
    // CollectSelectionLinks and MoveWithLinks ask this of the whole item list.
    return aItem.ItemType() == TKZVItemType::itLink ? dynamic_cast<IKZVLinkEnds*>(&aItem) : nullptr;
}

// A link item with an end whose internal ID aEnd accepts.
template <typename F>
bool LinkWithEnd(TKZVBaseItem& aItem, F aEnd) {
    IKZVLinkEnds* link = LinkOf(aItem);
    return link && (aEnd(link->GetFromID()) || aEnd(link->GetToID()));
}

}  // namespace

// The selection's IDs sorted once, so that no item is matched against the whole selection.
void TKZVBaseLabel::CollectSelectionLinks() {
    // The links of the previous run go back to normal first, so that one whose ends have left the
    // selection does not stay marked.
    for (TKZVBaseItem* link : fLinks) link->SetState(TKZVItemState::isNormal);
    fLinks.clear();
    std::vector<int32_t> selected;
    selected.reserve(fSelection.size());
    for (const TKZVBaseItem* item : fSelection) selected.push_back(item->InID());
    std::sort(selected.begin(), selected.end());
    const auto isSelected = [&](int32_t aID) { return std::binary_search(selected.begin(), selected.end(), aID); };
    for (const auto& item : fItems) {
        // One selected end is enough. The link gets the selected state but is not added to
        // fSelection, so it takes no part in the selection's count or handles unless it was
        // selected itself.
        if (!LinkWithEnd(*item, isSelected)) continue;
        item->SetState(TKZVItemState::isSelected);
        fLinks.push_back(item.get());
    }
}

void TKZVBaseLabel::RouteSelectionLinks() {
    const TKZVHostCallsWait calls(*this);
    // Works on fLinks as CollectSelectionLinks last filled it, so that must have run for the
    // present selection.
    RouteLinks(fLinks);
}

void TKZVBaseLabel::MoveWithSelectionLinks(const std::function<void()>& aMove) {
    const TKZVHostCallsWait calls(*this);
    CollectSelectionLinks();
    {
        // While the flag is set, MoveWithLinks leaves routing alone. Otherwise a link between two
        // selected items would be routed after the first had moved and again after the second. The
        // inner block restores the former value before the routing below, also when aMove throws,
        // and nested calls keep the outer setting.
        const auto moving =
            qScopeGuard([this, was = std::exchange(fMovingSelection, true)] { fMovingSelection = was; });
        aMove();
    }
    RouteSelectionLinks();
}

// A route that changes is recorded, so that an undo of the move gives it back.
void TKZVBaseLabel::RouteLinks(std::span<TKZVBaseItem* const> aLinks) {
    for (TKZVBaseItem* link : aLinks) {
        // Read before CalcSize works the route out again: it is both what the undo command stores
        // and what the new route is compared with, so an unchanged link adds no command.
        const TKZVUndoValue before = TKZVRouteCmd::RouteOf(*link);
        link->CalcSize(2);
        if (TKZVRouteCmd::RouteOf(*link) != before) TKZVRouteCmd::AddCommand(*link, before);
    }
}

// Only an item of the label links can end at has links to route; a read routes
// them all as it ends, a move of the selection once all its items have moved,
// and an undo or a redo gives back the routes its step holds.
void TKZVBaseLabel::MoveWithLinks(TKZVBaseItem& aItem, const std::function<void()>& aMove) {
    const TKZVHostCallsWait calls(*this);
    std::vector<TKZVBaseItem*> links;
    // The flags are tested before the scan, so a move that needs no routing does not pay for a
    // walk through all items.
    if (!fMovingSelection && !fUndoing && !fRedoing && aItem.Adopted() && !aItem.FromPreview() &&
        dynamic_cast<IKZVLink*>(&aItem) && !HasState(TKZorvekState::lsReading))
        for (const auto& item : fItems)
            if (LinkWithEnd(*item, [&](int32_t aID) { return aID == aItem.InID(); })) links.push_back(item.get());
    if (links.empty()) {
        aMove();
        return;
    }
    // Opened before aMove, so that what the move records and the changed routes fall into the same
    // step. With no links to route, the early return above opens none.
    const auto step = OneUndoStep();
    aMove();
    RouteLinks(links);
}

// A replay with Update set routes a selected link as its own commands come
// back, before the ends later in the step are back: a record taken before
// the first change comes back last. A selected link moves with the selection
// or follows its ends, so every one is kept.
void TKZVBaseLabel::KeepSelectedLinks() {
    // Routes are kept by internal ID rather than by pointer, so RecordKeptLinks looks each link up
    // again and passes over one that no longer exists.
    fLinksKept.clear();
    for (TKZVBaseItem* item : fSelection)
        if (item->ItemType() == TKZVItemType::itLink)
            fLinksKept.emplace_back(item->InID(), TKZVRouteCmd::RouteOf(*item));
}

void TKZVBaseLabel::RecordKeptLinks() {
    // Taking the list out empties the member, so the same routes cannot be recorded a second time.
    const auto kept = std::exchange(fLinksKept, {});
    for (const auto& [id, route] : kept)
        if (TKZVBaseItem* link = SearchItem(id, false)) TKZVRouteCmd::AddCommand(*link, route);
}

// Lines show their two ends as one reference line; shapes their corners or
// centre; with one reference the handles that resize it.
void TKZVBaseLabel::UpdateRefPoints() {
    using enum TKZVSelType;
    using enum TKZVItemType;
    // Fills the same vector as UpdateSelPoints, so whichever ran last decides which handles there
    // are. Here no common rule turns handles into fixed ones; each case chooses by whether the
    // item is selected alone.
    fSelPoint.clear();
    const bool single = fSelection.size() == 1;
    for (TKZVBaseItem* item : fSelection) {
        auto add = [&](float x, float y, TKZVSelType type, int16_t pos, float x2 = 0, float y2 = 0) {
            fSelPoint.push_back({x, y, x2, y2, type, item, pos});
        };
        const float x1 = item->PointX(1), y1 = item->PointY(1), x2 = item->PointX(2), y2 = item->PointY(2);
        const float mx = x1 + (x2 - x1) / 2, my = y1 + (y2 - y1) / 2;
        switch (item->ItemType()) {
            case itLine:
            case itArrowLine:
            case itDim: add(x1, y1, stRefLine, 1, x2, y2); break;
            case itPolyLine:
            case itPolygon:
                for (int16_t i = 1; i <= item->NumPoints(); ++i)
                    add(item->PointX(i), item->PointY(i), single ? stSizePoint : stFixedPoint, i);
                break;
            case itRectangle:
            case itPara:
            case itImage:
            case itFlow:
            case itTable:
            case itPackage:
                if (single) {
                    for (auto [x, y, type] : {std::tuple{x1, y1, stSizeRectNW},
                                              {mx, y1, stSizeRectN},
                                              {x2, y1, stSizeRectNE},
                                              {x1, my, stSizeRectW},
                                              {x2, my, stSizeRectE},
                                              {x1, y2, stSizeRectSW},
                                              {mx, y2, stSizeRectS},
                                              {x2, y2, stSizeRectSE}})
                        add(x, y, type, 1);
                } else {
                    // Among several items only the four corners of points 1 and 2 are shown, as
                    // fixed marks.
                    for (auto [x, y] : {std::pair{x1, y1}, {x1, y2}, {x2, y1}, {x2, y2}}) add(x, y, stFixedRect, 1);
                }
                break;
            case itCircle:
            case itSector:
            case itEllipse:
                if (!single) {
                    add(mx, my, stFixedPoint, 1);
                    break;
                }
                add(mx, my, stCenter, 1);
                if (item->ItemType() == itEllipse) {
                    add(x2, my, stRadioX, 2);
                    add(mx, y1, stRadioY, 2);
                } else {
                    add(x2, my, stRadio, 2);
                }
                break;
            case itLink:
                // Only an arc route gives a handle here, whereas AddHandles also gives them to a
                // polyline route.
                if (auto* link = dynamic_cast<IKZVLinkEnds*>(item); link && link->GetLinkType() == TKZLinkType::ltArc) {
                    const TKZVPto p = link->GetLinkPoint(1);
                    add(KZVBaseToUnit(fUnits, p.bX), KZVBaseToUnit(fUnits, p.bY), single ? stArcLink : stFixedPoint, 1);
                }
                break;
            default: break;
        }
    }
}

// Z-order

void TKZVBaseLabel::SendToBack() {
    // Only the first selected item is moved, and nothing is done if it is already at the back.
    if (fSelection.empty() || fItems.size() < 2 || fItems.front().get() == fSelection.front()) return;
    BeginUpdate(true);
    auto it = std::find_if(fItems.begin(), fItems.end(), [&](const auto& p) { return p.get() == fSelection.front(); });
    // The rotation moves one item and keeps the order of the rest: with C selected, A B C D
    // becomes C A B D.
    if (it != fItems.end()) std::rotate(fItems.begin(), it, it + 1);
    EndUpdate();
}

void TKZVBaseLabel::BringToFront() {
    if (fSelection.empty() || fItems.size() < 2 || fItems.back().get() == fSelection.front()) return;
    BeginUpdate(true);
    auto it = std::find_if(fItems.begin(), fItems.end(), [&](const auto& p) { return p.get() == fSelection.front(); });
    // The mirror of SendToBack: with B selected, A B C D becomes A C D B. The last item is also
    // written last by SVG, and so painted over the others.
    if (it != fItems.end()) std::rotate(it, it + 1, fItems.end());
    EndUpdate();
}

// Moving and resizing

bool TKZVBaseLabel::MoveSelection(float ax, float ay, bool checkBounds) {
    const TKZVHostCallsWait calls(*this);
    const std::vector<TKZVBaseItem*> items = MovingSelection();
    if (checkBounds)
        for (TKZVBaseItem* item : items) item->CheckMoveUnits(ax, ay);
    // Tested after the bounds checks, so a move they leave with no distance ends here, before an
    // undo step is opened.
    if (items.empty() || (ax == 0 && ay == 0)) return false;
    return MoveItems(items, ax, ay, TKZVMoveOpt::moAll);
}

std::vector<TKZVBaseItem*> TKZVBaseLabel::MovingSelection() const {
    std::vector<TKZVBaseItem*> items = fSelection;
    // A link for which KZVKeepsRoute is false is not shifted itself; if one of its ends is
    // selected, it is routed once the items have moved.
    std::erase_if(items, [](TKZVBaseItem* aItem) {
        IKZVLinkEnds* link = LinkOf(*aItem);
        return link && !KZVKeepsRoute(*link);
    });
    return items;
}

// Only a side is sized: the corners and moAll move no side.
bool TKZVBaseLabel::MoveSize(float aValue, TKZVMoveOpt moveOP, bool checkBounds) {
    using enum TKZVMoveOpt;
    const bool horizontal = moveOP == moLeft || moveOP == moRight;
    if (!horizontal && moveOP != moTop && moveOP != moBottom) return false;
    const TKZVHostCallsWait calls(*this);
    std::vector<TKZVBaseItem*> sized;
    // Items whose Resize() is false are left out, and if none remains nothing is recorded.
    for (TKZVBaseItem* item : fSelection)
        if (item->Resize()) sized.push_back(item);
    if (sized.empty()) return false;
    if (checkBounds)
        for (TKZVBaseItem* item : sized) item->CheckSizeUnits(aValue, moveOP);
    if (aValue == 0) return false;
    // The value goes to the axis of the side being moved: 5 with moTop becomes (0, 5), and with
    // moRight (5, 0).
    return MoveItems(sized, horizontal ? aValue : 0, horizontal ? 0 : aValue, moveOP);
}

// The item's Move records nothing: its points are recorded here, and the
// links before them, so that the move undoes as the editor's moves do. The
// links follow a selection however it was made, by clicks or by host code.
bool TKZVBaseLabel::MoveItems(const std::vector<TKZVBaseItem*>& aItems, float ax, float ay, TKZVMoveOpt aOpt) {
    // Declared first so that it is destroyed last: the guards below end, and fUpdate is restored,
    // while the step is still open.
    const auto step = OneUndoStep();
    // Measured as they move, as by the editor's moves, so that no bracket is needed.
    const auto update = qScopeGuard([this, was = std::exchange(fUpdate, true)] { fUpdate = was; });
    const auto links = RecordSelectedLinks();
    MoveWithSelectionLinks([&] {
        for (TKZVBaseItem* item : aItems) {
            TKZVElePosCmd::AddCommand(*item, TKZVElePosCmd::kMoved);
            item->Move(ax, ay, aOpt);
        }
    });
    // The handles hold copies of coordinates, so they are rebuilt once both the items and their
    // links are in their final places.
    UpdateSelPoints();
    NotifyObservers(TKZVChangeCode::ccEditing);
    return true;
}

void TKZVBaseLabel::UpdateEditing(bool aFillSel) {
    NotifyObservers(TKZVChangeCode::ccEditing);
    if (aFillSel) UpdateSelPoints();
}

bool TKZVBaseLabel::DeletePoint(int32_t aPos) {
    if (fSelection.empty()) return false;
    TKZVBaseItem& item = *fSelection.front();
    // Only the front item is edited, and aPos counts from 1. A refused call returns before
    // anything is recorded.
    if (!item.GrowsPointByPoint() || aPos < 1 || aPos > item.NumPoints()) return false;
    const TKZVHostCallsWait calls(*this);
    // The points are recorded while the one to be deleted is still among them, so that an undo can
    // bring it back.
    TKZVElePosCmd::AddCommand(item, TKZVElePosCmd::kCounted);
    item.DeletePoint(aPos);
    // The bounds are brought up to date before UpdateSelPoints, which reads them.
    item.CalcBounds();
    TEdActions::Reset(fInfo);
    UpdateSelPoints();
    NotifyObservers(TKZVChangeCode::ccSelection);
    return true;
}

// Bounds and SVG

namespace {

bool Exported(const TKZVBaseItem& aItem) {
    const TKZLayerOpts own = aItem.Options();
    const TKZVLayer* layer = aItem.Layer();
    // An item without a layer is not exported. Otherwise the item and its layer must each be both
    // visible and marked for export; one missing option of the four is enough to leave it out.
    // CheckFit and SVG share this test, so the measured area matches what is written.
    if (!layer) return false;
    const TKZLayerOpts opts = layer->Options();
    return own.Contains(TKZLayerOp::lopVisible) && own.Contains(TKZLayerOp::lopExport) &&
           opts.Contains(TKZLayerOp::lopVisible) && opts.Contains(TKZLayerOp::lopExport);
}

}  // namespace

void TKZVBaseLabel::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) const {
    // Each item widens the running limits, so the caller chooses the starting values, and with
    // nothing to export they come back unchanged but for the clamping below.
    for (const auto& item : fItems)
        if (Exported(*item)) item->UnionBounds(aMinX, aMaxX, aMinY, aMaxY);
    // The lower limits stop at 0: an item reaching out to -50 gives 0, while a minimum of 30 stays
    // 30. The upper limits are not cut.
    aMinX = std::max<int64_t>(aMinX, 0);
    aMinY = std::max<int64_t>(aMinY, 0);
}

QString TKZVBaseLabel::SVG(TKZVExportSVG ExportType, float Factor, bool attrID) const {
    QString w, h, vw, vh;
    const float paperW = KZVBaseToMM(fMeasure->GetSize(TKZVMeasureType::mtPaperWidth, false));
    const float paperH = KZVBaseToMM(fMeasure->GetSize(TKZVMeasureType::mtPaperHeight, false));
    // The same paper size in millimetres is written twice, as a length for width and height and as
    // plain coordinates for the viewBox, so the drawing's coordinates fill the page.
    KZVSvgLength(TKZVUnits::unMM, ExportType, w, paperW, Factor);
    KZVSvgLength(TKZVUnits::unMM, ExportType, h, paperH, Factor);
    KZVSvgCoord(ExportType, vw, paperW, Factor);
    KZVSvgCoord(ExportType, vh, paperH, Factor);
    QStringList body{QStringLiteral(R"(<svg width="%1" height="%2" viewBox="0 0 %3 %4" )"
                                    R"(xmlns="http://www.w3.org/2000/svg">)")
                         .arg(w, h, vw, vh)};
    QStringList defs;
    // List order is painting order in SVG, so later items cover earlier ones. Definitions are
    // gathered apart and written once after the items, which SVG allows because references resolve
    // across the whole document.
    for (const auto& item : fItems)
        if (Exported(*item)) item->WriteSVG(body, defs, ExportType, Factor, attrID);
    if (!defs.isEmpty()) {
        body.append(QStringLiteral("<defs>"));
        body.append(defs.join(QLatin1Char('\n')));
        body.append(QStringLiteral("</defs>"));
    }
    body.append(QStringLiteral("</svg>"));
    QString text;
    for (const QString& line : body) text += line + QLatin1Char('\n');
    return text;
}

// Written beside the target and renamed over it when complete: a failed save leaves the old file.
void TKZVBaseLabel::SaveSVG(const QString& aFilename, TKZVExportSVG ExportType, float Factor, bool attrID) const {
    // The whole text is built in memory before the write begins.
    WriteFileReplacing(aFilename, SVG(ExportType, Factor, attrID).toUtf8(), true);
}
