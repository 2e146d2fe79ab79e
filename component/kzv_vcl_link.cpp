#include "component/kzv_vcl_link.h"

#include "core/kzv_base_label.h"

TKZVLink::TKZVLink(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseLink(aOwner, aPreview) {}
