#include "platform/ui_services.h"

namespace {

TUIServices* gServices = nullptr;

}  // namespace

TRecordingUIServices& DefaultUIServices() {
    static TRecordingUIServices services;
    return services;
}

TUIServices& UIServices() { return gServices ? *gServices : DefaultUIServices(); }

void SetUIServices(TUIServices* aServices) { gServices = aServices; }
