#pragma once
// The main window: starts and ends the program, carries the flowchart workspace, the toolbars,
// the colour swatches, the File menu and the ten topic menus, and opens every side window.
#include "platform/VbColor.h"
#include "workspace/FlowChartUi.h"
#include "workspace/ProgramMenu.h"
#include "windows/MainWindowServices.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

class CodeBox;
class WorkSpace;

class FlowChart : public QMainWindow, public MainWindowServices
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FlowChart";
    static constexpr int kNoteSlots = 10;

    explicit FlowChart(QWidget* parent = nullptr);
    ~FlowChart() override;

    // Start-up: runs once, shows the window and the start-up side windows. `argumentText` is
    // the program's argument text ("/o path" opens a chart).
    void load(const QString& argumentText);

    // The layout rule, applied on every size change.
    void applyLayout();
    // The workspace's dot grid, gridSpacing() apart over the size of the screen (start-up draws
    // it once).
    void drawDotGrid();

    const FlowChartUi& ui() const { return m_ui; }
    // The code view, made the first time it is needed (ui().txtCode is null until then): it is
    // seldom used, and its font and surfaces would cost every start-up time. Once made, it
    // stands where the layout puts it and carries the blink and font that start-up gave it.
    CodeBox* txtCode();
    int gridSpacing() const { return m_gridSpacing; }
    void setGridSpacing(int spacing) { m_gridSpacing = spacing; }
    QWidget* noteSlot(int i) const { return m_noteSlots[i]; }

    // MainWindowServices
    QString caption() const override;
    QColor fillColour() const override;
    bool noteScrollBarsChecked() const override;
    std::optional<QString> chooseFile(QWidget* parent, const QString& filter) override;
    QWidget* mainWindow() const override;
    int toolbarsBottom() const override;

    // Colour swatches (&H00BBGGRR).
    VbColor fillSwatch() const;
    VbColor borderSwatch() const;
    void setFillSwatch(VbColor colour);
    void setBorderSwatch(VbColor colour);

    // Commands (handlers of the buttons, boxes and menu items).
    void Command1_Click();   // Visuals
    void Command5_Click();   // Grid
    void Command8_Click();   // Studies
    void Command9_Click();   // Import (the notebook)
    void Option1_Click();    // Instructions
    void Option2_Click();    // IRR / NPV / Value Chain
    void Check3_Click();     // Arrow Head notice
    void Check4_Click();     // reset colours
    void Check5_Click();     // store colours
    void Text2_Click();      // choose fill colour
    void Text3_Click();      // choose border colour
    void Text4_Click();      // post-it note
    void Manual_Click();
    void Homepage_Click(int index);
    void AppFolderLoc_Click();
    void mnuExitItm_Click();

    // The hook where the chart editor opens a chart named on the command line; returns false
    // when it could not be opened.
    std::function<bool(const QString&)> openChartHook;
    // The hook where the topic menus are built from the data file at start-up.
    std::function<void()> buildTopicMenusHook;
    // What the "&Program" menu's items do (filled by the parts that run and show the chart
    // as a program).
    ProgramMenuHandlers& programMenuHandlers() { return m_programMenu; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectEvents();
    void showSideWindow(const char* name);
    // Before the program ends: true when the chart has no unsaved changes, or the user, asked,
    // lets them go.
    bool mayLoseChart();
    void setAllFonts();
    static QFont controlFont();  // "arial" 8, every control's font after start-up

    FlowChartUi m_ui;
    WorkSpace* m_workSpace = nullptr;
    int m_gridSpacing = 10;
    std::array<QPointer<QWidget>, kNoteSlots> m_noteSlots;
    bool m_exiting = false;
    ProgramMenuHandlers m_programMenu;
    // Start-up has given the controls their blink and font: a code view made later takes them.
    bool m_loaded = false;
    std::optional<QRect> m_txtCodeRect;  // from the last layout
};
