// The diagram lint: checks a diagram against the house style (labels clear of lines, edges and
// each other, inside the part its window shows, no fill painted over them; type sizes; palette;
// no see-through fills over fills; axes with an arrowhead or a label beyond their ends; leading;
// scripts) and for what a reader needs (every tick of a numbered scale, the scale the catalogue
// row names, overlaps that show). A library used by scripts/lint-diagrams and by the tests.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

namespace diagramlint {

struct Finding
{
    QString file;   // the file's name, without its folder
    QString what;   // what is wrong, with where
};

// How far a label keeps from any line, edge, other label and the edge of what is shown.
inline constexpr double kClearance = 3.0;

// What a window shows of its diagram at design size, in the diagram's pixels.
struct View
{
    QRectF shown;                  // the part not cut by the window or the picture box
    std::vector<QRectF> covered;   // parts lying under a control (the description, a button)
};

// The view of the diagram of the catalogue row with this window name; nullopt for a name
// without a row or a row without a diagram.
std::optional<View> windowView(const QString& windowName);

// Why a diagram keeps content out of sight on purpose, or nullptr: its labels are not held to
// the shown part.
const char* hiddenOnPurpose(const QString& windowName);

// Checks one SVG file, with the view of the catalogue row named like the file.
std::vector<Finding> lintFile(const QString& path);

// The same checks over SVG text; `name` ("Name.svg") labels the findings. Without a view the
// whole canvas counts as shown.
std::vector<Finding> lintSource(const QByteArray& svg, const QString& name,
                                const std::optional<View>& view = std::nullopt);

// Every text's measured ink box, in document order (what the checks compare).
std::vector<QRectF> textBoxes(const QByteArray& svg);

// Every text's content, anchor point and ink box, in document order (for tests that read a
// diagram's figures).
struct Label
{
    QString text;
    QPointF anchor;
    QRectF box;
};
std::vector<Label> labels(const QByteArray& svg);

// One line per finding: "File.svg: what".
QString format(const Finding& finding);

// The file rendered at its size with every text's measured box drawn over it (for looking).
QImage boxesPicture(const QString& path);

} // namespace diagramlint
