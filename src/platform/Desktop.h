#pragma once
// Opens files and web addresses with the desktop's handler (QDesktopServices); never builds a
// shell command. Tests install a recorder so nothing is really opened.
#include <QString>
#include <QUrl>
#include <functional>

namespace desktop {

// Opens an http or https address; false (and nothing opened) for any other scheme.
bool openUrl(const QUrl& url);
// Opens an existing local file with its handler; false when it does not exist.
bool openFile(const QString& path);

// When set, receives every address that would be opened instead of opening it.
void setRecorder(std::function<void(const QUrl&)> recorder);

} // namespace desktop
