// The lint's checks over a read diagram; each adds its findings to the scene.
#pragma once

#include "SvgScene.h"

namespace diagramlint {

// Every label: inside the canvas and the shown part (unless `view` is null), at least
// kClearance from the edges of both, from every line and shape edge it is not hidden from, and
// from every other label.
void checkTexts(Scene& scene, const View* view);
// No fill painted after a label over any of its ink box: whatever its colour, it hides or tints
// the label.
void checkPaintedOver(Scene& scene);
// Type sizes: 10 px at least.
void checkType(Scene& scene);
// Colours from the palette, at most four fills.
void checkColours(Scene& scene);
// No partly transparent fill over another fill (the blend is off the palette).
void checkTransparency(Scene& scene);
// Axes (perpendicular long strokes meeting at a corner or crossing, or one stroke with a scale
// along it) carry at each far end an arrowhead or a word beyond the end, outside the plot.
void checkAxes(Scene& scene);
// Lines of one label at least 1.1 times the type size apart; a sub- or superscript set off its
// base's baseline and tight against it.
void checkLeading(Scene& scene);
void checkScripts(Scene& scene);
// What a reader needs: the numbered scale the catalogue row names (`subject`, may be empty),
// every tick of a numbered scale, overlaps of shapes drawn whole showing as overlaps.
void checkScales(Scene& scene, const QString& subject);
void checkOverlaps(Scene& scene);

// The terms a diagram-only window's row lists as the model's parts ("...: plan, do, check and
// act", each one word) appear among its labels.
void checkRowTerms(Scene& scene, const QString& subject);

// The `subject` of the catalogue row with this window name; empty without a row.
QString rowSubject(const QString& windowName);
// Whether the window shows its diagram and no description (its row's subject is the diagram's).
bool diagramOnly(const QString& windowName);

} // namespace diagramlint
