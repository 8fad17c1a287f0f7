#pragma once
// The column description of a grid (the same fields as a listing's table):
// per column a kind, a width in characters and a title; SetupGrid fills in
// the grid column that shows each one. Kinds: 0 not shown in a grid, 1 a text
// (left-aligned), 2 a number (amounts, hours, counts, codes: right-aligned,
// its title too).

#include <string>
#include <vector>

namespace common {

inline constexpr int kGridHidden = 0;
inline constexpr int kGridText = 1;
inline constexpr int kGridNumber = 2;

struct GridColumn {
    int kind = 1;
    int width = 10;
    std::string title;     // stored code-page bytes, at most 200
    int grid_column = -1;  // set by SetupGrid; -1 when not shown
};

struct GridDescription {
    std::vector<GridColumn> columns;
};

// Pixels of a grid column of `characters` width: 6 per character plus 6.
inline int GridColumnPixels(int characters) {
    return 6 * characters + 6;
}
inline constexpr int kRowNumberColumnPixels = 35;

}  // namespace common
