#include "workspace/SideWindows.h"

#include "platform/Forms.h"
#include "windows/SideWindowHooks.h"

#include <QWidget>

namespace sidewindows {

QWidget* load(const QString& name)
{
    return Forms::load(name);
}

QWidget* show(const QString& name)
{
    return Forms::show(name);
}

QWidget* newNote()
{
    return Forms::createNew(QString::fromLatin1(kTextInput2));
}

void pressCaseStudyButton(int index)
{
    // Loads the bar without showing it when it is not loaded.
    if (auto* bar = dynamic_cast<CaseStudyButtons*>(load(QString::fromLatin1(kSideBar))))
        bar->pressCaseStudyButton(index);
}

QWidget* showTopicText(const QString& text)
{
    // Setting the text loads the window when needed; showing an open one keeps it open.
    if (auto* window = dynamic_cast<TopicTextHost*>(load(QString::fromLatin1(kWINDOW))))
        window->setTopicText(text);
    return show(QString::fromLatin1(kWINDOW));
}

} // namespace sidewindows
