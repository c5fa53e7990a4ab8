#include "workspace/SideWindows.h"

#include "platform/Forms.h"
#include "workspace/StandIns.h"

#include <QPlainTextEdit>
#include <QWidget>

namespace sidewindows {

QWidget* load(const QString& name)
{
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
    QWidget* w = load(QString::fromLatin1(kWINDOW));
    if (auto* box = w ? w->findChild<QPlainTextEdit*>(QStringLiteral("Text1")) : nullptr)
        box->setPlainText(text);
    return show(QString::fromLatin1(kWINDOW));
}

} // namespace sidewindows
