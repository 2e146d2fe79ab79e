#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

// Payload of a label's change notification.
struct TKZChangeValue {
    int64_t fInt1 = 0;
    int64_t fInt2 = 0;
    float fSing = 0;
    bool fBool = false;
    QString fStr;
};

// A view that follows a label.
class IKZObserver {
public:
    static constexpr std::string_view IID = "{0D723576-642C-46E7-918B-F4C990135263}";
    virtual ~IKZObserver() = default;

    // 0, 1 or 2; kind 0 counts as an editor view.
    virtual uint8_t ObserverKind() = 0;
    virtual void Update(uint8_t aChange, const TKZChangeValue& aValue) = 0;
};
