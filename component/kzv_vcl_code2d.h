#pragma once

#include "core/kzv_types.h"

#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <functional>

class TKZVDraw;
class TKZVMatrixCode;
struct TKZVModules;

// Hands each dark element of a symbol, unturned from (0, 0), with modules mw x mh.
using TKZVDarkSink = std::function<void(const QRectF&)>;
using TKZVSymbolWalk = std::function<void(const TKZVDarkSink& aDark, double mw, double mh)>;

// The dark modules of a matrix, row by row.
void KZVWalkModules(const TKZVModules& aModules, const TKZVDarkSink& aDark, double mw, double mh);

// A two-dimensional symbol on the screen: the back colour over the bounds,
// the data marker, then the symbol turned about its aligned origin.
void DrawSkiaSymbol(TKZVDraw& drw, TKZVMatrixCode& aItem, bool aBound, const TKZVSymbolWalk& aWalk);
// On paper: a symbol aWidth x aHeight micrometres (paddings included), each
// module turned about point 1.
void PrintSymbol(TKZVDraw& drw, TKZVMatrixCode& aItem, int64_t aWidth, int64_t aHeight, const TKZVSymbolWalk& aWalk);
// On paper with the brush aB: each module from aStart, turned about aPivot.
void PrintModules(TKZVDraw& drw, QPointF aPivot, QPointF aStart, TKZVAngle aAngle, const TKZVSymbolWalk& aWalk,
                  double mw, double mh);
