#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace desktop {

static std::function<void(const QUrl&)> s_recorder;

static bool dispatch(const QUrl& url)
{
    if (s_recorder) {
        s_recorder(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

bool openUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty())
        return false;
    return dispatch(url);
}

bool openFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    return dispatch(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void setRecorder(std::function<void(const QUrl&)> recorder) { s_recorder = std::move(recorder); }

} // namespace desktop
