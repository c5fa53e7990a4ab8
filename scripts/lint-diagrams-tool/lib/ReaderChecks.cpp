// What a reader needs beyond clear labels: the numbered scale the window's catalogue row names,
// every tick of a numbered scale, and overlaps that read as overlaps. A diagram made to pass the
// distance checks by deleting a tick or hiding an overlap fails these.
#include "Checks.h"

#include <QLineF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace diagramlint {
namespace {

// A label of a numbered scale: its place along the scale and its value.
struct Tick
{
    double at;
    double value;
    const Text* text;
};

QString valueText(double value, const Text& like)
{
    // The neighbour's unit and currency around the missing value ("15%" beside "10%").
    static const QRegularExpression digits(QStringLiteral("[-+\\x{2212}]?[\\d,.]+"));
    QString text = like.content.trimmed();
    const auto m = digits.match(text);
    const QString number = QString::number(value, 'g', 10);
    return m.hasMatch() ? text.replace(m.capturedStart(), m.capturedLength(), number) : number;
}

// Tick marks standing across the line of a row (`across`) or column of number labels near
// their labels: short strokes at `at` (x for a row, y for a column).
std::vector<double> tickMarksBeside(const Scene& scene, const std::vector<Tick>& ticks, bool row)
{
    std::vector<double> marks;
    const Text& first = *ticks.front().text;
    const double level = row ? first.bounds.center().y() : first.bounds.center().x();
    for (const Shape& s : scene.shapes) {
        if (s.strokeWidth <= 0 || s.path.elementCount() != 2)
            continue;
        const QLineF l{QPointF(s.path.elementAt(0)), QPointF(s.path.elementAt(1))};
        const bool upright = std::fabs(l.dx()) < 0.5;
        if (l.length() < 2 || l.length() > 12 || upright != row || (row ? std::fabs(l.dy()) : std::fabs(l.dx())) < 2)
            continue;
        const double near = row ? std::min(std::fabs(l.y1() - level), std::fabs(l.y2() - level))
                                : std::min(std::fabs(l.x1() - level), std::fabs(l.x2() - level));
        if (near <= 24)
            marks.push_back(row ? l.x1() : l.y1());
    }
    return marks;
}

// A row or column of number labels spaced in proportion to their values: a numbered scale.
// A spacing twice or three times the shortest, or a tick mark on the scale's step without its
// number, shows a value missing (a bare zero at the origin excepted).
void checkSeries(Scene& scene, std::vector<Tick> ticks, bool row)
{
    if (ticks.size() < 2)
        return;
    std::sort(ticks.begin(), ticks.end(), [](const Tick& a, const Tick& b) { return a.at < b.at; });
    double step = 0, valueStep = 0;
    for (size_t i = 1; i < ticks.size(); ++i) {
        const double s = ticks[i].at - ticks[i - 1].at;
        if (s < 1)
            return;  // two numbers at one place: not a scale
        if (step == 0 || s < step) {
            step = s;
            valueStep = ticks[i].value - ticks[i - 1].value;
        }
    }
    if (valueStep == 0)
        return;
    QStringList missing;
    for (size_t i = 1; i < ticks.size(); ++i) {
        const double ratio = (ticks[i].at - ticks[i - 1].at) / step;
        const double k = std::round(ratio);
        if (std::fabs(ratio - k) > 0.08)
            return;  // not evenly spaced: a table of figures, not a scale
        const double expected = ticks[i - 1].value + k * valueStep;
        if (std::fabs(ticks[i].value - expected) > 0.01 * std::fabs(valueStep) * k)
            return;  // values out of proportion to their places
        if (ticks.size() >= 3) {
            for (int m = 1; m < k; ++m)
                missing << valueText(ticks[i - 1].value + m * valueStep, *ticks[i - 1].text);
        }
    }
    const double from = ticks.front().at, to = ticks.back().at;
    for (const double at : tickMarksBeside(scene, ticks, row)) {
        const double place = (at - from) / step;
        if (at < from - step - 1 || at > to + step + 1 || std::fabs(place - std::round(place)) > 0.15)
            continue;
        const bool labelled = std::any_of(ticks.begin(), ticks.end(), [&](const Tick& t) {
            return std::fabs(t.at - at) < 0.3 * step;
        });
        const double value = ticks.front().value + std::round(place) * valueStep;
        const QString text = valueText(value, *ticks.front().text);
        if (!labelled && std::fabs(value) > 1e-9 && !missing.contains(text))
            missing << text;
    }
    if (!missing.isEmpty())
        scene.report(QStringLiteral("the numbered scale from %1 to %2 skips %3")
                         .arg(ticks.front().text->where, ticks.back().text->content, missing.join(QStringLiteral(", "))));
}

double shoelace(const QPolygonF& polygon)
{
    double sum = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return std::fabs(sum) / 2;
}

double area(const QPainterPath& path)
{
    double sum = 0;
    for (const QPolygonF& polygon : path.toFillPolygons())
        sum += shoelace(polygon);
    return sum;
}

bool sameOutline(const Shape& a, const Shape& b)
{
    const QRectF ra = a.path.boundingRect(), rb = b.path.boundingRect();
    return a.kind == b.kind && std::fabs(ra.left() - rb.left()) < 1 && std::fabs(ra.top() - rb.top()) < 1
           && std::fabs(ra.right() - rb.right()) < 1 && std::fabs(ra.bottom() - rb.bottom()) < 1;
}

} // namespace

void checkScales(Scene& scene, const QString& subject)
{
    // The scale the row names ("on a scale of 0 to 5"): every value labelled; a zero origin
    // (the centre of a radar, the corner of a chart) may stay unlabelled.
    static const QRegularExpression named(QStringLiteral("scale (?:of|from) (-?\\d+) to (-?\\d+)"));
    if (const auto m = named.match(subject); m.hasMatch()) {
        const int from = m.captured(1).toInt(), to = m.captured(2).toInt();
        QStringList missing;
        for (int v = from; v <= to && to - from <= 100; ++v) {
            if (v == from && v == 0)
                continue;
            const bool found = std::any_of(scene.texts.begin(), scene.texts.end(), [&](const Text& t) {
                const auto n = numberIn(t.content);
                return n && *n == v;
            });
            if (!found)
                missing << QString::number(v);
        }
        if (!missing.isEmpty())
            scene.report(QStringLiteral("the row names a scale of %1 to %2; no tick label %3")
                             .arg(from).arg(to).arg(missing.join(QStringLiteral(", "))));
    }
    // Rows (one baseline) and columns (one anchor x) of number labels in one size of type.
    std::map<std::tuple<int, long, QString, long>, std::vector<Tick>> rows, columns;
    for (const Text& t : scene.texts) {
        const auto n = numberIn(t.content);
        if (!n || t.rotated)
            continue;
        const long size = std::lround(t.fontSize * 10);
        rows[{0, std::lround(t.y * 2), t.anchor, size}].push_back({t.x, *n, &t});
        columns[{1, std::lround(t.x * 2), t.anchor, size}].push_back({t.bounds.center().y(), *n, &t});
    }
    for (const auto& [key, ticks] : rows)
        checkSeries(scene, ticks, true);
    for (const auto& [key, ticks] : columns)
        checkSeries(scene, ticks, false);
}

void checkRowTerms(Scene& scene, const QString& subject)
{
    // Only a list of single words after the colon names labels; a longer item is a description.
    const int colon = subject.indexOf(':');
    if (colon < 0)
        return;
    static const QRegularExpression separators(QStringLiteral(",|\\band\\b|\\bor\\b"));
    static const QRegularExpression word(QStringLiteral("^[a-z][a-z-]*$"));
    QStringList terms;
    for (const QString& item : subject.mid(colon + 1).split(separators, Qt::SkipEmptyParts)) {
        const QString term = item.trimmed().toLower();
        if (term.isEmpty())
            continue;
        if (!word.match(term).hasMatch())
            return;
        terms << term;
    }
    QString labels;
    for (const Text& t : scene.texts)
        labels += t.content.toLower() + QLatin1Char(' ');
    QStringList missing;
    for (const QString& term : terms) {
        const QRegularExpression shown(QStringLiteral("(^|[^a-z-])%1(s|es)?($|[^a-z-])")
                                           .arg(QRegularExpression::escape(term)));
        if (!shown.match(labels).hasMatch())
            missing << term;
    }
    if (!missing.isEmpty())
        scene.report(QStringLiteral("the row names %1; no label says %2")
                         .arg(terms.join(QStringLiteral(", ")), missing.join(QStringLiteral(", "))));
}

void checkOverlaps(Scene& scene)
{
    // A shape whose outline is drawn again after a later opaque fill is meant to be seen whole
    // (a Venn diagram): where the two overlap, the later fill alone hides that the area belongs
    // to both. The overlap needs a fill of its own painted over it.
    const auto& shapes = scene.shapes;
    for (size_t j = 0; j < shapes.size(); ++j) {
        const Shape& later = shapes[j];
        if (!isArea(later) || !later.opaque || (scene.hasBackground && later.order == 0))
            continue;
        for (size_t i = 0; i < j; ++i) {
            const Shape& first = shapes[i];
            if (!isArea(first) || first.fill == later.fill || (scene.hasBackground && first.order == 0)
                || !first.path.boundingRect().intersects(later.path.boundingRect()))
                continue;
            const bool redrawn = std::any_of(shapes.begin() + j + 1, shapes.end(), [&](const Shape& s) {
                return s.strokeWidth > 0 && sameOutline(s, first);
            });
            if (!redrawn)
                continue;
            const QPainterPath lens = first.path.intersected(later.path);
            const double lensArea = area(lens);
            if (lensArea < 40 || lensArea > 0.9 * std::min(area(first.path), area(later.path)))
                continue;  // no real overlap, or one shape lies inside the other
            QPainterPath open = lens;
            for (size_t k = j + 1; k < shapes.size() && !open.isEmpty(); ++k) {
                if (isArea(shapes[k]) && shapes[k].opaque && shapes[k].path.intersects(open.boundingRect()))
                    open = open.subtracted(shapes[k].path);
            }
            if (area(open) > 0.25 * lensArea)
                scene.report(QStringLiteral("the overlap of %1 and %2 shows only the later fill %3: both are drawn whole, so paint the overlap a fill of its own")
                                 .arg(first.where, later.where, later.fill));
        }
    }
}

} // namespace diagramlint
