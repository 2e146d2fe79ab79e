#include "core/kzv_base_library.h"

#include "platform/binary_stream.h"
#include "platform/exceptions.h"

namespace {

constexpr int32_t kLibraryVersion = 3000;

}  // namespace

TKZVBaseLibSymbol* TKZVBaseLibrary::Symbol(int32_t Index) const {
    if (Index < 0) throw EArgumentOutOfRangeException(QStringLiteral("Symbol index %1 out of range").arg(Index));
    if (Index == 0 || Index > NumSymbols()) return nullptr;
    return fSymbols[static_cast<size_t>(Index - 1)].get();
}

void TKZVBaseLibrary::WriteHeader(TBinaryWriter& bW) const {
    bW.WriteInt32(kLibraryVersion);
    bW.WriteString(fCategory);
}

void TKZVBaseLibrary::ReadHeader(int32_t /*aVersion*/, TBinaryReader& bR) { fCategory = bR.ReadString(); }
