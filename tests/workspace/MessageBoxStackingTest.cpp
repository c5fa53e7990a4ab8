// A message box of ours among real windows (tests/run-under-window-manager: Xvfb and openbox):
// it opens in front of the always-on-top notebook even while the notebook has the focus, and
// it is the window the keyboard reaches, so the program never waits for an answer behind a
// window or from a box the user's keys miss.
#include "app/Startup.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"
#include "workspace/FlowChart.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {


class MessageBoxUnderWindowManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings::useFolder(testsupport::freshFolder(QStringLiteral("messagebox-settings")));
    }
    void TearDown() override { testsupport::unloadAllWindows(); }
};

TEST_F(MessageBoxUnderWindowManager, OpensInFrontOfTheFocusedTopmostNotebookActiveForTheKeyboard)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a window manager";
    std::unique_ptr<FlowChart> main(startup::createMainWindow());
    main->load(QString());
    ASSERT_EQ(testsupport::windowNotExposed(), QString()) << "a window is not shown";
    QWidget* notebook = Forms::find(QStringLiteral("Tab1"));
    ASSERT_NE(notebook, nullptr);
    ASSERT_TRUE(notebook->isVisible());
    // The user works in the notebook, which start-up made topmost: a real click on it, so the
    // window manager knows the user's last action was there.
    const auto clickNotebook = [notebook] {
        const QPoint at = notebook->mapToGlobal(notebook->rect().center());
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                                      QString::number(at.y()), QStringLiteral("click"),
                                                      QStringLiteral("1")});
        return QTest::qWaitForWindowActive(notebook, 5000);
    };
    notebook->raise();
    ASSERT_TRUE(clickNotebook()) << "the notebook is not active";

    // Several boxes one after the other, as a user who saves again and again sees them.
    for (int attempt = 0; attempt < 4; ++attempt) {
        int boxAt = -2, notebookAt = -2;
        bool boxActive = false, activeForTheWindowManager = false, closedByKey = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            // The ids of the windows as the window system has them now (QWidget::winId keeps
            // the first one of a window whose native window was made afresh).
            const auto order = [&] {
                const QList<WId> ids = testsupport::stackingOrder();
                return std::pair(ids.indexOf(box->windowHandle()->winId()),
                                 ids.indexOf(notebook->windowHandle()->winId()));
            };
            // The window manager restacks in its own time: wait until it lists the box, then
            // give it time to settle.
            // (What it lists is checked below, so a time-out here needs no check of its own.)
            (void)QTest::qWaitFor([&] { return order().first >= 0 && order().second >= 0; }, 10000);
            QTest::qWait(300);
            std::tie(boxAt, notebookAt) = order();
            boxActive = QTest::qWaitFor([box] { return box->isActiveWindow(); }, 3000);
            // The window manager's own word on it: Qt counts a modal box active, and passes it
            // the keys its blocked windows get, even while the window manager has another window
            // active. Then a real key press: Enter presses the box's button.
            const WId boxId = box->windowHandle()->winId();
            activeForTheWindowManager = QTest::qWaitFor([boxId] { return testsupport::activeWindow() == boxId; }, 3000);
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
            closedByKey = QTest::qWaitFor([box] { return !box->isVisible(); }, 3000);
            if (!closedByKey)
                box->close();
        });
        QtDialogs real;
        real.message(main.get(), QStringLiteral("The flowchart could not be saved.\n\nRead-only file system"),
                     Dialogs::Buttons::Ok, Dialogs::Icon::Warning, QString());
        ASSERT_GE(boxAt, 0) << "the box was not listed by the window manager";
        ASSERT_GE(notebookAt, 0) << "the notebook was not listed by the window manager";
        EXPECT_GT(boxAt, notebookAt) << "the box opened behind the notebook (attempt " << attempt << ")";
        EXPECT_TRUE(boxActive) << "the box does not have the focus (attempt " << attempt << ")";
        EXPECT_TRUE(activeForTheWindowManager) << "the window manager has another window active (attempt "
                                               << attempt << ")";
        EXPECT_TRUE(closedByKey) << "Enter did not reach the box (attempt " << attempt << ")";
        ASSERT_TRUE(clickNotebook());
    }
}

} // namespace
