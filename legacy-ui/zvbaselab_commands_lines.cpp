/*
 * Extends, trims and joins horizontal and vertical lines against a reference line or rectangle
 * picked beforehand. Each command turns its lines into spans, works out the new runs and hands
 * them to Store, which writes back the real changes. Oblique and zero-length lines have no span
 * and are refused. The references must be set before a call, and so must the click points for
 * joining and for trimming to a line. The commands flag the element and selection layers but do
 * not paint them.
 */
#include "legacy-ui/zvbaselab_commands.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvline.h"
#include "legacy/zvrect.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A horizontal or vertical line: where it lies across its run, and its run
// from Lo to Hi (hundredths).
struct TLineSpan {
    bool Vertical = false;
    int32_t At = 0;
    int32_t Lo = 0;
    int32_t Hi = 0;
    friend bool operator==(const TLineSpan&, const TLineSpan&) = default;
};

// Null for an oblique line or one of no length.
std::optional<TLineSpan> SpanOf(const TZVLine& aLine) {
    const TZVIntPoint a = aLine.P1, b = aLine.P2;
    // The direction is dropped: a line from (500, 900) to (500, 200) becomes At 500, Lo 200, Hi
    // 900.
    if (a.X == b.X && a.Y != b.Y) return TLineSpan{true, a.X, std::min(a.Y, b.Y), std::max(a.Y, b.Y)};
    if (a.Y == b.Y && a.X != b.X) return TLineSpan{false, a.Y, std::min(a.X, b.X), std::max(a.X, b.X)};
    return std::nullopt;
}

bool Between(int32_t aValue, int32_t aLo, int32_t aHi) { return aLo <= aValue && aValue <= aHi; }

// The run of aSpan reaching aAt and, when aAt lies inside it, cut there
// keeping the side of aClick.
TLineSpan Meet(TLineSpan aSpan, int32_t aAt, int32_t aClick) {
    // With a run of 100 to 800, aAt 900 gives 100 to 900. With aAt 500 and a click at 300 the run
    // becomes 100 to 500, so the clicked part stays. An aAt on either end changes nothing.
    if (aAt < aSpan.Lo)
        aSpan.Lo = aAt;
    else if (aAt > aSpan.Hi)
        aSpan.Hi = aAt;
    else if (aAt > aSpan.Lo && aAt < aSpan.Hi)
        (aAt < aClick ? aSpan.Lo : aSpan.Hi) = aAt;
    return aSpan;
}

// The lines whose span changes, as one undo step.
void Store(TZVCustomLab& aLab, const std::vector<std::pair<TZVLine*, TLineSpan>>& aLines) {
    std::vector<std::pair<TZVLine*, TLineSpan>> changed;
    for (const auto& [line, span] : aLines)
        if (SpanOf(*line) != span) changed.emplace_back(line, span);
    if (changed.empty()) return;
    // Host code hears of the step once every line is stored.
    const TZVHostCallsWait events(aLab);
    TZVUndoGroup group(aLab, changed.size());
    for (const auto& [line, span] : changed) {
        // The undo state has to be taken before the points are overwritten.
        aLab.RecordUndo(TZVURAction::urProp, *line);
        // P1 gets the low end, so a changed line that was drawn from right to left comes out with
        // its ends swapped.
        line->P1 = span.Vertical ? TZVIntPoint{span.At, span.Lo} : TZVIntPoint{span.Lo, span.At};
        line->P2 = span.Vertical ? TZVIntPoint{span.At, span.Hi} : TZVIntPoint{span.Hi, span.At};
    }
}

// The rectangle's range across a line of aVertical, and along it.
std::pair<TLineSpan, TLineSpan> RangesOf(const TZVRect& aRect, bool aVertical) {
    // Only Lo and Hi of these two spans carry meaning; At is a filler.
    const TLineSpan x{false, 0, std::min(aRect.P1.X, aRect.P2.X), std::max(aRect.P1.X, aRect.P2.X)};
    const TLineSpan y{true, 0, std::min(aRect.P1.Y, aRect.P2.Y), std::max(aRect.P1.Y, aRect.P2.Y)};
    return aVertical ? std::pair{x, y} : std::pair{y, x};
}

}  // namespace

bool TZVEditor::ExtendLine(TZVLine& aLine, bool aToLine) {
    const std::optional<TLineSpan> line = SpanOf(aLine);
    if (!fLab || !line) return false;
    TLineSpan to = *line;
    if (aToLine) {
        const std::optional<TLineSpan> ref = RefLine() ? SpanOf(*RefLine()) : std::nullopt;
        // The reference must be perpendicular, and long enough for the line's extension to hit it.
        if (!ref || ref->Vertical == line->Vertical || !Between(line->At, ref->Lo, ref->Hi)) return false;
        if (line->Lo < ref->At && ref->At < line->Hi) return false;
        // Only the end nearer the reference moves: 100 to 300 with a reference at 500 becomes 100
        // to 500.
        to.Lo = std::min(to.Lo, ref->At);
        to.Hi = std::max(to.Hi, ref->At);
    } else {
        if (!RefRect()) return false;
        const auto [across, along] = RangesOf(*RefRect(), line->Vertical);
        if (!Between(line->At, across.Lo, across.Hi)) return false;
        // Take a rectangle from 200 to 400 along the line. A line from 600 to 900 lies beyond it
        // and grows back to the near side, giving 400 to 900.
        if (to.Lo > along.Hi) {
            to.Lo = along.Hi;
        } else if (to.Lo < along.Lo) {
            // With the same rectangle, 50 to 100 stops at the near side (50 to 200), while 50 to
            // 300 already reaches inside and goes on to the far side (50 to 400).
            if (to.Hi < along.Lo)
                to.Hi = along.Lo;
            else if (to.Hi < along.Hi)
                to.Hi = along.Hi;
        } else {
            // A line starting within the rectangle grows to both sides: 250 to 300 becomes 200 to
            // 400.
            if (to.Hi < along.Hi) to.Hi = along.Hi;
            to.Lo = along.Lo;
        }
    }
    if (to == *line) return false;
    Store(*fLab, {{&aLine, to}});
    PaintEle = PaintSel = true;
    return true;
}

bool TZVEditor::TrimLine(TZVLine& aLine, bool aToLine) {
    const std::optional<TLineSpan> line = SpanOf(aLine);
    if (!fLab || !line) return false;
    TLineSpan to = *line;
    if (aToLine) {
        const std::optional<TLineSpan> ref = RefLine() ? SpanOf(*RefLine()) : std::nullopt;
        if (!ref || ref->Vertical == line->Vertical || !(line->Lo < ref->At && ref->At < line->Hi)) return false;
        // Trimming removes the clicked part, the reverse of Meet: for 100 to 800 with a reference
        // at 500, a click at 300 leaves 500 to 800.
        const int32_t click = line->Vertical ? RefPoint2.Y : RefPoint2.X;
        (click < ref->At ? to.Lo : to.Hi) = ref->At;
    } else {
        if (!RefRect()) return false;
        const auto [across, along] = RangesOf(*RefRect(), line->Vertical);
        if (!Between(line->At, across.Lo, across.Hi)) return false;
        // What sticks out of the rectangle is cut off: against 200 to 400, a line from 100 to 300
        // becomes 200 to 300. Lines wholly inside or wholly outside keep their run, and the call
        // returns false.
        const bool startsAbove = to.Lo<along.Lo, endsBelow = to.Hi> along.Hi;
        if (startsAbove && endsBelow) {
            to.Lo = along.Lo;
            to.Hi = along.Hi;
        } else if (startsAbove && to.Hi >= along.Lo) {
            to.Lo = along.Lo;
        } else if (endsBelow && to.Lo <= along.Hi) {
            to.Hi = along.Hi;
        }
    }
    if (to == *line) return false;
    Store(*fLab, {{&aLine, to}});
    PaintEle = PaintSel = true;
    return true;
}

bool TZVEditor::JoinLines(TZVLine& aLine) {
    TZVLine* refLine = RefLine();
    const std::optional<TLineSpan> line = SpanOf(aLine);
    const std::optional<TLineSpan> ref = refLine ? SpanOf(*refLine) : std::nullopt;
    if (!fLab || !line || !ref || ref->Vertical == line->Vertical || refLine == &aLine) return false;
    const auto along = [](const TLineSpan& aSpan, TZVIntPoint aClick) { return aSpan.Vertical ? aClick.Y : aClick.X; };
    // Both new spans are worked out before either line is stored. A horizontal reference at Y 200
    // from X 100 to 400 and a vertical line at X 600 from Y 300 to 900 become 100 to 600 and 200
    // to 900, meeting at (600, 200).
    Store(*fLab, {{refLine, Meet(*ref, line->At, along(*ref, RefPoint1))},
                  {&aLine, Meet(*line, ref->At, along(*line, RefPoint2))}});
    PaintEle = PaintSel = true;
    return true;
}
