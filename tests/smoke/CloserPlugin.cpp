// A Qt plugin the smoke tests load into the unchanged program (QT_QPA_GENERIC_PLUGINS): once
// the event loop runs, it closes whatever modal box is open and then the main window, the way
// a window system asks a window to close, and says on stderr what it saw and what it closed.
// A box that the close itself shows (a setting that could not be stored) is closed and told
// the same way, so that the run ends and the caller can judge it. It also says which decimal
// point the program's C library uses, so that a run meant for a comma locale fails when the
// locale did not take (glibc falls back to "C" without a word).
//
// A close request reaches a window as a close event to its QWindow; Qt hands it to the widget
// as a spontaneous close, the same path a window manager's close button takes.
//
// With BRENLOW_CLOSER_DOWNLOAD=1 it first starts a case-study download the way a user does: it
// clicks the case-study bar's first button, answers "Yes" to the question that follows, and
// closes the main window only once the download is under way (its first bytes have arrived and
// its progress box is up); one that does not get under way is given up after the step limit.
// A program that runs on after the main window's close is told every two seconds.
#include <QApplication>
#include <QCloseEvent>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <clocale>
#include <cstdio>

namespace {

constexpr int kSettleMs = 500;   // lets start-up's queued work run before each step
constexpr int kMaxSteps = 40;    // a program that never shows its main window fails the test

void say(const QString& line)
{
    std::fprintf(stderr, "closer: %s\n", qPrintable(line));
    std::fflush(stderr);
}

void requestClose(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    if (!handle) {
        say(QStringLiteral("no window handle for %1").arg(window->windowTitle()));
        return;
    }
    QCoreApplication::postEvent(handle, new QCloseEvent);
}

QWidget* shownWindow(const char* className)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), className) == 0)
            return w;
    }
    return nullptr;
}

QWidget* mainWindow() { return shownWindow("FlowChart"); }

// A left click on the widget's centre, as the window system delivers it to its window.
void click(QWidget* widget)
{
    QWindow* handle = widget->window()->windowHandle();
    if (!handle) {
        say(QStringLiteral("no window handle for %1").arg(widget->window()->windowTitle()));
        return;
    }
    const QPointF local = widget->mapTo(widget->window(), widget->rect().center());
    const QPointF global = widget->mapToGlobal(widget->rect().center());
    QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

class Closer final : public QObject
{
    Q_OBJECT

public:
    Closer() : m_download(qgetenv("BRENLOW_CLOSER_DOWNLOAD") == "1")
    {
        QTimer::singleShot(kSettleMs, this, [this] { step(); });
    }

private slots:
    void downloadProgressed(qint64 received, qint64 total)
    {
        if (received <= 0 || m_received > 0)
            return;
        m_received = received;
        say(QStringLiteral("download received %1 of %2 bytes").arg(received).arg(total));
    }

private:
    // Clicks the case-study bar's first button; false while the bar is not shown.
    bool startDownload()
    {
        QWidget* bar = shownWindow("SideBar");
        if (!bar)
            return false;
        QObject* downloader = nullptr;
        for (QObject* child : bar->findChildren<QObject*>()) {
            if (qstrcmp(child->metaObject()->className(), "Downloader") == 0)
                downloader = child;
        }
        QPushButton* first = nullptr;
        for (QPushButton* button : bar->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->property("index").toInt() == 0)
                first = button;
        }
        if (!downloader || !first) {
            say(QStringLiteral("no case-study button or downloader on the case-study bar"));
            return false;
        }
        connect(downloader, SIGNAL(progressed(qint64,qint64)), this, SLOT(downloadProgressed(qint64,qint64)));
        say(QStringLiteral("clicking the case-study button ") + first->text());
        click(first);
        return true;
    }

    // The download is under way as the user sees it: bytes have arrived and its box is up.
    bool downloadUnderWay()
    {
        if (!m_boxShown) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && qobject_cast<QProgressDialog*>(w)) {
                    m_boxShown = true;
                    say(QStringLiteral("progress box shown: ") + qobject_cast<QProgressDialog*>(w)->labelText());
                }
            }
        }
        return m_received > 0 && m_boxShown;
    }

    void closeMainWindow(QWidget* main)
    {
        requestClose(main);
        QTimer::singleShot(2000, this, [this] { tellWhatRuns(); });
    }

    // Said while the program runs on after the main window's close: the windows still shown.
    void tellWhatRuns()
    {
        QStringList shown;
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (w->isVisible())
                shown << QStringLiteral("\"%1\"").arg(w->title());
        }
        say(QStringLiteral("still running after the main window's close; windows shown: ")
            + (shown.isEmpty() ? QStringLiteral("none") : shown.join(QStringLiteral(", "))));
        QTimer::singleShot(2000, this, [this] { tellWhatRuns(); });
    }

    void step()
    {
        if (m_mainClosed) {
            // The program ends on its own, unless the close shows a box.
            closeModalBox();
            QTimer::singleShot(kSettleMs, this, [this] { step(); });
            return;
        }
        if (++m_steps > kMaxSteps) {
            if (m_download && m_clicked) {
                say(QStringLiteral("gave up: the download did not get under way"));
                if (QWidget* main = mainWindow())
                    closeMainWindow(main);  // the run fails on what it did not say
            } else {
                say(QStringLiteral("gave up: no main window to close"));
            }
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (m_download && m_clicked && !m_answered && box && box->button(QMessageBox::Yes)) {
            say(QStringLiteral("answering Yes: ") + box->text().left(box->text().indexOf(QLatin1Char('('))));
            m_answered = true;
            click(box->button(QMessageBox::Yes));
        } else if (closeModalBox()) {
        } else if (m_download && !m_clicked && mainWindow()) {
            m_clicked = startDownload();
            if (m_clicked)
                m_steps = 0;  // the download has steps of its own
        } else if (m_download && m_clicked && !downloadUnderWay()) {
            // waiting for the first bytes and the progress box
        } else if (QWidget* main = mainWindow()) {
            int nodes = 0;
            for (const QWidget* child : main->findChildren<QWidget*>()) {
                if (child->isVisible() && qstrcmp(child->metaObject()->className(), "FlowShape") == 0)
                    ++nodes;
            }
            say(QStringLiteral("nodes shown: %1").arg(nodes));
            say(QStringLiteral("decimal point: %1")
                    .arg(QString::fromLocal8Bit(std::localeconv()->decimal_point)));
            say(QStringLiteral("closing the main window"));
            closeMainWindow(main);
            m_mainClosed = true;
        }
        QTimer::singleShot(kSettleMs, this, [this] { step(); });
    }

    static bool closeModalBox()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return false;
        const auto* box = qobject_cast<QMessageBox*>(modal);
        say(QStringLiteral("closing a modal box: ")
            + (box ? box->text().replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '))
                   : modal->windowTitle()));
        requestClose(modal);
        return true;
    }

    const bool m_download;
    bool m_clicked = false;
    bool m_answered = false;
    bool m_boxShown = false;
    qint64 m_received = 0;
    int m_steps = 0;
    bool m_mainClosed = false;
};

} // namespace

class CloserPlugin final : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "closer.json")

public:
    QObject* create(const QString&, const QString&) override { return new Closer; }
};

#include "CloserPlugin.moc"
