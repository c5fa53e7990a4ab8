#pragma once
// The run console "Run Console": runs the chart as a program. `Picture1` is the output area
// (read-only and selectable, one printed line per line, wrapped at the area's width, so the
// output can be read whole and copied); `Text1` is the input box, shown right after a pending
// prompt exactly while the run waits for an answer; the panel `Picture4` holds the watch list `List1` (a right click asks for the
// expressions to watch). "Run" steps in timer-driven slices timed by the clock, so the window
// stays responsive and "Stop" works while it runs; the output keeps the last lines, each cut
// to a bounded length (chart/RunOutput.h).
#include "chart/RunConsole.h"
#include "chart/RunControl.h"
#include "chart/RunSession.h"

#include <QTextCursor>
#include <QTimer>
#include <QWidget>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class RunConsoleWindow : public QWidget, public RunControl, private RunConsole
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = RunControl::kFormName;

    explicit RunConsoleWindow(QWidget* parent = nullptr);
    ~RunConsoleWindow() override;

    // RunControl
    void attachRun(runengine::RunEngine* engine, const workspacemodel::WorkspaceModel* chart) override;
    void stepCommand() override;
    void runCommand() override;
    void stopCommand() override;
    void resetCommand() override;
    void chartReplaced() override;

    QPlainTextEdit* picture1() const { return m_picture1; }
    QLineEdit* text1() const { return m_text1; }
    QListWidget* list1() const { return m_list1; }
    QLabel* status() const { return m_status; }
    const runengine::RunSession* session() const { return m_session.get(); }

    // List1_MouseUp: a right-button release asks for the watch expressions.
    void List1_MouseUp(Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // RunConsole
    bool inputPending() const override;
    QString inputText() const override;
    void takeInput(const QString& typed) override;
    void clearInput() override;
    void printPrompt(const QString& prompt) override;
    void showInput() override;
    void printLine(const QString& text) override;
    void notice(const QString& text) override;
    void message(const QString& text) override;
    void showWatches(const QStringList& lines) override;

    void createControls();
    void connectEvents();
    void runTimerFired();
    void answerEntered();
    void placeInputBox();
    void appendOutput(const QString& text);   // one line, cut to the shown length
    void commandDone();   // after a command or a slice: the watch list and the status follow
    bool ready();

    QPlainTextEdit* m_picture1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QFrame* m_picture4 = nullptr;
    QListWidget* m_list1 = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_buttons[4] = {};
    QTimer m_runTimer;
    QTextCursor m_promptEnd;        // where a pending answer goes: right after its prompt
    QStringList m_watchLines;
    bool m_watchesChanged = false;
    bool m_inSlice = false;
    bool m_printed = false;         // a line was printed since the last reset (even an empty one)
    QString m_notice;
    runengine::RunEngine* m_engine = nullptr;
    std::unique_ptr<runengine::RunEngine> m_ownEngine;   // until the main window attaches its own
    std::unique_ptr<runengine::RunSession> m_session;
};
