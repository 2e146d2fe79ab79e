#pragma once

#include <cstdint>

// Linear symbologies of the legacy library (stored by ordinal; not in the current order).
enum class TZVBar : uint8_t {
    EAN13,
    EAN8,
    UPCA,
    UPCE0,
    CODE39,
    CODE39EX,
    CODE93,
    CODE93EX,
    CODABAR,
    EAN128A,
    EAN128B,
    EAN128C,
    CODE128A,
    CODE128B,
    CODE128C,
    INTER_25,
    INDUS_25,
    MATRIX_25,
    CODE11,
    MSI,
    POSTNET,
    EAN128AUTO,
    CODE128AUTO
};
