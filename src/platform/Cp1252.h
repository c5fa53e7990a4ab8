#pragma once
// The data file and chart texts are Windows-1252 bytes. Characters with no Windows-1252 byte
// become '?' when encoded; the five unassigned bytes decode to the C1 control of the same value.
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
// Whether the bytes decode to `text`, without decoding them.
bool decodesTo(const char* data, qsizetype size, QStringView text);

} // namespace cp1252
