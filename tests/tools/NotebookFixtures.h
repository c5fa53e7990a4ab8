#pragma once
// Fixtures of the notebook and case-study bar tests: a program folder with a data file written
// from lines (CR LF, Windows-1252), its own per-user data folder, scripted dialogs and a main
// window stand-in whose file dialog answers from a queue.
#include "platform/AppPaths.h"
#include "platform/Cp1252.h"
#include "platform/SettingsStore.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "content/DataFileNotice.h"

#include <QDir>
#include <QFile>
#include <QQueue>
#include <QStringList>
#include <gtest/gtest.h>

namespace fixtures {

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// The lines joined with CR LF, each line ended by one.
inline QByteArray crlfFile(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return cp1252::encode(text);
}

// Each test gets its own program folder, user data folder and settings, and a clean record
// of opened files.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString name = QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()).replace('/', '_');
        m_folder = testsupport::freshFolder(QStringLiteral("tools-") + name);
        m_program = m_folder + QStringLiteral("/program");
        m_userData = m_folder + QStringLiteral("/userdata");
        QDir().mkpath(m_program);
        m_savedUserData = apppaths::userDataFolder();
        apppaths::setProgramFolder(m_program);
        apppaths::setUserDataFolder(m_userData);
        settings::remove(QString::fromLatin1(settings::kBaseFileLoc),
                         QString::fromLatin1(settings::kBaseFileLoc));
        settings::remove(QString::fromLatin1(settings::kInstallSection),
                         QString::fromLatin1(settings::kCaseStudyBaseUrl));
        datafilenotice::reset();
        testsupport::openedUrls().clear();
    }
    void TearDown() override
    {
        apppaths::setProgramFolder({});
        apppaths::setUserDataFolder(m_savedUserData);
    }

    void writeDataFile(const QStringList& lines)
    {
        writeBytes(m_program + QStringLiteral("/DATAFILE.txt"), crlfFile(lines));
    }
    void useShippedDataFile()
    {
        QFile::copy(testsupport::sourcePath(QStringLiteral("assets/DATAFILE.txt")),
                    m_program + QStringLiteral("/DATAFILE.txt"));
    }
    QStringList openedFiles() const
    {
        QStringList out;
        for (const QUrl& url : testsupport::openedUrls())
            out << url.toLocalFile();
        return out;
    }

    ScriptedDialogs dialogs;
    testsupport::FakeMainWindow& services = testsupport::mainWindowFake();
    QString m_folder, m_program, m_userData, m_savedUserData;
};

} // namespace fixtures
