#pragma once

#include <QByteArray>
#include <cstring>
#include <string_view>

namespace BarcodeEngine {

// Collects pattern characters through a raw cursor: patterns are built often (on every draw).
class TPatternWriter {
public:
    explicit TPatternWriter(qsizetype capacity)
        : fOut(capacity, Qt::Uninitialized), fPos(fOut.data()), fEnd(fPos + capacity) {}

    void Put(char c) {
        Reserve(1);
        *fPos++ = c;
    }
    void Put(std::string_view chars) {
        Reserve(chars.size());
        std::memcpy(fPos, chars.data(), chars.size());
        fPos += chars.size();
    }
    // Module widths "1" to "4" of one symbol, bar first: bars become "5" to "8", spaces "0" to "3".
    void PutWidths(std::string_view widths) {
        Reserve(widths.size());
        for (size_t i = 0; i < widths.size(); ++i) *fPos++ = static_cast<char>(widths[i] + (i % 2 == 0 ? 4 : -1));
    }
    QByteArray Take() {
        fOut.truncate(fPos - fOut.data());
        return std::move(fOut);
    }

private:
    void Reserve(size_t count) {
        if (static_cast<size_t>(fEnd - fPos) < count) Grow(count);
    }
    void Grow(size_t count);

    QByteArray fOut;
    char* fPos;
    char* fEnd;
};

}  // namespace BarcodeEngine
