#pragma once
// The shared-instance registry of the program's windows. Each window kind exists once: get()
// creates (loads) it on first use and returns the same instance until it is unloaded. Closing a
// window unloads it (it is deleted), and the next get() loads a fresh one. The registry keeps
// the load order, which UnloadFormsExcept walks. Post-it notes are the exception: each is a
// separate window, registered with adopt().
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class Forms
{
public:
    using Factory = std::function<QWidget*()>;

    // The loaded window named `name`, or a new one made by `create` (objectName set to name).
    static QWidget* get(const QString& name, const Factory& create);

    template <class T>
    static T* get()
    {
        return static_cast<T*>(get(QString::fromLatin1(T::kFormName), [] { return new T; }));
    }

    // The loaded window with this exact (case-sensitive) name, or nullptr.
    static QWidget* find(const QString& name);
    template <class T>
    static T* find()
    {
        return static_cast<T*>(find(QString::fromLatin1(T::kFormName)));
    }
    static bool isLoaded(const QString& name) { return find(name) != nullptr; }

    // Registers a window made elsewhere (a post-it note; the main window) under `name`.
    static void adopt(QWidget* window, const QString& name);

    // Every loaded window, in load order.
    static QList<QWidget*> loaded();

    // Unloads a window: its close handler runs, then it is deleted. It leaves the registry at
    // once, so find() no longer returns it.
    static void unload(QWidget* window);

    // Forgets every window without closing it (tests; the main window's "Exit").
    static void reset();

private:
    static void track(QWidget* window, const QString& name);
};
