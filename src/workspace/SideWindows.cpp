#include "workspace/SideWindows.h"

#include "models/ModelWindows.h"
#include "models/Visuals.h"
#include "models/template/ModelWindow.h"
#include "platform/Forms.h"
#include "tools/Grid.h"
#include "tools/NPVIRR.h"
#include "tools/SideBar.h"
#include "tools/Tab1.h"
#include "tools/TextInput2.h"
#include "tools/TopicWindow.h"

#include <QPlainTextEdit>
#include <QWidget>

namespace sidewindows {

QWidget* load(const QString& name)
{
    if (name == QLatin1String(kWINDOW))
        return Forms::get<TopicWindow>();
    if (name == QLatin1String(kTab1))
        return Forms::get<Tab1>();
    if (name == QLatin1String(kSideBar))
        return Forms::get<SideBar>();
    if (name == QLatin1String(kNPVIRR))
        return Forms::get<NPVIRR>();
    if (name == QLatin1String(kGrid))
        return Forms::get<Grid>();
    if (name == QLatin1String(kVisuals))
        return Forms::get<Visuals>();
    // Instructions, InnovationProcess and every other model window come from the catalogue.
    return models::loadModelWindow(name);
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
    QWidget* note = new TextInput2;
    Forms::adopt(note, QString::fromLatin1(kTextInput2));
    return note;
}

void pressCaseStudyButton(int index)
{
    // Loads the bar without showing it when it is not loaded.
    if (auto* bar = Forms::get<SideBar>())
        bar->Command2_Click(index);
}

QWidget* showTopicText(const QString& text)
{
    // Setting the text loads the window when needed; showing an open one keeps it open.
    Forms::get<TopicWindow>()->setText(text);
    return show(QString::fromLatin1(kWINDOW));
}

} // namespace sidewindows
