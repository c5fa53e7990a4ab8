// The notebook's report-file buttons: "Append to Analysis, Report or Presentation",
// "Set Location" and "Show".
#include "tools/notebook/Tab1.h"

#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "tools/notebook/ReportFile.h"
#include "windows/MainWindowServices.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const char* const kNoLocation =
    "Please add/create a file location for your analysis, report or presentation.";
const char* const kFilter = "Base File (*.txt)";

void warn(QWidget* parent, const QString& text)
{
    Dialogs::instance().message(parent, text, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

void inform(QWidget* parent, const QString& text)
{
    Dialogs::instance().message(parent, text, Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

} // namespace

void Tab1::Command1_Click()
{
    const QString path = m_text14->text();
    if (path.isEmpty()) {
        inform(this, QString::fromLatin1(kNoLocation));
        return;
    }
    const int tab = m_tabs.current();
    const QPlainTextEdit* box = TextBox(tab);
    const QString text = box ? box->toPlainText() : QString();
    const report::Result result = report::append(path, text);
    if (!result.ok) {
        warn(this, QStringLiteral("The text could not be added to the report file ") + path
                       + QStringLiteral(":\r\n") + result.reason);
        return;
    }
    // Added, but some of it as '?': the user learns which characters, once.
    if (const QString lost = report::lostCharactersMessage(path, m_tabs.caption(tab), text);
        !lost.isEmpty())
        warn(this, lost);
}

void Tab1::Command2_Click()
{
    const bool wasVisible = isVisible();
    hide();
    auto showAgain = [this, wasVisible] {
        if (wasVisible)
            show();
    };
    // A save-style box: a new name creates the report, an existing one is appended to (no
    // replace question). It starts at the file chosen last.
    const std::optional<QString> chosen = Dialogs::instance().saveFile(
        MainWindowServices::instance().mainWindow(), QString(), QString::fromLatin1(kFilter),
        m_text14->text(), Dialogs::Existing::Accept);
    if (!chosen || chosen->isEmpty()) {  // cancelled: nothing changes
        showAgain();
        return;
    }
    const report::Result created = report::createIfMissing(*chosen);
    if (!created.ok) {
        showAgain();
        warn(this, QStringLiteral("The report file ") + *chosen
                       + QStringLiteral(" could not be created:\r\n") + created.reason);
        return;
    }
    m_text14->setText(*chosen);
    report::storePath(*chosen);
    showAgain();
}

void Tab1::Command3_Click()
{
    const QString path = m_text14->text();
    if (path.isEmpty()) {
        inform(this, QString::fromLatin1(kNoLocation));
        return;
    }
    if (!QFileInfo(path).isFile()) {
        inform(this, QStringLiteral("The report file ") + path
                         + QStringLiteral(" does not exist. Press \"Set Location\" to create it."));
        return;
    }
    QString why;
    if (!desktop::openFile(path, &why))
        warn(this, desktop::notOpenedMessage(QStringLiteral("The report file ") + path, why));
}
