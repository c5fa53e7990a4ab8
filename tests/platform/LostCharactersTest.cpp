// The one wording of what a Windows-1252 file could not hold, after a chart is saved and after a
// notebook entry is appended: the places named, how many more, long names cut, and the
// characters themselves.
#include "platform/Cp1252.h"
#include "platform/LostCharacters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using lostcharacters::Place;

const lostcharacters::Written kChart = {QStringLiteral("The flowchart was saved"),
                                        QStringLiteral("a chart file"), QStringLiteral("saved"),
                                        QStringLiteral("node")};
const lostcharacters::Written kReport = {
    QStringLiteral("The text was added to the report file /home/user/report.txt"),
    QStringLiteral("a report file"), QStringLiteral("written"), QStringLiteral("worksheet")};

const QString kChartFirst = QStringLiteral(
    "The flowchart was saved, but a chart file holds Western European (Windows-1252) characters "
    "only: the others were saved as \"?\".\n");

QList<Place> nodes(int count)
{
    QList<Place> places;
    for (int n = 1; n <= count; ++n)
        places.append({QStringLiteral("Node %1").arg(n), QStringLiteral("N%1").arg(n),
                       QStringLiteral("caption")});
    return places;
}

QString namedNodes(int count)
{
    QString lines;
    for (int n = 1; n <= count; ++n)
        lines += QStringLiteral("\nNode %1 \"N%1\": caption").arg(n);
    return lines;
}

} // namespace

TEST(LostCharacters, MessageNamesAFewPlacesThenCountsTheRest)
{
    const QString forty(40, QLatin1Char('t'));
    const QString emoji = QStringLiteral("📈");  // one character, two halves
    const struct
    {
        const char* name;
        lostcharacters::Written written;
        QList<Place> places;
        qsizetype count;  // -1: as many as `places`
        QString expected;
    } cases[] = {
        {"nothing lost", kChart, {}, -1, QString()},
        {"a chart's two nodes",
         kChart,
         {{"Node 2", QStringLiteral("?? plan"), "title"},
          {"Node 3", "Start", "caption, statements"}},
         -1,
         kChartFirst + "\nNode 2 \"?? plan\": title\nNode 3 \"Start\": caption, statements"},
        {"a notebook entry",
         kReport,
         {{"Worksheet", "Supplier Review", lostcharacters::characterList(u" 中文 Notiz")}},
         -1,
         QStringLiteral("The text was added to the report file /home/user/report.txt, but a "
                        "report file holds Western European (Windows-1252) characters only: "
                        "the others were written as \"?\".\n"
                        "\nWorksheet \"Supplier Review\": \"中\", \"文\"")},
        {"five places, all named", kChart, nodes(5), -1, kChartFirst + namedNodes(5)},
        {"six places: one more", kChart, nodes(6), -1, kChartFirst + namedNodes(5) + "\nand 1 more node."},
        {"eight places", kChart, nodes(8), -1, kChartFirst + namedNodes(5) + "\nand 3 more nodes."},
        {"many places, only the first given", kChart, nodes(5), 100000,
         kChartFirst + namedNodes(5) + "\nand 99995 more nodes."},
        {"long names cut, a name of 40 kept, no name left out",
         kChart,
         {{"Node 1", forty + "u", "title"},
          {"Node 2", forty, "title"},
          {"Node 3", QString(39, QLatin1Char('t')) + emoji, "title"},  // not between its halves
          {"Node 4", QString(), "caption"}},
         -1,
         kChartFirst + "\nNode 1 \"" + forty + "...\": title\nNode 2 \"" + forty
             + "\": title\nNode 3 \"" + QString(39, QLatin1Char('t')) + "...\": title"
             + "\nNode 4: caption"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = c.count < 0 ? lostcharacters::message(c.written, c.places)
                                         : lostcharacters::message(c.written, c.places, c.count);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(LostCharacters, CharactersAreNamedOnceInTheOrderTheyCome)
{
    const struct
    {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"Chinese letters", QStringLiteral(" 中文 Notiz"), QStringLiteral("\"中\", \"文\"")},
        {"each once", QStringLiteral("文中文中"), QStringLiteral("\"文\", \"中\"")},
        {"Windows-1252 alone", QStringLiteral("Café € “plan”? \u00A0\u0081"), QString()},
        {"an emoji is one character", QStringLiteral("up 📈 and 📈"), QStringLiteral("\"📈\"")},
        {"past U+FFFF, low bits that Windows-1252 has", QStringLiteral(u"\U00020041 \U0001201C"),
         QStringLiteral(u"\"\U00020041\", \"\U0001201C\"")},
        {"characters that show nothing by their code",
         QStringLiteral("a\u200Bb x\u0301 \uFEFF \u0080") + QChar(0xD800),
         QStringLiteral("U+200B, U+0301, U+FEFF, U+0080, U+D800")},
        {"six: one more", QStringLiteral("αβγδεζ"),
         QStringLiteral("\"α\", \"β\", \"γ\", \"δ\", \"ε\" and 1 more character")},
        {"eight: three more", QStringLiteral("αβγδεζηθ"),
         QStringLiteral("\"α\", \"β\", \"γ\", \"δ\", \"ε\" and 3 more characters")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lostcharacters::characterList(c.text), c.expected);
        // Named exactly when the file cannot hold the text whole.
        EXPECT_EQ(lostcharacters::charactersOf(c.text).isEmpty(), cp1252::encodable(c.text));
    }
}

// What a Windows-1252 file gets of a text, in both writers (the chart file and the notebook's
// report): the text composed first, so that a letter typed with a separate accent arrives as
// its one byte, then one "?" for each character (code point) without a byte, and exactly those
// characters named.
TEST(LostCharacters, TextsAreComposedAndEachCharacterWithoutAByteIsOneQuestionMark)
{
    const QString emoji = QString::fromUcs4(U"\U0001F600");  // one character, two UTF-16 units
    const QString lowBitsA = QString::fromUcs4(U"\U00020041");
    const QString lowBitsQuote = QString::fromUcs4(U"\U0001201C");  // the low bits: U+201C, byte 0x93
    const QString lowBitsE = QString::fromUcs4(U"\U000200E9");
    const struct
    {
        const char* name;
        QString text;
        QByteArray bytes;
        QStringList lost;
    } cases[] = {
        {"plain ASCII", QStringLiteral("plan B"), "plan B", {}},
        {"e and a combining acute accent is \"é\"", QStringLiteral(u"e\u0301"), "\xE9", {}},
        {"in a word, capital and small", QStringLiteral(u"Cafe\u0301 E\u0301te\u0301"),
         "Caf\xE9 \xC9t\xE9", {}},
        {"\"é\" typed whole", QStringLiteral(u"\u00E9"), "\xE9", {}},
        {"the Angstrom sign is \"Å\"", QStringLiteral(u"\u212B"), "\xC5", {}},
        // Composed, e with two accents is "ẹ" and the acute accent: two characters without a byte.
        {"e with an acute accent and a dot below", QStringLiteral(u"e\u0301\u0323"), "??",
         {QStringLiteral(u"\u1EB9"), QStringLiteral(u"\u0301")}},
        {"an emoji is one \"?\"", QStringLiteral("up ") + emoji, "up ?", {emoji}},
        {"an emoji, then \"é\" in two pieces", emoji + QStringLiteral(u"e\u0301"), "?\xE9", {emoji}},
        {"a lone surrogate", QString(QChar(0xD83D)) + QStringLiteral("x"), "?x", {QString(QChar(0xD83D))}},
        {"two Chinese letters", QStringLiteral("中文"), "??", {QStringLiteral("中"), QStringLiteral("文")}},
        // Characters past U+FFFF whose low 16 bits are a character Windows-1252 has: no byte.
        {"past U+FFFF, its low bits \"A\"", lowBitsA + QStringLiteral("x"), "?x", {lowBitsA}},
        {"past U+FFFF, its low bits the left double quote", QStringLiteral("a") + lowBitsQuote, "a?",
         {lowBitsQuote}},
        {"past U+FFFF, its low bits \"é\"", lowBitsE, "?", {lowBitsE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp1252::encode(c.text).toHex(' '), c.bytes.toHex(' '));
        EXPECT_EQ(lostcharacters::charactersOf(c.text), c.lost);
        EXPECT_EQ(cp1252::encodable(c.text), c.lost.isEmpty());
    }
    EXPECT_EQ(lostcharacters::characterList(emoji + emoji + QStringLiteral("中")),
              QStringLiteral("\"") + emoji + QStringLiteral("\", \"中\""));
}

// A text all of whose characters have a byte is encoded as it is, without composing it: that is
// right because every Windows-1252 character is its own composed form and combines with none
// before it.
TEST(LostCharacters, EveryWindows1252CharacterIsComposedAlready)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = cp1252::decode(all);
    EXPECT_EQ(text.normalized(QString::NormalizationForm_C), text);
    // Every two of them, in either order: none is a mark that joins the one before.
    int changed = 0;
    for (const QChar first : text) {
        for (const QChar second : text) {
            const QString pair = QString(first) + second;
            changed += pair.normalized(QString::NormalizationForm_C) != pair;
        }
    }
    EXPECT_EQ(changed, 0);
}
