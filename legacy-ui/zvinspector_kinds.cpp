/*
 * Tells the inspector how a row behaves from its kind: a constant table holds one line per kind,
 * with its editor, parsing, painting and double-click action. ZVRowKind uses the kind's ordinal
 * directly as the index, so the table has to keep the order of the enumeration. Two checks run at
 * compile time, one on order and length, the other on columns that depend on each other, so a line
 * that breaks them stops the build. Callers get a reference into static data.
 */
#include "legacy-ui/zvinspector_kinds.h"

#include <cstddef>
#include <iterator>

namespace {

using enum TZVElementProp;
using enum TZVRowEditor;
using enum TZVRowNames;
using enum TZVRowParse;
using enum TZVRowPaint;
using enum TZVRowAction;

// Minimum, maximum and step. The table stores the addresses of these two constants, which a
// constexpr table can do because they have static storage.
constexpr TZVFloatLimits kRatioLimits{0, 6, 0.01};
constexpr TZVFloatLimits kFactorLimits{1, 4, 0.05};

// clang-format off
constexpr TZVRowKind kZVRowKinds[] = {
//   kind          editor      list names      parse        painting          action            hint
    {epBoolean,    reNone,     rnNone,         psNone,      ptCheckBox,       raToggle,         false},
    {epString,     reText,     rnNone,         psText,      ptText,           raNone,           true},
    {epInteger,    reText,     rnNone,         psWhole,     ptText,           raNone,           false},
    {epFloat,      reDecimal,  rnNone,         psNumber,    ptFloat,          raNone,           false},
    {epEnum,       reList,     rnEnumeration,  psEnumName,  ptEnumName,       raNone,           false},
    {epRatio,      reDecimal,  rnNone,         psNumber,    ptFloat,          raNone,           false, &kRatioLimits},
    {epFactor,     reDecimal,  rnNone,         psNumber,    ptFloat,          raNone,           false, &kFactorLimits},
    {epFontName,   reList,     rnFonts,        psText,      ptText,           raNone,           true},
    {epText,       reText,     rnNone,         psText,      ptText,           raNone,           true},
    {epFieldName,  reList,     rnDataFields,   psText,      ptText,           raNone,           true},
    {epAngle,      reList,     rnAngles,       psWhole,     ptText,           raNone,           false},
    {epNumber,     reWhole,    rnNone,         psNumber,    ptText,           raNone,           false},
    {epChar,       reNone,     rnNone,         psNone,      ptPictogram,      raDialog,         false},
    {epParaText,   reNone,     rnNone,         psNone,      ptText,           raDialog,         false},
    {epFileImage,  reNone,     rnNone,         psNone,      ptText,           raDialog,         true},
    {epAlignText,  reNone,     rnNone,         psNone,      ptTextAnchor,     raTextAnchor,     false},
    {epTable,      reNone,     rnNone,         psNone,      ptTable,          raDialog,         false},
    {epDataPoly,   reNone,     rnNone,         psNone,      ptText,           raDialog,         false},
    {epAlignEle,   reNone,     rnNone,         psNone,      ptElementAnchor,  raElementAnchor,  false},
    {epAlignPara,  reNone,     rnNone,         psNone,      ptJustification,  raJustification,  false},
    {epColor,      reNone,     rnNone,         psNone,      ptSwatch,         raColour,         false},
    {epCode,       reNone,     rnNone,         psNone,      ptText,           raDialog,         false},
    {epDateFormat, reNone,     rnNone,         psNone,      ptText,           raNone,           false},
    {epList,       reList,     rnValueLists,   psText,      ptText,           raNone,           true},
    {epValue,      reWhole,    rnNone,         psNumber,    ptText,           raNone,           false},
};
// clang-format on

constexpr bool OneLinePerKindInOrder() {
    // Kind repeats the line's position so that the two can be compared: epFloat has ordinal 3 and
    // must stand at index 3. Swapping two lines fails here.
    for (size_t i = 0; i < std::size(kZVRowKinds); ++i)
        if (size_t(kZVRowKinds[i].Kind) != i) return false;
    // Catches lines lost at the end, which the loop cannot notice: epValue has ordinal 24, so 25
    // lines are needed. This relies on epValue staying the last enumerator.
    return std::size(kZVRowKinds) == size_t(epValue) + 1;
}
static_assert(OneLinePerKindInOrder(), "one line per row kind, in the order of TZVElementProp");

// What an editor holds is what its row parses: the float editors a number,
// a list its names, no editor nothing.
constexpr bool EditorsMatchTheirParsing() {
    for (const TZVRowKind& row : kZVRowKinds) {
        const bool number = row.Editor == reDecimal || row.Editor == reWhole;
        // Both tests are equivalences and fail in either direction. An epAngle row, a list parsed
        // with psWhole, passes because all four conditions are false.
        if (number != (row.Parse == psNumber) || (row.Editor == reNone) != (row.Parse == psNone)) return false;
        if ((row.Editor == reList) != (row.Names != rnNone)) return false;
        // A row may leave its limits out, but limits on anything except a decimal editor are
        // refused.
        if (row.Limits && row.Editor != reDecimal) return false;
    }
    return true;
}
static_assert(EditorsMatchTheirParsing());

}  // namespace

// The ordinal is the index, with no check at run time, so aKind must be a declared enumerator.
const TZVRowKind& ZVRowKind(TZVElementProp aKind) { return kZVRowKinds[size_t(aKind)]; }
