#pragma once
// The model windows' assets: each diagram is an SVG drawn at exactly the catalogue's pixel
// size (never scaled to anything else), each description a UTF-8 text.
#include <QImage>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

namespace diagrams {

// ":/diagrams/<name>.svg".
QString resourcePath(const QString& name);
bool exists(const QString& name);

// Renders an SVG into an image of exactly `size` pixels (transparent where nothing is
// painted); a null image when the file is missing or not valid SVG.
QImage renderFile(const QString& path, QSize size);
// The window's diagram at `size`, rendered once and kept for the run.
QImage image(const QString& name, QSize size);
// Renders the diagrams not yet kept, several at a time on worker threads (QImage painting is
// thread-safe), so that a launcher bundle opens faster; image() then finds each picture.
void prefetch(const QList<QPair<QString, QSize>>& wanted);
// Forgets the rendered diagrams (benchmarks of a first opening).
void clearCache();

} // namespace diagrams

namespace descriptions {

// ":/texts/<name>.txt".
QString resourcePath(const QString& name);
// The description with '\n' line breaks; empty when there is none.
QString text(const QString& name);
// Its length as the text box counts it: every line break is a CR LF pair (2 characters).
int designLength(const QString& text);

} // namespace descriptions
