// No caption of ours is cut: every window's buttons, options, check boxes and tabs are at least
// as wide as their captions need in the font they are shown in.
#include "support/TestSupport.h"

#include "app/Startup.h"
#include "models/catalogue/Catalogue.h"
#include "platform/Forms.h"
#include "tools/topics/SideBar.h"
#include "tools/notebook/Tab1.h"
#include "windows/CaptionFit.h"
#include "workspace/FlowChart.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds one line per clipped button: its window's and its own object names, its caption, then its
// width against captionfit::neededWidth. Each line starts with a newline, so gtest lists them
// under the failure.
std::string describe(const QList<QAbstractButton*>& buttons)
{
    std::string out;
    for (const QAbstractButton* b : buttons)
        out += "\n  " + b->window()->objectName().toStdString() + "." + b->objectName().toStdString()
               + " \"" + b->text().toStdString() + "\" " + std::to_string(b->width()) + " < "
               + std::to_string(captionfit::neededWidth(b));
    return out;
}

// Each test gets a fresh main window and its loaded windows. TearDown unloads every window before
// the main window is destroyed.
class CaptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main.reset(startup::createMainWindow());
        main->load(QString());  // the launcher, the case-study bar and the notebook open too
    }
    void TearDown() override
    {
        testsupport::unloadAllWindows();
        main.reset();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<FlowChart> main;
};

TEST_F(CaptionsTest, NoButtonOptionOrCheckBoxIsNarrowerThanItsCaption)
{
    // The windows to show are these four plus each catalogue row whose variant has Command1. Each
    // must show (non-null) before any width is checked; the first that fails ends the test.
    QStringList names = {QStringLiteral("NPVIRR"), QStringLiteral("Grid"),
                         QStringLiteral("Instructions"), QStringLiteral("WINDOW")};
    for (const catalogue::CatalogueRow* row : catalogue::all())
        if (catalogue::hasCommand1(row->variant))
            names << QString::fromLatin1(row->name);
    for (const QString& name : names)
        ASSERT_NE(Forms::show(name), nullptr) << name.toStdString();
    // Every loaded window is checked, not only the named ones: the windows main->load opened are
    // included.
    for (QWidget* window : Forms::loaded()) {
        SCOPED_TRACE(window->objectName().toStdString());
        const QList<QAbstractButton*> clipped = captionfit::clippedButtons(window);
        EXPECT_TRUE(clipped.isEmpty()) << describe(clipped);
    }
}

TEST_F(CaptionsTest, CaseStudyButtonsShowTheirWholeTitle)
{
    auto* bar = qobject_cast<SideBar*>(Forms::find(QStringLiteral("SideBar")));
    ASSERT_NE(bar, nullptr);
    // Command2(i) returns null past the last button, which ends the loop. Hidden buttons and empty
    // captions are skipped.
    for (int i = 0; bar->Command2(i); ++i) {
        QPushButton* button = bar->Command2(i);
        if (!button->isVisible() || bar->caption(i).isEmpty())
            continue;
        EXPECT_EQ(button->text(), bar->caption(i)) << "shortened with an ellipsis: " << i;
        // The text must match the caption exactly, with no ellipsis. The width must also leave 4
        // pixels beyond the caption's advance in the button's own font.
        EXPECT_GE(button->width(), QFontMetrics(button->font()).horizontalAdvance(bar->caption(i)) + 4)
            << bar->caption(i).toStdString();
    }
}

TEST_F(CaptionsTest, EveryNotebookCategoryShowsItsTabsWhole)
{
    auto* notebook = qobject_cast<Tab1*>(Forms::find(QStringLiteral("Tab1")));
    ASSERT_NE(notebook, nullptr);
    QTabBar* tabs = notebook->SSTab1()->tabBar();
    // Each category is chosen as a click would: its option is checked and its click handler run.
    // The tab bar is then checked with that category's tabs shown.
    for (int i = 0; notebook->Option1(i); ++i) {
        notebook->Option1(i)->setChecked(true);
        notebook->Option1_Click(i);
        std::string clipped;
        for (int t : captionfit::clippedTabs(tabs))
            clipped += " \"" + tabs->tabText(t).toStdString() + "\"";
        EXPECT_TRUE(clipped.empty()) << notebook->Option1(i)->text().toStdString() << ":" << clipped;
    }
}

} // namespace
