// The strategy notebook: its section index, the category click, load state and re-layout.
#include "../NotebookFixtures.h"

#include "tools/notebook/Tab1.h"
#include "windows/WindowPresentation.h"
#include "windows/Resize.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using fixtures::crlfFile;

// A section as the data file holds it: its start token's line, a title line, a text line and
// the end token's line.
QStringList section(const QString& token, const QString& title)
{
    // The end token is the start token with an E appended, so "PROCXXX01" closes with
    // "PROCXXX01E"; the text line repeats the title so a box's text shows which section filled it.
    return {token, title, QStringLiteral("Notes on ") + title, token + QLatin1Char('E')};
}

// `count` sections of one category, "<code>01" on, titled "Title 1" on.
QStringList sections(const QString& code, int count)
{
    // Numbers are padded to two digits: code "PROCXXX" with count 3 gives PROCXXX01 to PROCXXX03,
    // titled "TITLE 1" to "TITLE 3". The titles are upper case so the caption tests can see the
    // conversion to proper case ("Title 1").
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << section(code + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                         QStringLiteral("TITLE %1").arg(i));
    return lines;
}

// The closing section every data file ends with (never indexed).
const QStringList kClosing = section(QStringLiteral("ZZLASTXXX00"), QStringLiteral("End"));

// writeDataFile, useShippedDataFile, m_program, dialogs and settings are used below without being
// declared here, so they come from the WindowTest base or the fixtures header.
class NotebookTest : public fixtures::WindowTest
{
protected:
    // The button's own click() is used rather than a handler, so whatever is connected to the
    // button's click signals runs as it would for a user's click.
    void click(Tab1& notebook, int option) { notebook.Option1(option)->click(); }
    // Reads visibility from the Qt tab widget itself, so a test can check that the widget agrees
    // with the NotebookTabs model's visibleCount.
    QList<bool> qtVisible(Tab1& notebook)
    {
        QList<bool> out;
        for (int k = 0; k < notebook::kTabCount; ++k)
            out << notebook.SSTab1()->isTabVisible(k);
        return out;
    }
};

// A fresh model shows all 12 tabs captioned "Tab k", with the last, 11, current. After reset,
// hiding from 3 and filling 0 to 2, the current tab is the last one visible, 2. select ignores a
// hidden index (5) and one past the end (12). With no tab visible, current falls back to 11.
TEST(NotebookTabsTest, ClickStepsAndUserPicks)
{
    notebook::NotebookTabs tabs;
    EXPECT_EQ(tabs.current(), 11);
    EXPECT_EQ(tabs.caption(4), "Tab 4");
    EXPECT_EQ(tabs.visibleCount(), 12);

    tabs.reset();
    EXPECT_EQ(tabs.current(), 11);
    EXPECT_TRUE(tabs.caption(4).isEmpty());
    tabs.hideFrom(3);
    for (int k = 0; k < 3; ++k)
        tabs.fill(k, QStringLiteral("Section %1").arg(k));
    EXPECT_EQ(tabs.visibleCount(), 3);
    EXPECT_EQ(tabs.current(), 2);
    EXPECT_EQ(tabs.caption(1), "Section 1");

    tabs.select(5);  // hidden: ignored
    EXPECT_EQ(tabs.current(), 2);
    tabs.select(1);
    EXPECT_EQ(tabs.current(), 1);
    tabs.select(12);
    EXPECT_EQ(tabs.current(), 1);

    tabs.reset();
    tabs.hideFrom(0);
    EXPECT_EQ(tabs.visibleCount(), 0);
    EXPECT_EQ(tabs.current(), 11);
}

// Each case's expected index shows the token rules. A token is a word containing XXX that does not
// end in E. Words split at spaces, commas and line ends, but not at a tab, a lone LF or a lone CR,
// and a full stop stays on the word. Tokens are upper-cased, repeats are kept and the last token
// of the file is dropped.
TEST_F(NotebookTest, SectionIndexIsBuiltAtLoadFromTheTokensOfTheFile)
{
    struct Case
    {
        const char* name;
        QByteArray file;
        QStringList index;
    };
    const Case cases[] = {
        {"the last start token is never indexed",
         crlfFile(section("PROCXXX1", "A") + section("PROCXXX2", "B") + kClosing),
         {"PROCXXX1", "PROCXXX2"}},
        {"lower case enters upper-cased",
         crlfFile(section("procxxx1", "A") + kClosing), {"PROCXXX1"}},
        {"XXX alone is no token, XXXE no start", crlfFile({"XXX", "XXXE", "HRXXX1 HRXXX2"}),
         {"HRXXX1"}},
        {"a full stop sticks, a comma splits",
         crlfFile({"see PROCXXX1. and PROCXXX2, then ZZXXX0"}), {"PROCXXX1.", "PROCXXX2"}},
        {"a tab joins two tokens", crlfFile({"HRXXX1\tHRXXX2 ZZXXX0"}), {"HRXXX1\tHRXXX2"}},
        {"a lone LF joins two tokens", crlfFile({"HRXXX1\nHRXXX2 ZZXXX0"}), {"HRXXX1\nHRXXX2"}},
        {"a lone CR joins two tokens", crlfFile({"HRXXX1\rHRXXX2 ZZXXX0"}), {"HRXXX1\rHRXXX2"}},
        {"repeats stay", crlfFile({"HRXXX1 HRXXX1", "HRXXX1,ZZXXX0"}),
         {"HRXXX1", "HRXXX1", "HRXXX1"}},
    };
    for (const Case& c : cases) {
        // The file is rewritten and a new notebook is built for each case, because the index is
        // built when the notebook is constructed.
        fixtures::writeBytes(m_program + "/DATAFILE.txt", c.file);
        Tab1 notebook;
        EXPECT_EQ(notebook.sectionIndex(), c.index) << c.name;
    }
    // None of these files produces a message, including those whose last token is not the closing
    // section.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Tab1 reads the data file and the BaseFileLoc setting in its constructor, so both are written
// before it is built.
TEST_F(NotebookTest, LoadGivesCaptionsDesignTabsAndTheStoredPath)
{
    writeDataFile(sections("PROCXXX", 3) + kClosing);
    settings::set("BaseFileLoc", "BaseFileLoc", "/reports/plan.txt");
    Tab1 notebook;

    EXPECT_EQ(notebook.windowTitle(), "For Brenlow");
    EXPECT_EQ(notebook.Option1(0)->text(), "Procurement");
    EXPECT_EQ(notebook.Option1(30)->text(), "Creativity, Innovation Principles");
    EXPECT_EQ(notebook.Option1(43)->text(), "more...");
    EXPECT_EQ(notebook.Option1(37)->geometry(), QRect(576, 464, 141, 17));  // 8640, 6960, 2115
    // No category is checked at load, so no tab is filled until the first click.
    for (int i = 0; i < notebook::kCategoryCount; ++i)
        EXPECT_FALSE(notebook.Option1(i)->isChecked()) << i;
    // Before any click, every tab is visible, keeps its "Tab k" caption and has an empty box.
    for (int k = 0; k < notebook::kTabCount; ++k) {
        EXPECT_EQ(notebook.SSTab1()->tabText(k), QStringLiteral("Tab %1").arg(k));
        EXPECT_TRUE(notebook.SSTab1()->isTabVisible(k));
        EXPECT_TRUE(notebook.TextBox(k)->toPlainText().isEmpty());
    }
    // The model and the widget both start on the last tab, 11.
    EXPECT_EQ(notebook.tabs().current(), 11);
    EXPECT_EQ(notebook.SSTab1()->currentIndex(), 11);
    EXPECT_EQ(notebook.Text14()->text(), "/reports/plan.txt");
    EXPECT_EQ(notebook.Command1()->text(), "Append to Analysis, Report or Presentation");
    EXPECT_EQ(notebook.Command2()->text(), "Set Location");
    EXPECT_EQ(notebook.Command3()->text(), "Show");

    // Shown by the main window, then made topmost: the box on tab 1 is the one `Text1`.
    presentation::MakeFormTopmost(&notebook);
    // Before any click, the box on tab 1 is Arial at 10 points, compared without regard to case;
    // after a click, filled boxes are 12 points (see the category-click test).
    EXPECT_EQ(notebook.TextBox(1)->font().family().toLower(), "arial");
    EXPECT_EQ(notebook.TextBox(1)->font().pointSize(), 10);
    EXPECT_EQ(notebook.TextBox(1)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// The section count maps to visible tabs as min(count, 12): 0, 3, 12, and 12 for 13 sections. The
// current tab is the last one shown, or 11 in the model when none is shown.
TEST_F(NotebookTest, CategoryClickShowsOneTabPerSectionUpToTwelve)
{
    struct Case
    {
        const char* name;
        int option;
        int shown;
    };
    // Option 0 PROCXXX has 3 sections, option 19 STRATOPSXXX 12, option 6 MARSALESXXX 13,
    // option 1 SUPPCHXXX none.
    writeDataFile(sections("PROCXXX", 3) + sections("STRATOPSXXX", 12)
                  + sections("MARSALESXXX", 13) + kClosing);
    const Case cases[] = {
        {"no section hides every tab", 1, 0},
        {"three sections", 0, 3},
        {"twelve sections fill every tab", 19, 12},
        {"a thirteenth section is not shown", 6, 12},
    };
    // One notebook serves every case. The first click starts from the load state, where all twelve
    // tabs are visible, so it checks that a click hides tabs. Later cases check that no text from
    // an earlier click lingers past the tabs now shown.
    Tab1 notebook;
    for (const Case& c : cases) {
        click(notebook, c.option);
        QList<bool> visible;
        for (int k = 0; k < notebook::kTabCount; ++k)
            visible << (k < c.shown);
        EXPECT_EQ(qtVisible(notebook), visible) << c.name;
        EXPECT_EQ(notebook.tabs().visibleCount(), c.shown) << c.name;
        EXPECT_EQ(notebook.tabs().current(), c.shown == 0 ? 11 : c.shown - 1) << c.name;
        // With no tab shown, only the model's current tab (11) is checked, not the widget's.
        if (c.shown > 0) {
            EXPECT_EQ(notebook.SSTab1()->currentIndex(), c.shown - 1) << c.name;
        }
        for (int k = 0; k < c.shown; ++k) {
            // A box holds what lies between the start token and the end token. Here that is the
            // empty rest of the token line, then the title and text lines, each followed by a line
            // break.
            EXPECT_EQ(notebook.TextBox(k)->toPlainText(),
                      QStringLiteral("\nTITLE %1\nNotes on TITLE %1\n").arg(k + 1))
                << c.name;
            // The caption is the title line in proper case: "TITLE 2" becomes "Title 2".
            EXPECT_EQ(notebook.SSTab1()->tabText(k), QStringLiteral("Title %1").arg(k + 1));
            EXPECT_EQ(notebook.TextBox(k)->font().family(), "Arial");
            EXPECT_EQ(notebook.TextBox(k)->font().pointSize(), 12);
        }
        for (int k = c.shown; k < notebook::kTabCount; ++k)
            EXPECT_TRUE(notebook.TextBox(k)->toPlainText().isEmpty()) << c.name << " tab " << k;
    }
    // Filling the boxes with 12-point text leaves the tab strip's font at 8 points.
    EXPECT_EQ(notebook.SSTab1()->tabBar()->font().pointSize(), 8);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Expected captions: "FIVE-FORCES MODEL" becomes "Five-forces Model", so only letters after a
// space are capitalised; "strategic ALIGNMENT, overview" is cut at the comma; when the token line
// carries text, the next line is the title; a section with no line between its tokens keeps the
// caption "Tab k".
TEST_F(NotebookTest, TabCaptionIsTheTitleLineInProperCase)
{
    writeDataFile(QStringList{"PROCXXX01", "FIVE-FORCES MODEL", "text", "PROCXXX01E",
                              "PROCXXX02", "strategic ALIGNMENT, overview", "PROCXXX02E",
                              "PROCXXX03 on the token line", "Second line", "PROCXXX03E",
                              "PROCXXX04 no line break PROCXXX04E", "PROCXXX05", "PROCXXX05E"}
                  + kClosing);
    Tab1 notebook;
    click(notebook, 0);
    const QStringList expected = {"Five-forces Model", "Strategic Alignment", "Second Line",
                                  "Tab 3", "Tab 4"};
    for (int k = 0; k < expected.size(); ++k)
        EXPECT_EQ(notebook.SSTab1()->tabText(k), expected[k]) << k;
    // A section written on one line keeps the spaces between its two tokens as its whole text.
    EXPECT_EQ(notebook.TextBox(3)->toPlainText(), " no line break ");
}

// The mention in "see also HRXXX01 above" puts HRXXX01 in the index a second time, so the click
// shows two tabs. Both take the first section carrying that token.
TEST_F(NotebookTest, TokenTwiceInTheFileFillsTwoTabsWithItsFirstSection)
{
    writeDataFile(section("HRXXX01", "People Plan") + QStringList{"see also HRXXX01 above"}
                  + kClosing);
    Tab1 notebook;
    click(notebook, 2);
    EXPECT_EQ(notebook.tabs().visibleCount(), 2);
    EXPECT_EQ(notebook.TextBox(1)->toPlainText(), notebook.TextBox(0)->toPlainText());
    EXPECT_EQ(notebook.SSTab1()->tabText(1), "People Plan");
}

// A click rewrites every filled box and resets Text14 to the stored BaseFileLoc, so hand-typed
// text and paths are lost.
TEST_F(NotebookTest, ClickReplacesTypedTabTextAndTypedPath)
{
    writeDataFile(sections("PROCXXX", 2) + kClosing);
    settings::set("BaseFileLoc", "BaseFileLoc", "/stored/report.txt");
    Tab1 notebook;
    click(notebook, 0);
    notebook.TextBox(0)->setPlainText("my own notes");
    notebook.Text14()->setText("/typed/by/hand.txt");
    click(notebook, 0);
    EXPECT_EQ(notebook.TextBox(0)->toPlainText(), "\nTITLE 1\nNotes on TITLE 1\n");
    EXPECT_EQ(notebook.Text14()->text(), "/stored/report.txt");
}

// Picking a tab in the widget updates the model's current tab.
TEST_F(NotebookTest, UserPickedTabBecomesCurrent)
{
    writeDataFile(sections("PROCXXX", 3) + kClosing);
    Tab1 notebook;
    click(notebook, 0);
    notebook.SSTab1()->setCurrentIndex(0);
    EXPECT_EQ(notebook.tabs().current(), 0);
}

TEST_F(NotebookTest, ResizeScalesTabTextFromTheDesignSizeNotFromTwelve)
{
    // resize::records() is shared state; it is cleared at both ends so other tests' windows
    // neither affect this test nor outlast it.
    resize::records().clear();
    writeDataFile(sections("PROCXXX", 1) + kClosing);
    Tab1 notebook;
    notebook.show();
    const QSize design = notebook.size();
    const QRect designBox = notebook.TextBox(0)->geometry();
    click(notebook, 0);
    ASSERT_EQ(notebook.TextBox(0)->font().pointSize(), 12);
    notebook.resize(design * 2);
    // Scaling starts from the design size of 8 points, not from the 12 the click set: 8 at 200 %
    // is 16, where scaling 12 would give 24.
    EXPECT_EQ(notebook.TextBox(0)->font().pointSize(), 16);  // design 8 at 200 %
    EXPECT_EQ(notebook.TextBox(0)->geometry().width(), designBox.width() * 2);
    EXPECT_EQ(notebook.Option1(0)->geometry(), QRect(16, 832, 266, 34));
    resize::records().clear();
}

// On a screen scaled by 2 (960 x 600 pixels) the notebook, 923 x 619 pixels inside its frame,
// does not fit. Shown as start-up shows it, it opens smaller and centred, its whole frame (the
// title bar included) inside the work area, and its controls follow its size.
TEST_F(NotebookTest, OpensInsideTheWorkAreaOnScaledScreen)
{
    // The test needs X with a scale factor of 2; the assertion messages say how to run it that
    // way.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on X scaled by 2: ctest -R scaled-screen";
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0) << "QT_SCALE_FACTOR=2";
    resize::records().clear();
    writeDataFile(sections("PROCXXX", 1) + kClosing);
    Tab1 notebook;
    presentation::MakeFormTopmost(&notebook);
    notebook.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notebook, 5000));
    // The window manager has framed it once the frame is larger than the window.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return notebook.frameGeometry() != notebook.geometry(); }, 5000));
    const QRect area = notebook.screen()->availableGeometry();
    const QRect frame = notebook.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width()
                                      << "x" << frame.height() << " in " << area.width() << "x"
                                      << area.height();
    // A Manhattan distance of 20 pixels allows for rounding and frame asymmetry when judging that
    // the window is centred.
    EXPECT_LE((frame.center() - area.center()).manhattanLength(), 20) << "centred";
    EXPECT_TRUE(notebook.rect().contains(notebook.Command3()->geometry()))
        << "the report buttons at the bottom are inside the window";
    resize::records().clear();
}

// A page's text box is made when its tab first shows: the window opens with the boxes of
// tab 1 (the one `Text1`) and of the current tab 11 only. A box made later holds its section,
// sits after the tab strip in the keyboard order and, made after a resize, takes the place
// and size the layout gives the others.
TEST_F(NotebookTest, PagesMadeWhenFirstShownKeepTheirPlaceOrderAndText)
{
    // Only the boxes of tab 1 and of the current tab 11 exist once the window is shown; the rest
    // are made when their tab first shows.
    resize::records().clear();
    writeDataFile(sections("PROCXXX", 4) + kClosing);
    Tab1 notebook;
    notebook.show();
    QStringList made;
    for (const QPlainTextEdit* box : notebook.findChildren<QPlainTextEdit*>())
        made << box->objectName();
    made.sort();
    EXPECT_EQ(made, QStringList({"Text1", "Text11"}));

    // The next control the Tab key reaches from the strip is the page's box.
    const auto afterStrip = [&notebook] {
        QWidget* strip = notebook.SSTab1()->tabBar();
        QWidget* w = strip->nextInFocusChain();
        while (w != strip && !(w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)))
            w = w->nextInFocusChain();
        return w;
    };
    EXPECT_EQ(afterStrip(), notebook.TextBox(11));

    const QSize design = notebook.size();
    const QRect designBox = notebook.TextBox(11)->geometry();
    notebook.resize(design * 2);
    // Tab 5 first shows after the window is doubled, so its box must pick up the scaled geometry
    // and the 16-point font, not the design values.
    notebook.SSTab1()->setCurrentIndex(5);  // tab 5 shows for the first time
    QPlainTextEdit* late = notebook.findChild<QPlainTextEdit*>(QStringLiteral("Text5"));
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->isVisible());
    EXPECT_EQ(late->geometry(), notebook.TextBox(11)->geometry());
    EXPECT_EQ(late->width(), designBox.width() * 2);
    EXPECT_EQ(late->font().pointSize(), 16);  // design 8 at 200 %
    EXPECT_EQ(afterStrip(), late);

    // A category click fills tabs whose boxes were never shown; each keeps its section.
    notebook.resize(design);
    click(notebook, 0);
    for (int k = 0; k < 4; ++k) {
        notebook.SSTab1()->setCurrentIndex(k);
        EXPECT_TRUE(notebook.TextBox(k)->isVisible()) << k;
        EXPECT_EQ(notebook.TextBox(k)->toPlainText(),
                  QStringLiteral("\nTITLE %1\nNotes on TITLE %1\n").arg(k + 1)) << k;
        EXPECT_EQ(afterStrip(), notebook.TextBox(k)) << k;
    }
    resize::records().clear();
}

// No data file is written, so the constructor finds none. It reports one message naming the path
// and leaves the index empty. A later click shows no tabs and adds no message.
TEST_F(NotebookTest, MissingDataFileOpensEmptyWithOneMessage)
{
    Tab1 notebook;
    EXPECT_TRUE(notebook.sectionIndex().isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(m_program + "/DATAFILE.txt"));
    click(notebook, 0);
    EXPECT_EQ(notebook.tabs().visibleCount(), 0);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// The shipped file must give every category at least two tabs, each with text that is not blank
// and a caption other than the default "Tab k".
TEST_F(NotebookTest, ShippedDataFileFillsEveryCategory)
{
    useShippedDataFile();
    Tab1 notebook;
    for (int option = 0; option < notebook::kCategoryCount; ++option) {
        click(notebook, option);
        const int shown = notebook.tabs().visibleCount();
        EXPECT_GE(shown, 2) << notebook::categoryCode(option).toStdString();
        for (int k = 0; k < shown; ++k) {
            EXPECT_FALSE(notebook.TextBox(k)->toPlainText().trimmed().isEmpty());
            EXPECT_FALSE(notebook.SSTab1()->tabText(k).startsWith("Tab "));
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

} // namespace
