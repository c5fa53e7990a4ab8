/*
 * Resolves the program folder, the data file inside it and the per-user data folder; a non-empty
 * override set through the setters wins over the location Qt reports.
 */
#include "platform/AppPaths.h"

#include "platform/Constants.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace apppaths {

static QString s_program;
static QString s_userData;

QString programFolder()
{
    if (!s_program.isEmpty())
        return s_program;
    return QCoreApplication::applicationDirPath();
}

QString dataFilePath()
{
    return programFolder() + QLatin1Char('/') + QString::fromLatin1(brenlow::kDataFileName);
}

QString userDataFolder()
{
    QString folder = s_userData;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        // Qt reported no writable location, so a fixed folder under home is used.
        if (folder.isEmpty())
            folder = QDir::homePath() + QStringLiteral("/.local/share/Brenlow");
    }
    // Created on every call so callers can write at once; its result is not checked.
    QDir().mkpath(folder);
    return folder;
}

void setProgramFolder(const QString& folder) { s_program = folder; }
void setUserDataFolder(const QString& folder) { s_userData = folder; }

} // namespace apppaths
