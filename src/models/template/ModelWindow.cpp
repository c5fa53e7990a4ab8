/*
 * Builds one model window from its catalogue row and drives it through Qt's events. The
 * constructor applies the row's design, creates whichever of Picture1, Text1 and Command1 the
 * variant has, and then runs Form_Load, which replays the load code's steps and fills the twips
 * block. Qt mouse, key and state events are turned into the template's handlers (Form_MouseDown,
 * Form_KeyDown and the rest), and these hand dragging and resizing to the shared WindowDragger.
 * Twips and pixels convert through the block that m_twips refers to inside the dragger.
 */
#include "models/template/ModelWindow.h"

#include "models/Diagrams.h"
#include "models/ModelWindows.h"
#include "models/catalogue/Catalogue.h"
#include "models/template/WindowParts.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/VbNumber.h"
#include "platform/WindowGeometry.h"
#include "windows/WindowPlacement.h"
#include "windows/MainWindowServices.h"
#include "windows/WindowPresentation.h"
#include "windows/Resize.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

using catalogue::Border;
using catalogue::KeyCode;
using catalogue::StartKind;
using catalogue::Variant;
using models::LoadStep;

namespace {

// The three mouse phases the picture box reports; pictureMouse receives them as an int kind.
enum PictureEvent { kPress, kMove, kRelease };

} // namespace

ModelWindow::ModelWindow(const catalogue::CatalogueRow& row, QWidget* parent)
    : QWidget(parent, models::windowFlagsFor(row.frame))
    , m_row(row)
{
    m_dragger.setFixedFrame(m_row.frame.border == Border::FixedSingle);
    setObjectName(name());
    // The order matters. applyDesign loads the diagram that createControls hands to Picture1 and
    // uses for auto-size. Form_Load runs last, so its steps override the design's caption, back
    // colour, key preview and flat looks.
    applyDesign();
    createControls();
    Form_Load();
}

ModelWindow::~ModelWindow() = default;

// The design data: frame, caption, icon, colours, client size.
void ModelWindow::applyDesign()
{
    setWindowTitle(QString::fromLatin1(m_row.caption));
    // Borderless windows get no icon, even when the row asks for one.
    if (m_row.icon && m_row.frame.border != Border::None)
        setWindowIcon(models::modelWindowIcon());
    setFont(models::designFont(m_row.font));
    // Back colour and key preview start from the row and can be changed later by load steps;
    // paintEvent and the key handling read these members, not the row.
    m_backColor = m_row.backColor;
    m_keyPreview = m_row.keyPreview;
    // paintEvent fills the whole client area itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the size cursor follows hovering moves
    setFocusPolicy(Qt::StrongFocus);
    // Example: a client width of 3000 twips at 15 twips per pixel gives 200 pixels.
    const QSize client(pixelsX(m_row.clientWidth), pixelsY(m_row.clientHeight));
    // Only fixed-single frames get a fixed size; every other frame is just resized and stays
    // resizable.
    if (m_row.frame.border == Border::FixedSingle)
        setFixedSize(client);
    else
        resize(client);
    // The diagram is loaded only for variants that have one and a positive width. Otherwise
    // m_diagram stays null, and paintEvent and the auto-size branch test for that.
    if (catalogue::hasDiagram(m_row.variant) && m_row.diagramWidth > 0)
        m_diagram = diagrams::image(name(), QSize(m_row.diagramWidth, m_row.diagramHeight));
}

// Controls in tab order; their stacking follows the row.
void ModelWindow::createControls()
{
    const Variant v = m_row.variant;
    std::vector<std::pair<int, int>> order;  // tab index, control (0 Picture1, 1 Text1)
    if (catalogue::hasPicture1(v))
        order.emplace_back(m_row.picture1.tabIndex, 0);
    if (catalogue::hasText1(v))
        order.emplace_back(m_row.text1.tabIndex, 1);
    // Pairs sort by tab index, and ties go by control number. Picture1 at tab 2 and Text1 at tab 1
    // puts Text1 first; equal indices put Picture1 first.
    std::stable_sort(order.begin(), order.end());

    for (const auto& [tab, control] : order) {
        if (control == 0) {
            const catalogue::PictureBox& d = m_row.picture1;
            auto* box = new models::DiagramBox(this);
            box->setObjectName(QStringLiteral("Picture1"));
            box->setBorder(d.border);
            box->setFlat(d.flat);
            box->setBackColor(vb::toQColor(d.backColor));
            box->setImage(m_diagram);
            QSize size(pixelsX(d.rect.width), pixelsY(d.rect.height));
            // Auto-size fits the image plus the border on each side. A 120 x 80 diagram in a
            // bordered box gives a box of 122 x 82 pixels.
            if (d.autoSize && !m_diagram.isNull())
                size = m_diagram.size() + QSize(2, 2) * box->borderWidth();
            box->setGeometry(QRect(QPoint(pixelsX(d.rect.left), pixelsY(d.rect.top)), size));
            // Presses on the diagram go through pictureMouse, so they grab the window just as
            // presses on the window itself do.
            box->onPress = [this](QMouseEvent* e) { pictureMouse(e, kPress); };
            box->onMove = [this](QMouseEvent* e) { pictureMouse(e, kMove); };
            box->onRelease = [this](QMouseEvent* e) { pictureMouse(e, kRelease); };
            // Filtering the box lets key presses on it pass through the key preview in
            // eventFilter.
            box->installEventFilter(this);
            m_picture1 = box;
        } else {
            const catalogue::TextBox& d = m_row.text1;
            auto* text = new QPlainTextEdit(this);
            text->setObjectName(QStringLiteral("Text1"));
            // The description text is looked up by the window's name.
            text->setPlainText(descriptions::text(name()));
            text->setGeometry(pixelsX(d.rect.left), pixelsY(d.rect.top), pixelsX(d.rect.width),
                              pixelsY(d.rect.height));
            text->setFont(models::designFont(d.font));
            QPalette pal = text->palette();
            pal.setColor(QPalette::Base, vb::toQColor(d.backColor));
            pal.setColor(QPalette::Text, vb::toQColor(d.foreColor));
            text->setPalette(pal);
            text->setLineWrapMode(d.multiLine ? QPlainTextEdit::WidgetWidth
                                              : QPlainTextEdit::NoWrap);
            text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The vertical bar is shown for Vertical or Both; the horizontal bar is off in every
            // case.
            const bool vertical = d.scrollBars == catalogue::ScrollBars::Vertical
                                  || d.scrollBars == catalogue::ScrollBars::Both;
            text->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
            text->setReadOnly(d.locked);
            // Tab moves the focus to the next control instead of typing a tab character.
            text->setTabChangesFocus(true);
            // Mouse events the edit leaves unhandled do not reach the window, so a press in the
            // description never starts a drag.
            text->setAttribute(Qt::WA_NoMousePropagation);
            text->installEventFilter(this);
            // Key presses arrive on the edit, but mouse presses and double-clicks arrive on its
            // viewport, which eventFilter matches.
            text->viewport()->installEventFilter(this);
            m_text1 = text;
            // m_textFlat must be set before applyTextAppearance reads it.
            m_textFlat = d.flat;
            applyTextAppearance();
        }
    }
    if (catalogue::hasCommand1(v)) {
        auto* next = new QPushButton(QStringLiteral("Next"), this);
        next->setObjectName(QStringLiteral("Command1"));
        // Command1 uses a fixed Arial 8.25 font, not a font from the row.
        next->setFont(models::designFont({"Arial", 8.25}));
        next->setGeometry(pixelsX(m_row.command1.left), pixelsY(m_row.command1.top),
                          pixelsX(m_row.command1.width), pixelsY(m_row.command1.height));
        next->setAttribute(Qt::WA_NoMousePropagation);
        next->installEventFilter(this);
        connect(next, &QPushButton::clicked, this, [this] { Command1_Click(); });
        m_command1 = next;
    }
    // The controls were made in tab order; the first holds the focus when the window first
    // becomes active.
    QWidget* previous = nullptr;
    // Only direct children are chained, so the edit's viewport and scroll bars stay out of the tab
    // chain, and Command1 comes after the boxes.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (previous)
            setTabOrder(previous, w);
        else
            w->setFocus();
        previous = w;
    }
    // Where the two boxes overlap, the description lies in front unless the row puts the
    // picture in front; restacking leaves the tab order as it is.
    if (m_picture1 && m_text1) {
        if (m_row.pictureAboveText)
            m_text1->stackUnder(m_picture1);
        else
            m_picture1->stackUnder(m_text1);
    }
}

void ModelWindow::Form_Load()
{
    if (!hasCode())
        return;  // the picture-only window has no code at all
    // The steps are kept so that loadLog() can report what was applied and in which order.
    m_loadLog = models::loadSteps(m_row.loadCode, m_row.backgroundFirst);
    for (LoadStep step : m_loadLog)
        applyLoadStep(step);
    // Assigning through m_twips writes the dragger's own block, so the dragger and pixelsX/pixelsY
    // read the same screen values.
    m_twips = dragresize::TwipsBlock::fromScreen();
}

void ModelWindow::applyLoadStep(LoadStep step)
{
    switch (step) {
    case LoadStep::CaptionFromMain:
        setWindowTitle(MainWindowServices::instance().caption());
        break;
    // TextFlat only changes the frame of a bordered box; a box without a border keeps no frame.
    case LoadStep::TextFlat:
        m_textFlat = true;
        applyTextAppearance();
        break;
    case LoadStep::PictureFlat:
        // PictureFlat and TextFontArial do nothing in variants that lack the control.
        if (m_picture1)
            m_picture1->setFlat(true);
        break;
    case LoadStep::KeyPreviewOn:
        m_keyPreview = true;
        break;
    case LoadStep::BackColorWhite:
        m_backColor = catalogue::kWhite;
        // A repaint is needed because paintEvent fills the client with m_backColor.
        update();
        break;
    case LoadStep::TextFontArial:
        if (m_text1) {
            // Only the family changes; the design's size and weight are kept.
            QFont f = m_text1->font();
            f.setFamily(QStringLiteral("arial"));
            m_text1->setFont(f);
        }
        break;
    }
}

// Three looks: no border gives no frame, a flat border gives a 1-pixel plain box, and otherwise
// the box gets a sunken styled panel.
void ModelWindow::applyTextAppearance()
{
    if (!m_text1)
        return;
    if (!m_row.text1.border) {
        m_text1->setFrameStyle(QFrame::NoFrame);
    } else if (m_textFlat) {
        m_text1->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_text1->setLineWidth(1);
    } else {
        m_text1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
}

// In PictureOnly, Form_Load sets nothing and the mouse and key handlers return without acting.
bool ModelWindow::hasCode() const { return m_row.variant != Variant::PictureOnly; }

bool ModelWindow::normalState() const
{
    return !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

QWidget* ModelWindow::Picture1() const { return m_picture1; }

int ModelWindow::pixelsX(float twipsValue) const
{
    // Divides by twips per pixel and rounds with vbRound. Example: 1440 twips at 15 twips per
    // pixel is 96 pixels.
    return vbRound(static_cast<double>(twipsValue) / m_twips.TwipsPerPixelX);
}

int ModelWindow::pixelsY(float twipsValue) const
{
    return vbRound(static_cast<double>(twipsValue) / m_twips.TwipsPerPixelY);
}

// ---- geometry in twips ------------------------------------------------------------------

void ModelWindow::setHeight(float twipsValue)
{
    // Keeps the outer left, top and width and moves the dragger's outer rectangle to the new
    // height, which is given in outer twips.
    const dragresize::TwipsRect r = m_dragger.outerTwips();
    m_dragger.moveTwips(r.left, r.top, r.width, twipsValue);
}

void ModelWindow::setWidth(float twipsValue)
{
    const dragresize::TwipsRect r = m_dragger.outerTwips();
    m_dragger.moveTwips(r.left, r.top, twipsValue, r.height);
}

void ModelWindow::placeAtStart()
{
    const StartKind kind = m_row.start.kind;
    if (kind == StartKind::SystemDefault) {
        // The system's default: the shared cascade, inside the work area and clear of the
        // main window's toolbars.
        move(placement::nextCascade(this));
        return;
    }
    if (kind == StartKind::Manual) {
        // The start point is in twips and is converted to pixels; setGeometry places the client
        // area and keeps the current size.
        setGeometry(QRect(QPoint(pixelsX(m_row.start.x), pixelsY(m_row.start.y)), size()));
        return;
    }
    // Model windows have no owner: "centre of owner" centres on the screen as well.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window stays where the system put it.
    if (!screen)
        return;
    // Centres the outer size (client plus frame) on the screen's full geometry, not its work area.
    // A 1920 x 1080 screen and a 400 x 300 outer size place the window at 760, 390.
    const QRect area = screen->geometry();
    const QSize outer = size() + geometry::frameExtra(this);
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
}

// ---- the template's handlers ------------------------------------------------------------

void ModelWindow::Form_MouseDown(int button, int, float, float)
{
    // The grab comes from the cursor, not from the event's coordinates. A maximised or
    // minimised window is neither moved nor resized.
    if (!hasCode() || !normalState())
        return;
    // The button mask tells the dragger which button started the grab.
    m_dragger.grab(button);
}

void ModelWindow::Form_MouseMove(int, int, float x, float y)
{
    if (!hasCode())
        return;
    // x and y are client twips from the dragger; the dragger sets the size cursor from them.
    m_dragger.updateSizeCursor(x, y);
}

void ModelWindow::Form_KeyDown(int keyCode, int)
{
    if (!hasCode())
        return;
    // For K1 windows, every key first clears Text1's selection, before the key itself is checked.
    if (m_row.keyCode == KeyCode::K1)
        Text1_MouseDown();
    // F1 closes the window, and F2 restores the size that ShrinkToDiagram saved. F3 drops the
    // topmost state, but only for K2 windows.
    if (keyCode == keycodes::kF1) {
        unloadSelf();
    } else if (keyCode == keycodes::kF2) {
        RestoreFromTag();
    } else if (keyCode == keycodes::kF3 && m_row.keyCode == KeyCode::K2) {
        presentation::MakeFormNotTopmost(this);
    }
}

void ModelWindow::Text1_MouseDown()
{
    // Selection length 0; the caret stays at the selection's start.
    if (!m_text1)
        return;
    QTextCursor c = m_text1->textCursor();
    // Without a selection there is nothing to collapse.
    if (!c.hasSelection())
        return;
    c.setPosition(c.selectionStart());
    m_text1->setTextCursor(c);
}

void ModelWindow::Command1_Click()
{
    // At the last step nextStep gives null and no window opens.
    if (const catalogue::CatalogueRow* next = catalogue::nextStep(m_row.name))
        models::showModelWindow(QString::fromLatin1(next->name));
}

void ModelWindow::ShrinkToDiagram()
{
    // The handler of Text1's double-click: windows without a description have none.
    if (!m_picture1 || !m_text1 || !normalState())
        return;
    // Whole twips print without a decimal part; a fraction is always written with '.'.
    m_tag = vb::formatSingle(Height()) + QLatin1Char(',') + vb::formatSingle(Width());
    // Example: a picture box 122 pixels high at 15 twips per pixel sets a height of 1830 twips;
    // the Tag holds the previous size as height then width, such as 3000,4500.
    setHeight(static_cast<float>(m_picture1->height() * static_cast<double>(m_twips.TwipsPerPixelY)));
    setWidth(static_cast<float>(m_picture1->width() * static_cast<double>(m_twips.TwipsPerPixelX)));
}

void ModelWindow::RestoreFromTag()
{
    // Nothing is restored before a shrink or outside the normal state. The Tag is not cleared, so
    // F2 can restore more than once.
    if (m_tag.isEmpty() || !normalState())
        return;
    const QStringList parts = m_tag.split(QLatin1Char(','));
    setHeight(static_cast<float>(vbVal(parts.value(0))));
    // The height comes from the first part; the width is set only when a second part exists.
    if (parts.size() > 1)
        setWidth(static_cast<float>(vbVal(parts.value(1))));
}

void ModelWindow::dragTo(QPoint globalPixels) { m_dragger.dragTo(globalPixels); }

void ModelWindow::endDrag() { m_dragger.end(); }

void ModelWindow::unloadSelf()
{
    // Any running drag ends before Forms::unload is asked to unload the window.
    endDrag();
    Forms::unload(this);
}

// ---- Qt events ----------------------------------------------------------------------------

void ModelWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), vb::toQColor(m_backColor));
    // The diagram is drawn on the window itself only for variants whose diagram is the window's
    // picture; otherwise Picture1 draws it.
    if (catalogue::diagramIsWindowPicture(m_row.variant) && !m_diagram.isNull())
        p.drawImage(QPoint(0, 0), m_diagram);
}

void ModelWindow::mousePressEvent(QMouseEvent* e)
{
    // The dragger records the press and returns its position in client twips for the handler.
    const QPointF at = m_dragger.pressed(e);
    Form_MouseDown(keycodes::buttonMask(e->button()), keycodes::shiftMask(e->modifiers()),
                   static_cast<float>(at.x()), static_cast<float>(at.y()));
}

// The second press of a double-click can grab the window just as the first one did.
void ModelWindow::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void ModelWindow::mouseMoveEvent(QMouseEvent* e)
{
    // Moves pass the mask of every held button, not just the one that changed.
    const QPointF at = m_dragger.moved(e);
    Form_MouseMove(keycodes::buttonMask(e->buttons()), keycodes::shiftMask(e->modifiers()),
                   static_cast<float>(at.x()), static_cast<float>(at.y()));
}

// Releases go only to the dragger; the template has no mouse-up handler.
void ModelWindow::mouseReleaseEvent(QMouseEvent* e) { m_dragger.released(e); }

void ModelWindow::pictureMouse(QMouseEvent* e, int kind)
{
    // Presses and moves on the picture box drag the window as on the window itself.
    if (kind == kPress) {
        const QPointF at = m_dragger.pressed(e);
        Form_MouseDown(keycodes::buttonMask(e->button()), keycodes::shiftMask(e->modifiers()),
                       static_cast<float>(at.x()), static_cast<float>(at.y()));
    } else if (kind == kMove) {
        // Moves over the picture go only to the dragger, not to Form_MouseMove, so no size cursor
        // appears over the diagram.
        m_dragger.moved(e);
    } else {
        m_dragger.released(e);
    }
}

void ModelWindow::keyPressEvent(QKeyEvent* e)
{
    // Keys a control passed on after the preview has run already reach here a second time. The
    // time stamp tells that event apart from a later one built at the same address.
    const bool previewed = e == m_previewedKey && e->timestamp() == m_previewedKeyTime;
    // The marker is cleared on every key, so it can match only the next delivery of that event.
    m_previewedKey = nullptr;
    if (previewed)
        return;
    // Without key preview, Form_KeyDown runs only when no child has the focus or the window itself
    // has it.
    if (m_keyPreview || !focusWidget() || focusWidget() == this)
        Form_KeyDown(keycodes::fromQtKey(e->key()), keycodes::shiftMask(e->modifiers()));
}

bool ModelWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // With preview on, a key press on any filtered child runs Form_KeyDown before the child sees
    // it. The event and its time stamp are recorded so that keyPressEvent skips it if the child
    // passes it on.
    if (type == QEvent::KeyPress && m_keyPreview) {
        auto* key = static_cast<QKeyEvent*>(event);
        m_previewedKey = event;
        m_previewedKeyTime = key->timestamp();
        Form_KeyDown(keycodes::fromQtKey(key->key()), keycodes::shiftMask(key->modifiers()));
        if (property("brenlowUnloaded").toBool())
            return true;  // F1 closed the window: the key goes no further
        // Returning false lets the child still handle the key.
        return false;
    }
    if (m_text1 && watched == m_text1->viewport()) {
        // The variant decides whether a press clears the selection. A double-click shrinks the
        // window in every variant except Instructions.
        if (type == QEvent::MouseButtonPress && catalogue::clearsSelection(m_row.variant))
            Text1_MouseDown();
        else if (type == QEvent::MouseButtonDblClick && m_row.variant != Variant::Instructions)
            ShrinkToDiagram();
    }
    return QWidget::eventFilter(watched, event);
}

void ModelWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Variants with a resize handler rearrange their controls after each resize.
    if (catalogue::hasResizeHandler(m_row.variant))
        resize::ResizeControls(this);
}

void ModelWindow::showEvent(QShowEvent* event)
{
    // Placement runs only on the first show, so hiding and showing the window again keeps its
    // position.
    if (!m_placed) {
        m_placed = true;
        placeAtStart();
    }
    QWidget::showEvent(event);
}

void ModelWindow::hideEvent(QHideEvent* event)
{
    // Hiding, closing, or leaving the normal state each end any running drag.
    endDrag();
    QWidget::hideEvent(event);
}

void ModelWindow::closeEvent(QCloseEvent* event)
{
    endDrag();
    QWidget::closeEvent(event);
}

void ModelWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && !normalState())
        endDrag();
    QWidget::changeEvent(event);
}
