// The ten topic menus: built from the data file at start-up, a pick shows its text in WINDOW.
#include "workspace/TopicMenus.h"

#include "content/DataFileNotice.h"
#include "platform/AppPaths.h"
#include "platform/Forms.h"
#include "platform/WindowGeometry.h"
#include "support/DataFileCases.h"
#include "support/TestSupport.h"
#include "tools/topics/TopicWindow.h"
#include "workspace/FlowChart.h"
#include "app/Startup.h"
#include "windows/WindowPresentation.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The data file in the layout the menus read: a header line, then a block from LOGISTICSZZZ1 to
// LOGISTICSZZZ1E listing items one per line (it fills menu 0), a CHANGE block listing them
// comma-separated (it fills menu 8), then each topic as its title, its text lines and a closing
// XXX, every line ending in CRLF. The bytes \x93 and \x94 are expected back as U+201C and U+201D
// in the test at 375.
const char kDataFile[] =
    "Brenlow test data\r\n"
    "LOGISTICSZZZ1\r\nReorder Point\r\nSafety Stock\r\nLOGISTICSZZZ1E\r\n"
    "CHANGEZZZ1\r\nKotter Steps,Lewin Model\r\nCHANGEZZZ1E\r\n"
    "Reorder Point\r\nThe stock level that triggers a new order.\r\nSecond line.\r\nXXX\r\n"
    "Safety Stock\r\nA buffer against \x93surprises\x94.\r\nXXX\r\n"
    "Kotter Steps\r\nEight steps.\r\nXXX\r\n"
    "Lewin Model\r\nUnfreeze, change, refreeze.\r\nXXX\r\n";

class TopicMenusTest : public ::testing::Test
{
protected:
    // Every test gets an empty folder as the program folder, so DATAFILE.txt is looked up there
    // and nowhere else.
    void SetUp() override
    {
        m_folder = testsupport::freshFolder(QStringLiteral("topic-menus"));
        apppaths::setProgramFolder(m_folder);
        writeDataFile(QByteArray(kDataFile));
        datafilenotice::reset();  // each test's start-up is a new run
    }
    // The main window goes first, then any windows still loaded, and the program folder is cleared
    // last so no later test reads this folder.
    void TearDown() override
    {
        m_main.reset();
        testsupport::unloadAllWindows();
        apppaths::setProgramFolder(QString());
    }

    // The file is opened without QIODevice::Text, so the CRLF bytes are written as given; a failed
    // ASSERT_TRUE here returns only from this helper, not from the calling test.
    void writeDataFile(const QByteArray& bytes)
    {
        QFile f(m_folder + QStringLiteral("/DATAFILE.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void removeDataFile() { QFile::remove(m_folder + QStringLiteral("/DATAFILE.txt")); }

    // A main window whose menus were built the way start-up builds them.
    FlowChart* build()
    {
        // Only the menu-building hook is run, not load(), so these tests get the menus without the
        // other start-up windows; the start-up tests call load(QString()) instead.
        m_main.reset(startup::createMainWindow());
        m_main->buildTopicMenusHook();
        return m_main.get();
    }

    // Texts of a menu's actions in menu order, blanks included as empty strings.
    QStringList captions(int menu) const
    {
        QStringList out;
        for (QAction* a : m_main->ui().topicMenus[menu]->actions())
            out << a->text();
        return out;
    }

    // Null when no TopicWindow is loaded, which is how the tests tell that a pick opened nothing.
    static TopicWindow* topicWindow() { return Forms::find<TopicWindow>(); }

    QString m_folder;
    std::unique_ptr<FlowChart> m_main;
    // Collects the messages raised during a test: calls keeps each one's text and icon, messages()
    // their texts.
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(TopicMenusTest, StartUpFillsEachMenuFromItsList)
{
    build();
    // A filled menu has a blank item at each end of its list, so menu 0 holds Reorder Point at
    // index 1, Safety Stock at 2, and blanks at 0 and 3.
    EXPECT_EQ(captions(0), (QStringList{"", "Reorder Point", "Safety Stock", ""}));
    EXPECT_EQ(captions(8), (QStringList{"", "Kotter Steps", "Lewin Model", ""}))
        << "a comma gives two items";
    for (int menu : {1, 2, 3, 4, 5, 6, 7, 9})
        EXPECT_EQ(captions(menu), QStringList{QString()}) << "no list: the blank item alone";
    // item picks by menu and position; the action is named after its menu plus "menu" and carries
    // its position in the "index" property.
    QAction* item = topicmenus::item(m_main.get(), 0, 2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->objectName(), QStringLiteral("LOGISTICSmenu"));
    EXPECT_EQ(item->property("index").toInt(), 2);
    // Menu 9 has no list in the file yet still has its named blank item at index 0.
    EXPECT_EQ(topicmenus::item(m_main.get(), 9, 0)->objectName(),
              QStringLiteral("LEARNINGINNOVATIONmenu"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TopicMenusTest, PickShowsTheTopicInTheTopicWindowInFront)
{
    build();
    EXPECT_EQ(topicWindow(), nullptr);
    // Index 1 of menu 0 is Reorder Point; the text shown is the title, an empty line, then each
    // text line up to XXX, each with CRLF.
    topicmenus::item(m_main.get(), 0, 1)->trigger();
    TopicWindow* w = topicWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text(), QStringLiteral("Reorder Point\r\n\r\nThe stock level that triggers a new "
                                        "order.\r\nSecond line.\r\n"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(geometry::isTopmost(w));
    EXPECT_EQ(w->windowTitle(), m_main->windowTitle());
    EXPECT_EQ(w->text1()->font().family(), QStringLiteral("arial"));
    EXPECT_EQ(w->text1()->font().pointSizeF(), 10.0);
    EXPECT_EQ(w->text1()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(TopicMenusTest, OneWindowServesEveryPickAndTextsAreReadAfresh)
{
    build();
    topicmenus::item(m_main.get(), 0, 2)->trigger();
    TopicWindow* first = topicWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral(u"Safety Stock\r\n\r\nA buffer against "
                                            u"\u201Csurprises\u201D.\r\n"));
    // The file is rewritten between two picks and the second shows the new text, so a pick reads
    // the file at that moment rather than a copy taken at start-up.
    writeDataFile(QByteArray(kDataFile).replace("Eight steps.", "Eight steps, revised."));
    topicmenus::item(m_main.get(), 8, 1)->trigger();
    EXPECT_EQ(topicWindow(), first);
    EXPECT_EQ(first->text(), QStringLiteral("Kotter Steps\r\n\r\nEight steps, revised.\r\n"));
    topicmenus::item(m_main.get(), 8, 1)->trigger();
    EXPECT_EQ(first->text(), QStringLiteral("Kotter Steps\r\n\r\nEight steps, revised.\r\n"));
    EXPECT_EQ(topicWindow(), first);
}

TEST_F(TopicMenusTest, BlankItemsDoNothing)
{
    build();
    removeDataFile();  // a blank pick does not even read the file
    topicmenus::item(m_main.get(), 0, 0)->trigger();
    topicmenus::item(m_main.get(), 0, 3)->trigger();
    topicmenus::item(m_main.get(), 4, 0)->trigger();
    EXPECT_EQ(topicWindow(), nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TopicMenusTest, MissingDataFileAtStartUpWarnsOnceAndLeavesBlankMenus)
{
    removeDataFile();
    m_main.reset(startup::createMainWindow());
    m_main->load(QString());
    // One warning covers the menus and the other start-up windows.
    QList<ScriptedDialogs::Call> warnings;
    for (const ScriptedDialogs::Call& c : dialogs.calls) {
        if (c.text.contains(QStringLiteral("topic menus")))
            warnings << c;
    }
    // Several start-up windows need the file, yet exactly one message speaks of the topic menus.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].text.contains(QStringLiteral("DATAFILE.txt")));
    EXPECT_EQ(warnings[0].icon, Dialogs::Icon::Warning);
    for (int menu = 0; menu < 10; ++menu)
        EXPECT_EQ(captions(menu), QStringList{QString()}) << menu;
    EXPECT_NE(Forms::find(QStringLiteral("Tab1")), nullptr) << "start-up went on";
}

// A damaged data file takes the missing file's path: as many messages (each naming the file
// and what is wrong with it), blank menus, and start-up goes on.
TEST_F(TopicMenusTest, DamagedDataFileAtStartUpSaysWhatIsWrongAndStartUpGoesOn)
{
    // Runs a whole start-up from a fresh notice state, returns every message text in order, then
    // tears all windows down so the next run starts with none loaded.
    auto startUpMessages = [this] {
        dialogs.calls.clear();
        datafilenotice::reset();  // each start-up is a new run
        m_main.reset(startup::createMainWindow());
        m_main->load(QString());
        QStringList texts;
        for (const ScriptedDialogs::Call& c : dialogs.calls)
            texts << c.text;
        m_main.reset();
        testsupport::unloadAllWindows();
        return texts;
    };
    removeDataFile();
    // The count for a missing file is the yardstick every damaged file must match.
    const qsizetype missingMessages = startUpMessages().size();
    ASSERT_GE(missingMessages, 1);
    for (const testsupport::DamagedDataFile& c : testsupport::damagedDataFiles()) {
        writeDataFile(c.bytes);
        const QStringList texts = startUpMessages();
        EXPECT_EQ(texts.size(), missingMessages) << c.name;
        for (const QString& text : texts) {
            // Each message must give the file's full path in the test folder and the case's reason
            // text.
            EXPECT_TRUE(text.contains(m_folder + QStringLiteral("/DATAFILE.txt"))) << c.name;
            EXPECT_TRUE(text.contains(QLatin1String(c.reason))) << c.name << ": " << text.toStdString();
        }
    }
    // The file left in place is the last damaged case, and start-up with it still ends with blank
    // menus.
    m_main.reset(startup::createMainWindow());
    m_main->load(QString());
    for (int menu = 0; menu < 10; ++menu)
        EXPECT_EQ(captions(menu), QStringList{QString()}) << menu;
    EXPECT_NE(Forms::find(QStringLiteral("Tab1")), nullptr) << "start-up went on";
    datafilenotice::reset();
}

TEST_F(TopicMenusTest, DataFileGoneAtAPickGivesAMessage)
{
    build();
    removeDataFile();
    topicmenus::item(m_main.get(), 0, 1)->trigger();
    // The pick reads the file then, so its absence gives exactly one message and opens no window.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("DATAFILE.txt")));
    EXPECT_EQ(topicWindow(), nullptr);
}

TEST_F(TopicMenusTest, ClosingTheTopicWindowUnloadsIt)
{
    build();
    topicmenus::item(m_main.get(), 0, 1)->trigger();
    QPointer<TopicWindow> first = topicWindow();
    ASSERT_TRUE(first);
    first->close();
    // close() only schedules the window's deletion; sending the deferred deletes carries it out,
    // so the QPointer turns null before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(topicWindow(), nullptr);
    // Index 2 of menu 8 is Lewin Model; the pick loads a new window after the old one was
    // unloaded.
    topicmenus::item(m_main.get(), 8, 2)->trigger();
    ASSERT_NE(topicWindow(), nullptr);
    EXPECT_EQ(topicWindow()->text(),
              QStringLiteral("Lewin Model\r\n\r\nUnfreeze, change, refreeze.\r\n"));
}
