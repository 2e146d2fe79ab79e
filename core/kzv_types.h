#pragma once

#include "platform/enum_set.h"

#include <cstdint>

// Colours: an alpha colour is 0xAARRGGBB, a platform colour 0x00BBGGRR.
using TAlphaColor = uint32_t;
using TColor = uint32_t;

// Ordinals of every enumeration below are stored in the label files; readers
// check them with KZVReadOrdinal (platform/ordinal.h) or KZVJsonOrdinal (core/kzv_ordinal.h).

enum class TKZVDrawState : uint8_t { dsLabel, dsEdit, dsPreview, dsPrint, dsPDF, dsSymbol };

enum class TKZVEditorMode : uint8_t { emLabelling, emFlowChart, emDrawing, emInteractive };

enum class TKZVPosType : uint8_t { ptX, ptY, ptXY, ptRadio, ptWidth, ptHeight };

enum class TKZVReadType : uint8_t { rdNormal, rdPaste, rdPreview };

enum class TKZVUnits : uint8_t { unMM, unINCH, unCM, unDM, unM, unFt, unYd };

enum class TKZorvekType : uint8_t { ltRect, ltCircle };

enum class TKZVAngle : uint8_t { ag0, ag90, ag180, ag270 };

enum class TKZVMeasureType : uint8_t {
    mtPaperWidth,
    mtPaperHeight,
    mtLabelWidth,
    mtLabelHeight,
    mtMarginLeft,
    mtMarginTop,
    mtGapHorz,
    mtGapVert
};

enum class TKZorvekOption : uint8_t { loUniqueID, loUndoRedo };
using TKZorvekOptions = TEnumSet<TKZorvekOption>;

enum class TKZorvekState : uint8_t {
    lsModified,
    lsUpdate,
    lsUpdateMeasure,
    lsCalc,
    lsCalcNoUpdate,
    lsReading,
    lsUpdating,
    lsNoPaint,
    lsPaste,
    lsPrint
};
using TKZorvekStateOptions = TEnumSet<TKZorvekState>;

enum class TKZVBackStyle : uint8_t { biNone, biImage, biGradHor, biGradVer, biGraCircle, biHalf1, biHalf2, biQuarter };

enum class TKZVEdAction : uint8_t {
    eaNone,
    eaSelection,
    eaMove,
    eaPoint,
    eaLine,
    eaArrowLine,
    eaRectangle,
    eaPolyline,
    eaArc,
    eaPolygon,
    eaBezier,
    eaCirclePR,
    eaCircle2P,
    eaCircle3P,
    eaEllipse,
    eaText,
    eaEdText,
    eaMoveText,
    eaParagraph,
    eaTrim,
    eaJoin,
    eaExtend,
    eaEquidist,
    eaBarcode,
    eaPDF417,
    eaDataMatrix,
    eaQRCode,
    eaImage,
    eaFlow,
    eaLink,
    eaPolyLink,
    eaTable,
    eaPolyText,
    eaRank,
    eaNutriScore,
    eaLevel,
    eaSymbol,
    eaDim,
    eaSectorPR,
    eaSector2P,
    eaSector3P,
    eaPackage
};

enum class TKZVEdState : uint8_t {
    edPickPoint,
    edSelectDrag,
    edPickFirst,
    edPickSecond,
    edPickThird,
    edPickNext,
    edPickRadio,
    edPickCenter,
    edPickRadioX,
    edPickRadioY,
    edEnd,
    edEditing,
    edPickRef,
    edPickNextRef,
    edFirstRef,
    edSecondRef,
    edPick1Distance,
    edPick2Distance,
    edTrim,
    edExtend,
    edEquidist,
    edPackage,
    edPickSide
};

enum class TKZVStEditor : uint8_t { seDraw, seDrag, seSelect, seEditProp };

enum class TKZVMoveType : uint8_t {
    mtNone,
    mtObjects,
    mtRadio,
    mtLinkCurve,
    mtBezier,
    mtBezierCtrl,
    mtPoint,
    mtPolyPoint,
    mtRadioX,
    mtRadioY,
    mtArc,
    mtNW,
    mtN,
    mtNE,
    mtW,
    mtE,
    mtSW,
    mtS,
    mtSE,
    mtText
};

// Command codes of a symbol definition.
enum class TKZVSymEle : uint8_t {
    syPenW,
    syFill,
    syRoundCap,
    syScalePen,
    syFColor,
    syBColor,
    syLineType,
    syFontColor,
    syFontHeight,
    syFontName,
    syFontBold,
    syFontItalic,
    syFontUnderline,
    syLine,
    syCircle,
    syEllipse,
    syRectangle,
    syPolyline,
    syArc,
    syText,
    syBezier,
    syPath,
    sySector
};

enum class TKZVImgType : uint8_t { itNone, itJpeg, itPng, itGif };
enum class TKZVImgFilter : uint8_t { ifNone, ifGrayScale, ifBlackWhite };
enum class TKZVImgAlign : uint8_t { iaLeftTop, iaCenter, iaRightBottom };

enum class TKZVExport : uint8_t { exPDF, exXPS, exBMP, exPNG, exGIF, exJPEG };
enum class TKZVExt : uint8_t { lfBin, lfJSON };

enum class TKZVRankType : uint8_t { rtSquare, rtCircle, rtStar, rtRhombus };
enum class TKZVRankPos : uint8_t { rpHorzLeft, rpHorzRight, rpVertLeft, rpVertRight };

enum class TKZVNutriType : uint8_t { ntStyle1, ntStyle2 };
enum class TKZVLevelType : uint8_t { ltFluidHorz, ltFluidVert, ltRadialHorz, ltRadialVert };
enum class TKZVRadialStyle : uint8_t { rs01, rs02, rs03, rs04 };

enum class TKZVTextPos : uint8_t { tpAbove, tpBelow, tpMiddle, tpMiddleRemove, tpHorz, tpVert };

enum class TKZVObjectAlign : uint8_t { oaLeft, oaTop, oaRight, oaBottom };
enum class TKZVHorzAlign : uint8_t { haLeft, haCenter, haRight, haJustify };
enum class TKZVVertAlign : uint8_t { vaTop, vaCenter, vaBottom };
enum class TKZVGradient : uint8_t { grNone, grHorz, grVert };

// Footers of table columns.
enum class TKZVFooter : uint8_t { foNone, foCount, foMin, foMax, foSum, foMean, foMedian, foVariance, foStdDev };
enum class TKZVGrid : uint8_t { gtNone, gtVert, gtHorz, gtBoth };

enum class TKZVExportSVG : uint8_t { svCurrentUnit, svCurUnitNoMed, svFactor, svFactorPx };

// Item type codes (the first Int32 of every item record).
enum class TKZVItemType : uint8_t {
    itUndefined,
    itPoint,
    itLine,
    itArrowLine,
    itPolyLine,
    itArc,
    itRectangle,
    itPolygon,
    itCircle,
    itEllipse,
    itText,
    itPara,
    itBarcode,
    itPDF417,
    itDataMatrix,
    itQRCode,
    itImage,
    itFlow,
    itLink,
    itTable,
    itPolyText,
    itRank,
    itNutriScore,
    itLevel,
    itSymbol,
    itBezier,
    itDim,
    itSector,
    itPackage
};

enum class TKZVItemState : uint8_t { isNormal, isSelected, isRef };

enum class TKZVFlowType : uint8_t {
    ftTerminator,
    ftProcess,
    ftDocument,
    ftMultiDocument,
    ftDecision,
    ftData,
    ftDatabase,
    ftPredefined,
    ftManualInput,
    ftManualOperation,
    ftPreparation,
    ftEllipse,
    ftStart,
    ftStep,
    ftEnd
};

enum class TKZLinkType : uint8_t {
    ltDirLine,
    ltLeftRightTopBottom,
    ltTopBottomLeftRight,
    ltStepLineTwoPto,
    ltArc,
    ltCurve,
    ltPolyline,
    ltRoundCorner
};

// Line terminators.
enum class TKZVTermType : uint8_t {
    ttNone,
    ttCircle,
    ttFillCircle,
    ttArrow,
    ttFillArrow,
    ttSquare,
    ttFillSquare,
    ttRhombus,
    ttFillRhombus,
    ttLeftDia,
    ttRightDia,
    ttCross
};

enum class TKZDimType : uint8_t { dmtHorz, dmtVert, dmtAligned, dmtRadial };

// Dash patterns.
enum class TKZLineType : uint8_t { iiSolid, ii0505, ii11, ii21, ii12, ii22, ii31, ii33, ii41, ii42, ii44, ii411 };

enum class TKZVPolyType : uint8_t { poText, poBarcode, poQR };
enum class TKZVPackageStyle : uint8_t { psWireFrameNoDim, psWireFrameDim, poSolidNoDim, poSolidDim };

enum class TKZVMoveOpt : uint8_t {
    moAll,
    moLeft,
    moRight,
    moTop,
    moBottom,
    moTopLeft,
    moTopRight,
    moBotLeft,
    moBotRight
};

enum class TKZLayerOp : uint8_t { lopVisible, lopPrint, lopSelectable, lopExport, lopBox };
using TKZLayerOpts = TEnumSet<TKZLayerOp>;

enum class TKZVClear : uint8_t {
    cleAll,
    cleItems,
    cleSelection,
    cleLayers,
    cleBaseLayer,
    cleCounters,
    cleSymbols,
    cleAskList,
    cleValList,
    cleUndoRedo,
    clePreview,
    cleDimStyles,
    cleBaseStyle
};
using TKZVClearOpts = TEnumSet<TKZVClear>;

enum class TKZVFrame : uint8_t { pfNone, pfRectangle, pfCircle, pfCropCircle };

enum class TKZVFieldType : uint8_t { ftString, ftBool, ftInt, ftInt64, ftFloat, ftDateTimeFloat, ftBase64, ftBlobImg };
enum class TKZVDataType : uint8_t { dtyNone, dtyCustom, dtyDataset, dtyJson, dtyCsv };
enum class TKZVCsvSep : uint8_t { scvNone, scvSemicolon, scvComma, scvTabulator, scvSpace };
enum class TKZVCsvQuote : uint8_t { scqNone, scqQuotes, scqDoubleQuotes };
enum class TKZVAskType : uint8_t { atText, atInteger, atNumber, atDateTime };

enum class TKZVInsTypeBase : uint8_t {
    iyID,
    iyLayer,
    iyFont,
    iy1D,
    iy2D,
    iyBack,
    iyTwoPoint,
    iyPoint,
    iyBorder,
    iyAngle,
    iyData,
    iyRadio,
    iyCenter,
    iyAspect,
    iyFrame,
    iyMemo,
    iyPadding,
    iyAlignHorz,
    iyAlignHorzVert,
    iySize,
    iyWidthHeight,
    iyBackBarcode
};
using TKZVInpectorBaseTypes = TEnumSet<TKZVInsTypeBase>;

enum class TKZVInsType : uint8_t {
    iyLine,
    iyDataImage,
    iyBarcode,
    iyText,
    iyImage,
    iyEmdeded,
    iyLink,
    iyTable,
    iyPolyText,
    iyRank,
    iyLevel,
    iyNutriScore,
    iyArrowLine,
    iySymbol,
    iySector,
    iyDim,
    iyDimStyle,
    iyPackage
};
using TKZVInpectorTypes = TEnumSet<TKZVInsType>;

enum class TKZVInsProp : uint8_t {
    ipText,
    ipFloat,
    ipColor,
    ipBool,
    ipInt,
    ipImage,
    ipAlpha,
    ipCode,
    ipList,
    ipMemo,
    ipTable,
    ipPolyText,
    ipAlignHorz,
    ipAlignHorzVert,
    ipRank
};

// Kinds of choice list offered by a property inspector.
enum class TKZListProp : uint8_t {
    lpLayer,
    lpFrame,
    lpLine,
    lpBarcode,
    lpFont,
    lpTerm,
    lpRank,
    lpRankPos,
    lpAngle,
    lpField,
    lpFieldImg,
    lpFilterImg,
    lpFieldInt,
    lpFieldNum,
    lpFieldTxt,
    lpMasterDetail,
    lpDetail,
    lpGridType,
    lpPolyText,
    lpLevel,
    lpTextPos,
    lpNutriVal,
    lpNutriType,
    lpDimStyle,
    lpBoxStyle
};

enum class TKZVViewType : uint8_t { vtFitPage, vtFitWidth, vtTwoPages, vtZoomPage };
enum class TKZVSnap : uint8_t { snPoint, snGrid, snMiddle, snCenter, snEnd, snRefSymbol };
// Snap marker shapes.
enum class TKZRefType : uint8_t { rtyRect, rtyCircle, rtyCross };

// Source of an item's value.
enum class TKZVFillType : uint8_t {
    ftNone,
    ftField,
    ftCounter,
    ftJson,
    ftCsv,
    ftAsk,
    ftList,
    ftFieldCount,
    ftJsonCount,
    ftCsvCount,
    ftImg64
};

// Selection handles.
enum class TKZVSelType : uint8_t {
    stNone,
    stData,
    stPoint,
    stSizePoint,
    stFixedPoint,
    stPolyPoint,
    stBezier,
    stBezierCtrl,
    stSizeRectNW,
    stSizeRectN,
    stSizeRectNE,
    stSizeRectW,
    stSizeRectE,
    stSizeRectSW,
    stSizeRectS,
    stSizeRectSE,
    stFixedRect,
    stRefLine,
    stCenter,
    stRadio,
    stRadioX,
    stRadioY,
    stArcLink,
    stRect,
    stAlign,
    stArc
};

// Linear symbologies of the current library (stored by ordinal).
enum class TKZVBarType : uint8_t {
    btEAN13,
    btEAN8,
    btUPCA,
    btUPCE0,
    btCODE39,
    btCODE39EX,
    btCODE93,
    btCODE93EX,
    btCODABAR,
    btEAN128A,
    btEAN128B,
    btEAN128C,
    btEAN128AUTO,
    btCODE128A,
    btCODE128B,
    btCODE128C,
    btCODE128AUTO,
    btINTER_25,
    btINDUS_25,
    btMATRIX_25,
    btCODE11,
    btMSI,
    btPOSTNET
};

enum class TKZVCheckType : uint8_t { ctNone, ctMod10, ctMod10UPCE, ctMod10Right, ctMod11, ctMSI, ctMSI10 };

enum class TKZV128AutoType : uint8_t {
    at128None,
    at128a,
    at128b,
    at128c,
    at128e,
    at128ac,
    at128nac,
    at128bc,
    at128cb,
    at128be
};

enum class TKZVDrawBar : uint8_t { dbB, dbB2, dbEB, dbW, dbEW };

enum class TKZVDrawWidth : uint8_t { dw0, dw1, dw2, dw3 };
