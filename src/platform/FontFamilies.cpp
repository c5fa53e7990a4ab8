#include "platform/FontFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>

namespace fontfamilies {

namespace {

struct Resolved
{
    QMutex lock;
    QHash<QString, QString> shown;  // by name as given
    QSet<QString> installed;        // installed families, in lower case
    QString defaultFace;
    bool ready = false;
};

Resolved& resolved()
{
    // Kept for the whole run (never destroyed after the application).
    static Resolved* const r = new Resolved;
    return *r;
}

void prepare(Resolved& r)
{
    if (r.ready)
        return;
    r.ready = true;
    for (const QString& family : QFontDatabase::families())
        r.installed.insert(family.toLower());
    // Asked for by a name no font has, Qt falls back to this family.
    r.defaultFace = QFontInfo(QFont(QStringLiteral("Brenlow: no such face"))).family();
}

bool isInstalled(const Resolved& r, const QString& name)
{
    if (r.installed.contains(name.toLower()))
        return true;
    const QStringList standIns = QFont::substitutes(name);
    return std::any_of(standIns.begin(), standIns.end(),
                       [&r](const QString& s) { return r.installed.contains(s.toLower()); });
}

} // namespace

QString shownFamily(const QString& name)
{
    if (name.isEmpty())
        return name;
    Resolved& r = resolved();
    const QMutexLocker locker(&r.lock);
    if (const auto it = r.shown.constFind(name); it != r.shown.constEnd())
        return *it;
    prepare(r);
    const QString family = isInstalled(r, name) ? name : r.defaultFace;
    r.shown.insert(name, family);
    return family;
}

QString defaultFace()
{
    Resolved& r = resolved();
    const QMutexLocker locker(&r.lock);
    prepare(r);
    return r.defaultFace;
}

} // namespace fontfamilies
