/*
 * Converts the cursor position between screen pixels and a window's twips, using the factors kept
 * in a TwipsBlock. The resize zones are five pixels deep in twips. For example, 15 twips per pixel
 * gives a zone of 75.
 */
#include "windows/CursorTwips.h"

#include "platform/Twips.h"
#include "platform/VbNumber.h"
#include "platform/WindowGeometry.h"

namespace dragresize {

TwipsBlock TwipsBlock::fromFactors(float perPixelX, float perPixelY)
{
    TwipsBlock block;
    block.TwipsPerPixelX = perPixelX;
    block.TwipsPerPixelY = perPixelY;
    block.ResizeZoneX = block.TwipsPerPixelX * 5.0f;
    block.ResizeZoneY = block.TwipsPerPixelY * 5.0f;
    return block;
}

TwipsBlock TwipsBlock::fromScreen()
{
    return fromFactors(static_cast<float>(twips::screenPerPixelX()),
                       static_cast<float>(twips::screenPerPixelY()));
}

void GetCursorTwips(const TwipsBlock& window, float& x, float& y)
{
    const QPoint p = geometry::cursorPos();
    // The product is formed in double and then narrowed to float.
    x = static_cast<float>(static_cast<double>(window.TwipsPerPixelX) * p.x());
    y = static_cast<float>(static_cast<double>(window.TwipsPerPixelY) * p.y());
}

void SetCursorTwips(const TwipsBlock& window, float x, float y)
{
    // The vertical quotient is rounded before the horizontal one, and vbRound settles ties.
    const int py = vbRound(static_cast<double>(y) / window.TwipsPerPixelY);
    const int px = vbRound(static_cast<double>(x) / window.TwipsPerPixelX);
    geometry::setCursorPos(QPoint(px, py));
}

} // namespace dragresize
