/*
 * The post-it note. An event filter on the text box and its viewport routes F1, presses and
 * double-clicks to the TextInput_ handlers. A right-button press calls SelectControl, which builds
 * the nine HandleBox widgets in the box's parent and places them around it. Each HandleBox passes
 * its presses and moves, tagged with its index, to handle_MouseDown/handle_MouseMove. Those feed
 * the note's HandleSelection, apply the resulting changes to the selected control and reposition
 * the handles. All handle geometry is in the parent's pixels.
 */
#include "tools/notes/TextInput2.h"

#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/VbColor.h"
#include "platform/VbNumber.h"
#include "windows/MainWindowServices.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <functional>

namespace {

constexpr VbColor kHighlight = 0x8000000D;  // the system highlight colour

// Maps pointerFor's numbers to Qt shapes; 0 or any other unlisted number gives the arrow.
Qt::CursorShape cursorFor(int pointer)
{
    switch (pointer) {
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 15: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

// One borderless square handle; its mouse events go to the note.
class HandleBox : public QWidget
{
public:
    using Handler = std::function<void(int button, double x, double y)>;
    HandleBox(QWidget* parent, Handler press, Handler move)
        : QWidget(parent), m_press(std::move(press)), m_move(std::move(move))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), vb::toQColor(kHighlight));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // A press reports the one button pressed, whereas a move reports the mask of every button
        // held, which drag requires to be exactly 1.
        m_press(keycodes::buttonMask(e->button()), e->position().x(), e->position().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        m_move(keycodes::buttonMask(e->buttons()), e->position().x(), e->position().y());
    }

private:
    Handler m_press, m_move;
};

// Handle arithmetic runs in parent pixels, so drag is called with its default one unit per pixel.
handles::Geometry geometryOf(const QWidget* w)
{
    const QRect g = w->geometry();
    return {double(g.x()), double(g.y()), double(g.width()), double(g.height())};
}

} // namespace

// The box is inset 120 twips on the left and top, with 210 twips spare on the right and 240 below.
TextInput2::TextInput2(QWidget* parent)
    : NoteWindow(kFormName, NoteDesign{9285, 3975, 120, 120, 8955, 3615}, parent)
{
    // Element 0 of the handle array is designed below the visible area, hidden.
    QWidget* first = createHandle(0);
    // Element 0's size is the one CreateHandles copies onto elements 1 to 8, so it must exist
    // before any selection.
    first->setGeometry(pixelsX(60), pixelsY(4260), pixelsX(kHandleTwips), pixelsY(kHandleTwips));
    first->hide();
    m_handles[0] = first;

    QPlainTextEdit* box = TextInput();
    box->setContextMenuPolicy(Qt::NoContextMenu);  // the right button shows the handles
    // Keys arrive at the box itself, while mouse presses arrive at its viewport, hence two
    // filters.
    box->installEventFilter(this);
    box->viewport()->installEventFilter(this);
}

QWidget* TextInput2::createHandle(int index)
{
    // Each handle captures its own index, so one pair of handlers serves all nine.
    auto* h = new HandleBox(
        this, [this, index](int b, double x, double y) { handle_MouseDown(index, b, x, y); },
        [this, index](int b, double x, double y) { handle_MouseMove(index, b, x, y); });
    h->setObjectName(QStringLiteral("handle"));
    h->setProperty("index", index);
    h->setCursor(cursorFor(handles::pointerFor(index)));
    return h;
}

QWidget* TextInput2::handle(int index) const
{
    // An out-of-range index gives nullptr, as does an element not yet made.
    return index >= 0 && index < handles::kCount ? m_handles[static_cast<std::size_t>(index)] : nullptr;
}

// Counts the made elements: 1 after construction and 9 after the first selection.
int TextInput2::handleCount() const
{
    int n = 0;
    for (QWidget* h : m_handles)
        n += h != nullptr;
    return n;
}

void TextInput2::TextInput_KeyDown(int keyCode, int)
{
    if (keyCode == keycodes::kF1)
        Forms::unload(this);
}

void TextInput2::TextInput_DblClick()
{
    QPalette pal = TextInput()->palette();
    // The colour is read from the main window on each double-click, so later changes there apply
    // to the next double-click.
    pal.setColor(QPalette::Base, MainWindowServices::instance().fillColour());
    TextInput()->setPalette(pal);
}

void TextInput2::TextInput_MouseDown(int button)
{
    // Only mask 2 selects and only mask 1 hides; the middle button does neither, but any press
    // still clears the selection below.
    if (button == 2)
        SelectControl(TextInput());
    else if (button == 1)
        HideHandles();
    // Selection length 0; the caret stays where it is.
    QTextCursor c = TextInput()->textCursor();
    if (c.hasSelection()) {
        c.clearSelection();
        TextInput()->setTextCursor(c);
    }
}

// Only the start point is kept; the index and button are not needed until the move.
void TextInput2::handle_MouseDown(int, int, double x, double y) { m_selection.rememberStart(x, y); }

void TextInput2::handle_MouseMove(int index, int button, double x, double y)
{
    // Handles shown before any selection ignore drags.
    if (!m_selected)
        return;
    const std::vector<handles::Change> changes =
        m_selection.drag(index, button, x, y, geometryOf(m_selected));
    if (changes.empty())
        return;
    // Each change is applied to the geometry left by the previous one. For handle 7 with dx 150 on
    // width 100, the left edge moves by 150 and the width of −50 is refused, so the box shifts
    // right and keeps width 100.
    for (const handles::Change& change : changes) {
        const handles::Geometry g = handles::apply(geometryOf(m_selected), change);
        m_selected->setGeometry(int(g.left), int(g.top), int(g.width), int(g.height));
    }
    // Repositioning also shows the handles again, so they follow the control after every accepted
    // move.
    PositionHandles(m_selected);
}

// Elements 1 to 8 are made once as copies of element 0; all nine sit hidden in the container.
void TextInput2::CreateHandles(QWidget* container)
{
    // Relies on element 0 made by the constructor; the other elements copy its size once, when
    // first made.
    const QSize size = m_handles[0]->size();
    for (int i = 0; i < handles::kCount; ++i) {
        QWidget*& h = m_handles[static_cast<std::size_t>(i)];
        if (!h) {
            h = createHandle(i);
            h->resize(size);
        }
        // Handles must share the control's parent so that the parent coordinates from handlePlaces
        // place them correctly.
        if (h->parentWidget() != container)
            h->setParent(container);
        h->setCursor(cursorFor(handles::pointerFor(i)));
        h->hide();
    }
}

void TextInput2::SelectControl(QWidget* control)
{
    // Handles are made and reparented before the control is recorded and before positioning, which
    // needs elements 1 to 8 to exist.
    CreateHandles(control->parentWidget());
    m_selected = control;
    PositionHandles(control);
}

void TextInput2::HideHandles()
{
    for (QWidget* h : m_handles) {
        if (h && h->isVisible())
            h->hide();
    }
}

void TextInput2::PositionHandles(QWidget* control)
{
    // For a control at (8,8) sized 100 × 40 with 6 × 6 handles, handle 0 lands at (2,2) and handle
    // 4 at (108,48).
    const QSize size = m_handles[0]->size();
    const auto places = handles::handlePlaces(geometryOf(control), size.width(), size.height());
    for (int i = 0; i < handles::kCount; ++i) {
        QWidget* h = m_handles[static_cast<std::size_t>(i)];
        if (!h)
            continue;
        const handles::Point p = places[static_cast<std::size_t>(i)];
        h->move(vbRound(p.x), vbRound(p.y));
        // raise keeps the handles above the text box, which the centre handle overlaps.
        h->show();
        h->raise();
    }
}

bool TextInput2::eventFilter(QObject* watched, QEvent* event)
{
    QPlainTextEdit* box = TextInput();
    if (watched == box && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (keycodes::fromQtKey(key->key()) == keycodes::kF1) {
            TextInput_KeyDown(keycodes::kF1, keycodes::shiftMask(key->modifiers()));
            return true;  // the note is gone: the key goes no further
        }
    } else if (watched == box->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The press is reported but not consumed, so the box still handles it after
            // TextInput_MouseDown has run.
            TextInput_MouseDown(keycodes::buttonMask(static_cast<QMouseEvent*>(event)->button()));
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            TextInput_DblClick();
        }
    }
    // Returning the base result lets every event except F1 continue to the box.
    return NoteWindow::eventFilter(watched, event);
}
