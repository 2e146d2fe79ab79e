#pragma once

#include "legacy/zvsymbol_pictogram.h"

// Pictograms 17 to 27: handling marks, stars, telephone, litter, environment, corrosion, leaf.
// One row per step: figure, geometry (coordinates from the corner of the
// square), outline (width, colour), fill. Included by the pictogram index only.

namespace zvpictograms {

using enum TZVPictoShape;
using P = TZVPictoPen;
using F = TZVPictoFill;

// clang-format off
// The person of the litter marks.
inline constexpr std::string_view kLitterPerson =
    "(82%, 51%) (81%, 68%) (80%, 79%) (78%, 94%) (74%, 85%) (73%, 78%) (70%, 70%) (65%, 76%) (61%, 83%) (53%, 93%) (56%, 72%) (60%, 61%) (62%, 48%) (58%, 37%) (50%, 31%) (42%, 25%) (37%, 26%) (33%, 28%) (28%, 29%) (30%, 23%) (34%, 19%) (37%, 17%) (40%, 17%) (42%, 20%) (42%, 22%) (48%, 22%) (53%, 21%) (57%, 21%) (52%, 17%) (51%, 8%) (60%, 6%) (68%, 8%) (70%, 16%) (64%, 21%) (75%, 20%) (83%, 34%) (83%, 43%) (77%, 45%) (72%, 46%) (66%, 48%) (71%, 50%) (76%, 51%) (82%, 52%)";

// Their container.
inline constexpr std::string_view kLitterContainer =
    "(52%, 94%) (38%, 94%) (22%, 94%) (6%, 94%) (7%, 78%) (8%, 65%) (10%, 50%) (16%, 32%) (42%, 32%) (48%, 50%) (50%, 65%) (51%, 78%) (52%, 94%)";

// Its opening.
inline constexpr std::string_view kLitterOpening =
    "(22%, 44%) to (36%, 58%)";

// 17. Handling mark: two upward arrows over a bar in a framed square.
inline constexpr TZVPictoStep kPictogram17[] = {
    {Rectangle, "(0, 0) to (S, S)", P::Color, "d20", F::BackOrNone},
    {Polygon, "(65%, 18%) (74%, 33%) (70%, 33%) (70%, 74%) (60%, 74%) (60%, 33%) (56%, 33%) (65%, 18%)", P::Color, "1", F::Color},
    {Polygon, "(35%, 18%) (44%, 33%) (40%, 33%) (40%, 74%) (30%, 74%) (30%, 33%) (26%, 33%) (35%, 18%)", P::Color, "1", F::Color},
    {Polygon, "(80%, 78%) (80%, 84%) (20%, 84%) (20%, 78%)", P::Color, "1", F::Color},
};

// 18. Handling mark: an umbrella in a framed square.
inline constexpr TZVPictoStep kPictogram18[] = {
    {Rectangle, "(0, 0) to (S, S)", P::Color, "d20", F::BackOrNone},
    {PathBezier, "(48%, 18%) (50%, 18%) (52%, 18%) (54%, 18%) (54%, 20%) (54%, 22%) (54%, 25%) (65%, 25%) (78%, 32%) (82%, 44%) (76%, 40%) (72%, 40%) (68%, 44%) (64%, 40%) (56%, 40%) (54%, 44%) (54%, 54%) (54%, 66%) (54%, 74%) (54%, 82%) (42%, 82%) (39%, 78%) (38%, 76%) (38%, 75%) (39%, 74%) (40%, 73%) (41%, 73%) (43%, 74%) (44%, 76%) (46%, 76%) (48%, 74%) (48%, 66%) (48%, 54%) (48%, 44%) (44%, 40%) (36%, 40%) (32%, 44%) (28%, 40%) (24%, 40%) (18%, 44%) (22%, 32%) (35%, 25%) (48%, 25%) (48%, 22%) (48%, 20%) (48%, 18%)", P::None, "", F::Color},
};

// 19. Handling mark: a glass in a framed square.
inline constexpr TZVPictoStep kPictogram19[] = {
    {Rectangle, "(0, 0) to (S, S)", P::Color, "d20", F::BackOrNone},
    {PathBezier, "(20%, 22%) (40%, 22%) (60%, 22%) (80%, 22%) (78%, 42%) (66%, 54%) (54%, 56%) (54%, 62%) (54%, 68%) (54%, 74%) (56%, 74%) (59%, 74%) (66%, 74%) (66%, 76%) (66%, 80%) (66%, 82%) (54%, 82%) (44%, 82%) (34%, 82%) (34%, 80%) (34%, 76%) (34%, 74%) (36%, 74%) (42%, 74%) (46%, 74%) (46%, 68%) (46%, 62%) (46%, 56%) (34%, 54%) (22%, 42%) (20%, 22%)", P::None, "", F::Color},
};

// 20. Twelve five-pointed stars on a circle: one star and eleven copies turned by 30 degrees each.
inline constexpr TZVPictoStep kPictogram20[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {PathPolygon, "(50%, 10%) (52%, 14%) (56%, 14%) (53%, 17%) (55%, 21%) (50%, 19%) (45%, 21%) (47%, 17%) (44%, 14%) (48%, 14%) (50%, 10%)", P::None, "", F::Color},
    {Turned, "about (d2, d2)", P::None, "", F::Color, 0, 30, 11},
};

// 21. Telephone handset.
inline constexpr TZVPictoStep kPictogram21[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {PathBezier, "(34%, 21%) (38%, 26%) (41%, 32%) (42%, 36%) (41%, 40%) (40%, 42%) (38%, 44%) (39%, 50%) (48%, 59%) (53%, 60%) (57%, 57%) (60%, 56%) (63%, 56%) (68%, 58%) (72%, 62%) (76%, 66%) (75%, 71%) (68%, 77%) (58%, 77%) (39%, 77%) (22%, 57%) (20%, 42%) (18%, 30%) (26%, 21%) (34%, 21%)", P::None, "", F::Color},
};

// 22. Person throwing litter into a yellow container.
inline constexpr TZVPictoStep kPictogram22[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {PathBezier, kLitterPerson, P::None, "", F::Color},
    {PathBezier, kLitterContainer, P::Color, "1", F::Fixed, 0x0000E8E8},
    {Ellipse, kLitterOpening, P::Color, "1", F::Color},
};

// 23. Person throwing litter into a green container.
inline constexpr TZVPictoStep kPictogram23[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {PathBezier, kLitterPerson, P::None, "", F::Color},
    {PathBezier, kLitterContainer, P::Color, "1", F::Fixed, 0x0028A469},
    {Ellipse, kLitterOpening, P::Color, "1", F::Color},
};

// 24. Person throwing litter into a blue container.
inline constexpr TZVPictoStep kPictogram24[] = {
    {Background, "(0, 0) to (S, S)", P::None, "", F::BackColor},
    {PathBezier, kLitterPerson, P::None, "", F::Color},
    {PathBezier, kLitterContainer, P::Color, "1", F::Fixed, 0x00B77B00},
    {Ellipse, kLitterOpening, P::Color, "1", F::Color},
};

// 25. Hazard to the environment: a bare tree and a dead fish over a ground line in a framed square.
inline constexpr TZVPictoStep kPictogram25[] = {
    {Rectangle, "(0, 0) to (S, S)", P::Color, "d20", F::BackOrNone},
    {Line, "(2%, 58%) to (98%, 58%)", P::Color, "h20", F::None},
    {PathPolygon, "(34%, 84%) (29%, 79%) (18%, 81%) (27%, 74%) (27%, 48%) (14%, 38%) (9%, 40%) (14%, 35%) (26%, 42%) (24%, 29%) (15%, 22%) (24%, 27%) (22%, 17%) (19%, 10%) (23%, 14%) (26%, 10%) (25%, 16%) (34%, 40%) (38%, 28%) (40%, 10%) (42%, 21%) (49%, 17%) (42%, 23%) (41%, 28%) (41%, 42%) (47%, 37%) (50%, 38%) (62%, 30%) (51%, 40%) (48%, 40%) (42%, 48%) (40%, 70%) (49%, 78%) (38%, 79%) (34%, 84%)", P::None, "", F::Color},
    {PathPolygon, "(5%, 98%) (20%, 96%) (22%, 97%) (46%, 84%) (55%, 89%) (62%, 85%) (71%, 81%) (78%, 80%) (84%, 80%) (93%, 82%) (80%, 87%) (92%, 89%) (89%, 94%) (98%, 94%) (99%, 99%)", P::None, "", F::Color},
    {PathPolyline, "(59%, 64%) (86%, 74%) (89%, 79%) (76%, 82%) (56%, 75%)", P::Color, "h20", F::BackColor},
    {PathBezier, "(56%, 91%) (52%, 87%) (49%, 85%) (42%, 83%) (57%, 79%) (65%, 70%) (70%, 60%) (73%, 54%) (78%, 50%) (86%, 52%) (85%, 55%) (84%, 58%) (84%, 60%) (88%, 60%) (91%, 58%) (94%, 58%) (93%, 78%) (62%, 83%) (60%, 86%)", P::Color, "h20", F::BackColor},
    {Ellipse, "(86%, 62%) to (90%, 66%)", P::None, "", F::Color},
};

// 26. Corrosive: liquid dripping from two tubes onto a surface and a hand, in a framed square.
inline constexpr TZVPictoStep kPictogram26[] = {
    {Rectangle, "(0, 0) to (S, S)", P::Color, "d20", F::BackOrNone},
    {PathBezier, "(92%, 62%) (92%, 68%) (92%, 73%) (92%, 77%) (84%, 80%) (72%, 80%) (68%, 78%) (62%, 78%) (56%, 78%) (52%, 78%) (50%, 77%) (50%, 76%) (52%, 75%) (56%, 75%) (60%, 75%) (66%, 75%) (67%, 75%) (68%, 75%) (66%, 74%) (61%, 74%) (54%, 74%) (46%, 74%) (44%, 73%) (44%, 72%) (46%, 71%) (49%, 71%) (57%, 71%) (64%, 71%) (64%, 70%) (64%, 70%) (63%, 70%) (58%, 70%) (50%, 70%) (44%, 70%) (42%, 69%) (42%, 67%) (44%, 66%) (50%, 66%) (56%, 66%) (64%, 66%) (66%, 66%) (66%, 65%) (64%, 65%) (60%, 65%) (53%, 65%) (48%, 65%) (45%, 64%) (45%, 61%) (48%, 61%) (50%, 61%) (53%, 61%) (54%, 61%) (55%, 63%) (57%, 63%) (59%, 61%) (61%, 63%) (63%, 63%) (64%, 61%) (67%, 61%) (69%, 62%) (70%, 60%) (70%, 60%) (68%, 59%) (64%, 59%) (62%, 57%) (62%, 54%) (68%, 56%) (77%, 56%) (92%, 62%) (90%, 61%)", P::None, "", F::Color},
    {PathBezier, "(8%, 68%) (8%, 70%) (8%, 72%) (8%, 74%) (16%, 74%) (32%, 74%) (38%, 74%) (38%, 72%) (38%, 70%) (38%, 68%) (35%, 68%) (32%, 68%) (30%, 68%) (28%, 70%) (27%, 72%) (25%, 72%) (22%, 72%) (21%, 70%) (21%, 68%) (16%, 68%) (12%, 68%) (8%, 68%)", P::None, "", F::Color},
    {PathBezier, "(56%, 22%) (50%, 23%) (43%, 24%) (36%, 26%) (34%, 28%) (35%, 32%) (38%, 32%) (45%, 31%) (52%, 29%) (58%, 28%) (58%, 26%) (57%, 24%) (57%, 22%)", P::None, "", F::Color},
    {PathBezier, "(26%, 42%) (33%, 43%) (40%, 44%) (46%, 45%) (49%, 45%) (50%, 41%) (47%, 39%) (42%, 38%) (34%, 37%) (27%, 36%) (27%, 38%) (26%, 40%) (26%, 42%)", P::None, "", F::Color},
    {PathBezier, "(26%, 46%) (27%, 50%) (28%, 53%) (26%, 55%) (23%, 55%) (23%, 52%) (24%, 50%) (24%, 48%) (26%, 46%) (26%, 46%)", P::Color, "d50", F::BackOrNone},
    {PathBezier, "(25%, 57%) (26%, 61%) (27%, 64%) (25%, 66%) (22%, 66%) (22%, 63%) (23%, 61%) (23%, 59%) (25%, 57%) (25%, 57%)", P::Color, "d50", F::BackOrNone},
    {PathBezier, "(60%, 34%) (61%, 38%) (62%, 41%) (60%, 43%) (57%, 43%) (57%, 40%) (58%, 38%) (58%, 36%) (60%, 34%) (60%, 34%)", P::Color, "d50", F::BackOrNone},
    {PathBezier, "(59%, 48%) (60%, 52%) (61%, 55%) (59%, 57%) (56%, 57%) (56%, 54%) (57%, 52%) (57%, 50%) (59%, 48%) (59%, 48%)", P::Color, "d50", F::BackOrNone},
};

// 27. A leaf in a framed square.
inline constexpr TZVPictoStep kPictogram27[] = {
    {Rectangle, "(0, 0) to (S, S)", P::Color, "d40", F::BackOrNone},
    {PathBezier, "(1%, 88%) (1%, 83%) (3%, 80%) (6%, 78%) (17%, 74%) (24%, 69%) (26%, 64%) (26%, 48%) (41%, 21%) (84%, 11%) (100%, 8%) (97%, 4%) (90%, 28%) (82%, 57%) (74%, 70%) (48%, 73%) (29%, 72%) (22%, 76%) (8%, 87%) (6%, 89%) (4%, 89%) (1%, 88%)", P::None, "", F::Color},
};
// clang-format on

}  // namespace zvpictograms
