#pragma once

#include <QIcon>
#include <vector>

// The 14 pictures of the definitions tree, 22 x 22 pixels: 0 a rectangular
// label, 1 a circular one, 2 a second circle, 3 a sheet of labels, 4 and 5 a
// sheet with its width and height, 6 and 7 a label with its width and height,
// 8 and 9 the gaps between labels side by side and one above the other, 10 and
// 11 the left and top margins, 12 columns and 13 rows.
std::vector<QIcon> ZVDefsImages();
