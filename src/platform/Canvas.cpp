#include "platform/Canvas.h"

#include "platform/TextAdvances.h"
#include "platform/VbNumber.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <numbers>

namespace {

constexpr int kDotsPerMeter96 = 3780;  // 96 dpi: 15 twips per pixel

// Stand-ins for the fonts the controls name, installed once for the whole program.
void installFontSubstitutions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    });
}

// A 96-dpi device for text measurements when the surface has no pixels yet.
const QImage& metricsDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(kDotsPerMeter96);
        img.setDotsPerMeterY(kDotsPerMeter96);
        return img;
    }();
    return device;
}

// A filled 96-dpi image; the last few made on this thread are handed out again.
QImage blankImage(QSize size, QRgb fill)
{
    struct Blank
    {
        QSize size;
        QRgb fill = 0;
        QImage image;
    };
    thread_local std::array<Blank, 4> made;
    thread_local size_t next = 0;
    for (const Blank& b : made) {
        if (!b.image.isNull() && b.size == size && b.fill == fill)
            return b.image;
    }
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    image.fill(fill);
    made[next] = Blank{size, fill, image};
    next = (next + 1) % made.size();
    return image;
}

QRgb opaque(VbColor c) { return vb::toQColor(c).rgb() | 0xFF000000u; }

// DrawMode (the pen's mix with what is there) to Qt's composition modes; 0 means draw nothing.
std::optional<QPainter::CompositionMode> compositionFor(int drawMode)
{
    using M = QPainter::CompositionMode;
    switch (drawMode) {
    case 1: return M::RasterOp_ClearDestination;               // blackness
    case 2: return M::RasterOp_NotSourceAndNotDestination;     // not merge pen
    case 3: return M::RasterOp_NotSourceAndDestination;        // mask not pen
    case 4: return M::RasterOp_NotSource;                      // not copy pen
    case 5: return M::RasterOp_SourceAndNotDestination;        // mask pen not
    case 6: return M::RasterOp_NotDestination;                 // invert
    case 7: return M::RasterOp_SourceXorDestination;           // xor pen
    case 8: return M::RasterOp_NotSourceOrNotDestination;      // not mask pen
    case 9: return M::RasterOp_SourceAndDestination;           // mask pen
    case 10: return M::RasterOp_NotSourceXorDestination;       // not xor pen
    case 11: return std::nullopt;                              // nop
    case 12: return M::RasterOp_NotSourceOrDestination;        // merge not pen
    case 14: return M::RasterOp_SourceOrNotDestination;        // merge pen not
    case 15: return M::RasterOp_SourceOrDestination;           // merge pen
    case 16: return M::RasterOp_SetDestination;                // whiteness
    default: return M::CompositionMode_SourceOver;             // 13 copy pen
    }
}

// The lines of a text (CR LF, CR and LF each end a line), as views: a long text is walked
// without a copy of each line.
template<typename Fn>
void forEachLine(const QString& text, Fn&& fn)
{
    const QStringView all(text);
    qsizetype from = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        fn(all.mid(from, i - from), false);
        if (c == QLatin1Char('\r') && i + 1 < all.size() && all[i + 1] == QLatin1Char('\n'))
            ++i;
        from = i + 1;
    }
    fn(all.mid(from), true);
}

// A 96-dpi image of at least `size` to draw a passing picture on, the same one each time on
// this thread (its pixels and its paint engine are made once).
QImage& scratchImage(QSize size)
{
    thread_local QImage scratch;
    if (scratch.width() < size.width() || scratch.height() < size.height()) {
        scratch = QImage(size.expandedTo(scratch.size()), QImage::Format_RGB32);
        scratch.setDotsPerMeterX(kDotsPerMeter96);
        scratch.setDotsPerMeterY(kDotsPerMeter96);
    }
    return scratch;
}

} // namespace

Canvas::Canvas(QSize size)
{
    installFontSubstitutions();
    // Every surface starts with the same font: one object, shared until a surface changes it.
    // Kept for the whole run (never destroyed after the application that loaded its glyphs).
    static const QFont* const initial = new QFont(makeFont(QStringLiteral("MS Sans Serif"), 8));
    m_font = *initial;
    setSize(size);
}

QFont Canvas::makeFont(const QString& family, double pointSize, bool bold, bool italic,
                       bool underline, bool strikeOut)
{
    installFontSubstitutions();
    QFont f(family);
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

bool Canvas::holdsMadeImage() const
{
    return m_image.isNull()
           || (m_image.format() == QImage::Format_RGB32 && m_image.dotsPerMeterX() == kDotsPerMeter96
               && m_image.dotsPerMeterY() == kDotsPerMeter96);
}

void Canvas::showShared(std::shared_ptr<const SharedPixels> source, QSize size, QSize imageSize)
{
    m_pendingText.clear();
    m_image = QImage();
    m_shared = std::move(source);
    m_sharedSize = m_shared ? imageSize : QSize();
    m_size = QSize(std::max(size.width(), 0), std::max(size.height(), 0));
}

void Canvas::takeShared() const
{
    if (!m_shared)
        return;
    // The pixels stay shared with the cache until the surface draws on them.
    m_image = m_shared->pixels();
    m_shared.reset();
}

void Canvas::ensureImage(QSize size)
{
    const QSize current = imageSize();
    const QSize needed(std::max(size.width(), current.width()), std::max(size.height(), current.height()));
    if (needed == current || needed.isEmpty())
        return;
    drawPendingText();  // clipped to the image as it was, as if drawn at once
    if (m_image.isNull()) {
        // A first image is only filled: it shares its pixels with other surfaces of the same
        // size and colour until one of them draws (Qt copies the pixels then). Surfaces that
        // are cleared or replaced before they are drawn on never take pixels of their own.
        m_image = blankImage(needed, opaque(m_backColor));
        return;
    }
    QImage grown(needed, QImage::Format_RGB32);
    if (grown.isNull())
        return;  // no memory for it: the surface keeps what it has
    grown.setDotsPerMeterX(kDotsPerMeter96);
    grown.setDotsPerMeterY(kDotsPerMeter96);
    grown.fill(opaque(m_backColor));
    {
        QPainter p(&grown);
        p.drawImage(0, 0, m_image);
    }
    m_image = grown;
}

void Canvas::setSize(QSize size)
{
    m_size = QSize(std::max(size.width(), 0), std::max(size.height(), 0));
    ensureImage(m_size);
}

void Canvas::paint(QPainter& painter, const QRegion& shown) const
{
    const QRect area = shown.boundingRect()
                           .intersected(QRect(QPoint(0, 0), m_size))
                           .intersected(QRect(QPoint(0, 0), imageSize()));
    if (area.isEmpty())
        return;
    // The pixels shown: the surface's own, or those it stands for, taken from where they are
    // kept for this paint only. A null image (no memory for it) shows nothing.
    const QImage shared = m_shared ? m_shared->pixels() : QImage();
    const QImage& image = m_shared ? shared : m_image;
    if (image.isNull())
        return;
    if (m_pendingText.empty() || image.format() != QImage::Format_RGB32) {
        if (!m_pendingText.empty())
            drawPendingText();
        painter.drawImage(area.topLeft(), m_shared ? shared : m_image, area);
        return;
    }
    // Text still waiting for the surface is drawn on a copy of the part shown, exactly as it
    // would be drawn into the surface, and the copy is shown: the surface keeps the pixels it
    // shares with surfaces alike (most nodes of a big chart) until it is drawn on or read, so
    // showing a hundred thousand nodes takes no pixels of theirs.
    QImage& scratch = scratchImage(area.size());
    if (scratch.isNull()) {
        painter.drawImage(area.topLeft(), image, area);  // no memory for the copy: no text
        return;
    }
    {
        QPainter p(&scratch);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image, area.x(), area.y(), area.width(), area.height());
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setClipRect(QRect(QPoint(), area.size()));
        p.translate(-area.topLeft());
        drawPrints(p, m_pendingText, image.size(), &shown);
    }
    painter.drawImage(area.topLeft(), scratch, QRect(QPoint(), area.size()));
}

void Canvas::setupPainter(QPainter& painter, std::optional<VbColor> color, bool withFill) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (const auto mode = compositionFor(m_drawMode))
        painter.setCompositionMode(*mode);
    const QColor penColor = vb::toQColor(color.value_or(m_foreColor));
    if (m_drawStyle == 5) {
        painter.setPen(Qt::NoPen);
    } else {
        QPen pen(penColor);
        pen.setWidth(m_drawWidth);
        Qt::PenStyle style = Qt::SolidLine;
        if (m_drawWidth == 1) {
            static constexpr Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                      Qt::DashDotLine, Qt::DashDotDotLine};
            if (m_drawStyle >= 0 && m_drawStyle <= 4)
                style = styles[m_drawStyle];
        }
        pen.setStyle(style);
        pen.setCapStyle(m_drawWidth == 1 ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(m_drawWidth == 1 ? Qt::MiterJoin : Qt::RoundJoin);
        painter.setPen(pen);
    }
    if (!withFill || m_fillStyle == kFillTransparent) {
        painter.setBrush(Qt::NoBrush);
        return;
    }
    static constexpr Qt::BrushStyle patterns[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern,
                                                  Qt::VerPattern, Qt::BDiagPattern, Qt::FDiagPattern,
                                                  Qt::CrossPattern, Qt::DiagCrossPattern};
    const Qt::BrushStyle pattern = (m_fillStyle >= 0 && m_fillStyle <= 7) ? patterns[m_fillStyle] : Qt::SolidPattern;
    painter.setBrush(QBrush(vb::toQColor(m_fillColor), pattern));
}

void Canvas::cls()
{
    m_pendingText.clear();  // covered by the fill
    if (m_shared) {
        // Covered whole: the pixels stood for are never taken.
        m_image = blankImage(m_sharedSize, opaque(m_backColor));
        m_shared.reset();
    }
    ensureImage(m_size);
    if (!m_image.isNull()) {
        // A shared image is swapped for a blank one rather than copied and then filled.
        if (m_image.isDetached())
            m_image.fill(opaque(m_backColor));
        else
            m_image = blankImage(m_image.size(), opaque(m_backColor));
        if (!m_picture.isNull()) {
            QPainter p(&m_image);
            p.drawImage(0, 0, m_picture);
        }
    }
    m_currentX = 0;
    m_currentY = 0;
}

void Canvas::line(QPointF from, QPointF to, std::optional<VbColor> color)
{
    drawPendingText();
    m_currentX = static_cast<float>(to.x());
    m_currentY = static_cast<float>(to.y());
    if (m_image.isNull() || !compositionFor(m_drawMode))
        return;
    QPainter p(&m_image);
    setupPainter(p, color, false);
    p.drawLine(QPointF(vbRound(from.x()), vbRound(from.y())), QPointF(vbRound(to.x()), vbRound(to.y())));
}

void Canvas::box(QPointF from, QPointF to, std::optional<VbColor> color, bool filledWithColor)
{
    drawPendingText();
    m_currentX = static_cast<float>(to.x());
    m_currentY = static_cast<float>(to.y());
    if (m_image.isNull() || !compositionFor(m_drawMode))
        return;
    const int x1 = vbRound(std::min(from.x(), to.x())), x2 = vbRound(std::max(from.x(), to.x()));
    const int y1 = vbRound(std::min(from.y(), to.y())), y2 = vbRound(std::max(from.y(), to.y()));
    QPainter p(&m_image);
    setupPainter(p, color, true);
    if (filledWithColor) {
        p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), vb::toQColor(color.value_or(m_foreColor)));
        return;
    }
    // An aliased rectangle of w x h draws its outline on columns x1..x1+w, corners included.
    p.drawRect(QRect(x1, y1, x2 - x1, y2 - y1));
}

void Canvas::circle(QPointF centre, double radius, std::optional<VbColor> color, double start,
                    double end, double aspect)
{
    drawPendingText();
    m_currentX = static_cast<float>(centre.x());
    m_currentY = static_cast<float>(centre.y());
    if (m_image.isNull() || !compositionFor(m_drawMode))
        return;
    if (!(aspect > 0) || !std::isfinite(aspect))
        aspect = 1.0;
    const double rx = aspect < 1.0 ? radius : radius / aspect;
    const double ry = aspect < 1.0 ? radius * aspect : radius;
    QPainter p(&m_image);
    if (std::fabs(start) == std::fabs(end)) {
        setupPainter(p, color, true);
        p.drawEllipse(centre, rx, ry);
        return;
    }
    const QRectF bounds(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    const double a0 = std::fabs(start), a1 = std::fabs(end);
    double span = a1 - a0;
    if (span < 0)
        span += 2 * std::numbers::pi;
    const int start16 = static_cast<int>(std::lround(a0 * 180.0 / std::numbers::pi * 16));
    const int span16 = static_cast<int>(std::lround(span * 180.0 / std::numbers::pi * 16));
    if (start < 0 && end < 0) {
        setupPainter(p, color, true);
        p.drawPie(bounds, start16, span16);
        return;
    }
    setupPainter(p, color, false);
    p.drawArc(bounds, start16, span16);
    for (double angle : {start, end}) {
        if (angle < 0) {
            const QPointF rim(centre.x() + rx * std::cos(-angle), centre.y() - ry * std::sin(-angle));
            p.drawLine(centre, rim);
        }
    }
}

void Canvas::pset(QPointF at, std::optional<VbColor> color)
{
    drawPendingText();
    m_currentX = static_cast<float>(at.x());
    m_currentY = static_cast<float>(at.y());
    if (m_image.isNull() || !compositionFor(m_drawMode))
        return;
    const QColor c = vb::toQColor(color.value_or(m_foreColor));
    QPainter p(&m_image);
    setupPainter(p, color, false);
    if (m_drawWidth <= 1) {
        p.setPen(c);
        p.drawPoint(QPoint(vbRound(at.x()), vbRound(at.y())));
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at, m_drawWidth / 2.0, m_drawWidth / 2.0);
}

qint64 Canvas::point(QPointF at) const
{
    drawPendingText();
    const QPoint px(vbRound(at.x()), vbRound(at.y()));
    if (!QRect(QPoint(0, 0), m_size).contains(px) || !m_image.rect().contains(px))
        return -1;
    return vb::fromQColor(QColor(m_image.pixel(px)));
}

void Canvas::polygon(const QPolygon& vertices)
{
    drawPendingText();
    if (m_image.isNull() || !compositionFor(m_drawMode) || vertices.isEmpty())
        return;
    QPainter p(&m_image);
    setupPainter(p, std::nullopt, true);
    p.drawPolygon(vertices, Qt::WindingFill);
}

void Canvas::print(const QString& text, bool newLine) { printLines(text, newLine, false); }

void Canvas::printLater(const QString& text, bool newLine) { printLines(text, newLine, true); }

void Canvas::printLines(const QString& text, bool newLine, bool later)
{
    // The print position moves now; the lines are laid out only when they are drawn, so a
    // print that waits holds nothing but the text (shared with the caller) and the pen.
    const float h = static_cast<float>(QFontMetrics(m_font, &metricsDevice()).height());
    const float x0 = m_currentX, y0 = m_currentY;
    float y = y0;
    QStringView lastLine;
    qsizetype lines = 0;
    forEachLine(text, [&](QStringView part, bool last) {
        ++lines;
        if (!last || newLine)
            y += h;
        else
            lastLine = part;
    });
    m_currentY = y;
    if (newLine) {
        m_currentX = 0;
    } else {
        const float x = lines == 1 ? x0 : 0.0f;
        m_currentX = x + static_cast<float>(lineWidthIn(m_font, text, lastLine));
    }
    if (m_image.isNull() && !m_shared)
        return;
    PendingText print{m_font, vb::toQColor(m_foreColor), vb::toQColor(m_backColor), m_fontTransparent,
                      QPointF(x0, y0), text};
    if (later) {
        m_pendingText.push_back(std::move(print));
        return;
    }
    drawPendingText();
    m_pendingText.push_back(std::move(print));
    drawPendingText();
}

void Canvas::drawPendingText() const
{
    takeShared();
    if (m_pendingText.empty())
        return;
    const std::vector<PendingText> prints = std::move(m_pendingText);
    m_pendingText.clear();
    if (m_image.isNull())
        return;  // nothing to draw on (no memory for it)
    QPainter p(&m_image);
    drawPrints(p, prints, m_image.size());
}

void Canvas::drawPrints(QPainter& p, const std::vector<PendingText>& prints, QSize surface,
                        const QRegion* shown) const
{
    // A line's ink lies between its start and the surface's right edge (it may end sooner),
    // with room for a glyph leaning out of its box.
    const auto outside = [&](float x, float y, float h) {
        const float lean = h / 4;
        return shown
               && !shown->intersects(
                   QRectF(x - lean, y - 1, surface.width() - x + 2 * lean, h + 2).toAlignedRect());
    };
    for (const PendingText& print : prints) {
        const QFontMetrics fm(print.font, &metricsDevice());
        const float h = static_cast<float>(fm.height());
        p.setFont(print.font);
        p.setPen(print.fore);
        const bool longText = limited(print.text);
        float y = static_cast<float>(print.at.y());
        bool first = true;
        forEachLine(print.text, [&](QStringView part, bool) {
            const float x = first ? static_cast<float>(print.at.x()) : 0.0f;
            first = false;
            const auto fill = [&] {
                if (!print.transparent)
                    p.fillRect(QRectF(x, y, lineWidthIn(print.font, print.text, part), h), print.back);
            };
            if (outside(x, y, h)) {
                // Not shown: neither laid out nor drawn.
            } else if (!longText) {
                fill();
                p.drawText(QPointF(x, y + fm.ascent()),
                           part.size() == print.text.size() ? print.text : part.toString());
            } else if (y + 2 * h >= 0 && y - h <= surface.height()) {
                // Only the characters that can fall on the surface are shaped.
                const textadvances::Slice slice =
                    textadvances::shown(print.font, part, x, -h, surface.width() + h);
                if (slice.length > 0 || !print.transparent) {
                    fill();
                    p.drawText(QPointF(x + slice.offset, y + fm.ascent()),
                               part.mid(slice.from, slice.length).toString());
                }
            }
            y += h;
        });
    }
}

int Canvas::lineWidthIn(const QFont& font, const QString& text, QStringView line) const
{
    if (limited(text))
        return static_cast<int>(std::ceil(textadvances::width(font, line)));
    return lineWidth(font, line.size() == text.size() ? text : line.toString());
}

int Canvas::lineWidth(const QFont& font, const QString& line) const
{
    // A text is usually measured and then printed, and shaping it is the dear part. The widths
    // last measured on this thread are kept with their font, for every surface: the nodes of a
    // chart mostly share their titles and font. The entry used longest ago makes room.
    struct MeasuredLine
    {
        QFont font;
        QString text;
        int width = -1;  // -1: an unused entry
        quint64 used = 0;
    };
    thread_local std::array<MeasuredLine, 8> measured;
    thread_local quint64 clock = 0;
    ++clock;
    MeasuredLine* oldest = &measured.front();
    for (MeasuredLine& m : measured) {
        if (m.width >= 0 && m.text == line && m.font == font) {
            m.used = clock;
            return m.width;
        }
        if (m.used < oldest->used)
            oldest = &m;
    }
    const int width = QFontMetrics(font, &metricsDevice()).horizontalAdvance(line);
    *oldest = MeasuredLine{font, line, width, clock};
    return width;
}

float Canvas::textWidth(const QString& text) const { return static_cast<float>(textSize(text).width()); }

float Canvas::textHeight(const QString& text) const
{
    const QFontMetrics fm(m_font, &metricsDevice());
    qsizetype lines = 0;
    forEachLine(text, [&lines](QStringView, bool) { ++lines; });
    return static_cast<float>(fm.height() * lines);
}

QSizeF Canvas::textSize(const QString& text) const
{
    const int lineHeight = QFontMetrics(m_font, &metricsDevice()).height();
    if (limited(text)) {
        const textadvances::Extent e = textadvances::extent(m_font, text);
        return QSizeF(e.widest, static_cast<qreal>(lineHeight) * static_cast<qreal>(e.lines));
    }
    int widest = 0;
    qsizetype lines = 0;
    forEachLine(text, [&](QStringView part, bool) {
        ++lines;
        widest = std::max(widest, lineWidthIn(m_font, text, part));
    });
    return QSizeF(widest, static_cast<qreal>(lineHeight) * static_cast<qreal>(lines));
}
