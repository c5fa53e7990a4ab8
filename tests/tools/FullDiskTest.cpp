// Writers of ours on a real full filesystem: a 64 KB tmpfs mounted for the test, which needs
// root with the right to mount (make test runs as root); without it the test fails rather than
// pass untried. The other full-disk tests simulate the filesystem with the save helper's write
// limit.
#include "chart/ChartFile.h"
#include "platform/SafeSave.h"
#include "support/TestSupport.h"
#include "tools/notebook/ReportFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // An unreadable or vanished file gives a marker text rather than empty bytes, so it cannot
    // compare equal to an empty expected content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

class FullDiskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Naming the folder after the test gives each test its own fresh, empty mount point.
        m_folder = testsupport::freshFolder(
            QStringLiteral("tmpfs-")
            + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Without root, or if the mount call fails, FAIL() records the failure and returns from
        // SetUp, so m_mounted stays false and TearDown leaves the folder alone.
        if (::geteuid() != 0
            || ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       "size=64k,mode=0700") != 0)
            FAIL() << "cannot mount a tmpfs on " << m_folder.toStdString() << ": " << std::strerror(errno)
                   << " (this test needs root with the right to mount, as make test runs)";
        m_mounted = true;
    }
    void TearDown() override
    {
        // If a plain unmount fails, for example because the mount is still busy, a lazy detach is
        // tried instead.
        if (m_mounted && ::umount(QFile::encodeName(m_folder).constData()) != 0)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    // Takes every free byte of the filesystem.
    void fill()
    {
        const QByteArray path = QFile::encodeName(m_folder + QStringLiteral("/filler"));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray block(4096, 'f');
        // Whole 4096-byte blocks are written until a write fails; then single bytes take up the
        // remainder smaller than a block, so no free byte is left.
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
    }
    QStringList files() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }

    QString m_folder;
    bool m_mounted = false;
};

TEST_F(FullDiskTest, ChartSaveOnAFullDiskKeepsTheOldFile)
{
    const QString path = m_folder + QStringLiteral("/old.flc");
    chartfile::ShapeRecord node;
    node.width = 71;
    node.height = 34;
    node.title = QStringLiteral("Start");
    ASSERT_EQ(chartfile::writeChartFile(path, {node}), QString());
    const QByteArray before = readBytes(path);
    fill();
    // After fill, a thousand records cannot fit, so the save has to fail while writing.
    const QList<chartfile::ShapeRecord> big(1000, node);
    const QString error = chartfile::writeChartFile(path, big);
    EXPECT_TRUE(error.contains(QStringLiteral("No space left on device"))) << error.toStdString();
    EXPECT_EQ(readBytes(path), before);
    // Only the filler and the old file remain, which shows the failed save left no temporary file
    // behind.
    EXPECT_EQ(files(), (QStringList{"filler", "old.flc"}));
}

TEST_F(FullDiskTest, ReportAppendOnAFullDiskKeepsTheReport)
{
    const QString path = m_folder + QStringLiteral("/report.txt");
    ASSERT_TRUE(report::append(path, QStringLiteral("first")).ok);
    const QByteArray before = readBytes(path);
    fill();
    // With the disk already full, the 20000 characters cannot be appended; the report must keep
    // exactly its earlier bytes.
    const report::Result r = report::append(path, QString(20000, QLatin1Char('x')));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.reason.contains(QStringLiteral("No space left on device"))) << r.reason.toStdString();
    EXPECT_EQ(readBytes(path), before);
}

} // namespace
