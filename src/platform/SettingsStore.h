#pragma once
// The per-user settings store: text values addressed by section and value name, the empty text
// (or the given default) for a value never stored. Backed by QSettings (INI format, one file
// Brenlow/Brenlow.ini in the user's configuration folder); tests redirect it to a temporary
// folder with useFolder().
//
// A store that cannot be used is told to the user once per run, in a message box naming the
// setting, the file and why: a write that fails (read-only file or folder, full disk), or a
// file that is not a plain file (a FIFO would block every read) or is over kMaxFileBytes; the
// defaults are used then. A write takes a lock file beside the store ("Brenlow.ini.lock"):
// when one is there that is not a plain file (a FIFO would block the write for ever), nothing
// is written and the user is told the same way.
#include <QString>

namespace settings {

// Section and keys used across the program.
constexpr const char* kColoursSection = "Colours";
constexpr const char* kBackColor = "backcolor";
constexpr const char* kBorderColor = "bordercolor";
constexpr const char* kInstallSection = "Installation";
constexpr const char* kHomepageAddress = "HomepageAddress";
constexpr const char* kCaseStudyBaseUrl = "CaseStudyBaseUrl";
constexpr const char* kBaseFileLoc = "BaseFileLoc";  // section and value name alike

constexpr qint64 kMaxFileBytes = 1LL << 20;  // the store holds a few lines

QString get(const QString& section, const QString& key, const QString& defaultValue = {});
void set(const QString& section, const QString& key, const QString& value);
void remove(const QString& section, const QString& key);

// Keeps the store in `folder` from now on (tests); an empty text restores the user's store.
// A new store may be told about again.
void useFolder(const QString& folder);
// Where the store lives (shown in the README and the about texts).
QString location();

} // namespace settings
