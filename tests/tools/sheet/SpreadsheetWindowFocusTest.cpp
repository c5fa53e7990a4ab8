// The spreadsheet window among the program's real windows (tests/run-under-window-manager: Xvfb
// and openbox, real key presses with xdotool): after the box a paste past the sheet's edge
// shows, the window manager gives the keyboard back to the spreadsheet window, not to the main
// window, and what the user types next goes into the sheet.
#include "app/Startup.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"
#include "tools/sheet/Grid.h"
#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SpreadsheetControl.h"
#include "workspace/FlowChart.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class SpreadsheetWindowUnderWindowManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings::useFolder(testsupport::freshFolder(QStringLiteral("sheet-focus-settings")));
        m_before = &Dialogs::instance();
        Dialogs::setInstance(&m_real);
    }
    void TearDown() override
    {
        testsupport::unloadAllWindows();
        Dialogs::setInstance(m_before);
    }

private:
    QtDialogs m_real;  // the box as the program shows it
    Dialogs* m_before = nullptr;
};

// A real key press, to whichever window the X server gives the keyboard.
void xdotoolKey(const QString& keys)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

// The window's id as the window system has it now (QWidget::winId keeps the first one of a
// window whose native window was made afresh).
WId idOf(const QWidget* window) { return window->windowHandle()->winId(); }

// The window the window manager has active, by its object's name when it is ours.
QString activeWindowName()
{
    const WId active = testsupport::activeWindow();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() && w->isVisible() && idOf(w) == active)
            return w->objectName().isEmpty() ? w->windowTitle() : w->objectName();
    }
    return QStringLiteral("0x") + QString::number(active, 16);
}

TEST_F(SpreadsheetWindowUnderWindowManager, TheKeysGoBackToTheSheetAfterTheLeftOutBox)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a window manager";
    std::unique_ptr<FlowChart> main(startup::createMainWindow());
    main->load(QString());
    ASSERT_EQ(testsupport::windowNotExposed(), QString()) << "a window is not shown";
    // The spreadsheet window as the main window's button opens it.
    main->Command5_Click();
    auto* grid = Forms::find<Grid>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid, 5000));
    ASSERT_TRUE(QTest::qWaitFor([grid] { return testsupport::activeWindow() == idOf(grid); }, 5000))
        << "the spreadsheet window is not active when it opens";
    SheetModel* model = grid->Gridf()->model();
    QTableView* view = grid->Gridf()->view();
    // Qt hears of the activation in its own time after the window manager has made it.
    ASSERT_TRUE(QTest::qWaitFor([view] { return QApplication::focusWidget() == view; }, 5000))
        << "the grid does not have the keyboard when the window opens";

    // Two rows of two cells pasted into the sheet's last cell: three are left out, and a box
    // says so; the user presses Enter on it.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\nc\td\n"));
    grid->Gridf()->setCurrentCell({sheet::kRows - 1, sheet::kColumns - 1});
    bool boxShown = false, boxActive = false, boxClosed = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (boxShown || !box || !box->isVisible())
            return;
        boxShown = true;
        poll.stop();
        const WId boxId = idOf(box);
        boxActive = QTest::qWaitFor([boxId] { return testsupport::activeWindow() == boxId; }, 5000);
        xdotoolKey(QStringLiteral("Return"));
        boxClosed = QTest::qWaitFor([box] { return !box->isVisible(); }, 5000);
        if (!boxClosed)
            box->done(QMessageBox::Ok);
    });
    poll.start();
    xdotoolKey(QStringLiteral("ctrl+v"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxShown && !QApplication::activeModalWidget(); }, 10000))
        << "no box after the paste";
    poll.stop();
    ASSERT_EQ(model->sheet().input({sheet::kRows - 1, sheet::kColumns - 1}), QStringLiteral("a"));
    ASSERT_TRUE(boxActive) << "the box was not the active window";
    ASSERT_TRUE(boxClosed) << "Enter did not close the box";

    // The window manager's own word, then the keys themselves: typed into the current cell.
    EXPECT_TRUE(QTest::qWaitFor([grid] { return testsupport::activeWindow() == idOf(grid); }, 5000))
        << "the window manager made another window active: " << activeWindowName().toStdString();
    xdotoolKey(QStringLiteral("7"));
    xdotoolKey(QStringLiteral("Return"));
    EXPECT_TRUE(QTest::qWaitFor(
        [model] { return model->sheet().input({sheet::kRows - 1, sheet::kColumns - 1}) == QStringLiteral("7"); },
        5000))
        << "the keys typed after the box did not reach the sheet";
    EXPECT_TRUE(QTest::qWaitFor([view] { return QApplication::focusWidget() == view; }, 5000));
}

} // namespace
