#pragma once

#include "core/kzv_types.h"

#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <functional>

class TDevicePainter;
class TKZVDraw;
struct TPaint;
class TKZVMatrixCode;
struct TKZVModules;

// Hands each dark element of a symbol in modules, unturned from (0, 0).
using TKZVDarkSink = std::function<void(const QRectF&)>;
using TKZVSymbolWalk = std::function<void(const TKZVDarkSink& aDark)>;

// The dark modules of a matrix, row by row, each run of them as one rectangle.
void KZVWalkModules(const TKZVModules& aModules, const TKZVDarkSink& aDark);
// Fills a symbol's dark elements with modules mw x mh in the painter's frame.
void KZVFillModules(TDevicePainter& c, const TKZVSymbolWalk& aWalk, double mw, double mh, const TPaint& p);

// A two-dimensional symbol on the screen: the back colour over the bounds,
// the data marker, then the symbol turned about its aligned origin.
void DrawSkiaSymbol(TKZVDraw& drw, TKZVMatrixCode& aItem, bool aBound, const TKZVSymbolWalk& aWalk);
// On paper: a symbol aWidth x aHeight micrometres (paddings included), each
// module turned about point 1.
void PrintSymbol(TKZVDraw& drw, TKZVMatrixCode& aItem, int64_t aWidth, int64_t aHeight, const TKZVSymbolWalk& aWalk);
// On paper with the brush aB: each module from aStart, turned about aPivot.
void PrintModules(TKZVDraw& drw, QPointF aPivot, QPointF aStart, TKZVAngle aAngle, const TKZVSymbolWalk& aWalk,
                  double mw, double mh);
