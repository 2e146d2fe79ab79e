#pragma once

#include "legacy/zvsymbol_pictogram.h"
#include "legacy/zvsymbol_pictograms1.h"

// Pictograms 28 to 48: textile care, toxic and explosive.
// One row per step: figure, geometry (coordinates from the corner of the
// square), outline (width, colour), fill. Included by the pictogram index only.

namespace zvpictograms {

using enum TZVPictoShape;
using P = TZVPictoPen;
using F = TZVPictoFill;

// clang-format off
// The iron of the ironing marks.
inline constexpr std::string_view kIron =
    "(21%, 36%) (22%, 32%) (23%, 30%) (26%, 28%) (42%, 28%) (60%, 28%) (76%, 28%) (81%, 44%) (85%, 56%) (89%, 70%) (70%, 70%) (34%, 70%) (10%, 70%) (10%, 59%) (15%, 48%) (24%, 46%) (40%, 46%) (58%, 46%) (80%, 46%)";

// The water of the wash tubs.
inline constexpr std::string_view kTubWave =
    "(14%, 26%) (18%, 20%) (24%, 20%) (28%, 26%) (32%, 32%) (39%, 32%) (43%, 26%) (47%, 20%) (53%, 20%) (57%, 26%) (61%, 32%) (68%, 32%) (72%, 26%) (76%, 20%) (82%, 20%) (86%, 26%)";

// The tub.
inline constexpr std::string_view kTubBody =
    "(10%, 18%) (22%, 62%) (78%, 62%) (90%, 18%)";

// 28. Textile care: an iron, crossed out.
inline constexpr TZVPictoStep kPictogram28[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kIron, P::Color, "d16", F::None},
    {Line, "(22%, 20%) to (82%, 82%)", P::Color, "d20", F::None},
    {Line, "(82%, 20%) to (22%, 82%)", P::Color, "d20", F::None},
};

// 29. Textile care: an iron with one dot.
inline constexpr TZVPictoStep kPictogram29[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kIron, P::Color, "d16", F::None},
    {Ellipse, "(44%, 52%) to (56%, 64%)", P::None, "", F::Color},
};

// 30. Textile care: an iron with two dots.
inline constexpr TZVPictoStep kPictogram30[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kIron, P::Color, "d16", F::None},
    {Ellipse, "(38%, 52%) to (50%, 64%)", P::None, "", F::Color},
    {Ellipse, "(56%, 52%) to (68%, 64%)", P::None, "", F::Color},
};

// 31. Textile care: an iron with three dots.
inline constexpr TZVPictoStep kPictogram31[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kIron, P::Color, "d16", F::None},
    {Ellipse, "(44%, 52%) to (56%, 64%)", P::None, "", F::Color},
    {Ellipse, "(26%, 52%) to (38%, 64%)", P::None, "", F::Color},
    {Ellipse, "(62%, 52%) to (74%, 64%)", P::None, "", F::Color},
};

// 32. Textile care: an iron with two slanted lines below it, crossed out.
inline constexpr TZVPictoStep kPictogram32[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, "(21%, 22%) (22%, 18%) (23%, 16%) (26%, 14%) (42%, 14%) (60%, 14%) (76%, 14%) (81%, 30%) (85%, 42%) (89%, 56%) (70%, 56%) (34%, 56%) (10%, 56%) (10%, 45%) (15%, 34%) (24%, 32%) (40%, 32%) (58%, 32%) (80%, 32%)", P::Color, "d16", F::None},
    {Line, "(32%, 56%) to (22%, 90%)", P::Color, "d16", F::None},
    {Line, "(72%, 56%) to (82%, 90%)", P::Color, "d16", F::None},
    {Line, "(16%, 66%) to (88%, 84%)", P::Color, "d20", F::None},
    {Line, "(88%, 66%) to (16%, 84%)", P::Color, "d20", F::None},
};

// 33. Textile care: a wash tub.
inline constexpr TZVPictoStep kPictogram33[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kTubWave, P::Color, "d20", F::None},
    {Polyline, kTubBody, P::Color, "d20", F::None},
};

// 34. Textile care: a wash tub with one dot.
inline constexpr TZVPictoStep kPictogram34[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kTubWave, P::Color, "d20", F::None},
    {Polyline, kTubBody, P::Color, "d20", F::None},
    {Ellipse, "(44%, 38%) to (56%, 50%)", P::None, "", F::Color},
};

// 35. Textile care: a wash tub with two dots.
inline constexpr TZVPictoStep kPictogram35[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kTubWave, P::Color, "d20", F::None},
    {Polyline, kTubBody, P::Color, "d20", F::None},
    {Ellipse, "(32%, 38%) to (44%, 50%)", P::None, "", F::Color},
    {Ellipse, "(56%, 38%) to (68%, 50%)", P::None, "", F::Color},
};

// 36. Textile care: a wash tub with one bar below it.
inline constexpr TZVPictoStep kPictogram36[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kTubWave, P::Color, "d20", F::None},
    {Polyline, kTubBody, P::Color, "d20", F::None},
    {Line, "(22%, 72%) to (78%, 72%)", P::Color, "d20", F::None},
};

// 37. Textile care: a wash tub with two bars below it.
inline constexpr TZVPictoStep kPictogram37[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kTubWave, P::Color, "d20", F::None},
    {Polyline, kTubBody, P::Color, "d20", F::None},
    {Line, "(22%, 72%) to (78%, 72%)", P::Color, "d20", F::None},
    {Line, "(22%, 82%) to (78%, 82%)", P::Color, "d20", F::None},
};

// 38. Textile care: a wash tub with a hand.
inline constexpr TZVPictoStep kPictogram38[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kTubWave, P::Color, "d20", F::None},
    {Polyline, kTubBody, P::Color, "d20", F::None},
    {PathBezier, "(63%, 5%) (60%, 8%) (58%, 9%) (53%, 11%) (48%, 15%) (44%, 22%) (40%, 30%) (40%, 33%) (42%, 34%) (43%, 33%) (45%, 30%) (47%, 26%) (52%, 23%) (47%, 30%) (41%, 38%) (38%, 44%) (37%, 47%) (41%, 48%) (42%, 46%) (46%, 40%) (48%, 36%) (51%, 32%) (52%, 31%) (53%, 32%) (50%, 36%) (46%, 44%) (42%, 48%) (42%, 51%) (44%, 53%) (46%, 50%) (49%, 45%) (52%, 40%) (54%, 36%) (57%, 34%) (57%, 37%) (54%, 40%) (53%, 42%) (51%, 46%) (48%, 50%) (48%, 52%) (50%, 54%) (51%, 52%) (54%, 47%) (57%, 42%) (60%, 38%) (61%, 36%) (64%, 36%) (62%, 38%) (59%, 42%) (57%, 46%) (55%, 49%) (54%, 52%) (58%, 54%) (60%, 47%) (64%, 42%) (73%, 32%) (78%, 20%) (79%, 15%) (70%, 9%) (64%, 6%) (63%, 5%)", P::None, "", F::Color},
};

// 39. Textile care: a wash tub, crossed out.
inline constexpr TZVPictoStep kPictogram39[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kTubWave, P::Color, "d20", F::None},
    {Polyline, kTubBody, P::Color, "d20", F::None},
    {Line, "(14%, 26%) to (78%, 62%)", P::Color, "d20", F::None},
    {Line, "(86%, 26%) to (22%, 62%)", P::Color, "d20", F::None},
};

// 40. Textile care: a twisted cloth, crossed out.
inline constexpr TZVPictoStep kPictogram40[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, "(10%, 38%) (10%, 46%) (10%, 54%) (10%, 62%) (14%, 62%) (20%, 62%) (24%, 62%) (32%, 53%) (39%, 44%) (46%, 38%) (52%, 38%) (58%, 38%) (66%, 38%) (66%, 46%) (66%, 52%) (66%, 62%) (71%, 62%) (79%, 62%) (90%, 62%) (90%, 53%) (90%, 46%) (90%, 38%) (86%, 38%) (80%, 38%) (76%, 38%) (69%, 45%) (62%, 52%) (54%, 62%) (48%, 62%) (42%, 62%) (34%, 62%) (34%, 56%) (34%, 48%) (34%, 38%) (30%, 38%) (22%, 38%) (10%, 38%)", P::Color, "d20", F::None},
    {Line, "(20%, 28%) to (80%, 72%)", P::Color, "d20", F::None},
    {Line, "(20%, 72%) to (80%, 28%)", P::Color, "d20", F::None},
};

// 41. Textile care: a wash tub with the text "30".
inline constexpr TZVPictoStep kPictogram41[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kTubWave, P::Color, "d20", F::None},
    {Polyline, kTubBody, P::Color, "d20", F::None},
    {Text, "\"30\" at (40%, 34%)", P::Font, "", F::None},
};

// 42. Textile care: a wash tub with the text "40".
inline constexpr TZVPictoStep kPictogram42[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kTubWave, P::Color, "d20", F::None},
    {Polyline, kTubBody, P::Color, "d20", F::None},
    {Text, "\"40\" at (40%, 34%)", P::Font, "", F::None},
};

// 43. Textile care: a wash tub with the text "50".
inline constexpr TZVPictoStep kPictogram43[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {Bezier, kTubWave, P::Color, "d20", F::None},
    {Polyline, kTubBody, P::Color, "d20", F::None},
    {Text, "\"50\" at (40%, 34%)", P::Font, "", F::None},
};

// 44. Textile care: a circle in a framed square.
inline constexpr TZVPictoStep kPictogram44[] = {
    {Rectangle, "(0, 0) to (S, S)", P::Color, "d20", F::BackOrNone},
    {Ellipse, "(h20, h20) to (S-h20, S-h20)", P::Color, "d20", F::BackOrNone},
};

// 45. Textile care: a circle, crossed out.
inline constexpr TZVPictoStep kPictogram45[] = {
    {Ellipse, "(d20, d20) to (S-d20, S-d20)", P::Color, "d20", F::BackOrNone},
    {Line, "(5%, 20%) to (95%, 80%)", P::Color, "d20", F::None},
    {Line, "(5%, 80%) to (95%, 20%)", P::Color, "d20", F::None},
};

// 46. Textile care: a triangle, crossed out.
inline constexpr TZVPictoStep kPictogram46[] = {
    {Polygon, kWarningTriangle, P::Color, "d20", F::BackOrNone},
    {Line, "(5%, 30%) to (95%, 70%)", P::Color, "d20", F::None},
    {Line, "(5%, 70%) to (95%, 30%)", P::Color, "d20", F::None},
};

// 47. Toxic: a skull over crossed bones in a framed square.
inline constexpr TZVPictoStep kPictogram47[] = {
    {Rectangle, "(0, 0) to (S, S)", P::Color, "d20", F::BackOrNone},
    {Bezier, "(20%, 60%) (19%, 56%) (15%, 58%) (17%, 62%) (12%, 64%) (16%, 67%) (20%, 64%) (32%, 68%) (66%, 78%) (76%, 83%) (78%, 87%) (81%, 85%) (80%, 82%) (84%, 80%) (81%, 76%) (78%, 79%) (66%, 75%) (32%, 64%) (20%, 60%)", P::Color, "h20", F::None},
    {Bezier, "(80%, 60%) (81%, 56%) (85%, 58%) (83%, 62%) (88%, 64%) (84%, 67%) (80%, 64%) (68%, 68%) (34%, 78%) (24%, 83%) (22%, 87%) (19%, 85%) (20%, 82%) (16%, 80%) (19%, 76%) (22%, 79%) (34%, 75%) (68%, 64%) (80%, 60%)", P::Color, "h20", F::None},
    {PathBezier, "(50%, 10%) (36%, 10%) (22%, 18%) (24%, 36%) (26%, 44%) (32%, 50%) (32%, 60%) (34%, 64%) (34%, 72%) (38%, 78%) (44%, 86%) (56%, 86%) (62%, 78%) (66%, 72%) (66%, 64%) (68%, 60%) (68%, 50%) (74%, 44%) (76%, 36%) (78%, 18%) (64%, 10%) (50%, 10%)", P::Color, "h20", F::BackColor},
    {Bezier, "(32%, 29%) (30%, 32%) (30%, 38%) (32%, 40%) (34%, 44%) (32%, 48%) (29%, 50%) (28%, 55%) (30%, 58%) (32%, 59%) (36%, 58%) (39%, 60%) (39%, 63%) (39%, 67%) (42%, 72%) (51%, 73%) (58%, 72%) (61%, 67%) (61%, 63%) (61%, 60%) (64%, 58%) (68%, 59%) (70%, 58%) (72%, 55%) (71%, 50%) (69%, 46%) (66%, 44%) (68%, 40%) (70%, 38%) (70%, 32%) (68%, 29%)", P::Color, "h20", F::None},
    {Line, "(50%, 68%) to (50%, 77%)", P::Color, "d50", F::None},
    {Line, "(54%, 68%) to (54%, 76%)", P::Color, "d50", F::None},
    {Line, "(46%, 68%) to (46%, 76%)", P::Color, "d50", F::None},
    {Line, "(58%, 68%) to (58%, 74%)", P::Color, "d50", F::None},
    {Line, "(42%, 68%) to (42%, 74%)", P::Color, "d50", F::None},
    {Bezier, "(42%, 67%) (38%, 68%) (38%, 71%) (42%, 74%) (46%, 78%) (54%, 78%) (58%, 74%) (62%, 71%) (62%, 68%) (58%, 67%) (54%, 68%) (46%, 68%) (42%, 67%)", P::Color, "d40", F::None},
    {PathBezier, "(46%, 42%) (42%, 41%) (38%, 42%) (36%, 46%) (36%, 50%) (38%, 54%) (42%, 53%) (47%, 50%) (49%, 45%) (46%, 42%)", P::None, "", F::Color},
    {PathBezier, "(54%, 42%) (58%, 41%) (62%, 42%) (64%, 46%) (64%, 50%) (62%, 54%) (58%, 53%) (53%, 50%) (51%, 45%) (54%, 42%)", P::None, "", F::Color},
    {PathBezier, "(50%, 53%) (46%, 54%) (44%, 64%) (50%, 60%) (56%, 64%) (54%, 54%) (50%, 53%)", P::None, "", F::Color},
};

// 48. Explosive: a bursting bomb in a framed square.
inline constexpr TZVPictoStep kPictogram48[] = {
    {Rectangle, "(0, 0) to (S, S)", P::Color, "d20", F::BackOrNone},
    {PathBezier, "(23%, 64%) (10%, 74%) (22%, 89%) (33%, 82%) (35%, 83%) (36%, 85%) (38%, 87%) (40%, 84%) (40%, 83%) (38%, 80%) (35%, 81%) (32%, 80%) (32%, 79%) (35%, 78%) (42%, 81%) (52%, 86%) (57%, 88%) (61%, 90%) (64%, 90%) (72%, 90%) (68%, 90%) (76%, 90%) (52%, 84%) (52%, 82%) (51%, 81%) (48%, 82%) (44%, 81%) (41%, 80%) (35%, 78%) (33%, 77%) (31%, 77%) (30%, 76%) (30%, 73%) (32%, 73%) (34%, 74%) (34%, 72%) (34%, 72%) (36%, 72%) (39%, 71%) (38%, 68%) (36%, 67%) (37%, 65%) (38%, 64%) (41%, 62%) (42%, 63%) (44%, 62%) (43%, 64%) (42%, 64%) (44%, 65%) (56%, 63%) (77%, 58%) (90%, 56%) (90%, 54%) (90%, 50%) (90%, 48%) (77%, 52%) (60%, 58%) (49%, 62%) (48%, 61%) (48%, 60%) (49%, 59%) (65%, 50%) (78%, 42%) (90%, 36%) (90%, 32%) (90%, 28%) (90%, 26%) (77%, 36%) (68%, 42%) (55%, 52%) (45%, 60%) (43%, 60%) (43%, 60%) (42%, 60%) (47%, 55%) (90%, 16%) (90%, 14%) (90%, 12%) (90%, 10%) (87%, 10%) (85%, 10%) (82%, 10%) (73%, 20%) (64%, 31%) (56%, 40%) (42%, 56%) (40%, 56%) (42%, 55%) (42%, 54%) (40%, 54%) (39%, 54%) (37%, 54%) (40%, 46%) (48%, 29%) (52%, 21%) (53%, 24%) (54%, 25%) (55%, 25%) (57%, 24%) (52%, 31%) (40%, 52%) (52%, 38%) (76%, 10%) (72%, 10%) (70%, 10%) (67%, 10%) (67%, 12%) (65%, 13%) (64%, 16%) (61%, 19%) (60%, 17%) (58%, 15%) (57%, 17%) (55%, 17%) (54%, 17%) (53%, 18%) (54%, 15%) (56%, 10%) (55%, 10%) (52%, 10%) (46%, 10%) (44%, 20%) (41%, 32%) (38%, 42%) (34%, 58%) (34%, 60%) (35%, 62%) (36%, 64%) (33%, 66%) (31%, 68%) (30%, 70%) (28%, 69%) (26%, 68%) (23%, 69%) (23%, 67%) (25%, 65%)", P::None, "", F::Color},
    {PathBezier, "(36%, 10%) (34%, 10%) (32%, 10%) (30%, 10%) (30%, 14%) (30%, 16%) (30%, 23%) (29%, 22%) (28%, 20%) (28%, 18%) (25%, 19%) (24%, 20%) (22%, 21%) (22%, 23%) (20%, 24%) (20%, 27%) (19%, 26%) (19%, 24%) (18%, 22%) (16%, 22%) (15%, 22%) (13%, 23%) (16%, 34%) (20%, 42%) (25%, 61%) (20%, 52%) (15%, 42%) (10%, 32%) (10%, 36%) (10%, 39%) (10%, 44%) (13%, 48%) (17%, 52%) (19%, 55%) (16%, 57%) (19%, 62%) (21%, 58%) (23%, 60%) (26%, 64%) (28%, 63%) (31%, 49%) (33%, 33%) (36%, 10%)", P::None, "", F::Color},
    {PathBezier, "(90%, 88%) (90%, 86%) (90%, 82%) (90%, 78%) (78%, 78%) (69%, 77%) (60%, 77%) (60%, 73%) (54%, 74%) (54%, 76%) (51%, 77%) (46%, 76%) (33%, 75%) (46%, 78%) (54%, 80%) (62%, 82%) (60%, 83%) (64%, 86%) (66%, 86%) (70%, 88%) (76%, 88%) (74%, 84%) (78%, 85%) (84%, 87%) (90%, 88%)", P::None, "", F::Color},
    {PathBezier, "(90%, 74%) (90%, 71%) (90%, 70%) (90%, 67%) (77%, 68%) (62%, 69%) (41%, 70%) (42%, 70%) (43%, 70%) (42%, 72%) (42%, 74%) (44%, 74%) (47%, 72%) (48%, 74%) (50%, 73%) (49%, 70%) (58%, 70%) (71%, 72%) (90%, 74%)", P::None, "", F::Color},
    {PathPolygon, "(90%, 62%) (90%, 61%) (52%, 67%) (90%, 65%)", P::None, "", F::Color},
    {PathBezier, "(64%, 77%) (62%, 78%) (61%, 76%) (60%, 74%) (58%, 73%) (58%, 72%) (58%, 72%) (60%, 72%) (64%, 74%) (65%, 72%) (66%, 73%) (68%, 74%) (70%, 74%) (72%, 77%) (69%, 78%) (66%, 78%)", P::None, "", F::Color},
    {PathBezier, "(62%, 56%) (64%, 55%) (66%, 54%) (66%, 55%) (68%, 54%) (70%, 52%) (73%, 51%) (73%, 49%) (71%, 48%) (67%, 50%) (64%, 52%) (61%, 53%) (61%, 55%) (62%, 56%) (62%, 56%)", P::None, "", F::Color},
    {PathBezier, "(78%, 34%) (81%, 32%) (84%, 28%) (83%, 26%) (81%, 27%) (79%, 28%) (77%, 29%) (76%, 30%) (76%, 32%) (78%, 34%)", P::None, "", F::Color},
    {PathBezier, "(46%, 37%) (47%, 38%) (46%, 43%) (44%, 45%) (43%, 43%) (44%, 39%) (46%, 37%)", P::None, "", F::Color},
    {PathBezier, "(38%, 24%) (41%, 22%) (43%, 19%) (44%, 15%) (44%, 13%) (41%, 13%) (39%, 14%) (37%, 17%) (37%, 20%) (38%, 23%)", P::None, "", F::Color},
    {PathBezier, "(40%, 26%) (40%, 28%) (40%, 31%) (38%, 36%) (36%, 36%) (35%, 34%) (35%, 31%) (37%, 29%) (38%, 27%) (40%, 26%)", P::None, "", F::Color},
    {PathBezier, "(36%, 38%) (35%, 39%) (34%, 40%) (33%, 40%) (32%, 43%) (31%, 47%) (33%, 50%) (34%, 46%) (37%, 42%) (36%, 38%)", P::None, "", F::Color},
};
// clang-format on

}  // namespace zvpictograms
