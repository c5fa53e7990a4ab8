#pragma once
// "Grab the screen": the capture tool and the colour picker freeze a whole screen, from its
// top-left corner, when they load. Tests install their own picture instead of the real screen.
#include <QImage>
#include <functional>

class QScreen;

namespace screensnapshot {

using Grabber = std::function<QImage()>;

// The whole of `screen` (the primary screen when none is given) as an opaque 32-bit image in
// the screen's device pixels: its devicePixelRatio() tells how many of them a window's pixel
// spans. Null when the screen cannot be grabbed (no screen, or a desktop that refuses it).
QImage take(QScreen* screen = nullptr);

// Makes take() return what `grabber` gives; an empty grabber restores the real screen.
void setGrabber(Grabber grabber);

} // namespace screensnapshot
