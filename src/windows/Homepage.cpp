/*
 * Builds the homepage address from the settings store, using the default host joined with the
 * homepage path when no address is stored, and opens it through the desktop helper.
 * AskOpenHomepage asks first and, when opening fails, shows the reason the opener gave. Each
 * routine reads the setting again, so a changed address is used at once.
 */
#include "windows/Homepage.h"

#include "platform/Constants.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"

#include <QWidget>

namespace homepage {

QString HomepageAddress()
{
    return settings::get(QString::fromLatin1(settings::kInstallSection),
                         QString::fromLatin1(settings::kHomepageAddress),
                         QString::fromLatin1(brenlow::kDefaultHost)
                             + QString::fromLatin1(brenlow::kHomepagePath));
}

bool OpenHomepage(QString* why)
{
    return desktop::openUrl(HomepageAddress(), why);
}

void AskOpenHomepage(QWidget* parent)
{
    const QString text = QStringLiteral("The homepage location is ") + HomepageAddress()
                         + QStringLiteral(" - would you like to go there?");
    // Any answer other than Yes returns without opening anything.
    if (Dialogs::instance().message(parent, text, Dialogs::Buttons::YesNo, Dialogs::Icon::None)
        != Dialogs::Answer::Yes)
        return;
    // `why` is filled by desktop::openUrl on failure and handed on to notOpenedMessage, so the
    // warning names the cause.
    QString why;
    if (!OpenHomepage(&why)) {
        Dialogs::instance().message(
            parent, desktop::notOpenedMessage(QStringLiteral("The homepage ") + HomepageAddress(), why),
            Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    }
}

} // namespace homepage
