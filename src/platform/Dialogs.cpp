#include "platform/Dialogs.h"

#include "platform/Constants.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QStringList>

#include <algorithm>

namespace {

Dialogs* s_override = nullptr;

} // namespace

namespace {

// Once the window system has a box, it is raised (and a modal one takes the focus): a window
// manager that leaves the focus with the window the user worked in (the topmost notebook) puts a
// new window below that one, where a modal box would leave the program waiting out of sight.
class BringForward : public QObject
{
public:
    using QObject::QObject;

private:
    // A window shown maximized keeps the place it would be restored to until the window manager
    // has maximized it: a box opened over it at once (start-up's "could not be opened") would be
    // centred over that small place. A maximized window covers its screen's work area, so the
    // box is centred there, which is where it would be once the window is maximized.
    static void centreOverMaximizedParent(QWidget* box)
    {
        const QWidget* over = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        if (!over || !(over->isMaximized() || over->isFullScreen()) || !over->screen())
            return;
        QRect place = box->geometry();
        place.moveCenter(over->screen()->availableGeometry().center());
        box->move(place.topLeft());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) {
            m_showing = true;
            centreOverMaximizedParent(box);
            QTimer::singleShot(0, box, [this, box] {
                m_showing = false;
                box->raise();
                if (box->isModal())
                    box->activateWindow();
            });
        } else if (event->type() == QEvent::Resize && m_showing) {
            // A message box takes its final size in its own show handling, after this filter
            // has seen the show: a long text (a long address) makes it narrower than it was
            // laid out before. Centred again at that size, before the window system maps it.
            centreOverMaximizedParent(box);
        }
        return false;
    }

private:
    bool m_showing = false;  // from the box's show until it has been brought forward
};

} // namespace

// Every box of ours stands in front of every window of ours: some of them are topmost.
void Dialogs::inFront(QWidget* box)
{
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // For the window system the box belongs to the whole program, not to the window it was
    // opened over: a window manager keeps a dialog just above the window it belongs to, and the
    // main window is below every topmost window. (Its place on the screen still follows the
    // window it was opened over.)
    box->winId();
    if (QWindow* handle = box->windowHandle())
        handle->setTransientParent(nullptr);
    if (box->property("brenlowInFront").toBool())
        return;
    box->setProperty("brenlowInFront", true);
    box->installEventFilter(new BringForward(box));
}

namespace {

// A box's text as it fits on the screen: a word wider than the room (a long path) loses its
// middle to an ellipsis, and the lines beyond the room's height are left off ("..." after the
// last one). `shortened` tells that the box shows the full text in its details.
struct FittedText
{
    QString shown;
    bool shortened = false;
};

FittedText fitToRoom(const QString& text, const QFontMetrics& metrics, QSize room)
{
    const int maxWidth = std::max(room.width(), 50);
    const int maxLines = std::max(room.height() / std::max(metrics.lineSpacing(), 1), 3);
    FittedText out;
    int lines = 0;
    const QStringList paragraphs =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        if (lines >= maxLines) {
            out.shortened = true;
            out.shown += QStringLiteral("\n\u2026");
            break;
        }
        QStringList words = paragraph.split(QLatin1Char(' '));
        for (QString& word : words) {
            // Every character is at least a pixel wide: a word of far more characters than the
            // room has pixels keeps only its two ends before it is measured.
            if (word.size() > 2 * maxWidth)
                word = word.left(maxWidth) + QChar(0x2026) + word.right(maxWidth);
            if (metrics.horizontalAdvance(word) > maxWidth) {
                word = metrics.elidedText(word, Qt::ElideMiddle, maxWidth);
                out.shortened = true;
            }
        }
        const QString line = words.join(QLatin1Char(' '));
        if (!out.shown.isEmpty() || lines > 0)
            out.shown += QLatin1Char('\n');
        out.shown += line;
        // The lines the box wraps this one into, at most (a long line measured by its length).
        const qsizetype width = line.size() > 8 * maxWidth
                                    ? line.size() * std::max(metrics.averageCharWidth(), 1)
                                    : metrics.horizontalAdvance(line);
        lines += int(std::max<qsizetype>(1, (width + maxWidth - 1) / maxWidth));
    }
    if (lines > maxLines) {
        // Paragraphs of many wrapped lines: cut to what the room holds.
        const qsizetype keep =
            qsizetype(maxLines) * maxWidth / std::max(metrics.averageCharWidth(), 1);
        if (out.shown.size() > keep)
            out.shown = out.shown.left(keep) + QChar(0x2026);
        out.shortened = true;
    }
    return out;
}

// The room a box's text may take: no wider than the width at which the box wraps its text (half
// the screen at least), and half the screen's height, which leaves room for the title, the
// buttons and the details.
QSize textRoom(const QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return QSize(std::max(std::min(area.width() - 480, 900), area.width() / 2), area.height() / 2);
}

} // namespace

Dialogs& Dialogs::instance()
{
    static QtDialogs qtDialogs;
    return s_override ? *s_override : qtDialogs;
}

void Dialogs::setInstance(Dialogs* dialogs) { s_override = dialogs; }

namespace {

// A message box as the program shows it; without `defaultAnswer` Qt makes the first button the
// default (OK, Yes).
Dialogs::Answer showMessage(QWidget* parent, const QString& text, Dialogs::Buttons buttons,
                            Dialogs::Icon icon, const QString& title,
                            std::optional<Dialogs::Answer> defaultAnswer)
{
    using Answer = Dialogs::Answer;
    using Buttons = Dialogs::Buttons;
    using Icon = Dialogs::Icon;
    QMessageBox box(parent);
    box.setWindowTitle(title.isEmpty() ? QString::fromLatin1(brenlow::kAppTitle) : title);
    // A path or a setting is shown as it is (never read as markup), and fits on the screen;
    // the text can be selected and copied, and a shortened one is in full in the details.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const FittedText fitted = fitToRoom(text, QFontMetrics(box.font()), textRoom(parent));
    box.setText(fitted.shown);
    if (fitted.shortened)
        box.setDetailedText(text);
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
    if (defaultAnswer) {
        const QMessageBox::StandardButton button =
            *defaultAnswer == Answer::Ok    ? QMessageBox::Ok
            : *defaultAnswer == Answer::Yes ? QMessageBox::Yes
            : *defaultAnswer == Answer::No  ? QMessageBox::No
                                            : QMessageBox::Cancel;
        if (box.button(button))
            box.setDefaultButton(button);
    }
    Dialogs::inFront(&box);
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default:  // closed without a button: the box's "no"
        return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No
                                                                               : Answer::Cancel;
    }
}

} // namespace

Dialogs::Answer QtDialogs::message(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                                   const QString& title)
{
    return showMessage(parent, text, buttons, icon, title, std::nullopt);
}

Dialogs::Answer QtDialogs::messageWithDefault(QWidget* parent, const QString& text, Buttons buttons,
                                              Icon icon, const QString& title, Answer defaultAnswer)
{
    return showMessage(parent, text, buttons, icon, title, defaultAnswer);
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& prompt, const QString& title,
                                        const QString& defaultText)
{
    QInputDialog box(parent);
    box.setWindowTitle(title.isEmpty() ? QString::fromLatin1(brenlow::kAppTitle) : title);
    box.setLabelText(prompt);
    box.setTextEchoMode(QLineEdit::Normal);
    box.setTextValue(defaultText);
    inFront(&box);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<QColor> QtDialogs::color(QWidget* parent, const QColor& initial)
{
    QColorDialog dialog(initial, parent);
    inFront(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

namespace {

// The icons and types a file box shows, from a file's name and kind alone. Qt's own provider
// reads a file whose name does not tell its type (and the desktop's theme may do so for any
// file): a file that blocks its reader, as /proc/kmsg does, froze the box and the program with
// it the moment its folder was listed.
class IconsByName : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        if (info.isFile()) {
            const QIcon byName = QIcon::fromTheme(byExtension(info).iconName());
            if (!byName.isNull())
                return byName;
        }
        return icon(File);
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())  // folders, drives, links and the rest by kind, as Qt names them
            return QFileIconProvider::type(info);
        const QMimeType mime = byExtension(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeType byExtension(const QFileInfo& info) const
    {
        return m_types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase m_types;
};

// Keeps a box's icon provider as long as the box: a child made after the box's own children
// (its file list among them) goes after them.
class IconsHolder : public QObject
{
public:
    explicit IconsHolder(QObject* box) : QObject(box) {}
    IconsByName icons;
};

} // namespace

std::unique_ptr<QFileDialog> QtDialogs::makeFileDialog(QWidget* parent, const QString& title,
                                                       const QString& filter, const QString& dir,
                                                       bool save, Existing existing,
                                                       const QString& defaultSuffix)
{
    auto dialog = std::make_unique<QFileDialog>(parent, title, QString(), filter);
    // Qt's own dialog: a native one could not be kept in front of our topmost windows.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setIconProvider(&(new IconsHolder(dialog.get()))->icons);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, existing == Existing::Accept);
    dialog->setDefaultSuffix(defaultSuffix);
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
                                           Existing existing, const QString& defaultSuffix)
{
    return runFileDialog(*makeFileDialog(parent, title, filter, dir, true, existing, defaultSuffix));
}
