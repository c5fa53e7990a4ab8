/*
 * A frameless white note window around a yellow text box, laid out from twips design values that
 * are converted to pixels through a TwipsBlock read from the screen. Mouse events on the area
 * around the box are turned into twips and passed to Form_MouseDown and Form_MouseMove. A press
 * starts a dragresize drag, and later moves with the left button held pass the global cursor
 * position to it. The drag ends on release, on a move without the left button, or when the window
 * hides. moveTwips and outerTwips let the drag read and set the window's frame in twips.
 */
#include "tools/NoteWindow.h"

#include "platform/KeyCodes.h"
#include "platform/VbColor.h"
#include "platform/VbNumber.h"
#include "platform/WindowGeometry.h"

#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

constexpr VbColor kNoteYellow = 0xC0FFFF;  // &H00C0FFFF

// Pointer numbers from dragresize map to Qt size cursors; any other number gives the arrow.
Qt::CursorShape cursorShapeFor(int pointer)
{
    switch (pointer) {
    case dragresize::kPointerSizeNESW: return Qt::SizeBDiagCursor;
    case dragresize::kPointerSizeNS: return Qt::SizeVerCursor;
    case dragresize::kPointerSizeNWSE: return Qt::SizeFDiagCursor;
    case dragresize::kPointerSizeWE: return Qt::SizeHorCursor;
    case dragresize::kPointerSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

// The text is stored with CRLF line ends, and the constructor turns them into LF before the box
// gets it.
const char* const NoteWindow::kDesignText =
    "Click the \"Readme\" button above to learn how to manipulate this note.\r\n";

NoteWindow::NoteWindow(const char* formName, const NoteDesign& design, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_twips(dragresize::TwipsBlock::fromScreen())
{
    setObjectName(QString::fromLatin1(formName));
    setWindowTitle(QStringLiteral("Form1"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setMouseTracking(true);  // the size cursor follows hovering moves
    // pixelsX and pixelsY already divide by m_twips here, which is why it is set in the member
    // list. With 15 twips per pixel, a design value of 5010 twips becomes 334 pixels.
    resize(pixelsX(design.width), pixelsY(design.height));

    m_textInput = new QPlainTextEdit(this);
    m_textInput->setObjectName(QStringLiteral("TextInput"));
    m_textInput->setGeometry(pixelsX(design.boxLeft), pixelsY(design.boxTop),
                             pixelsX(design.boxWidth), pixelsY(design.boxHeight));
    m_textInput->setFrameStyle(QFrame::NoFrame);
    m_textInput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textInput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textInput->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette boxPal = m_textInput->palette();
    boxPal.setColor(QPalette::Base, vb::toQColor(kNoteYellow));
    boxPal.setColor(QPalette::Text, Qt::black);
    m_textInput->setPalette(boxPal);
    QFont design8(QStringLiteral("Arial"));
    design8.setPointSizeF(8.25);
    m_textInput->setFont(design8);
    m_textInput->setPlainText(QString::fromLatin1(kDesignText).replace(QLatin1String("\r\n"),
                                                                      QLatin1String("\n")));
    // Mouse events inside the box stay there, so presses and moves reach the window only on the
    // margin around it.
    m_textInput->setAttribute(Qt::WA_NoMousePropagation);
    // The load handler runs last, so its 12-point font replaces the 8.25-point design font set
    // above.
    Form_Load();
}

// The load handler: the text box in "arial" 12, then the twips block.
void NoteWindow::Form_Load()
{
    QFont f(QStringLiteral("arial"));
    f.setPointSizeF(12);
    m_textInput->setFont(f);
    m_twips = dragresize::TwipsBlock::fromScreen();
}

// Each value is the twips divided by the twips per pixel, rounded by vbRound.
int NoteWindow::pixelsX(double twipsValue) const { return vbRound(twipsValue / m_twips.TwipsPerPixelX); }
int NoteWindow::pixelsY(double twipsValue) const { return vbRound(twipsValue / m_twips.TwipsPerPixelY); }

void NoteWindow::Form_MouseDown(int button, int, float, float)
{
    // The grab comes from the cursor's position, not from the event's coordinates.
    m_drag.press(button, *this);
}

// The cursor depends on where x and y fall against the frame's size in twips and the resize zones.
void NoteWindow::Form_MouseMove(int, int, float x, float y)
{
    const dragresize::TwipsRect r = outerTwips();
    setMousePointer(dragresize::sizeCursorFor(x, y, r.width, r.height, m_twips.ResizeZoneX,
                                          m_twips.ResizeZoneY, m_leftDown, m_mousePointer));
}

// Global pixels are turned into screen twips for the drag.
void NoteWindow::dragTo(QPoint globalPixels)
{
    m_drag.pass(*this,
                static_cast<float>(static_cast<double>(m_twips.TwipsPerPixelX) * globalPixels.x()),
                static_cast<float>(static_cast<double>(m_twips.TwipsPerPixelY) * globalPixels.y()));
}

dragresize::TwipsRect NoteWindow::outerTwips() const
{
    const QRect r = geometry::outerRect(this);
    const double tx = m_twips.TwipsPerPixelX, ty = m_twips.TwipsPerPixelY;
    return {static_cast<float>(r.x() * tx), static_cast<float>(r.y() * ty),
            static_cast<float>(r.width() * tx), static_cast<float>(r.height() * ty)};
}

void NoteWindow::moveTwips(float left, float top, float width, float height)
{
    geometry::moveOuter(this, QPoint(pixelsX(left), pixelsY(top)));
    // resize sets the client area, so the frame's extra is taken off, and at least 1 by 1 pixel
    // remains.
    resize((QSize(pixelsX(width), pixelsY(height)) - geometry::frameExtra(this))
               .expandedTo(QSize(1, 1)));
}

void NoteWindow::setMousePointer(int shape)
{
    // setCursor is skipped when the shape has not changed, as on repeated moves over the same
    // zone.
    if (shape == m_mousePointer)
        return;
    m_mousePointer = shape;
    setCursor(cursorShapeFor(shape));
}

void NoteWindow::mousePressEvent(QMouseEvent* e)
{
    // After a press, buttons() includes the pressed button, so a left press sets m_leftDown.
    m_leftDown = e->buttons().testFlag(Qt::LeftButton);
    const QPointF pos = e->position();
    Form_MouseDown(keycodes::buttonMask(e->button()), keycodes::shiftMask(e->modifiers()),
                   static_cast<float>(pos.x() * m_twips.TwipsPerPixelX),
                   static_cast<float>(pos.y() * m_twips.TwipsPerPixelY));
}

void NoteWindow::mouseMoveEvent(QMouseEvent* e)
{
    m_leftDown = e->buttons().testFlag(Qt::LeftButton);
    const QPoint global = e->globalPosition().toPoint();
    if (m_drag.active()) {
        if (m_leftDown)
            dragTo(global);
        else
            m_drag.end();  // the release went elsewhere: the drag is over
    }
    const QPoint local = mapFromGlobal(global);  // after the pass moved the window
    Form_MouseMove(keycodes::buttonMask(e->buttons()), keycodes::shiftMask(e->modifiers()),
                   static_cast<float>(local.x() * m_twips.TwipsPerPixelX),
                   static_cast<float>(local.y() * m_twips.TwipsPerPixelY));
}

void NoteWindow::mouseReleaseEvent(QMouseEvent* e)
{
    m_leftDown = e->buttons().testFlag(Qt::LeftButton);
    // Releasing another button while the left one is still held keeps the drag going.
    if (!m_leftDown)
        m_drag.end();
}

void NoteWindow::hideEvent(QHideEvent* event)
{
    // This keeps a drag from outlasting a hidden window.
    m_drag.end();
    QWidget::hideEvent(event);
}

TextInput::TextInput(QWidget* parent)
    : NoteWindow(kFormName, NoteDesign{5010, 2895, 240, 240, 4455, 2415}, parent)
{
}
