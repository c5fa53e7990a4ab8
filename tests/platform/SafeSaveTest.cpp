// The save helper: a file is replaced whole or not at all, with the reason on failure. A full
// disk is simulated by the helper's write limit, which cuts writes short as a full
// filesystem does.
#include "platform/SafeSave.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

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
    void TearDown() override { safesave::testing::setWriteLimit(-1); }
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

TEST_F(SafeSaveTest, UnwritablePlacesGiveAReason)
{
    EXPECT_FALSE(safesave::writeFile(m_folder + QStringLiteral("/no/such/x.flc"), "x").isEmpty());
    EXPECT_FALSE(safesave::writeFile(m_folder, "x").isEmpty()) << "a folder";
    EXPECT_FALSE(safesave::writeFile(QString(), "x").isEmpty());
}

} // namespace
