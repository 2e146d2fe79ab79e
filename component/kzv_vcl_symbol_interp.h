#pragma once

#include "core/kzv_records.h"

#include <QPainterPath>
#include <QPointF>
#include <QTransform>

class TKZVBaseLibSymbol;
class TKZVDraw;
class TKZVLayer;
class TKZVSymCmd;
class TKZVSymArc;
class TKZVSymPoints;
class TKZVSymText;
class TKZVSymSector;

// Runs the commands of a library symbol on one path of a drawing context: the
// screen (kC with kP, an open path joined by lines, polylines, arcs and
// Bezier curves) or paper (aG with aP and aB, only lines join a path, texts
// drawn upright to the page outside the symbol's transform).
class TKZVSymbolInterp {
public:
    struct TPaper {
        QTransform Page;  // the transform outside the symbol
        QPointF Point1;   // the item's point 1 on the page, whole pixels
        float ItemAngle;  // degrees
    };
    TKZVSymbolInterp(TKZVDraw& drw, const TKZVLayer* aLayer, float aScale, const TPaper* aPaper);

    void Run(const TKZVBaseLibSymbol& aSymbol);

private:
    QPointF At(const TKZVSymCmd& c, int16_t i) const;
    bool Pen() const { return !(fConf.fPenWidth <= 0); }
    // Fills with fBColor when fFill, then outlines with fFColor when the pen is not 0.
    void FillAndStroke(const QPainterPath& aShape, bool aFill = true);
    void Stroke(const QPainterPath& aShape);
    void StrokePaint();
    void Command(const TKZVSymCmd& c);
    void Path(bool aOpen);
    void Line(const TKZVSymCmd& c);
    void Points(const TKZVSymPoints& c);
    void Arc(const TKZVSymArc& c);
    void Text(const TKZVSymText& c);
    void PrintText(const TKZVSymText& c);
    void Sector(const TKZVSymSector& c);
    void Rectangle(const TKZVSymCmd& c);

    TKZVDraw& fDrw;
    float fScale;
    const TPaper* fPaper;
    TKZVDrawConf fConf;
    QPainterPath fPath;
};
