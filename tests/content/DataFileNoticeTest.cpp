// The start-up readers' shared read of DATAFILE.txt: every call reads the file afresh and sees
// what it holds now; only the decoding of unchanged bytes is shared.
#include "content/DataFileNotice.h"
#include "platform/AppPaths.h"
#include "platform/Cp1252.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class DataFileNoticeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::freshFolder(QStringLiteral("datafile-notice"));
        apppaths::setProgramFolder(m_folder);
        datafilenotice::reset();
    }
    void TearDown() override
    {
        datafilenotice::reset();
        apppaths::setProgramFolder(QString());
    }
    void write(const QByteArray& bytes)
    {
        QFile f(m_folder + QStringLiteral("/DATAFILE.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QString m_folder;
    ScriptedDialogs m_dialogs;
};

TEST_F(DataFileNoticeTest, UnchangedBytesShareOneDecoding)
{
    write("head\r\nSTRATEGYZZZ1\r\nA\r\nSTRATEGYZZZ1E\r\nA\r\nThe text of A.\r\nXXX\r\n");
    const datafile::FileTextResult first = datafilenotice::readDataFile(nullptr);
    const datafile::FileTextResult second = datafilenotice::readDataFile(nullptr);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(second.text, first.text);
    EXPECT_TRUE(second.text.isSharedWith(first.text));
    EXPECT_TRUE(m_dialogs.calls.isEmpty());
}

// A rewrite of the same size at once after a read (no time stamp tells them apart) is read as
// it now is; so are a damaged file after a good one and a good one after a damaged one.
TEST_F(DataFileNoticeTest, EveryReadSeesTheFileAsItIsNow)
{
    // Files of several read pieces (64 KB each), with high bytes on both sides of a piece edge.
    QByteArray large = "one\r\n";
    while (large.size() < 200 * 1024)
        large += "The quick brown fox \x80\x93 jumps\r\n";
    QByteArray changedLate = large;
    changedLate[changedLate.size() - 5] = '\x9c';
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool ok;
    } steps[] = {
        {"first", "one\r\nAAAA\r\n", true},
        {"same size", "one\r\nBBBB\r\n", true},
        {"high bytes", "one\r\n\x80\x81\xff\r\n", true},
        {"one high byte changed", "one\r\n\x80\x81\xfe\r\n", true},
        {"larger than a piece", large, true},
        {"one byte changed in the last piece", changedLate, true},
        {"damaged", "one\nBBBB\n", false},
        {"good again", "one\r\nBBBB\r\n", true},
        {"gone", {}, false},
    };
    for (const auto& s : steps) {
        if (QByteArray(s.name) == "gone")
            QFile::remove(m_folder + QStringLiteral("/DATAFILE.txt"));
        else
            write(s.bytes);
        const datafile::FileTextResult r = datafilenotice::readDataFile(nullptr);
        EXPECT_EQ(r.ok(), s.ok) << s.name;
        EXPECT_EQ(r.text, s.ok ? cp1252::decode(s.bytes) : QString()) << s.name;
    }
    EXPECT_EQ(m_dialogs.calls.size(), 1) << "one message for the run";
}

// A read started at start-up on a thread of its own: its reader gets the file as it is when it
// reads, whatever happened to the file in between, and unchanged bytes are not decoded again.
TEST_F(DataFileNoticeTest, APrefetchedReadIsTheFileAsItIsWhenRead)
{
    const QByteArray good = "one\r\nAAAA\r\n";
    const QByteArray other = "one\r\nBBBB\r\n";
    const QByteArray damaged = "one\nBBBB\n";
    const QByteArray gone = "(gone)";
    const struct
    {
        const char* name;
        QByteArray atPrefetch;
        QByteArray atRead;
        bool ok;
    } cases[] = {
        {"unchanged", good, good, true},
        {"rewritten at the same size", good, other, true},
        {"damaged since", good, damaged, false},
        {"mended since", damaged, good, true},
        {"made since", gone, good, true},
        {"gone since", good, gone, false},
    };
    const QString path = m_folder + QStringLiteral("/DATAFILE.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        datafilenotice::reset();
        m_dialogs.calls.clear();
        const auto put = [&](const QByteArray& bytes) {
            if (bytes == gone)
                QFile::remove(path);
            else
                write(bytes);
        };
        put(c.atPrefetch);
        datafilenotice::prefetch();
        datafilenotice::finishPrefetch();
        put(c.atRead);
        const datafile::FileTextResult r = datafilenotice::readDataFile(nullptr);
        EXPECT_EQ(r.ok(), c.ok);
        EXPECT_EQ(r.text, c.ok ? cp1252::decode(c.atRead) : QString());
        EXPECT_EQ(m_dialogs.calls.size(), c.ok ? 0 : 1);
        if (QByteArray(c.name) == "unchanged") {
            const datafile::FileTextResult again = datafilenotice::readDataFile(nullptr);
            EXPECT_TRUE(again.text.isSharedWith(r.text));
        }
    }
}

} // namespace
