#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_label.h"

#include <algorithm>
#include <cstdint>

namespace {

enum class TRefEdge { reLow, reMiddle, reHigh, reNone };

TRefEdge ByHorz(TKZVHorzAlign aHorz, bool aReversed)
{
    switch (aHorz) {
    case TKZVHorzAlign::haLeft: return aReversed ? TRefEdge::reHigh : TRefEdge::reLow;
    case TKZVHorzAlign::haCenter: return TRefEdge::reMiddle;
    case TKZVHorzAlign::haRight: return aReversed ? TRefEdge::reLow : TRefEdge::reHigh;
    case TKZVHorzAlign::haJustify: break;
    }
    return TRefEdge::reNone;
}

TRefEdge ByVert(TKZVVertAlign aVert, bool aReversed)
{
    switch (aVert) {
    case TKZVVertAlign::vaTop: return aReversed ? TRefEdge::reHigh : TRefEdge::reLow;
    case TKZVVertAlign::vaCenter: return TRefEdge::reMiddle;
    case TKZVVertAlign::vaBottom: return aReversed ? TRefEdge::reLow : TRefEdge::reHigh;
    }
    return TRefEdge::reNone;
}

// The middle by integer halves, as the box was placed around its anchor.
int64_t EdgeValue(TRefEdge aEdge, int64_t aLow, int64_t aHigh)
{
    switch (aEdge) {
    case TRefEdge::reLow: return aLow;
    case TRefEdge::reMiddle: return aLow + (aHigh - aLow) / 2;
    case TRefEdge::reHigh: return aHigh;
    case TRefEdge::reNone: break;
    }
    return 0;
}

int32_t Narrow(int64_t aValue)
{
    return static_cast<int32_t>(std::clamp<int64_t>(aValue, INT32_MIN, INT32_MAX));
}

}  // namespace

float TKZVBaseLabel::GetRefX(const TKZVRect& aRect, TKZVAngle aAngle, TKZVHorzAlign aHorz, TKZVVertAlign aVert) const
{
    TRefEdge edge = TRefEdge::reNone;
    switch (aAngle) {
    case TKZVAngle::ag0: edge = ByHorz(aHorz, false); break;
    case TKZVAngle::ag90: edge = ByVert(aVert, false); break;
    case TKZVAngle::ag180: edge = ByHorz(aHorz, true); break;
    case TKZVAngle::ag270: edge = ByVert(aVert, true); break;
    }
    return GetVal(Narrow(EdgeValue(edge, aRect.Left, aRect.Right)), false);
}

float TKZVBaseLabel::GetRefY(const TKZVRect& aRect, TKZVAngle aAngle, TKZVHorzAlign aHorz, TKZVVertAlign aVert) const
{
    TRefEdge edge = TRefEdge::reNone;
    switch (aAngle) {
    case TKZVAngle::ag0: edge = ByVert(aVert, false); break;
    case TKZVAngle::ag90: edge = ByHorz(aHorz, true); break;
    case TKZVAngle::ag180: edge = ByVert(aVert, true); break;
    case TKZVAngle::ag270: edge = ByHorz(aHorz, false); break;
    }
    return GetVal(Narrow(EdgeValue(edge, aRect.Top, aRect.Bottom)), false);
}

QString TKZVBaseLabel::DataValue(const QString& aName, const QString& aFormat, TKZVFillType aType) const
{
    switch (aType) {
    case TKZVFillType::ftCounter: {
        const TKZVCounter* counter = FindCounter(aName);
        return counter ? counter->Value() : QString();
    }
    case TKZVFillType::ftAsk: return fData ? fData->DataAsk(aName, aFormat) : QString();
    case TKZVFillType::ftList: return fData ? fData->DataList(aName, aFormat) : QString();
    case TKZVFillType::ftNone: return {};
    default: return fData ? fData->DataValue(aName, aFormat) : QString();
    }
}

void TKZVBaseLabel::UpdateEditing(bool aFillSel)
{
    NotifyObservers(TKZVChangeCode::ccEditing);
    if (aFillSel) UpdateSelection();
}
