#include "component/kzv_vcl.h"

#include "component/kzv_vcl_classes.h"
#include "items/kzv_libsymbol.h"

#include <QObject>
#include <QThread>

TKZorvek::TKZorvek() : TKZVBaseLabel(KZVRendererClasses()), fJobContext(std::make_unique<QObject>()) {}

TKZorvek::~TKZorvek() {
    for (const auto& job : fJobs) job->wait();
}

std::unique_ptr<TKZVBaseLibSymbol> TKZorvek::CreateLibSymbol() { return std::make_unique<TKZVLibSymbol>(); }
