// Type sizes, colours and see-through fills.
#include "Checks.h"

#include <QSet>
#include <QStringList>
#include <cmath>
#include <map>

namespace diagramlint {
namespace {

// The house palette: ink and accents (text, arrowheads, dots) and the light fills.
const QSet<QString>& inkColours()
{
    // Entries are in the uppercase six-digit form that normalColour produces, because every lookup
    // compares strings exactly.
    static const QSet<QString> set{"#1F2933", "#52606D", "#2F6FB3", "#C0392B", "#FFFFFF"};
    return set;
}
const QSet<QString>& lightFills()
{
    static const QSet<QString> set{"#F5F7FA", "#E4ECF7", "#C9DAF2", "#E3F4E8", "#B8E2C4",
                                   "#FFF4D6", "#FFE19A", "#FBE1DF", "#F4B6B0", "#EDE4F7"};
    return set;
}
// Background colours an opaque picture may need to match its window.
const QSet<QString>& backgroundColours()
{
    // These colours are accepted only as the fill of the detected full-canvas background shape,
    // never for strokes, text or any other fill.
    static const QSet<QString> set{"#F0F0F0", "#ECE9D8", "#D4D0C8", "#C0C0C0"};
    return set;
}

// Colours beyond the palette that a diagram's catalogue row names, with the reason.
struct RowColours
{
    const char* file;
    const char* colours;
    const char* reason;
};
// rowColour needs an exact match of the scene name with file, and of the colour with one
// space-separated entry of colours, so entries must be uppercase hex.
constexpr RowColours kRowColours[] = {
    {"SupplyDemand.svg", "#7D3C98 #1E8449", "the row names a purple supply and a green demand line"},
    {"defcon.svg", "#F8C08A", "the row's five levels are green, blue, yellow, orange and red"},
};

bool rowColour(const QString& file, const QString& colour)
{
    for (const RowColours& r : kRowColours) {
        if (file == QLatin1String(r.file) && QString::fromLatin1(r.colours).split(' ').contains(colour))
            return true;
    }
    return false;
}

} // namespace

void checkType(Scene& scene)
{
    for (const Text& t : scene.texts) {
        // Empty texts are skipped. The 1e-6 slack lets a size that parses a hair under 10 pass,
        // while 9.9 is reported.
        if (!t.content.isEmpty() && t.fontSize < 10.0 - 1e-6)
            scene.report(QStringLiteral("text %1 is %2 px (house minimum 10 px)").arg(t.where, fmt(t.fontSize)));
    }
}

void checkColours(Scene& scene)
{
    // The map keeps one entry per colour with the first place it was seen, and its ordering makes
    // the reports come out sorted by colour string.
    std::map<QString, QString> offPalette;  // colour -> first place
    QSet<QString> fills;
    for (const Shape& s : scene.shapes) {
        // Only the first drawn element, and only when addShape recognised it as a full-canvas
        // rect, may use a background colour.
        const bool isBackground = s.order == 0 && scene.hasBackground;
        if (s.fill != QLatin1String("none")) {
            const bool named = rowColour(scene.name, s.fill);
            const bool ok = inkColours().contains(s.fill) || lightFills().contains(s.fill) || named
                            || (isBackground && backgroundColours().contains(s.fill));
            if (!ok && !offPalette.count(s.fill))
                offPalette[s.fill] = QStringLiteral("fill of ") + s.where;
            // Light fills, row colours and off-palette fills all count towards the limit, but ink
            // colours and the background's own colour do not. For example, five different light
            // fills give a single report listing all five, sorted.
            if (lightFills().contains(s.fill) || named || !ok)
                fills.insert(s.fill);
        }
        // Strokes may use ink, light or row colours, but not background colours.
        if (s.stroke != QLatin1String("none") && !inkColours().contains(s.stroke)
            && !lightFills().contains(s.stroke) && !rowColour(scene.name, s.stroke)
            && !offPalette.count(s.stroke))
            offPalette[s.stroke] = QStringLiteral("stroke of ") + s.where;
    }
    // Text fills, including tspan fills that differ from their text, must be ink or row colours,
    // so a light fill on text counts as off the palette.
    std::vector<std::pair<QString, QString>> textFills = scene.tspanColours;
    for (const Text& t : scene.texts)
        textFills.emplace_back(t.fill, t.where);
    for (const auto& [colour, where] : textFills) {
        if (colour != QLatin1String("none") && !inkColours().contains(colour)
            && !rowColour(scene.name, colour) && !offPalette.count(colour))
            offPalette[colour] = QStringLiteral("fill of text ") + where;
    }
    for (const auto& [colour, where] : offPalette)
        scene.report(QStringLiteral("colour %1 is off the palette (%2)").arg(colour, where));
    if (fills.size() > 4) {
        QStringList list = fills.values();
        list.sort();
        scene.report(QStringLiteral("%1 fill colours, at most 4: %2").arg(fills.size()).arg(list.join(' ')));
    }
}

void checkTransparency(Scene& scene)
{
    for (size_t i = 0; i < scene.shapes.size(); ++i) {
        const Shape& s = scene.shapes[i];
        // Unfilled shapes and those at 0.999 opacity or more need no check.
        if (s.fill == QLatin1String("none") || s.opacity >= 0.999)
            continue;
        // j runs over shapes drawn both before and after s. The break means each transparent shape
        // is reported at most once.
        for (size_t j = 0; j < scene.shapes.size(); ++j) {
            const Shape& o = scene.shapes[j];
            if (j == i || !isArea(o))
                continue;
            const QPainterPath common = s.path.intersected(o.path);
            const QRectF r = common.boundingRect();
            // A bounding-box area of at least one square unit ignores shapes that merely touch.
            // For example, a 0.5 by 1 overlap is not reported.
            if (!common.isEmpty() && r.width() * r.height() >= 1) {
                scene.report(QStringLiteral("partly transparent fill of %1 over the fill of %2 (the blend is off the palette)")
                                 .arg(s.where, o.where));
                break;
            }
        }
    }
}

} // namespace diagramlint
