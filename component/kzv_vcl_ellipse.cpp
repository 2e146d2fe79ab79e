/*
 * Hands the ellipse and its line type to the shared oval painters, one for screen, one for print.
 */
#include "component/kzv_vcl_ellipse.h"

#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"

void TKZVEllipse::Draw(TKZVBaseDraw& aDrw) { DrawSkiaOvalItem(static_cast<TKZVDraw&>(aDrw), *this, LineType()); }

void TKZVEllipse::Print(TKZVBaseDraw& aDrw) { PrintGdipOvalItem(static_cast<TKZVDraw&>(aDrw), *this, LineType()); }
