/*
 * Tests small platform helpers, each on its own: a case-blind property bag that drops values equal
 * to their default, text widths built from per-character advances, CP1252 decoding and encoding,
 * VB colour numbers, Qt keys mapped to numeric codes, the Forms registry of one widget per name,
 * and file names whose bytes survive a round trip through text. The only state shared between
 * tests is the Forms registry, so its test unloads what it made and flushes the deferred deletions
 * before returning.
 */
#include "platform/Cp1252.h"
#include "platform/FileNames.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/PropertyBag.h"
#include "platform/TextAdvances.h"
#include "platform/VbColor.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

#include <cmath>
#include <gtest/gtest.h>

TEST(PropertyBag, KeysIgnoreCaseAndDefaultsAreNotStored)
{
    PropertyBag bag;
    // The third argument is the default; 255 differs from 0, so it is stored.
    bag.write(QStringLiteral("BackColor"), 255, 0);
    EXPECT_EQ(bag.read(QStringLiteral("backcolor"), 0).toInt(), 255);
    bag.write(QStringLiteral("BACKCOLOR"), 0, 0);
    EXPECT_FALSE(bag.contains(QStringLiteral("BackColor"))) << "writing the default removes it";
    EXPECT_EQ(bag.read(QStringLiteral("Missing"), 7).toInt(), 7);
}

// Keys are one key whatever their case and whatever string type looks them up, ASCII or not,
// and a bag of many keys keeps them apart.
TEST(PropertyBag, AKeyIsFoundInAnyCaseAndAnyStringTypeAndOnlyItself)
{
    PropertyBag bag;
    const QStringList written = {QStringLiteral("BackColor"), QStringLiteral("Back"),
                                 QStringLiteral("BackColour"), QStringLiteral("FontSize"),
                                 QStringLiteral("Größe"), QStringLiteral("Ölfarbe"), QStringLiteral("x")};
    // Values are index plus one, so the expected numbers below point into `written` (for example
    // "Größe" at index 4 holds 5) and 0 is left free to mean absent.
    for (int i = 0; i < written.size(); ++i)
        bag.write(written[i], i + 1, 0);
    const struct {
        const char* name;
        QAnyStringView key;
        int expected;  // 0: not there
    } cases[] = {
        {"as written, Latin-1 literal", QLatin1StringView("BackColor"), 1},
        {"upper case, UTF-16", QStringView(u"BACKCOLOR"), 1},
        {"lower case, UTF-8", QUtf8StringView("backcolor"), 1},
        {"a key that is the start of another", QLatin1StringView("BACK"), 2},
        {"one letter longer", QLatin1StringView("backcolour"), 3},
        {"beyond ASCII, other case", QStringView(u"GRÖßE"), 5},
        {"beyond ASCII in the first letter, UTF-8", QUtf8StringView("ölFARBE"), 6},
        {"a single letter", QLatin1StringView("X"), 7},
        {"a start that is no key", QLatin1StringView("Fonts"), 0},
        {"empty", QLatin1StringView(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bag.read(c.key, 0).toInt(), c.expected) << c.name;
    // Seven entries for seven writes shows that no two keys merged, for example "Back" and
    // "BackColor".
    EXPECT_EQ(bag.size(), written.size());
}

// A text's width is the sum of its characters' own advances in the font, line by line, the
// widest line rounded up to whole pixels; characters beyond the first 256 count too.
TEST(TextAdvances, WidthsAreTheSumsOfTheCharactersAdvances)
{
    const struct {
        const char* name;
        QString text;
        qsizetype lines;
    } cases[] = {
        {"one line", QStringLiteral("step 1234 Process"), 1},
        {"lines ending three ways", QStringLiteral("ab\r\ncdefg\rh\nij"), 4},
        {"a break at the end", QStringLiteral("abc\r\n"), 2},
        {"empty", QString(), 1},
        {"beyond Latin-1", QStringLiteral("\u0416\u0436 \u4E2D\u6587 \u20AC100"), 1},
    };
    // At 3780 dots per metre (about 96 per inch, since 3780 × 0.0254 ≈ 96) the metrics come from a
    // fixed resolution rather than from whatever screen runs the test.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    for (const QFont& font : {QFont(QStringLiteral("Liberation Sans"), 8), QFont(QStringLiteral("Liberation Serif"), 13)}) {
        const QFontMetricsF metrics(font, &device);
        for (const auto& c : cases) {
            qreal widest = 0;
            // \r\n is tried first so it counts as one break: "ab\r\ncdefg\rh\nij" gives four
            // lines, "abc\r\n" gives "abc" and "", and an empty text gives one empty line.
            for (const QString& line : c.text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
                qreal sum = 0;
                for (QChar ch : line)
                    sum += metrics.horizontalAdvance(ch);
                // Exact equality of floating-point sums, so width() must add the same
                // per-character advances rather than measure the shaped line as a whole.
                EXPECT_EQ(textadvances::width(font, line), sum) << c.name;
                widest = std::max(widest, sum);
            }
            const textadvances::Extent e = textadvances::extent(font, c.text);
            // The widest line is rounded up, so a sum of 10.2 pixels must give 11.
            EXPECT_EQ(e.widest, static_cast<int>(std::ceil(widest))) << c.name;
            EXPECT_EQ(e.lines, c.lines) << c.name;
        }
    }
}

TEST(Cp1252, HighBytesRoundTripAndUnmappableBecomesQuestionMark)
{
    const QByteArray bytes("\x80\x93\x94\xE9", 4);
    const QString text = cp1252::decode(bytes);
    EXPECT_EQ(text, QString::fromUtf8("\u20AC\u201C\u201D\u00E9"));
    EXPECT_EQ(cp1252::encode(text), bytes);
    // σ has no CP1252 byte, so encode() writes '?' for it.
    EXPECT_EQ(cp1252::encode(QString::fromUtf8("\u03C3x")), QByteArray("?x"));
    // 0x81 has no CP1252 character; it decodes to U+0081, which encodes back to 0x81, so no byte
    // is lost.
    EXPECT_EQ(cp1252::decode(QByteArray("\x81", 1)), QString(QChar(0x81)));
    // Which texts encode() keeps whole: a '?' of the text's own is kept, a letter turned into
    // one is not.
    EXPECT_TRUE(cp1252::encodable(text));
    // The text's own '?' and U+0081 both come back unchanged from encode().
    EXPECT_TRUE(cp1252::encodable(u"Caf\u00E9? \u0081"));
    EXPECT_FALSE(cp1252::encodable(u"\u03C3x"));
    EXPECT_FALSE(cp1252::encodable(u"\u8BA1\u5212"));
    EXPECT_FALSE(cp1252::encodable(u"\u0080"));  // its byte is the euro sign's
    EXPECT_FALSE(cp1252::encodable(QString::fromUtf8("\xF0\x9F\x93\x88")));  // outside the BMP
}

// Decoding into a reused text: a longer text, then a shorter one, then one while a copy of the
// text is held elsewhere (the copy keeps what it had).
TEST(Cp1252, DecodingIntoAReusedTextGivesWhatDecodeGives)
{
    QString text;
    for (const QByteArray& bytes : {QByteArray("\x80 long line\r\n"), QByteArray("ab"), QByteArray()}) {
        // decodeInto() overwrites the same QString from a pointer and length; it must shrink after
        // the long line and be empty for empty input.
        cp1252::decodeInto(text, bytes.constData(), bytes.size());
        EXPECT_EQ(text, cp1252::decode(bytes)) << bytes.toStdString();
    }
    cp1252::decodeInto(text, "held", 4);
    // `held` shares the string's data; decodeInto() must not write through to it.
    const QString held = text;
    cp1252::decodeInto(text, "\x93x", 2);
    EXPECT_EQ(held, QStringLiteral("held"));
    EXPECT_EQ(text, QString::fromUtf8("\u201Cx"));
}

TEST(VbColor, ChannelsAreBgrAndSystemColoursMapToThePalette)
{
    // VB colours keep red in the lowest byte, so 0x0000FF is red and pure blue becomes 0xFF0000.
    EXPECT_EQ(vb::toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(vb::fromQColor(QColor(0, 0, 255)), 0xFF0000u);
    // A set high bit marks a system colour; as text it is the signed 32-bit value: -2147483648 + 5
    // = -2147483643.
    EXPECT_EQ(vb::colorToText(0x80000005), QStringLiteral("-2147483643"));
    VbColor c = 0;
    EXPECT_TRUE(vb::colorFromText(QStringLiteral("-2147483643"), &c));
    EXPECT_EQ(c, 0x80000005u);
    EXPECT_TRUE(vb::toQColor(0x80000005).isValid());
}

TEST(KeyCodes, TableOfTheKeysHandlersCompare)
{
    // Letters and digits keep their ASCII codes, F1 to F3 run from 112, and an unknown key gives
    // 0.
    const struct { int qt, code; } cases[] = {
        {Qt::Key_F1, 112}, {Qt::Key_F2, 113}, {Qt::Key_F3, 114}, {Qt::Key_Delete, 46},
        {Qt::Key_J, 74}, {Qt::Key_A, 65}, {Qt::Key_0, 48}, {Qt::Key_Return, 13}, {Qt::Key_unknown, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(keycodes::fromQtKey(c.qt), c.code) << c.qt;
}

TEST(Forms, OneSharedInstanceUntilUnloaded)
{
    int made = 0;
    auto factory = [&made] {
        ++made;
        return new QWidget;
    };
    QWidget* a = Forms::get(QStringLiteral("Probe"), factory);
    // The same name returns the first widget without calling the factory again, so `made` stays 1.
    EXPECT_EQ(Forms::get(QStringLiteral("Probe"), factory), a);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Forms::find(QStringLiteral("probe")), nullptr) << "names are case-sensitive";
    // unload() removes the name at once, but the widget itself goes through deferred deletion,
    // which the next line flushes.
    Forms::unload(a);
    EXPECT_EQ(Forms::find(QStringLiteral("Probe")), nullptr) << "gone at once";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Forms::get(QStringLiteral("Probe"), factory);
    EXPECT_EQ(made, 2) << "the next use loads a fresh window";
    // Leaves no "Probe" registered and nothing waiting for deletion for the tests that follow.
    Forms::unload(Forms::find(QStringLiteral("Probe")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A file name's bytes come back whole from its text, whatever the encoding it was written in;
// a name that is UTF-8 reads as Qt reads it.
TEST(FileNames, EveryByteOfANameComesBackAndUtf8ReadsAsUsual)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"ASCII", "/tmp/chart.flc", true},
        {"UTF-8", "/tmp/Gr\xc3\xbcn \xe2\x82\xac \xf0\x9f\x98\x80.flc", true},
        {"Latin-1", "/tmp/Gr\xfcn.flc", false},
        {"Latin-1 folder", "/tmp/\xe9t\xe9/x.flc", false},
        {"cut-off character", "/tmp/a\xe2\x82", false},
        {"overlong slash", "/tmp/\xc0\xaf", false},
        {"encoded surrogate", "/tmp/\xed\xa0\x80", false},
        {"past U+10FFFF", "/tmp/\xf4\x90\x80\x80", false},
        {"stray byte after a 4-byte character", "/tmp/\xf0\x90\x82\x80\xdc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bytes that are not valid UTF-8 (cut off, overlong, surrogate, past U+10FFFF, stray) must
        // still map to characters that toNative() turns back into the same bytes, with no
        // replacement character.
        const QString name = filenames::fromNative(c.bytes);
        EXPECT_EQ(filenames::toNative(name), c.bytes);
        if (c.utf8)
            EXPECT_EQ(name, QString::fromUtf8(c.bytes));
        else
            EXPECT_FALSE(name.contains(QChar::ReplacementCharacter));
    }
}
