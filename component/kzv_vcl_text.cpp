#include "component/kzv_vcl_text.h"

#include "core/kzv_base_label.h"

TKZVText::TKZVText(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseText(aOwner, aPreview) {
    fFont.Height = 10000;
    fScaleX = 1.0f;
}
