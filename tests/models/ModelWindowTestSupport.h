#pragma once
// Shared by the model-window tests: unloading every window after a test and sending mouse
// events with explicit global positions.
#include "support/TestSupport.h"
#include "models/template/ModelWindow.h"
#include "platform/Forms.h"
#include "windows/WindowPresentation.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace modeltest {

// A mouse event at `local` of `target` whose global position is `global`.
inline void sendMouse(QWidget* target, QEvent::Type type, QPoint local, QPoint global,
                      Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

inline void sendKey(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, qtKey, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

class WindowTest : public ::testing::Test
{
protected:
    void TearDown() override { testsupport::unloadAllWindows(); }
};

} // namespace modeltest
