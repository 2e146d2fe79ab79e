/*
 * Computes where aligned and quarter-turned boxes, texts, Nutri-Score cells and line captions go,
 * mostly by table lookup instead of branches. For boxes and text origins, the angle picks a rule
 * and the alignment picks a column in it; Place then adds the resulting multiples of lengths and
 * paddings to a position that must already hold the anchor. Line captions use tables of
 * coefficients around the line's midpoint, with separate trigonometry for sloped lines. The tables
 * are indexed directly by enum value, so their order has to follow the enums. Two small helpers
 * for a median and for spin editor keys close the file.
 */
#include "core/kzv_utils_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "core/kzv_round.h"
#include "core/kzv_units.h"

namespace {

using TTriple = std::array<int8_t, 3>;  // one value per alignment: left/top, centre, right/bottom

// One coordinate of a placement: the alignment (horizontal or vertical)
// picks a column, which adds a multiple of half a length and of a padding.
struct TTerm {
    bool byVert;     // column chosen by the vertical alignment
    uint8_t len;     // which length of the call (0 or 1)
    TTriple halves;  // multiples of half the length
    uint8_t pad;     // which padding: 0 horizontal, 1 vertical
    TTriple pads;    // multiples of the padding
};

// The x and y offsets for one angle. At a quarter turn the two swap roles: x then follows the
// vertical alignment and y the horizontal one.
struct TRule {
    TTerm x, y;
};
using TRules = std::array<TRule, 4>;  // by TKZVAngle

constexpr TTriple kNone{0, 0, 0};
constexpr TTriple kBack{0, -1, -2};     // - {0, 1/2, 1}
// For a text direction that runs against the screen axis. A left-aligned box 100 long, turned
// upside down, ends at its anchor and so moves by -100, while a right-aligned one stays at 0.
constexpr TTriple kBackRev{-2, -1, 0};  // - {1, 1/2, 0}
constexpr TTriple kFwd{0, 1, 2};        // + {0, 1/2, 1}
// Pushes away from the aligned edge into the box: + at left or top, nothing when centred, - at
// right or bottom. kOut is its mirror for directions that run against the axis.
constexpr TTriple kIn{1, 0, -1};
constexpr TTriple kOut{-1, 0, 1};
// Applies the padding for every alignment, centred included, unlike kIn and kOut.
constexpr TTriple kPlus{1, 1, 1};
constexpr TTriple kMinus{-1, -1, -1};

// Short names for TTerm::byVert, to keep the tables readable; kPX and kPY do the same for
// TTerm::pad.
constexpr bool H = false, V = true;
constexpr uint8_t kPX = 0, kPY = 1;

// Box placement; lengths W (along the text) and H (across it).
constexpr TRules kAlignRect{{
    {{H, 0, kBack, kPX, kNone}, {V, 1, kBack, kPY, kNone}},
    {{V, 1, kBack, kPX, kNone}, {H, 0, kBackRev, kPY, kNone}},
    {{H, 0, kBackRev, kPX, kNone}, {V, 1, kBackRev, kPY, kNone}},
    {{V, 1, kBackRev, kPX, kNone}, {H, 0, kBack, kPY, kNone}},
}};

// Text origin moved with the placed box; length W.
constexpr TRules kPaddedOrigin{{
    {{H, 0, kBack, kPX, kPlus}, {V, 0, kNone, kPY, kIn}},
    {{V, 0, kNone, kPY, kIn}, {H, 0, kFwd, kPX, kMinus}},
    {{H, 0, kFwd, kPX, kMinus}, {V, 0, kNone, kPY, kOut}},
    {{V, 0, kNone, kPY, kOut}, {H, 0, kBack, kPX, kPlus}},
}};

// Anchor moved inwards along the text (px) and towards its bottom (py).
constexpr TRules kAnchorOffset{{
    {{H, 0, kNone, kPX, kIn}, {V, 0, kNone, kPY, kIn}},
    {{V, 0, kNone, kPY, kIn}, {H, 0, kNone, kPX, kOut}},
    {{H, 0, kNone, kPX, kOut}, {V, 0, kNone, kPY, kOut}},
    {{V, 0, kNone, kPY, kOut}, {H, 0, kNone, kPX, kIn}},
}};

// Text origin from an anchor; lengths tw and th.
constexpr TRules kAlignedOrigin{{
    {{H, 0, kBack, kPX, kIn}, {V, 1, kBack, kPY, kIn}},
    {{V, 1, kBack, kPY, kIn}, {H, 0, kFwd, kPX, kOut}},
    {{H, 0, kFwd, kPX, kOut}, {V, 1, kFwd, kPY, kOut}},
    {{V, 1, kFwd, kPY, kOut}, {H, 0, kBack, kPX, kIn}},
}};

// Origin of a turned box; lengths: its screen extents along X and Y.
constexpr TRules kRotatedOrigin{{
    {{H, 0, kBack, kPX, kPlus}, {V, 1, kBack, kPY, kPlus}},
    {{V, 0, kBack, kPY, kPlus}, {H, 1, kFwd, kPX, kMinus}},
    {{H, 0, kFwd, kPX, kMinus}, {V, 1, kFwd, kPY, kMinus}},
    {{V, 0, kFwd, kPY, kMinus}, {H, 1, kBack, kPX, kPlus}},
}};

// Start of a run of length s.
constexpr TRules kShiftByAlign{{
    {{H, 0, kBack, kPX, kIn}, {H, 0, kNone, kPY, kPlus}},
    {{H, 0, kNone, kPY, kPlus}, {H, 0, kFwd, kPX, kOut}},
    {{H, 0, kFwd, kPX, kOut}, {H, 0, kNone, kPY, kMinus}},
    {{H, 0, kNone, kPY, kMinus}, {H, 0, kBack, kPX, kIn}},
}};

// Half of an integer truncates towards zero; half of a single is exact.
template <typename T>
T Term(const TTerm& t, TKZVHorzAlign aHorz, TKZVVertAlign aVert, T len0, T len1, T padX, T padY) {
    // A triple has no column for haJustify, so it shares column 0 with the left alignment.
    const int col =
        t.byVert ? static_cast<int>(aVert) : (aHorz == TKZVHorzAlign::haJustify ? 0 : static_cast<int>(aHorz));
    const T len = t.len == 0 ? len0 : len1;
    const int c = t.halves[col];
    // Splits c into whole lengths and a leftover half, so that a full length stays exact for
    // integers. With len 5, c = -2 gives -5 and c = -1 gives -2; multiplying c by len / 2 would
    // turn the first into -4.
    return static_cast<T>(c / 2) * len + static_cast<T>(c % 2) * (len / 2) +
           static_cast<T>(t.pads[col]) * (t.pad == kPX ? padX : padY);
}

// Adds to aX and aY instead of setting them, so the caller has to load the anchor first. The angle
// is used as an index without a check.
template <typename T>
void Place(const TRules& rules, TKZVAngle aAngle, TKZVHorzAlign aHorz, TKZVVertAlign aVert, T& aX, T& aY, T len0,
           T len1, T padX, T padY) {
    const TRule& r = rules[static_cast<int>(aAngle)];
    aX += Term(r.x, aHorz, aVert, len0, len1, padX, padY);
    aY += Term(r.y, aHorz, aVert, len0, len1, padX, padY);
}

bool Turned(TKZVAngle aAngle) { return aAngle == TKZVAngle::ag90 || aAngle == TKZVAngle::ag270; }

// Places a normalised box (anchor at its top-left) and returns the new left,
// top and size, in the arithmetic of T.
template <typename T>
void AlignBox(T& left, T& top, T& width, T& height, TKZVHorzAlign aHorz, TKZVVertAlign aVert, TKZVAngle aAngle) {
    // kAlignRect expects the lengths of the unturned box, so they are taken before the swap below.
    const T w = width, h = height;
    Place<T>(kAlignRect, aAngle, aHorz, aVert, left, top, w, h, 0, 0);
    // A quarter turn exchanges the sides. A box of 100 x 20 anchored left/top at (0, 0) with ag90
    // gets the offset (0, -100) and becomes 20 wide and 100 high.
    if (Turned(aAngle)) std::swap(width, height);
}

// Orders the edges so that the size is not negative: left 10 with width -4 becomes left 6 with
// width 4. The top-left corner then is the anchor that AlignBox needs.
QRectF Normalised(const QRectF& r) {
    return QRectF(QPointF(std::min(r.left(), r.right()), std::min(r.top(), r.bottom())),
                  QPointF(std::max(r.left(), r.right()), std::max(r.top(), r.bottom())));
}

// Nutri-Score: the direction of the row of letters, by style and angle.
struct TDir {
    // Holds unit steps in kNutriDir and 0/1 multiples of the size in kTitleCorner.
    int8_t dx, dy;
};
// In each entry exactly one of dx and dy is non-zero; the cell functions rely on this to tell the
// axis and the sense of the row. The second style equals the first one turned by a further
// quarter.
constexpr std::array<std::array<TDir, 4>, 2> kNutriDir{{
    {{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}},
    {{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}},
}};

TDir NutriDir(TKZVNutriType aNutriType, TKZVAngle aAngle) {
    return kNutriDir[static_cast<int>(aNutriType)][static_cast<int>(aAngle)];
}

// Corner where the title starts: multiples of width and height.
constexpr std::array<std::array<TDir, 4>, 2> kTitleCorner{{
    {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
    {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
}};

// Sets aX and aY outright, so their old values don't matter. The entry {0, 1} gives the left edge
// and aTop + aHeight, the bottom-left corner.
template <typename T>
void TitleCorner(T& aX, T& aY, TKZVAngle aAngle, TKZVNutriType aNutriType, T aHeight, T aWidth, T aTop, T aLeft) {
    const TDir c = kTitleCorner[static_cast<int>(aNutriType)][static_cast<int>(aAngle)];
    aX = aLeft + c.dx * aWidth;
    aY = aTop + c.dy * aHeight;
}

// The title third: which side moves (0 top, 1 left, 2 bottom, 3 right).
constexpr std::array<std::array<uint8_t, 4>, 2> kTitleCut{{{0, 1, 2, 3}, {1, 2, 3, 0}}};

}  // namespace

// Integer version: a centred box with width 101 moves left by 50, as the half is truncated.
void KZVAlignRect(TKZVRect& aRect, TKZVHorzAlign aHorz, TKZVVertAlign aVert, TKZVAngle aAngle) {
    aRect.NormalizeRect();
    int64_t left = aRect.Left, top = aRect.Top, width = aRect.GetWidth(), height = aRect.GetHeight();
    AlignBox(left, top, width, height, aHorz, aVert, aAngle);
    aRect = TKZVRect::Create(left, top, left + width, top + height);
}

// Calculates in float, so the result has single precision although QRectF stores doubles.
void KZVAlignRectF(QRectF& aRect, TKZVHorzAlign aHorz, TKZVVertAlign aVert, TKZVAngle aAngle) {
    const QRectF r = Normalised(aRect);
    auto left = static_cast<float>(r.left()), top = static_cast<float>(r.top());
    auto width = static_cast<float>(r.width()), height = static_cast<float>(r.height());
    AlignBox(left, top, width, height, aHorz, aVert, aAngle);
    aRect = QRectF(left, top, width, height);
}

void KZVAlignRectFPadded(QRectF& aRect, TKZVHorzAlign aHorz, TKZVVertAlign aVert, float aPadX, float aPadY,
                         TKZVAngle aAngle, float& aX, float& aY) {
    // Read before KZVAlignRectF replaces aRect, because a quarter turn swaps width and height
    // there. The absolute value covers a rectangle with flipped edges.
    const auto w = static_cast<float>(std::abs(aRect.width()));
    KZVAlignRectF(aRect, aHorz, aVert, aAngle);
    // kPaddedOrigin uses only the first length, hence the 0 for the second. Unturned and
    // right-aligned, with w 100 and aPadX 2, aX moves by -98.
    Place<float>(kPaddedOrigin, aAngle, aHorz, aVert, aX, aY, w, 0, aPadX, aPadY);
}

void KZVAnchorOffset(TKZVHorzAlign aHorz, TKZVVertAlign aVert, TKZVAngle aAngle, float& aX, float& aY, float aPadX,
                     float aPadY) {
    // Both lengths are 0 because kAnchorOffset holds paddings alone; a centred direction leaves
    // its coordinate unchanged.
    Place<float>(kAnchorOffset, aAngle, aHorz, aVert, aX, aY, 0, 0, aPadX, aPadY);
}

// Takes height before width, aPadY before aPadX and aCY before aCX, the reverse of KZVAlignPos, so
// swapped arguments would compile unnoticed. A text of 40 x 10 centred both ways on (100, 50)
// starts at (80, 45), and its padding has no effect.
void KZVAlignedOrigin(float& aX, float& aY, TKZVHorzAlign aHorz, TKZVAngle aAngle, TKZVVertAlign aVert, float aHeight,
                      float aWidth, float aPadY, float aPadX, float aCY, float aCX) {
    aX = aCX;
    aY = aCY;
    Place<float>(kAlignedOrigin, aAngle, aHorz, aVert, aX, aY, aWidth, aHeight, aPadX, aPadY);
}

// Uses the same table as KZVAlignedOrigin but in integers: a width of 41, centred, shifts by 20
// and not 20.5.
void KZVAlignPos(int32_t& aX, int32_t& aY, int32_t aCX, int32_t aCY, int32_t aPadX, int32_t aPadY, int32_t aWidth,
                 int32_t aHeight, TKZVHorzAlign aHorz, TKZVVertAlign aVert, TKZVAngle aAngle) {
    aX = aCX;
    aY = aCY;
    Place<int32_t>(kAlignedOrigin, aAngle, aHorz, aVert, aX, aY, aWidth, aHeight, aPadX, aPadY);
}

void KZVRotatedOrigin(float& aX, float& aY, TKZVHorzAlign aHorz, TKZVVertAlign aVert, TKZVAngle aAngle, float aPadX,
                      float aPadY, float aWidth, float aHeight) {
    // The lengths are screen extents, so kRotatedOrigin pairs x with aWidth and y with aHeight at
    // every angle, where kAlignRect exchanges them for quarter turns. Padding counts even when
    // centred: unturned, width 40 and aPadX 2 give -20 + 2 = -18.
    Place<float>(kRotatedOrigin, aAngle, aHorz, aVert, aX, aY, aWidth, aHeight, aPadX, aPadY);
}

void KZVShiftByAlign(float& aX, float& aY, TKZVHorzAlign aHorz, float aPadX, float aPadY, float aWidth,
                     TKZVAngle aAngle) {
    // kShiftByAlign picks all its columns by the horizontal alignment, so vaTop is a mere filler,
    // as is the second length of 0.
    Place<float>(kShiftByAlign, aAngle, aHorz, TKZVVertAlign::vaTop, aX, aY, aWidth, 0, std::max(aPadX, 0.0f),
                 std::max(aPadY, 0.0f));
}

void KZVShiftByAngleF(float& aX, float& aY, TKZVAngle aAngle, TKZVNutriType aNutriType, float aHeight, float aWidth,
                      float aTop, float aLeft) {
    TitleCorner(aX, aY, aAngle, aNutriType, aHeight, aWidth, aTop, aLeft);
}

void KZVShiftByAngle(int32_t& aX, int32_t& aY, TKZVAngle aAngle, TKZVNutriType aNutriType, int32_t aHeight,
                     int32_t aWidth, int32_t aTop, int32_t aLeft) {
    TitleCorner(aX, aY, aAngle, aNutriType, aHeight, aWidth, aTop, aLeft);
}

// Returns the room for all five cells together, not yet divided: a row 120 long with gaps of 5
// gives 100.
float KZVNutriCellSize(const QRectF& aRect, TKZVAngle aAngle, TKZVNutriType aNutriType, float aGap) {
    const bool alongX = NutriDir(aNutriType, aAngle).dx != 0;
    return static_cast<float>(alongX ? aRect.width() : aRect.height()) - 4 * aGap;
}

void KZVNutriCells(const QRectF& aRect, QRectF& aCell, float& aSize, TKZVNutriType aNutriType, TKZVAngle aAngle) {
    const TDir d = NutriDir(aNutriType, aAngle);
    const bool alongX = d.dx != 0;
    // One of the two is 0, so the sum is the sign of the direction: positive means rightwards or
    // downwards.
    const bool forward = d.dx + d.dy > 0;
    const auto lo = static_cast<float>(alongX ? aRect.left() : aRect.top());
    const auto hi = static_cast<float>(alongX ? aRect.right() : aRect.bottom());
    const auto side = static_cast<float>(alongX ? aRect.top() : aRect.left());
    const auto across = static_cast<float>(alongX ? aRect.height() : aRect.width());
    float along = 0, inset = 0;
    // The rectangle is too thin for the wanted size, so the cell takes its full thickness and the
    // caller gets the smaller size back through aSize. For 100 x 12 and a wanted 20, the size
    // becomes 12 and the row starts (100 - 60) / 2 = 20 in from the end; gaps are not counted
    // here.
    if (across <= aSize) {
        aSize = across;
        along = (hi - lo - 5 * aSize) / 2;  // the row of five is centred
    } else {
        // The cell fits and is centred across the row only: thickness 30 and size 20 leave 5 on
        // each side, and the row starts right at the end of the rectangle.
        inset = (across - aSize) / 2;
    }
    // QRectF wants the smaller coordinate, so a row that runs left or up steps back from the far
    // end by one cell size as well.
    const float start = forward ? lo + along : hi - along - aSize;
    aCell = alongX ? QRectF(start, side + inset, aSize, aSize) : QRectF(side + inset, start, aSize, aSize);
}

// Moves the cell along the row by aStep, which has to include the cell size if cells are not to
// overlap. For a row running up, a step of 24 lowers y by 24, and with aBack raises it by 24.
void KZVNutriShift(QRectF& aCell, TKZVAngle aAngle, TKZVNutriType aNutriType, bool aBack, float aStep) {
    const TDir d = NutriDir(aNutriType, aAngle);
    const float step = aBack ? -aStep : aStep;
    aCell.translate(d.dx * step, d.dy * step);
}

void KZVNutriHighlight(QRectF& aRect, TKZVAngle aAngle, TKZVNutriType aNutriType) {
    // Sizes are read before an edge moves. In each case two thirds remain: with height 90, case 0
    // moves the top down by 30, and case 2 puts the bottom 60 below the top.
    const auto w = static_cast<float>(aRect.width()), h = static_cast<float>(aRect.height());
    switch (kTitleCut[static_cast<int>(aNutriType)][static_cast<int>(aAngle)]) {
        case 0: aRect.setTop(aRect.top() + h / 3); break;
        case 1: aRect.setLeft(aRect.left() + w / 3); break;
        case 2: aRect.setBottom(aRect.top() + 2 * h / 3); break;
        default: aRect.setRight(aRect.left() + 2 * w / 3); break;
    }
}

namespace {

// Caption of a horizontal or vertical line: the origins as multiples of
// [tw/2, fh/2, ascent, descent, (ascent + descent)/2] added to the midpoint.
using TCoefs = std::array<int8_t, 5>;

// One way to set a caption on an axis-parallel line. The coefficients are relative to the
// midpoint, so the same entry serves any line length and font size.
struct TCaption {
    bool upright;       // text angle -pi/2, else 0
    TCoefs txtX, txtY;  // text origin (exact halves)
    TCoefs boxX, boxY;  // text box origin (integer halves)
    uint8_t gapLen;     // half-length of the gap: 0 none, 1 tw, 2 fh
    bool gapOnY;        // the gap runs along Y
};

constexpr TCoefs kZero{0, 0, 0, 0, 0};
constexpr TCoefs kLeftHalf{-1, 0, 0, 0, 0};
// Used for Y with upright text. It reads upwards, so with tw 40 it starts 20 below the midpoint
// and ends 20 above it.
constexpr TCoefs kDownHalf{1, 0, 0, 0, 0};
// Moves the box back by half its line height, so that it straddles the line.
constexpr TCoefs kMidUp{0, 0, 0, 0, -1};

// By TKZVTextPos, for a horizontal line.
constexpr std::array<TCaption, 6> kHorzCaption{{
    {false, kLeftHalf, {0, 0, 0, -1, 0}, kLeftHalf, {0, 0, -1, -1, 0}, 0, false},
    {false, kLeftHalf, {0, 0, 1, 0, 0}, kLeftHalf, kZero, 0, false},
    {false, kLeftHalf, {0, 0, 0, 1, 0}, kLeftHalf, kMidUp, 1, false},
    {false, kLeftHalf, {0, 0, 0, 1, 0}, kLeftHalf, kMidUp, 1, false},
    {false, kLeftHalf, {0, 0, 0, 1, 0}, kLeftHalf, kMidUp, 1, false},
    {true, {0, -1, 1, -1, 0}, kDownHalf, kMidUp, kDownHalf, 2, false},
}};

// By TKZVTextPos, for a vertical line.
constexpr std::array<TCaption, 6> kVertCaption{{
    {true, {0, 0, 0, -1, 0}, kDownHalf, {0, 0, -1, -1, 0}, kDownHalf, 0, true},
    {true, {0, 0, 1, 0, 0}, kDownHalf, kZero, kDownHalf, 0, true},
    {true, {0, 0, 0, 1, 0}, kDownHalf, kMidUp, kDownHalf, 1, true},
    {true, {0, 0, 0, 1, 0}, kDownHalf, kMidUp, kDownHalf, 1, true},
    {false, kLeftHalf, {0, -1, 1, -1, 0}, kLeftHalf, kMidUp, 2, true},
    {true, {0, 0, 0, 1, 0}, kDownHalf, kMidUp, kDownHalf, 1, true},
}};

// Multiplies entries of equal index, so the order of the coefficients and of the arrays built in
// AxisCaption must stay the same.
template <typename T>
T Combine(const TCoefs& c, const std::array<T, 5>& v) {
    T sum = 0;
    for (size_t i = 0; i < c.size(); ++i) sum += c[i] * v[i];
    return sum;
}

// The zeros matter: a caption without a gap leaves the four gap fields untouched, and
// KZVArrowTextPos hands them out as 0.
struct TCaptionOut {
    int64_t g1x = 0, g1y = 0, g2x = 0, g2y = 0, txtX = 0, txtY = 0, boxX = 0, boxY = 0;
    float angle = 0;
};

// The line's gap from a to b, with a the end nearer P1.
void SetGap(TCaptionOut& o, double ax, double ay, double bx, double by, bool swap) {
    if (swap) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    o.g1x = KZVRound(ax), o.g1y = KZVRound(ay), o.g2x = KZVRound(bx), o.g2y = KZVRound(by);
}

void AxisCaption(TCaptionOut& o, const TCaption& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t fh,
                 int32_t tw, int32_t asc, int32_t desc) {
    const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
    const std::array<double, 5> exact{tw / 2.0, fh / 2.0, double(asc), double(desc), (double(asc) + desc) / 2.0};
    // The integer twin of the array above, with halves truncated. The sum of ascent and descent is
    // widened first so that it can't overflow 32 bits.
    const std::array<int64_t, 5> whole{tw / 2, fh / 2, asc, desc, (int64_t(asc) + desc) / 2};
    o.angle = c.upright ? static_cast<float>(-std::numbers::pi / 2) : 0.0f;
    // The text origin is rounded once, from exact halves, while the box origin adds halves already
    // truncated. With the midpoint at 100 and tw 41 the text has 79.5 before rounding and the box
    // has 80, so the two may differ by one.
    o.txtX = KZVRound(mx + Combine(c.txtX, exact));
    o.txtY = KZVRound(my + Combine(c.txtY, exact));
    o.boxX = (x1 + x2) / 2 + Combine(c.boxX, whole);
    o.boxY = (y1 + y2) / 2 + Combine(c.boxY, whole);
    if (c.gapLen == 0) return;
    const double g = c.gapLen == 1 ? exact[0] : exact[1];
    const double gx = c.gapOnY ? 0 : g, gy = c.gapOnY ? g : 0;
    // The gap is built from the lower to the higher coordinate; when P1 lies at the higher end,
    // the ends are swapped so that the first one stays on its side.
    SetGap(o, mx - gx, my - gy, mx + gx, my + gy, c.gapOnY ? y1 > y2 : x1 > x2);
}

// Sloped line: where it leaves the box of half extents (hx, hy) about its midpoint.
void BoxGap(TCaptionOut& o, int64_t x1, int64_t y1, int64_t x2, int64_t y2, double hx, double hy) {
    // Treats the line as running from left to right, whichever end P1 is. Both differences must be
    // non-zero because they are divisors below; KZVArrowTextPos has dealt with axis-parallel lines
    // before it calls this.
    const double dx = std::abs(double(x2 - x1)), dy = double(x2 > x1 ? y2 - y1 : y1 - y2);
    // The smaller ratio belongs to the box side that the line meets first. From (0, 0) to (200,
    // 100) with half extents 20 and 5, t is min(0.1, 0.05) = 0.05, and the gap runs from (90, 45)
    // to (110, 55).
    const double t = std::min(hx / dx, hy / std::abs(dy));
    const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
    SetGap(o, mx - t * dx, my - t * dy, mx + t * dx, my + t * dy, x1 > x2);
}

void SlopedCaption(TCaptionOut& o, TKZVTextPos aTextPos, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t tw,
                   int32_t asc, int32_t desc) {
    // atan stays between -pi/2 and pi/2, so the text reads from left to right even if P1 is the
    // right end. x1 and x2 must differ.
    o.angle = static_cast<float>(std::atan(double(y2 - y1) / double(x2 - x1)));
    const double c = std::cos(double(o.angle)), s = std::sin(double(o.angle));
    const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0, half = tw / 2.0;
    const double gax = mx - half * c, gay = my - half * s;
    // The gap is as long as the text and is set for every text position that gets here, above and
    // below included.
    SetGap(o, gax, gay, mx + half * c, my + half * s, x1 > x2);
    // Offsets along the normal (s, -c): box origin and text origin.
    const double S = double(asc) + desc;
    // These are the values for text in the middle of the line; a positive offset points up. In all
    // three cases the baseline lies one ascent below the box top: with ascent 16 and descent 4 the
    // pairs are 10 and -6 in the middle, 20 and 4 above, 0 and -16 below.
    double boxOff = S / 2, txtOff = -(double(asc) - desc) / 2;
    if (aTextPos == TKZVTextPos::tpAbove) boxOff = S, txtOff = desc;
    if (aTextPos == TKZVTextPos::tpBelow) boxOff = 0, txtOff = -double(asc);
    // Starts from the same rounded point as the left end of the gap, then adds a separately
    // rounded offset; the text origin below is rounded once as a whole.
    o.boxX = KZVRound(gax) + KZVRound(boxOff * s);
    o.boxY = KZVRound(gay) + KZVRound(-boxOff * c);
    o.txtX = KZVRound(gax + txtOff * s);
    o.txtY = KZVRound(gay - txtOff * c);
}

}  // namespace

void KZVArrowTextPos(int32_t aHeight, int32_t aWidth, int32_t aAscent, int64_t aX1, int64_t aY1, int64_t aX2,
                     int64_t aY2, int32_t aDescent, TKZVTextPos aTextPos, int64_t& aGap1X, int64_t& aGap1Y,
                     int64_t& aGap2X, int64_t& aGap2Y, int64_t& aTxtX, int64_t& aTxtY, int64_t& aPTxtX, int64_t& aPTxtY,
                     float& aAngle) {
    TCaptionOut o;
    // Index into both caption tables, which have six entries each; it is not range-checked.
    const auto pos = static_cast<size_t>(aTextPos);
    const auto axis = [&](const TCaption& c) {
        AxisCaption(o, c, aX1, aY1, aX2, aY2, aHeight, aWidth, aAscent, aDescent);
    };
    // Tested first, so a line whose two points coincide counts as horizontal. The sloped cases
    // further down can then rely on both coordinates being different.
    if (aY1 == aY2) {
        axis(kHorzCaption[pos]);
    } else if (aX1 == aX2) {
        axis(kVertCaption[pos]);
    } else if (aTextPos == TKZVTextPos::tpHorz) {
        // Flat text on a slope borrows the placement for a vertical line. BoxGap has to follow, as
        // it replaces the gap that this call made for a vertical line.
        axis(kVertCaption[pos]);
        BoxGap(o, aX1, aY1, aX2, aY2, aWidth / 2.0, aHeight / 2.0);
    } else if (aTextPos == TKZVTextPos::tpVert) {
        axis(kHorzCaption[pos]);
        // The text stands upright here, so its height is the extent along X and its width the
        // extent along Y.
        BoxGap(o, aX1, aY1, aX2, aY2, aHeight / 2.0, aWidth / 2.0);
    } else {
        SlopedCaption(o, aTextPos, aX1, aY1, aX2, aY2, aWidth, aAscent, aDescent);
    }
    aGap1X = o.g1x, aGap1Y = o.g1y, aGap2X = o.g2x, aGap2Y = o.g2y;
    aTxtX = o.txtX, aTxtY = o.txtY, aPTxtX = o.boxX, aPTxtY = o.boxY;
    aAngle = o.angle;
}

double KZVMedian(std::vector<double>& aValues) {
    std::sort(aValues.begin(), aValues.end());
    const size_t n = aValues.size();
    if (n == 0) return 0;
    if (n % 2 == 1) return aValues[n / 2];
    // For 1, 2, 3, 4 the middle pair has the indices 1 and 2, which gives 2.5.
    return (aValues[n / 2 - 1] + aValues[n / 2]) / 2;
}

namespace {

// Spin steps by unit: the step grows with the drawing scale past each limit.
struct TSpinSteps {
    // Must be ascending, as the number of limits reached serves as the index into steps, which
    // therefore has one entry more.
    std::array<int32_t, 3> limits;
    std::array<float, 4> steps;
};

constexpr std::array<TSpinSteps, 7> kSpinSteps{{
    {{10, 20, 50}, {0.1f, 0.1f, 0.1f, 0.1f}},      // unMM
    {{10, 20, 50}, {0.05f, 0.05f, 0.05f, 0.05f}},  // unINCH
    {{10, 20, 50}, {0.1f, 0.1f, 0.1f, 0.1f}},      // unCM
    {{10, 20, 50}, {0.1f, 0.2f, 0.5f, 1.0f}},      // unDM
    {{50, 100, 500}, {0.1f, 0.2f, 0.5f, 1.0f}},    // unM
    {{50, 100, 500}, {0.1f, 0.2f, 0.5f, 1.0f}},    // unFt
    {{50, 100, 500}, {0.1f, 0.2f, 0.5f, 1.0f}},    // unYd
}};

}  // namespace

// Called by TKZVInsRow::Spin with its current property number, so the keys line up with the others
// of that property.
void KZVSetPropSpinFloat(TJson& aRow, int n, TKZVUnits aUnits, int64_t aMin, int64_t aMax, int32_t aDrawS) {
    const std::string num = std::to_string(n);
    KZVJson::Put(aRow, "F" + num, "0.00 " + KZVUnitName(aUnits, false));
    KZVJson::Put(aRow, "FE" + num, "0.00");
    KZVJson::PutSingle(aRow, "M" + num, KZVBaseToUnit(aUnits, aMin));
    KZVJson::PutSingle(aRow, "X" + num, KZVBaseToUnit(aUnits, aMax));
    const TSpinSteps& s = kSpinSteps[static_cast<size_t>(aUnits)];
    // A limit counts as soon as it is equalled. For unM at scale 100, the limits 50 and 100 are
    // reached and 500 is not, so the index is 2 and the step 0.5; below 50 it is 0 and the step
    // 0.1.
    const auto step = std::count_if(s.limits.begin(), s.limits.end(), [&](int32_t l) { return aDrawS >= l; });
    KZVJson::PutSingle(aRow, "I" + num, s.steps[static_cast<size_t>(step)]);
}
