#include "tools/capture/ScreenSnapshot.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace screensnapshot {

namespace {

Grabber& installed()
{
    static Grabber grabber;
    return grabber;
}

QImage grabRealScreen(QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // Window id 0 is the desktop: the whole screen from its top-left corner, in device pixels
    // (the picture carries the screen's device pixel ratio).
    return screen->grabWindow(0).toImage();
}

} // namespace

QImage take(QScreen* screen)
{
    const QImage image = installed() ? installed()() : grabRealScreen(screen);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

void setGrabber(Grabber grabber)
{
    installed() = std::move(grabber);
}

} // namespace screensnapshot
