#pragma once

#include <QString>
#include <cstdint>

// The display name of a Windows paper code from the standard paper table
// (the user-defined size is "Usuario"); empty when no row has the code.
QString ZVPaperNameByCode(int16_t aCode);
