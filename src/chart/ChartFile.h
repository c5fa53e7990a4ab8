#pragma once
// Chart files (.flc): the nodes of a flowchart with the exits that join them. The file is a
// plain run of node records from its first byte, node 1 first, with no header, count or
// trailer; record k is node k and exits name records by that number. Integers are
// little-endian; a text is a 16-bit byte count followed by that many Windows-1252 bytes.
//
//   Left Int16, Top Int16, Width UInt8, Height UInt8, Kind UInt8,
//   Title, Caption, ControlData, FillColor, ForeColor, FontName (texts),
//   Next1 Int16, Next2 Int16
//
// A record is 23 bytes plus its texts. A record with Width and Height both 0 ends the chart.
// Colours are written as the decimal text of the signed 32-bit &H00BBGGRR value.
//
// This module converts between bytes and plain records; the chart editor maps records to its
// nodes and connectors.
#include "platform/VbColor.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace chartfile {

constexpr int kFixedBytes = 23;          // the record without its texts
constexpr int kMaxTextBytes = 65535;     // a text's byte count is 16 bits
constexpr int kIfKind = 3;               // the diamond: the only kind whose exit 2 is used
// The node sizes a record holds, in whole pixels: Width and Height are bytes, and a node 0 wide
// or 0 high would not show (both 0 end the chart). The workspace keeps every node within them.
constexpr int kMinNodeSize = 1;
constexpr int kMaxNodeSize = 255;

struct ShapeRecord
{
    int left = 0;    // pixels, Int16 in the file
    int top = 0;
    int width = 0;   // pixels, UInt8 in the file
    int height = 0;
    int kind = 0;    // outline kind, UInt8: 0 ellipse, 1 rectangle, 2 parallelogram, 3 diamond,
                     // 4 hexagon, 5 rectangle with two inner bars
    QString title;
    QString caption;
    QString controlData;
    QString fillColor;  // decimal colour text, see colorText()
    QString foreColor;
    QString fontName;
    int next1 = 0;   // node reached by exit 1, 1-based; 0 none
    int next2 = 0;   // node reached by exit 2 (If nodes only); 0 none

    // Only both 0 end the chart: a node 0 wide or 0 high alone, which another program may
    // write, is a node like any other, and the records after it are read.
    static constexpr bool endsChart(int width, int height) { return width == 0 && height == 0; }
    bool isEndRecord() const { return endsChart(width, height); }
    bool operator==(const ShapeRecord&) const = default;
};

// ---- encoding -----------------------------------------------------------------------------

// One record as it goes into the file. Values that do not fit are stored safely: Width and
// Height are clamped to kMinNodeSize..kMaxNodeSize (so no node ever writes an end record), Left
// and Top to the 16-bit range, Kind to 0..255; an exit outside 0..32767 is written as 0 (none);
// a text over 65,535 bytes is cut to 65,535 bytes with a matching count.
QByteArray encodeRecord(const ShapeRecord& record);
// The records in order, nothing between them.
QByteArray encodeChart(const QList<ShapeRecord>& records);

// ---- decoding -----------------------------------------------------------------------------

// The record that starts at `offset`, moving `offset` past it; nullopt when the data ends
// inside it (the offset is then left unchanged). Never reads past the end.
std::optional<ShapeRecord> decodeRecord(const QByteArray& data, qsizetype& offset);

// Every record from the first byte up to (not including) the first end record; an incomplete
// record at the end is dropped. There is no limit on the number of records (readChartFile
// counts them first).
QList<ShapeRecord> decodeChart(const QByteArray& data);

// How many records decodeChart() gives, counted from the records' sizes without decoding a
// text, and no further than `limit` + 1.
qsizetype countRecords(const QByteArray& data, qsizetype limit);

// Whether a chart's first record reads as a node: not an end record, and its FillColor and
// ForeColor the decimal whole numbers every chart file holds there (colorText() writes them,
// whatever the colour). A picture, a text or random bytes whose first bytes happen to make a
// whole record hold no such numbers there. Only the first record is judged: a chart damaged
// further on still opens as far as its records read.
bool beginsChart(const ShapeRecord& first);

// ---- colours ------------------------------------------------------------------------------

// "12648447" for &HC0FFFF, "-2147483640" for the system colour &H80000008.
QString colorText(VbColor colour);
// The colour a text names; nullopt when it is not a whole number naming a colour (the node
// then keeps its template colour).
std::optional<VbColor> parseColor(const QString& text);

// ---- opening: which exits become connectors -----------------------------------------------

struct Link
{
    int from = 0;   // node number, 1-based
    int to = 0;     // node number, 1-based
    int exit = 1;   // 1 or 2
    bool operator==(const Link&) const = default;
};

// The connectors an opened chart gets, in the order they are made: for each node in order,
// exit 1, then exit 2 when the node is an If node (Kind 3). An exit of 0 is none; an exit
// that names no node of `records` (negative, or beyond the last one) is dropped.
QList<Link> linksOf(const QList<ShapeRecord>& records);

// ---- texts a chart file cannot hold -------------------------------------------------------

// A record whose texts the file holds with a '?' in place of a character that has no
// Windows-1252 byte (a Chinese letter, say), which characters those are and which of its texts
// lose one.
struct LostText
{
    int node = 0;          // 1-based
    QString savedTitle;    // the title as the file holds it
    QStringList characters;  // each once, as lostcharacters::charactersOf() gives them, from the
                             // title, the caption, the statements and the font name in turn
    bool title = false;
    bool caption = false;
    bool controlData = false;
    bool fontName = false;
    bool operator==(const LostText&) const = default;
};

// The records, in order, that lose characters when they are written.
QList<LostText> lostTexts(const QList<ShapeRecord>& records);

// ---- files --------------------------------------------------------------------------------

struct ReadResult
{
    QList<ShapeRecord> records;
    QString error;  // empty when the file was read
    // The chart was read in part: the data ends inside node records.size() + 1, after at least
    // one whole node and before any end record (a file cut short by a full disk or a copy that
    // stopped). The nodes before it are `records`. A file that ends just after a whole record
    // is not cut short: every writer ends a chart there, with no end record.
    bool cutShort = false;
    bool ok() const { return error.isEmpty(); }
};

// A chart file larger than this is refused rather than read.
constexpr qint64 kMaxFileBytes = 256LL << 20;
// A chart of more nodes is refused before any of them is built.
constexpr int kMaxNodes = 100000;

// Reads and decodes a chart file; a missing or unreadable file, one that is not a regular file
// (a device, a pipe, a folder), one larger than kMaxFileBytes, one of more than kMaxNodes
// nodes, or one there is not enough memory for gives an error and no records. So does a file
// that holds no chart: one with bytes whose first record is cut short, is an end record or does
// not begin a chart (beginsChart()). An empty file is the chart of no nodes, as the writer
// writes it. A chart whose data ends inside a later record gives the records before it and
// cutShort; bytes after an end record are never read.
ReadResult readChartFile(const QString& path);

// Writes the records through safesave: the file is replaced only when every byte was written
// and stored, so a failure (a full disk included) leaves an existing file byte for byte as it
// was. Returns an error text naming the path and the reason, empty on success.
QString writeChartFile(const QString& path, const QList<ShapeRecord>& records);

} // namespace chartfile
