#include "platform/Dialogs.h"

#include "platform/Constants.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace {

Dialogs* s_override = nullptr;

} // namespace

// Every box of ours stands in front of every window of ours: some of them are topmost.
void Dialogs::inFront(QWidget* box)
{
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

Dialogs& Dialogs::instance()
{
    static QtDialogs qtDialogs;
    return s_override ? *s_override : qtDialogs;
}

void Dialogs::setInstance(Dialogs* dialogs) { s_override = dialogs; }

Dialogs::Answer QtDialogs::message(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                                   const QString& title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title.isEmpty() ? QString::fromLatin1(brenlow::kAppTitle) : title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    inFront(&box);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& prompt, const QString& title,
                                        const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(
        parent, title.isEmpty() ? QString::fromLatin1(brenlow::kAppTitle) : title, prompt,
        QLineEdit::Normal, defaultText, &ok, Qt::WindowStaysOnTopHint);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QColor> QtDialogs::color(QWidget* parent, const QColor& initial)
{
    QColorDialog dialog(initial, parent);
    inFront(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

std::unique_ptr<QFileDialog> QtDialogs::makeFileDialog(QWidget* parent, const QString& title,
                                                       const QString& filter, const QString& dir,
                                                       bool save, Existing existing)
{
    auto dialog = std::make_unique<QFileDialog>(parent, title, QString(), filter);
    // Qt's own dialog: a native one could not be kept in front of our topmost windows.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, existing == Existing::Accept);
    if (!dir.isEmpty()) {
        const QFileInfo info(dir);
        if (info.isDir()) {
            dialog->setDirectory(dir);
        } else {
            dialog->setDirectory(info.absolutePath());
            dialog->selectFile(info.fileName());
        }
    }
    inFront(dialog.get());
    return dialog;
}

namespace {

std::optional<QString> runFileDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> QtDialogs::openFile(QWidget* parent, const QString& title,
                                           const QString& filter, const QString& dir)
{
    return runFileDialog(*makeFileDialog(parent, title, filter, dir, false,
                                         Existing::AskBeforeReplacing));
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const QString& title,
                                           const QString& filter, const QString& dir,
                                           Existing existing)
{
    return runFileDialog(*makeFileDialog(parent, title, filter, dir, true, existing));
}
