#include "platform/TextAdvances.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

namespace textadvances {

namespace {

constexpr int kDotsPerMeter96 = 3780;
constexpr int kMarginCharacters = 4;

const QImage& device()
{
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(kDotsPerMeter96);
        img.setDotsPerMeterY(kDotsPerMeter96);
        return img;
    }();
    return image;
}

// One font's advances, in 64ths of a pixel: Qt measures in those (26.6 fixed point), so sums
// of them are exact, in any order, as integers. The first 256 characters are measured at once
// (a caption's characters nearly all fall there, and a look-up of them is one load), the
// others as they are first needed.
struct Table
{
    explicit Table(const QFont& f) : font(f), metrics(f, &device())
    {
        for (char16_t c = 0; c < low.size(); ++c)
            low[c] = measure(c);
    }

    qint64 measure(char16_t c) const { return qRound64(metrics.horizontalAdvance(QChar(c)) * 64); }

    qint64 advance(char16_t c)
    {
        if (c < low.size())
            return low[c];
        auto it = high.find(c);
        if (it == high.end())
            it = high.insert(c, measure(c));
        return *it;
    }

    QFont font;
    QFontMetricsF metrics;
    std::array<qint64, 256> low {};
    QHash<char16_t, qint64> high;
};

constexpr qreal pixels(qint64 sixtyFourths) { return static_cast<qreal>(sixtyFourths) / 64; }

// The last few fonts' tables, shared by every surface on this thread: a chart's nodes mostly
// have one font.
Table& tableFor(const QFont& font)
{
    thread_local std::array<std::unique_ptr<Table>, 4> tables;
    thread_local size_t next = 0;
    for (auto& t : tables) {
        if (t && t->font == font)
            return *t;
    }
    auto& slot = tables[next];
    next = (next + 1) % tables.size();
    slot = std::make_unique<Table>(font);
    return *slot;
}

} // namespace

qreal width(const QFont& font, QStringView line)
{
    Table& table = tableFor(font);
    qint64 sum = 0;
    for (QChar c : line)
        sum += table.advance(c.unicode());
    return pixels(sum);
}

Extent extent(const QFont& font, QStringView text)
{
    Table& table = tableFor(font);
    Extent out;
    qint64 widest = 0;
    const char16_t* const begin = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = begin + text.size();
    for (const char16_t* at = begin;;) {
        // One line, up to its break: a thousands-of-characters caption is measured at every
        // redraw, so the loop does nothing else.
        qint64 sum = 0;
        while (at != end && *at != u'\r' && *at != u'\n')
            sum += *at < 256 ? table.low[*at++] : table.advance(*at++);
        widest = std::max(widest, sum);
        ++out.lines;
        if (at == end)
            break;
        if (*at++ == u'\r' && at != end && *at == u'\n')
            ++at;
    }
    out.widest = static_cast<int>((widest + 63) / 64);  // whole pixels, rounded up
    return out;
}

Slice shown(const QFont& font, QStringView line, qreal x, qreal left, qreal right)
{
    Table& table = tableFor(font);
    Slice slice;
    qsizetype first = -1, end = line.size();
    qreal at = x, firstAt = x;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (at > right) {
            end = i;
            break;
        }
        const qreal next = at + pixels(table.advance(line[i].unicode()));
        if (first < 0 && next >= left) {
            first = i;
            firstAt = at;
        }
        at = next;
    }
    if (first < 0)
        return slice;
    // A few characters more on either side: their overhangs may reach into the surface.
    for (qsizetype k = 0; k < kMarginCharacters && first > 0; ++k) {
        --first;
        firstAt -= pixels(table.advance(line[first].unicode()));
    }
    end = std::min(line.size(), end + kMarginCharacters);
    slice.from = first;
    slice.length = end - first;
    slice.offset = firstAt - x;
    return slice;
}

} // namespace textadvances
