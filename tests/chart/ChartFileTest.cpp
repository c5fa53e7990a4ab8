// Chart file records: golden bytes, round trips, malformed input and the safe writer.
#include "chart/ChartFile.h"
#include "platform/SafeSave.h"
#include "support/ChartRecords.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>

using namespace chartfile;

namespace {

// A node at 100,40, 71 x 34, an ellipse titled "Start" with exit 1 to node 2.
ShapeRecord startNode() { return testsupport::nodeRecord(100, 40, 0, QStringLiteral("Start"), 2); }

const QByteArray kGolden = QByteArray::fromHex(
    "6400280047220005005374617274000000000800313236343834343701003005006172696"
    "16c02000000");

ShapeRecord node(int kind, int next1, int next2 = 0, const char* title = "n")
{
    return testsupport::nodeRecord(10, 20, kind, QString::fromLatin1(title), next1, next2);
}

QString scratchFile(const QString& folder, const QString& name)
{
    return testsupport::freshFolder(folder) + QLatin1Char('/') + name;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ChartFileRecord, GoldenStartNodeIs42Bytes)
{
    ASSERT_EQ(kGolden.size(), 42);
    EXPECT_EQ(encodeRecord(startNode()).toHex(' '), kGolden.toHex(' '));
    qsizetype offset = 0;
    const auto decoded = decodeRecord(kGolden, offset);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, startNode());
    EXPECT_EQ(offset, 42);
}

TEST(ChartFileRecord, NegativePositionsAndSystemColours)
{
    ShapeRecord r = node(3, 2, 3);
    r.left = -250;
    r.top = -1;
    r.foreColor = colorText(0x80000008);
    EXPECT_EQ(r.foreColor, QStringLiteral("-2147483640"));
    const QByteArray bytes = encodeRecord(r);
    EXPECT_EQ(bytes.left(4).toHex(), QByteArray("06ffffff"));
    EXPECT_EQ(decodeChart(bytes), QList<ShapeRecord>{r});
}

TEST(ChartFileRecord, TextsAreWindows1252)
{
    ShapeRecord r = node(1, 0);
    r.caption = QStringLiteral(u"\u20AC\u201C");   // bytes 0x80 and 0x93
    r.controlData = QStringLiteral(u"\u03C0");      // no Windows-1252 byte: written as '?'
    const QByteArray bytes = encodeRecord(r);
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("0200" "8093")));
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("0100" "3f")));
    const QList<ShapeRecord> back = decodeChart(bytes);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].caption, r.caption);
    EXPECT_EQ(back[0].controlData, QStringLiteral("?"));
}

// A text the record before had in the same field is shared with it, never stored twice; texts
// that differ in one byte, or only in length, are each their own.
TEST(ChartFileChart, RepeatedTextsAreSharedWithTheRecordBefore)
{
    ShapeRecord first = node(1, 0);
    first.title = QStringLiteral("Process");
    first.caption = QStringLiteral(u"a\u20AC");  // 0x80
    first.fontName = QStringLiteral("Arial");
    ShapeRecord second = first;
    second.caption = QStringLiteral(u"a\u0081");  // 0x81, unassigned: its own C1 control
    second.fontName = QStringLiteral("Arial ");
    const QList<ShapeRecord> back = decodeChart(encodeRecord(first) + encodeRecord(second)
                                                + encodeRecord(second) + encodeRecord(first));
    ASSERT_EQ(back, (QList<ShapeRecord>{first, second, second, first}));
    EXPECT_TRUE(back[1].title.isSharedWith(back[0].title));
    EXPECT_TRUE(back[2].title.isSharedWith(back[1].title));
    EXPECT_FALSE(back[1].caption.isSharedWith(back[0].caption));
    EXPECT_TRUE(back[2].caption.isSharedWith(back[1].caption));
    EXPECT_FALSE(back[1].fontName.isSharedWith(back[0].fontName));
    EXPECT_FALSE(back[3].fontName.isSharedWith(back[2].fontName)) << "a text the one before begins with";
}

TEST(ChartFileRecord, WriterKeepsEveryValueInItsField)
{
    const struct
    {
        const char* name;
        int left, top, width, height, next1;
        int wantLeft, wantTop, wantWidth, wantHeight, wantNext1;
    } cases[] = {
        {"fits", 5, 6, 7, 8, 2, 5, 6, 7, 8, 2},
        {"zero size never writes an end record", 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
        {"wide and tall clamp to 255", 0, 0, 300, 1000, 0, 0, 0, 255, 255, 0},
        {"far right and down clamp", 40000, 70000, 10, 10, 0, 32767, 32767, 10, 10, 0},
        {"far left and up clamp", -40000, -32769, 10, 10, 0, -32768, -32768, 10, 10, 0},
        {"an exit the field cannot hold is none", 0, 0, 10, 10, 40000, 0, 0, 10, 10, 0},
        {"a negative exit is none", 0, 0, 10, 10, -3, 0, 0, 10, 10, 0},
    };
    for (const auto& c : cases) {
        ShapeRecord r = node(0, c.next1);
        r.left = c.left;
        r.top = c.top;
        r.width = c.width;
        r.height = c.height;
        qsizetype offset = 0;
        const auto back = decodeRecord(encodeRecord(r), offset);
        ASSERT_TRUE(back.has_value()) << c.name;
        EXPECT_EQ(back->left, c.wantLeft) << c.name;
        EXPECT_EQ(back->top, c.wantTop) << c.name;
        EXPECT_EQ(back->width, c.wantWidth) << c.name;
        EXPECT_EQ(back->height, c.wantHeight) << c.name;
        EXPECT_EQ(back->next1, c.wantNext1) << c.name;
        EXPECT_FALSE(back->isEndRecord()) << c.name;
    }
}

TEST(ChartFileRecord, LongTextIsCutWithAMatchingCount)
{
    ShapeRecord r = node(1, 0);
    r.controlData = QString(70000, QLatin1Char('x'));
    r.title = QStringLiteral("after");
    const QByteArray bytes = encodeChart({r, node(0, 1)});
    const QList<ShapeRecord> back = decodeChart(bytes);
    ASSERT_EQ(back.size(), 2) << "the records after the long text still read";
    EXPECT_EQ(back[0].controlData.size(), kMaxTextBytes);
    EXPECT_EQ(back[0].fillColor, r.fillColor);
    EXPECT_EQ(back[1].next1, 1);
}

TEST(ChartFileChart, SavedReopenedAndSavedAgainIsByteIdentical)
{
    QList<ShapeRecord> chart;
    for (int k = 1; k <= 6; ++k) {
        ShapeRecord r = node(k % 6, k < 6 ? k + 1 : 0, k == 3 ? 6 : 0);
        r.left = k * 37 - 60;
        r.caption = QStringLiteral("caption %1").arg(k);
        r.controlData = k == 2 ? QStringLiteral("x = 1") : QString();
        chart << r;
    }
    const QByteArray first = encodeChart(chart);
    const QString path = scratchFile(QStringLiteral("chart-roundtrip"), QStringLiteral("a.flc"));
    ASSERT_EQ(writeChartFile(path, chart), QString());
    const ReadResult read = readChartFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.records, chart);
    ASSERT_EQ(writeChartFile(path, read.records), QString());
    EXPECT_EQ(readAll(path), first);
}

TEST(ChartFileChart, EveryRecordIsReadUpToTheEndRecord)
{
    QList<ShapeRecord> many;
    for (int k = 1; k <= 150; ++k)
        many << node(1, k < 150 ? k + 1 : 0);
    EXPECT_EQ(decodeChart(encodeChart(many)).size(), 150) << "no limit of 100 records";

    // The third record's Width and Height as the file holds them (the writer never writes a 0;
    // another program may): only both 0 end the chart, and a node 0 wide or 0 high keeps that
    // size as it is read, like every size a chart file holds.
    const struct
    {
        const char* name;
        unsigned char width, height;
        int records;
    } cases[] = {
        {"0 wide and 0 high ends the chart", 0, 0, 2},
        {"0 wide but 40 high is a node", 0, 40, 4},
        {"60 wide but 0 high is a node", 60, 0, 4},
        {"1 wide and 1 high is a node", 1, 1, 4},
    };
    for (const auto& c : cases) {
        QByteArray third = encodeRecord(node(1, 4, 0, "third"));
        third[4] = static_cast<char>(c.width);
        third[5] = static_cast<char>(c.height);
        const QByteArray bytes = encodeChart({node(0, 2), node(1, 3)}) + third + encodeChart({node(2, 0)});
        const QList<ShapeRecord> read = decodeChart(bytes);
        EXPECT_EQ(read.size(), c.records) << c.name;
        EXPECT_EQ(countRecords(bytes, 1000), c.records) << c.name;
        if (read.size() != 4 || c.records != 4)
            continue;
        EXPECT_EQ(read[2].width, c.width) << c.name;
        EXPECT_EQ(read[2].height, c.height) << c.name;
        EXPECT_EQ(read[2].title, QStringLiteral("third")) << c.name;
        EXPECT_EQ(read[3], node(2, 0)) << c.name << ": the node after it";
        EXPECT_EQ(linksOf(read).size(), 3) << c.name << ": its exits join it to the nodes around it";
    }
}

TEST(ChartFileChart, MalformedInputEndsTheChartWithoutReadingPastTheEnd)
{
    const QByteArray two = encodeChart({node(0, 2), node(1, 0)});
    const qsizetype firstSize = encodeRecord(node(0, 2)).size();
    QByteArray hugeCount = kGolden;
    hugeCount[7] = '\xff';
    hugeCount[8] = '\xff';  // the title's count runs far past the end
    QByteArray secondHuge = two;
    secondHuge[firstSize + 7] = '\xff';
    secondHuge[firstSize + 8] = '\xff';
    const struct
    {
        const char* name;
        QByteArray data;
        int records;
    } cases[] = {
        {"empty file", {}, 0},
        {"truncated fixed part", kGolden.left(6), 0},
        {"a single byte", QByteArray(1, '\x01'), 0},
        {"text count past the end", hugeCount, 0},
        {"second record cut short", two.left(two.size() - 1), 1},
        {"second record's count past the end", secondHuge, 1},
        {"trailing garbage shorter than a record", two + QByteArray("\x05\x00\x07", 3), 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeChart(c.data).size(), c.records) << c.name;
        EXPECT_EQ(countRecords(c.data, 1000), c.records) << c.name;
    }
}

TEST(ChartFileLinks, ExitsBecomeConnectorsInOrder)
{
    const QList<ShapeRecord> chart = {
        node(0, 2),        // 1 -> 2
        node(3, 3, 4),     // If: 2 -> 3 (exit 1), 2 -> 4 (exit 2)
        node(1, 4, 1),     // exit 2 on a rectangle is ignored
        node(3, 1, 1),     // If with both exits to the same node: both made
    };
    const QList<Link> want = {{1, 2, 1}, {2, 3, 1}, {2, 4, 2}, {3, 4, 1}, {4, 1, 1}, {4, 1, 2}};
    EXPECT_EQ(linksOf(chart), want);
}

TEST(ChartFileLinks, ExitsNamingNoNodeReadAreDropped)
{
    const struct
    {
        const char* name;
        int next1, next2;
        int links;
    } cases[] = {
        {"exit -5", -5, 0, 0}, {"exit 0 is none", 0, 0, 0}, {"beyond the nodes read", 3, 0, 0},
        {"exit 2 beyond, exit 1 fine", 2, 9, 1}, {"both fine", 1, 2, 2},
    };
    for (const auto& c : cases) {
        const QList<ShapeRecord> chart = {node(3, c.next1, c.next2), node(0, 0)};
        EXPECT_EQ(linksOf(chart).size(), c.links) << c.name;
    }
}

TEST(ChartFileColours, TextsThatNameNoColourKeepTheTemplate)
{
    const struct
    {
        const char* text;
        std::optional<VbColor> colour;
    } cases[] = {
        {"12648447", 0xC0FFFF}, {"0", 0}, {"16777215", 0xFFFFFF},
        {"-2147483640", 0x80000008}, {"", std::nullopt}, {"red", std::nullopt},
        {"12x", std::nullopt}, {"1.5", std::nullopt}, {"99999999999", std::nullopt},
        {"16777216", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseColor(QString::fromLatin1(c.text)), c.colour) << c.text;
}

TEST(ChartFileFiles, MissingFileIsAnErrorNotAnEmptyChart)
{
    const QString path = scratchFile(QStringLiteral("chart-missing"), QStringLiteral("no.flc"));
    const ReadResult r = readChartFile(path);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.records.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(readChartFile(QFileInfo(path).path()).ok()) << "a folder cannot be read";
}

TEST(ChartFileFiles, ZeroLengthFileOpensAsAnEmptyChart)
{
    const QString path = scratchFile(QStringLiteral("chart-empty"), QStringLiteral("e.flc"));
    QFile(path).open(QIODevice::WriteOnly);
    const ReadResult r = readChartFile(path);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.records.isEmpty());
}

TEST(ChartFileFiles, SavingOverALongerFileLeavesExactlyTheNewBytes)
{
    const QString path = scratchFile(QStringLiteral("chart-over"), QStringLiteral("c.flc"));
    QList<ShapeRecord> big;
    for (int k = 0; k < 20; ++k)
        big << node(1, 0);
    ASSERT_EQ(writeChartFile(path, big), QString());
    ASSERT_EQ(writeChartFile(path, {startNode()}), QString());
    EXPECT_EQ(readAll(path), kGolden);
}

TEST(ChartFileFiles, FailedSaveReportsAndCreatesNothing)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("chart-fail"));
    const QString path = folder + QStringLiteral("/missing/folder/c.flc");
    EXPECT_FALSE(writeChartFile(path, {startNode()}).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Saving a 1,000-node chart over an old one on a disk with room for 4,096 bytes (the save
// helper's write limit cuts writes short as a full filesystem does): the old file keeps every
// byte, nothing else is left in the folder and the error says why.
TEST(ChartFileFiles, FullDiskLeavesTheOldChartByteForByte)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("chart-full"));
    const QString path = folder + QStringLiteral("/old.flc");
    ASSERT_EQ(writeChartFile(path, {startNode()}), QString());
    QList<ShapeRecord> big;
    for (int k = 0; k < 1000; ++k)
        big << node(k % 6, 0);
    for (const qint64 room : {0LL, 4096LL}) {
        safesave::testing::setWriteLimit(room);
        const QString error = writeChartFile(path, big);
        safesave::testing::setWriteLimit(-1);
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("No space left on device"))) << error.toStdString();
        EXPECT_EQ(readAll(path), kGolden) << room;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"old.flc"});
    }
}

// Only regular files are read, and none larger than the bound: a device such as /dev/zero
// would otherwise be read until memory runs out.
TEST(ChartFileFiles, DevicesPipesAndHugeFilesAreRefused)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("chart-huge"));
    const QString huge = folder + QStringLiteral("/huge.flc");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaxFileBytes + 1));  // sparse: takes no room
    }
    const QString fifo = folder + QStringLiteral("/pipe.flc");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {QStringLiteral("/dev/zero"), fifo, huge}) {
        const ReadResult r = readChartFile(path);
        EXPECT_FALSE(r.ok()) << path.toStdString();
        EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
        EXPECT_TRUE(r.records.isEmpty());
    }
    EXPECT_TRUE(readChartFile(huge).error.contains(QStringLiteral("too large")));
}

// The node count is bounded as the records are read, before any node is built: one node
// more than the bound is refused with a message, the bound itself opens, and a chart whose
// end record stands before the bound opens whatever follows it.
TEST(ChartFileFiles, ChartsOfMoreNodesThanTheBoundAreRefused)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("chart-many"));
    const QByteArray one = encodeRecord(node(1, 0, 0, ""));
    const auto write = [&folder](const QString& name, const QByteArray& bytes) {
        const QString path = folder + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const QString over = write(QStringLiteral("over.flc"), one.repeated(kMaxNodes + 1));
    const ReadResult refused = readChartFile(over);
    EXPECT_TRUE(refused.records.isEmpty());
    EXPECT_TRUE(refused.error.contains(over)) << refused.error.toStdString();
    EXPECT_TRUE(refused.error.contains(QStringLiteral("more than 100,000 nodes")))
        << refused.error.toStdString();

    EXPECT_EQ(readChartFile(write(QStringLiteral("bound.flc"), one.repeated(kMaxNodes))).records.size(),
              kMaxNodes);
    const QByteArray ended = one.repeated(10) + QByteArray(kFixedBytes, '\0') + one.repeated(kMaxNodes);
    EXPECT_EQ(readChartFile(write(QStringLiteral("ended.flc"), ended)).records.size(), 10);
}

// A file is read a piece at a time and decoded as it comes: a chart of several pieces, whose
// records and texts fall across the pieces' edges, reads as the same bytes decoded whole, with
// an incomplete last record dropped (and told: the chart was read in part) and nothing read past
// an end record.
TEST(ChartFileFiles, AChartOfManyPiecesReadsAsItsBytesDecodedWhole)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("chart-pieces"));
    QByteArray bytes;
    for (int k = 0; bytes.size() < (3 << 20) + 12345; ++k) {
        ShapeRecord r = node(k % 5 == 0 ? 3 : 1, k + 2);
        r.caption = QString(700 + k % 900, QLatin1Char(static_cast<char>('a' + k % 26)));
        r.title = k % 7 == 0 ? QStringLiteral("Process %1").arg(k) : QStringLiteral("Process");
        bytes += encodeRecord(r);
    }
    const QByteArray whole = bytes;
    const struct {
        const char* name;
        QByteArray bytes;
        bool cutShort;
    } cases[] = {
        {"records only", whole, false},
        {"an incomplete last record", whole + encodeRecord(node(1, 0)).left(15), true},
        {"an end record, then bytes", whole + QByteArray(kFixedBytes, '\0') + QByteArray(5000, 'x'), false},
    };
    for (const auto& c : cases) {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(c.name) + QStringLiteral(".flc");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const ReadResult read = readChartFile(path);
        ASSERT_TRUE(read.ok()) << c.name << read.error.toStdString();
        EXPECT_GT(read.records.size(), 2000) << c.name;
        EXPECT_EQ(read.records, decodeChart(whole)) << c.name;
        EXPECT_EQ(read.cutShort, c.cutShort) << c.name;
    }
}

// A file in which the reader finds no chart is refused, naming it, and gives no records: the
// chart on screen is not replaced by an empty one. Every chart a writer makes opens, the chart of
// no nodes (an empty file) among them, and a chart damaged after its first record still opens
// as far as its records read. One whose data ends inside a later record, before any end record,
// is read in part (cutShort) and the window says so; one that ends just after a whole record is
// not: every writer, the program's own Save included, ends a chart there without an end record,
// so nothing tells such a cut from a whole chart.
TEST(ChartFileFiles, AFileThatHoldsNoChartIsRefused)
{
    // Bytes of a seeded generator, the same in every run.
    std::mt19937 generator(5000u);
    const auto randomBytes = [&generator](qsizetype count) {
        QByteArray bytes(count, Qt::Uninitialized);
        for (char& b : bytes)
            b = static_cast<char>(generator() & 0xFF);
        return bytes;
    };
    const QByteArray noise = randomBytes(5000);
    // A whole first record of random bytes: random place, size and kind, six texts of random
    // bytes, random exits; then more of them.
    QByteArray wholeNoise = randomBytes(7);
    wholeNoise[4] = '\x47';  // a width: not an end record
    for (int t = 0; t < 6; ++t) {
        const int count = 1 + static_cast<int>(generator() % 40);
        wholeNoise += QByteArray(1, static_cast<char>(count)) + QByteArray(1, '\0') + randomBytes(count);
    }
    wholeNoise += randomBytes(4000);
    QByteArray text;
    while (text.size() < 300000)
        text += "Supplier review, second quarter: prices rose 4% while deliveries slowed.\r\n";
    QByteArray picture;
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(0xFF3366CC);
        QBuffer buffer(&picture);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&buffer, "PNG"));
    }
    ASSERT_TRUE(picture.startsWith("\x89PNG"));
    // The reader takes whole records from these two: only the first record's colours tell them
    // from a chart.
    ASSERT_FALSE(decodeChart(wholeNoise).isEmpty());
    ASSERT_FALSE(decodeChart(text.left(200000)).isEmpty());

    const QByteArray three = encodeChart({node(0, 2), node(1, 3), node(2, 0)});
    ShapeRecord systemColours = node(0, 0);
    systemColours.fillColor = colorText(0x8000000F);
    systemColours.foreColor = colorText(0x80000012);
    ShapeRecord namesNoColour = node(0, 0);
    namesNoColour.fillColor = QStringLiteral("16777216");
    ShapeRecord wordColour = node(0, 0);
    wordColour.fillColor = QStringLiteral("red");
    const auto withForeColor = [](const char* text) {
        ShapeRecord first = node(0, 0);
        first.foreColor = QString::fromLatin1(text);
        return encodeChart({first, node(1, 0)});
    };
    // Left, Top, Width, Height and Kind of a node, then zeros: six empty texts, no exits, then
    // end records.
    const QByteArray headerThenZeros = QByteArray::fromHex("64002800472200") + QByteArray(200, '\0');
    const qsizetype firstTwo = encodeChart({node(0, 2), node(1, 3)}).size();
    QByteArray thirdCountPastTheEnd = three;
    thirdCountPastTheEnd[firstTwo + 7] = '\xff';  // the third title's count runs far past the end
    thirdCountPastTheEnd[firstTwo + 8] = '\xff';
    QByteArray thinFirst = encodeRecord(node(1, 0));
    thinFirst[4] = '\0';  // 0 wide, 34 high: a node all the same
    const auto source = [](const char* name) {
        return readAll(testsupport::sourcePath(QString::fromLatin1(name)));
    };
    constexpr int kRefused = -1;
    constexpr bool kInPart = true;
    const struct
    {
        const char* name;
        QByteArray bytes;
        int nodes;  // kRefused: "holds no flowchart"
        bool cutShort = false;
    } cases[] = {
        {"random bytes", noise, kRefused},
        {"random bytes whose first record is whole", wholeNoise, kRefused},
        {"a short text file", "Notes for Monday\r\n", kRefused},
        {"a long text file", text, kRefused},
        {"a picture", picture, kRefused},
        {"a file of zeros", QByteArray(5000, '\0'), kRefused},
        {"an end record alone", QByteArray(kFixedBytes, '\0'), kRefused},
        {"a chart cut short in its first record", three.left(20), kRefused},
        {"a first node whose colour is a word", encodeChart({wordColour, node(1, 0)}), kRefused},
        {"a first node whose border colour is empty", withForeColor(""), kRefused},
        {"a first node whose border colour is a lone minus", withForeColor("-"), kRefused},
        {"a first node whose border colour is a word", withForeColor("black"), kRefused},
        {"a node's first bytes, then zeros", headerThenZeros, kRefused},
        {"an empty file: the chart of no nodes", QByteArray(), 0},
        {"a chart as the program's own Save writes it", three, 3},
        {"a chart cut short in its second record", three.left(firstTwo - 1), 1, kInPart},
        {"a chart cut short in its third record", three.left(three.size() - 3), 2, kInPart},
        {"a chart cut inside its third record's title", three.left(firstTwo + 10), 2, kInPart},
        {"a chart cut after one byte of its third record", three.left(firstTwo + 1), 2, kInPart},
        {"a third record whose count runs past the end", thirdCountPastTheEnd, 2, kInPart},
        // Cut there, a chart is a whole chart of fewer nodes: the writers end every chart so.
        {"a chart cut just after its second record", three.left(firstTwo), 2},
        {"a chart, an end record, then random bytes", three + QByteArray(kFixedBytes, '\0') + noise, 3},
        {"a chart, an end record, then a record cut short",
         three + QByteArray(kFixedBytes, '\0') + three.left(20), 3},
        {"a first node in system colours", encodeRecord(systemColours), 1},
        {"a first node whose colour names none", encodeRecord(namesNoColour), 1},
        {"a first node 0 wide", thinFirst + encodeRecord(node(0, 0)), 2},
        {"the shipped perception map", source("assets/PerceptionMap.flc"), 9},
        {"the shipped example program", source("assets/ProgramExample.flc"), 7},
        {"a damaged chart whose first four records read", source("tests/smoke/damaged.flc"), 4, kInPart},
    };
    const QString folder = testsupport::freshFolder(QStringLiteral("chart-none"));
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + QStringLiteral("/file%1.flc").arg(++k);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        }
        const ReadResult read = readChartFile(path);
        if (c.nodes == kRefused) {
            EXPECT_EQ(read.error, QStringLiteral("The file ") + path + QStringLiteral(" holds no flowchart."));
            EXPECT_TRUE(read.records.isEmpty());
        } else {
            EXPECT_EQ(read.error, QString());
            EXPECT_EQ(read.records.size(), c.nodes);
        }
        EXPECT_EQ(read.cutShort, c.cutShort);
    }
}
