// Runs every file of the fuzz corpora through its target's body.
#include "FuzzBodies.h"
#include "FuzzFormulaBody.h"
#include "FuzzScriptBody.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Body = void (*)(const std::uint8_t*, std::size_t);

int replay(const QString& corpus, Body body)
{
    const QDir dir(QStringLiteral(BRENLOW_FUZZ_CORPUS) + QLatin1Char('/') + corpus);
    int count = 0;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << name.toStdString();
            continue;
        }
        const QByteArray bytes = f.readAll();
        SCOPED_TRACE(name.toStdString());
        body(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
             static_cast<std::size_t>(bytes.size()));
        ++count;
    }
    return count;
}

} // namespace

TEST(FuzzCorpusReplay, ChartFile)
{
    EXPECT_GT(replay(QStringLiteral("chartfile"), &fuzzbodies::chartFile), 0);
}

TEST(FuzzCorpusReplay, DataFile)
{
    EXPECT_GT(replay(QStringLiteral("datafile"), &fuzzbodies::dataFile), 0);
}

TEST(FuzzCorpusReplay, Formula)
{
    EXPECT_GT(replay(QStringLiteral("formula"), &fuzzbodies::formula), 0);
}

TEST(FuzzCorpusReplay, Script)
{
    EXPECT_GT(replay(QStringLiteral("script"), &fuzzbodies::script), 0);
}
