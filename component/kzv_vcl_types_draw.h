#pragma once

#include "core/kzv_basedraw.h"
#include "core/kzv_types.h"
#include "platform/device_painter.h"

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QTransform>
#include <cstdint>

// The drawing context every renderer draws through. Draw paints on kC with the
// paint kP in fractional pixels (screen, preview, exports); Print paints on aG
// with the pen aP and the brush aB in whole device pixels (printers), texts
// included, with the font aF. The painters belong to the context's creator.
class TKZVDraw : public TKZVBaseDraw {
public:
    TKZVDraw();

    // World transform of a print routine; identity when reset (with State dsLabel).
    void ResetMatrix();
    // No edited text, no caret, State dsLabel.
    void ResetText();

    // Device pixels to micrometres (never negative) and back.
    int32_t BaseValueX(float aPoints) const;
    int32_t BaseValueY(float aPoints) const;
    float DrawValueX(int32_t aBaseValue) const;
    float DrawValueY(int32_t aBaseValue) const;
    // The dash units w05 to w4 of the current resolution.
    void SetDashUnits();

    // Strokes: the screen dash by line type, overridden by the item state; the
    // printed dash in millimetres over the pen width (aPenWidth, mm).
    void SetSkiaLineType(TKZLineType aLineType, TKZVItemState aState);
    void SetGdipLineType(TKZLineType aLineType, float aPenWidth);
    void SetGdipRoundCap(bool aRound);

    // The 12 x 12 pixel data-bound marker with its top-left corner at (aX, aY).
    void DrawSkiaMarker(float aX, float aY);
    // Line-end decorations at (aX, aY) of a line coming from (aRefX, aRefY), or
    // along the angle aRefX (radians) when aUseAngle; aSize is half the size.
    void DrawSkiaTerminator(TKZVTermType aType, TAlphaColor aLineColor, TAlphaColor aFillColor, float aSize, float aX,
                            float aY, float aRefX, float aRefY, int16_t aSharpness, bool aUseAngle);
    // On paper the outline of a closed decoration lies inside it (the pen aligned inset).
    void DrawGdipTerminator(TKZVTermType aType, QPointF aTip, QPointF aRef, int32_t aHalfSize, int16_t aSharpness,
                            bool aUseAngle);

    TDevicePainter* aG = nullptr;
    QTransform xM;
    TDevicePainter* kC = nullptr;
    TPaint kP;
    TPaint aP;
    TPaint aB;
    TDeviceFont aF;
    int32_t aPos = -1;
    float aPosx = 0, aPosy = 0;
    int32_t aPosIx = 0, aPosIy = 0;
    float aMaxX = 0, aMaxY = 0;
    QString aTxt;
    float aW = 0, aH = 0, aHT = 0, aHH = 0, aFH = 0, aFE = 0, aFP = 0;
    float w05 = 1, w1 = 1, w2 = 1, w3 = 1, w4 = 1;
    bool aDrawLinkPto = false;
    TAlphaColor aLinkPoint = 0;
};

// Platform colour 0x00BBGGRR to 0xFFRRGGBB; system colours are not resolved.
TAlphaColor ColorToAlphaColor(TColor aColor);
// The colour split into its bytes and composed again: the print path's colour layout is the same.
TAlphaColor AlphaColorRecompose(TAlphaColor aColor);
// The font style of a text: weight 700 when bold, else 400.
TDeviceFont SkiaFont(const QString& aFace, float aSize, bool aBold, bool aItalic, float aScaleX = 1.0f);
// A closed path through the points.
QPainterPath SkiaPolygonPath(const QPolygonF& aPoints);
