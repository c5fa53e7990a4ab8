#pragma once
// Twips: 1440 per inch. The main window and the controls use a fixed 15 twips per pixel; model
// windows use the screen's factor (1440 / logical DPI), which tests can inject.

namespace twips {

constexpr int kFixedPerPixel = 15;

inline double toPixels(double twipValue) { return twipValue / kFixedPerPixel; }
inline double fromPixels(double pixelValue) { return pixelValue * kFixedPerPixel; }

// The screen's twips per pixel (1440 / logical DPI of the primary screen; 15 at 96 dpi).
double screenPerPixelX();
double screenPerPixelY();
// Overrides the screen's factors (tests); 0 restores the real screen's.
void setScreenPerPixel(double x, double y);

} // namespace twips
