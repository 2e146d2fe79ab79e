#pragma once

#include "core/kzv_types.h"

#include <QByteArray>
#include <cstdint>

class IKZVBarcode;
class TKZVDraw;
struct TKZVPto;

// Bars of a linear barcode and its human-readable text. Screen: the item's
// pattern and code, bounds aWidth x aHeight (micrometres). Print: the pattern
// and code of the printed value, aLength the pattern's length along the bars
// (micrometres at the drawing scale). aRatio is the font's character-to-cell ratio.
void DrawSkiaBarcode(TKZVDraw& drw, IKZVBarcode& aItem, const TKZVPto& aPoint, TAlphaColor aColor, int64_t aWidth,
                     int64_t aHeight, double aRatio);
void DrawGdiBarcode(TKZVDraw& drw, IKZVBarcode& aItem, const TKZVPto& aPoint, TAlphaColor aColor, int64_t aLength,
                    double aRatio, const QByteArray& aCode, const QByteArray& aPattern);
