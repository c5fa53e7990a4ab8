/*
 * Builds the window editor: a fixed-size window whose backdrop is the m_surface canvas with the
 * palette picture, the Combo1 and Text1 controls, and the Picture1 editing area holding the frame
 * PicFrm and its sizing handles. Presses on the window go to DrawButtons, which works on the
 * palette grid on m_surface and repaints when it drew there. Each handle relays its presses and
 * moves, converted to twips, with its index to frmSize_MouseDown and frmSize_MouseMove. m_handles
 * works out the new frame and handle rectangles, and placeFrameAndHandles lays the widgets out
 * from them in pixels.
 */
#include "tools/editor/WindowEditor.h"

#include "controls/ControlEvents.h"
#include "platform/KeyCodes.h"
#include "platform/VbNumber.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <functional>

namespace {

constexpr int kTwipsPerPixel = twips::kFixedPerPixel;
constexpr int kPicture1BorderPixels = 2;  // the picture box's sunken 3D border
constexpr VbColor kHighlight = 0x8000000D;
constexpr VbColor kButtonFace = 0x8000000F;

// The palette grid of the window's mouse press: 25 x 25 cells, 2 columns, 6 rows, gaps of 4
// across and 3 down, numbered across rows first, the first cell at (2, 2).
constexpr int kCell = 25, kCols = 2, kRows = 6, kGapH = 4, kGapV = 3, kAcrossRows = 1, kOffset = 2;

int px(double twipValue) { return vbRound(twipValue / kTwipsPerPixel); }

// Each twip field is rounded on its own, so a rectangle's right edge can differ by a pixel from
// px(left + width).
QRect pixelRect(const windoweditor::TwipRect& r)
{
    return QRect(px(r.left), px(r.top), px(r.width), px(r.height));
}

// The editing area's colour: the system's application-workspace grey.
QColor workspaceGrey() { return QPalette().color(QPalette::Dark); }

// A handle: a borderless square in the highlight colour whose mouse events, in twips within
// the handle, go to the window.
class SizeHandle : public QWidget
{
public:
    using Handler = std::function<void(int button, int shift, float x, float y)>;
    // The handlers carry the handle's index, bound in by the lambdas that create them, so one
    // class serves every handle.
    SizeHandle(QWidget* parent, Handler press, Handler move)
        : QWidget(parent), m_press(std::move(press)), m_move(std::move(move))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), vb::toQColor(kHighlight));
    }
    // A press reports the button that changed; a move reports every button held, so a drag with a
    // button down reaches the move handler with that button set.
    void mousePressEvent(QMouseEvent* e) override { relay(m_press, keycodes::buttonMask(e->button()), e); }
    void mouseMoveEvent(QMouseEvent* e) override { relay(m_move, keycodes::buttonMask(e->buttons()), e); }

private:
    static void relay(const Handler& h, int button, const QMouseEvent* e)
    {
        // Pixel positions are multiplied by kTwipsPerPixel, so handlers get twips measured from
        // the handle's own top-left corner.
        h(button, keycodes::shiftMask(e->modifiers()), float(e->position().x() * kTwipsPerPixel),
          float(e->position().y() * kTwipsPerPixel));
    }
    Handler m_press, m_move;
};

} // namespace

WindowEditor::WindowEditor(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_handles(6630 - 2 * kPicture1BorderPixels * kTwipsPerPixel,
                5025 - 2 * kPicture1BorderPixels * kTwipsPerPixel)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Window Editor"));
    setFixedSize(px(kWidthTwips), px(kHeightTwips));
    // The canvas is the size of the whole window, so paintEvent can draw any exposed rectangle
    // from it.
    m_surface.setSize(size());
    m_surface.setBackColor(kButtonFace);
    m_surface.setPicture(QImage(QStringLiteral(":/toolbar/palette.png")));
    m_surface.cls();
    createControls();
    createEditingArea();
    // Must follow createEditingArea, which creates the widgets it positions.
    placeFrameAndHandles();
}

void WindowEditor::createControls()
{
    const QFont font = Canvas::makeFont(QStringLiteral("MS Sans Serif"), 8.25);
    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(false);
    m_combo1->setFont(font);
    m_combo1->setGeometry(px(15), px(2550), px(885), px(315));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFont(font);
    m_text1->setGeometry(px(30), px(2925), px(855), px(285));
}

void WindowEditor::createEditingArea()
{
    m_picture1 = new QFrame(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_picture1->setLineWidth(kPicture1BorderPixels);
    m_picture1->setGeometry(px(930), px(45), px(6630), px(5025));
    m_area = new QWidget(m_picture1);
    // The frame and the handles are children of m_area, so the rectangles from m_handles are taken
    // relative to the box's inside, not its border.
    m_area->setGeometry(m_picture1->contentsRect());
    m_area->setAutoFillBackground(true);
    QPalette areaPalette = m_area->palette();
    areaPalette.setColor(QPalette::Window, workspaceGrey());
    m_area->setPalette(areaPalette);

    m_picFrm = new QWidget(m_area);
    m_picFrm->setObjectName(QStringLiteral("PicFrm"));
    m_picFrm->setAutoFillBackground(true);
    QPalette framePalette = m_picFrm->palette();
    framePalette.setColor(QPalette::Window, vb::toQColor(kButtonFace));
    m_picFrm->setPalette(framePalette);

    for (int i = 0; i < windoweditor::FrameHandles::kCount; ++i) {
        auto* handle = new SizeHandle(
            m_area,
            [this, i](int button, int shift, float x, float y) { frmSize_MouseDown(i, button, shift, x, y); },
            [this, i](int button, int shift, float x, float y) { frmSize_MouseMove(i, button, shift, x, y); });
        handle->setObjectName(QStringLiteral("frmSize(%1)").arg(i));
        // A handle for whose pointer no cursor is found keeps the default cursor.
        if (auto cursor = controlevents::cursorForPointer(windoweditor::FrameHandles::pointerFor(i), {}))
            handle->setCursor(*cursor);
        m_frmSize[std::size_t(i)] = handle;
    }
}

void WindowEditor::placeFrameAndHandles()
{
    // The frame and every handle are placed from the same m_handles state, so they stay aligned
    // after each move.
    m_picFrm->setGeometry(pixelRect(m_handles.frame()));
    for (int i = 0; i < windoweditor::FrameHandles::kCount; ++i)
        m_frmSize[std::size_t(i)]->setGeometry(pixelRect(m_handles.handle(i)));
}

std::int16_t WindowEditor::DrawButtons(Canvas& drawDest, float x, float y, int butWidth,
                                       int butHeight, int cols, int rows, int spaceH, int spaceV,
                                       int indexCountType, int beginOffsetX, int beginOffsetY)
{
    const std::int16_t index = windoweditor::DrawButtons(drawDest, x, y, butWidth, butHeight, cols,
                                                         rows, spaceH, spaceV, indexCountType,
                                                         beginOffsetX, beginOffsetY);
    // Only drawing on this window's own surface repaints it; drawing on another canvas does not
    // touch this window.
    if (&drawDest == &m_surface)
        update();
    return index;
}

void WindowEditor::Form_MouseDown(int, int, float x, float y)
{
    // Every press goes to the palette grid, whatever its button or shift state.
    DrawButtons(m_surface, x, y, kCell, kCell, kCols, kRows, kGapH, kGapV, kAcrossRows, kOffset,
                kOffset);
}

void WindowEditor::frmSize_MouseDown(int index, int, int, float x, float y)
{
    // The press goes to m_handles whatever the button; only the moves pass the button on.
    m_handles.press(index, x, y);
}

void WindowEditor::frmSize_MouseMove(int index, int button, int, float x, float y)
{
    // The widgets are moved only when move() returns true.
    if (m_handles.move(index, button, x, y))
        placeFrameAndHandles();
}

void WindowEditor::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only the exposed part of the surface is drawn.
    m_surface.paint(painter, event->rect());
}

void WindowEditor::mousePressEvent(QMouseEvent* event)
{
    Form_MouseDown(keycodes::buttonMask(event->button()), keycodes::shiftMask(event->modifiers()),
                   float(event->position().x()), float(event->position().y()));
}

// Left empty on purpose: QWidget's default handler calls mousePressEvent, which would draw on the
// palette a second time.
void WindowEditor::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double-click is a double-click only, not another press.
}
