// Writes of the settings store and what lies beside and in its file: a lock file that cannot be
// taken (a link to nothing, one held or left over by a program that cannot be told) never holds
// a write up for long, and a file that cannot be read as settings is never rewritten. Each is
// told to the user once, naming the file; the store keeps what it held.
//
// Every write runs on a thread of its own under a watcher: a write still waiting long after it
// should have given up fails the test, and the watcher then removes the lock file (or lets go
// of the lock) so that the write ends and the run goes on instead of hanging.
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <optional>
#include <vector>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr auto kHangBound = std::chrono::seconds(20);  // only catches a write that never ends

const QString kColours = QStringLiteral("Colours");
const QString kBack = QStringLiteral("backcolor");
const QString kBase = QStringLiteral("BaseFileLoc");

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

bool present(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// A process id that no process has: that of a child that has ended and been waited for.
qint64 endedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Runs `writes` on a thread of its own. When it has not returned within kHangBound, the test
// fails and `release` runs so that the writes can end.
void endsOrIsReleased(const std::function<void()>& writes, const std::function<void()>& release)
{
    auto done = std::async(std::launch::async, writes);
    if (done.wait_for(kHangBound) == std::future_status::ready) {
        done.get();
        return;
    }
    ADD_FAILURE() << "a settings write was still waiting for its lock file";
    release();
    done.get();
}

class SettingsStoreWrites : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::freshFolder(
            QStringLiteral("settings-writes-")
            + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
                  .replace(QLatin1Char('/'), QLatin1Char('-')));
        settings::useFolder(m_folder);
    }
    void TearDown() override { settings::useFolder(testsupport::scratchFolder() + QStringLiteral("/settings")); }

    QString store() const { return m_folder + QStringLiteral("/Brenlow.ini"); }
    QString lock() const { return store() + QStringLiteral(".lock"); }

    QString m_folder;
    ScriptedDialogs dialogs;
};

// ---- the lock file beside the store ------------------------------------------------------------

enum class LockKind { LinkToNothing, Empty, Garbage, HeldHere, GarbageLeftLongAgo, LeftByEndedProgram };

struct LockCase
{
    const char* name;
    LockKind kind;
    const char* told;  // what the notice says about the lock file, after its name; null: stored
};

const LockCase kLockCases[] = {
    {"LinkToNothing", LockKind::LinkToNothing, " is a symbolic link to a file that does not exist, not a plain file."},
    {"Empty", LockKind::Empty, " is held by another program or cannot be used: it was not given up within a second."},
    {"Garbage", LockKind::Garbage, " is held by another program or cannot be used: it was not given up within a second."},
    {"HeldByThisProgram", LockKind::HeldHere, " is held by another program or cannot be used: it was not given up within a second."},
    // Left over long ago, or by a program that has ended: taken over, and the write goes on.
    {"GarbageLeftLongAgo", LockKind::GarbageLeftLongAgo, nullptr},
    {"LeftByAnEndedProgram", LockKind::LeftByEndedProgram, nullptr},
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class SettingsLockFile : public SettingsStoreWrites, public ::testing::WithParamInterface<LockCase>
{
protected:
    // Puts the case's lock file beside the store; a lock held here is kept in m_held.
    void plant(LockKind kind)
    {
        const QByteArray native = QFile::encodeName(lock());
        switch (kind) {
        case LockKind::LinkToNothing:
            ASSERT_EQ(::symlink(QFile::encodeName(m_folder + QStringLiteral("/gone")).constData(), native.constData()), 0);
            break;
        case LockKind::Empty:
            writeFile(lock(), {});
            break;
        case LockKind::Garbage:
        case LockKind::GarbageLeftLongAgo:
            writeFile(lock(), QByteArrayLiteral("\x01\x02 not a lock\n\xff\xfe\n"));
            if (kind == LockKind::GarbageLeftLongAgo) {
                const struct timeval anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
                ASSERT_EQ(::utimes(native.constData(), anHourAgo), 0);
            }
            break;
        case LockKind::HeldHere:
            m_held.emplace(lock());
            ASSERT_TRUE(m_held->tryLock());
            break;
        case LockKind::LeftByEndedProgram:
            writeFile(lock(), QByteArray::number(endedProcessId()) + '\n'
                                  + QCoreApplication::applicationName().toUtf8() + '\n'
                                  + QSysInfo::machineHostName().toUtf8() + '\n');
            break;
        }
    }

    std::optional<QLockFile> m_held;
};

// Two settings written with the lock file there: a lock that can never be taken, or is not
// given up within a moment, stores neither, tells once (naming the setting, the store and the
// lock file) and leaves the store and the lock file as they were; a lock left over long ago or
// by a program that has ended is taken over and both are stored, without a word. No write waits
// for ever, nor the half minute after which a lock file of unknown holder counts as left over.
TEST_P(SettingsLockFile, IsTakenWithinAMomentOrToldOnce)
{
    const LockCase& c = GetParam();
    settings::set(kColours, kBack, QStringLiteral("7"));
    const QByteArray before = contents(store());
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(dialogs.messages().isEmpty());
    plant(c.kind);

    endsOrIsReleased(
        [] {
            settings::set(kBase, kBase, QStringLiteral("/r.txt"));
            settings::set(kColours, kBack, QStringLiteral("255"));
        },
        [this] {
            if (m_held)
                m_held->unlock();
            ::unlink(QFile::encodeName(lock()).constData());
        });

    if (!c.told) {
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(settings::get(kColours, kBack), QStringLiteral("255"));
        EXPECT_EQ(settings::get(kBase, kBase), QStringLiteral("/r.txt"));
        EXPECT_FALSE(present(lock())) << "the lock was not given up";
        return;
    }
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    const QString message = dialogs.messages().front();
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("The setting BaseFileLoc (BaseFileLoc) could not be stored in %1:\r\n").arg(store())))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Its lock file ") + lock() + QLatin1String(c.told)))
        << message.toStdString();
    EXPECT_EQ(contents(store()), before);
    EXPECT_EQ(settings::get(kColours, kBack), QStringLiteral("7"));
    EXPECT_TRUE(settings::get(kBase, kBase).isEmpty());
    EXPECT_TRUE(present(lock())) << "the lock file was removed";
    EXPECT_EQ(dialogs.messages().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsLockFile, ::testing::ValuesIn(kLockCases),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return info.param.name; });

// A lock held by a live holder and not given up: the first write of the run waits its second
// for it, every later one tries it once (two settings stored at a close keep the program
// waiting one second, not two), and takes it once it is free. A new store is waited for anew.
// The waits are the bounds each write gave the lock, as the store reports them, not times.
TEST_F(SettingsStoreWrites, ALockNotGivenUpInTimeIsWaitedForOncePerRun)
{
    std::vector<int> waits;
    settings::watchLockWaits([&waits](int ms) { waits.push_back(ms); });
    struct StopWatching
    {
        ~StopWatching() { settings::watchLockWaits({}); }
    } stopWatching;
    QLockFile held(lock());
    ASSERT_TRUE(held.tryLock());
    const auto writeTwo = [] {
        settings::set(kColours, kBack, QStringLiteral("255"));
        settings::set(kColours, QStringLiteral("bordercolor"), QStringLiteral("0"));
    };
    endsOrIsReleased(writeTwo, [&held] { held.unlock(); });
    EXPECT_EQ(waits, (std::vector<int>{settings::kLockWaitMs, 0}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(settings::get(kColours, kBack).isEmpty());

    held.unlock();  // given up now: taken at once, and stored
    settings::set(kColours, kBack, QStringLiteral("255"));
    EXPECT_EQ(settings::get(kColours, kBack), QStringLiteral("255"));
    EXPECT_EQ(waits, (std::vector<int>{settings::kLockWaitMs, 0, 0}));

    settings::useFolder(m_folder);  // a new run
    ASSERT_TRUE(held.tryLock());
    waits.clear();
    endsOrIsReleased(writeTwo, [&held] { held.unlock(); });
    EXPECT_EQ(waits, (std::vector<int>{settings::kLockWaitMs, 0}));
    EXPECT_EQ(dialogs.messages().size(), 2);
}

// ---- a store that cannot be read -----------------------------------------------------------

// What stands where the store should be.
enum class Planted { Text, Folder, Fifo, Oversized, FolderIsAFile, FolderUnderAFile };

struct UnreadableCase
{
    const char* name;
    Planted planted;
    QByteArray text;  // Text: what the file holds
    const char* why;  // the reason told; %1 is the test's folder
};

const char* const kNotSettings = "Its contents cannot be read as settings, so the file is left as it is.";

const UnreadableCase kUnreadable[] = {
    {"BinaryGarbage", Planted::Text,
     QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1f\xf3\xff", 32), kNotSettings},
    {"AStrayLineInASection", Planted::Text, QByteArrayLiteral("[Colours]\nbackcolor=255\nthis line is no setting\n"),
     kNotSettings},
    {"ASectionNeverClosed", Planted::Text, QByteArrayLiteral("[Colours\nbackcolor=255\n"), kNotSettings},
    {"AFolderInItsPlace", Planted::Folder, {}, "It is a folder, not a plain file."},
    {"AFifoInItsPlace", Planted::Fifo, {}, "It is a FIFO, not a plain file."},
    {"LargerThanAStore", Planted::Oversized, {}, "It is larger than 1 MB."},
    {"ItsFolderIsAPlainFile", Planted::FolderIsAFile, {}, "The folder %1/Brenlow is a plain file, not a folder."},
    {"AFolderAboveItIsAPlainFile", Planted::FolderUnderAFile, {},
     "The folder %1/config is a plain file, not a folder."},
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

// Every entry below `folder` with its kind, and a plain file's bytes (a FIFO is never opened).
QStringList tree(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        out << path.mid(folder.size()) + QLatin1Char(' ') + QString::number(st.st_mode & S_IFMT, 8) + QLatin1Char(' ')
                   + QString::fromLatin1((S_ISREG(st.st_mode) ? contents(path) : QByteArray()).toHex());
    }
    out.sort();
    return out;
}

class UnreadableStore : public SettingsStoreWrites, public ::testing::WithParamInterface<UnreadableCase>
{
protected:
    // Puts the case's file (or what stands in its way) in place; returns the store's folder.
    QString plant(const UnreadableCase& c)
    {
        switch (c.planted) {
        case Planted::Text:
            writeFile(store(), c.text);
            break;
        case Planted::Folder:
            EXPECT_TRUE(QDir().mkdir(store()));
            break;
        case Planted::Fifo:
            EXPECT_EQ(::mkfifo(QFile::encodeName(store()).constData(), 0600), 0);
            break;
        case Planted::Oversized:
            writeFile(store(), QByteArray("[Colours]\nbackcolor=255\n").leftJustified(settings::kMaxFileBytes + 1, '\n'));
            break;
        case Planted::FolderIsAFile:
            writeFile(m_folder + QStringLiteral("/Brenlow"), QByteArrayLiteral("a plain file\n"));
            return m_folder + QStringLiteral("/Brenlow");
        case Planted::FolderUnderAFile:
            writeFile(m_folder + QStringLiteral("/config"), QByteArrayLiteral("a plain file\n"));
            return m_folder + QStringLiteral("/config/Brenlow");
        }
        return m_folder;
    }

    // Runs `calls` on a thread of its own; a read that blocks on a FIFO is let through.
    void endsOrIsFreed(const QString& path, const std::function<void()>& calls)
    {
        endsOrIsReleased(calls, [&path] {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
    }
};

// A store that cannot be read, whatever the reason: reading it gives the defaults and tells
// once, naming the file and why, that the defaults are used and that no setting changed in the
// run is kept; and so it is: the writes that follow store nothing and tell nothing more (a
// report file's location set then is gone at the next start), and leave everything there as it
// was. A write first in a run is told as a setting not stored, for the same reason.
TEST_P(UnreadableStore, TellsOnceThatNoChangeIsKeptAndKeepsNone)
{
    const UnreadableCase& c = GetParam();
    const QString folder = plant(c);
    const QString path = folder + QStringLiteral("/Brenlow.ini");
    const QString why = QString::fromLatin1(c.why).arg(m_folder);
    const QStringList before = tree(m_folder);
    settings::useFolder(folder);

    endsOrIsFreed(path, [] {
        EXPECT_EQ(settings::get(kColours, kBack, QStringLiteral("7")), QStringLiteral("7"));
        settings::set(kBase, kBase, QStringLiteral("/r.txt"));
        settings::set(kColours, kBack, QStringLiteral("0"));
        settings::remove(kColours, kBack);
    });
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("The settings file %1 cannot be read:\r\n%2\r\n\r\nThe program uses its "
                                         "default settings, and no setting changed in this run is kept.")
                              .arg(path, why)});
    EXPECT_EQ(tree(m_folder), before);

    settings::useFolder(folder);  // the next start: nothing of the last run was kept
    endsOrIsFreed(path, [] {
        EXPECT_TRUE(settings::get(kBase, kBase).isEmpty());
        EXPECT_EQ(settings::get(kColours, kBack, QStringLiteral("7")), QStringLiteral("7"));
    });
    EXPECT_EQ(dialogs.messages().size(), 2);

    settings::useFolder(folder);  // a run that writes first
    endsOrIsFreed(path, [] { settings::set(kColours, kBack, QStringLiteral("0")); });
    ASSERT_EQ(dialogs.messages().size(), 3);
    EXPECT_EQ(dialogs.messages().back(),
              QStringLiteral("The setting backcolor (Colours) could not be stored in %1:\r\n%2").arg(path, why));
    EXPECT_EQ(tree(m_folder), before);
}

INSTANTIATE_TEST_SUITE_P(Reasons, UnreadableStore, ::testing::ValuesIn(kUnreadable),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// A change keeps whatever else the file holds, and a store that is a link to a file elsewhere
// is written through the link, which stays.
TEST_F(SettingsStoreWrites, AChangeKeepsWhatElseTheFileHoldsAndItsLink)
{
    const QString real = m_folder + QStringLiteral("/elsewhere.ini");
    writeFile(real, QByteArrayLiteral("[Installation]\nHomepageAddress=http://127.0.0.1/\n\n"
                                      "[Other]\nlist=a, b\n"));
    ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(store()).constData()), 0);
    settings::set(kColours, kBack, QStringLiteral("255"));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(QFileInfo(store()).isSymLink());
    const QByteArray now = contents(real);
    EXPECT_TRUE(now.contains("HomepageAddress=http://127.0.0.1/")) << now.toStdString();
    EXPECT_TRUE(now.contains("list=a, b")) << now.toStdString();
    EXPECT_TRUE(now.contains("[Colours]\nbackcolor=255")) << now.toStdString();
    EXPECT_EQ(settings::get(QStringLiteral("Installation"), QStringLiteral("HomepageAddress")),
              QStringLiteral("http://127.0.0.1/"));
    EXPECT_EQ(settings::get(kColours, kBack), QStringLiteral("255"));
}

// Removing the last setting leaves a file without it, and nothing is told.
TEST_F(SettingsStoreWrites, RemovingTheLastSettingLeavesNoneBehind)
{
    settings::set(kColours, kBack, QStringLiteral("255"));
    settings::remove(kColours, kBack);
    settings::remove(kColours, kBack);
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_FALSE(contents(store()).contains("backcolor")) << contents(store()).toStdString();
    EXPECT_EQ(settings::get(kColours, kBack, QStringLiteral("7")), QStringLiteral("7"));
}

} // namespace
