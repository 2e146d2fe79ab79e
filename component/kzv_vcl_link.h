#pragma once

#include "items/kzv_base_link.h"

#include <QPainterPath>
#include <QPointF>
#include <vector>

class TKZVDraw;

// The flowchart link as the component makes it: it routes itself between its ends.
class TKZVLink : public TKZVBaseLink {
public:
    using TKZVBaseLink::TKZVBaseLink;

    void CalcSize(int16_t) override { CalcRoute(); }
    // Unbound links show nothing.
    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;

private:
    QPainterPath RoutePath(const std::vector<QPointF>& aChain, QPointF (*aAt)(const TKZVDraw&, TKZVBase),
                           const TKZVDraw& drw) const;
    void PrintTerm(TKZVDraw& drw, TKZVTermType aType, TAlphaColor aFill, TKZVBase aEnd, TKZVBase aRef, int16_t aPos);
};
