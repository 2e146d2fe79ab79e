/*
 * Holds the table that ties item types to the classes the component uses for them. It is built at
 * compile time, each entry joining one class to one type value through KZVItemClassOf. The
 * component's constructor passes the table to its base label, so a label gets items that render
 * themselves, such as the arc and the barcode, while the base label needs no knowledge of these
 * classes. A new item class needs its header and an entry here; without the entry the table offers
 * no renderer for that type.
 */
#include "component/kzv_vcl_classes.h"

#include "component/kzv_vcl_arc.h"
#include "component/kzv_vcl_arrowline.h"
#include "component/kzv_vcl_barcode.h"
#include "component/kzv_vcl_bezier.h"
#include "component/kzv_vcl_circle.h"
#include "component/kzv_vcl_datamatrix.h"
#include "component/kzv_vcl_dim.h"
#include "component/kzv_vcl_ellipse.h"
#include "component/kzv_vcl_flow.h"
#include "component/kzv_vcl_image.h"
#include "component/kzv_vcl_level.h"
#include "component/kzv_vcl_line.h"
#include "component/kzv_vcl_link.h"
#include "component/kzv_vcl_nutri.h"
#include "component/kzv_vcl_package.h"
#include "component/kzv_vcl_para.h"
#include "component/kzv_vcl_pdf417.h"
#include "component/kzv_vcl_point.h"
#include "component/kzv_vcl_polygon.h"
#include "component/kzv_vcl_polyline.h"
#include "component/kzv_vcl_polytext.h"
#include "component/kzv_vcl_qrcode.h"
#include "component/kzv_vcl_rank.h"
#include "component/kzv_vcl_rectangle.h"
#include "component/kzv_vcl_sector.h"
#include "component/kzv_vcl_symbol.h"
#include "component/kzv_vcl_table.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_label.h"

#include <array>

namespace {

using enum TKZVItemType;

// clang-format off
constexpr std::array kRendererClasses{
    KZVItemClassOf<TKZVPoint>(itPoint),
    KZVItemClassOf<TKZVText>(itText),
    KZVItemClassOf<TKZVParagraph>(itPara),
    KZVItemClassOf<TKZVTable>(itTable),
    KZVItemClassOf<TKZVFlow>(itFlow),
    KZVItemClassOf<TKZVLink>(itLink),
    KZVItemClassOf<TKZVLine>(itLine),
    KZVItemClassOf<TKZVPolyLine>(itPolyLine),
    KZVItemClassOf<TKZVArc>(itArc),
    KZVItemClassOf<TKZVRectangle>(itRectangle),
    KZVItemClassOf<TKZVPolygon>(itPolygon),
    KZVItemClassOf<TKZVCircle>(itCircle),
    KZVItemClassOf<TKZVEllipse>(itEllipse),
    KZVItemClassOf<TKZVBezier>(itBezier),
    KZVItemClassOf<TKZVSector>(itSector),
    KZVItemClassOf<TKZVRank>(itRank),
    KZVItemClassOf<TKZVNutriScore>(itNutriScore),
    KZVItemClassOf<TKZVSymbol>(itSymbol),
    KZVItemClassOf<TKZVArrowLine>(itArrowLine),
    KZVItemClassOf<TKZVDim>(itDim),
    KZVItemClassOf<TKZVPackage>(itPackage),
    KZVItemClassOf<TKZVLevel>(itLevel),
    KZVItemClassOf<TKZVImage>(itImage),
    KZVItemClassOf<TKZVPolyText>(itPolyText),
    KZVItemClassOf<TKZVBarcode>(itBarcode),
    KZVItemClassOf<TKZVPDF417>(itPDF417),
    KZVItemClassOf<TKZVDataMatrix>(itDataMatrix),
    KZVItemClassOf<TKZVQRCode>(itQRCode),
};
// clang-format on

}  // namespace

// The array is constant and lives as long as the program, so a result that merely refers to it
// stays valid for every label. Labels made on different threads can read it without a lock, since
// nothing writes to it.
TKZVItemClasses KZVRendererClasses() { return kRendererClasses; }
