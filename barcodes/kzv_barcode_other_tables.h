#pragma once

#include <array>
#include <string_view>

// A Codabar character: "5"/"6" narrow/wide bar, "0"/"1" narrow/wide space.
struct TCodabarRow {
    char Character;
    std::string_view Pattern;
};

// Codabar (AIM USS Codabar); A to D are the start and stop characters.
inline constexpr std::array<TCodabarRow, 20> CodabarTable{{
    {'1', "5050615"}, {'2', "5051506"}, {'3', "6150505"}, {'4', "5060515"}, {'5', "6050515"},
    {'6', "5150506"}, {'7', "5150605"}, {'8', "5160505"}, {'9', "6051505"}, {'0', "5050516"},
    {'-', "5051605"}, {'$', "5061505"}, {':', "6050606"}, {'/', "6060506"}, {'.', "6060605"},
    {'+', "5060606"}, {'A', "5061515"}, {'B', "5151506"}, {'C', "5051516"}, {'D', "5051615"},
}};

// 2 of 5 family: the five elements of each digit, "1" wide.
inline constexpr std::array<std::string_view, 10> TwoOf5Flags{"00110", "10001", "01001", "11000", "00101",
                                                              "10100", "01100", "00011", "10010", "01010"};

// Code 11 digits 0 to 9, then start/stop and "-"; narrow and wide are width codes 2 and 4.
inline constexpr std::array<std::string_view, 12> Code11Table{"61618", "81618", "63618", "83616", "61818", "81816",
                                                              "63816", "61638", "81636", "81616", "61836", "61816"};
inline constexpr size_t Code11StartStop = 10;
inline constexpr size_t Code11Dash = 11;

// MSI: each bit of the digit, most significant first, "81" for 1 and "63" for 0.
inline constexpr std::array<std::string_view, 10> MsiTable{"63636363", "63636381", "63638163", "63638181", "63816363",
                                                           "63816381", "63818163", "63818181", "81636363", "81636381"};

// POSTNET: five bars per digit, "5" full and "A" half, each followed by a space.
inline constexpr std::array<std::string_view, 10> PostnetTable{"5151A1A1A1", "A1A1A15151", "A1A151A151", "A1A15151A1",
                                                               "A151A1A151", "A151A151A1", "A15151A1A1", "51A1A1A151",
                                                               "51A1A151A1", "51A151A1A1"};
