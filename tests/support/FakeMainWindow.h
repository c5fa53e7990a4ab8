#pragma once
// The main window's services as the tests answer them: the main caption, a fill colour and a
// scroll-bar box a test may change, and a file dialog that answers from a queue (empty: the
// user cancels) and records the filters it was shown with. The test programs' main() registers
// one before every test (resetMainWindowFake()); a test that builds the real main window has it
// take over while it lives.
#include "platform/Constants.h"
#include "windows/MainWindowServices.h"

#include <QColor>
#include <QQueue>
#include <QStringList>

namespace testsupport {

class FakeMainWindow : public MainWindowServices
{
public:
    QString caption() const override { return QString::fromLatin1(brenlow::kMainCaption); }
    QColor fillColour() const override { return fill; }
    bool noteScrollBarsChecked() const override { return noteScrollBars; }
    std::optional<QString> chooseFile(QWidget*, const QString& filter) override
    {
        filters << filter;
        return files.isEmpty() ? std::nullopt : files.dequeue();
    }
    QWidget* mainWindow() const override { return nullptr; }

    QColor fill = QColor(0xFF, 0xFF, 0xC0);  // the node fill the main window starts with
    bool noteScrollBars = false;
    QQueue<std::optional<QString>> files;
    QStringList filters;
};

// The one fake of the test program.
FakeMainWindow& mainWindowFake();
// Puts the fake back to its first answers and registers it.
void resetMainWindowFake();

} // namespace testsupport
