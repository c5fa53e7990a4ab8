#include "platform/FileNames.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace filenames {

namespace {

constexpr char16_t kKeptByte = 0xDC00;  // + the byte (0x80 to 0xFF)

bool isKeptByte(char16_t c) { return c >= kKeptByte + 0x80 && c <= kKeptByte + 0xFF; }

// The length of the UTF-8 character at `at` (1 to 4), or 0 when the bytes there are not one:
// overlong forms, surrogates and code points past U+10FFFF are not.
int characterLength(const QByteArray& bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > bytes.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

} // namespace

QString fromNative(const QByteArray& bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype run = 0;  // where the UTF-8 not yet decoded starts
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = characterLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + run, at - run);
        name += QChar(char16_t(kKeptByte + static_cast<unsigned char>(bytes[at])));
        run = ++at;
    }
    name += QString::fromUtf8(bytes.constData() + run, bytes.size() - run);
    return name;
}

QByteArray toNative(const QString& name)
{
    bool kept = false;
    for (const QChar c : name)
        kept = kept || isKeptByte(c.unicode());
    if (!kept)
        return QFile::encodeName(name);
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype run = 0;  // where the text not yet encoded starts
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t c = name[at].unicode();
        // A low surrogate after a high one is half of a character, never a kept byte.
        if (!isKeptByte(c) || (at > 0 && name[at - 1].isHighSurrogate()))
            continue;
        bytes += name.mid(run, at - run).toUtf8();
        bytes += static_cast<char>(c - kKeptByte);
        run = at + 1;
    }
    bytes += name.mid(run).toUtf8();
    return bytes;
}

QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    if (path.isEmpty() || suffix.isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || name.contains(QLatin1Char('.')))
        return path;
    struct stat st {};
    if (::stat(toNative(path).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return path;
    return path + QLatin1Char('.') + suffix;
}

bool exists(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && ::stat(toNative(path).constData(), &st) == 0;
}

} // namespace filenames
