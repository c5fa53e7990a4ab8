#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace desktop {

static std::function<bool(const QUrl&)> s_recorder;

static bool fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

static bool dispatch(const QUrl& url, QString* why, const char* handler)
{
    const bool opened = s_recorder ? s_recorder(url) : QDesktopServices::openUrl(url);
    if (!opened)
        return fail(why, QStringLiteral("No program on this computer opened it (is %1 installed?).")
                             .arg(QString::fromLatin1(handler)));
    return true;
}

static bool tooLong(qsizetype length, QString* why)
{
    if (length <= kMaxAddressLength)
        return false;
    fail(why, QStringLiteral("The address is %1 characters long; addresses of more than %2 "
                             "characters are not opened.")
                  .arg(length)
                  .arg(kMaxAddressLength));
    return true;
}

bool openUrl(const QString& address, QString* why)
{
    // Measured before it is parsed: an address too long to be a valid one (a host of thousands
    // of characters) is refused for its length, not for its form.
    if (tooLong(address.size(), why))
        return false;
    return openUrl(QUrl(address, QUrl::StrictMode), why);
}

bool openUrl(const QUrl& url, QString* why)
{
    // Measured first: a huge setting is refused for its length, whatever else is wrong with it.
    if (tooLong(url.toEncoded().size(), why))
        return false;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return fail(why, QStringLiteral("Only web addresses starting with http:// or https:// "
                                        "are opened."));
    if (url.host().isEmpty())
        return fail(why, QStringLiteral("The address names no web server."));
    return dispatch(url, why, "a web browser");
}

bool openFile(const QString& path, QString* why)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(why, QStringLiteral("The file does not exist."));
    return dispatch(QUrl::fromLocalFile(info.absoluteFilePath()), why,
                    "a program for this kind of file");
}

QString notOpenedMessage(const QString& what, const QString& why)
{
    return what + QStringLiteral(" could not be opened.\r\n") + why;
}

void setRecorder(std::function<bool(const QUrl&)> recorder) { s_recorder = std::move(recorder); }

} // namespace desktop
