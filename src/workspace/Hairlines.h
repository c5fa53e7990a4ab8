#pragma once
// Lines one pixel wide, of one opaque colour, drawn straight into a 32-bit picture: the same
// pixels QPainter draws for them with a solid pen one pixel wide (square caps, no antialiasing)
// on that picture, clipped to one rectangle or not at all. The workspace draws a chart's
// connectors so, up to hundreds of thousands at a time: QPainter tests every pixel of a line
// against its clip and blends it, where these steps find the part of each line inside the
// rectangle first and then only store the pixels.
//
// The steps: a line is first cut to the picture grown by a pixel or two (the cut is the same for
// any rectangle inside the picture, so what is drawn in a part matches what is drawn whole), its
// ends are taken in 1/64 pixel, and it is walked along its longer axis from half a pixel before
// its start to half a pixel past its end, one pixel at each whole step, the other axis followed
// in 1/65536 pixel.
#include <QImage>
#include <QLineF>
#include <QRect>
#include <QRgb>

#include <cstddef>

namespace hairlines {

// Whether `image` takes these lines (32-bit, one pixel a pixel): else QPainter draws them.
bool canDraw(const QImage& image);

// Draws `count` lines of `lines`, in the picture's pixels, in the opaque `colour`, where they
// lie inside `clip` (cut to the picture).
void draw(QImage& image, const QRect& clip, const QLineF* lines, std::size_t count, QRgb colour);

} // namespace hairlines
