#pragma once

#include "core/kzv_types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class TKZVBaseItem;
class TKZorvek;

// Makes the new items of a label: the renderer of the kind, placed, styled
// from the active layer, joined to the label and sorted by layer. The Add…
// operations take the label's display unit (a sum such as a corner plus a
// size is formed in single precision, then converted); the AddBase…
// operations take micrometres. Each returns the new item, or null when host
// code told of it took it out again; one that raises leaves nothing behind.
class TKZVFactory {
public:
    // Micrometres: the kinds whose settings the label cannot make alone.
    static TKZVBaseItem* AddBaseArc(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t Radio, float aStart, float aEnd);
    static TKZVBaseItem* AddBaseArc(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                    int64_t y3);
    static TKZVBaseItem* AddBaseSector(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t Radio, float aStart,
                                       float aSweep);
    static TKZVBaseItem* AddBaseSector2P(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t x2, int64_t y2, float aStart,
                                         float aSweep);
    static TKZVBaseItem* AddBaseSector3P(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                         int64_t y3, float aStart, float aSweep);
    static TKZVBaseItem* AddBaseBarcode(TKZorvek& aOwner, int64_t x1, int64_t y1, const QByteArray& aCode,
                                        TKZVBarType aType);
    static TKZVBaseItem* AddBasePDF417(TKZorvek& aOwner, int64_t x1, int64_t y1, const QByteArray& aCode);
    static TKZVBaseItem* AddBaseDataMatrix(TKZorvek& aOwner, int64_t x1, int64_t y1, const QByteArray& aCode);
    static TKZVBaseItem* AddBaseQRCode(TKZorvek& aOwner, int64_t x1, int64_t y1, const QString& aCode);
    static TKZVBaseItem* AddBaseImage(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t Width, int64_t Height,
                                      const QString& aFileName);
    static TKZVBaseItem* AddBaseFlow(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t Width, int64_t Height,
                                     TKZVFlowType aType);
    // Null unless both internal IDs name items a link can end at.
    static TKZVBaseItem* AddBaseLink(TKZorvek& aOwner, int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2,
                                     TKZLinkType aType);
    static TKZVBaseItem* AddBasePolyLink(TKZorvek& aOwner, int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2,
                                         TKZLinkType aType, const std::vector<int64_t>& aPoints);
    // The dimension of (x1, y1) to (x2, y2) with its line through (pX, pY), in the active style.
    static TKZVBaseItem* AddBaseDim(TKZorvek& aOwner, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t pX,
                                    int64_t pY);

    // The display unit.
    static TKZVBaseItem* AddLine(TKZorvek& aOwner, float x1, float y1, float x2, float y2);
    static TKZVBaseItem* AddArrowLine(TKZorvek& aOwner, float x1, float y1, float x2, float y2);
    // Point lists, x and y alternating; an odd count raises and makes nothing.
    static TKZVBaseItem* AddPolyLine(TKZorvek& aOwner, const std::vector<float>& aPoints);
    static TKZVBaseItem* AddBezier(TKZorvek& aOwner, const std::vector<float>& aPoints);
    // Any even count, none included (AddBasePolygon wants three points).
    static TKZVBaseItem* AddPolygon(TKZorvek& aOwner, const std::vector<float>& aPoints);
    static TKZVBaseItem* AddPolyLink(TKZorvek& aOwner, int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2,
                                     TKZLinkType aType, const std::vector<float>& aPoints);
    static TKZVBaseItem* AddLevel(TKZorvek& aOwner, float x1, float y1, float Radio);
    static TKZVBaseItem* AddFlow(TKZorvek& aOwner, float x1, float y1, float Width, float Height, TKZVFlowType aType);
    static TKZVBaseItem* AddNutriScore(TKZorvek& aOwner, float x1, float y1, float Width, float Height);
    static TKZVBaseItem* AddPackage(TKZorvek& aOwner, float x1, float y1, float Width, float Height);
    static TKZVBaseItem* AddText(TKZorvek& aOwner, float x1, float y1);
    static TKZVBaseItem* AddBarcode(TKZorvek& aOwner, float x1, float y1, const QByteArray& aCode, TKZVBarType aType);
    static TKZVBaseItem* AddRectangle(TKZorvek& aOwner, float x1, float y1, float Width, float Height);
    static TKZVBaseItem* AddCircle(TKZorvek& aOwner, float x1, float y1, float Radio);
    static TKZVBaseItem* AddEllipse(TKZorvek& aOwner, float x1, float y1, float RadioX, float RadioY);
    static TKZVBaseItem* AddPolyText(TKZorvek& aOwner, float x1, float y1);
    static TKZVBaseItem* AddImage(TKZorvek& aOwner, float x1, float y1, float Width, float Height,
                                  const QString& aFileName);
    static TKZVBaseItem* AddParagraph(TKZorvek& aOwner, float x1, float y1, float Width, float Height);
    static TKZVBaseItem* AddTable(TKZorvek& aOwner, float x1, float y1, float Width, float Height);
    static TKZVBaseItem* AddPDF417(TKZorvek& aOwner, float x1, float y1, const QByteArray& aCode);
    static TKZVBaseItem* AddDataMatrix(TKZorvek& aOwner, float x1, float y1, const QByteArray& aCode);
    static TKZVBaseItem* AddRank(TKZorvek& aOwner, float x1, float y1, float Width, float Height);
    static TKZVBaseItem* AddQRCode(TKZorvek& aOwner, float x1, float y1, const QString& aCode);
    // A link between the items of two IDs: null unless both are link ends.
    static TKZVBaseItem* AddLink(TKZorvek& aOwner, const QString& Id1, const QString& Id2, int16_t Idx1, int16_t Idx2,
                                 TKZLinkType aType);
    // The label's current library symbol placed at (x1, y1).
    static TKZVBaseItem* AddSymbol(TKZorvek& aOwner, float x1, float y1);
    // The symbol aName of the library file aFileName placed at (x1, y1); null
    // when the file or the name is missing.
    static TKZVBaseItem* AddSymbol(TKZorvek& aOwner, float x1, float y1, const QString& aFileName,
                                   const QString& aName);

    // Replaces the label's items with the flowchart of a Mermaid text: its
    // nodes in a row, its connections as straight links. False, and the label
    // as it was, when the text declares a node twice or, with unique IDs, two
    // IDs that differ only in letter case. Host code hears of it once the
    // whole flowchart is made.
    static bool ReadMermaid(TKZorvek& aOwner, const QString& aMermaid);

    // A reference resolution in dots per inch, 96 x 96 until set; the
    // factory itself does not read it.
    static void SetDPI(int32_t aDPIX, int32_t aDPIY);
    static int32_t DPIX() { return sDPIX; }
    static int32_t DPIY() { return sDPIY; }

private:
    static inline int32_t sDPIX = 96;
    static inline int32_t sDPIY = 96;
};
