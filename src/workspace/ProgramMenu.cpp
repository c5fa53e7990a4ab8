/*
 * Builds the Program menu from one table of items, each giving its object name, text, optional
 * shortcut and the ProgramMenuHandlers member it calls; a row with no name becomes a separator.
 * Each action looks up its handler only when it is triggered.
 */
#include "workspace/ProgramMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace programmenu {

QMenu* create(QMainWindow* window, const ProgramMenuHandlers& handlers)
{
    QMenu* menu = window->menuBar()->addMenu(QStringLiteral("&Program"));
    menu->setObjectName(QStringLiteral("mnuProgram"));
    struct Item
    {
        const char* name;
        const char* text;
        QKeySequence key;
        std::function<void()> ProgramMenuHandlers::*handler;
    };
    // The all-null row puts a separator between the run controls and Switch View.
    const Item items[] = {
        {"mnuStep", "&Step", QKeySequence(Qt::Key_F5), &ProgramMenuHandlers::step},
        {"mnuRun", "&Run", QKeySequence(Qt::CTRL | Qt::Key_F5), &ProgramMenuHandlers::run},
        {"mnuStop", "S&top", {}, &ProgramMenuHandlers::stop},
        {"mnuReset", "R&eset", {}, &ProgramMenuHandlers::reset},
        {nullptr, nullptr, {}, nullptr},
        {"mnuSwitchView", "Switch &View", QKeySequence(Qt::Key_F4),
         &ProgramMenuHandlers::switchView},
    };
    for (const Item& item : items) {
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        if (!item.key.isEmpty())
            action->setShortcut(item.key);
        const auto member = item.handler;
        // Keeps a reference to handlers and a pointer to the member, so a handler filled in after
        // the menu is made is the one called, and an empty one is skipped; the window as context
        // ends the connection with it.
        QObject::connect(action, &QAction::triggered, window, [&handlers, member] {
            if (const auto& handler = handlers.*member)
                handler();
        });
    }
    return menu;
}

} // namespace programmenu
