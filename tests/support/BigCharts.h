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
//   random    at random places inside the first screen (kFirstScreen), the same places for
//             every run (seed kSeed)
//   colours   random places, every node 255 x 255 with a fill colour of its own
//   sizes     random places, random sizes from 1 to 255 and random kinds (0..5)
//   fonts     random places, every node naming a font family of its own ("Face k", installed
//             nowhere)
//   fanin     random places, node 1 a Process node and every other node an IF node whose two
//             exits both lead to node 1: two connectors per node, all ending at node 1
//
// The charts are written record by record, so that a writer holds none of a chart whole.
#include "chart/ChartFile.h"

#include <QFile>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace bigcharts {

enum class Layout { Rows, Captions, Grid, Point, Stairs, Random, Colours, Sizes, Fonts, FanIn };

struct LayoutName
{
    Layout layout;
    const char* name;
};
inline constexpr std::array<LayoutName, 10> kLayouts{{{Layout::Rows, "rows"},
                                                     {Layout::Captions, "captions"},
                                                     {Layout::Grid, "grid"},
                                                     {Layout::Point, "point"},
                                                     {Layout::Stairs, "stairs"},
                                                     {Layout::Random, "random"},
                                                     {Layout::Colours, "colours"},
                                                     {Layout::Sizes, "sizes"},
                                                     {Layout::Fonts, "fonts"},
                                                     {Layout::FanIn, "fanin"}}};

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
constexpr std::uint64_t kSeed = 12345;
// Where random places fall: inside the workspace of a maximized main window on a 1920 x 1200
// screen, a node's top-left corner within this many pixels of the workspace's.
constexpr int kFirstScreenWidth = 1700, kFirstScreenHeight = 900;

// The `n`th random number of node k: the same on every machine and for every compiler (no
// standard distribution is used), and each node's without the ones before it.
inline std::uint64_t randomOf(int k, int n)
{
    std::uint64_t z = kSeed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(k) * 8 + static_cast<std::uint64_t>(n) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A whole number from `low` to `high` inclusive.
inline int randomIn(int k, int n, int low, int high)
{
    return low + static_cast<int>(randomOf(k, n) % static_cast<std::uint64_t>(high - low + 1));
}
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
    case Layout::Random:
    case Layout::Colours:
    case Layout::Sizes:
    case Layout::Fonts:
    case Layout::FanIn:
        return {randomIn(k, 0, 0, kFirstScreenWidth - 1), randomIn(k, 1, 0, kFirstScreenHeight - 1)};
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
    switch (layout) {
    case Layout::Colours:
        r.width = r.height = 255;
        r.fillColor = chartfile::colorText(static_cast<VbColor>(randomOf(k, 2) & 0xFFFFFFu));
        break;
    case Layout::Sizes:
        r.width = randomIn(k, 2, 1, 255);
        r.height = randomIn(k, 3, 1, 255);
        r.kind = randomIn(k, 4, 0, 5);
        break;
    case Layout::Fonts:
        r.fontName = QStringLiteral("Face %1").arg(k);
        break;
    case Layout::FanIn:
        if (k > 1) {
            r.kind = 3;
            r.height = 51;
            r.title = QStringLiteral("IF");
            r.next1 = r.next2 = 1;
        } else {
            r.next1 = 0;
        }
        break;
    default:
        break;
    }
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
