#pragma once

#include "platform/json.h"

#include <string_view>

// Reads a JSON text (RFC 8259, UTF-8, an optional byte order mark) into a
// value, as the JSON object model's own parser reads it: a non-negative
// integer is unsigned, a negative one signed, one out of 64-bit range a
// double; a repeated key keeps its first place and its last value. Raises
// EJsonException at the first fault, or when nested deeper than aMaxDepth.
TJson KZVReadJson(std::string_view aText, int aMaxDepth);
