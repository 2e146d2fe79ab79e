#include "component/kzv_vcl.h"

#include "component/kzv_vcl_classes.h"
#include "items/kzv_libsymbol.h"

TKZorvek::TKZorvek() : TKZVBaseLabel(KZVRendererClasses()) {}

std::unique_ptr<TKZVBaseLibSymbol> TKZorvek::CreateLibSymbol() { return std::make_unique<TKZVLibSymbol>(); }
