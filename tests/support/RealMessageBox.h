#pragma once
// Reads and answers Qt's own message box (tests that go through the real box, not the scripted
// Dialogs): while it lives, the first box that shows is read (its title, text, icon and default
// button) and answered as a user answers it, by Enter on the focused button or by a mouse click
// on one of its buttons. A box that answer did not close is ended all the same, so no test is
// left waiting.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace testsupport {

class RealMessageBox
{
public:
    enum class Answer { Enter, Click };

    // Answer::Click clicks `button` (Enter when the box has none); a box that the answer did
    // not close is ended with `button` as its result.
    explicit RealMessageBox(Answer answer = Answer::Enter,
                            QMessageBox::StandardButton button = QMessageBox::Ok)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, answer, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || shown)
                return;
            shown = true;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton())
                                                 : QMessageBox::NoButton;
            if (answer == Answer::Click && box->button(button)) {
                QTest::mouseClick(box->button(button), Qt::LeftButton);
            } else {
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
                QTest::keyClick(target, Qt::Key_Return);
            }
            closedByAnswer = !box->isVisible();
            if (!closedByAnswer)
                box->done(button);
        });
        m_poll.start();
    }

    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool closedByAnswer = false;

private:
    QTimer m_poll;
};

} // namespace testsupport
