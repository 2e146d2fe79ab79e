#pragma once

#include "core/kzv_base_libsymbol.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TBinaryReader;
class TBinaryWriter;

// A named category of library symbols, which it owns.
class TKZVBaseLibrary {
public:
    // Lifecycle
    TKZVBaseLibrary() = default;
    virtual ~TKZVBaseLibrary() = default;
    TKZVBaseLibrary(const TKZVBaseLibrary&) = delete;
    TKZVBaseLibrary& operator=(const TKZVBaseLibrary&) = delete;
    void Clear() { fSymbols.clear(); }

    // Properties
    const QString& Category() const { return fCategory; }
    void SetCategory(const QString& aValue) { fCategory = aValue; }
    int32_t NumSymbols() const { return static_cast<int32_t>(fSymbols.size()); }
    TKZVBaseLibSymbol* Symbol(int32_t Index) const;  // 1-based; null for 0 or above the count

    // Records: Int32 3000, then the category
    virtual void WriteHeader(TBinaryWriter& bW) const;
    virtual void ReadHeader(int32_t aVersion, TBinaryReader& bR);

protected:
    QString fCategory;
    std::vector<std::unique_ptr<TKZVBaseLibSymbol>> fSymbols;
};
