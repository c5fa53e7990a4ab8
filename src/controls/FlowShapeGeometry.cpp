#include "controls/FlowShapeGeometry.h"

#include "platform/EveryProcessor.h"
#include "platform/VbNumber.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace flowshape {

namespace {

QPoint px(double x, double y) { return QPoint(vbRound(x), vbRound(y)); }

} // namespace

QPolygon vertices(int shape, double w, double h)
{
    switch (shape) {
    case kRectangle:
    case kBarredRectangle:
        return QPolygon({px(0, 0), px(w, 0), px(w, h), px(0, h)});
    case kParallelogram:
        return QPolygon({px(h / 2, 0), px(w, 0), px(w - h / 2, h), px(0, h)});
    case kDiamond:
        return QPolygon({px(w / 2, 0), px(w, h / 2), px(w / 2, h - 1), px(0, h / 2)});
    case kHexagon:
        return QPolygon({px(h / 2, 0), px(w - h / 2, 0), px(w, h / 2), px(w - h / 2, h), px(h / 2, h),
                         px(0, h / 2)});
    default:
        return {};
    }
}

Ellipse ellipse(double w, double h)
{
    Ellipse e;
    e.centre = QPointF(w / 2 - 1, h / 2 - 1);
    e.radius = w / 2 - 1;
    e.aspect = h / (w + 4);
    if (e.aspect < 1) {
        e.rx = e.radius;
        e.ry = e.radius * e.aspect;
    } else {
        e.ry = e.radius;
        e.rx = e.radius / e.aspect;
    }
    return e;
}

QRect ellipseBox(double w, double h) { return QRect(QPoint(0, 0), QSize(vbRound(w), vbRound(h))); }

namespace {

// True when the pixel at the middle of the outline's box lies inside it, at least 1.5 pixels
// from every edge: then any scan conversion of the outline covers it. False says nothing.
bool enclosesAPixel(const QPolygon& outline)
{
    const QPoint middle = outline.boundingRect().center();
    if (!outline.containsPoint(middle, Qt::WindingFill))
        return false;
    const QPointF p(middle);
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPointF a(outline[i]);
        const QPointF b(outline[(i + 1) % outline.size()]);
        const QPointF edge = b - a;
        const double length2 = QPointF::dotProduct(edge, edge);
        const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, edge) / length2, 0.0, 1.0) : 0.0;
        const QPointF nearest = a + t * edge;
        const QPointF away = p - nearest;
        if (QPointF::dotProduct(away, away) < 1.5 * 1.5)
            return false;
    }
    return true;
}

QRegion drawRegion(const QPolygon& outline);

// The region, with the outline's drawn pixels from `drawn` (drawnRegion on the main thread, which
// keeps the last outlines; drawRegion on any).
QRegion computeRegion(int shape, double w, double h, QRegion (*drawn)(const QPolygon&))
{
    if (shape == kEllipse) {
        const QRect box = ellipseBox(w, h);
        return box.isEmpty() ? QRegion() : QRegion(box, QRegion::Ellipse);
    }
    if (shape == kRectangle || shape == kBarredRectangle) {
        // The drawing of a rectangle covers its whole box: its pixels need not be looked at.
        const QRect box(0, 0, vbRound(w), vbRound(h));
        return box.isEmpty() ? QRegion() : QRegion(box);
    }
    const QPolygon outline = vertices(shape, w, h);
    // A degenerate outline that encloses no pixel cuts the node away entirely. Scan-converting
    // the outline to learn that costs as much as drawing it, so it is done only when no pixel
    // lies plainly inside.
    if (outline.isEmpty() || (!enclosesAPixel(outline) && QRegion(outline, Qt::WindingFill).isEmpty()))
        return QRegion();
    return drawn(outline) & QRect(0, 0, vbRound(w), vbRound(h));
}

// The regions worked out ahead, innermost first.
RegionsAhead* regionsAhead = nullptr;

} // namespace

QRegion region(int shape, double w, double h)
{
    // A chart has many nodes alike: the last few regions are handed out again (shared).
    struct Made
    {
        int shape = 0;
        double w = -1, h = -1;
        QRegion region;
    };
    thread_local std::array<Made, 8> made;
    thread_local size_t next = 0;
    for (const Made& m : made) {
        if (m.shape == shape && m.w == w && m.h == h)
            return m.region;
    }
    if (regionsAhead) {
        if (const QRegion* ahead = regionsAhead->find({shape, w, h}))
            return *ahead;
    }
    QRegion computed = computeRegion(shape, w, h, drawnRegion);
    made[next] = Made{shape, w, h, computed};
    next = (next + 1) % made.size();
    return computed;
}

size_t qHash(const OutlineSize& outline, size_t seed) noexcept { return qHashMulti(seed, outline.shape, outline.w, outline.h); }

RegionsAhead::RegionsAhead(const std::vector<OutlineSize>& outlines) : m_outer(regionsAhead)
{
    // Handed out only once made whole: a constructor that throws leaves region() as it was.
    // Outlines alike are worked out once; a rectangle's region is only its box.
    QSet<OutlineSize> wanted;
    for (const OutlineSize& o : outlines) {
        if (hasOutline(o.shape) && o.shape != kRectangle && o.shape != kBarredRectangle)
            wanted.insert(o);
    }
    constexpr qsizetype kWorthThreads = 64;
    if (wanted.size() < kWorthThreads) {
        regionsAhead = this;  // none made: each is worked out when asked for
        return;
    }
    struct Job
    {
        OutlineSize outline;
        QRegion region;
        bool made = false;
    };
    std::vector<Job> jobs;
    jobs.reserve(static_cast<size_t>(wanted.size()));
    for (const OutlineSize& o : wanted)
        jobs.push_back({o, {}, false});
    everyprocessor::forEachIndex(jobs.size(), [&jobs](size_t i) {
        try {
            jobs[i].region = computeRegion(jobs[i].outline.shape, jobs[i].outline.w, jobs[i].outline.h, drawRegion);
            jobs[i].made = true;
        } catch (const std::bad_alloc&) {
            // Left to be worked out when asked for.
        }
    });
    m_regions.reserve(static_cast<qsizetype>(jobs.size()));
    for (Job& job : jobs) {
        if (job.made)
            m_regions.insert(job.outline, std::move(job.region));
    }
    regionsAhead = this;
}

RegionsAhead::~RegionsAhead() { regionsAhead = m_outer; }

const QRegion* RegionsAhead::find(const OutlineSize& outline) const
{
    const auto it = m_regions.constFind(outline);
    return it == m_regions.constEnd() ? nullptr : &*it;
}

namespace {

// The pixels an outline is drawn on before it covers them.
constexpr QRgb kClear = 0xFF000000u;
constexpr QRgb kCovered = 0xFFFFFFFFu;

// Four pixels of `line` from `x` on, all of `value`. Most of a row is a long stretch outside
// the outline or inside it, passed four pixels at a time.
bool fourOf(const QRgb* line, int x, QRgb value)
{
    std::uint64_t a, b;
    std::memcpy(&a, line + x, sizeof a);
    std::memcpy(&b, line + x + 2, sizeof b);
    const std::uint64_t two = (static_cast<std::uint64_t>(value) << 32) | value;
    return a == two && b == two;
}

// The first pixel from `x` on (`end` when none) that the drawing covered.
int nextCovered(const QRgb* line, int x, int end)
{
    while (x + 4 <= end && fourOf(line, x, kClear))
        x += 4;
    while (x < end && line[x] == kClear)
        ++x;
    return x;
}

// One past the last pixel before `end` (0 when none) that the drawing covered.
int endOfCovered(const QRgb* line, int end)
{
    while (end >= 4 && fourOf(line, end - 4, kClear))
        end -= 4;
    while (end > 0 && line[end - 1] == kClear)
        --end;
    return end;
}

// The first pixel from `x` on (`end` when none) that the drawing left clear.
int nextClear(const QRgb* line, int x, int end)
{
    for (;;) {
        while (x + 4 <= end && fourOf(line, x, kCovered))
            x += 4;
        if (x >= end || line[x] == kClear)
            return x;
        ++x;
    }
}

} // namespace

namespace {

// What drawnRegion() gives, drawn anew: on any thread.
QRegion drawRegion(const QPolygon& outline)
{
    const QRect bounds = outline.boundingRect().adjusted(-2, -2, 2, 2);
    if (bounds.isEmpty())
        return QRegion();
    // Drawn in 32-bit RGB (the pixels covered do not depend on the format; Qt fills 8-bit
    // images span by span through its thread pool, at many times the cost), on an image kept
    // for the next outline when the outline fits one of a node's largest size.
    thread_local QImage scratch;
    QImage single;
    constexpr int kKept = 300;
    const bool kept = bounds.width() <= kKept && bounds.height() <= kKept;
    if (kept && scratch.isNull())
        scratch = QImage(kKept, kKept, QImage::Format_RGB32);
    QImage& image = kept ? scratch : single;
    if (!kept)
        image = QImage(bounds.size(), QImage::Format_RGB32);
    if (image.isNull())
        return QRegion();  // no memory to draw it on
    {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(QPoint(0, 0), bounds.size()), QColor::fromRgb(kClear));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(-bounds.topLeft());
        QPen pen(QColor::fromRgb(kCovered));
        pen.setWidth(kOutlineWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(QColor::fromRgb(kCovered));
        p.drawPolygon(outline, Qt::WindingFill);
    }
    thread_local std::vector<QRect> runs;  // its room kept for the next outline
    runs.clear();
    const uchar* const bits = image.constBits();
    const qsizetype perLine = image.bytesPerLine();
    const int width = bounds.width();
    // A row of covered pixels to compare with: most rows of an outline are one run, found from
    // both ends and checked whole at memcmp's speed.
    thread_local std::vector<QRgb> coveredRow;
    if (coveredRow.size() < static_cast<size_t>(width))
        coveredRow.assign(static_cast<size_t>(width), kCovered);
    for (int y = 0; y < bounds.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(bits + y * perLine);
        const int first = nextCovered(line, 0, width);
        if (first == width)
            continue;
        const int end = endOfCovered(line, width);
        if (std::memcmp(line + first, coveredRow.data(), static_cast<size_t>(end - first) * sizeof(QRgb)) == 0) {
            runs.emplace_back(bounds.x() + first, bounds.y() + y, end - first, 1);
            continue;
        }
        for (int x = first; x < end; x = nextCovered(line, x, end)) {
            const int start = x;
            x = nextClear(line, x, end);
            runs.emplace_back(bounds.x() + start, bounds.y() + y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

} // namespace

QRegion drawnRegion(const QPolygon& outline)
{
    // The pixels the outline's drawing covers (the filled polygon and its 2-pixel edge, aliased,
    // as the node draws it), so the region and the drawing agree on every edge pixel: a region
    // scan-converted on its own leaves out the drawn pixels of upper-left slanted edges.
    // Few distinct outlines (one per kind and size): drawn once each.
    static QHash<QByteArray, QRegion> cache;
    const QByteArray key(reinterpret_cast<const char*>(outline.constData()),
                         static_cast<qsizetype>(outline.size() * sizeof(QPoint)));
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const QRegion region = drawRegion(outline);
    if (cache.size() > 256)
        cache.clear();
    cache.insert(key, region);
    return region;
}

std::array<QLineF, 2> bars(double w, double h)
{
    return {QLineF(w - h / 2, 0, w - h / 2, h), QLineF(h / 2, 0, h / 2, h)};
}

CaptionPlacement placeCaptions(double w, double h, const TextBox& title, const TextBox& caption)
{
    CaptionPlacement place;
    if (!title.empty && !caption.empty)
        place.top = (h - caption.height - title.height) / 2;
    else
        place.top = (h - caption.height) / 2;
    if (!title.empty)
        place.titleX = (w - title.width) / 2;
    place.captionX = (w - caption.width) / 2;
    return place;
}

} // namespace flowshape
