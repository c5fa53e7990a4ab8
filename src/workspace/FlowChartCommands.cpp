// The main window's commands that open side windows, the colour swatches, the post-it notes
// and the File menu's information items.
#include "workspace/FlowChart.h"

#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "workspace/SideWindows.h"
#include "windows/Homepage.h"
#include "windows/NodeColours.h"
#include "windows/WindowPresentation.h"
#include "windows/WindowPlacement.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>

void FlowChart::showSideWindow(const char* name)
{
    if (QWidget* w = sidewindows::show(QString::fromLatin1(name))) {
        presentation::MakeFormTopmost(w);
        w->activateWindow();  // the window the command opened is the one the user works in
    }
}

void FlowChart::Command1_Click() { showSideWindow(sidewindows::kVisuals); }
void FlowChart::Command5_Click() { showSideWindow(sidewindows::kGrid); }
void FlowChart::Command8_Click() { showSideWindow(sidewindows::kSideBar); }
void FlowChart::Command9_Click() { showSideWindow(sidewindows::kTab1); }

void FlowChart::Option1_Click()
{
    showSideWindow(sidewindows::kInstructions);
    m_ui.option1->setChecked(false);  // the pair behaves as two push buttons
}

void FlowChart::Option2_Click()
{
    showSideWindow(sidewindows::kNPVIRR);
    m_ui.option2->setChecked(false);
}

void FlowChart::Check3_Click()
{
    Dialogs::instance().message(
        this,
        QStringLiteral("Remember, if you save the model, then the arrow heads will be saved too! "
                       "This function is designed to allow you to work with arrowless connectors "
                       "on the workspace and then save as images (it is a quick mind-mapping tool)."),
        Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

void FlowChart::Check4_Click()
{
    if (m_ui.check4->isChecked()) {
        setFillSwatch(nodecolours::kDesignFill);
        setBorderSwatch(nodecolours::kDesignBorder);
    }
    m_ui.check4->setChecked(false);  // never left ticked
}

void FlowChart::Check5_Click() { nodecolours::SaveNoteColours({fillSwatch(), borderSwatch()}); }

void FlowChart::Text2_Click()
{
    // A cancelled dialog leaves the swatch as it was.
    if (const auto colour = Dialogs::instance().color(this, vb::toQColor(fillSwatch()))) {
        setFillSwatch(vb::fromQColor(*colour));
    }
}

void FlowChart::Text3_Click()
{
    if (const auto colour = Dialogs::instance().color(this, vb::toQColor(borderSwatch()))) {
        setBorderSwatch(vb::fromQColor(*colour));
    }
}

void FlowChart::Text4_Click()
{
    for (QPointer<QWidget>& slot : m_noteSlots) {
        if (slot && slot->isVisible())
            continue;
        if (!slot)
            slot = sidewindows::newNote();
        if (!slot)
            return;
        // Each note in the cascade below the toolbars, so the "Post-It Note" box stays clear.
        slot->move(placement::nextCascade(slot));
        slot->show();
        presentation::MakeFormTopmost(slot);
        return;
    }
}

void FlowChart::Manual_Click()
{
    const QString text = QStringLiteral(
        "The following will demonstrate how to conduct an effective management and business "
        "analysis (something the vast amount of managers, consultants and analysts do "
        "inefficiently) by providing you with a CONTEXTUAL FRAMEWORK upon which to pin the many "
        "business models and frameworks that you are ever likely to encounter (many of which are "
        "included in this software). You will learn about CLASSES OF MODELS, PRIMARY, SECONDARY, "
        "TERTIARY ZONES, SPECIES etc...\n\nIs this what you want to do right now?");
    if (Dialogs::instance().message(this, text, Dialogs::Buttons::YesNo, Dialogs::Icon::None)
        == Dialogs::Answer::Yes)
        sidewindows::pressCaseStudyButton(0);
}

void FlowChart::Homepage_Click(int index)
{
    if (index == 0)
        homepage::AskOpenHomepage(this);
}

// The program folder, and the per-user data folder that downloads go to (the program folder is
// usually not writable): the folder the case-study bar downloads into, from the same function.
void FlowChart::AppFolderLoc_Click()
{
    Dialogs::instance().message(
        this,
        QStringLiteral("Your application folder is (store any templates in here):\n\n")
            + QDir::toNativeSeparators(apppaths::programFolder())
            + QStringLiteral("\n\nDownloaded case studies are stored in:\n\n")
            + QDir::toNativeSeparators(apppaths::userDataFolder()),
        Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}
