#pragma once
// The pieces a model window is built of: the diagram picture box `Picture1`, the frame's
// window flags and the design fonts.
#include "models/catalogue/CatalogueRow.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <functional>

class QMouseEvent;

namespace models {

// Window flags of a frame term.
Qt::WindowFlags windowFlagsFor(const catalogue::Frame& frame);
// A design font ("MS Sans Serif" is drawn with Liberation Sans).
QFont designFont(const catalogue::Font& font);
// The icon of every framed model window: a yellow smiling face, 16 x 16 and 32 x 32.
QIcon modelWindowIcon();

// `Picture1`: draws its diagram unscaled from its top-left corner (inside its border, when it
// has one) on its own background colour, and reports mouse events to the window.
class DiagramBox : public QWidget
{
public:
    explicit DiagramBox(QWidget* parent);

    void setImage(const QImage& image);
    void setBackColor(const QColor& color);
    void setBorder(bool border) { m_border = border; update(); }
    void setFlat(bool flat) { m_flat = flat; update(); }
    bool border() const { return m_border; }
    bool flat() const { return m_flat; }
    int borderWidth() const { return m_border ? 1 : 0; }

    std::function<void(QMouseEvent*)> onPress;    // press and double-click
    std::function<void(QMouseEvent*)> onMove;
    std::function<void(QMouseEvent*)> onRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    QColor m_back;
    bool m_border = true;
    bool m_flat = false;
};

} // namespace models
