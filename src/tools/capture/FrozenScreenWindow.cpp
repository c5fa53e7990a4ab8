#include "tools/capture/FrozenScreenWindow.h"

#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "tools/capture/ScreenSnapshot.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

FrozenScreenWindow::FrozenScreenWindow(const char* formName, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QString::fromLatin1(formName));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The whole screen the pointer is on, from its top-left corner, copied once into the kept
    // image; the window covers that same screen.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    m_frozen = screensnapshot::take(screen);
    if (!m_frozen.isNull() && m_frozen.devicePixelRatio() > 0)
        m_ratio = m_frozen.devicePixelRatio();
    m_frozen.setDevicePixelRatio(1);  // from here on, every drawing is in device pixels
    m_surface.setSize(surfaceSizeFor(size()));
    m_surface.setBackColor(0);
    m_surface.setPicture(m_frozen);
    m_surface.cls();
    setWindowState(Qt::WindowFullScreen);
}

QString FrozenScreenWindow::notGrabbedText()
{
    return QStringLiteral("This desktop did not let the screen be captured, so there is nothing "
                          "to pick from. Press Esc or click to close.");
}

QSize FrozenScreenWindow::surfaceSizeFor(QSize windowSize) const
{
    const QSize device = (QSizeF(windowSize) * m_ratio).toSize();
    return m_frozen.isNull() ? device : m_frozen.size().expandedTo(device);
}

void FrozenScreenWindow::Form_KeyDown(int keyCode, int)
{
    if (keyCode == keycodes::kEscape)
        unloadWindow();
}

void FrozenScreenWindow::unloadWindow()
{
    Forms::unload(this);
}

void FrozenScreenWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    if (!screenGrabbed()) {
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(40, 40, -40, -40), Qt::AlignCenter | Qt::TextWordWrap,
                         notGrabbedText());
        return;
    }
    // The surface is in device pixels: drawn at 1 / ratio, each of its pixels is one of the
    // screen's.
    painter.scale(1 / m_ratio, 1 / m_ratio);
    m_surface.paint(painter, QRectF(QRectF(event->rect()).topLeft() * m_ratio,
                                    QRectF(event->rect()).size() * m_ratio).toAlignedRect());
}

void FrozenScreenWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize needed = surfaceSizeFor(size());
    if (m_surface.size().width() < needed.width() || m_surface.size().height() < needed.height())
        m_surface.setSize(m_surface.size().expandedTo(needed));
}

void FrozenScreenWindow::keyPressEvent(QKeyEvent* event)
{
    Form_KeyDown(keycodes::fromQtKey(event->key()), keycodes::shiftMask(event->modifiers()));
}

void FrozenScreenWindow::mousePressEvent(QMouseEvent* event)
{
    if (!screenGrabbed()) {
        unloadWindow();  // nothing was frozen: nothing to copy, the clipboard stays as it was
        return;
    }
    Form_MouseDown(keycodes::buttonMask(event->button()), keycodes::shiftMask(event->modifiers()),
                   float(event->position().x()), float(event->position().y()));
}

void FrozenScreenWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!screenGrabbed())
        return;
    Form_MouseMove(keycodes::buttonMask(event->buttons()), keycodes::shiftMask(event->modifiers()),
                   float(event->position().x()), float(event->position().y()));
}

void FrozenScreenWindow::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double-click is a double-click only, not another press.
}
