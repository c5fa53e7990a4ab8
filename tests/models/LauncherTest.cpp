// The launcher, the step chain, the user guide and the innovation roadmap.
#include "ModelWindowTestSupport.h"

#include "models/LauncherTable.h"
#include "models/ModelWindows.h"
#include "models/Visuals.h"
#include "models/catalogue/Catalogue.h"
#include "platform/WindowGeometry.h"
#include "windows/Resize.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Every topmost call, with whether the window was already shown at that moment.
struct TopmostLog
{
    // Object names of the windows passed with on == true, in the order the recorder saw them.
    QStringList names;
    // Starts true and becomes false for good as soon as one window is made topmost while still
    // hidden.
    bool allShownFirst = true;

    // Installing the recorder replaces any earlier one, and the lambda captures this, so the log
    // must stay alive for every click it observes; the destructor clears the recorder so later
    // code records nothing.
    TopmostLog()
    {
        geometry::setTopmostRecorder([this](QWidget* w, bool on) {
            // Only turning topmost on is logged; calls that clear it are ignored.
            if (!on)
                return;
            names << w->objectName();
            allShownFirst = allShownFirst && w->isVisible();
        });
    }
    ~TopmostLog() { geometry::setTopmostRecorder({}); }
};

// The expected order of a click: the catalogue rows of the button's bundle, with their Latin-1
// names converted so they compare with the logged object names.
QStringList bundleNames(int button)
{
    QStringList names;
    for (const catalogue::CatalogueRow* row : catalogue::bundle(button))
        names << QString::fromLatin1(row->name);
    return names;
}

using LauncherTest = modeltest::WindowTest;

} // namespace

TEST_F(LauncherTest, LoadSetsTheCaptionAndEveryButtonAtItsPlace)
{
    // The launcher is the Visuals form fetched through the registry.
    auto* launcher = Forms::get<Visuals>();
    EXPECT_EQ(launcher->windowTitle(), "Ziruvi Deruzavo");
    EXPECT_EQ(launcher->size(), QSize(505, 202));
    EXPECT_EQ(launcher->Command1(11)->text(), "Eureka! Process");
    EXPECT_EQ(launcher->Command1(0)->text(), "Innovation Roadmap");
    EXPECT_EQ(launcher->Command1(23)->text(), "Corporate Growth Phases");
    struct Case { int index; QRect pixels; };
    // Buttons run column by column, eight to a column: columns start at x 8, 176 and 344 and rows
    // step 24 pixels from y 8. Index 9 is column 1, row 1, so (176, 32); index 23 is column 2, row
    // 7, so y 8 + 7 * 24 = 176.
    for (const Case& c : {Case{0, {8, 8, 153, 17}}, Case{9, {176, 32, 153, 17}},
                          Case{23, {344, 176, 153, 17}}})
        EXPECT_EQ(launcher->Command1(c.index)->geometry(), c.pixels) << c.index;
    for (int i = 0; i < 24; ++i) {
        // No button keeps the default caption "Command1".
        EXPECT_NE(launcher->Command1(i)->text(), "Command1");
        EXPECT_EQ(launcher->Command1(i)->property("index").toInt(), i);
        if (i > 0) {
            // Tab order follows the index, button by button.
            EXPECT_EQ(launcher->Command1(i - 1)->nextInFocusChain(), launcher->Command1(i));
        }
    }
    // Index 24 gives null, so exactly indices 0 to 23 exist.
    EXPECT_EQ(launcher->Command1(24), nullptr);
}

TEST_F(LauncherTest, ClickShowsThenRaisesEachWindowInOrder)
{
    auto* launcher = Forms::get<Visuals>();
    // Each pass gets a fresh log, so only the windows raised by that one click are compared.
    for (int button : {8, 23, 0, 1}) {
        TopmostLog log;
        launcher->Command1(button)->click();
        EXPECT_EQ(log.names, bundleNames(button)) << button;
        EXPECT_TRUE(log.allShownFirst) << button;
    }
    EXPECT_EQ(Forms::find("InnovationProcess")->windowTitle(), "For Brenlow");
    // Button 1 opens 13 windows, and the last one raised is SevenS.
    EXPECT_EQ(bundleNames(1).size(), 13);
    EXPECT_EQ(bundleNames(1).last(), "SevenS");
}

TEST_F(LauncherTest, SecondClickCreatesNoSecondInstanceAndKeepsState)
{
    auto* launcher = Forms::get<Visuals>();
    // Calls the handler directly with index 8, whose bundle includes SIPOC.
    launcher->Command1_Click(8);
    const QList<QWidget*> first = Forms::loaded();
    auto* sipoc = static_cast<ModelWindow*>(Forms::find("SIPOC"));
    sipoc->move(300, 200);
    sipoc->ShrinkToDiagram();
    launcher->Command1_Click(8);
    // The list is compared as a whole, so a second click may neither add nor reorder loaded
    // windows.
    EXPECT_EQ(Forms::loaded(), first);
    EXPECT_EQ(sipoc->pos(), QPoint(300, 200));
    // A non-empty Tag shows that the shrink from before the second click survived it.
    EXPECT_FALSE(sipoc->Tag().isEmpty());
    // Indices outside 0 to 23 load nothing.
    launcher->Command1_Click(-1);
    launcher->Command1_Click(24);
    EXPECT_EQ(Forms::loaded(), first);
}

TEST_F(LauncherTest, StepChainNextOpensTheFollowingStep)
{
    ModelWindow* chain = models::showModelWindow("ChainAnalysis");
    ASSERT_TRUE(chain->Command1());
    EXPECT_EQ(chain->Command1()->text(), "Next");
    EXPECT_EQ(chain->Command1()->geometry(), QRect(776, 360, 49, 49));
    {
        TopmostLog log;
        chain->Command1()->click();
        // Next raises only the following step, not the whole chain.
        EXPECT_EQ(log.names, QStringList{"RectificationProcess"});
    }
    auto* rect = static_cast<ModelWindow*>(Forms::find("RectificationProcess"));
    ASSERT_TRUE(rect);
    EXPECT_TRUE(chain->isVisible());  // the earlier step stays open
    rect->move(40, 50);
    chain->Command1()->click();
    // A second Next reuses the open instance and leaves it where it was moved.
    EXPECT_EQ(Forms::find("RectificationProcess"), rect);
    EXPECT_EQ(rect->pos(), QPoint(40, 50));

    rect->Command1()->click();
    auto* context = static_cast<ModelWindow*>(Forms::find("ContextualFramework"));
    ASSERT_TRUE(context);
    context->ShrinkToDiagram();
    // F1 closes the window; flushing deferred deletes makes it really go before Next opens it
    // again.
    modeltest::sendKey(context, Qt::Key_F1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rect->Command1()->click();
    context = static_cast<ModelWindow*>(Forms::find("ContextualFramework"));
    ASSERT_TRUE(context);
    // The reopened step is a new instance: its Tag is empty and it has its design size.
    EXPECT_TRUE(context->Tag().isEmpty());
    EXPECT_EQ(context->size(), QSize(747, 760));
    context->Command1()->click();
    auto* last = static_cast<ModelWindow*>(Forms::find("TheBigSecret"));
    ASSERT_TRUE(last);
    // The last step of the chain has no Next button.
    EXPECT_EQ(last->Command1(), nullptr);
}

TEST_F(LauncherTest, InstructionsKeepsItsTextInProportion)
{
    // Cleared so that the resizes below only see records made by this guide.
    resize::records().clear();
    ModelWindow* guide = models::openInstructions();
    ASSERT_TRUE(guide);
    // The opener returns the same window that the accessor later reports.
    EXPECT_EQ(guide, models::instructionsWindow());
    EXPECT_EQ(guide->windowTitle(), "For Brenlow");
    EXPECT_EQ(guide->size(), QSize(732, 494));
    QPlainTextEdit* text = guide->Text1();
    EXPECT_EQ(text->font().pointSizeF(), 10);  // the opener's font, after the first resize
    // The full guide text is loaded, not a placeholder.
    EXPECT_GT(text->toPlainText().size(), 4000);
    guide->resize(878, 494);                   // 120 percent wide: 119 after truncation
    EXPECT_EQ(text->geometry(), QRect(9, 8, 848, 473));
    EXPECT_EQ(text->font().pointSize(), 14);
    guide->resize(878, 600);                   // taller only: font from the record
    EXPECT_EQ(text->font().pointSize(), 14);
    guide->resize(60, 40);                     // far too small: never a font of 0
    EXPECT_GE(text->font().pointSize(), 1);
    const QSize before = guide->size();
    modeltest::sendMouse(text->viewport(), QEvent::MouseButtonDblClick, {5, 5}, {0, 0},
                         Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(guide->size(), before);  // a double-click only selects a word
}
