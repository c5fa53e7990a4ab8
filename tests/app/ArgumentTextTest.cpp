// The command line as start-up reads it: the arguments after the program's name as one text,
// and a chart named after "/o" found by its name whatever encoding the name was written in.
#include "support/TestSupport.h"

#include "app/Startup.h"
#include "chart/ChartFile.h"
#include "platform/AppPaths.h"
#include "platform/PlainFile.h"
#include "workspace/MainLayout.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QString textOf(std::vector<QByteArray> args)
{
    std::vector<char*> argv;
    for (QByteArray& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return startup::argumentText(int(args.size()), argv.data());
}

} // namespace

TEST(ArgumentText, TheArgumentsAfterTheProgramsNameAreJoinedBySpaces)
{
    EXPECT_EQ(textOf({"brenlow"}), QString());
    EXPECT_EQ(textOf({"brenlow", "/o", "/home/me/my chart.flc"}), QStringLiteral("/o /home/me/my chart.flc"));
    EXPECT_EQ(textOf({"brenlow", "/o", "/home/me/Gr\xc3\xbcn.flc"}),
              QStringLiteral("/o /home/me/Gr") + QChar(0xfc) + QStringLiteral("n.flc"));
}

// A chart whose name is in Latin-1 (not UTF-8), in a folder of the same kind: "/o" opens it.
TEST(ArgumentText, AChartNamedInLatin1IsFoundByItsName)
{
    const plainfile::ReadResult shipped =
        plainfile::read(apppaths::programFolder() + QStringLiteral("/PerceptionMap.flc"), -1);
    ASSERT_TRUE(shipped.ok()) << shipped.reason.toStdString();
    const QByteArray folder = QFile::encodeName(testsupport::freshFolder(QStringLiteral("argument-text")))
                              + "/\xe9t\xe9";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const QByteArray chart = folder + "/Gr\xfcn chart.flc";
    const int fd = ::open(chart.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, shipped.bytes.constData(), size_t(shipped.bytes.size())), shipped.bytes.size());
    ::close(fd);

    const std::optional<QString> path = mainlayout::chartFromCommandLine(textOf({"brenlow", "/o", chart}));
    ASSERT_TRUE(path.has_value());
    const chartfile::ReadResult read = chartfile::readChartFile(*path);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.records.size(), 9);
}
