#include "component/kzv_vcl.h"

#include "component/kzv_vcl_classes.h"

TKZorvek::TKZorvek() : TKZVBaseLabel(KZVRendererClasses()) {}
