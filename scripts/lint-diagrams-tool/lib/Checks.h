// The lint's checks over a read diagram; each adds its findings to the scene.
#pragma once

#include "SvgScene.h"

namespace diagramlint {

// Every label: inside the canvas and the shown part (unless `view` is null), at least
// kClearance from the edges of both, from every line and shape edge it is not hidden from, and
// from every other label.
void checkTexts(Scene& scene, const View* view);
// Type sizes: 10 px at least.
void checkType(Scene& scene);
// Colours from the palette, at most four fills.
void checkColours(Scene& scene);
// No partly transparent fill over another fill (the blend is off the palette).
void checkTransparency(Scene& scene);
// An axis (two perpendicular lines from one corner) carries at each far end an arrowhead or a
// label.
void checkAxes(Scene& scene);

} // namespace diagramlint
