/*
 * Base window that covers the primary screen, freezes its picture with screensnapshot::take when
 * it is built, and shows that picture through a Canvas surface that subclasses draw on. Qt key,
 * press and move events are converted through keycodes into calls to Form_KeyDown, Form_MouseDown
 * and Form_MouseMove, with coordinates in the window's pixels. Only Esc acts here, and it unloads
 * the form.
 */
#include "tools/FrozenScreenWindow.h"

#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "tools/ScreenSnapshot.h"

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
    // The whole screen, from its top-left corner, copied once into the kept image.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    // The snapshot is taken after the geometry is set, so the line below can fall back to the
    // window's size when no picture comes back.
    m_frozen = screensnapshot::take();
    // The surface is at least as large as the window: a 1920×1080 snapshot in a 1920×1200 window
    // gives a 1920×1200 surface.
    m_surface.setSize(m_frozen.isNull() ? size() : m_frozen.size().expandedTo(size()));
    m_surface.setBackColor(0);
    m_surface.setPicture(m_frozen);
    m_surface.cls();
    setWindowState(Qt::WindowFullScreen);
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
    // Black goes down first, then the surface's part of the dirty rectangle is painted on top.
    painter.fillRect(event->rect(), Qt::black);
    m_surface.paint(painter, event->rect());
}

void FrozenScreenWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The surface only grows here, to cover the new window size; it is never made smaller.
    if (m_surface.size().width() < width() || m_surface.size().height() < height())
        m_surface.setSize(m_surface.size().expandedTo(size()));
}

void FrozenScreenWindow::keyPressEvent(QKeyEvent* event)
{
    Form_KeyDown(keycodes::fromQtKey(event->key()), keycodes::shiftMask(event->modifiers()));
}

void FrozenScreenWindow::mousePressEvent(QMouseEvent* event)
{
    Form_MouseDown(keycodes::buttonMask(event->button()), keycodes::shiftMask(event->modifiers()),
                   float(event->position().x()), float(event->position().y()));
}

void FrozenScreenWindow::mouseMoveEvent(QMouseEvent* event)
{
    // buttons() gives every button held during a move, while a press passes the single button()
    // that went down.
    Form_MouseMove(keycodes::buttonMask(event->buttons()), keycodes::shiftMask(event->modifiers()),
                   float(event->position().x()), float(event->position().y()));
}

void FrozenScreenWindow::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double-click is a double-click only, not another press.
}
