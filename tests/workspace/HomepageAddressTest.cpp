// A homepage setting of 100 KB: the question shows it, and it is refused for its length (the
// right reason), never handed to a browser.
#include "app/Startup.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"
#include "workspace/FlowChart.h"

#include <gtest/gtest.h>
#include <memory>

TEST(HomepageAddress, AHundredKilobyteSettingIsRefusedForItsLength)
{
    ScriptedDialogs dialogs;
    std::unique_ptr<FlowChart> main(startup::createMainWindow());
    main->load(QString());
    // A long path, and addresses that could not even be parsed: all are refused for the length.
    for (const QString& start : {QStringLiteral("https://brenlow.example/"), QStringLiteral("http://"),
                                 QStringLiteral("http://brenlow example/")}) {
        const QString address = start + QString(100 * 1024, QLatin1Char('a'));
        settings::set(QStringLiteral("Installation"), QStringLiteral("HomepageAddress"), address);
        testsupport::openedUrls().clear();
        dialogs.calls.clear();
        dialogs.answers.enqueue(Dialogs::Answer::Yes);
        main->Homepage_Click(0);
        EXPECT_TRUE(testsupport::openedUrls().isEmpty());
        ASSERT_EQ(dialogs.messages().size(), 2);
        EXPECT_EQ(dialogs.calls.last().icon, Dialogs::Icon::Warning);
        EXPECT_EQ(dialogs.messages()[1],
                  QStringLiteral("The homepage ") + address
                      + QStringLiteral(" could not be opened.\r\nThe address is %1 characters "
                                       "long; addresses of more than 8192 characters are not opened.")
                            .arg(address.size()))
            << start.toStdString();
    }
    settings::remove(QStringLiteral("Installation"), QStringLiteral("HomepageAddress"));
    main.reset();
    testsupport::unloadAllWindows();
}
