#pragma once
// The notebook's report file: a plain text file of the user's choosing to which each press of
// "Append to Analysis, Report or Presentation" adds one entry. The program only creates it
// empty and appends to it; it never reads, shortens or rewrites it. It is a plain file on an
// ordinary file system: a FIFO, a device, a file under /proc or /sys (the running system's
// settings) or in /dev (the system's devices) is refused with the reason, and nothing is written
// to it.
#include <QByteArray>
#include <QString>

namespace report {

constexpr const char* kSeparator = "_______________________";  // 23 underscores

// One entry in Windows-1252 bytes: the tab's text (line breaks as CR LF), CR LF, the separator,
// CR LF and CR LF, so each entry ends with an empty line.
QByteArray entry(const QString& tabText);

struct Result
{
    bool ok = true;
    QString reason;  // why it failed, for a message naming the path
};

// Appends one entry, creating the file when it is missing. On failure the file keeps exactly
// the bytes it had before.
Result append(const QString& path, const QString& tabText);

// After an entry was appended to the report at `path`: which characters of the tab's text it
// holds as '?' (those Windows-1252 has no byte for), naming the worksheet (the tab's caption)
// and the characters. Empty when the entry holds the text whole.
QString lostCharactersMessage(const QString& path, const QString& worksheet,
                              const QString& tabText);

// Creates an empty file at `path` when none exists; an existing file is left untouched.
Result createIfMissing(const QString& path);

// The stored report path (empty when none is stored) and storing a new one.
QString storedPath();
void storePath(const QString& path);

} // namespace report
