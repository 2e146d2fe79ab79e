#include "component/kzv_vcl_para.h"

#include "core/kzv_base_label.h"

TKZVParagraph::TKZVParagraph(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBasePara(aOwner, aPreview) {}
