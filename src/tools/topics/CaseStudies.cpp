/*
 * Builds the names, local paths, download destination and download address of numbered case-study
 * PDFs, and the question asked before a download. localFile looks in the program folder and then
 * the per-user data folder. downloadTarget always points into the per-user data folder, so after a
 * finished download the second probe of localFile finds the file. downloadUrl joins a base address
 * from the settings, or the installation's default host, with the same file name that fileName
 * builds.
 */
#include "tools/topics/CaseStudies.h"

#include "platform/AppPaths.h"
#include "platform/Constants.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>

namespace casestudies {

QString fileName(int index) { return QStringLiteral("CaseStudy%1.pdf").arg(index); }

QString localFile(int index)
{
    // The program folder comes first, so a copy installed with the program wins over a downloaded
    // one.
    const QString folders[] = {apppaths::programFolder(), apppaths::userDataFolder()};
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + fileName(index);
        // isFile is false for a folder of the same name, so such a folder is skipped.
        if (QFileInfo(path).isFile())
            return path;
    }
    // An empty string means that neither folder has the file; callers test isEmpty.
    return {};
}

QString downloadTarget(int index)
{
    return apppaths::userDataFolder() + QLatin1Char('/') + fileName(index);
}

QUrl downloadUrl(int index)
{
    QString base = settings::get(QString::fromLatin1(settings::kInstallSection),
                                 QString::fromLatin1(settings::kCaseStudyBaseUrl),
                                 QString::fromLatin1(brenlow::kDefaultHost))
                       .trimmed();
    // Trailing slashes are dropped so the join below never doubles them: "base/docs//" becomes
    // "base/docs", giving "base/docs/CaseStudy3.pdf" for index 3.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QStringLiteral("/CaseStudy%1.pdf").arg(index), QUrl::StrictMode);
}

QString downloadPrompt(const QString& caption)
{
    // Two CR LF pairs put a blank line between the paragraphs of the question.
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    return caption
           + QStringLiteral(" was not found (this is normal if you have never requested it "
                            "before). I will try to load it from the internet (this should not "
                            "take long if you have a fast computer and internet connection).")
           + crlf2
           + QStringLiteral("Once the file has downloaded (wait a bit and an OK message will "
                            "appear), click on the ")
           + caption + QStringLiteral(" button again.") + crlf2
           + QStringLiteral("Are you ready to do this and are you connected to the internet?");
}

} // namespace casestudies
