#include "component/kzv_vcl_point.h"

#include "core/kzv_base_label.h"

TKZVPoint::TKZVPoint(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBasePoint(aOwner, aPreview) {}
