#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The display name of a Windows paper code from the standard paper table
// (the user-defined size is "Usuario"); empty when no row has the code.
QString ZVPaperNameByCode(int16_t aCode);

// A row of the standard paper table as the legacy dialogs list it: its size
// in millimetres, its name ("Usuario" for the user-defined size) and its
// Windows paper code.
struct TZVPaperRow {
    float Width;
    float Height;
    QString Name;
    int16_t Code;
};

inline constexpr int16_t ZVUserPaperCode = 256;

// Row aIndex; nothing outside the table.
std::optional<TZVPaperRow> ZVPaperTableRow(int32_t aIndex);
// The first row named aName (case ignored); -1 when none is.
int32_t ZVPaperTableIndex(const QString& aName);
// The row of the user-defined size.
int32_t ZVUserPaperIndex();
