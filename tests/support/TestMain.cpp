// The test programs' main(): an offscreen application on a 1920x1200, 96 dpi screen, the
// settings store and the program folders redirected to a temporary folder, the network module
// looked for in its build folder, and a scripted Dialogs installed so that no test can block on
// a modal box. Every test starts with the shared fake main window registered. A run that
// selects no test, or whose filter has a pattern that selects none, fails: gtest alone would
// pass it having run nothing.
#include "support/FakeMainWindow.h"
#include "support/FilterCheck.h"
#include "support/TestSupport.h"

#include "app/WindowRegistry.h"
#include "platform/AppPaths.h"
#include "platform/Desktop.h"
#include "platform/HttpGet.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QTemporaryDir>
#include <cstdio>
#include <ftw.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Every test of the program as "Suite.Test"; disabled ones only when they are asked to run.
std::vector<std::string> runnableTestNames()
{
    std::vector<std::string> names;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(j);
            const std::string name = std::string(test.test_suite_name()) + '.' + test.name();
            const bool disabled = name.rfind("DISABLED_", 0) == 0
                                  || std::string(test.name()).rfind("DISABLED_", 0) == 0;
            if (!disabled || GTEST_FLAG_GET(also_run_disabled_tests))
                names.push_back(name);
        }
    }
    return names;
}

// Whatever the last test registered or withdrew, the next one starts with the fake.
class RegisterMainWindowFake : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { testsupport::resetMainWindowFake(); }
};

// 0 when the run selected tests and every pattern of its filter selected some; 1 otherwise.
int checkSelection()
{
    const std::string filter = GTEST_FLAG_GET(filter);
    const std::vector<std::string> idle =
        testsupport::patternsSelectingNothing(filter, runnableTestNames());
    for (const std::string& pattern : idle)
        std::fprintf(stderr, "FAIL: the filter pattern \"%s\" selects no test\n", pattern.c_str());
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0)
        std::fprintf(stderr, "FAIL: the filter \"%s\" selects no test: nothing ran\n", filter.c_str());
    return idle.empty() && ::testing::UnitTest::GetInstance()->test_to_run_count() > 0 ? 0 : 1;
}

// The run's scratch folder, removed whole when the run ends. Removed byte by byte, since a test
// may name files in Latin-1, which QDir cannot decode to remove. A program the run starts again
// with the same main() (a death test's child, which dies without cleaning up) makes its own
// folder inside this one, so that it goes with it.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        const QByteArray parent = qgetenv(kVariable);
        const QString base = !parent.isEmpty() && QFileInfo(QFile::decodeName(parent)).isDir()
                                 ? QFile::decodeName(parent)
                                 : QDir::tempPath();
        m_folder.emplace(base + QLatin1Char('/') + QCoreApplication::applicationName()
                         + QStringLiteral("-XXXXXX"));
        m_folder->setAutoRemove(false);
        qputenv(kVariable, QFile::encodeName(m_folder->path()));
    }
    ~ScratchFolder()
    {
        if (m_folder->isValid())
            ::nftw(QFile::encodeName(m_folder->path()).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    QString path() const { return m_folder->path(); }

private:
    static int removeEntry(const char* path, const struct stat*, int, struct FTW*)
    {
        ::remove(path);
        return 0;  // go on with the rest whatever one entry does
    }
    static constexpr const char* kVariable = "BRENLOW_TEST_SCRATCH";
    std::optional<QTemporaryDir> m_folder;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + BRENLOW_TEST_SCREEN_CONFIG);
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    const ScratchFolder scratch;
    testsupport::setScratchFolder(scratch.path());
    settings::useFolder(scratch.path() + QStringLiteral("/settings"));
    apppaths::setUserDataFolder(scratch.path() + QStringLiteral("/userdata"));
    desktop::setRecorder([](const QUrl& url) {
        testsupport::openedUrls().append(url);
        return testsupport::desktopOpens();
    });
    httpget::addModuleFolder(QStringLiteral(BRENLOW_NET_MODULE_DIR));
    app::registerAllWindows();
    ScriptedDialogs fallbackDialogs;  // tests install their own on top of it
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RegisterMainWindowFake);
    const int status = RUN_ALL_TESTS();
    if (GTEST_FLAG_GET(list_tests))
        return status;
    const int selection = checkSelection();
    return status != 0 ? status : selection;
}
