/*
 * Frames the box with its base corner radius on the screen and with the millimetre radius on
 * paper, where a Radio of 0 or less gives square corners.
 */
#include "component/kzv_vcl_rectangle.h"

#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"

void TKZVRectangle::Draw(TKZVBaseDraw& aDrw) {
    DrawSkiaBoxFrame(static_cast<TKZVDraw&>(aDrw), *this, LineType(), GetBaseRadio());
}

void TKZVRectangle::Print(TKZVBaseDraw& aDrw) {
    PrintGdipBoxFrame(static_cast<TKZVDraw&>(aDrw), *this, LineType(), Radio() > 0 ? RadioMM() : 0);
}
