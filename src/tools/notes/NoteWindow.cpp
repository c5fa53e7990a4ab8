/*
 * Builds the shared note window: a white, frameless tool window holding one yellow text box, with
 * both sized from twips design data. Qt mouse events go to the dragger first, which yields
 * client-twips coordinates. They then reach the Form_ handlers, which grab, drag or update the
 * size cursor. Hiding the window ends any running drag.
 */
#include "tools/notes/NoteWindow.h"

#include "platform/KeyCodes.h"
#include "platform/VbColor.h"
#include "platform/VbNumber.h"
#include "platform/WindowGeometry.h"

#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

constexpr VbColor kNoteYellow = 0xC0FFFF;  // &H00C0FFFF

} // namespace

const char* const NoteWindow::kDesignText =
    "Click the \"Readme\" button above to learn how to manipulate this note.\r\n";

// m_dragger is a member initialised before this body runs, so pixelsX/pixelsY can convert the
// design twips here.
NoteWindow::NoteWindow(const char* formName, const NoteDesign& design, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QString::fromLatin1(formName));
    setWindowTitle(QStringLiteral("Form1"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setMouseTracking(true);  // the size cursor follows hovering moves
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
    // This design font lasts only until Form_Load below replaces it with arial 12.
    QFont design8(QStringLiteral("Arial"));
    design8.setPointSizeF(8.25);
    m_textInput->setFont(design8);
    // kDesignText keeps its CR LF; the box receives LF line ends only.
    m_textInput->setPlainText(QString::fromLatin1(kDesignText).replace(QLatin1String("\r\n"),
                                                                      QLatin1String("\n")));
    // Presses the text box does not accept stop here instead of reaching the note, so only the
    // white margin starts a drag or resize.
    m_textInput->setAttribute(Qt::WA_NoMousePropagation);
    // Form_Load runs last because it sets the font of the text box made above.
    Form_Load();
}

// The load handler: the text box in "arial" 12, then the twips block.
void NoteWindow::Form_Load()
{
    QFont f(QStringLiteral("arial"));
    f.setPointSizeF(12);
    m_textInput->setFont(f);
    // m_twips is a reference into the dragger, so this fills the dragger's own block.
    m_twips = dragresize::TwipsBlock::fromScreen();
}

int NoteWindow::pixelsX(double twipsValue) const { return m_dragger.pixelsX(twipsValue); }
int NoteWindow::pixelsY(double twipsValue) const { return m_dragger.pixelsY(twipsValue); }

// Shift and the coordinates are unused here.
void NoteWindow::Form_MouseDown(int button, int, float, float)
{
    // The grab comes from the cursor's position, not from the event's coordinates.
    m_dragger.grab(button);
}

void NoteWindow::Form_MouseMove(int, int, float x, float y)
{
    m_dragger.updateSizeCursor(x, y);
}

void NoteWindow::dragTo(QPoint globalPixels) { m_dragger.dragTo(globalPixels); }

void NoteWindow::mousePressEvent(QMouseEvent* e)
{
    const QPointF at = m_dragger.pressed(e);
    // button() is the single button that changed, whereas the move handler below passes the
    // buttons() mask of all buttons held.
    Form_MouseDown(keycodes::buttonMask(e->button()), keycodes::shiftMask(e->modifiers()),
                   static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void NoteWindow::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF at = m_dragger.moved(e);
    Form_MouseMove(keycodes::buttonMask(e->buttons()), keycodes::shiftMask(e->modifiers()),
                   static_cast<float>(at.x()), static_cast<float>(at.y()));
}

// The release goes to the dragger only; there is no release handler to call.
void NoteWindow::mouseReleaseEvent(QMouseEvent* e) { m_dragger.released(e); }

void NoteWindow::hideEvent(QHideEvent* event)
{
    // Ending the drag before the hide stops a drag begun while visible from continuing on a hidden
    // window.
    m_dragger.end();
    QWidget::hideEvent(event);
}

// These design numbers leave a 240-twip margin on the left, top and bottom of the box, and 5010 −
// 240 − 4455 = 315 twips on the right.
TextInput::TextInput(QWidget* parent)
    : NoteWindow(kFormName, NoteDesign{5010, 2895, 240, 240, 4455, 2415}, parent)
{
}
