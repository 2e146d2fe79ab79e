#pragma once

#include <QCursor>
#include <cstdint>

// The screen as the legacy editor sees it: its pixels per inch and its list
// of numbered cursors.

struct TZVScreenDPI {
    int32_t X = 96;
    int32_t Y = 96;
};

// The primary screen's logical pixels per inch; 96 without a screen.
TZVScreenDPI ZVScreenDPI();

// Cursor numbers: 0 and the negative ones are the platform's, the positive
// ones the editor's tool cursors (20 and 21 those of the ruler guides).
namespace ZVCursors {
inline constexpr int32_t crDefault = 0;
inline constexpr int32_t crSizeNESW = -6;
inline constexpr int32_t crSizeNS = -7;
inline constexpr int32_t crSizeNWSE = -8;
inline constexpr int32_t crSizeWE = -9;
inline constexpr int32_t crHSplit = -14;
inline constexpr int32_t crVSplit = -15;
inline constexpr int32_t crHandPoint = -21;
inline constexpr int32_t MoveLeft = 5;
inline constexpr int32_t MoveTop = 6;
inline constexpr int32_t Move = 7;
inline constexpr int32_t Text = 8;
inline constexpr int32_t Rect = 9;
inline constexpr int32_t Symbol = 10;
inline constexpr int32_t Line = 11;
inline constexpr int32_t Paragraph = 12;
inline constexpr int32_t BarCode = 13;
inline constexpr int32_t AddText = 14;
inline constexpr int32_t Image = 15;
inline constexpr int32_t Table = 16;
inline constexpr int32_t AskText = 17;
inline constexpr int32_t PolyText = 18;
inline constexpr int32_t RefLine = 19;
inline constexpr int32_t AlignX = 20;
inline constexpr int32_t AlignY = 21;
inline constexpr int32_t Layout = 22;
inline constexpr int32_t Pdf417 = 23;
inline constexpr int32_t DataMatrix = 24;
inline constexpr int32_t QRCode = 25;
inline constexpr int32_t Circle = 26;
inline constexpr int32_t DateTime = 27;
inline constexpr int32_t HEdit = 28;
inline constexpr int32_t VEdit = 29;
inline constexpr int32_t Triangle = 30;
// The rank tool's number: no cursor is registered for it.
inline constexpr int32_t Rank = 31;
}  // namespace ZVCursors

// The cursor of a number; an unregistered number gives the default arrow.
QCursor ZVCursor(int32_t aNumber);
