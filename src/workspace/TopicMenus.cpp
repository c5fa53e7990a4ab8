/*
 * Fills the topic menus from the data file's lists and shows the text of a picked title. Each
 * menu's first action is its template: it is renamed, given index 0 and the first caption, and the
 * other captions are added after it with the same object name and rising indexes. Every item, the
 * template included, is connected to ShowTopicText, which reads the data file again at each pick.
 */
#include "workspace/TopicMenus.h"

#include "content/DataFileNotice.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "workspace/FlowChart.h"
#include "workspace/SideWindows.h"
#include "content/DataFile.h"
#include "windows/WindowPresentation.h"

#include <QAction>
#include <QMenu>

namespace topicmenus {

namespace {

void connectItem(QAction* action)
{
    // The action is the context object, so the connection goes when the action is deleted.
    QObject::connect(action, &QAction::triggered, action, [action] { ShowTopicText(action); });
}

// Item 0 is the template the menu was made with; the items the list adds are copies of it.
QAction* templateItem(QMenu* menu)
{
    const QList<QAction*> actions = menu->actions();
    return actions.isEmpty() ? nullptr : actions.front();
}

void fillMenu(QMenu* menu, const char* arrayName, const QStringList& captions)
{
    QAction* item0 = templateItem(menu);
    if (!item0)
        return;
    item0->setObjectName(QString::fromLatin1(arrayName));
    item0->setProperty("index", 0);
    // value(0) gives an empty string for an empty list, which leaves item 0 blank.
    item0->setText(captions.value(0));
    for (int k = 1; k < captions.size(); ++k) {
        QAction* added = menu->addAction(captions[k]);
        added->setObjectName(QString::fromLatin1(arrayName));
        added->setProperty("index", k);
        connectItem(added);
    }
}

} // namespace

void attach(FlowChart* main)
{
    main->buildTopicMenusHook = [main] { BuildTopicMenus(main); };
}

void BuildTopicMenus(FlowChart* main)
{
    // A file that cannot be read is reported once for every reader; the menus keep their blank
    // items and the rest of start-up goes on.
    const datafile::FileTextResult file = datafilenotice::readDataFile(main);
    // A file that cannot be read is parsed as empty text, so the menus get no captions from it.
    buildFromText(main, file.ok() ? file.text : QString());
}

void buildFromText(FlowChart* main, const QString& fileText)
{
    const QList<QMenu*>& menus = main->ui().topicMenus;
    // Stops at the shorter of the menu list and the topic codes; menu i takes code i and item
    // array i.
    for (int i = 0; i < menus.size() && i < static_cast<int>(datafile::kTopicCodes.size()); ++i) {
        const QString code = QString::fromLatin1(datafile::kTopicCodes[static_cast<size_t>(i)]);
        if (QAction* item0 = templateItem(menus[i]))
            connectItem(item0);
        fillMenu(menus[i], kItemArrays[i], datafile::topicMenuCaptions(fileText, code));
    }
}

void ShowTopicText(QAction* item)
{
    if (!item)
        return;
    const QString title = item->text();
    if (title.isEmpty())
        return;
    // The file is read afresh on each pick rather than kept from start-up.
    const datafile::FileTextResult file = datafile::ReadDataFile(apppaths::dataFilePath());
    if (!file.ok()) {
        Dialogs::instance().message(MainWindowServices::instance().mainWindow(),
                                    file.errorText, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return;
    }
    if (QWidget* window = sidewindows::showTopicText(datafile::topicText(file.text, title)))
        presentation::MakeFormTopmost(window);
}

QAction* item(const FlowChart* main, int menu, int index)
{
    const QList<QMenu*>& menus = main->ui().topicMenus;
    if (menu < 0 || menu >= menus.size())
        return nullptr;
    const QList<QAction*> actions = menus[menu]->actions();
    return index >= 0 && index < actions.size() ? actions[index] : nullptr;
}

} // namespace topicmenus
