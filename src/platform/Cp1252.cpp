#include "platform/Cp1252.h"

#include <array>

namespace cp1252 {

// 0x80..0x9F; 0 marks the unassigned bytes (decoded as the C1 control of the same value).
static constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Every byte's character, worked out at compile time from the table above.
static constexpr std::array<char16_t, 256> kDecode = [] {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<char16_t>(b);
    for (int k = 0; k < 32; ++k) {
        if (kHigh[k] != 0)
            table[0x80 + k] = kHigh[k];
    }
    return table;
}();

namespace {

// One table look-up per byte and no branch: the data file is decoded whole at start-up.
void decodeTo(char16_t* dst, const char* data, qsizetype size)
{
    const auto* src = reinterpret_cast<const unsigned char*>(data);
    for (const unsigned char* const end = src + size; src != end; ++src, ++dst)
        *dst = kDecode[*src];
}

} // namespace

void decodeInto(QString& out, const char* data, qsizetype size)
{
    out.resize(size);  // keeps the buffer when it is large enough and not shared
    decodeTo(reinterpret_cast<char16_t*>(out.data()), data, size);
}

void appendDecoded(QString& out, const char* data, qsizetype size)
{
    const qsizetype at = out.size();
    out.resize(at + size);
    decodeTo(reinterpret_cast<char16_t*>(out.data()) + at, data, size);
}

QString decode(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    decodeInto(out, data, size);
    return out;
}

bool decodesTo(const char* data, qsizetype size, QStringView text)
{
    if (size != text.size())
        return false;
    const auto* src = reinterpret_cast<const unsigned char*>(data);
    const char16_t* chars = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        if (kDecode[src[i]] != chars[i])
            return false;
    }
    return true;
}

QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

namespace {

// The byte of a character; false (and '?') when Windows-1252 has none for it.
bool byteOf(char32_t c, char& byte)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<char>(c);
        return true;
    }
    if (c >= 0x80 && c <= 0x9F) {
        if (kHigh[c - 0x80] == 0) {
            byte = static_cast<char>(c);
            return true;
        }
    } else if (c <= 0xFFFF) {
        for (int k = 0; k < 32; ++k) {
            if (kHigh[k] == c) {
                byte = static_cast<char>(0x80 + k);
                return true;
            }
        }
    }
    byte = '?';
    return false;
}

// How many units from the start of `text` have a byte each: all of them for most texts, which
// are then composed already (no Windows-1252 character is a combining mark, none combines with
// the one before it, and each is its own composed form).
qsizetype bytesAhead(QStringView text)
{
    char byte = 0;
    qsizetype i = 0;
    while (i < text.size() && byteOf(text[i].unicode(), byte))
        ++i;
    return i;
}

// Calls `each` with every code point of `text`: a surrogate pair is one, a lone surrogate one
// of its own.
template<typename Each>
void forEachCodePoint(QStringView text, Each&& each)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            each(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            each(char32_t(c.unicode()));
        }
    }
}

} // namespace

QString composed(QStringView text)
{
    if (bytesAhead(text) == text.size())
        return text.toString();
    return text.toString().normalized(QString::NormalizationForm_C);
}

bool holds(char32_t c)
{
    char byte = 0;
    return byteOf(c, byte);
}

QByteArray encode(const QString& text)
{
    // A byte for each unit, in one pass, while each has one: most texts end here.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    qsizetype i = 0;
    while (i < text.size() && byteOf(text[i].unicode(), dst[i]))
        ++i;
    if (i == text.size())
        return out;
    const QString whole = text.normalized(QString::NormalizationForm_C);
    out.clear();
    out.reserve(whole.size());
    forEachCodePoint(whole, [&out](char32_t c) {
        char byte = 0;
        byteOf(c, byte);
        out.append(byte);
    });
    return out;
}

bool encodable(QStringView text)
{
    if (bytesAhead(text) == text.size())
        return true;
    bool all = true;
    forEachCodePoint(composed(text), [&all](char32_t c) { all = all && holds(c); });
    return all;
}

} // namespace cp1252
