#pragma once
// The per-user settings store: text values addressed by section and value name, the empty text
// (or the given default) for a value never stored, in one INI file, Brenlow/Brenlow.ini in the
// user's configuration folder; tests redirect it to a temporary folder with useFolder(). The
// file is read and replaced here; QSettings reads and changes a private copy of its text.
//
// A store that cannot be used is told to the user once per run, in a message box naming the
// setting, the file and why: a write that fails (read-only file or folder, full disk), a file
// that is not a plain file (a FIFO would block every read) or is over kMaxFileBytes, one in a
// folder that is a file, or one whose contents cannot be read as settings (that file is left as
// it is, never rewritten). The defaults are used then, and since every write reads the store
// first, no setting changed in that run is kept: the notice of a store not read says so.
//
// A write takes a lock file beside the store ("Brenlow.ini.lock"), as every writer of the store
// does, and waits kLockWaitMs for it at most; once one was not given up in time, later writes
// of the run take it only when it is free at once. A lock file that is not a plain file (a FIFO
// would block the write for ever, a link to nothing never lets the lock be taken), or one still
// held after the wait (another program's, or one left over whose holder cannot be told), means
// nothing is written and the user is told the same way; the store keeps what it held. A lock
// left by a program that has ended, or older than half a minute, is taken over.
#include <QString>

#include <functional>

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
constexpr int kLockWaitMs = 1000;            // a write takes the lock within this or not at all

QString get(const QString& section, const QString& key, const QString& defaultValue = {});
void set(const QString& section, const QString& key, const QString& value);
void remove(const QString& section, const QString& key);

// Keeps the store in `folder` from now on (tests); an empty text restores the user's store.
// A new store may be told about (and waited for) again.
void useFolder(const QString& folder);
// Tells `watcher` how long, in milliseconds, each write from now on waits for the lock file at
// most: kLockWaitMs, or 0 once a wait of this store ran out (tests); an empty one stops it. It
// is called on the writing thread.
void watchLockWaits(std::function<void(int waitMs)> watcher);
// Where the store lives (shown in the README and the about texts).
QString location();

} // namespace settings
