#include "platform/Forms.h"

#include <QCloseEvent>

namespace {

struct Entry
{
    QPointer<QWidget> window;
    QString name;
};

QList<Entry>& registry()
{
    static QList<Entry> entries;
    return entries;
}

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

} // namespace

void Forms::track(QWidget* window, const QString& name)
{
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    registry().append(Entry{window, name});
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

void Forms::adopt(QWidget* window, const QString& name)
{
    if (!window)
        return;
    prune();
    for (const Entry& e : registry()) {
        if (e.window == window)
            return;
    }
    track(window, name);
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
    QPointer<QWidget> guard(window);
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    // close() runs the window's close handler and, with WA_DeleteOnClose, deletes it later.
    const bool accepted = window->close();
    if (!guard)
        return;
    if (!accepted && window->isVisible())
        return;  // the window refused to close (none of ours does)
    window->setProperty("brenlowUnloaded", true);
    window->hide();
    window->deleteLater();
    prune();
}

void Forms::reset()
{
    registry().clear();
}
