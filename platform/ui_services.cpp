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

bool TUIServices::SelectListValue(const QString&, const QStringList&, QString&) { return false; }

QString TUIServices::InputText(const QString&, const QString&, const QString& aDefault) { return aDefault; }

bool TUIServices::AskInteger(const QString&, int32_t&) { return false; }

bool TUIServices::AskNumber(const QString&, double&) { return false; }

bool TUIServices::AskDateTime(const QString&, double&) { return false; }
