// The save helper: a file is replaced whole or not at all, with the reason on failure. A full
// disk is simulated by the helper's write limit, which cuts writes short as a full
// filesystem does.
#include "platform/SafeSave.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class SafeSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::freshFolder(
            QStringLiteral("safesave-")
            + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_target = m_folder + QStringLiteral("/old.flc");
    }
    void TearDown() override
    {
        safesave::testing::setWriteLimit(-1);
        safesave::testing::setChmodError(0);
    }
    QStringList files() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }

    QString m_folder, m_target;
};

TEST_F(SafeSaveTest, ReplacesTheFileWholeAndKeepsItsPermissions)
{
    writePlain(m_target, QByteArray(5000, 'o'));
    QFile::setPermissions(m_target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(safesave::writeFile(m_target, "new"), QString());
    EXPECT_EQ(readBytes(m_target), "new");
    EXPECT_EQ(files(), QStringList{"old.flc"});
    EXPECT_EQ(QFile::permissions(m_target) & 0x0FFF,  // user, group, other
              QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
}

// However early the disk fills up, the old file keeps every byte, the temporary file goes
// and the reason is the system's.
TEST_F(SafeSaveTest, FullDiskAtAnyPointLeavesTheOldFileByteForByte)
{
    const QByteArray old = QByteArray(3000, 'o') + "end";
    const QByteArray fresh(10000, 'n');
    for (const qint64 limit : {0LL, 1LL, 4096LL, 8192LL, 9999LL}) {
        writePlain(m_target, old);
        safesave::testing::setWriteLimit(limit);
        const QString error = safesave::writeFile(m_target, fresh);
        safesave::testing::setWriteLimit(-1);
        EXPECT_TRUE(error.contains(QStringLiteral("No space left on device"))) << limit << ": "
                                                                            << error.toStdString();
        EXPECT_EQ(readBytes(m_target), old) << limit;
        EXPECT_EQ(files(), QStringList{"old.flc"}) << limit;
    }
}

TEST_F(SafeSaveTest, StreamedWritesAreCheckedAgainstTheExpectedSize)
{
    writePlain(m_target, "old");
    safesave::SaveFile file(m_target);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("12345"));
    EXPECT_FALSE(file.commit(10)) << "fewer bytes than announced";
    EXPECT_FALSE(file.errorString().isEmpty());
    EXPECT_EQ(readBytes(m_target), "old");
    EXPECT_EQ(files(), QStringList{"old.flc"});
}

TEST_F(SafeSaveTest, CancelAndDestructionLeaveNoTemporaryFile)
{
    {
        safesave::SaveFile file(m_target);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("half"));
        EXPECT_EQ(files().size(), 1);  // the temporary file
    }
    EXPECT_TRUE(files().isEmpty());
}

// Saving over a symbolic link saves through it, as editors do: the file the link leads to
// (through a chain of links, or the file a dangling link names) gets the new bytes, its
// temporary file lives beside it, and the link stays a link.
TEST_F(SafeSaveTest, SavingOverASymbolicLinkReplacesTheFileItLeadsTo)
{
    const QString other = testsupport::freshFolder(QStringLiteral("safesave-link-target"));
    const QString real = other + QStringLiteral("/real.flc");
    const struct
    {
        const char* name;
        QStringList links;  // m_target -> links[0] -> ... -> the last, which is the file
        bool fileExists;
    } cases[] = {
        {"relative link beside the file", {QStringLiteral("near.flc")}, true},
        {"absolute link to another folder", {real}, true},
        {"chain of two links", {QStringLiteral("hop.flc"), real}, true},
        {"dangling link", {real}, false},
    };
    for (const auto& c : cases) {
        for (const QString& name : QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(m_folder + QLatin1Char('/') + name);
        QFile::remove(real);
        QString from = m_target;
        for (const QString& to : c.links) {
            ASSERT_TRUE(QFile::link(to, from)) << c.name;
            from = QDir::isAbsolutePath(to) ? to : m_folder + QLatin1Char('/') + to;
        }
        const QString file = from;
        if (c.fileExists) {
            writePlain(file, "old chart");
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        }
        EXPECT_EQ(safesave::writeFile(m_target, "new chart"), QString()) << c.name;
        EXPECT_TRUE(QFileInfo(m_target).isSymLink()) << c.name;
        EXPECT_EQ(QFileInfo(m_target).symLinkTarget(), QFileInfo(c.links[0]).isAbsolute()
                                                           ? c.links[0]
                                                           : m_folder + QLatin1Char('/') + c.links[0])
            << c.name;
        EXPECT_EQ(readBytes(file), "new chart") << c.name;
        EXPECT_FALSE(QFileInfo(file).isSymLink()) << c.name;
        if (c.fileExists) {
            EXPECT_EQ(QFile::permissions(file) & 0x0FFF, QFile::ReadUser | QFile::WriteUser) << c.name;
        }
        // No temporary file left anywhere: the links and the file alone.
        QStringList expected{QStringLiteral("old.flc")};
        for (const QString& to : c.links) {
            if (!QDir::isAbsolutePath(to))
                expected << to;
        }
        expected.sort();
        EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System), expected)
            << c.name;
        EXPECT_EQ(QDir(other).entryList(QDir::Files | QDir::Hidden).size(), file == real ? 1 : 0)
            << c.name;
    }
}

// Links that go round in a loop are refused with the system's reason; nothing is written.
TEST_F(SafeSaveTest, LinksInALoopGiveAReason)
{
    const QString other = m_folder + QStringLiteral("/other.flc");
    ASSERT_TRUE(QFile::link(other, m_target));
    ASSERT_TRUE(QFile::link(m_target, other));
    const QString error = safesave::writeFile(m_target, "x");
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2)
        << "the two links alone";
    EXPECT_TRUE(QFileInfo(m_target).isSymLink());
}

// A place that cannot take the file is named with what stands in the way: a folder that is not
// there, or a file where the path needs a folder (at the file's folder or further up).
TEST_F(SafeSaveTest, UnwritablePlacesGiveAReason)
{
    const QString plain = m_folder + QStringLiteral("/notes.txt");
    writePlain(plain, "notes");
    const struct
    {
        QString target;
        QString reason;
    } cases[] = {
        {m_folder + QStringLiteral("/no/such/x.flc"),
         QStringLiteral("The folder %1/no/such does not exist.").arg(m_folder)},
        {plain + QStringLiteral("/x.flc"), plain + QStringLiteral(" is a plain file, not a folder.")},
        {plain + QStringLiteral("/below/x.flc"), plain + QStringLiteral(" is a plain file, not a folder.")},
        {m_folder, QStringLiteral("It is a folder.")},
        {QString(), QStringLiteral("No file name was given.")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(safesave::writeFile(c.target, "x"), c.reason) << c.target.toStdString();
    }
    EXPECT_EQ(readBytes(plain), "notes");
    EXPECT_EQ(files(), QStringList{"notes.txt"});
}

// A file nobody may write (mode 444 in a writable folder) is not replaced: it is read-only,
// and keeps its bytes and mode; a failed change of the new file's permissions fails the save.
TEST_F(SafeSaveTest, ReadOnlyFilesAndFailedPermissionsLeaveTheOldFile)
{
    writePlain(m_target, "old bytes");
    ASSERT_TRUE(QFile::setPermissions(m_target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString error = safesave::writeFile(m_target, "new bytes");
    EXPECT_TRUE(error.contains(QStringLiteral("read-only"))) << error.toStdString();
    EXPECT_EQ(readBytes(m_target), "old bytes");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(m_target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);

    ASSERT_TRUE(QFile::setPermissions(m_target, QFile::ReadOwner | QFile::WriteOwner));
    safesave::testing::setChmodError(EPERM);
    const QString chmodError = safesave::writeFile(m_target, "new bytes");
    EXPECT_TRUE(chmodError.contains(QStringLiteral("permissions"))) << chmodError.toStdString();
    EXPECT_TRUE(chmodError.contains(QStringLiteral("Operation not permitted"))) << chmodError.toStdString();
    EXPECT_EQ(readBytes(m_target), "old bytes");
    EXPECT_EQ(files(), QStringList{"old.flc"});
}

} // namespace
