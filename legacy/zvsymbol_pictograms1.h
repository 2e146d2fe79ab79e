#pragma once

#include "legacy/zvsymbol_pictogram.h"

// Pictograms 1 to 16: marks of conformity and recycling, hazard and radio signs.
// One row per step: figure, geometry (coordinates from the corner of the
// square), outline (width, colour), fill. Included by the pictogram index only.

namespace zvpictograms {

using enum TZVPictoShape;
using P = TZVPictoPen;
using F = TZVPictoFill;

// clang-format off
// The triangle of the warning signs.
inline constexpr std::string_view kWarningTriangle =
    "(50%, 8%) (95%, 88%) (5%, 88%) (50%, 8%)";

// 1. Recycling mark of two interlocking arrows: a disc in the fore colour.
inline constexpr TZVPictoStep kPictogram1[] = {
    {Ellipse, "(0, 0) to (S, S)", P::Color, "1", F::Color},
    {PathBezier, "(d2, 0) (S+d20, d10) (S+d20, S-d5) (d2, S-d5) (d2, S-d5) (d2, S-d5) (d2, S-d10) (7d20, S-d10) (5d20, S-d5) (d5, S-6d20-h20) (5d20, S-9d20) (7d20, 9d20) (d2, 9d20) (d2, 9d20) (d2, 9d20) (d2, 11d20) (13d20, S-9d20) (S-5d20, S-11d20) (S-d5, 6d20+h20) (S-5d20, d5) (S-7d20, d10) (d2, d10) (d2, d10) (d2, d10) (d2, d5) (-d20, d5) (-d20, S-d10) (d2, S) (-d6, S-d40) (-d6, d40) (d2, 0)", P::Color, "1", F::BackColor},
};

// 2. Conformity mark: the letters C and E.
inline constexpr TZVPictoStep kPictogram2[] = {
    {PathBezier, "(d2-d8, d4) (d2-d8, d4) (d2-d8, d4) (d2-d8, d8+d40) (-d8, d8) (-d8, S-d8) (d2-d8, S-d8-d40) (d2-d8, S-d8-d40) (d2-d8, S-d8-d40) (d2-d8, S-d4) (0, S-d4) (0, d4) (d2-d8, d4)", P::Color, "1", F::Color},
    {PathBezier, "(S-d40, d4) (S-d40, d4) (S-d40, d4) (S-d40, d8+d40) (d2-d40, d8) (d2-d40, S-d8) (S-d40, S-d8-d40) (S-d40, S-d8-d40) (S-d40, S-d8-d40) (S-d40, S-d4) (S-d4+d40, S-d4) (S-d4-d40, S-d4-d8) (S-d4-d20, d2+d20) (S-d4-d20, d2+d20) (S-d4-d20, d2+d20) (S-d10, d2+d20) (S-d10, d2+d20) (S-d10, d2+d20) (S-d10, d2-d20) (S-d10, d2-d20) (S-d10, d2-d20) (S-d4-d20, d2-d20) (S-d4-d40, d4+d8) (S-d4+d40, d4) (S-d40, d4)", P::Color, "1", F::Color},
};

// 3. The letter F beside two concentric open rings, masked on the right.
inline constexpr TZVPictoStep kPictogram3[] = {
    {Ellipse, "(d4+d12, d5) to (d4+3d5+d12, S-d5)", P::Color, "d14", F::None},
    {Rectangle, "(S-d4, d5+d8) to (S-1, S-d5-d8)", P::None, "", F::Knockout},
    {Ellipse, "(d4+d8+d12, d5+d8) to (d4+3d5-d8+d12, S-d5-d8)", P::Color, "d14", F::None},
    {Rectangle, "(S-d3, d5+d8+d16) to (S-1, S-d5-d8-d16)", P::None, "", F::Knockout},
    {PathBezier, "(-h14+d20, S-d5+h14) (-h14+d20, S-d5+h14) (-h14+d20, S-d5+h14) (h10+d20, S-d5+h14) (h10+d20, S-d5+h14) (h10+d20, S-d5+h14) (h10+d20, S-d5+h14-w3) (h10+d20, S-d5+h14-w3) (h10+d20, S-d5+h14-w3) (d3, S-d5+h14-w3) (d3, S-d5+h14-w3) (d3, S-d5+h14-w3) (d3, S-d5-h14-w3) (d3, S-d5-h14-w3) (d3, S-d5-h14-w3) (h10+d20, S-d5-h14-w3) (h10+d20, S-d5-h14-w3) (h10+d20, S-d5-h14-w3) (h10+d20, d5+h10) (h10+d20, d5+h10) (h10+d20, d5+h10) (d3-d16+d20, d5+h10) (d3-d16+d20, d5+h10) (d3-d16+d20, d5+h10) (d3-d16+d20, d5-h14) (d3-d16+d20, d5-h14) (d3-d16+d20, d5-h14) (h10+d20, d5-h14) (d20, d5-h14) (-h14+d20, d5) (-h14+d20, d5+h10) (-h14+d20, d5+h10) (-h14+d20, d5+h10) (-h14+d20, S-d5+h14)", P::Color, "1", F::Color},
};

// 4. Crossed-out wheeled waste bin: lid bar, lid, handle, body, wheel, and a cross over the whole square.
inline constexpr TZVPictoStep kPictogram4[] = {
    {Line, "(9d20, d10) to (S-9d20, d10)", P::Color, "d20", F::None},
    {Ellipse, "(5d20, d10) to (S-5d20, 6d20)", P::Color, "d40", F::BackColor},
    {Line, "(7d20, S-d10) to (7d20, S-d20)", P::Color, "d40", F::None},
    {Line, "(S-4d20, 7d20) to (S-7d20, 7d20)", P::Color, "d40", F::None},
    {Polygon, "(6d20, S-d10) (5d20, 4d20) (S-5d20, 4d20) (S-6d20, S-d10) (6d20, S-d10)", P::Color, "d40", F::BackColor},
    {Line, "(9d20, 7d20) to (S-9d20, 7d20)", P::Color, "d40", F::None},
    {Ellipse, "(S-8d20, S-3d20) to (S-6d20, S-d20)", P::Color, "d40", F::BackColor},
    {Line, "(d10, d10) to (S-d10, S-d10)", P::Color, "d20", F::None},
    {Line, "(S-d10, d10) to (d10, S-d10)", P::Color, "d20", F::None},
};

// 5. Diagonal cross in a framed square.
inline constexpr TZVPictoStep kPictogram5[] = {
    {Rectangle, "(0, 0) to (S, S)", P::Color, "d20", F::BackOrNone},
    {Polygon, "(71%, 15%) (71%, 15%) (85%, 29%) (64%, 50%) (85%, 71%) (71%, 85%) (50%, 64%) (29%, 85%) (15%, 71%) (36%, 50%) (15%, 29%) (29%, 15%) (50%, 36%) (71%, 15%)", P::Color, "1", F::Color},
};

// 6. Exclamation mark in a ring.
inline constexpr TZVPictoStep kPictogram6[] = {
    {Ellipse, "(d12, d12) to (S-d12, S-d12)", P::Color, "d10", F::BackOrNone},
    {Polygon, "(d2-d20, d5) (d2+d20, d5) (d2+d20, d2+d8) (d2-d20, d2+d8)", P::Color, "1", F::Color},
    {Polygon, "(d2-d20, S-d5-d10) (d2+d20, S-d5-d10) (d2+d20, S-d5) (d2-d20, S-d5)", P::Color, "1", F::Color},
};

// 7. Person throwing litter into a basket.
inline constexpr TZVPictoStep kPictogram7[] = {
    {Polygon, "(d2-d8, S-d16) (d4-d40, S-d4-d16) (d4-d16, S-d16) (d16, d2) (d4, d2) (d16, d2-d16) (d8, d4) (S-d4-d16, d4-d16) (d2-d8, d4+d16) (d4+d16, d2)", P::Color, "1", F::Color},
    {Ellipse, "(d8, d40) to (d4+3d40, d4-d40)", P::Color, "1", F::Color},
    {PathBezier, "(d2+d16, d4+d16) (d2+d8, d2-d8) (S-d4, d2-d8) (S-d8-d16, d4+d16) (S-d8-d16, d2-d8) (S-d8-2d40, d2-3d40) (S-d8, d2-d16) (S-d4+2d40, d2) (S-d4-d16, d2) (d2+d8, d2-d16) (d2+3d40, d2-3d40) (d2+2d40, d4+d8) (d2+d16, d4+d16)", P::Color, "d40", F::None},
    {Line, "(d2+d8, d2) to (S-d4-d16, S-d16)", P::Color, "d40", F::None},
    {Line, "(S-d8-d16, d2) to (S-d4, S-d16)", P::Color, "d40", F::None},
    {Line, "(d2+d40, d2+d16) to (S-d16-d40, d2+d16)", P::Color, "d40", F::None},
    {Line, "(d2+d16, S-d4-d16) to (S-d8, S-d4-d16)", P::Color, "d40", F::None},
    {Line, "(d2+d16+d40, S-d4+d16) to (S-d8-d40, S-d4+d16)", P::Color, "d40", F::None},
    {Polyline, "(d2, d2) (S-d16, d2) (S-d8-d16, S-d16) (d2+d8, S-d16) (d2, d2)", P::Color, "d40", F::None},
};

// 8. Warning triangle with rounded corners, filled, with an exclamation mark cut out in the back colour.
inline constexpr TZVPictoStep kPictogram8[] = {
    {PathBezier, "(d2-d8, d8) (d2-d16, 0) (d2+d16, 0) (d2+d8, d8) (d2+d8, d8) (d2+d8, d8) (S-d16, S-d4) (S, S-d8) (S-d16, S-d16) (S-d4+d16, S-d16) (S-d4, S-d16) (d4, S-d16) (d4-d16, S-d16) (d16, S-d16) (0, S-d8) (d16, S-d4) (d16, S-d4) (d16, S-d4) (d2-d8, d8)", P::Color, "1", F::Color},
    {Ellipse, "(d2-d10, S-d5-d8) to (d2+d10, S-d8)", P::BackColor, "1", F::BackColor},
    {PathBezier, "(d2+d40, d2+d8) (d2+d12, d4) (d2+d12, d4) (d2+d12, d4) (d2+d16, d8) (d2-d16, d8) (d2-d12, d4) (d2-d12, d4) (d2-d12, d4) (d2-d40, d2+d8) (d2-d40, d2+d8+d40) (d2+d40, d2+d8+d40) (d2+d40, d2+d8)", P::BackColor, "1", F::BackColor},
};

// 9. Warning triangle with a lightning flash.
inline constexpr TZVPictoStep kPictogram9[] = {
    {Polygon, kWarningTriangle, P::Color, "d20", F::BackOrNone},
    {Polygon, "(48%, 30%) (36%, 60%) (50%, 54%) (47%, 72%) (44%, 72%) (46%, 82%) (52%, 72%) (49%, 72%) (56%, 48%) (41%, 55%) (55%, 32%) (48%, 30%)", P::Color, "1", F::Color},
};

// 10. Warning triangle with a flame over a circle.
inline constexpr TZVPictoStep kPictogram10[] = {
    {Polygon, kWarningTriangle, P::Color, "d20", F::BackOrNone},
    {PathBezier, "(56%, 78%) (51%, 78%) (41%, 78%) (42%, 78%) (42%, 75%) (40%, 76%) (38%, 74%) (34%, 71%) (36%, 66%) (33%, 61%) (38%, 61%) (36%, 56%) (36%, 50%) (42%, 55%) (44%, 52%) (42%, 44%) (44%, 44%) (45%, 47%) (46%, 50%) (49%, 48%) (48%, 45%) (47%, 42%) (48%, 35%) (50%, 34%) (50%, 42%) (51%, 47%) (53%, 49%) (55%, 48%) (57%, 42%) (58%, 42%) (58%, 52%) (56%, 56%) (59%, 58%) (63%, 53%) (60%, 62%) (60%, 66%) (66%, 64%) (63%, 70%) (62%, 74%) (58%, 75%) (56%, 78%) (56%, 78%) (55%, 78%)", P::None, "", F::Color},
    {PathBezier, "(55%, 72%) (54%, 78%) (43%, 78%) (43%, 72%) (38%, 68%) (43%, 69%) (41%, 62%) (46%, 66%) (45%, 63%) (44%, 59%) (47%, 61%) (49%, 62%) (47%, 55%) (50%, 60%) (51%, 58%) (52%, 54%) (53%, 59%) (51%, 64%) (56%, 58%) (55%, 64%) (52%, 68%) (56%, 68%)", P::None, "", F::BackColor},
};

// 11. Flame over a bar in a framed square.
inline constexpr TZVPictoStep kPictogram11[] = {
    {Rectangle, "(0, 0) to (S, S)", P::Color, "d20", F::BackOrNone},
    {PathBezier, "(44%, 80%) (24%, 75%) (31%, 60%) (28%, 52%) (30%, 53%) (30%, 54%) (31%, 56%) (34%, 50%) (34%, 44%) (32%, 40%) (35%, 40%) (37%, 42%) (37%, 46%) (40%, 40%) (41%, 32%) (39%, 27%) (41%, 27%) (42%, 28%) (44%, 33%) (47%, 28%) (44%, 22%) (48%, 17%) (48%, 25%) (54%, 27%) (56%, 36%) (58%, 34%) (58%, 32%) (57%, 30%) (61%, 31%) (64%, 41%) (64%, 48%) (66%, 47%) (67%, 44%) (67%, 41%) (73%, 48%) (66%, 61%) (69%, 64%) (70%, 63%) (70%, 61%) (72%, 60%) (73%, 72%) (62%, 80%) (50%, 80%) (58%, 78%) (62%, 71%) (62%, 64%) (61%, 65%) (60%, 66%) (60%, 66%) (60%, 62%) (62%, 58%) (60%, 57%) (59%, 60%) (56%, 64%) (54%, 63%) (57%, 57%) (54%, 49%) (51%, 47%) (52%, 54%) (51%, 61%) (48%, 64%) (46%, 62%) (45%, 61%) (44%, 57%) (42%, 61%) (42%, 66%) (44%, 70%) (40%, 68%) (39%, 62%) (39%, 57%) (37%, 59%) (37%, 62%) (38%, 65%) (37%, 67%) (36%, 66%) (34%, 64%) (34%, 71%) (39%, 78%) (44%, 80%)", P::None, "", F::Color},
    {Line, "(34%, 82%) to (63%, 82%)", P::GeometricColor, "2%", F::None},
};

// 12. Warning triangle with the three-bladed radiation sign.
inline constexpr TZVPictoStep kPictogram12[] = {
    {Polygon, kWarningTriangle, P::Color, "d20", F::BackColor},
    {Pie, "box (28%, 40%) to (72%, 84%), from (80%, 62%) to (62%, 40%)", P::Color, "1", F::Color},
    {Pie, "box (28%, 40%) to (72%, 84%), from (40%, 80%) to (62%, 80%)", P::Color, "1", F::Color},
    {Pie, "box (28%, 40%) to (72%, 84%), from (38%, 40%) to (28%, 62%)", P::Color, "1", F::Color},
    {Ellipse, "(42%, 52%) to (58%, 68%)", P::BackColor, "1", F::BackColor},
    {Ellipse, "(45%, 55%) to (55%, 65%)", P::Color, "1", F::Color},
};

// 13. Three chasing arrows of the recycling sign: one arrow and two copies turned by 120 degrees, each followed by its inner edge line.
inline constexpr TZVPictoStep kPictogram13[] = {
    {PathBezier, "(64%, 44%) (64%, 44%) (83%, 33%) (83%, 33%) (83%, 33%) (96%, 56%) (96%, 56%) (98%, 59%) (96%, 63%) (93%, 68%) (93%, 68%) (83%, 85%) (83%, 85%) (81%, 87%) (78%, 87%) (74%, 87%) (74%, 87%) (63%, 87%) (63%, 87%) (63%, 96%) (63%, 96%) (63%, 96%) (63%, 96%) (52%, 77%) (52%, 77%) (63%, 58%) (63%, 58%) (63%, 58%) (63%, 66%) (63%, 66%) (63%, 66%) (77%, 66%) (77%, 66%) (77%, 66%)", P::Color, "d40", F::BackOrNone},
    {Turned, "about (d2, d2)", P::Color, "d40", F::BackOrNone, 0, 120, 2},
    {Bezier, "(96%, 56%) (97%, 57%) (97%, 62%) (94%, 65%) (92%, 66%) (86%, 66%) (77%, 66%)", P::Color, "d40", F::None},
    {Turned, "about (d2, d2)", P::Color, "d40", F::None, 0, 120, 2},
};

// 14. Short-range radio mark: a rune-like letter cut out of an oval.
inline constexpr TZVPictoStep kPictogram14[] = {
    {PathBezier, "(50%, 1%) (26%, 1%) (16%, 16%) (16%, 50%) (16%, 84%) (26%, 99%) (50%, 99%) (74%, 99%) (84%, 84%) (84%, 50%) (84%, 16%) (74%, 1%) (50%, 1%)", P::None, "", F::Color},
    {Polyline, "(32%, 32%) (66%, 66%) (50%, 82%) (50%, 18%) (66%, 34%) (32%, 68%)", P::GeometricBackColor, "d16", F::None},
};

// 15. Radio mast: a dot on a vertical line with three pairs of waves, thinner towards the centre.
inline constexpr TZVPictoStep kPictogram15[] = {
    {Ellipse, "(42%, 26%) to (58%, 42%)", P::None, "", F::Color},
    {Line, "(50%, 34%) to (50%, 96%)", P::Color, "5%", F::None},
    {Arc, "box (16%, 0) to (84%, 68%), from (28%, 0) to (28%, 70%)", P::Color, "3%", F::None},
    {Arc, "box (16%, 0) to (84%, 68%), from (70%, 70%) to (70%, 0)", P::Color, "3%", F::None},
    {Arc, "box (24%, 8%) to (76%, 60%), from (28%, 0) to (28%, 70%)", P::Color, "2%", F::None},
    {Arc, "box (24%, 8%) to (76%, 60%), from (70%, 70%) to (70%, 0)", P::Color, "2%", F::None},
    {Arc, "box (32%, 16%) to (68%, 52%), from (28%, 0) to (28%, 70%)", P::Color, "1%", F::None},
    {Arc, "box (32%, 16%) to (68%, 52%), from (70%, 70%) to (70%, 0)", P::Color, "1%", F::None},
};

// 16. Warning triangle with a beam and a burst of six long and six short lines through one centre.
inline constexpr TZVPictoStep kPictogram16[] = {
    {Polygon, kWarningTriangle, P::Color, "d20", F::BackColor},
    {Line, "(50%, 80%) to (50%, 44%)", P::GeometricColor, "2%", F::None},
    {Turned, "about (50%, 62%)", P::GeometricColor, "2%", F::None, 0, 30, 5},
    {Line, "(47%, 73%) to (53%, 50%)", P::GeometricColor, "2%", F::None},
    {Turned, "about (50%, 62%)", P::GeometricColor, "2%", F::None, 0, 30, 5},
    {Line, "(34%, 62%) to (80%, 62%)", P::GeometricColor, "2%", F::None},
};
// clang-format on

}  // namespace zvpictograms
