// Axes: every long straight solid stroke (a line, a straight piece of a path, one leg of a
// polyline of two legs) is a candidate. Two perpendicular candidates are a pair of axes when the
// point where their lines meet lies within kPairReach of an end of each (an L, or axes that stop
// short of their corner) or inside both (crossing axes); one standing on the other is a pair only
// when both carry a head (else it is a marker on a baseline). A candidate without a partner is an
// axis when tick marks or rising tick numbers stand along it. Each far end must carry an
// arrowhead or an end label: a word, not a tick number, reaching past the end and, for axes that
// meet at a corner, outside the plot between them. Rules of a table, dashed guides and the sides
// of a box (an end on another stroke) are no axes.
#include "Checks.h"

#include <QLineF>
#include <QPainterPathStroker>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace diagramlint {
namespace {

constexpr double kAxisLength = 30;   // shorter legs are connectors, ticks or heads
constexpr double kPairReach = 8;     // how far an end may stop short of the axes' corner
constexpr double kLabelReach = 20;   // how far an end label may stand from the end
constexpr double kHeadSize = 16;     // a filled shape this small at an end is its head

struct Leg
{
    size_t shape;
    QLineF line;
    bool joined[2];   // the shape goes on from this end (a polyline's corner)
    QPointF tip[2];   // each end, carried to the point of its arrowhead when it has one
    bool head[2];
};

bool horizontal(const QLineF& l) { return std::fabs(l.dy()) < 1.0; }
bool vertical(const QLineF& l) { return std::fabs(l.dx()) < 1.0; }

bool smallArea(const Shape& s)
{
    const QRectF r = s.path.boundingRect();
    return isArea(s) && r.width() <= kHeadSize && r.height() <= kHeadSize;
}

// The arrowhead at `end` of a leg running in `direction` (unit): the point of the head, or
// nullopt when no small filled shape touches the end.
std::optional<QPointF> headAt(const Scene& scene, QPointF end, QPointF direction)
{
    for (const Shape& s : scene.shapes) {
        if (!smallArea(s))
            continue;
        const QRectF r = s.path.boundingRect();
        if (!r.adjusted(-3, -3, 3, 3).contains(end))
            continue;
        double reach = 0;
        for (const QPointF& c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            reach = std::max(reach, QPointF::dotProduct(c - end, direction));
        return end + direction * reach;
    }
    return std::nullopt;
}

// The straight legs of a stroked open shape, in order.
std::vector<Leg> legsOf(const Scene& scene, size_t index)
{
    const Shape& s = scene.shapes[index];
    std::vector<Leg> legs;
    if (s.strokeWidth <= 0 || s.closed || s.dashed)
        return legs;
    const QPainterPath& p = s.path;
    for (int i = 1; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        const QPainterPath::Element before = p.elementAt(i - 1);
        if (!e.isLineTo() || before.isCurveTo() || before.type == QPainterPath::CurveToDataElement)
            continue;
        const QLineF line{QPointF(before), QPointF(e)};
        if (line.length() < kAxisLength || !(horizontal(line) || vertical(line)))
            continue;
        Leg leg{index, line, {!before.isMoveTo(),
                              i + 1 < p.elementCount() && !p.elementAt(i + 1).isMoveTo()},
                {line.p1(), line.p2()}, {false, false}};
        const QPointF unit = (line.p2() - line.p1()) / line.length();
        for (int end = 0; end < 2; ++end) {
            const QPointF outward = end == 0 ? -unit : unit;
            if (const auto point = headAt(scene, end == 0 ? line.p1() : line.p2(), outward)) {
                leg.tip[end] = *point;
                leg.head[end] = true;
            }
        }
        legs.push_back(leg);
    }
    return legs;
}

// Another stroked shape, not a head or tick, passing through `end`: the leg is a side of a box
// or a grid, or a connector reaching a shape, not a free axis.
bool meetsAnother(const Scene& scene, QPointF end, size_t self, size_t partner)
{
    QPainterPath probe;
    probe.addRect(QRectF(end - QPointF(2, 2), QSizeF(4, 4)));
    for (size_t i = 0; i < scene.shapes.size(); ++i) {
        const Shape& s = scene.shapes[i];
        if (i == self || i == partner)
            continue;
        const QRectF r = s.path.boundingRect();
        if (r.width() <= kHeadSize && r.height() <= kHeadSize)
            continue;
        if (s.strokeWidth > 0) {
            QPainterPathStroker stroker;
            stroker.setWidth(std::max(1.0, s.strokeWidth));
            if (stroker.createStroke(s.path).intersects(probe))
                return true;
        } else if (isArea(s) && s.path.intersects(probe) && !s.path.contains(probe)
                   && !(scene.hasBackground && s.order == 0)) {
            return true;  // the edge of an unstroked band or box
        }
    }
    return false;
}

// A word standing beyond `end` (the leg runs outward along `outward`), clear of `plot`.
bool endLabelAt(const Scene& scene, QPointF end, QPointF outward, const QRectF& plot)
{
    for (const Text& t : scene.texts) {
        if (t.content.isEmpty() || numberIn(t.content))
            continue;
        const QRectF& b = t.bounds;
        const double dx = std::max({0.0, b.left() - end.x(), end.x() - b.right()});
        const double dy = std::max({0.0, b.top() - end.y(), end.y() - b.bottom()});
        if (std::hypot(dx, dy) > kLabelReach)
            continue;
        // Its far side reaches the end: a label stopping short of it names a point on the axis.
        double reach = -1e9;
        for (const QPointF& c : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()})
            reach = std::max(reach, QPointF::dotProduct(c - end, outward));
        if (reach < -1)  // a glyph's side bearing
            continue;
        if (!plot.isEmpty() && plot.adjusted(0.5, 0.5, -0.5, -0.5).intersects(b))
            continue;  // inside the plot: a label of the data
        return true;
    }
    return false;
}

// Tick marks: three or more short strokes standing across the leg, free at their other end
// (a stroke from the leg to a box or to an arrowhead is a connector).
bool tickMarks(const Scene& scene, const Leg& leg)
{
    const QLineF& l = leg.line;
    const bool across = horizontal(l);
    const double lo = across ? std::min(l.x1(), l.x2()) : std::min(l.y1(), l.y2());
    const double hi = across ? std::max(l.x1(), l.x2()) : std::max(l.y1(), l.y2());
    const double level = across ? l.y1() : l.x1();
    int ticks = 0;
    for (size_t i = 0; i < scene.shapes.size(); ++i) {
        const Shape& s = scene.shapes[i];
        if (i == leg.shape || s.strokeWidth <= 0 || s.path.elementCount() != 2)
            continue;
        const QLineF t{QPointF(s.path.elementAt(0)), QPointF(s.path.elementAt(1))};
        if (t.length() < 2 || t.length() > 12 || (across ? !vertical(t) : !horizontal(t)))
            continue;
        const double at = across ? t.x1() : t.y1();
        const double a = across ? t.y1() - level : t.x1() - level;
        const double b = across ? t.y2() - level : t.x2() - level;
        if (at < lo - 1 || at > hi + 1 || std::min(a, b) > 1.5 || std::max(a, b) < -1.5)
            continue;
        const QPointF free = std::fabs(a) > std::fabs(b) ? t.p1() : t.p2();
        if (!meetsAnother(scene, free, i, leg.shape) && !headAt(scene, free, QPointF()))
            ++ticks;
    }
    return ticks >= 3;
}

// Numbers beside the leg that rise or fall along it: the tick numbers of a scale (a row of
// figures in a table does neither).
bool numberedScale(const Scene& scene, const Leg& leg)
{
    const QLineF& l = leg.line;
    const bool across = horizontal(l);
    const double lo = across ? std::min(l.x1(), l.x2()) : std::min(l.y1(), l.y2());
    const double hi = across ? std::max(l.x1(), l.x2()) : std::max(l.y1(), l.y2());
    const double level = across ? l.y1() : l.x1();
    std::vector<std::pair<double, double>> marks;  // place along, value
    for (const Text& t : scene.texts) {
        const auto n = numberIn(t.content);
        const QPointF c = t.bounds.center();
        const double along = across ? c.x() : c.y(), off = across ? c.y() - level : c.x() - level;
        if (n && along >= lo - 4 && along <= hi + 4 && std::fabs(off) <= 20)
            marks.emplace_back(along, *n);
    }
    if (marks.size() < 2)
        return false;
    std::sort(marks.begin(), marks.end());
    bool rising = true, falling = true;
    for (size_t i = 1; i < marks.size(); ++i) {
        rising = rising && marks[i].second > marks[i - 1].second;
        falling = falling && marks[i].second < marks[i - 1].second;
    }
    return rising || falling;
}

// Another straight stroke running beside the leg over the same stretch: the leg is one rule of
// a table or a grid, not an axis.
bool ruleOfGrid(const std::vector<Leg>& legs, size_t self)
{
    const QLineF& l = legs[self].line;
    const bool across = horizontal(l);
    const auto from = [&](const QLineF& x) { return across ? std::min(x.x1(), x.x2()) : std::min(x.y1(), x.y2()); };
    const auto to = [&](const QLineF& x) { return across ? std::max(x.x1(), x.x2()) : std::max(x.y1(), x.y2()); };
    for (size_t i = 0; i < legs.size(); ++i) {
        const QLineF& o = legs[i].line;
        if (i == self || horizontal(o) != across || (across ? o.y1() == l.y1() : o.x1() == l.x1()))
            continue;
        if (std::fabs(from(o) - from(l)) <= 4 && std::fabs(to(o) - to(l)) <= 4)
            return true;
    }
    return false;
}

QRectF spanOf(const Leg& leg)
{
    return QRectF(leg.tip[0], leg.tip[1]).normalized();
}

// Where two perpendicular legs meet, and which end of each lies at that corner (-1: the corner
// lies inside the leg). nullopt when they do not form axes.
struct Meeting
{
    QPointF corner;
    int atCorner[2];
};
std::optional<Meeting> meet(const Leg& a, const Leg& b)
{
    const Leg& h = horizontal(a.line) ? a : b;
    const Leg& v = horizontal(a.line) ? b : a;
    const QPointF corner(v.line.x1(), h.line.y1());
    Meeting m{corner, {-1, -1}};
    const Leg* legs[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        const Leg& leg = *legs[k];
        const QRectF span = spanOf(leg);
        const bool horiz = &leg == &h;
        const double at = horiz ? corner.x() : corner.y();
        const double lo = horiz ? span.left() : span.top(), hi = horiz ? span.right() : span.bottom();
        int nearest = -1;
        double best = kPairReach + 1e-6;
        for (int end = 0; end < 2; ++end) {
            const double d = QLineF(leg.tip[end], corner).length();
            if (d <= best) {
                best = d;
                nearest = end;
            }
        }
        if (nearest >= 0)
            m.atCorner[k] = nearest;
        else if (at < lo || at > hi)
            return std::nullopt;
    }
    return m;
}

} // namespace

void checkAxes(Scene& scene)
{
    std::vector<Leg> legs;
    for (size_t i = 0; i < scene.shapes.size(); ++i) {
        for (const Leg& leg : legsOf(scene, i))
            legs.push_back(leg);
    }
    QSet<QString> reported;
    const auto check = [&](const Leg& leg, int end, const QRectF& plot, size_t partner) {
        if (leg.head[end] || leg.joined[end])
            return;
        const QPointF point = end == 0 ? leg.line.p1() : leg.line.p2();
        const QPointF other = end == 0 ? leg.line.p2() : leg.line.p1();
        const QPointF outward = (point - other) / leg.line.length();
        if (meetsAnother(scene, point, leg.shape, partner) || endLabelAt(scene, point, outward, plot))
            return;
        const QString what = QStringLiteral("axis %1 has neither an arrowhead nor an end label beyond its end (%2,%3)")
                                 .arg(scene.shapes[leg.shape].where, fmt(point.x()), fmt(point.y()));
        if (!reported.contains(what)) {
            scene.report(what);
            reported.insert(what);
        }
    };
    std::vector<bool> paired(legs.size(), false);
    for (size_t a = 0; a < legs.size(); ++a) {
        for (size_t b = a + 1; b < legs.size(); ++b) {
            if (horizontal(legs[a].line) == horizontal(legs[b].line))
                continue;
            if (legs[a].shape == legs[b].shape && scene.shapes[legs[a].shape].path.elementCount() != 3)
                continue;  // legs of a bracket or a routed connector; an L of two legs is axes
            const auto m = meet(legs[a], legs[b]);
            if (!m)
                continue;
            const bool crossing = m->atCorner[0] < 0 && m->atCorner[1] < 0;
            const bool standing = m->atCorner[0] < 0 || m->atCorner[1] < 0;
            const bool arrowed = (legs[a].head[0] || legs[a].head[1]) && (legs[b].head[0] || legs[b].head[1]);
            if (!crossing && standing && !arrowed)
                continue;  // a marker standing on a baseline; arrowed, the two are axes
            paired[a] = paired[b] = true;
            // Rules of a table: crossing, or meeting at the table's corner with rules beside both.
            if (crossing ? ruleOfGrid(legs, a) || ruleOfGrid(legs, b)
                         : ruleOfGrid(legs, a) && ruleOfGrid(legs, b))
                continue;
            // The plot lies between axes that meet at a corner; crossing axes divide theirs
            // into four, so an end label may stand inside their span.
            const QRectF plot = standing ? QRectF() : spanOf(legs[a]) | spanOf(legs[b]);
            const size_t pair[2] = {a, b};
            for (int k = 0; k < 2; ++k) {
                const Leg& leg = legs[pair[k]];
                const Leg& partner = legs[pair[1 - k]];
                for (int end = 0; end < 2; ++end) {
                    if (end != m->atCorner[k])
                        check(leg, end, plot, partner.shape);
                }
            }
        }
    }
    // A lone axis: a scale along it, and neither end marked.
    for (size_t a = 0; a < legs.size(); ++a) {
        const Leg& leg = legs[a];
        if (paired[a] || leg.head[0] || leg.head[1] || leg.joined[0] || leg.joined[1])
            continue;
        if (!(numberedScale(scene, leg) || tickMarks(scene, leg)) || ruleOfGrid(legs, a))
            continue;
        const QRectF plot;
        const QPointF outward = (leg.line.p2() - leg.line.p1()) / leg.line.length();
        const bool marked = endLabelAt(scene, leg.line.p1(), -outward, plot)
                            || endLabelAt(scene, leg.line.p2(), outward, plot)
                            || meetsAnother(scene, leg.line.p1(), leg.shape, leg.shape)
                            || meetsAnother(scene, leg.line.p2(), leg.shape, leg.shape);
        if (!marked)
            scene.report(QStringLiteral("axis %1 with a scale has neither an arrowhead nor an end label at either end")
                             .arg(scene.shapes[leg.shape].where));
    }
}

} // namespace diagramlint
