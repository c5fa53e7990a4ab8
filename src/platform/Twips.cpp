/*
 * Gives the screen's twips per pixel from the primary screen's logical DPI, unless tests set a
 * positive override; with no screen or no usable DPI the fixed 15 is used.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace twips {

static double s_overrideX = 0;
static double s_overrideY = 0;

static double screenFactor(bool horizontal)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return kFixedPerPixel;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    // At 120 dpi this is 1440 / 120 = 12.
    return dpi > 0 ? 1440.0 / dpi : kFixedPerPixel;
}

double screenPerPixelX() { return s_overrideX > 0 ? s_overrideX : screenFactor(true); }
double screenPerPixelY() { return s_overrideY > 0 ? s_overrideY : screenFactor(false); }

void setScreenPerPixel(double x, double y)
{
    s_overrideX = x;
    s_overrideY = y;
}

} // namespace twips
