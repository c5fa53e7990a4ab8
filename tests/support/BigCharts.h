#pragma once
// Big charts laid out as a user can lay them out, for the benchmarks and the big-chart run of
// the program: Process nodes of 71 x 34 with the captions "step k", the first 32,766 chained
// by exit 1 (an exit holds no higher node number). Where they stand is the layout:
//
//   rows      50 to a row, 20 pixels apart, rows 20 pixels apart; after 1,500 rows the rows
//             start again at the top, over the first ones
//   captions  the rows, each caption 2,600 characters long (a chart of 100,000 nodes then
//             fills most of the file bound)
//   grid      a grid of 48 x 28 places 20 pixels apart, all inside the first screen: every
//             place holds many nodes, one over the other
//   point     every node at one point
//   stairs    1 pixel apart, 900 to a row of rows 1 pixel apart, inside the first screen:
//             every node is partly covered by the ones after it and shows a corner of its own
//
// The charts are written record by record, so that a writer holds none of a chart whole.
#include "chart/ChartFile.h"

#include <QFile>
#include <QPoint>
#include <QString>

#include <array>
#include <optional>

namespace bigcharts {

enum class Layout { Rows, Captions, Grid, Point, Stairs };

struct LayoutName
{
    Layout layout;
    const char* name;
};
inline constexpr std::array<LayoutName, 5> kLayouts{{{Layout::Rows, "rows"},
                                                    {Layout::Captions, "captions"},
                                                    {Layout::Grid, "grid"},
                                                    {Layout::Point, "point"},
                                                    {Layout::Stairs, "stairs"}}};

inline const char* nameOf(Layout layout)
{
    for (const LayoutName& l : kLayouts) {
        if (l.layout == layout)
            return l.name;
    }
    return "";
}

inline std::optional<Layout> layoutNamed(const QString& name)
{
    for (const LayoutName& l : kLayouts) {
        if (name == QLatin1String(l.name))
            return l.layout;
    }
    return std::nullopt;
}

constexpr int kCaptionCharacters = 2600;
constexpr int kLastChained = 32766;  // exit 1 of this node is the last one a file can name

// Where node k (from 1) stands.
inline QPoint placeOf(Layout layout, int k)
{
    const int i = k - 1;
    switch (layout) {
    case Layout::Rows:
    case Layout::Captions:
        return {10 + i % 50 * 20, 10 + i / 50 % 1500 * 20};
    case Layout::Grid:
        return {10 + i % 48 * 20, 10 + i / 48 % 28 * 20};
    case Layout::Point:
        return {100, 100};
    case Layout::Stairs:
        return {10 + i % 900, 10 + i / 900 % 600};
    }
    return {};
}

// Node k (from 1) of a chart of `nodes` nodes.
inline chartfile::ShapeRecord nodeOf(Layout layout, int k, int nodes)
{
    chartfile::ShapeRecord r;
    const QPoint at = placeOf(layout, k);
    r.left = at.x();
    r.top = at.y();
    r.kind = 1;
    r.width = 71;
    r.height = 34;
    r.title = QStringLiteral("Process");
    r.caption = QStringLiteral("step %1").arg(k);
    if (layout == Layout::Captions) {
        // Each caption its own: the node's number, then letters.
        while (r.caption.size() < kCaptionCharacters)
            r.caption += QLatin1Char(static_cast<char>('a' + r.caption.size() % 26));
    }
    r.fillColor = chartfile::colorText(0xC0FFFF);
    r.foreColor = chartfile::colorText(0);
    r.fontName = QStringLiteral("arial");
    r.next1 = k < nodes && k <= kLastChained ? k + 1 : 0;
    return r;
}

// Writes the chart to `path`; false when it could not be written.
inline bool write(const QString& path, Layout layout, int nodes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (int k = 1; k <= nodes; ++k) {
        if (file.write(chartfile::encodeRecord(nodeOf(layout, k, nodes))) < 0)
            return false;
    }
    return file.flush();
}

} // namespace bigcharts
