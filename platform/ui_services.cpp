#include "platform/ui_services.h"

namespace {

TUIServices* gServices = nullptr;

}  // namespace

QString TUIServices::SaveFile(const QString&, const QString&) { return {}; }

bool TUIServices::SelectPrinter(int32_t&) { return false; }

TRecordingUIServices& DefaultUIServices() {
    static TRecordingUIServices services;
    return services;
}

TUIServices& UIServices() { return gServices ? *gServices : DefaultUIServices(); }

void SetUIServices(TUIServices* aServices) { gServices = aServices; }
