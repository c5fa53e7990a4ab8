#include "workspace/SideWindows.h"

#include "platform/Forms.h"
#include "tools/TopicWindow.h"
#include "workspace/StandIns.h"

#include <QPlainTextEdit>
#include <QWidget>

namespace sidewindows {

QWidget* load(const QString& name)
{
    if (name == QLatin1String(kWINDOW))
        return Forms::get<TopicWindow>();
    return Forms::get(name, [&name] { return standins::create(name); });
}

QWidget* show(const QString& name)
{
    QWidget* w = load(name);
    if (w) {
        w->show();
        w->raise();
    }
    return w;
}

QWidget* newNote()
{
    QWidget* note = standins::create(QString::fromLatin1(kTextInput2));
    Forms::adopt(note, QString::fromLatin1(kTextInput2));
    return note;
}

void pressCaseStudyButton(int index)
{
    load(QString::fromLatin1(kSideBar));
    Q_UNUSED(index);
}

QWidget* showTopicText(const QString& text)
{
    // Setting the text loads the window when needed; showing an open one keeps it open.
    Forms::get<TopicWindow>()->setText(text);
    return show(QString::fromLatin1(kWINDOW));
}

} // namespace sidewindows
