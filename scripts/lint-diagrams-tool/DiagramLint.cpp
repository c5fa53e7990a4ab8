// Reads a diagram's shapes and texts as QtSvg draws them (document order, inherited
// attributes, transforms), measures every text's ink box in Liberation Sans, and checks the
// boxes against the canvas, the shapes' edges and each other.
#include "DiagramLint.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTransform>
#include <QXmlStreamReader>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace diagramlint {
namespace {

// Diagrams whose catalogue row is too small for 10 px notes; they may use 9 px.
struct Allowance
{
    // Parses an SVG with a stream reader and a stack of inherited Style values that mirrors the
    // element nesting, turning each drawable element into a Shape or Text in canvas coordinates.
    // Shapes and texts draw their order from one Document counter, so paint order can be compared
    // between them. analyse runs read first and then, only if the canvas has a size, the
    // rendering, type-size, colour and text-placement checks. Each check appends its Finding to
    // the Document in that order. lintSource, lintFile, textBoxes and boxesPicture are the entry
    // points that drive this pipeline.
    const char* file;
    const char* reason;
};
// None at present; an entry reads {"Name.svg", "row's size forces it"}.
constexpr std::array<Allowance, 0> kNinePixelAllowed{};

// How far an edge may reach into a text's ink box before it counts, in pixels.
constexpr double kTolerance = 1.0;

// The house palette: ink and accents (text, arrowheads, dots) and the light fills.
const QSet<QString>& inkColours()
{
    // Compared with colours already passed through normalColour, so entries must be upper-case
    // six-digit hex.
    static const QSet<QString> set{"#1F2933", "#52606D", "#2F6FB3", "#C0392B", "#FFFFFF"};
    return set;
}
const QSet<QString>& lightFills()
{
    static const QSet<QString> set{"#F5F7FA", "#E4ECF7", "#C9DAF2", "#E3F4E8", "#B8E2C4",
                                   "#FFF4D6", "#FFE19A", "#FBE1DF", "#F4B6B0", "#EDE4F7"};
    return set;
}
// A fill a single diagram may add to the palette, with the reason.
struct ExtraFill
{
    const char* file;
    const char* colour;
    const char* reason;
};
constexpr std::array<ExtraFill, 1> kExtraFills{{
    {"defcon.svg", "#F8C08A", "its five levels are green, blue, yellow, orange and red"},
}};
// Only an exact file-name and colour pair from kExtraFills counts; the colour must be in
// normalColour's form.
bool extraFillAllowed(const QString& file, const QString& colour)
{
    for (const ExtraFill& e : kExtraFills)
        if (file == QLatin1String(e.file) && colour == QLatin1String(e.colour))
            return true;
    return false;
}

// Background colours an opaque picture may need to match its window.
const QSet<QString>& backgroundColours()
{
    static const QSet<QString> set{"#F0F0F0", "#ECE9D8", "#D4D0C8", "#C0C0C0"};
    return set;
}

// Maps empty, none and transparent to "none", a few colour names to hex, and expands short hex, so
// "#abc" becomes "#AABBCC". Anything else is only upper-cased, so "rgb(…)" becomes "RGB(…)" and
// matches no palette entry.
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
    if (names.contains(lower))
        return names.value(lower);
    if (value.startsWith('#') && value.size() == 4) {
        return QStringLiteral("#%1%1%2%2%3%3").arg(value[1]).arg(value[2]).arg(value[3]).toUpper();
    }
    return value.toUpper();
}

// Inherited drawing state for one element. The defaults are the values that apply at the root:
// black fill, no stroke and a 16 px font.
struct Style
{
    QString fill = QStringLiteral("#000000");
    QString stroke = QStringLiteral("none");
    double strokeWidth = 1.0;
    double opacity = 1.0;  // fill-opacity times opacity
    QString family = QStringLiteral("Liberation Sans");
    double fontSize = 16.0;
    bool bold = false;
    bool italic = false;
    QString anchor = QStringLiteral("start");
    // Maps the element's own coordinates to canvas coordinates and already includes every
    // ancestor's transform.
    QTransform transform;
};

struct Shape
{
    QString kind;
    QPainterPath path;  // in canvas coordinates
    bool closed = true;
    QString fill;
    QString stroke;
    double strokeWidth = 0;
    bool opaque = false;
    // Position in paint order, taken from the same counter as Text::order.
    int order = 0;
    // A readable position used in findings, built by describe.
    QString where;
};

struct Text
{
    QString content;
    QPainterPath box;  // the ink box in canvas coordinates
    // Empty when the box is 2 px or less across in either direction; such texts skip the
    // shape-crossing checks.
    QPainterPath inner;  // the box less the tolerance on every side
    // Axis-aligned bounds of box after the transform; these are the bounds used for the canvas and
    // overlap checks.
    QRectF bounds;
    double fontSize = 0;
    int order = 0;
    QString where;
};

// Reads only a leading number and ignores what follows, so "12px" gives 12, while "px" or an empty
// string gives the fallback.
double number(const QString& value, double fallback = 0)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?)"));
    const auto m = lead.match(value);
    return m.hasMatch() ? m.captured(1).toDouble() : fallback;
}

// Every number in the string, with commas or spaces as separators; "1-2" gives 1 and -2, since a
// sign starts a new number.
std::vector<double> numbers(const QString& value)
{
    static const QRegularExpression re(QStringLiteral("[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    std::vector<double> out;
    for (auto it = re.globalMatch(value); it.hasNext();)
        out.push_back(it.next().captured(0).toDouble());
    return out;
}

QTransform parseTransform(const QString& value)
{
    QTransform result;
    // Unknown functions and those with too few arguments add an identity transform.
    static const QRegularExpression re(QStringLiteral("(matrix|translate|scale|rotate|skewX|skewY)\\s*\\(([^)]*)\\)"));
    // SVG applies the rightmost transform first; Qt multiplies row vectors on the left.
    std::vector<QTransform> parts;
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
    // Multiplying in reverse makes the leftmost function act last. For "translate(10,0) scale(2)"
    // the result is scale then translate, so the point (1,0) goes to (2,0) and then to (12,0).
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        result = result * *it;
    return result;
}

// An elliptical arc as short line pieces (endpoint form, as in SVG path data).
void arcTo(QPainterPath& path, QPointF from, double rx, double ry, double angle, bool large,
           bool sweep, QPointF to)
{
    // Zero radii or equal endpoints give a straight line, as SVG path data prescribes.
    if (rx == 0 || ry == 0 || from == to) {
        path.lineTo(to);
        return;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    const double phi = angle * M_PI / 180, c = std::cos(phi), s = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    // The half-chord rotated into the ellipse's own axes; the centre is found in this frame.
    const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // Radii too small to reach both endpoints are scaled up by √λ until the ellipse just spans
    // them.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double k = std::sqrt(std::max(0.0, num / den));
    // Of the two possible centres, the flags pick one: equal large-arc and sweep flags take the
    // opposite sign.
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
    // Forces the sign of the swept angle to match the sweep flag, so the arc turns the requested
    // way.
    if (!sweep && dt > 0)
        dt -= 2 * M_PI;
    else if (sweep && dt < 0)
        dt += 2 * M_PI;
    // Roughly one segment per 2 px of arc, with at least 8. A half circle of radius 20 gives π ×
    // 20 / 2 ≈ 31 segments.
    const int steps = std::max(8, static_cast<int>(std::fabs(dt) * std::max(rx, ry) / 2));
    for (int i = 1; i <= steps; ++i) {
        const double t = t1 + dt * i / steps;
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        // The last point is the exact endpoint, so rounding in the trigonometry cannot leave a gap
        // before the next command.
        path.lineTo(i == steps ? to : QPointF(c * ex - s * ey + cx, s * ex + c * ey + cy));
    }
}

// Supports every SVG path command, including implicit repetition: numbers after a command reuse
// it. Leading numbers with no command give an empty path, and a command whose last argument is
// missing ends parsing with the path built so far. *closed is true if any subpath was closed with
// Z.
QPainterPath parsePathData(const QString& d, bool* closed)
{
    QPainterPath path;
    *closed = false;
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
    while (i < tokens.size()) {
        if (tokens[i][0].isLetter())
            command = tokens[i++][0];
        else if (command.isNull())
            break;
        const bool rel = command.isLower();
        // Relative commands add to the point where the command began; H and V handle their single
        // coordinate themselves.
        const QPointF base = rel ? current : QPointF();
        switch (command.toUpper().unicode()) {
        case 'M': {
            if (!isNumber(i + 1)) return path;
            const double x = take(), y = take();
            current = base + QPointF(x, y);
            path.moveTo(current);
            start = current;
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
            const bool smooth = QStringLiteral("CcSs").contains(lastCommand);
            // Reflects the previous control point through the current point: with current at
            // (10,0) and last control at (5,5), c1 is (15,-5). After any other command, c1 is the
            // current point.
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
            // After Z, the current point returns to the start of the subpath for the next relative
            // command.
            current = start;
            *closed = true;
            break;
        default:
            return path;
        }
        // This is the command as it was run (after M it is already L), which S and T consult to
        // decide whether to reflect.
        lastCommand = command;
    }
    return path;
}

QPolygonF points(const QString& value)
{
    const std::vector<double> v = numbers(value);
    QPolygonF polygon;
    // A trailing unpaired number is dropped.
    for (size_t i = 0; i + 1 < v.size(); i += 2)
        polygon << QPointF(v[i], v[i + 1]);
    return polygon;
}

QString fmt(double v)
{
    // Rounds to one decimal for messages, so 12.345 prints as "12.3".
    return QString::number(std::round(v * 10) / 10, 'g', 6);
}

QString describe(const QString& kind, const QRectF& r)
{
    // Lines are given by their bounding corners, and other shapes by their position and size.
    if (kind == QLatin1String("line"))
        return QStringLiteral("line near (%1,%2)-(%3,%4)").arg(fmt(r.left()), fmt(r.top()),
                                                                 fmt(r.right()), fmt(r.bottom()));
    return QStringLiteral("%1 at (%2,%3) %4x%5").arg(kind, fmt(r.left()), fmt(r.top()),
                                                      fmt(r.width()), fmt(r.height()));
}

// The state shared by read and the checks. The order counter numbers shapes and texts together,
// and findings collect every check's reports under name.
struct Document
{
    QString name;
    QSizeF size;
    std::vector<Shape> shapes;
    std::vector<Text> texts;
    std::vector<Finding> findings;
    QString backgroundColour;
    // Set only by the first shape, when it is a rect that covers the whole canvas from the origin.
    bool hasBackground = false;
    int order = 0;

    void report(const QString& what) { findings.push_back({name, what}); }
};

void applyAttribute(Style& style, const QString& name, const QString& value)
{
    if (name == QLatin1String("fill")) style.fill = normalColour(value);
    else if (name == QLatin1String("stroke")) style.stroke = normalColour(value);
    else if (name == QLatin1String("stroke-width")) style.strokeWidth = number(value, 1);
    else if (name == QLatin1String("fill-opacity") || name == QLatin1String("opacity"))
        style.opacity *= number(value, 1);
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
    style.opacity = 1.0;  // opacity does not inherit; fill-opacity does, close enough here
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (a.name() == QLatin1String("style")) {
            // Declarations in a style attribute go through the same setter as plain attributes.
            // Whichever comes later in the attribute list wins.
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
    return number(xml.attributes().value(QLatin1String(name)).toString());
}

void addShape(Document& doc, const QString& kind, const QXmlStreamReader& xml, const Style& style)
{
    QPainterPath path;
    bool closed = true;
    if (kind == QLatin1String("rect")) {
        // Absent attributes read as 0.
        const QRectF r(attr(xml, "x"), attr(xml, "y"), attr(xml, "width"), attr(xml, "height"));
        double rx = attr(xml, "rx"), ry = attr(xml, "ry");
        // A missing corner radius copies the other, as in SVG.
        if (rx == 0) rx = ry;
        if (ry == 0) ry = rx;
        if (rx > 0) path.addRoundedRect(r, rx, ry);
        else path.addRect(r);
        // The background test uses the untransformed rect, and only while no shape has been
        // recorded yet.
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
    // Lines never count as filled, whatever fill they inherit.
    shape.fill = kind == QLatin1String("line") ? QStringLiteral("none") : style.fill;
    shape.stroke = style.stroke;
    // Stroke width scales by the square root of the area factor. scale(2) has determinant 4 and
    // doubles the width, while scale(2,0.5) has determinant 1 and leaves it unchanged.
    const double scale = std::sqrt(std::fabs(style.transform.determinant()));
    shape.strokeWidth = style.stroke == QLatin1String("none") ? 0 : style.strokeWidth * scale;
    shape.path = style.transform.map(path);
    // Any opacity below 0.999 counts as see-through, so such shapes never hide edges in
    // checkTexts.
    shape.opaque = shape.fill != QLatin1String("none") && style.opacity >= 0.999;
    shape.order = doc.order++;
    shape.where = describe(kind, shape.path.boundingRect());
    doc.shapes.push_back(shape);
}

QFont fontFor(const Style& style)
{
    QFont font(style.family);
    font.setPixelSize(1000);  // measured large and scaled: no hinting, no screen resolution
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setKerning(true);
    return font;
}

// x and y are the baseline origin. The anchor shifts the left edge by the advance, and the tight
// ink rectangle, measured at 1000 px and scaled, gives the box.
void addText(Document& doc, const QString& content, double x, double y, const Style& style)
{
    // Whitespace runs collapse to one space, matching the single line that the tspans are joined
    // into.
    const QString text = content.simplified();
    Text t;
    t.content = text;
    t.fontSize = style.fontSize;
    t.order = doc.order++;
    t.where = QStringLiteral("\"%1\" at (%2,%3)").arg(text.left(40), fmt(x), fmt(y));
    // Empty texts still take an order number and are stored with no box; the checks skip them.
    if (text.isEmpty()) {
        doc.texts.push_back(t);
        return;
    }
    const QFontMetricsF metrics(fontFor(style));
    const double k = style.fontSize / 1000.0;
    const double advance = metrics.horizontalAdvance(text) * k;
    const QRectF ink = metrics.tightBoundingRect(text);
    double left = x;
    // A middle-anchored text with advance 60 at x = 100 starts at 70.
    if (style.anchor == QLatin1String("middle")) left -= advance / 2;
    else if (style.anchor == QLatin1String("end")) left -= advance;
    // Ink coordinates are relative to the baseline origin, so the negative top of a glyph lies
    // above y.
    const QRectF box(left + ink.left() * k, y + ink.top() * k, ink.width() * k, ink.height() * k);
    QPainterPath path;
    path.addRect(box);
    t.box = style.transform.map(path);
    const QRectF inner = box.adjusted(kTolerance, kTolerance, -kTolerance, -kTolerance);
    if (inner.isValid()) {
        QPainterPath shrunk;
        shrunk.addRect(inner);
        t.inner = style.transform.map(shrunk);
    }
    t.bounds = t.box.boundingRect();
    doc.texts.push_back(t);
}

// Every start element pushes its computed style and every end element pops one. A text consumes
// everything through its own end tag, so it pushes nothing, and the root style is never popped.
void read(Document& doc, const QByteArray& svg)
{
    QXmlStreamReader xml(svg);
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
            // The canvas size comes from the width and height attributes with units dropped, so
            // "300px" gives 300.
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
                    // One finding is reported for each positioning attribute present on the tspan.
                    for (const char* pos : {"x", "y", "dx", "dy"}) {
                        if (xml.attributes().hasAttribute(QLatin1String(pos)))
                            doc.report(QStringLiteral("tspan with a position (the renderer ignores it) in text at (%1,%2)").arg(fmt(x), fmt(y)));
                    }
                } else if (xml.isEndElement() && xml.name() == QLatin1String("text")) {
                    break;
                }
            }
            addText(doc, content, x, y, style);
            continue;  // its end element is read
        } else if (QStringList{"rect", "circle", "ellipse", "line", "polyline", "polygon", "path"}.contains(kind)) {
            addShape(doc, kind, xml, style);
        } else if (QStringList{"style", "marker", "filter", "image", "use", "clipPath", "mask"}.contains(kind)) {
            // These elements are reported, but their children are still read and stacked like any
            // other.
            doc.report(QStringLiteral("<%1> element (not drawn the way a browser draws it)").arg(kind));
        }
        stack.push_back(style);
    }
    if (xml.hasError())
        doc.report(QStringLiteral("not well-formed XML: %1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber()));
}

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
    if (s.fill == QLatin1String("none") || s.fill == QLatin1String("#FFFFFF") || s.fill == background)
        return std::nullopt;
    // An open path has no fill boundary to show.
    if (!s.closed)
        return std::nullopt;
    stroker.setWidth(0.5);
    return stroker.createStroke(s.path);
}

void checkTexts(Document& doc)
{
    const QRectF canvas(QPointF(0, 0), doc.size);
    // Without a full-canvas rect, the ground is taken to be white.
    const QString background = doc.hasBackground ? doc.backgroundColour : QStringLiteral("#FFFFFF");
    std::vector<std::optional<QPainterPath>> edges;
    edges.reserve(doc.shapes.size());
    for (const Shape& s : doc.shapes)
        edges.push_back(edgeOf(s, background));

    for (size_t ti = 0; ti < doc.texts.size(); ++ti) {
        const Text& t = doc.texts[ti];
        if (t.content.isEmpty() || t.bounds.isEmpty())
            continue;
        // Text may exceed the canvas by up to half a pixel on any side.
        if (!canvas.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.bounds))
            doc.report(QStringLiteral("text %1 runs outside the canvas").arg(t.where));

        // Edges may touch the box's outer pixel; what reaches further in crosses the text.
        const QPainterPath& innerBox = t.inner;
        if (innerBox.isEmpty())
            continue;
        for (size_t si = 0; si < doc.shapes.size(); ++si) {
            const Shape& s = doc.shapes[si];
            if (!edges[si] || !edges[si]->intersects(innerBox))
                continue;
            QPainterPath crossing = edges[si]->intersected(innerBox);
            // Opaque shapes painted between the edge and the text hide that part of the edge.
            for (size_t ui = si + 1; ui < doc.shapes.size() && !crossing.isEmpty(); ++ui) {
                const Shape& u = doc.shapes[ui];
                if (u.order > t.order)
                    break;
                if (u.opaque && u.closed && u.path.intersects(crossing.boundingRect()))
                    crossing = crossing.subtracted(u.path);
            }
            const QRectF left = crossing.boundingRect();
            // Remnants under 0.25 px², such as a 0.5 × 0.5 corner, are ignored.
            if (crossing.isEmpty() || left.width() * left.height() < 0.25)
                continue;
            // Filled closed shapes are reported as an edge the text runs over, and lines or open
            // paths as crossing it.
            if (s.closed && s.fill != QLatin1String("none"))
                doc.report(QStringLiteral("text %1 runs over the edge of %2").arg(t.where, s.where));
            else
                doc.report(QStringLiteral("text %1 crossed by %2").arg(t.where, s.where));
        }
        // Each pair is compared once, with the later text against the earlier. The cheap bounds
        // test runs before the exact path intersection.
        for (size_t oi = ti + 1; oi < doc.texts.size(); ++oi) {
            const Text& o = doc.texts[oi];
            if (o.content.isEmpty())
                continue;
            // Two labels' ink boxes may not meet at all: stacked lines clear each other.
            if (t.bounds.intersects(o.bounds) && t.box.intersects(o.box)
                && !t.box.intersected(o.box).boundingRect().isEmpty())
                doc.report(QStringLiteral("text %1 overlaps text %2").arg(t.where, o.where));
        }
    }
}

void checkType(Document& doc)
{
    bool allowed = false;
    for (const Allowance& a : kNinePixelAllowed)
        allowed = allowed || doc.name == QLatin1String(a.file);
    // The epsilon below keeps a size stored as 9.9999999 from failing the 10 px minimum, while 9.5
    // still fails.
    const double minimum = allowed ? 9.0 : 10.0;
    for (const Text& t : doc.texts) {
        if (!t.content.isEmpty() && t.fontSize < minimum - 1e-6)
            doc.report(QStringLiteral("text %1 is %2 px (house minimum %3 px)").arg(t.where, fmt(t.fontSize)).arg(minimum));
    }
}

void checkColours(Document& doc, const std::vector<std::pair<QString, QString>>& textFills)
{
    // Sorted by colour, so reports come out in a stable order, and only the first place a colour
    // appears is kept.
    std::map<QString, QString> offPalette;  // colour -> first place
    QSet<QString> fills;
    for (const Shape& s : doc.shapes) {
        // Only the shape that set hasBackground is always the first, so order 0 identifies it.
        const bool isBackground = s.order == 0 && doc.hasBackground;
        if (s.fill != QLatin1String("none")) {
            const bool extra = extraFillAllowed(doc.name, s.fill);
            // The window background colours are allowed only on that background rect.
            const bool ok = inkColours().contains(s.fill) || lightFills().contains(s.fill) || extra
                            || (isBackground && backgroundColours().contains(s.fill));
            if (!ok && !offPalette.count(s.fill))
                offPalette[s.fill] = QStringLiteral("fill of ") + s.where;
            // Ink colours used as fills are not counted toward the limit; light fills, allowed
            // extras and off-palette fills are.
            if (lightFills().contains(s.fill) || extra || !ok)
                fills.insert(s.fill);
        }
        // Strokes may use ink or light-fill colours.
        if (s.stroke != QLatin1String("none") && !inkColours().contains(s.stroke)
            && !lightFills().contains(s.stroke) && !offPalette.count(s.stroke))
            offPalette[s.stroke] = QStringLiteral("stroke of ") + s.where;
    }
    for (const auto& [colour, where] : textFills) {
        // Text fills must be ink colours; a light fill on text is reported.
        if (colour != QLatin1String("none") && !inkColours().contains(colour) && !offPalette.count(colour))
            offPalette[colour] = QStringLiteral("fill of text ") + where;
    }
    for (const auto& [colour, where] : offPalette)
        doc.report(QStringLiteral("colour %1 is off the palette (%2)").arg(colour, where));
    // For example, five distinct counted fills produce one finding listing all five, sorted.
    if (fills.size() > 4) {
        QStringList list = fills.values();
        list.sort();
        doc.report(QStringLiteral("%1 fill colours, at most 4: %2").arg(fills.size()).arg(list.join(' ')));
    }
}

void checkRendering(Document& doc, const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        doc.report(QStringLiteral("QtSvg cannot read it"));
        return;
    }
    const QSize size = renderer.defaultSize();
    // A size that QtSvg gives differently from the width and height read by read ends the check
    // early, so the viewBox is not compared.
    if (size.isEmpty() || QSizeF(size) != doc.size) {
        doc.report(QStringLiteral("size %1x%2 differs from its width and height").arg(size.width()).arg(size.height()));
        return;
    }
    // QtSvg's viewBox must equal the canvas exactly, so that drawing coordinates match pixels one
    // to one.
    if (renderer.viewBoxF() != QRectF(QPointF(0, 0), doc.size))
        doc.report(QStringLiteral("viewBox is not 0 0 width height"));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
}

// Text colours, read apart from the shapes (a text's fill is its ink, not an area).
std::vector<std::pair<QString, QString>> textFillsOf(const QByteArray& svg)
{
    std::vector<std::pair<QString, QString>> out;
    QXmlStreamReader xml(svg);
    std::vector<Style> stack{Style()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (stack.size() > 1) stack.pop_back();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const Style style = styleOf(xml, stack.back());
        // Each tspan is listed with its own inherited fill, placed by its own x and y, which read
        // as 0 when absent.
        if (xml.name() == QLatin1String("text") || xml.name() == QLatin1String("tspan"))
            out.emplace_back(style.fill, QStringLiteral("at (%1,%2)").arg(fmt(attr(xml, "x")), fmt(attr(xml, "y"))));
        stack.push_back(style);
    }
    return out;
}

Document analyse(const QByteArray& svg, const QString& name)
{
    Document doc;
    doc.name = name;
    read(doc, svg);
    // Without a size, none of the checks run and this is the only finding added after read's own
    // findings.
    if (doc.size.isEmpty()) {
        doc.report(QStringLiteral("no width and height"));
        return doc;
    }
    checkRendering(doc, svg);
    checkType(doc);
    // Colour checks need the text fills, which come from a separate pass over the same bytes.
    checkColours(doc, textFillsOf(svg));
    checkTexts(doc);
    return doc;
}

} // namespace

std::vector<Finding> lintSource(const QByteArray& svg, const QString& name)
{
    return analyse(svg, name).findings;
}

std::vector<Finding> lintFile(const QString& path)
{
    QFile file(path);
    // The bare file name, not the path, labels findings and is matched against the allowance and
    // extra-fill tables.
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly))
        return {{name, QStringLiteral("cannot be read")}};
    return lintSource(file.readAll(), name);
}

// Reads shapes and texts without running any checks. Empty texts give an empty rectangle, so the
// list keeps one entry per text in document order.
std::vector<QRectF> textBoxes(const QByteArray& svg)
{
    Document doc;
    read(doc, svg);
    std::vector<QRectF> boxes;
    for (const Text& t : doc.texts)
        boxes.push_back(t.bounds);
    return boxes;
}

QString format(const Finding& finding)
{
    return finding.file + QStringLiteral(": ") + finding.what;
}

// Draws the diagram at double size on white with each text's ink box outlined in translucent
// magenta. It returns a null image if the file cannot be read or has no size.
QImage boxesPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray svg = file.readAll();
    const Document doc = analyse(svg, QFileInfo(path).fileName());
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    if (size.isEmpty())
        return {};
    const int zoom = 2;
    QImage image(size * zoom, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(zoom, zoom);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    // A pen width of 0 is cosmetic, so outlines stay one device pixel wide despite the zoom.
    p.setPen(QPen(QColor(255, 0, 255, 180), 0));
    p.setBrush(Qt::NoBrush);
    for (const Text& t : doc.texts)
        p.drawPath(t.box);
    return image;
}

} // namespace diagramlint
