// Labels against the canvas, the shown part of the diagram, the shapes, each other and the fills
// painted after them.
#include "Checks.h"

#include <QPainterPathStroker>
#include <cmath>
#include <optional>

namespace diagramlint {
namespace {

// Measured distances below the clearance by less than this pass (measuring is not exact).
constexpr double kSlack = 0.2;

// The part of a shape that a text must keep clear of: its stroke, or the edge of its fill.
std::optional<QPainterPath> edgeOf(const Shape& s, const QString& background)
{
    QPainterPathStroker stroker;
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    if (s.strokeWidth > 0) {
        stroker.setWidth(std::max(s.strokeWidth, 1.0));
        return stroker.createStroke(s.path);
    }
    // An unstroked fill shows an edge only where it differs from the ground; an unstroked
    // white or background-coloured patch is a knock-out behind a label.
    if (!isArea(s) || s.fill == QLatin1String("#FFFFFF") || s.fill == background)
        return std::nullopt;
    // An open path is filled as if closed: its edge runs back to the start.
    QPainterPath outline = s.path;
    if (!s.closed)
        outline.closeSubpath();
    stroker.setWidth(0.5);
    return stroker.createStroke(outline);
}

// What of `edge` shows within `zone`: opaque shapes painted after the edge's shape and before
// the text hide what they cover.
QPainterPath visiblePart(const Scene& scene, const QPainterPath& edge, size_t shape,
                         const Text& text, const QPainterPath& zone)
{
    // QPainterPath::intersected() answers the whole zone for a zone that lies in a ring's hole
    // without meeting the ring; intersects() answers that case right.
    if (!edge.intersects(zone))
        return {};
    QPainterPath part = edge.intersected(zone);
    for (size_t ui = shape + 1; ui < scene.shapes.size() && !part.isEmpty(); ++ui) {
        const Shape& u = scene.shapes[ui];
        if (u.order > text.order)
            break;
        if (!u.opaque || !isArea(u) || !u.path.intersects(part.boundingRect()))
            continue;
        if (u.path.contains(part.boundingRect()))
            return {};
        part = part.subtracted(u.path);
    }
    return part;
}

bool shows(const QPainterPath& part)
{
    const QRectF r = part.boundingRect();
    return !part.isEmpty() && r.width() * r.height() >= 0.05;
}

// The least margin (0 to kClearance in half pixels) at which the grown box meets the edge.
double distanceTo(const Scene& scene, const QPainterPath& edge, size_t shape, const Text& text)
{
    for (double d = 0; d < kClearance; d += 0.5) {
        if (shows(visiblePart(scene, edge, shape, text, grown(text, d))))
            return d;
    }
    return kClearance - kSlack;
}

// Distance between two boxes on the canvas (0 when they meet).
double gap(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

// How far the box keeps inside `area` (negative when it runs out).
double inset(const QRectF& box, const QRectF& area)
{
    return std::min({box.left() - area.left(), box.top() - area.top(),
                     area.right() - box.right(), area.bottom() - box.bottom()});
}

// Two lines of one label: set one under the other with the same anchor, size and weight of
// type, baselines no further apart than one and a half times the size. They keep apart by
// their line spacing; they only must not touch.
bool linesOfOneLabel(const Text& a, const Text& b)
{
    return !a.rotated && !b.rotated && a.anchor == b.anchor && std::fabs(a.x - b.x) < 0.5
           && std::fabs(a.fontSize - b.fontSize) < 0.01 && a.bold == b.bold
           && std::fabs(a.y - b.y) <= 1.5 * a.fontSize && a.transform == b.transform;
}

// A sub- or superscript: a short text in smaller type just right of a larger one, level with it.
bool scriptOf(const Text& base, const Text& script)
{
    if (base.rotated || script.rotated || base.transform != script.transform
        || script.fontSize > 0.9 * base.fontSize || script.content.size() > 3
        || script.content.contains(' '))
        return false;
    const double gap = script.local.left() - base.local.right();
    return gap >= -1 && gap <= 6 && script.local.top() < base.local.bottom()
           && script.local.bottom() > base.local.top();
}

QString rect(const QRectF& r)
{
    return QStringLiteral("(%1,%2)-(%3,%4)").arg(fmt(r.left()), fmt(r.top()), fmt(r.right()),
                                                  fmt(r.bottom()));
}

} // namespace

void checkTexts(Scene& scene, const View* view)
{
    const QRectF canvas(QPointF(0, 0), scene.size);
    const QString background = scene.hasBackground ? scene.backgroundColour : QStringLiteral("#FFFFFF");
    std::vector<std::optional<QPainterPath>> edges;
    edges.reserve(scene.shapes.size());
    for (const Shape& s : scene.shapes)
        edges.push_back(edgeOf(s, background));

    for (size_t ti = 0; ti < scene.texts.size(); ++ti) {
        const Text& t = scene.texts[ti];
        if (t.content.isEmpty() || t.bounds.isEmpty())
            continue;
        const double inCanvas = inset(t.bounds, canvas);
        if (inCanvas < -0.5)
            scene.report(QStringLiteral("text %1 runs outside the canvas").arg(t.where));
        else if (inCanvas < kClearance - kSlack)
            scene.report(QStringLiteral("text %1 is %2 px from the canvas edge").arg(t.where, fmt(std::max(0.0, inCanvas))));
        if (view) {
            const double inView = inset(t.bounds, view->shown);
            if (inView < kClearance - kSlack && view->shown != canvas)
                scene.report(QStringLiteral("text %1 is not clear inside the part the window shows %2")
                                 .arg(t.where, rect(view->shown)));
            for (const QRectF& c : view->covered) {
                if (gap(t.bounds, c) < kClearance - kSlack)
                    scene.report(QStringLiteral("text %1 lies under a control of the window %2")
                                     .arg(t.where, rect(c)));
            }
        }

        const QPainterPath zone = grown(t, kClearance - kSlack);
        for (size_t si = 0; si < scene.shapes.size(); ++si) {
            const Shape& s = scene.shapes[si];
            if (!edges[si] || !edges[si]->intersects(zone))
                continue;
            if (!shows(visiblePart(scene, *edges[si], si, t, zone)))
                continue;
            const double d = distanceTo(scene, *edges[si], si, t);
            const bool area = isArea(s);
            if (d == 0)
                scene.report(QStringLiteral("text %1 %2 %3").arg(t.where, area ? QStringLiteral("runs over the edge of") : QStringLiteral("crossed by"), s.where));
            else
                scene.report(QStringLiteral("text %1 is %2 px from %3%4").arg(t.where, fmt(d), area ? QStringLiteral("the edge of ") : QString(), s.where));
        }
        for (size_t oi = ti + 1; oi < scene.texts.size(); ++oi) {
            const Text& o = scene.texts[oi];
            if (o.content.isEmpty() || o.bounds.isEmpty())
                continue;
            if (!t.bounds.adjusted(-kClearance, -kClearance, kClearance, kClearance).intersects(o.bounds))
                continue;
            if (t.box.intersects(o.box) && !t.box.intersected(o.box).boundingRect().isEmpty()) {
                scene.report(QStringLiteral("text %1 overlaps text %2").arg(t.where, o.where));
                continue;
            }
            const double g = gap(t.bounds, o.bounds);
            if (scriptOf(t, o) || scriptOf(o, t))
                continue;  // checkScripts holds a script to its base
            if (g < 1.0 || (g < kClearance - kSlack && !linesOfOneLabel(t, o)))
                scene.report(QStringLiteral("text %1 is %2 px from text %3").arg(t.where, fmt(g), o.where));
        }
    }
}

void checkPaintedOver(Scene& scene)
{
    for (const Text& t : scene.texts) {
        if (t.content.isEmpty() || t.bounds.isEmpty())
            continue;
        for (const Shape& s : scene.shapes) {
            if (s.order < t.order || !isArea(s) || s.opacity < 0.001 || !s.path.intersects(t.box))
                continue;
            const QRectF common = s.path.intersected(t.box).boundingRect();
            if (common.width() * common.height() >= 0.05)
                scene.report(QStringLiteral("text %1 is painted over by the fill of %2, drawn after it")
                                 .arg(t.where, s.where));
        }
    }
}

void checkLeading(Scene& scene)
{
    for (size_t i = 0; i < scene.texts.size(); ++i) {
        const Text& a = scene.texts[i];
        for (size_t j = i + 1; j < scene.texts.size(); ++j) {
            const Text& b = scene.texts[j];
            if (a.content.isEmpty() || b.content.isEmpty() || !linesOfOneLabel(a, b))
                continue;
            const double leading = std::fabs(a.y - b.y);
            if (leading > 0 && leading < 1.1 * a.fontSize - 0.05)
                scene.report(QStringLiteral("text %1 and text %2: lines %3 px apart in %4 px type (at least %5)")
                                 .arg(a.where, b.where, fmt(leading), fmt(a.fontSize), fmt(1.1 * a.fontSize)));
        }
    }
}

void checkScripts(Scene& scene)
{
    for (const Text& base : scene.texts) {
        for (const Text& script : scene.texts) {
            if (&base == &script || base.content.isEmpty() || script.content.isEmpty()
                || !scriptOf(base, script))
                continue;
            // Baselines in the texts' own coordinates; ink boxes for the gap.
            const double drop = script.y - base.y;
            const double gap = script.local.left() - base.local.right();
            if (std::fabs(drop) < 0.15 * base.fontSize)
                scene.report(QStringLiteral("text %1 stands %2 px off the baseline of text %3: a script sits at least %4 px below or above it")
                                 .arg(script.where, fmt(drop), base.where, fmt(0.15 * base.fontSize)));
            else if (gap > 2.0)
                scene.report(QStringLiteral("text %1 is %2 px from text %3: a script sits tight against its base (2 px at most)")
                                 .arg(script.where, fmt(gap), base.where));
            else if (gap < 0.3)
                scene.report(QStringLiteral("text %1 touches text %2").arg(script.where, base.where));
        }
    }
}

} // namespace diagramlint
