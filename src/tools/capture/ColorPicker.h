#pragma once
// The colour picker without widgets: where the swatch goes next to the pointer, and what the
// pixel under the pointer reads as. The swatch's place is in pixels of the full-screen window,
// the pixel read in pixels of the frozen screen.
#include "platform/VbColor.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

namespace picker {

// The label's design caption, before the first mouse move.
inline const QString kNoColourCaption = QStringLiteral(" Web Color: N/A");

// The swatch's top-left corner for the pointer at (x, y): 12 pixels right of and below the
// pointer, or 154 to its left when fewer than 150 pixels remain to the right, or 54 above it
// when fewer than 50 remain below.
QPoint swatchPlace(QSize inner, float x, float y);

struct Reading
{
    VbColor colour = 0;
    QString colorText;  // "RRGGBB"
    QString caption;    // " Web Color: #RRGGBB"
};

// The frozen screen's pixel at (x, y) (its own pixels); none outside the picture.
std::optional<Reading> readPixel(const QImage& frozen, float x, float y);

} // namespace picker
