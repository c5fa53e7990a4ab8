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

// One font's advances: the first 256 characters measured at once (a caption's characters nearly
// all fall there, and a look-up of them is one load), the others as they are first needed.
struct Table
{
    explicit Table(const QFont& f) : font(f), metrics(f, &device())
    {
        for (char16_t c = 0; c < low.size(); ++c)
            low[c] = metrics.horizontalAdvance(QChar(c));
    }

    qreal advance(char16_t c)
    {
        if (c < low.size())
            return low[c];
        auto it = high.find(c);
        if (it == high.end())
            it = high.insert(c, metrics.horizontalAdvance(QChar(c)));
        return *it;
    }

    QFont font;
    QFontMetricsF metrics;
    std::array<qreal, 256> low {};
    QHash<char16_t, qreal> high;
};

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
    qreal sum = 0;
    for (QChar c : line)
        sum += table.advance(c.unicode());
    return sum;
}

Extent extent(const QFont& font, QStringView text)
{
    Table& table = tableFor(font);
    Extent out;
    qreal sum = 0;
    const auto endLine = [&] {
        out.widest = std::max(out.widest, static_cast<int>(std::ceil(sum)));
        ++out.lines;
        sum = 0;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n') {
            sum += table.advance(c);
            continue;
        }
        endLine();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    endLine();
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
        const qreal next = at + table.advance(line[i].unicode());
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
        firstAt -= table.advance(line[first].unicode());
    }
    end = std::min(line.size(), end + kMarginCharacters);
    slice.from = first;
    slice.length = end - first;
    slice.offset = firstAt - x;
    return slice;
}

} // namespace textadvances
