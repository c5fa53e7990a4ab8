// A Qt plugin the smoke tests load into the unchanged program (QT_QPA_GENERIC_PLUGINS): once
// the event loop runs, it closes whatever modal box is open and then the main window, the way
// a window system asks a window to close, and says on stderr what it saw and what it closed.
// A box that the close itself shows (a setting that could not be stored) is closed and told
// the same way, so that the run ends and the caller can judge it. It also says which decimal point the program's C library uses, so that a run meant for a
// comma locale fails when the locale did not take (glibc falls back to "C" without a word).
//
// A close request reaches a window as a close event to its QWindow; Qt hands it to the widget
// as a spontaneous close, the same path a window manager's close button takes.
#include <QApplication>
#include <QCloseEvent>
#include <QGenericPlugin>
#include <QMessageBox>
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

QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), "FlowChart") == 0)
            return w;
    }
    return nullptr;
}

class Closer final : public QObject
{
public:
    Closer() { QTimer::singleShot(kSettleMs, this, [this] { step(); }); }

private:
    void step()
    {
        if (m_mainClosed) {
            // The program ends on its own, unless the close shows a box.
            closeModalBox();
            QTimer::singleShot(kSettleMs, this, [this] { step(); });
            return;
        }
        if (++m_steps > kMaxSteps) {
            say(QStringLiteral("gave up: no main window to close"));
            return;
        }
        if (closeModalBox()) {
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
            requestClose(main);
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
