#pragma once
// What model and tool windows may use of the main window: its caption, the fill-colour swatch,
// the hidden "Include post-it note Scrollbars" box and the shared file dialog. The main window
// implements it and registers itself while it exists; tests register a fake. Asking with
// nothing registered is a fault of the caller (a window used with no main window behind it):
// it ends the program with a message rather than answering with made-up values.
#include <QColor>
#include <QString>
#include <limits>
#include <optional>

class QWidget;

class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;

    virtual QString caption() const = 0;                  // FlowChart.Caption
    virtual QColor fillColour() const = 0;                // FlowChart.Text2 background
    virtual bool noteScrollBarsChecked() const = 0;       // FlowChart.Check1
    // The shared common dialog's open box: sets its filter, shows it and returns the chosen
    // file name (nullopt when cancelled). The filter is in Qt's form.
    virtual std::optional<QString> chooseFile(QWidget* parent, const QString& filter) = 0;
    // The main window itself, as a parent for dialogs (may be null).
    virtual QWidget* mainWindow() const = 0;
    // The screen y (pixels) just below the main window's menu bar and toolbars while it is
    // shown, so that windows placed by the program leave them clear; INT_MIN when there is
    // nothing to keep clear.
    virtual int toolbarsBottom() const { return std::numeric_limits<int>::min(); }

    static MainWindowServices& instance();
    static void setInstance(MainWindowServices* services);  // not owned; nullptr = none
    // Ends the registration of `services` (nothing happens when another one is registered).
    static void withdraw(const MainWindowServices* services);
};
