#include "component/kzv_vcl_table.h"

#include "core/kzv_base_label.h"

TKZVTable::TKZVTable(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseTable(aOwner, aPreview) {}
