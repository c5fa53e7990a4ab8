// Reads a diagram's shapes and texts as QtSvg draws them (document order, inherited
// attributes, transforms) and measures every text's ink box in its font.
#include "SvgScene.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTransform>
#include <QXmlStreamReader>
#include <cmath>

namespace diagramlint {

// Puts a colour into the form the palette sets compare against. For example, "#abc" becomes
// "#AABBCC" and "#1f2933" becomes "#1F2933". An empty value, "none" and "transparent" all give
// "none".
QString normalColour(QString value)
{
    value = value.trimmed();
    const QString lower = value.toLower();
    if (lower.isEmpty() || lower == QLatin1String("none") || lower == QLatin1String("transparent"))
        return QStringLiteral("none");
    static const QHash<QString, QString> names{{"white", "#FFFFFF"}, {"black", "#000000"},
                                               {"red", "#FF0000"}, {"green", "#008000"},
                                               {"blue", "#0000FF"}, {"gray", "#808080"},
                                               {"grey", "#808080"}};
    // Only this small set of names is translated. Any other name, such as "orange", is simply
    // uppercased and so matches no palette entry.
    if (names.contains(lower))
        return names.value(lower);
    if (value.startsWith('#') && value.size() == 4) {
        return QStringLiteral("#%1%1%2%2%3%3").arg(value[1]).arg(value[2]).arg(value[3]).toUpper();
    }
    return value.toUpper();
}

// Returns a number only when the whole trimmed text is one. Commas must group digits in threes, so
// "12,34" gives nullopt. The unit suffix only has to match and does not scale the value. For
// example, "-1,234.5k" gives -1234.5.
std::optional<double> numberIn(const QString& text)
{
    // An optional sign and currency, digits with thousands commas, an optional unit.
    static const QRegularExpression re(QStringLiteral(
        "^([-+\\x{2212}]?)[$\\x{00A3}\\x{20AC}]?(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?\\s?(%|k|m|bn)?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString digits = m.captured(2);
    digits.remove(',');
    digits += m.captured(4);
    const double v = digits.toDouble();
    // Group 1 holds the sign. Any sign other than "+" negates, and that includes the Unicode
    // minus.
    return m.captured(1).isEmpty() || m.captured(1) == QLatin1String("+") ? v : -v;
}

QString fmt(double v)
{
    // Rounds to one decimal and prints at most 6 significant digits, so 12.34 gives "12.3" and 3.0
    // gives "3".
    return QString::number(std::round(v * 10) / 10, 'g', 6);
}

namespace {


// Starts from the root defaults: black fill, no stroke and width 1. Child elements copy their
// parent's Style and then override it.
struct Style
{
    QString fill = QStringLiteral("#000000");
    QString stroke = QStringLiteral("none");
    double strokeWidth = 1.0;
    bool dashed = false;
    double groupOpacity = 1.0;  // opacity, multiplied down the tree
    double fillOpacity = 1.0;   // fill-opacity, inherited
    QString family = QStringLiteral("Liberation Sans");
    double fontSize = 16.0;
    bool bold = false;
    bool italic = false;
    QString anchor = QStringLiteral("start");
    QTransform transform;
};

// Reads only a leading number, so "12px" gives 12 and "1.5e2" gives 150. Text with no leading
// number gives fallback.
double number(const QString& value, double fallback = 0)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?)"));
    const auto m = lead.match(value);
    return m.hasMatch() ? m.captured(1).toDouble() : fallback;
}

std::vector<double> numbers(const QString& value)
{
    // Collects every number in the text. Signs also split numbers, so "10,20 30" gives 10, 20, 30
    // and "1-2" gives 1, -2.
    static const QRegularExpression re(QStringLiteral("[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    std::vector<double> out;
    for (auto it = re.globalMatch(value); it.hasNext();)
        out.push_back(it.next().captured(0).toDouble());
    return out;
}

QTransform parseTransform(const QString& value)
{
    QTransform result;
    static const QRegularExpression re(QStringLiteral("(matrix|translate|scale|rotate|skewX|skewY)\\s*\\(([^)]*)\\)"));
    // SVG applies the rightmost transform first; Qt multiplies row vectors on the left.
    std::vector<QTransform> parts;
    // A transform with the wrong argument count still adds an identity entry, which leaves the
    // product unchanged.
    for (auto it = re.globalMatch(value); it.hasNext();) {
        const auto m = it.next();
        const QString kind = m.captured(1);
        const std::vector<double> a = numbers(m.captured(2));
        QTransform t;
        if (kind == QLatin1String("matrix") && a.size() == 6) {
            t = QTransform(a[0], a[1], a[2], a[3], a[4], a[5]);
        } else if (kind == QLatin1String("translate") && !a.empty()) {
            t.translate(a[0], a.size() > 1 ? a[1] : 0);
        } else if (kind == QLatin1String("scale") && !a.empty()) {
            t.scale(a[0], a.size() > 1 ? a[1] : a[0]);
        } else if (kind == QLatin1String("rotate") && !a.empty()) {
            if (a.size() >= 3) {
                // The three steps rotate about (a[1],a[2]): the point is moved to the origin,
                // rotated, and moved back.
                t.translate(a[1], a[2]);
                t.rotate(a[0]);
                t.translate(-a[1], -a[2]);
            } else {
                t.rotate(a[0]);
            }
        } else if (kind == QLatin1String("skewX") && !a.empty()) {
            t.shear(std::tan(a[0] * M_PI / 180), 0);
        } else if (kind == QLatin1String("skewY") && !a.empty()) {
            t.shear(0, std::tan(a[0] * M_PI / 180));
        }
        parts.push_back(t);
    }
    // With row vectors, the product of the parts in reverse applies the rightmost part first. For
    // example, "translate(10,0) scale(2)" takes (1,0) to (2,0) and then to (12,0).
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        result = result * *it;
    return result;
}

// An elliptical arc as short line pieces (endpoint form, as in SVG path data).
void arcTo(QPainterPath& path, QPointF from, double rx, double ry, double angle, bool large,
           bool sweep, QPointF to)
{
    // A zero radius gives a straight line to the end point, and equal end points give a degenerate
    // line.
    if (rx == 0 || ry == 0 || from == to) {
        path.lineTo(to);
        return;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    const double phi = angle * M_PI / 180, c = std::cos(phi), s = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // A lambda above 1 means the radii cannot span both end points, so both radii are scaled up
    // until the ellipse just reaches them.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // den is nonzero because equal end points returned early. Clamping at 0 stops rounding from
    // producing the square root of a tiny negative.
    double k = std::sqrt(std::max(0.0, num / den));
    // There are two possible centres, and this sign chooses the one that gives the requested
    // large-arc and sweep combination.
    if (large == sweep)
        k = -k;
    const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const double cx = c * cx1 - s * cy1 + (from.x() + to.x()) / 2;
    const double cy = s * cx1 + c * cy1 + (from.y() + to.y()) / 2;
    const auto angleOf = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double t1 = angleOf(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double dt = angleOf((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // Forces the swept angle to run in the sweep direction, adding or removing a full turn when
    // needed.
    if (!sweep && dt > 0)
        dt -= 2 * M_PI;
    else if (sweep && dt < 0)
        dt += 2 * M_PI;
    // Uses about one piece per two units of arc length, with at least 8 pieces. A half circle of
    // radius 20 gives 31 pieces.
    const int steps = std::max(8, static_cast<int>(std::fabs(dt) * std::max(rx, ry) / 2));
    for (int i = 1; i <= steps; ++i) {
        const double t = t1 + dt * i / steps;
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        // The last piece ends exactly at `to`, so rounding never leaves a gap before the next
        // segment.
        path.lineTo(i == steps ? to : QPointF(c * ex - s * ey + cx, s * ex + c * ey + cy));
    }
}

QPainterPath parsePathData(const QString& d, bool* closed)
{
    QPainterPath path;
    *closed = false;
    // Tokens are command letters and numbers, and a sign also starts a new number, so "M10-5"
    // gives "M", "10", "-5".
    static const QRegularExpression token(QStringLiteral("[MmLlHhVvCcSsQqTtAaZz]|[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    std::vector<QString> tokens;
    for (auto it = token.globalMatch(d); it.hasNext();)
        tokens.push_back(it.next().captured(0));
    size_t i = 0;
    QChar command;
    QPointF current, start, lastControl;
    QChar lastCommand;
    const auto isNumber = [&](size_t at) { return at < tokens.size() && !tokens[at][0].isLetter(); };
    const auto take = [&]() { return tokens[i++].toDouble(); };
    // A number with no letter before it repeats the current command, as SVG allows. Numbers before
    // any command end the parse.
    while (i < tokens.size()) {
        if (tokens[i][0].isLetter())
            command = tokens[i++][0];
        else if (command.isNull())
            break;
        const bool rel = command.isLower();
        // Relative coordinates are offsets from the point where this segment starts.
        const QPointF base = rel ? current : QPointF();
        switch (command.toUpper().unicode()) {
        case 'M': {
            // Each case first checks that its last needed number exists. A short command returns
            // the path drawn so far.
            if (!isNumber(i + 1)) return path;
            const double x = take(), y = take();
            current = base + QPointF(x, y);
            path.moveTo(current);
            start = current;
            // Later bare pairs after a moveto become line-tos. Because lastCommand records L, a
            // following S or T will not reflect a control point.
            command = rel ? QChar('l') : QChar('L');  // further pairs are line-tos
            break;
        }
        case 'L': {
            if (!isNumber(i + 1)) return path;
            const double x = take(), y = take();
            current = base + QPointF(x, y);
            path.lineTo(current);
            break;
        }
        case 'H': {
            if (!isNumber(i)) return path;
            const double x = take();
            current.setX(rel ? current.x() + x : x);
            path.lineTo(current);
            break;
        }
        case 'V': {
            if (!isNumber(i)) return path;
            const double y = take();
            current.setY(rel ? current.y() + y : y);
            path.lineTo(current);
            break;
        }
        case 'C': {
            if (!isNumber(i + 5)) return path;
            double v[6];
            for (double& x : v) x = take();
            const QPointF c1 = base + QPointF(v[0], v[1]), c2 = base + QPointF(v[2], v[3]);
            current = base + QPointF(v[4], v[5]);
            path.cubicTo(c1, c2, current);
            lastControl = c2;
            break;
        }
        case 'S': {
            if (!isNumber(i + 3)) return path;
            double v[4];
            for (double& x : v) x = take();
            // The first control point mirrors the previous one only after a cubic command.
            // Otherwise it sits at the current point. T does the same after quadratics.
            const bool smooth = QStringLiteral("CcSs").contains(lastCommand);
            const QPointF c1 = smooth ? 2 * current - lastControl : current;
            const QPointF c2 = base + QPointF(v[0], v[1]);
            current = base + QPointF(v[2], v[3]);
            path.cubicTo(c1, c2, current);
            lastControl = c2;
            break;
        }
        case 'Q': {
            if (!isNumber(i + 3)) return path;
            double v[4];
            for (double& x : v) x = take();
            const QPointF c = base + QPointF(v[0], v[1]);
            current = base + QPointF(v[2], v[3]);
            path.quadTo(c, current);
            lastControl = c;
            break;
        }
        case 'T': {
            if (!isNumber(i + 1)) return path;
            const double x = take(), y = take();
            const bool smooth = QStringLiteral("QqTt").contains(lastCommand);
            const QPointF c = smooth ? 2 * current - lastControl : current;
            current = base + QPointF(x, y);
            path.quadTo(c, current);
            lastControl = c;
            break;
        }
        case 'A': {
            if (!isNumber(i + 6)) return path;
            double v[7];
            for (double& x : v) x = take();
            const QPointF to = base + QPointF(v[5], v[6]);
            arcTo(path, current, v[0], v[1], v[2], v[3] != 0, v[4] != 0, to);
            current = to;
            break;
        }
        case 'Z':
            path.closeSubpath();
            // The pen goes back to the subpath's start, which is what relative commands after Z
            // use as their origin.
            current = start;
            *closed = true;
            break;
        default:
            return path;
        }
        lastCommand = command;
    }
    return path;
}

// Pairs numbers into points, and a trailing odd number is dropped.
QPolygonF points(const QString& value)
{
    const std::vector<double> v = numbers(value);
    QPolygonF polygon;
    for (size_t i = 0; i + 1 < v.size(); i += 2)
        polygon << QPointF(v[i], v[i + 1]);
    return polygon;
}


// Builds the label used in reports, such as "rect at (10,20) 100x40". A line is given by both
// corners of its bounding box.
QString describe(const QString& kind, const QRectF& r)
{
    if (kind == QLatin1String("line"))
        return QStringLiteral("line near (%1,%2)-(%3,%4)").arg(fmt(r.left()), fmt(r.top()),
                                                                 fmt(r.right()), fmt(r.bottom()));
    return QStringLiteral("%1 at (%2,%3) %4x%5").arg(kind, fmt(r.left()), fmt(r.top()),
                                                      fmt(r.width()), fmt(r.height()));
}

// Attributes with any other name are ignored.
void applyAttribute(Style& style, const QString& name, const QString& value)
{
    if (name == QLatin1String("fill")) style.fill = normalColour(value);
    else if (name == QLatin1String("stroke")) style.stroke = normalColour(value);
    else if (name == QLatin1String("stroke-width")) style.strokeWidth = number(value, 1);
    else if (name == QLatin1String("stroke-dasharray"))
        style.dashed = !numbers(value).empty() && value.trimmed() != QLatin1String("none");
    else if (name == QLatin1String("fill-opacity")) style.fillOpacity = number(value, 1);
    else if (name == QLatin1String("opacity")) style.groupOpacity *= number(value, 1);
    else if (name == QLatin1String("font-family")) style.family = value.trimmed();
    else if (name == QLatin1String("font-size")) style.fontSize = number(value, style.fontSize);
    else if (name == QLatin1String("font-weight"))
        style.bold = value == QLatin1String("bold") || value == QLatin1String("bolder") || number(value, 400) >= 600;
    else if (name == QLatin1String("font-style")) style.italic = value != QLatin1String("normal");
    else if (name == QLatin1String("text-anchor")) style.anchor = value.trimmed();
}

Style styleOf(const QXmlStreamReader& xml, const Style& parent)
{
    Style style = parent;
    // Style declarations and plain attributes are applied in the order they appear, so whichever
    // comes later wins.
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (a.name() == QLatin1String("style")) {
            for (const QString& part : a.value().toString().split(';', Qt::SkipEmptyParts)) {
                const int colon = part.indexOf(':');
                if (colon > 0)
                    applyAttribute(style, part.left(colon).trimmed(), part.mid(colon + 1).trimmed());
            }
        } else if (a.name() != QLatin1String("transform")) {
            applyAttribute(style, a.name().toString(), a.value().toString());
        }
    }
    const QString transform = xml.attributes().value(QLatin1String("transform")).toString();
    if (!transform.isEmpty())
        style.transform = parseTransform(transform) * parent.transform;
    return style;
}

double attr(const QXmlStreamReader& xml, const char* name)
{
    // A missing attribute reads as 0.
    return number(xml.attributes().value(QLatin1String(name)).toString());
}

void addShape(Scene& doc, const QString& kind, const QXmlStreamReader& xml, const Style& style)
{
    QPainterPath path;
    bool closed = true;
    if (kind == QLatin1String("rect")) {
        const QRectF r(attr(xml, "x"), attr(xml, "y"), attr(xml, "width"), attr(xml, "height"));
        double rx = attr(xml, "rx"), ry = attr(xml, "ry");
        // When only one corner radius is given, it is used for both.
        if (rx == 0) rx = ry;
        if (ry == 0) ry = rx;
        if (rx > 0) path.addRoundedRect(r, rx, ry);
        else path.addRect(r);
        // Only the first shape, and only a rect covering the whole canvas from the origin, becomes
        // the background. This relies on doc.size having been read from the svg element earlier.
        if (doc.shapes.empty() && !doc.hasBackground && r.x() <= 0 && r.y() <= 0
            && r.width() >= doc.size.width() && r.height() >= doc.size.height()) {
            doc.hasBackground = true;
            doc.backgroundColour = style.fill;
        }
    } else if (kind == QLatin1String("circle")) {
        const double r = attr(xml, "r");
        path.addEllipse(QPointF(attr(xml, "cx"), attr(xml, "cy")), r, r);
    } else if (kind == QLatin1String("ellipse")) {
        path.addEllipse(QPointF(attr(xml, "cx"), attr(xml, "cy")), attr(xml, "rx"), attr(xml, "ry"));
    } else if (kind == QLatin1String("line")) {
        path.moveTo(attr(xml, "x1"), attr(xml, "y1"));
        path.lineTo(attr(xml, "x2"), attr(xml, "y2"));
        closed = false;
    } else if (kind == QLatin1String("polyline") || kind == QLatin1String("polygon")) {
        const QPolygonF poly = points(xml.attributes().value(QLatin1String("points")).toString());
        // A polyline or polygon without points adds nothing and uses no order number.
        if (poly.isEmpty()) return;
        path.addPolygon(poly);
        closed = kind == QLatin1String("polygon");
        if (closed) path.closeSubpath();
    } else if (kind == QLatin1String("path")) {
        path = parsePathData(xml.attributes().value(QLatin1String("d")).toString(), &closed);
    }
    Shape shape;
    shape.kind = kind;
    shape.closed = closed;
    // A line never has a fill, whatever it inherits.
    shape.fill = kind == QLatin1String("line") ? QStringLiteral("none") : style.fill;
    shape.stroke = style.stroke;
    // Stroke width is scaled by the square root of the area scale. For example, scale(2,3)
    // multiplies a width of 1 by about 2.45.
    const double scale = std::sqrt(std::fabs(style.transform.determinant()));
    shape.strokeWidth = style.stroke == QLatin1String("none") ? 0 : style.strokeWidth * scale;
    shape.dashed = style.dashed;
    shape.path = style.transform.map(path);
    shape.opacity = style.groupOpacity * style.fillOpacity;
    shape.opaque = shape.fill != QLatin1String("none") && shape.opacity >= 0.999;
    // Shapes and texts share one counter, so order is the drawing order across both.
    shape.order = doc.order++;
    shape.where = describe(kind, shape.path.boundingRect());
    doc.shapes.push_back(shape);
}

QFont fontFor(const Style& style)
{
    QFont font(style.family);
    // Measuring at 1000 px and scaling by fontSize/1000 avoids hinting and rounding at small
    // sizes.
    font.setPixelSize(1000);  // measured large and scaled: no hinting, no screen resolution
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setKerning(true);
    return font;
}

void addText(Scene& doc, const QString& content, double x, double y, const Style& style)
{
    // Collapses runs of whitespace, including line breaks between tspans, into single spaces.
    const QString text = content.simplified();
    Text t;
    t.content = text;
    t.fill = style.fill;
    t.x = x;
    t.y = y;
    t.anchor = style.anchor;
    t.bold = style.bold;
    // Only a transform with a nonzero m12 part counts as rotated, so pure scaling or translation
    // does not.
    t.rotated = !style.transform.isIdentity() && std::fabs(style.transform.m12()) > 1e-6;
    t.fontSize = style.fontSize;
    t.order = doc.order++;
    t.where = QStringLiteral("\"%1\" at (%2,%3)").arg(text.left(40), fmt(x), fmt(y));
    // An empty text is kept, with no box and no measurement, so that it still has its order and
    // place.
    if (text.isEmpty()) {
        doc.texts.push_back(t);
        return;
    }
    const QFontMetricsF metrics(fontFor(style));
    const double k = style.fontSize / 1000.0;
    const double advance = metrics.horizontalAdvance(text) * k;
    const QRectF ink = metrics.tightBoundingRect(text);
    double left = x;
    // The anchor moves the start of the run left by half or all of its advance width.
    if (style.anchor == QLatin1String("middle")) left -= advance / 2;
    else if (style.anchor == QLatin1String("end")) left -= advance;
    // ink is relative to the baseline at y, with a negative top above it. For example, at 12 px an
    // ink top of -700 puts the box top at y - 8.4.
    const QRectF box(left + ink.left() * k, y + ink.top() * k, ink.width() * k, ink.height() * k);
    QPainterPath path;
    path.addRect(box);
    t.box = style.transform.map(path);
    // local keeps the untransformed box and transform keeps its mapping, so grown can widen the
    // box before rotating it.
    t.local = box;
    t.transform = style.transform;
    t.bounds = t.box.boundingRect();
    doc.texts.push_back(t);
}

void read(Scene& doc, const QByteArray& svg)
{
    QXmlStreamReader xml(svg);
    // Holds one Style per open element. The root entry is never popped, so a stray end element
    // cannot empty the stack.
    std::vector<Style> stack;
    stack.push_back(Style());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (stack.size() > 1) stack.pop_back();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QString kind = xml.name().toString();
        const Style style = styleOf(xml, stack.back());
        if (kind == QLatin1String("svg")) {
            const auto& a = xml.attributes();
            // Width and height are read as leading numbers, so "800px" gives 800 and a missing
            // value gives 0.
            doc.size = QSizeF(number(a.value(QLatin1String("width")).toString()),
                              number(a.value(QLatin1String("height")).toString()));
        } else if (kind == QLatin1String("text")) {
            const double x = attr(xml, "x"), y = attr(xml, "y");
            QString content;
            // The text and its tspans run together on one line, as QtSvg draws them.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters()) {
                    content += xml.text();
                } else if (xml.isStartElement() && xml.name() == QLatin1String("tspan")) {
                    // A tspan inherits from its text. Only a fill that differs from the text's own
                    // is recorded, for checkColours.
                    const QString fill = styleOf(xml, style).fill;
                    if (fill != style.fill)
                        doc.tspanColours.emplace_back(fill, QStringLiteral("at (%1,%2)").arg(fmt(x), fmt(y)));
                    // Each positioning attribute present makes its own report, so one tspan can
                    // give up to four.
                    for (const char* pos : {"x", "y", "dx", "dy"}) {
                        if (xml.attributes().hasAttribute(QLatin1String(pos)))
                            doc.report(QStringLiteral("tspan with a position (the renderer ignores it) in text at (%1,%2)").arg(fmt(x), fmt(y)));
                    }
                } else if (xml.isEndElement() && xml.name() == QLatin1String("text")) {
                    break;
                }
            }
            addText(doc, content, x, y, style);
            // No Style is pushed, because the end element that would pop it has already been read.
            continue;  // its end element is read
        } else if (QStringList{"rect", "circle", "ellipse", "line", "polyline", "polygon", "path"}.contains(kind)) {
            addShape(doc, kind, xml, style);
        } else if (QStringList{"style", "marker", "filter", "image", "use", "clipPath", "mask"}.contains(kind)) {
            // These elements are reported but still drawn through: their style is pushed and their
            // children are read.
            doc.report(QStringLiteral("<%1> element (not drawn the way a browser draws it)").arg(kind));
        }
        // Every other start element, including groups, pushes its style so that the matching end
        // element can pop it.
        stack.push_back(style);
    }
    // A parse error stops the loop, and the scene keeps whatever was read before it.
    if (xml.hasError())
        doc.report(QStringLiteral("not well-formed XML: %1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber()));
}

} // namespace

QPainterPath grown(const Text& text, double margin)
{
    // Every point within `margin` of the box: the box with corners rounded by the margin.
    QPainterPath path;
    const QRectF outer = text.local.adjusted(-margin, -margin, margin, margin);
    // A rect with corners rounded by the margin is the set of points within the margin of the box.
    // A margin of zero or less gives a plain adjusted rect, and a negative margin shrinks the box.
    if (margin > 0)
        path.addRoundedRect(outer, margin, margin);
    else
        path.addRect(outer);
    // Mapping through the text's transform makes the zone turn with rotated text.
    return text.transform.map(path);
}

Scene readScene(const QByteArray& svg, const QString& name)
{
    Scene scene;
    // The name is what rowColour matches against the catalogue rows, so it must be the bare file
    // name, such as "defcon.svg".
    scene.name = name;
    read(scene, svg);
    return scene;
}

} // namespace diagramlint
