// A diagram read the way QtSvg draws it: its shapes and texts in document order, in canvas
// coordinates, with inherited attributes and transforms applied, every text measured to its ink
// box in its font.
#pragma once

#include "DiagramLint.h"

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <optional>
#include <vector>

namespace diagramlint {

struct Shape
{
    QString kind;        // rect, circle, ellipse, line, polyline, polygon, path
    QPainterPath path;   // in canvas coordinates
    bool closed = true;
    QString fill;        // "#RRGGBB" or "none"
    QString stroke;
    double strokeWidth = 0;
    bool dashed = false; // stroke-dasharray: a guide or a boundary, never an axis
    double opacity = 1;  // fill-opacity times opacity
    bool opaque = false;
    int order = 0;       // place in the document among shapes and texts
    QString where;
};

struct Text
{
    QString content;
    QString fill;
    QPainterPath box;    // the ink box in canvas coordinates
    QRectF bounds;       // the box's bounding rectangle on the canvas
    QRectF local;        // the ink box before the text's transform
    QTransform transform;
    double x = 0;        // the anchor point, in the text's own coordinates
    double y = 0;
    double fontSize = 0;
    QString anchor;
    bool bold = false;
    bool rotated = false;
    int order = 0;
    QString where;
};

struct Scene
{
    QString name;
    QSizeF size;
    std::vector<Shape> shapes;
    std::vector<Text> texts;
    std::vector<std::pair<QString, QString>> tspanColours;  // a tspan's own fill, and where
    std::vector<Finding> findings;  // what reading found (unsupported elements, bad XML)
    QString backgroundColour;
    bool hasBackground = false;
    int order = 0;

    void report(const QString& what) { findings.push_back({name, what}); }
};

// A shape that paints an area: any fill but a line's. An open path or polyline is filled as if
// closed, so it counts as much as a closed one.
inline bool isArea(const Shape& s)
{
    return s.fill != QLatin1String("none") && s.kind != QLatin1String("line");
}

// The value of a label that is a number ("5", "15%", "-2.5", "£40k"), or nullopt.
std::optional<double> numberIn(const QString& text);

// The ink box grown by `margin` on every side, on the canvas.
QPainterPath grown(const Text& text, double margin);

// Reads the SVG text; what cannot be read the way it is meant is reported in findings.
Scene readScene(const QByteArray& svg, const QString& name);

// A colour as "#RRGGBB" in capitals, or "none".
QString normalColour(QString value);
// A number for a finding, to a tenth.
QString fmt(double v);

} // namespace diagramlint
