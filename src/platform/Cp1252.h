#pragma once
// The data file and chart texts are Windows-1252 bytes. A text is composed (Unicode NFC) before
// it is encoded, so that a letter typed as a base and a combining accent ("e" + U+0301, as text
// pasted from some systems arrives) is written as the one byte Windows-1252 has for it (0xE9);
// each character (code point) with no byte then becomes one '?', an emoji (two UTF-16 units)
// included. The five unassigned bytes decode to the C1 control of the same value.
#include <QByteArray>
#include <QString>

namespace cp1252 {

QString decode(const QByteArray& bytes);
QString decode(const char* data, qsizetype size);
// decode() into `out`, reusing its buffer when it is large enough (and not shared).
void decodeInto(QString& out, const char* data, qsizetype size);
// decode() appended to `out` (a text decoded a piece at a time).
void appendDecoded(QString& out, const char* data, qsizetype size);
QByteArray encode(const QString& text);
// Whether encode() keeps every character of `text`: none of them becomes a '?' that was not one.
bool encodable(QStringView text);
// `text` as encode() takes it: composed (NFC). A text whose every character has a byte is
// composed already and comes back as it is.
QString composed(QStringView text);
// Whether Windows-1252 has a byte for the character `c` (a code point; a lone surrogate has none).
bool holds(char32_t c);
// Whether the bytes decode to `text`, without decoding them.
bool decodesTo(const char* data, qsizetype size, QStringView text);

} // namespace cp1252
