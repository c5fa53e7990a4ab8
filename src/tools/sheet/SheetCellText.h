#pragma once
// How a value shows in a cell of limited width, as spreadsheets show it.
//
// A number never loses its leading digits: the general form with as many significant digits as
// fit (up to 10), then the exponent form with fewer mantissa digits, then "###" when not even
// that fits. The number is written with the locale's decimal sign ("1,5E-07" where it is ",").
//
// A text shows from its first character on one line. A text aligned left that is wider than its
// cell runs on over the empty cells to its right until it has room; a filled cell stops it, and
// it is cut at that cell's edge.
#include <QLocale>
#include <QString>
#include <functional>

namespace sheet {

// `fits` says whether a text fits the cell (its width in the cell's font); it is asked about
// the texts as they show, in `locale`'s form.
QString fitNumber(double value, const std::function<bool(const QString&)>& fits,
                  const QLocale& locale = QLocale());

// The most cells a text runs on over besides its own. Whatever a row holds, the cells that may
// show a part of another's text in a column are found among this many to its left, so painting
// a row looks at a bounded number of cells around the columns in view.
constexpr int kMaxRunOnCells = 32;

// The last column a text that starts in `column` shows in. `needed`: the width in pixels the
// text takes from its cell's left edge (margins and grid line included); `width(c)`: column c's
// width in pixels; `empty(c)`: whether cell c of the row holds nothing; `columns`: the columns
// of the sheet. `column` itself when the text fits its cell.
int runOnEnd(int column, int needed, int columns, const std::function<int(int)>& width,
             const std::function<bool(int)>& empty);

} // namespace sheet
