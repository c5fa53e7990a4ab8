// The diagram lint's checks, shared by scripts/lint-diagrams and the asset tests.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

namespace diagramlint {

struct Finding
{
    QString file;   // the file's name, without its folder
    QString what;   // what is wrong, with where
};

// Checks one SVG file; no findings means it keeps to the house style.
std::vector<Finding> lintFile(const QString& path);

// The same checks over SVG text (the name only labels the findings).
std::vector<Finding> lintSource(const QByteArray& svg, const QString& name);

// Every text's measured ink box, in document order (what the checks compare).
std::vector<QRectF> textBoxes(const QByteArray& svg);

// One line per finding: "File.svg: what".
QString format(const Finding& finding);

// The file rendered at its size with every text's measured box drawn over it (for looking).
QImage boxesPicture(const QString& path);

} // namespace diagramlint
