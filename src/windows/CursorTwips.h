#pragma once
// The model windows' twips fields and the two shared cursor routines, which work in screen
// twips through the calling window's twips per pixel.
namespace dragresize {

// The template's four fields, set once when a window loads (the twips block).
struct TwipsBlock
{
    float TwipsPerPixelX = 15;
    float TwipsPerPixelY = 15;
    float ResizeZoneX = 75;  // TwipsPerPixelX x 5: depth of the left and right resize zones
    float ResizeZoneY = 75;  // TwipsPerPixelY x 5: depth of the top and bottom resize zones

    // The screen's factors (1440 / logical DPI, injectable through twips::setScreenPerPixel).
    static TwipsBlock fromScreen();
    static TwipsBlock fromFactors(float perPixelX, float perPixelY);
};

// The cursor's screen position in pixels times the window's twips per pixel (each product
// formed in double and kept as Single).
void GetCursorTwips(const TwipsBlock& window, float& x, float& y);
// Moves the cursor to the screen pixel nearest to (x, y) twips; the vertical quotient is
// rounded first, each half to the even neighbour.
void SetCursorTwips(const TwipsBlock& window, float x, float y);

} // namespace dragresize
