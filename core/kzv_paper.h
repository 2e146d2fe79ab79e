#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

// Paper sizes in millimetres with their Windows paper codes.
struct TKZVPaper {
    float Width;
    float Height;
    std::string_view Name;
    uint16_t Code;
};

inline constexpr uint16_t KZVUserPaperCode = 256;
inline constexpr uint16_t KZVNoPaperCode = 0xFFFF;

inline constexpr std::array<TKZVPaper, 27> KZVPapers{{
    {210, 297, "A4", 9},
    {139.7f, 215.9f, "STATEMENT", 6},
    {184.15f, 266.7f, "EXECUTIVE", 7},
    {215.9f, 279.4f, "LETTER", 1},
    {215.9f, 355.6f, "LEGAL", 5},
    {148, 210, "A5", 11},
    {297, 420, "A3", 8},
    {279.4f, 431.8f, "TABLOID", 3},
    {431.8f, 279.4f, "LEDGER", 4},
    {250, 354, "B4", 12},
    {182, 257, "B5", 13},
    {215, 275, "Quarto", 15},
    {110, 220, "Sobre DL", 27},
    {162, 229, "Sobre C5", 28},
    {324, 458, "Sobre C3", 29},
    {229, 324, "Sobre C4", 30},
    {114, 162, "Sobre C6", 31},
    {114, 229, "Sobre C65", 32},
    {250, 353, "Sobre B4", 33},
    {176, 250, "Sobre B5", 34},
    {176, 125, "Sobre B6", 35},
    {110, 230, "Italy", 36},
    {250, 353, "B4 (ISO)", 42},
    {100, 148, "Japanese Postcard", 43},
    {200, 148, "Japanese Doble", 82},
    {220, 220, "Sobre Invite", 47},
    {200, 200, "User", KZVUserPaperCode},
}};

// The code of the first row whose name matches (ASCII case ignored), with its
// size; KZVNoPaperCode and the outputs unchanged when none matches.
uint16_t KZVFindPaperSize(const QString& name, float& width, float& height);
// Row index of the custom size; -1 when there is none.
int32_t KZVUserPaperIndex();
