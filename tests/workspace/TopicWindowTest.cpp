// The topic text window `WINDOW` on its own.
#include "tools/topics/TopicWindow.h"

#include "platform/Forms.h"
#include "support/TestSupport.h"
#include "windows/MainWindowServices.h"
#include "windows/WindowPresentation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TopicWindowTest : public ::testing::Test
{
protected:
    // Forms::get loads the window when none is loaded, so unloading everything here makes each
    // test start from a freshly loaded one at its design size.
    void TearDown() override
    {
        testsupport::unloadAllWindows();
    }
};

} // namespace

TEST_F(TopicWindowTest, LoadsAtItsDesignSizeCentredWithTheMainCaption)
{
    TopicWindow* w = Forms::get<TopicWindow>();
    EXPECT_EQ(w->objectName(), QStringLiteral("WINDOW"));
    EXPECT_EQ(w->size(), QSize(569, 483));
    // The box sits 8 px in at left, top and right (8 + 553 + 8 = 569) and 10 px above the bottom
    // (8 + 465 + 10 = 483).
    EXPECT_EQ(w->text1()->geometry(), QRect(8, 8, 553, 465));
    EXPECT_EQ(w->text1()->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(w->text1()->font().pointSizeF(), 14.25);
    EXPECT_EQ(w->text1()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(w->text1()->isReadOnly());
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_EQ(w->windowTitle(), MainWindowServices::instance().caption());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Centred on the primary screen's work area to within 2 px, allowing for rounding.
    EXPECT_LE((w->geometry().center() - centre).manhattanLength(), 2);
    EXPECT_TRUE(w->text().isEmpty());
}

TEST_F(TopicWindowTest, TextComesBackExactlyUntilTheUserEdits)
{
    TopicWindow* w = Forms::get<TopicWindow>();
    // CRLF, a lone CR, a lone LF and a character outside Latin-1 all must come back from text()
    // exactly, although the box itself shows no CR.
    const QString given = QStringLiteral(u"Title\r\n\r\nlone\rCR, lone\nLF \u20AC\r\n");
    w->setText(given);
    EXPECT_EQ(w->text(), given);
    EXPECT_EQ(w->text1()->toPlainText().count(QLatin1Char('\r')), 0) << "shown as plain lines";
    w->setText(QStringLiteral("one\r\ntwo"));
    w->show();
    w->text1()->moveCursor(QTextCursor::End);
    // Once the user has typed, text() follows the box and gives its lines joined with CRLF.
    QTest::keyClicks(w->text1(), QStringLiteral("!"));
    EXPECT_EQ(w->text(), QStringLiteral("one\r\ntwo!"));
}

TEST_F(TopicWindowTest, ResizingKeepsTheBoxInProportion)
{
    TopicWindow* w = Forms::get<TopicWindow>();
    w->show();
    presentation::MakeFormTopmost(w);
    EXPECT_EQ(w->text1()->font().pointSizeF(), 10.0);
    w->resize(w->width() * 2, w->height() * 2);
    // Doubling the window doubles the box's margins and size: 8 to 16, 553 to 1106, 465 to 930.
    EXPECT_EQ(w->text1()->geometry(), QRect(16, 16, 1106, 930));
    EXPECT_EQ(w->text1()->font().pointSize(), 28) << "the design size 14 scaled with the width";
}
