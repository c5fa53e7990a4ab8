#pragma once
// "Grab the screen": the capture tool and the colour picker freeze the whole screen, from its
// top-left corner, when they load. Tests install their own picture instead of the real screen.
#include <QImage>
#include <functional>

namespace screensnapshot {

using Grabber = std::function<QImage()>;

// The whole primary screen as an opaque 32-bit image (empty when there is no screen).
QImage take();

// Makes take() return what `grabber` gives; an empty grabber restores the real screen.
void setGrabber(Grabber grabber);

} // namespace screensnapshot
