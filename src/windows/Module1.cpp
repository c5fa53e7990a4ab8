/*
 * Presents windows for the rest of the program: it sets the topmost flag, takes the caption from
 * the registered main window, sets the font and scroll bar of a lone Text1 box, and shows the
 * note's scroll bar when the main window's box is checked. It also unloads windows by name. It
 * carries the same homepage and note-colour routines as the homepage and node-colour files, and
 * they read and write the same settings keys.
 */
#include "windows/Module1.h"

#include "platform/Constants.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "platform/WindowGeometry.h"
#include "windows/MainWindowServices.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace module1 {

namespace {

// The window's one description box `Text1`, or nullptr when it has none or when `Text1` is a
// numbered set of boxes (the children then carry an "index" property).
QWidget* singleText1(QWidget* window)
{
    const auto boxes = window->findChildren<QWidget*>(QStringLiteral("Text1"));
    // No box, several boxes, or a single box carrying an index all give null, so only a lone
    // unnumbered Text1 is changed.
    if (boxes.size() != 1 || boxes.front()->property("index").isValid())
        return nullptr;
    return boxes.front();
}

void showVerticalScrollBar(QWidget* box)
{
    // A box that is not a scroll area is left as it is.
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
    // instance() ends the program when no main window is registered, so this routine needs one
    // registered before it is called.
    window->setWindowTitle(MainWindowServices::instance().caption());
    if (QWidget* text1 = singleText1(window))
        showVerticalScrollBar(text1);
    if (MainWindowServices::instance().noteScrollBarsChecked()) {
        // findChild searches all descendants and returns the first widget named TextInput.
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
    // A QPointer turns null when its widget is destroyed, so a window destroyed while the loop
    // runs is skipped instead of being used.
    QList<QPointer<QWidget>> guarded;
    for (QWidget* w : windows)
        guarded << w;
    for (const QPointer<QWidget>& w : guarded) {
        // Only exact matches are kept; an empty `name` keeps only windows whose objectName is
        // empty.
        if (w && w->objectName() != name)
            Forms::unload(w);
    }
}

QString HomepageAddress()
{
    return settings::get(QString::fromLatin1(settings::kInstallSection),
                         QString::fromLatin1(settings::kHomepageAddress),
                         QString::fromLatin1(brenlow::kDefaultHost)
                             + QString::fromLatin1(brenlow::kHomepagePath));
}

bool OpenHomepage(QString* why)
{
    return desktop::openUrl(HomepageAddress(), why);
}

void AskOpenHomepage(QWidget* parent)
{
    const QString text = QStringLiteral("The homepage location is ") + HomepageAddress()
                         + QStringLiteral(" - would you like to go there?");
    if (Dialogs::instance().message(parent, text, Dialogs::Buttons::YesNo, Dialogs::Icon::None)
        != Dialogs::Answer::Yes)
        return;
    QString why;
    if (!OpenHomepage(&why)) {
        Dialogs::instance().message(
            parent, desktop::notOpenedMessage(QStringLiteral("The homepage ") + HomepageAddress(), why),
            Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    }
}

void SaveNoteColours(const NoteColours& colours)
{
    const QString section = QString::fromLatin1(settings::kColoursSection);
    // Both colours are written as text by vb::colorToText, the form LoadNoteColours reads back
    // with vb::colorFromText.
    settings::set(section, QString::fromLatin1(settings::kBackColor), vb::colorToText(colours.fill));
    settings::set(section, QString::fromLatin1(settings::kBorderColor),
                  vb::colorToText(colours.border));
}

NoteColours LoadNoteColours(NoteColours design)
{
    const QString section = QString::fromLatin1(settings::kColoursSection);
    // Starting from a copy of `design` lets each field that has no stored text keep its design
    // value.
    NoteColours out = design;
    const QString fill = settings::get(section, QString::fromLatin1(settings::kBackColor));
    // An empty stored value skips the parse; any other text is left to colorFromText to accept or
    // refuse.
    if (!fill.isEmpty())
        vb::colorFromText(fill, &out.fill);
    const QString border = settings::get(section, QString::fromLatin1(settings::kBorderColor));
    if (!border.isEmpty())
        vb::colorFromText(border, &out.border);
    return out;
}

} // namespace module1
