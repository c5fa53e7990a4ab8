// A minimised notebook or launcher comes back when its command is pressed again ("Import",
// "Visuals"): restored, shown and active; so does a model window, minimised or behind the
// launcher, when its bundle button is pressed again. Iconifying and activation are the window manager's
// work, so these tests run on Xvfb with openbox (tests/run-under-window-manager); their names
// keep them out of the offscreen run.
#include "app/Startup.h"
#include "models/Visuals.h"
#include "platform/Forms.h"
#include "support/TestSupport.h"
#include "workspace/FlowChart.h"
#include "workspace/FlowChartUi.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct RestoreCase
{
    const char* window;
    QPushButton* FlowChartUi::*button;
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.window; }

class WindowRestoreUnderWindowManager : public ::testing::TestWithParam<RestoreCase>
{
protected:
    void TearDown() override
    {
        m_main.reset();
        testsupport::unloadAllWindows();
    }

    std::unique_ptr<FlowChart> m_main;
    ScriptedDialogs dialogs;
};

// What the X server and the window manager say, not what the widget believes.
bool onScreenAndActive(QWidget* w)
{
    return w->windowHandle() && w->windowHandle()->isExposed() && w->isActiveWindow()
           && !w->isMinimized();
}

} // namespace

TEST_P(WindowRestoreUnderWindowManager, TheCommandBringsTheMinimisedWindowBack)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on X with a window manager: ctest -R window-manager";
    m_main.reset(startup::createMainWindow());
    m_main->load(QString());
    QWidget* window = Forms::find(QString::fromLatin1(GetParam().window));
    ASSERT_NE(window, nullptr);
    QPushButton* button = m_main->ui().*GetParam().button;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 5000));

    window->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->windowHandle()->isExposed(); }, 5000))
        << "the window manager did not iconify the window";

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([window] { return onScreenAndActive(window); }, 5000))
        << "exposed " << window->windowHandle()->isExposed() << ", active "
        << window->isActiveWindow() << ", minimised " << window->isMinimized();
}

INSTANTIATE_TEST_SUITE_P(Commands, WindowRestoreUnderWindowManager,
                         ::testing::Values(RestoreCase{"Tab1", &FlowChartUi::command9},
                                           RestoreCase{"Visuals", &FlowChartUi::command1}),
                         [](const auto& info) { return std::string(info.param.window); });

// The launcher shown and its first bundle button pressed, on X with a window manager: the
// launcher and the model window the button opened. Every window is unloaded afterwards.
class ModelWindowRestoreUnderWindowManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "runs on X with a window manager: ctest -R window-manager";
        launcher = dynamic_cast<Visuals*>(Forms::show(QStringLiteral("Visuals")));
        ASSERT_NE(launcher, nullptr) << "the launcher did not show";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(launcher, 5000));
        const QList<QWidget*> before = Forms::loaded();
        QTest::mouseClick(launcher->Command1(0), Qt::LeftButton);
        for (QWidget* w : Forms::loaded())
            if (!before.contains(w) && !model)
                model = w;
        ASSERT_NE(model, nullptr) << "the first bundle opened no window";
    }
    void TearDown() override { testsupport::unloadAllWindows(); }

    ScriptedDialogs dialogs;
    Visuals* launcher = nullptr;
    QWidget* model = nullptr;
};

// The launcher's bundle buttons show model windows the same way: a minimised one comes back.
TEST_F(ModelWindowRestoreUnderWindowManager, TheBundleButtonBringsAMinimisedModelWindowBack)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(model, 5000));
    model->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !model->windowHandle()->isExposed(); }, 5000));

    QTest::mouseClick(launcher->Command1(0), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return model->windowHandle()->isExposed() && !model->isMinimized(); }, 5000));
}

// A model window that is open behind the launcher comes in front and becomes the active window
// when its bundle button is pressed again. The window manager gives the focus to no window of
// its own accord here (tests/run-under-window-manager), so the activation is the program's.
TEST_F(ModelWindowRestoreUnderWindowManager, TheBundleButtonBringsAModelWindowBehindTheLauncherForward)
{
    EXPECT_TRUE(QTest::qWaitFor([this] { return onScreenAndActive(model); }, 5000))
        << "the window the button opened is not the active one";

    launcher->raise();
    launcher->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(launcher, 5000)) << "the launcher did not come forward";
    ASSERT_FALSE(model->isActiveWindow());
    QTest::mouseClick(launcher->Command1(0), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return onScreenAndActive(model); }, 5000))
        << "exposed " << model->windowHandle()->isExposed() << ", active " << model->isActiveWindow();
}
