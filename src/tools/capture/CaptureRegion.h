#pragma once
// The capture window's region without widgets: two clicks mark a rectangle on the frozen
// screen, the rubber band's size label and its colour, and the picture that is copied.
// Positions are pixels of the frozen screen (the capture window maps its own to them).
#include "platform/VbColor.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

namespace capture {

// The rectangle between two corners, each side rounded to a whole pixel (halves to even);
// width or height may be 0 when both corners share a column or a row.
QRect normalised(float x0, float x1, float y0, float y1);

// "120x45".
QString sizeLabel(int width, int height);

// The label is black over a pixel whose colour number &H00BBGGRR exceeds 31127.5, else white.
VbColor labelColour(VbColor centrePixel);

// The size label of the band from the anchor to (x, y): its text, top-left corner and colour,
// centred on the rectangle and coloured by the frozen screen's pixel there. None when the text
// (measured by `measure`, pixels) is not narrower and lower than the rectangle.
struct BandLabel
{
    QString text;
    QPoint at;
    VbColor colour = 0;
};
std::optional<BandLabel> bandLabel(QPointF anchor, QPointF to, const QImage& frozen,
                                   const std::function<QSizeF(const QString&)>& measure);

// What a mouse press does.
enum class Press { Start, Reset, Finish, Nothing };

class Region
{
public:
    // Button mask 1 left, 2 right, 4 middle. Start fixes the anchor at (x, y).
    Press mouseDown(int button, float x, float y);
    void stop() { m_started = false; }

    bool started() const { return m_started; }
    float startX() const { return m_startX; }
    float startY() const { return m_startY; }

private:
    bool m_started = false;
    float m_startX = 0, m_startY = 0;
};

} // namespace capture
