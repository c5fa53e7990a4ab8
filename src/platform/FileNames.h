#pragma once
// File names as the system gives them, kept whole in a QString. A Linux file name is bytes; Qt
// reads them as UTF-8 and turns every byte that is not UTF-8 into U+FFFD, so a name written in
// another encoding ("Gr\xfcn.flc" in Latin-1) came back as a name that does not exist. Here a
// byte that is not part of a UTF-8 character is kept as the lone surrogate U+DC80 + (byte - 0x80),
// which no decoded text holds, and turned back into that byte when the name goes to the
// system. A name that is UTF-8 throughout comes out exactly as Qt gives it.
#include <QByteArray>
#include <QString>

namespace filenames {

QString fromNative(const QByteArray& bytes);
// The bytes to hand to the system for `name` (QFile::encodeName for a name without kept bytes).
QByteArray toNative(const QString& name);

// `path` with "." and `suffix` added when its file name has no suffix at all (no "." in it),
// as a save box with a default suffix does: "my plan" becomes "my plan.flc", "plan.txt" and an
// existing folder stay as they are.
QString withDefaultSuffix(const QString& path, const QString& suffix);

// Whether anything stands at `path` (after symbolic links).
bool exists(const QString& path);

} // namespace filenames
