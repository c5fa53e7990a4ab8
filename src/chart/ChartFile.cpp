#include "chart/ChartFile.h"

#include "platform/Cp1252.h"
#include "platform/LostCharacters.h"
#include "platform/PlainFile.h"
#include "platform/SafeSave.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace chartfile {

namespace {

constexpr int kInt16Min = -32768;
constexpr int kInt16Max = 32767;

void putInt16(QByteArray& out, int value)
{
    const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

void putUInt8(QByteArray& out, int value) { out.append(static_cast<char>(value & 0xFF)); }

void putText(QByteArray& out, const QString& text)
{
    QByteArray bytes = cp1252::encode(text);
    if (bytes.size() > kMaxTextBytes)
        bytes.truncate(kMaxTextBytes);
    const auto count = static_cast<std::uint16_t>(bytes.size());
    out.append(static_cast<char>(count & 0xFF));
    out.append(static_cast<char>(count >> 8));
    out.append(bytes);
}

// Reads the fields of one record, never past the end of the data.
class Reader
{
public:
    Reader(const QByteArray& data, qsizetype offset)
        : m_data(reinterpret_cast<const unsigned char*>(data.constData()))
        , m_size(data.size())
        , m_pos(offset)
    {
    }

    bool ok() const { return m_ok; }
    qsizetype pos() const { return m_pos; }

    int int16()
    {
        if (!take(2))
            return 0;
        const auto v = static_cast<std::uint16_t>(m_data[m_pos - 2] | (m_data[m_pos - 1] << 8));
        return static_cast<std::int16_t>(v);
    }

    int uint8() { return take(1) ? m_data[m_pos - 1] : 0; }

    // The next text; `same` (the text the record before had in this place), shared when the
    // bytes decode to it: a chart repeats its font name, colours and titles from node to node,
    // and a shared text is neither decoded again nor stored twice.
    QString text(const QString* same = nullptr)
    {
        if (!take(2))
            return {};
        const qsizetype count = m_data[m_pos - 2] | (m_data[m_pos - 1] << 8);
        if (!take(count))
            return {};
        const auto* bytes = reinterpret_cast<const char*>(m_data + m_pos - count);
        if (same && cp1252::decodesTo(bytes, count, *same))
            return *same;
        return cp1252::decode(bytes, count);
    }

private:
    bool take(qsizetype n)
    {
        if (!m_ok || n > m_size - m_pos) {
            m_ok = false;
            return false;
        }
        m_pos += n;
        return true;
    }

    const unsigned char* m_data;
    qsizetype m_size;
    qsizetype m_pos;
    bool m_ok = true;
};

} // namespace

// ---- encoding -----------------------------------------------------------------------------

QByteArray encodeRecord(const ShapeRecord& r)
{
    QByteArray out;
    out.reserve(kFixedBytes + 32);
    putInt16(out, std::clamp(r.left, kInt16Min, kInt16Max));
    putInt16(out, std::clamp(r.top, kInt16Min, kInt16Max));
    putUInt8(out, std::clamp(r.width, kMinNodeSize, kMaxNodeSize));
    putUInt8(out, std::clamp(r.height, kMinNodeSize, kMaxNodeSize));
    putUInt8(out, std::clamp(r.kind, 0, 255));
    putText(out, r.title);
    putText(out, r.caption);
    putText(out, r.controlData);
    putText(out, r.fillColor);
    putText(out, r.foreColor);
    putText(out, r.fontName);
    // An exit the 16-bit field cannot name is stored as none rather than as another node.
    putInt16(out, r.next1 >= 0 && r.next1 <= kInt16Max ? r.next1 : 0);
    putInt16(out, r.next2 >= 0 && r.next2 <= kInt16Max ? r.next2 : 0);
    return out;
}

QByteArray encodeChart(const QList<ShapeRecord>& records)
{
    QByteArray out;
    for (const ShapeRecord& r : records)
        out.append(encodeRecord(r));
    return out;
}

// ---- decoding -----------------------------------------------------------------------------

namespace {

// One record; its texts shared with `previous`'s where they are the same.
std::optional<ShapeRecord> decodeAfter(const QByteArray& data, qsizetype& offset, const ShapeRecord* previous)
{
    if (offset < 0 || offset > data.size())
        return std::nullopt;
    Reader in(data, offset);
    ShapeRecord r;
    r.left = in.int16();
    r.top = in.int16();
    r.width = in.uint8();
    r.height = in.uint8();
    r.kind = in.uint8();
    r.title = in.text(previous ? &previous->title : nullptr);
    r.caption = in.text(previous ? &previous->caption : nullptr);
    r.controlData = in.text(previous ? &previous->controlData : nullptr);
    r.fillColor = in.text(previous ? &previous->fillColor : nullptr);
    r.foreColor = in.text(previous ? &previous->foreColor : nullptr);
    r.fontName = in.text(previous ? &previous->fontName : nullptr);
    r.next1 = in.int16();
    r.next2 = in.int16();
    if (!in.ok())
        return std::nullopt;
    offset = in.pos();
    return r;
}

// How many bytes the record at `at` takes: 0 for the end record (its width and height are 0),
// -1 when the bytes end inside it.
qsizetype recordLength(const QByteArray& data, qsizetype at)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype size = data.size();
    constexpr qsizetype kHead = 7;  // Left, Top, Width, Height, Kind
    constexpr int kTexts = 6;
    if (size - at < kHead)
        return -1;
    if (ShapeRecord::endsChart(bytes[at + 4], bytes[at + 5]))
        return 0;
    qsizetype next = at + kHead;
    for (int t = 0; t < kTexts; ++t) {
        if (size - next < 2)
            return -1;
        next += 2 + (bytes[next] | (bytes[next + 1] << 8));
    }
    return size - next < 4 ? -1 : next + 4 - at;
}

// Whole: the records end at an end record or where the data ends; CutShort: the data ends inside
// the record after the last one taken, before any end record.
enum class Decoded { Whole, CutShort, TooManyNodes, ReadFailed };

// Decodes the records of `window` from its start until the end record or the last whole record,
// calling `more(window)` for the next bytes whenever a record does not end within it (more()
// appends them and returns how many, 0 at the end of the data, -1 on a failed read). The bytes
// before the record being decoded are dropped at each refill, so that the window never holds
// much more than one piece and one record. At most `maxNodes` records are taken.
template<typename More>
Decoded decodeRecords(QByteArray& window, More&& more, qsizetype maxNodes, QList<ShapeRecord>& records)
{
    qsizetype at = 0;
    bool atEnd = false;
    for (;;) {
        const qsizetype length = recordLength(window, at);
        if (length == 0)
            return Decoded::Whole;  // the end record ends the chart
        if (length < 0) {
            // An incomplete record at the end is dropped; the data ending just after a whole
            // record is a chart as every writer writes it, with no end record.
            if (atEnd)
                return at < window.size() ? Decoded::CutShort : Decoded::Whole;
            // The undecoded bytes to the front, in place: the window keeps its one buffer.
            if (window.isDetached()) {
                std::memmove(window.data(), window.constData() + at, static_cast<size_t>(window.size() - at));
                window.truncate(window.size() - at);
            } else {
                window = window.sliced(at);
            }
            at = 0;
            const qint64 n = more(window);
            if (n < 0)
                return Decoded::ReadFailed;
            atEnd = n == 0;
            continue;
        }
        if (records.size() >= maxNodes)
            return Decoded::TooManyNodes;
        std::optional<ShapeRecord> r =
            decodeAfter(window, at, records.isEmpty() ? nullptr : &records.constLast());
        if (!r)
            return Decoded::Whole;  // not reached: the length says the record is whole
        records.append(std::move(*r));
    }
}

} // namespace

std::optional<ShapeRecord> decodeRecord(const QByteArray& data, qsizetype& offset)
{
    return decodeAfter(data, offset, nullptr);
}

QList<ShapeRecord> decodeChart(const QByteArray& data)
{
    // Counted first, so that the list is allocated once: growing a list of a hundred thousand
    // records copies it again and again and leaves the heap fragmented for what follows.
    QList<ShapeRecord> records;
    records.reserve(countRecords(data, data.size() / kFixedBytes));
    QByteArray window = data;
    decodeRecords(window, [](QByteArray&) { return qint64(0); }, std::numeric_limits<qsizetype>::max(), records);
    return records;
}

qsizetype countRecords(const QByteArray& data, qsizetype limit)
{
    qsizetype count = 0;
    for (qsizetype at = 0, length = 0; count <= limit && (length = recordLength(data, at)) > 0; at += length)
        ++count;
    return count;
}

namespace {

// An optional '-' and up to ten digits: every signed 32-bit value as decimal text.
bool isWholeNumber(QStringView text)
{
    if (text.startsWith(u'-'))
        text = text.mid(1);
    return !text.isEmpty() && text.size() <= 10
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool beginsChart(const ShapeRecord& first)
{
    return !first.isEndRecord() && isWholeNumber(first.fillColor) && isWholeNumber(first.foreColor);
}

// ---- colours ------------------------------------------------------------------------------

QString colorText(VbColor colour) { return vb::colorToText(colour); }

std::optional<VbColor> parseColor(const QString& text)
{
    VbColor value = 0;
    if (!vb::colorFromText(text, &value))
        return std::nullopt;
    return value;
}

// ---- links --------------------------------------------------------------------------------

QList<Link> linksOf(const QList<ShapeRecord>& records)
{
    QList<Link> links;
    const auto count = records.size();
    auto named = [count](int next) { return next >= 1 && next <= count; };
    for (qsizetype k = 0; k < count; ++k) {
        const ShapeRecord& r = records[k];
        const int from = static_cast<int>(k + 1);
        if (named(r.next1))
            links << Link{from, r.next1, 1};
        if (r.kind == kIfKind && named(r.next2))
            links << Link{from, r.next2, 2};
    }
    return links;
}

// ---- texts a chart file cannot hold -------------------------------------------------------

QList<LostText> lostTexts(const QList<ShapeRecord>& records)
{
    QList<LostText> out;
    for (qsizetype k = 0; k < records.size(); ++k) {
        const ShapeRecord& r = records[k];
        LostText lost;
        lost.title = !cp1252::encodable(r.title);
        lost.caption = !cp1252::encodable(r.caption);
        lost.controlData = !cp1252::encodable(r.controlData);
        lost.fontName = !cp1252::encodable(r.fontName);
        if (!lost.title && !lost.caption && !lost.controlData && !lost.fontName)
            continue;
        lost.node = static_cast<int>(k + 1);
        lost.savedTitle = cp1252::decode(cp1252::encode(r.title));
        // The texts joined by line breaks, across which nothing composes: each text's characters
        // as it is written on its own.
        const QChar apart = u'\n';
        lost.characters = lostcharacters::charactersOf(r.title + apart + r.caption + apart + r.controlData
                                                       + apart + r.fontName);
        out.append(lost);
    }
    return out;
}

// ---- files --------------------------------------------------------------------------------

namespace {

// The bytes read at a time, and the most one record can take (six texts of 65,535 bytes): the
// window a file is decoded in holds at most one piece and the unfinished record before it.
constexpr qint64 kReadPiece = 1 << 20;
constexpr qint64 kLongestRecord = kFixedBytes + 6 * qint64(kMaxTextBytes);

ReadResult readWhole(const QString& path)
{
    ReadResult out;
    // Only a plain file, opened without blocking: a device (/dev/zero) could be read for ever,
    // a FIFO would wait for a writer. Never more than the bound, even when the file grows while
    // it is read; read a piece at a time and decoded as it comes, so that a big chart's bytes
    // are never all held at once.
    plainfile::Stream file(path, kMaxFileBytes);
    const auto failed = [&out, &path, &file] {
        if (file.status() == plainfile::Status::Missing)
            out.error = QStringLiteral("The file ") + path + QStringLiteral(" does not exist.");
        else if (file.status() == plainfile::Status::NotPlain)
            out.error = QStringLiteral("The file ") + path + QStringLiteral(" is not a chart file: ")
                        + file.reason();
        else if (file.status() == plainfile::Status::TooLarge)
            out.error = QStringLiteral("The file ") + path
                        + QStringLiteral(" is too large for a chart (more than %1 MB).")
                              .arg(kMaxFileBytes >> 20);
        else
            out.error = QStringLiteral("The file ") + path + QStringLiteral(" cannot be read: ")
                        + file.reason();
        return out;
    };
    if (!file.ok())
        return failed();
    // Room for as many records as the file can hold, up to the bound: a list that grows copies
    // itself again and again. Only what is used is ever touched.
    out.records.reserve(static_cast<qsizetype>(std::min<qint64>(file.size() / kFixedBytes + 1, kMaxNodes)));
    QByteArray window;
    window.reserve(static_cast<qsizetype>(kReadPiece + kLongestRecord));
    qint64 bytesRead = 0;
    const auto more = [&file, &bytesRead](QByteArray& bytes) {
        const qint64 n = file.appendTo(bytes, kReadPiece);
        bytesRead += std::max<qint64>(n, 0);
        return n;
    };
    switch (const Decoded decoded = decodeRecords(window, more, kMaxNodes, out.records)) {
    case Decoded::Whole:
    case Decoded::CutShort:
        // Bytes, but no node first: a picture, a text, zeros or random bytes, never a chart.
        if (bytesRead > 0 && (out.records.isEmpty() || !beginsChart(out.records.constFirst()))) {
            out.records = {};
            out.error = QStringLiteral("The file ") + path + QStringLiteral(" holds no flowchart.");
            return out;
        }
        out.cutShort = decoded == Decoded::CutShort;
        return out;
    case Decoded::ReadFailed:
        out.records = {};
        return failed();
    case Decoded::TooManyNodes:
        out.records = {};
        out.error = QStringLiteral("The file ") + path
                    + QStringLiteral(" holds more than %1 nodes, more than a chart can have.")
                          .arg(QLocale(QLocale::English).toString(kMaxNodes));
        return out;
    }
    return out;
}

} // namespace

ReadResult readChartFile(const QString& path)
{
    try {
        return readWhole(path);
    } catch (const std::bad_alloc&) {
        ReadResult out;
        out.error = QStringLiteral("The file ") + path
                    + QStringLiteral(" cannot be read: there is not enough memory for it.");
        return out;
    }
}

QString writeChartFile(const QString& path, const QList<ShapeRecord>& records)
{
    const QString error = safesave::writeFile(path, encodeChart(records));
    if (error.isEmpty())
        return {};
    return QStringLiteral("The file ") + path + QStringLiteral(" cannot be written: ") + error;
}

} // namespace chartfile
