// Files that are not what they seem: FIFOs, devices behind symbolic links and unwritable stores.
// Every reader and writer refuses them at once with the reason; nothing blocks. A call that
// blocks is freed by opening the FIFO's other end after a while, so a fault fails the test
// instead of hanging it.
#include "platform/AppPaths.h"
#include "platform/PlainFile.h"
#include "platform/SettingsStore.h"
#include "support/BlockingFiles.h"
#include "support/TestSupport.h"
#include "content/DataFile.h"
#include "content/DataFileNotice.h"
#include "tools/notebook/ReportFile.h"
#include "chart/ChartFile.h"

#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString fifoIn(const QString& folder, const char* name)
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

QString linkToZero(const QString& folder, const char* name)
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    EXPECT_EQ(::symlink("/dev/zero", QFile::encodeName(path).constData()), 0);
    return path;
}

// Runs `call`, which must return within seconds even with `fifo` named by its path. When it
// does not, both ends of the FIFO are opened to free it and the test fails.
void returnsAtOnce(const QString& fifo, const std::function<void()>& call)
{
    auto done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        done.get();
        return;
    }
    ADD_FAILURE() << "blocked on " << fifo.toStdString();
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    done.wait();
    ::close(reader);
    ::close(writer);
}

} // namespace

TEST(PlainFile, FifosDevicesAndFoldersAreRefusedWithTheirKind)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("plainfile-kinds"));
    const struct
    {
        QString path;
        const char* kind;
    } cases[] = {
        {fifoIn(folder, "pipe"), "a FIFO"},
        {linkToZero(folder, "zero"), "a device"},
        {folder, "a folder"},
    };
    for (const auto& c : cases) {
        returnsAtOnce(c.path, [&c] {
            const plainfile::ReadResult r = plainfile::read(c.path, 1 << 20);
            EXPECT_EQ(r.status, plainfile::Status::NotPlain) << c.path.toStdString();
            EXPECT_TRUE(r.reason.contains(QLatin1String(c.kind))) << r.reason.toStdString();
            EXPECT_TRUE(r.bytes.isEmpty());
            const plainfile::Opened w = plainfile::open(c.path, O_WRONLY | O_APPEND | O_CREAT);
            EXPECT_EQ(w.fd, -1);
            EXPECT_EQ(w.status, plainfile::Status::NotPlain);
        });
    }
}

TEST(PlainFile, AFileIsReadWholeUpToItsBoundAndNotPastIt)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("plainfile-bound"));
    const QString path = folder + QStringLiteral("/f.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1000, 'x'));
    f.close();
    EXPECT_EQ(plainfile::read(path, 1000).bytes, QByteArray(1000, 'x'));
    EXPECT_EQ(plainfile::read(path, 999).status, plainfile::Status::TooLarge);
    EXPECT_EQ(plainfile::read(path, -1).bytes.size(), 1000);
    EXPECT_EQ(plainfile::read(folder + QStringLiteral("/none"), 10).status, plainfile::Status::Missing);
}

// A data file that is a FIFO or a link to /dev/zero gets the one data-file message, at once
// and without memory growing: the bound holds for whatever the path names.
TEST(PlainFile, DataFileThatIsNoPlainFileGetsTheDataFileMessage)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("plainfile-datafile"));
    for (const QString& path : {fifoIn(folder, "DATAFILE-pipe.txt"), linkToZero(folder, "DATAFILE-zero.txt")}) {
        returnsAtOnce(path, [&path] {
            const datafile::FileTextResult r = datafile::ReadDataFile(path);
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(r.errorText.contains(path)) << r.errorText.toStdString();
            EXPECT_TRUE(r.errorText.contains(QStringLiteral("not a plain file"))) << r.errorText.toStdString();
            EXPECT_TRUE(r.text.isEmpty());
        });
    }
}

// At start-up: one message, and the readers go on without the data file.
TEST(PlainFile, StartUpWithADataFileFifoTellsOnceAndGoesOn)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("plainfile-startup"));
    const QString fifo = fifoIn(folder, "DATAFILE.txt");
    ScriptedDialogs dialogs;
    apppaths::setProgramFolder(folder);
    datafilenotice::reset();
    returnsAtOnce(fifo, [] {
        EXPECT_FALSE(datafilenotice::readDataFile(nullptr).ok());
        EXPECT_FALSE(datafilenotice::readDataFile(nullptr).ok());
    });
    apppaths::setProgramFolder(QString());
    datafilenotice::reset();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("a FIFO, not a plain file")));
}

TEST(PlainFile, ChartThatIsAFifoIsRefusedAtOnce)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("plainfile-chart"));
    const QString fifo = fifoIn(folder, "chart.flc");
    returnsAtOnce(fifo, [&fifo] {
        const chartfile::ReadResult r = chartfile::readChartFile(fifo);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.contains(QStringLiteral("a FIFO"))) << r.error.toStdString();
    });
}

// "Append to Analysis, Report or Presentation" with a FIFO as the report: refused with the
// reason, never blocking in open().
TEST(PlainFile, ReportFileThatIsAFifoOrDeviceIsRefused)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("plainfile-report"));
    for (const QString& path : {fifoIn(folder, "report.txt"), linkToZero(folder, "zero.txt")}) {
        returnsAtOnce(path, [&path] {
            const report::Result appended = report::append(path, QStringLiteral("An entry"));
            EXPECT_FALSE(appended.ok);
            EXPECT_TRUE(appended.reason.contains(QStringLiteral("not a plain file")))
                << appended.reason.toStdString();
            EXPECT_FALSE(report::createIfMissing(path).ok);
        });
    }
}

// Where nothing of ours may be written: a FIFO or a device, directly or behind a link (even a
// dangling one), and any place among the system's devices in /dev or on the kernel's file
// systems. Only the verdicts are asked here: nothing is written anywhere.
TEST(PlainFile, WriteTargetsThatAreNoPlainFileOrAmongTheSystemsFilesAreRefused)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("plainfile-write-targets"));
    const QString plain = folder + QStringLiteral("/plain.flc");
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString toNull = folder + QStringLiteral("/null.flc");
    ASSERT_EQ(::symlink("/dev/null", QFile::encodeName(toNull).constData()), 0);
    const QString intoDev = folder + QStringLiteral("/dangling.flc");
    ASSERT_EQ(::symlink("/dev/brenlow-no-such-file.flc", QFile::encodeName(intoDev).constData()), 0);
    const QString device = QStringLiteral("It is a device, not a plain file.");
    const QString inDev = QStringLiteral("It lies in /dev, the system's device folder");
    const struct
    {
        QString path;
        QString reason;  // the start of it; "" when the place may be written
    } cases[] = {
        {QStringLiteral("/dev/null"), device},
        {QStringLiteral("/dev/brenlow-no-such-file.flc"), inDev},
        {QStringLiteral("/dev/no-such-folder/x.flc"), inDev},
        {QStringLiteral("/dev"), QStringLiteral("It is a folder, not a plain file.")},
        {toNull, device},
        {intoDev, inDev},
        {fifoIn(folder, "pipe.flc"), QStringLiteral("It is a FIFO, not a plain file.")},
        {QStringLiteral("/proc/self/comm"), QStringLiteral("It lies on the kernel's proc file system")},
        {QStringLiteral("/sys/brenlow.flc"), QStringLiteral("It lies on the kernel's sysfs file system")},
        {plain, QString()},
        {folder + QStringLiteral("/new.flc"), QString()},
        {folder + QStringLiteral("/no/such/folder/new.flc"), QString()},
    };
    for (const auto& c : cases) {
        const QString why = plainfile::writeTargetReason(c.path);
        if (c.reason.isEmpty())
            EXPECT_EQ(why, QString()) << c.path.toStdString();
        else
            EXPECT_TRUE(why.startsWith(c.reason)) << c.path.toStdString() << ": " << why.toStdString();
    }
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// ---- the settings store ----------------------------------------------------------------------

class SettingsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::freshFolder(
            QStringLiteral("settings-")
            + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { settings::useFolder(testsupport::scratchFolder() + QStringLiteral("/settings")); }

    QString m_folder;
    ScriptedDialogs dialogs;
};

// A store that is a FIFO is neither read (the defaults are used) nor written; the user is told
// once.
TEST_F(SettingsStoreTest, AStoreThatIsAFifoIsToldOnceAndNeverBlocks)
{
    settings::useFolder(m_folder);
    const QString fifo = fifoIn(m_folder, "Brenlow.ini");
    returnsAtOnce(fifo, [] {
        EXPECT_EQ(settings::get(QStringLiteral("Colours"), QStringLiteral("backcolor"), QStringLiteral("7")),
                  QStringLiteral("7"));
        settings::set(QStringLiteral("Colours"), QStringLiteral("backcolor"), QStringLiteral("255"));
        settings::set(QStringLiteral("Colours"), QStringLiteral("bordercolor"), QStringLiteral("0"));
    });
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().contains(fifo)) << dialogs.messages().front().toStdString();
    EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("a FIFO")));
}

// A write of the store takes a lock file beside it, and reads one that is there already: a
// FIFO there is told once, with its kind, and nothing is written or blocks; reading the store
// goes on. The FIFO lets a reader through (and goes), so a fault fails instead of hanging.
TEST_F(SettingsStoreTest, ALockFileThatIsAFifoIsToldOnceAndNothingBlocks)
{
    settings::useFolder(m_folder);
    settings::set(QStringLiteral("Colours"), QStringLiteral("backcolor"), QStringLiteral("7"));
    const QString lock = m_folder + QStringLiteral("/Brenlow.ini.lock");
    const BlockingFiles blocking(m_folder, {QStringLiteral("Brenlow.ini.lock")}, {});
    settings::set(QStringLiteral("BaseFileLoc"), QStringLiteral("BaseFileLoc"), QStringLiteral("/r.txt"));
    settings::set(QStringLiteral("Colours"), QStringLiteral("backcolor"), QStringLiteral("255"));
    EXPECT_EQ(blocking.opened(), QStringList()) << "the lock file was opened";
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString message = dialogs.messages().front();
    EXPECT_TRUE(message.contains(QStringLiteral("The setting BaseFileLoc (BaseFileLoc) could not be stored")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Its lock file %1 is a FIFO, not a plain file.").arg(lock)))
        << message.toStdString();
    EXPECT_EQ(settings::get(QStringLiteral("Colours"), QStringLiteral("backcolor")), QStringLiteral("7"));
    EXPECT_TRUE(settings::get(QStringLiteral("BaseFileLoc"), QStringLiteral("BaseFileLoc")).isEmpty());
}

// A store in a place that cannot take a file: the first setting that is not stored is named,
// with the file and why, once; a good store afterwards stores and says nothing.
TEST_F(SettingsStoreTest, ASettingThatCannotBeStoredIsNamedOnce)
{
    const QString blocker = m_folder + QStringLiteral("/plain");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    settings::useFolder(blocker + QStringLiteral("/settings"));  // under a plain file
    settings::set(QStringLiteral("BaseFileLoc"), QStringLiteral("BaseFileLoc"), QStringLiteral("/r.txt"));
    settings::set(QStringLiteral("Colours"), QStringLiteral("backcolor"), QStringLiteral("255"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString message = dialogs.messages().front();
    EXPECT_TRUE(message.contains(QStringLiteral("The setting BaseFileLoc (BaseFileLoc) could not be stored")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\r\nThe folder %1 is a plain file, not a folder.").arg(blocker)))
        << message.toStdString();

    settings::useFolder(m_folder);
    settings::set(QStringLiteral("Colours"), QStringLiteral("backcolor"), QStringLiteral("255"));
    EXPECT_EQ(settings::get(QStringLiteral("Colours"), QStringLiteral("backcolor")), QStringLiteral("255"));
    EXPECT_EQ(dialogs.messages().size(), 1);
}
