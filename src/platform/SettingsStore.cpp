#include "platform/SettingsStore.h"

#include "platform/Constants.h"

#include <QSettings>
#include <memory>

namespace settings {

static QString s_folder;

static std::unique_ptr<QSettings> open()
{
    if (!s_folder.isEmpty())
        return std::make_unique<QSettings>(s_folder + QStringLiteral("/Brenlow.ini"),
                                           QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QString::fromLatin1(brenlow::kOrganisation),
                                       QString::fromLatin1(brenlow::kApplication));
}

QString get(const QString& section, const QString& key, const QString& defaultValue)
{
    auto s = open();
    return s->value(section + QLatin1Char('/') + key, defaultValue).toString();
}

void set(const QString& section, const QString& key, const QString& value)
{
    auto s = open();
    s->setValue(section + QLatin1Char('/') + key, value);
    s->sync();
}

void remove(const QString& section, const QString& key)
{
    auto s = open();
    s->remove(section + QLatin1Char('/') + key);
    s->sync();
}

void useFolder(const QString& folder) { s_folder = folder; }

QString location() { return open()->fileName(); }

} // namespace settings
