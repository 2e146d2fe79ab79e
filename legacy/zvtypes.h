#pragma once

#include "barcodes/zvtypes_bar.h"
#include "core/kzv_types.h"
#include "platform/exceptions.h"

#include <cstdint>

// Ordinals of the enumerations below are stored in legacy label files; readers
// check them with KZVReadOrdinal (platform/ordinal.h).

// Display unit of the floating-point length properties; lengths are stored in
// hundredths of a millimetre.
enum class TZVUnits : uint8_t { unMM, unINCH, unCM };

// What a print or preview fills its labels from.
enum class TZVFillType : uint8_t { ftNone, ftField, ftCounter, ftFieldCounter };

// Target of a drawing pass.
enum class TZVDrawType : uint8_t { tdLab, tdPrint, tdPreview, tdOpenDialog, tdMigrate };

// How field names are resolved.
enum class TZVDataAccessType : uint8_t { daNone, daBDEAlias, daDataSet };

enum class TZorvekType : uint8_t { ltRect, ltCircle };

enum class TZVFrameStyle : uint8_t { fsNone, fsOneLine, fsTwoLine };

enum class TZVBackStyle : uint8_t { biNone, biImage, biGradHor, biGradVer, biGraCircle, biHalf1, biHalf2, biQuarter };

enum class TZVPrintKind : uint8_t { pkDriver };

// The legacy library's error: a fixed English message.
class EZvError : public Exception {
    using Exception::Exception;
};

// Type codes of stored elements.
enum class TZVEle : uint8_t {
    dePoint,
    deLine,
    deText,
    deBar,
    deRect,
    deSymbol,
    deAddText,
    deImage,
    deParagraph,
    deTable,
    deAskText,
    dePolyText,
    deLayout,
    dePdf417,
    deColRowLay,
    deDataMatrix,
    deMaxicode,
    deListText,
    deRank,
    deQRCode,
    deQRCodePoly
};

// How the design surface selects and drags an element.
enum class TZVSelType : uint8_t {
    stPoint,
    stLine,
    stRect,
    stRectText,
    stRefTrimLine,
    stRefExtLine,
    stRefJoinLine,
    stRefRect,
    stColRow  // a layout's divider
};

// Placement of an element in its layout cell or on the label.
enum class TZVEleAlign : uint8_t {
    eaNone,
    eaLeftTop,
    eaLeftCenter,
    eaLeftBottom,
    eaCenterTop,
    eaCenterCenter,
    eaCenterBottom,
    eaRigthTop,
    eaRigthCenter,
    eaRigthBottom,
    eaLeft,
    eaTop,
    eaRight,
    eaBottom,
    eaCenter
};

// Anchor of a text: horizontal (Le, Ce, Ri) and vertical (Bo, To, Ce) part.
enum class TTextAlign : uint8_t { taLeBo, taCeBo, taRiBo, taLeTo, taCeTo, taRiTo, taLeCe, taCeCe, taRiCe };

// Which edge AlignPos aligns, to the background guides or to a given position.
enum class TZVAlignPos : uint8_t {
    epLeft,
    epTop,
    epRight,
    epBottom,
    epFirstLeft,
    epFirstTop,
    epFirstRight,
    epFirstBottom
};

// Kinds of undo step and the two replays; urOrder is a new place in the element list.
enum class TZVURAction : uint8_t { urUndo, urRedo, urProp, urCreate, urDelete, urOrder };

// Shape of a rating.
enum class TZVRankType : uint8_t { Estrella, Circulo, Cuadrado };

// Horizontal alignment of a table's texts.
enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

// Tables: what a column's footer aggregates, which grid lines are drawn, how
// the background is painted and how a column's values are formatted.
enum class TZVFooterType : uint8_t { ftSum, ftAvg, ftMin, ftMax, ftCount };
enum class TZVGridStyle : uint8_t { gsNone, gsHorz, gsVert, gsBoth };
enum class TZVDrawTable : uint8_t { dtColumns, dtRows };
enum class TZVFieldKind : uint8_t { fkFloat, fkNumber, fkTime };
