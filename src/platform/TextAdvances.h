#pragma once
// Widths of long texts without shaping them: the sum of each character's own advance in the
// font, from a table kept per font. Kerning is left out, so a width may differ from the shaped
// one by a pixel or so per kerned pair; the canvas uses it only for texts too long for their
// surface to show whole, where it saves shaping thousands of characters no one sees.
#include <QFont>
#include <QStringView>

namespace textadvances {

// The width of one line (no line breaks) in `font`, pixels at 96 dpi.
qreal width(const QFont& font, QStringView line);

// The lines of a whole text (CR LF, CR and LF each end a line), walked once: the widest line's
// width, rounded up to whole pixels as each line's own width is, and how many lines there are.
struct Extent
{
    int widest = 0;
    qsizetype lines = 0;
};
Extent extent(const QFont& font, QStringView text);

// The characters of a line drawn from `x` that can fall between `left` and `right`, with a
// few characters of margin on either side (for overhangs): [from, from + length), starting
// `offset` pixels after x. An empty slice when none can show.
struct Slice
{
    qsizetype from = 0;
    qsizetype length = 0;
    qreal offset = 0;
};
Slice shown(const QFont& font, QStringView line, qreal x, qreal left, qreal right);

} // namespace textadvances
