#include "windows/WindowPresentation.h"

#include "platform/Forms.h"
#include "platform/WindowGeometry.h"
#include "windows/MainWindowServices.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QWidget>

namespace presentation {

namespace {

// The window's one description box `Text1`, or nullptr when it has none or when `Text1` is a
// numbered set of boxes (the children then carry an "index" property).
QWidget* singleText1(QWidget* window)
{
    const auto boxes = window->findChildren<QWidget*>(QStringLiteral("Text1"));
    if (boxes.size() != 1 || boxes.front()->property("index").isValid())
        return nullptr;
    return boxes.front();
}

void showVerticalScrollBar(QWidget* box)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

} // namespace

void MakeFormTopmost(QWidget* window)
{
    if (!window)
        return;
    geometry::setTopmost(window, true);
    if (QWidget* text1 = singleText1(window)) {
        QFont font = text1->font();
        font.setFamily(QStringLiteral("arial"));
        font.setPointSizeF(10);
        text1->setFont(font);
    }
    window->setWindowTitle(MainWindowServices::instance().caption());
    if (QWidget* text1 = singleText1(window))
        showVerticalScrollBar(text1);
    if (MainWindowServices::instance().noteScrollBarsChecked()) {
        if (auto* note = window->findChild<QWidget*>(QStringLiteral("TextInput")))
            showVerticalScrollBar(note);
    }
}

void MakeFormNotTopmost(QWidget* window)
{
    if (window)
        geometry::setTopmost(window, false);
}

void UnloadFormsExcept(const QString& name)
{
    // Take the list first: unloading removes windows from the registry while we walk it.
    const QList<QWidget*> windows = Forms::loaded();
    QList<QPointer<QWidget>> guarded;
    for (QWidget* w : windows)
        guarded << w;
    for (const QPointer<QWidget>& w : guarded) {
        if (w && w->objectName() != name)
            Forms::unload(w);
    }
}

} // namespace presentation
