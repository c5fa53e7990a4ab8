#pragma once
// The toolbar's prepared bitmap: three bands, each as large as the image strip, stacked top
// to bottom. Where a strip pixel has the mask colour: colour and grey bands black, mask band
// white. Elsewhere: the colour band keeps the pixel, the grey band has red = green = blue =
// the rounded mean of its three channels, the mask band is black. Drawing the mask band with
// AND and then the colour or grey band with XOR shows the image over any background with the
// mask-coloured pixels left out.
#include <QImage>

namespace advbitmap {

// Rows of each band: colour 0..H-1, grey H..2H-1, mask 2H..3H-1.
enum class Band { Colour = 0, Grey = 1, Mask = 2 };

// The three bands of `strip` (W x 3H, 32-bit RGB) for the mask colour (red, green, blue);
// a null image for an empty strip.
QImage make(const QImage& strip, int maskRed, int maskGreen, int maskBlue);

// The top row of `band` in a prepared bitmap made from a strip `stripHeight` pixels tall.
inline int bandTop(Band band, int stripHeight) { return static_cast<int>(band) * stripHeight; }

} // namespace advbitmap
