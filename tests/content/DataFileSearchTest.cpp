// The readers find markers, separators and section tokens with whole-text searches and look
// character by character only where those land. Each is checked here against the plain
// definition it must agree with, over hand-picked edge cases and many generated texts.
#include "content/DataFile.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <random>

using namespace datafile;

namespace {

// Texts over a small alphabet that is mostly separators and the letters the readers look for,
// so that every placement of them (first, last, doubled, CR without LF) comes up.
QStringList generatedTexts(const char* alphabet, int count, int maxLength)
{
    std::mt19937 random(20240611);
    const QString letters = QString::fromLatin1(alphabet);
    std::uniform_int_distribution<int> pick(0, int(letters.size()) - 1);
    std::uniform_int_distribution<int> length(0, maxLength);
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        QString text;
        for (int n = length(random); n > 0; --n)
            text += letters[pick(random)];
        texts << text;
    }
    return texts;
}

// What the readers' cuts are defined as: CR LF pairs become ',', then the text splits at ','.
QStringList splitByDefinition(const QString& text)
{
    if (text.isEmpty())
        return {};
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(",")).split(QLatin1Char(','));
}

// The section index as defined: every start token among all the tokens, less the last one.
QStringList indexByDefinition(const QString& text)
{
    QStringList index;
    for (const QString& token : notebookTokens(text)) {
        if (isSectionStartToken(token))
            index << token;
    }
    if (!index.isEmpty())
        index.removeLast();
    return index;
}

const QStringList kEdgeTexts = {
    QString(), QStringLiteral(","), QStringLiteral("\r\n"), QStringLiteral("\r"),
    QStringLiteral("\n"), QStringLiteral("a\rb\nc"), QStringLiteral("\r\r\n"),
    QStringLiteral("\r\n\n"), QStringLiteral(",\r\n,"), QStringLiteral("a,"),
    QStringLiteral("a\r\n"), QStringLiteral("a\r"), QStringLiteral("\r\na"),
    QStringLiteral("xxx"), QStringLiteral("xx"), QStringLiteral("axx"), QStringLiteral("aXxX"),
    QStringLiteral("xXx7 xxXE"), QStringLiteral("PROCXXX01\rHRXXX02"),
    QStringLiteral("PROCXXX01\nHRXXX02 x"), QStringLiteral("a\r\nprocxxx1\r\nb,HRxXx2,c"),
    QStringLiteral("XXXXXXXX"), QStringLiteral("xxxE xxx  xxxe ,XXX1,"),
    QStringLiteral("1XXX 2XXX"), QStringLiteral("AXXX\r\n"), QStringLiteral("AXXX\r"),
    // Tokens of mixed case between every kind of separator, around the "XXX" the index
    // looks for.
    QStringLiteral("a PROCXXX01,b\r\nxxx\r\nHrXxX02\rtail\nmore SUPPCHXXX03\r\n\r\nLASTXXX9"),
    QStringLiteral("\r\nxxxx\r\r\nQXXX1\n\r\n,XXXE xXx7, ,"), QStringLiteral("XXX01"),
    QStringLiteral("no tokens at all\r\n"),
};

// The edge cases above and generated texts over `alphabet`.
QStringList edgeAndGeneratedTexts(const char* alphabet, int count, int maxLength)
{
    return kEdgeTexts + generatedTexts(alphabet, count, maxLength);
}

} // namespace

TEST(DataFileSearch, SplitLinesFollowsItsDefinition)
{
    for (const QString& text : edgeAndGeneratedTexts("a,\r\n", 3000, 24))
        EXPECT_EQ(splitLines(text), splitByDefinition(text)) << text.toStdString();
}

TEST(DataFileSearch, SectionTitleIsTheSecondPiece)
{
    for (const QString& text : edgeAndGeneratedTexts("ab,\r\n", 3000, 16)) {
        const QStringList pieces = splitByDefinition(text);
        const QString expected = pieces.size() >= 2 ? pieces[1] : QString();
        EXPECT_EQ(sectionTitle(text), expected) << text.toStdString();
    }
}

TEST(DataFileSearch, SectionIndexFollowsItsDefinition)
{
    for (const QString& text : edgeAndGeneratedTexts("xXxaE ,\r\n", 5000, 30))
        EXPECT_EQ(sectionIndex(text), indexByDefinition(text)) << text.toStdString();
}

// A topic list, the case-study list, the demo and a notebook section with their markers
// missing, at the very start or the very end, or with lines broken by CR alone.
TEST(DataFileSearch, MarkersAtTheEdgesOfTheText)
{
    EXPECT_EQ(topicMenuCaptions(QStringLiteral("LOGISTICSZZZ1"), QStringLiteral("LOGISTICS")),
              QStringList{QString()});
    EXPECT_EQ(topicMenuCaptions(QStringLiteral("LOGISTICSZZZ1E"), QStringLiteral("LOGISTICS")),
              QStringList{QString()});
    EXPECT_EQ(topicMenuCaptions(QStringLiteral("LOGISTICSZZZ1\r\nA\rB\r\nLOGISTICSZZZ1E"),
                                QStringLiteral("LOGISTICS")),
              (QStringList{"", "A\rB", ""}));
    EXPECT_EQ(topicMenuCaptions(QStringLiteral("LOGISTICSZZZ1\r\nA\r\nB\r\nLOGISTICSZZZ1ELOGISTICSZZZ1"),
                                QStringLiteral("LOGISTICS")),
              (QStringList{"", "A", "B", ""}));
    EXPECT_EQ(caseStudyTitles(QStringLiteral("CASESTUDIESLISTAAAA\r\nOne\r\nCASESTUDIESLISTAAAAE")),
              (QStringList{"One", ""}));
    EXPECT_TRUE(caseStudyTitles(QStringLiteral("CASESTUDIESLISTAAAA\r\nOne\r\nCASESTUDIESLISTAAAA"))
                    .isEmpty());
    EXPECT_EQ(demoSection(QStringLiteral("tavrintavrio")), QString());
    EXPECT_EQ(demoSection(QStringLiteral("Hello\rthere tavrio")), QStringLiteral("Hello\rthere "));

    const struct
    {
        const char* name;
        const char* file;
        const char* token;
        const char* text;
    } sections[] = {
        {"at the very end", "HRXXX01\r\nTitle\r\nHRXXX01E", "HRXXX01", "\r\nTitle\r\n"},
        {"end marker missing", "HRXXX01\r\nTitle\r\n", "HRXXX01", ""},
        {"end marker only ahead", "HRXXX01E HRXXX01 body", "HRXXX01", ""},
        {"start marker missing", "body HRXXX01E", "HRXXX01", ""},
        {"other letter case is another token", "hrxxx01 a HRXXX01E", "HRXXX01", ""},
        {"empty section", "HRXXX01HRXXX01E", "HRXXX01", ""},
    };
    for (const auto& c : sections) {
        EXPECT_EQ(sectionText(QString::fromLatin1(c.file), QString::fromLatin1(c.token)),
                  QString::fromLatin1(c.text))
            << c.name;
    }
}

// Every byte decodes to its Windows-1252 character; the five bytes the code page leaves
// unassigned decode to the C1 control of the same value. Encoding gives every byte back.
TEST(DataFileSearch, EveryByteDecodesToItsWindows1252Character)
{
    const char16_t c1Range[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    const QString text = cp1252::decode(bytes);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        const char16_t expected = b >= 0x80 && b <= 0x9F ? c1Range[b - 0x80] : char16_t(b);
        EXPECT_EQ(text[b].unicode(), expected) << "byte " << b;
    }
    EXPECT_EQ(cp1252::encode(text), bytes);
    EXPECT_EQ(cp1252::decode(bytes.constData(), 0), QString());
    EXPECT_EQ(cp1252::decode(bytes.constData() + 0x93, 1), QString(QChar(0x201C)));
}
