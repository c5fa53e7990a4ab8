#pragma once
// The shared-instance registry of the program's windows. Each window kind exists once: get()
// creates (loads) it on first use and returns the same instance until it is unloaded. Closing a
// window unloads it (it is deleted), and the next get() loads a fresh one. The registry keeps
// the load order, which UnloadFormsExcept walks. Post-it notes are the exception: each is a
// separate window, registered with adopt() (or made by createNew()).
//
// Windows are also known by their form name alone: the program registers one factory per name
// at start (app/WindowRegistry), so a window can be loaded by a layer that does not know its
// class (the main window opens the launcher, the notebook, ... this way).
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

    // Factories by form name. A name without a factory of its own goes to the fallback (the
    // model-window catalogue), which returns nullptr for a name it does not know.
    static void registerFactory(const QString& name, Factory create);
    static void setFallbackFactory(std::function<QWidget*(const QString& name)> create);
    static bool hasFactory(const QString& name);
    // The loaded window named `name`, or a new one from its factory; nullptr when no factory
    // knows the name.
    static QWidget* load(const QString& name);
    // load() and bringForward().
    static QWidget* show(const QString& name);
    // Shows a window in front, active; a minimised one is restored first.
    static void bringForward(QWidget* window);
    // A new, separate instance from the name's factory, registered under `name` (post-it
    // notes: every request opens another window). Not shown.
    static QWidget* createNew(const QString& name);

    // The loaded window with this exact (case-sensitive) name, or nullptr.
    static QWidget* find(const QString& name);
    template <class T>
    static T* find()
    {
        return static_cast<T*>(find(QString::fromLatin1(T::kFormName)));
    }
    static bool isLoaded(const QString& name) { return find(name) != nullptr; }

    // Who deletes an adopted window: the registry (when it is unloaded), or its creator (the
    // main window, owned by the program's run: unloading it only closes and hides it).
    enum class Ownership { Forms, Caller };
    // Registers a window made elsewhere (a post-it note; the main window) under `name`.
    static void adopt(QWidget* window, const QString& name, Ownership owner = Ownership::Forms);

    // Every loaded window, in load order.
    static QList<QWidget*> loaded();

    // Unloads a window: its close handler runs, then it is deleted. It leaves the registry at
    // once, so find() no longer returns it.
    static void unload(QWidget* window);

    // Forgets every window without closing it (tests; the main window's "Exit").
    static void reset();

private:
    static void track(QWidget* window, const QString& name, Ownership owner = Ownership::Forms);
};
