#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Encodation modes of ISO/IEC 16022 5.2.
enum class TECC200Mode : uint8_t { emASCII, emC40, emText, emX12, emEDIFACT, emBase256 };

// Which encodation suits data from position start on, given the current mode
// (ISO/IEC 16022 annex P look-ahead test).
TECC200Mode ECC200LookAhead(const std::vector<uint8_t>& data, std::size_t start, TECC200Mode current);
