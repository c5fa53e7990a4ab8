// Every reader of the data file run over the shipped assets/DATAFILE.txt.
#include "content/DataFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace datafile;

namespace {

// Fixture that loads the shipped file in two forms before each test: the raw bytes for checks at
// byte level, and the decoded text from FileText for the readers. A fatal assertion here stops the
// test before its body runs.
class ShippedDataFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString path = testsupport::sourcePath(QStringLiteral("assets/DATAFILE.txt"));
        ASSERT_TRUE(QFileInfo::exists(path)) << "assets/DATAFILE.txt is missing (scripts/build-datafile)";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The raw bytes are kept because the line-break and byte-order-mark checks must see the
        // file before any decoding.
        m_bytes = f.readAll();
        const FileTextResult r = FileText(path);
        ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
        m_text = r.text;
    }

    QByteArray m_bytes;
    QString m_text;
};

} // namespace

TEST_F(ShippedDataFile, LineBreaksAreCrLfOnly)
{
    // Each CR must be followed by LF and each LF preceded by CR; for example "a\r\nb\n" fails at
    // index 4 as a lone LF.
    for (qsizetype i = 0; i < m_bytes.size(); ++i) {
        const char c = m_bytes[i];
        if (c == '\r') {
            ASSERT_TRUE(i + 1 < m_bytes.size() && m_bytes[i + 1] == '\n') << "lone CR at " << i;
        } else if (c == '\n') {
            ASSERT_TRUE(i > 0 && m_bytes[i - 1] == '\r') << "lone LF at " << i;
        }
    }
    // EF BB BF is the UTF-8 byte-order mark.
    EXPECT_FALSE(m_bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
}

TEST_F(ShippedDataFile, EveryTopicListIsWellFormedAndEveryTitleHasItsText)
{
    QSet<QString> seen;
    // `seen` lives outside the code loop, so a title that appears in two different topic lists
    // fails here.
    for (const char* code : kTopicCodes) {
        const QString c = QString::fromLatin1(code);
        const QStringList captions = topicMenuCaptions(m_text, c);
        const QStringList titles = topicTitles(m_text, c);
        EXPECT_GE(titles.size(), 6) << code;
        EXPECT_LE(titles.size(), 12) << code;
        // Well formed: the blank item 0, the titles, the blank surplus item.
        EXPECT_EQ(captions.size(), titles.size() + 2) << code;
        EXPECT_TRUE(captions.front().isEmpty() && captions.back().isEmpty()) << code;
        for (const QString& title : titles) {
            const std::string t = title.toStdString();
            EXPECT_FALSE(seen.contains(title)) << "title in two lists: " << t;
            seen.insert(title);
            EXPECT_EQ(title, title.trimmed()) << t;
            // The heading is the title's second occurrence; its text is what the window shows.
            const qsizetype entry = m_text.indexOf(title);
            const qsizetype heading = m_text.indexOf(title, entry + title.size());
            ASSERT_GT(heading, entry) << "no heading for " << t;
            // mid(heading - 2, size + 4) takes the two characters on each side of the heading; for
            // a 5-letter title at 100 that is mid(98, 9), which must read CR LF, the title, CR LF.
            EXPECT_TRUE(m_text.mid(heading - 2, title.size() + 4)
                        == QStringLiteral("\r\n") + title + QStringLiteral("\r\n"))
                << "heading not alone on its line: " << t;
            const QString shown = topicText(m_text, title);
            const QString expectedStart = title + QStringLiteral("\r\n\r\n");
            EXPECT_TRUE(shown.startsWith(expectedStart)) << t;
            const QString body = shown.mid(expectedStart.size()).trimmed();
            // The body must hold at least 120 words split on runs of whitespace, and it must not
            // contain the closing XXX marker in any letter case.
            EXPECT_GE(body.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size(), 120) << t;
            EXPECT_FALSE(body.contains(QLatin1String("XXX"), Qt::CaseInsensitive)) << t;
        }
    }
}

TEST_F(ShippedDataFile, EighteenCaseStudies)
{
    const QStringList titles = caseStudyTitles(m_text);
    ASSERT_GE(titles.size(), 18);
    for (int i = 0; i < 18; ++i)
        EXPECT_FALSE(titles[i].trimmed().isEmpty()) << "case study " << i;
    if (titles.size() > 18) {
        EXPECT_TRUE(titles[18].isEmpty()) << "the hidden 19th button gets no title";
    }
}

TEST_F(ShippedDataFile, DemoSectionHasText)
{
    EXPECT_FALSE(demoSection(m_text).trimmed().isEmpty());
    const qsizetype demo = m_text.indexOf(QString::fromLatin1(kDemoStart));
    // The demo must start after the case-study list ends.
    EXPECT_GT(demo, m_text.indexOf(QString::fromLatin1(kCaseStudyEnd)));
}

TEST_F(ShippedDataFile, NotebookSectionsAndTheClosingSentinel)
{
    // The file's last start token belongs to no category, so no real section is lost.
    QStringList starts;
    // Start tokens are gathered in file order, so starts.back() is the last one in the file.
    for (const QString& token : notebookTokens(m_text)) {
        if (isSectionStartToken(token))
            starts << token;
    }
    ASSERT_FALSE(starts.isEmpty());
    for (const char* code : kCategoryCodes)
        EXPECT_FALSE(starts.back().contains(QString::fromLatin1(code))) << starts.back().toStdString();
    // A non-empty text shows that the sentinel has its end token.
    EXPECT_FALSE(sectionText(m_text, starts.back()).isEmpty()) << "the sentinel is closed";

    const QStringList index = sectionIndex(m_text);
    // The index is every start token less the last, so it is one shorter; the shipped file also
    // has no repeats.
    EXPECT_EQ(index.size(), starts.size() - 1);
    EXPECT_EQ(QSet<QString>(index.begin(), index.end()).size(), index.size()) << "no repeats";
    int categoriesWithSections = 0;
    for (const char* code : kCategoryCodes) {
        const QStringList sections = categorySections(index, QString::fromLatin1(code));
        if (!sections.isEmpty())
            ++categoriesWithSections;
        for (const QString& token : sections) {
            const QString text = sectionText(m_text, token);
            EXPECT_FALSE(sectionTitle(text).trimmed().isEmpty()) << token.toStdString();
        }
    }
    EXPECT_GT(categoriesWithSections, 0);
}

// The shipped file is whole; cut short at any line end it is damaged.
TEST_F(ShippedDataFile, IsWholeAndEveryCutOfItIsDamaged)
{
    // damage gives an empty string for a whole file and a non-empty description otherwise.
    EXPECT_EQ(damage(m_text), QString());
    QList<qsizetype> lineEnds;
    for (qsizetype at = m_text.indexOf(QLatin1String("\r\n")); at >= 0;
         at = m_text.indexOf(QLatin1String("\r\n"), at + 2))
        lineEnds << at + 2;
    // Having more than 100 line ends keeps the step of lineEnds.size() / 60 at 1 or more.
    ASSERT_GT(lineEnds.size(), 100);
    lineEnds.removeLast();  // the whole file
    // About 60 cuts spread over the file, and the last line away.
    const qsizetype step = lineEnds.size() / 60;
    // Cuts start half a step in; with 600 line ends, step is 10 and the cuts fall at indexes 5, 15
    // and so on up to 595.
    for (qsizetype i = step / 2; i < lineEnds.size(); i += step)
        EXPECT_NE(damage(m_text.left(lineEnds[i])), QString()) << "cut at " << lineEnds[i];
    // Cutting at the last remaining line end drops the final line; chopped(3) removes the last CR
    // LF and one more character.
    EXPECT_NE(damage(m_text.left(lineEnds.back())), QString());
    EXPECT_NE(damage(m_text.chopped(3)), QString());
}
