// The shipped data file's captions read whole in the windows that show them: every case-study
// title fits its button, and every notebook category's tab captions fit one row of tabs.
#include "NotebookFixtures.h"

#include "tools/topics/CaseStudies.h"
#include "tools/notebook/NotebookModel.h"
#include "tools/topics/SideBar.h"
#include "tools/notebook/Tab1.h"

#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace {

// WindowTest gives each test its own program folder, so the copied shipped data file is the only
// one the windows can find.
class ShippedCaptionsTest : public fixtures::WindowTest {};

TEST_F(ShippedCaptionsTest, EveryCaseStudyTitleFitsItsButton)
{
    useShippedDataFile();
    SideBar bar;
    EXPECT_EQ(bar.caption(0), "Manual and Contextual Framework");
    int titled = 0;
    // Empty captions are skipped here, but the count checked after the loop must still reach
    // kVisibleButtons. So a missing title fails the test too.
    for (int i = 0; i < casestudies::kVisibleButtons; ++i) {
        const QString caption = bar.caption(i);
        if (caption.isEmpty())
            continue;
        ++titled;
        EXPECT_EQ(bar.Command2(i)->text(), caption) << "button " << i << " cuts its title";
    }
    EXPECT_EQ(titled, casestudies::kVisibleButtons);
    // Reading the shipped file must not raise any message box.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ShippedCaptionsTest, EveryNotebookCategoryShowsItsTabCaptionsWhole)
{
    useShippedDataFile();
    Tab1 notebook;
    notebook.show();
    QTabBar* tabs = notebook.SSTab1()->tabBar();
    // This is the style's horizontal space added to each tab beyond its text. A tab narrower than
    // the text advance plus this space shows a cut caption.
    const int padding = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    for (int option = 0; option < notebook::kCategoryCount; ++option) {
        // Clicking a category's option changes which tabs are visible, so each category is
        // measured separately.
        notebook.Option1(option)->click();
        const std::string category = notebook::categoryCode(option).toStdString();
        int right = 0;
        for (int k = 0; k < notebook::kTabCount; ++k) {
            if (!tabs->isTabVisible(k))
                continue;
            const QString text = tabs->tabText(k);
            const QRect rect = tabs->tabRect(k);
            EXPECT_GE(rect.width(), tabs->fontMetrics().horizontalAdvance(text) + padding)
                << category << ": tab " << k << " \"" << text.toStdString() << "\" is cut";
            // The rightmost visible edge must stay inside the bar's width. Otherwise the tabs wrap
            // or scroll instead of fitting one row.
            right = std::max(right, rect.right());
        }
        EXPECT_LT(right, tabs->width()) << category << ": the tabs need more than one row";
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

} // namespace
