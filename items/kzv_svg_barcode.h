#pragma once

#include "core/kzv_capabilities.h"
#include "core/kzv_types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The SVG elements of one linear barcode, read through IKZVBarcode: a
// "<rect" per bar of aPattern and, when the number is shown, the digit groups
// of aCode under the bars (EAN and UPC) or the whole code centred. aExtent is
// the item's box along the bars (micrometres); (aX, aY) its anchor and the
// paddings are millimetres at the drawing scale. The elements follow each
// other with nothing between them.
QString KZVSvgBarcode(IKZVBarcode& aBarcode, TAlphaColor aColor, int64_t aExtent, int32_t aDrawScale,
                      const QByteArray& aCode, const QByteArray& aPattern, float aFactor, float aX, float aY,
                      float aPadX, float aPadY, double aRatio, TKZVExportSVG aExport);
