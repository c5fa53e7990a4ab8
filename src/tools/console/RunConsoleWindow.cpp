/*
 * Implements the run console window. The four buttons, the input box's Return and the run timer
 * each call one command method, which drives the RunSession and ends in commandDone to refresh the
 * watch list, the status line and the Stop button. The window is also the RunConsole the session
 * prints into: lines are appended to Picture1, a prompt records where its answer will go, and
 * Text1 floats over the viewport at that spot while input is pending. A run proceeds in
 * time-limited slices on a zero-interval timer, and m_inSlice keeps a slice from starting inside
 * another.
 */
#include "tools/console/RunConsoleWindow.h"

#include "chart/RunOutput.h"
#include "chart/WorkspaceModel.h"
#include "platform/Dialogs.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

using runengine::RunSession;

namespace {

// A run gives the event loop a turn this often (milliseconds), read on the clock after every
// step: "Stop", painting and typing are served within one slice and one step.
constexpr int kSliceMilliseconds = 20;
// The input box is never made narrower than this; placeInputBox pulls it left instead when the
// prompt ends near the right edge.
constexpr int kMinInputWidth = 120;      // pixels

// Both arrays are indexed alike: m_buttons[2] is Stop, which commandDone enables only while the
// session is running.
const char* const kButtonTexts[4] = {"Step", "Run", "Stop", "Reset"};
const char* const kButtonNames[4] = {"cmdStep", "cmdRun", "cmdStop", "cmdReset"};

} // namespace

RunConsoleWindow::RunConsoleWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Run Console"));
    Dialogs::inFront(this);   // the run's output stays in view over the chart and the notebook
    resize(680, 440);
    createControls();
    connectEvents();
    // Until attachRun supplies an engine, the window owns one, so m_session exists before
    // commandDone first reads it.
    m_ownEngine = std::make_unique<runengine::RunEngine>();
    m_engine = m_ownEngine.get();
    m_session = std::make_unique<RunSession>(*m_engine);
    commandDone();
}

RunConsoleWindow::~RunConsoleWindow()
{
    m_runTimer.stop();
}

void RunConsoleWindow::createControls()
{
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QPushButton(QString::fromLatin1(kButtonTexts[i]), this);
        m_buttons[i]->setObjectName(QString::fromLatin1(kButtonNames[i]));
        m_buttons[i]->setMinimumWidth(80);
        buttons->addWidget(m_buttons[i]);
    }
    buttons->addStretch(1);

    m_picture1 = new QPlainTextEdit(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setReadOnly(true);
    m_picture1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A line longer than the area (an error the console names, a long result) wraps at its
    // width: it is read whole without scrolling sideways, and copied as the one line it is.
    m_picture1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Once the document holds runoutput::kMaxLines blocks, the oldest lines are dropped from the
    // top.
    m_picture1->setMaximumBlockCount(runoutput::kMaxLines);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSize(10);
    m_picture1->setFont(mono);

    // Text1 is a child of the output viewport, not of a layout, so placeInputBox positions it in
    // viewport coordinates over the text.
    m_text1 = new QLineEdit(m_picture1->viewport());
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFont(mono);
    // An answer can be no longer than the script's longest string.
    m_text1->setMaxLength(script::kMaxStringLength);
    m_text1->hide();

    m_picture4 = new QFrame(this);
    m_picture4->setObjectName(QStringLiteral("Picture4"));
    m_picture4->setFrameShape(QFrame::StyledPanel);
    m_picture4->setFixedWidth(210);
    auto* watchTitle = new QLabel(QStringLiteral("Watches (right-click to choose)"), m_picture4);
    m_list1 = new QListWidget(m_picture4);
    m_list1->setObjectName(QStringLiteral("List1"));
    // With no context menu, a right click opens nothing of its own; the release is handled through
    // the event filter.
    m_list1->setContextMenuPolicy(Qt::NoContextMenu);
    m_list1->setFont(mono);
    auto* watchLayout = new QVBoxLayout(m_picture4);
    watchLayout->setContentsMargins(6, 6, 6, 6);
    watchLayout->addWidget(watchTitle);
    watchLayout->addWidget(m_list1, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_picture1, 1);
    middle->addWidget(m_picture4);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(middle, 1);
    layout->addWidget(m_status);
}

void RunConsoleWindow::connectEvents()
{
    connect(m_buttons[0], &QPushButton::clicked, this, [this] { stepCommand(); });
    connect(m_buttons[1], &QPushButton::clicked, this, [this] { runCommand(); });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { stopCommand(); });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] { resetCommand(); });
    connect(m_text1, &QLineEdit::returnPressed, this, [this] { answerEntered(); });
    connect(&m_runTimer, &QTimer::timeout, this, [this] { runTimerFired(); });
    // The input box stays beside its prompt while the output scrolls.
    connect(m_picture1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeInputBox(); });
    connect(m_picture1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeInputBox(); });
    // The release is caught on the viewport, which is where the list's mouse events arrive.
    m_list1->viewport()->installEventFilter(this);
    // Interval 0: the timer fires whenever the event loop is free, and each firing runs one slice
    // bounded by kSliceMilliseconds.
    m_runTimer.setInterval(0);
}

void RunConsoleWindow::attachRun(runengine::RunEngine* engine, const workspacemodel::WorkspaceModel* chart)
{
    // A null engine, or the one already attached, keeps the current session. The old session is
    // replaced before the owned engine is released, so it is gone before the engine it refers to
    // is freed.
    if (engine && engine != m_engine) {
        m_runTimer.stop();
        m_engine = engine;
        m_session = std::make_unique<RunSession>(*m_engine);
        m_ownEngine.reset();
    }
    // The chart is set even when the engine is unchanged; a null chart makes ready() refuse Step
    // and Run.
    m_session->setChart(chart);
    commandDone();
}

bool RunConsoleWindow::ready()
{
    // Clears any earlier notice, so the status line returns to the session's text unless this call
    // sets a new one.
    m_notice.clear();
    if (m_session->chart())
        return true;
    notice(QStringLiteral("There is no chart to run."));
    commandDone();
    return false;
}

void RunConsoleWindow::stepCommand()
{
    if (!ready())
        return;
    // A step by hand halts a timed run first, so no further slices follow the step.
    m_runTimer.stop();
    m_session->step(*this);
    commandDone();
}

void RunConsoleWindow::runCommand()
{
    if (!ready())
        return;
    // The timer starts only when run() returns true; on false, no slice is scheduled.
    if (m_session->run(*this))
        m_runTimer.start();
    commandDone();
}

void RunConsoleWindow::stopCommand()
{
    m_runTimer.stop();
    m_session->stop();
    commandDone();
}

void RunConsoleWindow::resetCommand()
{
    m_runTimer.stop();
    m_session->reset();
    // Reset also drops everything the console shows: the output, the pending box and its prompt
    // position, and the watch lines. m_watchesChanged makes commandDone empty the list.
    m_picture1->clear();
    m_printed = false;
    m_text1->hide();
    m_text1->clear();
    m_promptEnd = QTextCursor();
    m_watchLines.clear();
    m_watchesChanged = true;
    m_notice.clear();
    commandDone();
}

void RunConsoleWindow::chartReplaced()
{
    // The node the run stands at, the pending answer and the variables belong to the old chart.
    if (m_session->isUnderWay())
        resetCommand();
}

void RunConsoleWindow::runTimerFired()
{
    if (m_inSlice)
        return;   // a modal box inside a step runs its own event loop
    // The flag is restored on every return. A false from runSlice stops the timer; a true lets the
    // timer fire again for the next slice.
    const QScopedValueRollback<bool> guard(m_inSlice, true);
    if (!m_session->runSlice(*this, QDeadlineTimer(kSliceMilliseconds)))
        m_runTimer.stop();
    commandDone();
}

void RunConsoleWindow::answerEntered()
{
    m_notice.clear();   // the word on how to answer has been heeded
    if (m_session->answerEntered(*this))
        m_runTimer.start();
    commandDone();
}

void RunConsoleWindow::commandDone()
{
    // The list is rebuilt only when showWatches or a reset marked a change, so unchanged watches
    // keep the list's selection and scroll position.
    if (m_watchesChanged) {
        m_list1->clear();
        m_list1->addItems(m_watchLines);
        m_watchesChanged = false;
    }
    // A notice takes the place of the session's status until ready, answerEntered or a reset
    // clears it.
    m_status->setText(m_notice.isEmpty() ? m_session->statusText(*this) : m_notice);
    m_buttons[2]->setEnabled(m_session->isRunning());
}

void RunConsoleWindow::List1_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    // A cancelled dialog gives no value and passes an empty string to setWatches.
    const std::optional<QString> answer = Dialogs::instance().input(
        this, QStringLiteral("Enter Variables to Watch\r\nSeperate by commas"), QStringLiteral("Watches"));
    m_engine->setWatches(answer.value_or(QString()));
}

bool RunConsoleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list1->viewport() && event->type() == QEvent::MouseButtonRelease)
        List1_MouseUp(static_cast<QMouseEvent*>(event)->button());
    return QWidget::eventFilter(watched, event);
}

void RunConsoleWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The box follows its prompt when the window's size changes.
    placeInputBox();
}

void RunConsoleWindow::closeEvent(QCloseEvent* event)
{
    // Closing halts the timed run, so no slice fires for a closed window.
    m_runTimer.stop();
    m_session->stop();
    QWidget::closeEvent(event);
}

// ---- the console the engine prints in --------------------------------------------------------

bool RunConsoleWindow::inputPending() const
{
    // Input is pending exactly while Text1 is visible; showInput shows it and takeInput hides it.
    return !m_text1->isHidden();
}

QString RunConsoleWindow::inputText() const
{
    return m_text1->text();
}

void RunConsoleWindow::takeInput(const QString& typed)
{
    if (!m_promptEnd.isNull()) {
        // A block's length counts its line break, so room is the number of characters left on the
        // prompt's line. For example, with a limit of 80 and a 10-character prompt (length 11), 80
        // - 11 + 1 = 70 characters of the answer fit.
        const qsizetype room = runoutput::kMaxLineCharacters - m_promptEnd.block().length() + 1;
        m_promptEnd.insertText(runoutput::cut(typed, room));
        // The cursor is dropped once used, so a second takeInput adds nothing and placeInputBox
        // stops placing the box.
        m_promptEnd = QTextCursor();
    }
    m_text1->hide();
}

void RunConsoleWindow::clearInput()
{
    m_text1->clear();
}

void RunConsoleWindow::printPrompt(const QString& prompt)
{
    appendOutput(prompt);
    // Taken after the append, this cursor sits at the end of the prompt's own line, which is the
    // last block.
    m_promptEnd = QTextCursor(m_picture1->document()->lastBlock());
    m_promptEnd.movePosition(QTextCursor::EndOfBlock);
}

void RunConsoleWindow::showInput()
{
    m_text1->show();
    placeInputBox();
    m_text1->setFocus();
    // Any earlier answer is selected, so typing replaces it.
    m_text1->selectAll();
}

void RunConsoleWindow::placeInputBox()
{
    // Called on every scroll and resize, so it does nothing unless a box is shown for a recorded
    // prompt.
    if (m_text1->isHidden() || m_promptEnd.isNull())
        return;
    const QRect at = m_picture1->cursorRect(m_promptEnd);
    const int viewportWidth = m_picture1->viewport()->width();
    const int height = m_text1->sizeHint().height();
    // The box starts just past the prompt's end, but never so far right that less than
    // kMinInputWidth plus a 4-pixel margin remains. For example, in a 500-pixel viewport with a
    // prompt ending at 450: left = min(454, 376) = 376 and width = max(120, 500 - 376 - 4) = 120.
    // The box is centred on the prompt line.
    const int left = std::min(at.right() + 4, std::max(0, viewportWidth - kMinInputWidth - 4));
    m_text1->setGeometry(left, at.center().y() - height / 2, std::max(kMinInputWidth, viewportWidth - left - 4), height);
}

void RunConsoleWindow::printLine(const QString& text)
{
    appendOutput(text);
}

void RunConsoleWindow::appendOutput(const QString& text)
{
    const QString shown = runoutput::cut(text);
    if (m_printed && m_picture1->document()->isEmpty()) {
        // Only empty lines so far: the document reads as empty, and appending would fill its
        // first line instead of adding one.
        QTextCursor end(m_picture1->document());
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        end.insertText(shown);
    } else {
        m_picture1->appendPlainText(shown);
    }
    m_printed = true;
}

void RunConsoleWindow::notice(const QString& text)
{
    m_notice = text;
}

void RunConsoleWindow::message(const QString& text)
{
    m_runTimer.stop();   // the run waits for the input that follows this message anyway
    Dialogs::instance().message(this, text);
}

void RunConsoleWindow::showWatches(const QStringList& lines)
{
    QStringList shown;
    shown.reserve(lines.size());
    for (const QString& line : lines)
        shown << runoutput::cut(line);
    // An unchanged list leaves m_watchesChanged alone, so commandDone does not rebuild the list
    // after every step.
    if (shown == m_watchLines)
        return;
    m_watchLines = shown;
    m_watchesChanged = true;
}
