/*
 * Keeps one process-wide list of open windows, each with a name and an owner, beside a table of
 * factories by name and one fallback factory. load(), show() and get() look the name up in the
 * list first and build a window only when none is live, while createNew() always builds one. Every
 * window enters the list through track(), which also decides from its owner whether closing
 * deletes it. Each lookup prunes the list first, so a window flagged "brenlowUnloaded" by unload()
 * drops out of lookups at once, even while its deletion is still pending.
 */
#include "platform/Forms.h"

#include <QCloseEvent>
#include <QHash>

namespace {

// The window is held as a QPointer, so an entry whose widget was deleted elsewhere reads as null
// and prune() can drop it.
struct Entry
{
    QPointer<QWidget> window;
    QString name;
    Forms::Ownership owner = Forms::Ownership::Forms;
};

// A function-local static built on first use and shared by every Forms method; entries are
// appended, so list order is load order.
QList<Entry>& registry()
{
    static QList<Entry> entries;
    return entries;
}

// Drops entries whose widget is gone or carries the "brenlowUnloaded" flag, keeping the order of
// the rest.
void prune()
{
    auto& entries = registry();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Entry& e) {
                                     return e.window.isNull()
                                            || e.window->property("brenlowUnloaded").toBool();
                                 }),
                  entries.end());
}

struct Factories
{
    QHash<QString, Forms::Factory> byName;
    std::function<QWidget*(const QString&)> fallback;
};

Factories& factories()
{
    static Factories f;
    return f;
}

} // namespace

void Forms::registerFactory(const QString& name, Factory create)
{
    factories().byName.insert(name, std::move(create));
}

void Forms::setFallbackFactory(std::function<QWidget*(const QString&)> create)
{
    factories().fallback = std::move(create);
}

bool Forms::hasFactory(const QString& name)
{
    return factories().byName.contains(name);
}

QWidget* Forms::load(const QString& name)
{
    if (QWidget* w = find(name))
        return w;
    // A factory registered for the exact name wins over the fallback; with neither, nothing is
    // built or tracked.
    const auto it = factories().byName.constFind(name);
    if (it != factories().byName.constEnd())
        return get(name, *it);
    if (const auto& fallback = factories().fallback)
        return get(name, [&] { return fallback(name); });
    return nullptr;
}

QWidget* Forms::show(const QString& name)
{
    QWidget* w = load(name);
    if (w)
        bringForward(w);
    return w;
}

void Forms::bringForward(QWidget* w)
{
    // A minimised window comes back in the state it had before (maximised stays so): on a
    // desktop without a taskbar nothing else would bring it back.
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}

QWidget* Forms::createNew(const QString& name)
{
    const auto it = factories().byName.constFind(name);
    if (it == factories().byName.constEnd())
        return nullptr;
    // No find() here, so several windows can share one name; find() and load() then return the
    // oldest of them, the first in list order.
    QWidget* w = (*it)();
    if (w)
        track(w, name);
    return w;
}

void Forms::track(QWidget* window, const QString& name, Ownership owner)
{
    window->setObjectName(name);
    // A Caller-owned window gets WA_DeleteOnClose cleared, so closing it never deletes it.
    window->setAttribute(Qt::WA_DeleteOnClose, owner == Ownership::Forms);
    registry().append(Entry{window, name, owner});
    // Prunes on destruction, so a window deleted by Qt or its creator leaves the list without any
    // Forms call.
    QObject::connect(window, &QObject::destroyed, [] { prune(); });
}

QWidget* Forms::get(const QString& name, const Factory& create)
{
    if (QWidget* w = find(name))
        return w;
    QWidget* w = create();
    if (!w)
        return nullptr;
    track(w, name);
    return w;
}

QWidget* Forms::find(const QString& name)
{
    prune();
    for (const Entry& e : registry()) {
        if (e.name == name)
            return e.window;
    }
    return nullptr;
}

void Forms::adopt(QWidget* window, const QString& name, Ownership owner)
{
    if (!window)
        return;
    prune();
    // Adopting a window already in the list does nothing; its first name and owner stay.
    for (const Entry& e : registry()) {
        if (e.window == window)
            return;
    }
    track(window, name, owner);
}

QList<QWidget*> Forms::loaded()
{
    prune();
    QList<QWidget*> out;
    for (const Entry& e : registry())
        out << e.window;
    return out;
}

void Forms::unload(QWidget* window)
{
    if (!window || window->property("brenlowUnloaded").toBool())
        return;
    prune();
    for (const Entry& e : registry()) {
        // The flag is set before close(), so prune() drops the entry even though the widget lives
        // on.
        if (e.window == window && e.owner == Ownership::Caller) {
            // Its creator deletes it; unloading closes it (a no-op while it is closing).
            window->setProperty("brenlowUnloaded", true);
            window->close();
            window->hide();
            prune();
            return;
        }
    }
    QPointer<QWidget> guard(window);
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    // close() runs the window's close handler and, with WA_DeleteOnClose, deletes it later.
    const bool accepted = window->close();
    if (!guard)
        return;
    if (!accepted && window->isVisible())
        return;  // the window refused to close (none of ours does)
    // The flag takes the window out of lookups now, before the queued deletion runs.
    window->setProperty("brenlowUnloaded", true);
    window->hide();
    window->deleteLater();
    prune();
}

void Forms::reset()
{
    // Entries are dropped but the windows' destroyed connections stay; a later destruction only
    // prunes.
    registry().clear();
}
