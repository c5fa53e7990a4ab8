/*
 * Holds the test programs' shared state and helpers: a scratch folder path that main sets once and
 * freshFolder builds on, function-local statics for the recorded desktop opens and the main-window
 * fake, a teardown that unloads every window, and window-manager queries that run xprop.
 * setScratchFolder must be called before freshFolder, since freshFolder builds its path on the
 * stored folder. resetMainWindowFake runs before each test, so every test starts with the same
 * registered fake.
 */
#include "support/TestSupport.h"

#include "support/FakeMainWindow.h"

#include "platform/Forms.h"
#include "windows/WindowPresentation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QProcess>
#include <QRegularExpression>
#include <QDir>
#include <QEvent>

namespace testsupport {

static QString s_scratch;

QString scratchFolder() { return s_scratch; }
void setScratchFolder(const QString& folder) { s_scratch = folder; }

QString freshFolder(const QString& name)
{
    QDir dir(s_scratch + QLatin1Char('/') + name);
    // Removing first means a folder left under the same name by an earlier test starts empty;
    // mkpath then recreates it along with any missing parents.
    dir.removeRecursively();
    QDir().mkpath(dir.path());
    return dir.path();
}

bool& desktopOpens()
{
    // A function-local static means every caller, including the desktop recorder set up in main,
    // reads and sets the same flag.
    static bool opens = true;
    return opens;
}

QList<QUrl>& openedUrls()
{
    static QList<QUrl> urls;
    return urls;
}

QString sourcePath(const QString& relative)
{
    return QStringLiteral(BRENLOW_SOURCE_DIR) + QLatin1Char('/') + relative;
}

void unloadAllWindows()
{
    presentation::UnloadFormsExcept(QString());
    // Deferred deletions are flushed here so that windows scheduled for deletion are destroyed
    // before Forms::reset empties the registry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Forms::reset();
}

FakeMainWindow& mainWindowFake()
{
    static FakeMainWindow fake;
    return fake;
}

void resetMainWindowFake()
{
    FakeMainWindow& fake = mainWindowFake();
    // Assigning a fresh fake drops what the last test set while keeping the same object, whose
    // address is then registered again.
    fake = FakeMainWindow();
    MainWindowServices::setInstance(&fake);
}

// The window ids a property of the root window holds, read with xprop.
static QList<WId> rootWindowIds(const QString& property)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), property});
    // If xprop is missing or runs longer than 5 s, the result is an empty list, so the test does
    // not hang.
    if (!xprop.waitForFinished(5000))
        return {};
    QList<WId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    // Every hex number in the output is taken as a window id, so a line ending in "# 0x2a00003"
    // gives {0x2a00003}.
    for (const QRegularExpressionMatch& m : hex.globalMatch(QString::fromLatin1(xprop.readAllStandardOutput())))
        ids << m.captured().toULongLong(nullptr, 16);
    return ids;
}

QList<WId> stackingOrder() { return rootWindowIds(QStringLiteral("_NET_CLIENT_LIST_STACKING")); }

WId activeWindow()
{
    const QList<WId> ids = rootWindowIds(QStringLiteral("_NET_ACTIVE_WINDOW"));
    return ids.isEmpty() ? 0 : ids.front();
}

QString windowNotExposed()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Hidden windows are skipped; the first visible window not exposed within 5 s ends the
        // search.
        if (w->isVisible() && !QTest::qWaitForWindowExposed(w, 5000))
            return w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle();
    }
    return {};
}

} // namespace testsupport
