/*
 * Works out where the toolbar's buttons, frames, tints and outlines lie from one BarGeometry,
 * using the cell start i * pitch along the bar and the cell depth across it. locate turns a
 * pointer position into a Located by dividing it by the pitch and checking the DisabledTable.
 * Tracker::commit then takes that result, and it reads the disabled flag of the index again.
 * Tracker::tick ends hovering once the pointer leaves the bar.
 */
#include "controls/CoolerBarLayout.h"

#include "platform/VbNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace coolerbar {

namespace {

// Whole cells before a position, rounded down, kept within a safe integer range.
int cellOf(double position, int pitch)
{
    // Uses floor, not truncation, so positions before the bar give negative cells: x = -5 with
    // pitch 40 gives -1, not 0. The clamp keeps the cast within int for very large positions.
    const double c = std::floor(position / pitch);
    return static_cast<int>(std::clamp(c, -1.0e9, 1.0e9));
}

// Saturates instead of wrapping: 40000 becomes 32767.
int toInt16(int value)
{
    return std::clamp(value, static_cast<int>(std::numeric_limits<qint16>::min()),
                      static_cast<int>(std::numeric_limits<qint16>::max()));
}

} // namespace

int BarGeometry::buttonCount() const
{
    // hasCells makes sure buttonWidth is positive before the division. For example, stripWidth 100
    // with buttonWidth 32 gives 3, and the 4 leftover pixels are dropped.
    if (!hasCells() || stripWidth <= 0)
        return 0;
    return stripWidth / buttonWidth;
}

QPoint BarGeometry::imagePosition(int i, double dx, double dy) const
{
    // For i = 2, buttonWidth 32 and margin 8, along is 2 * 40 + 4 = 84 and across is 4.
    const double along = static_cast<double>(i) * pitch() + margin / 2.0;
    const double across = margin / 2.0;
    if (vertical)
        return QPoint(vbRound(across + dx), vbRound(along + dy));
    return QPoint(vbRound(along + dx), vbRound(across + dy));
}

std::array<QLine, 4> BarGeometry::frameLines(int i) const
{
    // A cell ends where the next one starts, so neighbouring cells share their boundary line.
    const int a0 = cellStart(i), a1 = cellStart(i + 1), across = cellAcross();
    if (vertical) {
        return {QLine(0, a0, across, a0), QLine(0, a1, across, a1),  // top, bottom
                QLine(0, a0, 0, a1), QLine(across, a0, across, a1)};   // left, right
    }
    return {QLine(a0, 0, a0, across), QLine(a1, 0, a1, across),      // left, right
            QLine(a0, 0, a1, 0), QLine(a0, across, a1, across)};       // top, bottom
}

QRect BarGeometry::tintRect(int i) const
{
    // The size is the same in both orientations: width plus margin first, height plus margin
    // second, never swapped for a column.
    const QSize size(buttonWidth + margin, buttonHeight + margin);
    return vertical ? QRect(QPoint(0, cellStart(i)), size) : QRect(QPoint(cellStart(i), 0), size);
}

QLine BarGeometry::outlineCorners(int i) const
{
    if (vertical)
        return QLine(0, cellStart(i), cellAcross(), cellStart(i + 1));
    return QLine(cellStart(i), 0, cellStart(i + 1), cellAcross());
}

bool DisabledTable::set(int index, bool value)
{
    if (!inRange(index))
        return false;
    m_flags[index - kFirst] = value;
    return true;
}

Located locate(const BarGeometry& bar, const DisabledTable& disabled, double x, double y)
{
    Located where;
    if (!bar.hasCells()) {
        // No pitch: no buttons anywhere, and nothing to divide by.
        where.index = kNoButton;
        where.disabled = disabled.get(kNoButton);
        where.imageColumn = kNoButton;
        return where;
    }
    const int n = bar.buttonCount();
    // The column comes from x even on a vertical bar, and only the ignore test uses it there. With
    // pitch 40, x = -80 gives -2 and goes on, while x = -81 gives -3 and is ignored.
    const int column = cellOf(x, bar.pitch());
    if (column < -2) {
        where.ignored = true;
        return where;
    }
    if (!bar.vertical) {
        where.imageColumn = column;
        where.index = column > n - 1 ? kNoButton : column;
        where.disabled = disabled.get(where.index);
        return where;
    }
    // A column: the row decides; the disabled test comes before the past-the-end rule.
    const int row = cellOf(y, bar.pitch());
    where.imageColumn = row;
    where.index = row;
    where.disabled = disabled.get(row);
    // A disabled row keeps its own index even past the last button.
    if (!where.disabled && row > n - 1)
        where.index = kNoButton;
    return where;
}

bool Tracker::commit(const Located& where, const DisabledTable& disabled)
{
    // A disabled index stores kNoButton and leaves m_hovering as it was.
    if (disabled.get(where.index)) {
        m_currentButton = kNoButton;
        return true;
    }
    m_currentButton = toInt16(where.index);
    m_hovering = true;
    return false;
}

bool Tracker::tick(bool mouseOver)
{
    // True only once for each hover: the flag is cleared here and set again only by commit.
    if (!m_hovering || mouseOver)
        return false;
    m_hovering = false;
    return true;
}

} // namespace coolerbar
