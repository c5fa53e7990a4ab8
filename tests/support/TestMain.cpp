// The test programs' main(): an offscreen application on a 1920x1200, 96 dpi screen, the
// settings store and the program folders redirected to a temporary folder, the network module
// looked for in its build folder, and a scripted Dialogs installed so that no test can block on
// a modal box.
#include "support/TestSupport.h"

#include "app/WindowRegistry.h"
#include "platform/AppPaths.h"
#include "platform/Desktop.h"
#include "platform/HttpGet.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + BRENLOW_TEST_SCREEN_CONFIG);
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QTemporaryDir scratch;
    testsupport::setScratchFolder(scratch.path());
    settings::useFolder(scratch.path() + QStringLiteral("/settings"));
    apppaths::setUserDataFolder(scratch.path() + QStringLiteral("/userdata"));
    desktop::setRecorder([](const QUrl& url) {
        testsupport::openedUrls().append(url);
        return testsupport::desktopOpens();
    });
    httpget::addModuleFolder(QStringLiteral(BRENLOW_NET_MODULE_DIR));
    app::registerAllWindows();
    ScriptedDialogs fallbackDialogs;  // tests install their own on top of it
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
