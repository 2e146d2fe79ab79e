/*
 * Stubs the symbol base's overrides with empty results, so fGuid is the only state handled here.
 */
#pragma once

#include "core/kzv_base_libsymbol.h"

#include <memory>

// The smallest concrete symbol: identity from a GUID, no element records.
class TTestSymbol : public TKZVBaseLibSymbol {
public:
    explicit TTestSymbol(const QString& aGuid = {}) { fGuid = aGuid; }
    void CalcBounds() override {}
    void CalcOrigin() override {}
    QString JsonDef() const override { return {}; }
    // Only fGuid is carried over; other base state starts afresh in the copy.
    std::unique_ptr<TKZVBaseLibSymbol> Clone() const override { return std::make_unique<TTestSymbol>(fGuid); }
    TJson WriteJson() const override { return TJson::object(); }
    // Succeeds on any input without reading it, so fGuid does not survive a JSON round trip.
    bool ParseJson(const TJson&, QString&) override { return true; }
};
