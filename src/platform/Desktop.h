#pragma once
// Opens files and web addresses with the desktop's handler (QDesktopServices); never builds a
// shell command. Tests install a recorder so nothing is really opened.
#include <QString>
#include <QUrl>
#include <functional>

namespace desktop {

// The longest address that is opened (characters of its encoded form): far more than any real
// homepage, far less than a setting that went wrong.
constexpr qsizetype kMaxAddressLength = 8192;

// Opens an http or https address; false (and nothing opened) for any other scheme, for an
// address longer than kMaxAddressLength, or when the desktop has no program for it. `why`, when given, receives the reason of a false, for the user.
bool openUrl(const QUrl& url, QString* why = nullptr);
// The same for an address as text (a setting): its length is measured before it is parsed.
bool openUrl(const QString& address, QString* why = nullptr);
// Opens an existing local file with its handler; false when it does not exist or nothing
// opens it (reason in `why`).
bool openFile(const QString& path, QString* why = nullptr);

// The message that tells the user `what` (an address or a file) could not be opened, and why.
QString notOpenedMessage(const QString& what, const QString& why);

// When set, receives every address that would be opened instead of opening it; its answer
// stands for the desktop's (false: no program opens it).
void setRecorder(std::function<bool(const QUrl&)> recorder);

} // namespace desktop
