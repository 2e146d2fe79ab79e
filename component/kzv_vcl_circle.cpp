/*
 * Hands the circle and its line type to one oval routine for the screen and another for print.
 */
#include "component/kzv_vcl_circle.h"

#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"

void TKZVCircle::Draw(TKZVBaseDraw& aDrw) { DrawSkiaOvalItem(static_cast<TKZVDraw&>(aDrw), *this, LineType()); }

void TKZVCircle::Print(TKZVBaseDraw& aDrw) { PrintGdipOvalItem(static_cast<TKZVDraw&>(aDrw), *this, LineType()); }
