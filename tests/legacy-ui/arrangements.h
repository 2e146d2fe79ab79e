/*
 * A table of editor commands that callers can loop over, running each on an editor of their own.
 * The lambdas fix the arguments, so calls with and without parameters share one signature. Name
 * tells the rows apart, and Takes tells how many elements a caller must supply before expecting a
 * change.
 */
#pragma once

#include "legacy-ui/zvbaselab_editor.h"

#include <functional>
#include <vector>

// The arrangement commands, each by its name and the number of elements
// it takes to move any.
struct TArrangement {
    const char* Name;
    std::function<void(TZVEditor&)> Command;
    // Rows that leave this out, such as the aligns and centres, keep 1; spacing without a given
    // gap states 3, spacing at a fixed gap 2.
    int Takes = 1;
};

inline const std::vector<TArrangement>& Arrangements() {
    // Built on the first call and shared by every caller, so the returned reference stays valid
    // until the program ends.
    static const std::vector<TArrangement> kArrangements = {
        {"align left", [](TZVEditor& e) { e.AlignPos(TZVAlignPos::epLeft); }},
        {"align top", [](TZVEditor& e) { e.AlignPos(TZVAlignPos::epTop); }},
        {"align right", [](TZVEditor& e) { e.AlignPos(TZVAlignPos::epRight); }},
        {"align bottom", [](TZVEditor& e) { e.AlignPos(TZVAlignPos::epBottom); }},
        {"align left to the first", [](TZVEditor& e) { e.AlignPos(TZVAlignPos::epFirstLeft); }},
        {"align top to the first", [](TZVEditor& e) { e.AlignPos(TZVAlignPos::epFirstTop); }},
        {"align right to the first", [](TZVEditor& e) { e.AlignPos(TZVAlignPos::epFirstRight); }},
        {"align bottom to the first", [](TZVEditor& e) { e.AlignPos(TZVAlignPos::epFirstBottom); }},
        {"centre across", [](TZVEditor& e) { e.CenterPosHorz(); }},
        {"centre down", [](TZVEditor& e) { e.CenterPosVert(); }},
        {"space across", [](TZVEditor& e) { e.SpaceHorizontal(); }, 3},
        {"space down", [](TZVEditor& e) { e.SpaceVertical(); }, 3},
        {"space across at 5 mm", [](TZVEditor& e) { e.SpaceHorizontal(5.0f); }, 2},
        {"space down at 5 mm", [](TZVEditor& e) { e.SpaceVertical(5.0f); }, 2},
        {"space across at -5 mm", [](TZVEditor& e) { e.SpaceHorizontal(-5.0f); }, 2},
        {"space down at -5 mm", [](TZVEditor& e) { e.SpaceVertical(-5.0f); }, 2},
        {"same width", [](TZVEditor& e) { e.SameWidth(); }},
        {"same height", [](TZVEditor& e) { e.SameHeight(); }},
    };
    return kArrangements;
}
