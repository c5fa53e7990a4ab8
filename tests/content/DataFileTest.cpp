// The data-file reader: FileText, ExtractSection and the cuts every reader takes.
#include "content/DataFile.h"
#include "support/DataFileCases.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace datafile;

namespace {

// Writes raw bytes into a fresh scratch file and returns its path.
QString writeBytes(const QString& name, const QByteArray& bytes)
{
    // Each name gets its own fresh folder, so tests do not see one another's files; the path is
    // that folder followed by the name.
    const QString path = testsupport::freshFolder(QStringLiteral("datafile-") + name)
                         + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// The order matters: '\n' turns into CR LF first, and only then does '~' become a lone LF.
// Reversed, every '~' would end up as CR LF. For example, "a\nb~c" becomes "a\r\nb\nc".
QString crlf(const char* text)
{
    // Test data is written with '\n' for CR LF and '~' for a lone LF.
    return QString::fromLatin1(text)
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
        .replace(QLatin1Char('~'), QLatin1Char('\n'));
}

} // namespace

// ---- FileText -----------------------------------------------------------------------------

TEST(DataFileText, MissingFileFailsWithError53AndCreatesNothing)
{
    const QString path = testsupport::freshFolder(QStringLiteral("datafile-missing"))
                         + QStringLiteral("/DATAFILE.txt");
    // A missing file must report the not-found code, name the path in its text, and leave no file
    // behind.
    const FileTextResult r = FileText(path);
    EXPECT_EQ(r.error, kErrFileNotFound);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.errorText.contains(path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(DataFileText, EmptyFileGivesEmptyText)
{
    const FileTextResult r = FileText(writeBytes(QStringLiteral("empty.txt"), {}));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.text, QString());
}

TEST(DataFileText, FolderIsAReadFailure)
{
    // A folder exists but cannot be read as a file, so it gives the read-failure code, not the
    // not-found one.
    const FileTextResult r = FileText(testsupport::freshFolder(QStringLiteral("datafile-dir")));
    EXPECT_EQ(r.error, kErrReadFailed);
}

// A damaged data file fails as a missing one does, with a text naming the file and what is
// wrong with it, and gives no text.
TEST(DataFileText, DamagedDataFileFailsNamingWhatIsWrong)
{
    // For every damaged case, the result has the damaged code, a text naming both the path and the
    // case's reason, and no text.
    for (const testsupport::DamagedDataFile& c : testsupport::damagedDataFiles()) {
        const QString path = writeBytes(QStringLiteral("DATAFILE.txt"), c.bytes);
        const FileTextResult r = ReadDataFile(path);
        EXPECT_EQ(r.error, kErrDamaged) << c.name;
        EXPECT_TRUE(r.errorText.contains(path)) << c.name;
        EXPECT_TRUE(r.errorText.contains(QLatin1String(c.reason))) << c.name << ": "
                                                                   << r.errorText.toStdString();
        EXPECT_TRUE(r.text.isEmpty()) << c.name;
    }
    const QString good = writeBytes(QStringLiteral("DATAFILE.txt"), testsupport::wellFormedDataFile());
    EXPECT_TRUE(ReadDataFile(good).ok()) << ReadDataFile(good).errorText.toStdString();
    // At the section bound the file is still read; the damaged table holds one section more.
    const QString atBound = writeBytes(QStringLiteral("DATAFILE.txt"),
                                       testsupport::withNotebookSections(kMaxSections));
    EXPECT_TRUE(ReadDataFile(atBound).ok()) << ReadDataFile(atBound).errorText.toStdString();
    // The index leaves out the last start token, so kMaxSections sections give kMaxSections - 1
    // entries.
    EXPECT_EQ(sectionIndex(ReadDataFile(atBound).text).size(), kMaxSections - 1);
    // A small file with no lists, sections or demo, holding a tab and byte 0x93, is still
    // accepted.
    const QString small = writeBytes(QStringLiteral("DATAFILE.txt"), "Brenlow data\r\n\tA\x93\r\n");
    EXPECT_TRUE(ReadDataFile(small).ok());
    // A path that does not exist gives not-found rather than damaged.
    EXPECT_EQ(ReadDataFile(good + QStringLiteral(".missing")).error, kErrFileNotFound);
}

// A start token inside a line is a word of the text, not a section, and needs no end token;
// one on a line of its own does. Lists and texts are checked only where they are present.
TEST(DataFileText, StructureIsCheckedOnlyWherePartsArePresent)
{
    const struct
    {
        const char* name;
        const char* text;
        // An empty reason means damage must return an empty string for that text.
        const char* reason;  // "" for none
    } cases[] = {
        {"header only", "Brenlow data\n", ""},
        {"tokens inside lines", "see PROCXXX1 and HRXXX2\nHRXXX1 HRXXX2\n", ""},
        {"lower-case token alone", "procxxx1\nText\n", ""},
        {"section alone without end", "HRXXX01\nTitle\n", "HRXXX01 has no end token"},
        {"end token before its start", "HRXXX01E\nHRXXX01\nTitle\n", "HRXXX01 has no end token"},
        {"demo without end", "tavrin\ndemo\n", "demo section has no end marker tavrio"},
        {"demo end alone", "demo\ntavrio\n", "demo section has no start marker tavrin"},
        {"title repeated in two lists",
         "LOGISTICSZZZ1\nA\nLOGISTICSZZZ1E\nCHANGEZZZ1\nA\nCHANGEZZZ1E\nA\nText\nXXX\n", ""},
        {"list of blanks", "LOGISTICSZZZ1\n\n\nLOGISTICSZZZ1E\n", ""},
    };
    for (const auto& c : cases) {
        // damage is called on the text directly, with no file involved.
        const QString wrong = damage(crlf(c.text));
        if (*c.reason == 0)
            EXPECT_EQ(wrong, QString()) << c.name;
        else
            EXPECT_TRUE(wrong.contains(QLatin1String(c.reason))) << c.name << ": " << wrong.toStdString();
    }
}

TEST(DataFileText, BytesAreWindows1252AndLineBreaksStayAsTheyAre)
{
    // 0x80 is the euro sign and 0x93 the left double quotation mark; no BOM is looked for.
    static const char raw[] = "\x80 \x93quoted\r\nlone\rcr\nlf\xe9";
    // sizeof raw - 1 drops the terminating NUL, so the bytes are exactly the literal.
    const QByteArray bytes(raw, sizeof raw - 1);
    const FileTextResult r = FileText(writeBytes(QStringLiteral("cp1252.txt"), bytes));
    ASSERT_TRUE(r.ok());
    // The lone CR and lone LF come through decoding unchanged; only the bytes change to
    // characters.
    EXPECT_EQ(r.text, QStringLiteral(u"\u20AC \u201Cquoted\r\nlone\rcr\nlf\u00E9"));
}

// ---- ExtractSection -----------------------------------------------------------------------

TEST(DataFileExtractSection, CutsAtFirstMarkers)
{
    // Each case gives the three parts. before is the text ahead of the START marker, or empty when
    // there is none. between runs up to the first END after START. rest is what follows. Markers
    // match in exact letter case only.
    const struct
    {
        const char* name;
        const char* text;
        const char* before;
        const char* between;
        const char* rest;
    } cases[] = {
        {"both markers", "abcSTARTmidENDtail", "abc", "mid", "tail"},
        {"start missing", "abcENDtail", "", "abc", "tail"},
        {"end missing", "abcSTARTmid", "abc", "", "mid"},
        {"both missing", "abcmidtail", "", "", "abcmidtail"},
        {"other letter case", "abcstartmidENDtail", "", "abcstartmid", "tail"},
        {"end only ahead of start", "ENDabcSTARTmid", "ENDabc", "", "mid"},
        {"start twice", "aSTARTbSTARTcENDd", "a", "bSTARTc", "d"},
        {"empty text", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // With START missing, all the text up to END counts as between; with END missing, between
        // is empty and rest is everything after START.
        const Section s = ExtractSection(QString::fromLatin1(c.text), QStringLiteral("START"),
                                         QStringLiteral("END"));
        EXPECT_EQ(s.before, QString::fromLatin1(c.before)) << c.name;
        EXPECT_EQ(s.between, QString::fromLatin1(c.between)) << c.name;
        EXPECT_EQ(s.rest, QString::fromLatin1(c.rest)) << c.name;
    }
}

// ---- topic lists --------------------------------------------------------------------------

TEST(DataFileTopicList, MenuCaptionsFollowTheListBody)
{
    // A list gives a caption for item 0, which is any text after the start marker on its line,
    // then one caption per CR LF line, then a surplus item that copies item 0. A list that is
    // missing, empty, or broken only by LF gives the single blank item.
    const struct
    {
        const char* name;
        QString file;
        QStringList captions;
    } cases[] = {
        {"well formed: blank item 0, titles, blank surplus item",
         crlf("head\nLOGISTICSZZZ1\nAlpha\nBeta Gamma\nLOGISTICSZZZ1E\n"),
         {"", "Alpha", "Beta Gamma", ""}},
        {"a comma splits a line into two items",
         crlf("LOGISTICSZZZ1\nAlpha,Beta\nLOGISTICSZZZ1E"), {"", "Alpha", "Beta", ""}},
        {"blanks at either end are kept", crlf("LOGISTICSZZZ1\n Alpha \nLOGISTICSZZZ1E"),
         {"", " Alpha ", ""}},
        {"a title on the end marker's line is lost",
         crlf("LOGISTICSZZZ1\nAlpha\nBetaLOGISTICSZZZ1E"), {"", "Alpha", ""}},
        {"text after the start marker captions item 0 and the surplus item",
         crlf("LOGISTICSZZZ1Intro\nAlpha\nLOGISTICSZZZ1E"), {"Intro", "Alpha", "Intro"}},
        {"one line break: the surplus item copies the empty template",
         crlf("LOGISTICSZZZ1Only\nLOGISTICSZZZ1E"), {"Only", ""}},
        {"LF-only breaks do not split", crlf("LOGISTICSZZZ1~Alpha~Beta~LOGISTICSZZZ1E"), {""}},
        {"missing list", crlf("OPERATIONSZZZ1\nAlpha\nOPERATIONSZZZ1E"), {""}},
        {"empty body", crlf("LOGISTICSZZZ1LOGISTICSZZZ1E"), {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(topicMenuCaptions(c.file, QStringLiteral("LOGISTICS")), c.captions) << c.name;
}

TEST(DataFileTopicList, TitlesLeaveOutBlankItems)
{
    const QString file = crlf("CHANGEZZZ1\nOne\n\nTwo\nCHANGEZZZ1E\n");
    // topicTitles keeps the list's order but drops the blank line between One and Two.
    EXPECT_EQ(topicTitles(file, QStringLiteral("CHANGE")), (QStringList{"One", "Two"}));
}

// ---- topic texts --------------------------------------------------------------------------

TEST(DataFileTopicText, ShownTextForEachEdgeCase)
{
    // L and E are plain lines standing for the list markers. The searches are plain substring
    // matches, so a short title found inside a longer one ahead of it takes that longer one's
    // lines as its heading and text.
    const struct
    {
        const char* name;
        const char* file;
        const char* title;
        const char* shown;
    } cases[] = {
        {"well formed", "h\nL\nAlpha\nE\nAlpha\nline one\nline two\nXXX\n", "Alpha",
         "Alpha\n\nline one\nline two\n"},
        {"text on the closing line is not shown", "L\nAlpha\nE\nAlpha\nline\ntailXXX\n",
         "Alpha", "Alpha\n\nline\n"},
        {"no XXX after the heading", "L\nAlpha\nE\nAlpha\nline\n", "Alpha", "Alpha\n"},
        {"title without a heading", "L\nAlpha\nE\nmore\nXXX\n", "Alpha", "Alpha\n~E\nmore\n"},
        {"short title inside a longer one listed ahead",
         "L\nRisk Map\nRisk\nE\nRisk Map\nmap text\nXXX\nRisk\nrisk text\nXXX\n", "Risk",
         "Risk\n\nE\nRisk Map\nmap text\n"},
        {"blanks are part of the title", "L\n Alpha \nE\n Alpha \ntext\nXXX\n", " Alpha ",
         " Alpha \n\ntext\n"},
        {"title gone from the file", "L\nBeta\nE\nBeta\ntext\nXXX\n", "Alpha", "Alpha\n"},
        {"title at the very end", "L\nAlpha", "Alpha", "Alpha\n"},
    };
    for (const auto& c : cases) {
        // The file and the expected text both go through crlf, so '\n' in these cases means CR LF
        // and '~' means a lone LF.
        EXPECT_EQ(topicText(crlf(c.file), QString::fromLatin1(c.title)), crlf(c.shown))
            << c.name;
    }
    // An empty title gives empty text.
    EXPECT_EQ(topicText(crlf("Alpha\nAlpha\nx\nXXX"), QString()), QString()) << "empty title";
}

TEST(DataFileTopicText, ShortTitleListedFirstFindsItsOwnHeading)
{
    // "Risk Map" shows "map text": its own entry is its first occurrence.
    const QString file = crlf("L\nRisk\nRisk Map\nE\nRisk\nrisk\nXXX\nRisk Map\nmap text\nXXX\n");
    // "Risk Map" has only one occurrence in the list and then one as a heading, so it finds its
    // own lines even though "Risk" is listed ahead of it.
    EXPECT_EQ(topicText(file, QStringLiteral("Risk Map")), crlf("Risk Map\n\nmap text\n"));
}

// ---- case studies -------------------------------------------------------------------------

TEST(DataFileCaseStudies, EntriesCaptionButtonsFromZero)
{
    // Titles are numbered from button 0. The start marker's line is skipped and a title on the end
    // marker's line is kept. A blank line keeps its place. Without CR LF pairs, or without the
    // list, there are no titles.
    const struct
    {
        const char* name;
        QString file;
        QStringList titles;
    } cases[] = {
        {"well formed: the start marker's line is skipped",
         crlf("CASESTUDIESLISTAAAA\nOne\nTwo\nCASESTUDIESLISTAAAAE\n"), {"One", "Two", ""}},
        {"a title on the end marker's line is used",
         crlf("CASESTUDIESLISTAAAA\nOne\nTwoCASESTUDIESLISTAAAAE"), {"One", "Two"}},
        {"an empty line keeps its place", crlf("CASESTUDIESLISTAAAA\nOne\n\nThree\nCASESTUDIESLISTAAAAE"),
         {"One", "", "Three", ""}},
        {"a comma splits", crlf("CASESTUDIESLISTAAAAskip\nA,B\nCASESTUDIESLISTAAAAE"),
         {"A", "B", ""}},
        {"missing list", crlf("One\nTwo\n"), {}},
        {"LF only", QStringLiteral("CASESTUDIESLISTAAAA\nOne\nTwo\nCASESTUDIESLISTAAAAE"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(caseStudyTitles(c.file), c.titles) << c.name;
}

TEST(DataFileCaseStudies, TwentiethTitleIsIgnored)
{
    QString file = QStringLiteral("CASESTUDIESLISTAAAA");
    // Twenty titles are written, and only the first kCaseStudyButtons are kept; the last one kept
    // is "Study 19".
    for (int i = 1; i <= 20; ++i)
        file += QStringLiteral("\r\nStudy %1").arg(i);
    file += QStringLiteral("\r\nCASESTUDIESLISTAAAAE");
    const QStringList titles = caseStudyTitles(file);
    ASSERT_EQ(titles.size(), kCaseStudyButtons);
    EXPECT_EQ(titles.front(), QStringLiteral("Study 1"));
    EXPECT_EQ(titles.back(), QStringLiteral("Study 19"));
}

// ---- demo and notebook --------------------------------------------------------------------

TEST(DataFileDemo, BetweenTheSmallLetterMarkers)
{
    // The text between the lower-case markers includes the CR LFs around it; markers in capitals
    // are not found.
    EXPECT_EQ(demoSection(crlf("x\ntavrin\nHello\ntavrio\n")), crlf("\nHello\n"));
    EXPECT_EQ(demoSection(QStringLiteral("TAVRIN Hello TAVRIO")), QString());
}

TEST(DataFileNotebook, TokensSplitAtCrLfBlanksAndCommasInCapitals)
{
    // Tokens are split at CR LF, blanks and commas, then put in capitals. A lone CR or LF does not
    // split, and two blanks give an empty token between them.
    EXPECT_EQ(notebookTokens(QStringLiteral("ab cd,ef\r\ngh\rij\nkl")),
              (QStringList{"AB", "CD", "EF", "GH\rIJ\nKL"}));
    EXPECT_EQ(notebookTokens(QStringLiteral("a  b")), (QStringList{"A", "", "B"}));
    EXPECT_TRUE(notebookTokens(QString()).isEmpty());
}

TEST(DataFileNotebook, StartTokens)
{
    const struct
    {
        const char* token;
        bool start;
    } cases[] = {{"PROCXXX01", true}, {"PROCXXX01E", false}, {"XXX", false},
                 {"ABCXXXD", true}, {"PROC01", false}, {"XXXX", true}};
    // By these cases, a token ending in E is not a start token, and neither is a bare XXX, while
    // XXXX and ABCXXXD are.
    for (const auto& c : cases)
        EXPECT_EQ(isSectionStartToken(QString::fromLatin1(c.token)), c.start) << c.token;
}

TEST(DataFileNotebook, IndexLeavesOutTheLastSectionAndKeepsRepeats)
{
    const QString file = crlf("PROCXXX01\nBuying, intro\nPROCXXX01E\nhrxxx01 text\n"
                              "PROCXXX01\nZZLASTXXX00\nEnd\nZZLASTXXX00E\n");
    // The lower-case hrxxx01 is found in capitals, PROCXXX01 appears twice because repeats are
    // kept, and the last start token ZZLASTXXX00 is left out.
    EXPECT_EQ(sectionIndex(file), (QStringList{"PROCXXX01", "HRXXX01", "PROCXXX01"}));
    EXPECT_TRUE(sectionIndex(QStringLiteral("nothing here")).isEmpty());
}

TEST(DataFileNotebook, ThirteenthSectionOfACategoryIsIgnored)
{
    QStringList index;
    // Tokens are two-digit numbers padded with zeros; PROCXXX01 is put among them to check that
    // other categories are filtered out.
    for (int i = 1; i <= 13; ++i)
        index << QStringLiteral("HRXXX%1").arg(i, 2, 10, QLatin1Char('0'));
    index.insert(3, QStringLiteral("PROCXXX01"));
    const QStringList hr = categorySections(index, QStringLiteral("HRXXX"));
    ASSERT_EQ(hr.size(), kSectionsPerCategory);
    // Only the first kSectionsPerCategory HR tokens are kept, so the list ends at HRXXX12 and
    // HRXXX13 is dropped.
    EXPECT_EQ(hr.back(), QStringLiteral("HRXXX12"));
}

TEST(DataFileNotebook, SectionExtentAndTitle)
{
    const QString file = crlf("PROCXXX01\nsupplier choice, part one\nbody\nPROCXXX01E\n");
    const QString text = sectionText(file, QStringLiteral("PROCXXX01"));
    // The section text runs from just after the start token up to its end token, keeping the CR
    // LFs.
    EXPECT_EQ(text, crlf("\nsupplier choice, part one\nbody\n"));
    // The title is the second piece, cut at the comma; properCase capitalizes each word and keeps
    // blanks and tabs as they are.
    EXPECT_EQ(sectionTitle(text), QStringLiteral("supplier choice"));
    EXPECT_EQ(properCase(sectionTitle(text)), QStringLiteral("Supplier Choice"));
    EXPECT_EQ(sectionTitle(QStringLiteral("no break at all")), QString());
    EXPECT_EQ(sectionText(file, QStringLiteral("HRXXX01")), QString()) << "missing token";
    EXPECT_EQ(properCase(QStringLiteral("mIXED  case\tWORDS")), QStringLiteral("Mixed  Case\tWords"));
}
