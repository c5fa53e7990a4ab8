// The shared reading of DATAFILE.txt: readers in a row share one decoding, yet each sees what
// a fresh read of the file gives.
#include "content/DataFileNotice.h"
#include "platform/AppPaths.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class SharedDataFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::freshFolder(QStringLiteral("datafile-shared"));
        apppaths::setProgramFolder(m_folder);
        datafilenotice::reset();
    }
    void TearDown() override
    {
        apppaths::setProgramFolder(QString());
        datafilenotice::reset();
    }
    void write(const QByteArray& bytes) const
    {
        QFile f(apppaths::dataFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QString m_folder;
};

TEST_F(SharedDataFile, ReadersInARowShareOneText)
{
    write("header\r\nbody \x93quoted\x94\r\n");
    const datafile::FileTextResult first = datafilenotice::readDataFile(nullptr);
    const datafile::FileTextResult second = datafilenotice::readDataFile(nullptr);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(second.text, first.text);
    EXPECT_EQ(second.text.constData(), first.text.constData());  // one decoding
    EXPECT_EQ(first.text, QStringLiteral("header\r\nbody \u201Cquoted\u201D\r\n"));
}

TEST_F(SharedDataFile, EachReaderSeesTheFileAsItIsNow)
{
    // Changed between two readers, by a table of changes: same size, other size, damaged,
    // gone. No event-loop pass in between (the shared text would still be kept).
    struct Case
    {
        const char* name;
        std::optional<QByteArray> bytes;  // nullopt: the file is removed
        bool ok;
        QString text;
    };
    const Case cases[] = {
        {"same size", QByteArray("header\r\nBODY\r\n"), true, QStringLiteral("header\r\nBODY\r\n")},
        {"other size", QByteArray("header\r\nlonger body\r\n"), true, QStringLiteral("header\r\nlonger body\r\n")},
        {"damaged", QByteArray("no line breaks"), false, QString()},
        {"removed", std::nullopt, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("header\r\nbody\r\n");
        ASSERT_TRUE(datafilenotice::readDataFile(nullptr).ok());
        if (c.bytes)
            write(*c.bytes);
        else
            ASSERT_TRUE(QFile::remove(apppaths::dataFilePath()));
        const datafile::FileTextResult now = datafilenotice::readDataFile(nullptr);
        EXPECT_EQ(now.ok(), c.ok);
        EXPECT_EQ(now.text, c.text);
    }
}

TEST_F(SharedDataFile, NotKeptPastTheNextEventLoopPass)
{
    write("header\r\nbody\r\n");
    const QString first = datafilenotice::readDataFile(nullptr).text;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QString second = datafilenotice::readDataFile(nullptr).text;
    EXPECT_EQ(second, first);
    EXPECT_NE(second.constData(), first.constData());  // decoded afresh
}

} // namespace
