// The "&Program" menu runs the chart in the run console, which it opens by form name.
#include "app/Startup.h"
#include "chart/ChartFile.h"
#include "chart/ChartModelIO.h"
#include "models/Diagrams.h"
#include "platform/AppPaths.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "support/ChartRecords.h"
#include "support/CommaLocale.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "workspace/ChartEditor.h"
#include "workspace/ChartRun.h"
#include "workspace/FlowChart.h"

#include <QAction>
#include <QGuiApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

class ChartRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings::useFolder(testsupport::freshFolder(QStringLiteral("chartrun-settings")));
        main.reset(startup::createMainWindow());
        // Start -> Process "n = n + 1" -> Output "n" -> Stop
        workspacemodel::WorkspaceModel& model = ChartEditor::of(main.get())->model();
        const char* const rows[4][2] = {{"Start", ""}, {"Process", "n = n + 1"}, {"Output", "n"}, {"Stop", ""}};
        for (int i = 0; i < 4; ++i) {
            const int k = model.createNode();
            model.node(k).title = QString::fromLatin1(rows[i][0]);
            model.node(k).caption = QString::fromLatin1(rows[i][1]);
            model.node(k).visible = true;
            model.setNextShape(k, 1, i < 3 ? k + 1 : 0);
        }
        ChartEditor::of(main.get())->refreshFromModel();
    }
    void TearDown() override
    {
        testsupport::unloadAllWindows();
        main.reset();
    }
    void trigger(const char* item) { main->findChild<QAction*>(QString::fromLatin1(item))->trigger(); }
    // The shipped example chart, opened with File > Open.
    void openExample()
    {
        const QString example = apppaths::programFolder() + QStringLiteral("/ProgramExample.flc");
        ASSERT_TRUE(QFileInfo::exists(example)) << example.toStdString();
        dialogs.files.enqueue(example);
        trigger("mnuOpen");
        ASSERT_EQ(ChartEditor::of(main.get())->model().nodeCount(), 7);
    }
    // The main window shown and active, so the "&Program" keys reach it.
    void showMain()
    {
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    // Ctrl+F5 on the main window, shown and active, until the run waits for an answer.
    void runToTheAnswer()
    {
        ASSERT_NO_FATAL_FAILURE(showMain());
        QTest::keyClick(main.get(), Qt::Key_F5, Qt::ControlModifier);   // Run
        ASSERT_TRUE(waitForStatus(waiting)) << status().toStdString();
    }
    static QLineEdit* answerBox()
    {
        return Forms::find(QStringLiteral("RunConsole"))->findChild<QLineEdit*>(QStringLiteral("Text1"));
    }
    // The answer typed into the console's box with real keys, and Enter.
    static void answer(const QString& typed)
    {
        QTest::keyClicks(answerBox(), typed);
        QTest::keyClick(answerBox(), Qt::Key_Return);
    }
    static QString status()
    {
        QWidget* console = Forms::find(QStringLiteral("RunConsole"));
        return console ? console->findChild<QLabel*>(QStringLiteral("lblStatus"))->text() : QString();
    }
    static bool waitForStatus(const QString& want)
    {
        return QTest::qWaitFor([&] { return status() == want; }, 10000);
    }
    static QString output()
    {
        QWidget* console = Forms::find(QStringLiteral("RunConsole"));
        return console ? console->findChild<QPlainTextEdit*>(QStringLiteral("Picture1"))->toPlainText() : QString();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<FlowChart> main;
    const QString waiting = QStringLiteral("Waiting for your answer: type it and press Enter.");
    const QString finished = QStringLiteral("Finished.");
    // The example chart's turnover could not be computed from the answer.
    const QString withErrors = QStringLiteral("Finished with errors: 1 statement failed, at node 3 \"Process\".");
};

TEST_F(ChartRunTest, StepAndRunOpenTheConsoleAndVariablesLiveUntilReset)
{
    trigger("mnuStop");    // nothing to stop: the console stays closed
    EXPECT_EQ(Forms::find(QStringLiteral("RunConsole")), nullptr);
    trigger("mnuStep");    // opens the console and runs the Start node
    QWidget* console = Forms::find(QStringLiteral("RunConsole"));
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(console->windowTitle(), QStringLiteral("Run Console"));
    trigger("mnuStep");
    trigger("mnuStep");
    EXPECT_EQ(output(), QStringLiteral("1"));
    trigger("mnuStep");    // the Stop node ends the run
    trigger("mnuRun");     // a new run keeps the variables
    ASSERT_TRUE(QTest::qWaitFor([] { return output() == QStringLiteral("1\n2"); }, 10000)) << output().toStdString();

    console->close();      // closing unloads it; the main window keeps the variables
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    trigger("mnuRun");
    ASSERT_TRUE(QTest::qWaitFor([] { return output() == QStringLiteral("3"); }, 10000)) << output().toStdString();
    Forms::find(QStringLiteral("RunConsole"))->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    trigger("mnuReset");   // with the console closed: the variables go
    trigger("mnuRun");
    ASSERT_TRUE(QTest::qWaitFor([] { return output() == QStringLiteral("1"); }, 10000)) << output().toStdString();
}

// Real key events in the console's window: the "&Program" menu's keys reach the main window's
// commands from there, and the console opens clear of the chart's top-left, in front.
TEST_F(ChartRunTest, TheMenuKeysWorkFromTheConsole)
{
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    trigger("mnuStep");    // Start
    QWidget* console = Forms::find(QStringLiteral("RunConsole"));
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(console));
    EXPECT_TRUE(console->windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect chart(main->ui().picture3->mapToGlobal(QPoint(0, 0)), main->ui().picture3->size());
    EXPECT_FALSE(console->frameGeometry().contains(chart.topLeft() + QPoint(1, 1)))
        << testing::PrintToString(console->frameGeometry()) << " over " << testing::PrintToString(chart);

    QTest::keyClick(console, Qt::Key_F5);                       // Process
    QTest::keyClick(console, Qt::Key_F5);                       // Output "1"
    EXPECT_EQ(output(), QStringLiteral("1"));
    QTest::keyClick(console, Qt::Key_F5, Qt::ControlModifier);  // runs on to the end
    QLabel* status = console->findChild<QLabel*>(QStringLiteral("lblStatus"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text() == QStringLiteral("Finished."); }, 10000));
    QTest::keyClick(console, Qt::Key_F5, Qt::ControlModifier);  // a new run
    ASSERT_TRUE(QTest::qWaitFor([] { return output() == QStringLiteral("1\n2"); }, 10000)) << output().toStdString();
    QTest::keyClick(console, Qt::Key_F4);                       // the BASIC text
    EXPECT_FALSE(main->ui().picture2->isHidden());
    EXPECT_TRUE(main->ui().picture3->isHidden());
}

// The example chart that ships in the program folder, opened with File > Open and run to its
// end by the Program menu, the answers typed into the console with real key events: once with
// Run, once stepping, where Enter after the Input node also runs the node after it.
TEST_F(ChartRunTest, TheShippedExampleChartRunsToItsEnd)
{
    EXPECT_TRUE(descriptions::text(QStringLiteral("Instructions")).contains(QStringLiteral("ProgramExample.flc")))
        << "the guide sends readers to it";
    ASSERT_NO_FATAL_FAILURE(openExample());

    trigger("mnuRun");
    ASSERT_TRUE(waitForStatus(waiting)) << status().toStdString();
    answer(QStringLiteral("50"));
    ASSERT_TRUE(waitForStatus(finished)) << status().toStdString();
    EXPECT_EQ(output(), QStringLiteral("Units sold? 50\nTarget met: 1250"));

    trigger("mnuStep");    // Start
    trigger("mnuStep");    // Input: asks
    EXPECT_EQ(status(), waiting);
    answer(QStringLiteral("10"));    // takes the answer and runs Process
    EXPECT_EQ(status(), QStringLiteral("Paused before node 4."));
    trigger("mnuStep");    // IF: 250 is below 1,000, so its first link
    trigger("mnuStep");    // Output
    trigger("mnuStep");    // Stop
    EXPECT_EQ(status(), finished);
    EXPECT_EQ(output(), QStringLiteral("Units sold? 50\nTarget met: 1250\nUnits sold? 10\nBelow target: 250"));
}

// In de_DE.UTF-8 (the C library's locale and Qt's) an answer typed with the locale's decimal
// comma is the number it says: 50,5 units at 25 make 1262.5, which meets the target of 1,000.
// The keys are real ones: Ctrl+F5 in the main window, the answer and Enter in the console.
TEST_F(ChartRunTest, AnAnswerWithTheLocalesDecimalCommaIsANumber)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    ASSERT_NO_FATAL_FAILURE(openExample());
    ASSERT_NO_FATAL_FAILURE(runToTheAnswer());
    answer(QStringLiteral("50,5"));
    ASSERT_TRUE(waitForStatus(finished)) << status().toStdString();
    EXPECT_EQ(output(), QStringLiteral("Units sold? 50,5\nTarget met: 1262.5"));
}

// A statement that fails keeps the variables as they were, and the console names the failure
// before the result it prints: run once with 50 units, then with answers the turnover cannot
// be computed from ("abc", and "50,5" in the "C" locale), where the old turnover of 1250 meets
// the target again. Such a run finishes with errors, a clean one finishes plainly. Real keys:
// Ctrl+F5 in the main window, the answer and Enter in the console.
TEST_F(ChartRunTest, AFailedStatementIsNamedBeforeTheOldResult)
{
    QLocale::setDefault(QLocale::c());
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    ASSERT_NO_FATAL_FAILURE(openExample());
    ASSERT_NO_FATAL_FAILURE(showMain());
    QString want;
    for (const QString& typed : {QStringLiteral("50"), QStringLiteral("abc"), QStringLiteral("50,5")}) {
        QTest::keyClick(main.get(), Qt::Key_F5, Qt::ControlModifier);   // Run
        ASSERT_TRUE(waitForStatus(waiting)) << status().toStdString();
        answer(typed);
        const bool fails = typed != QLatin1String("50");
        ASSERT_TRUE(waitForStatus(fails ? withErrors : finished)) << status().toStdString();
        want += QStringLiteral("Units sold? ") + typed + QLatin1Char('\n');
        if (fails)
            want += QStringLiteral("Error at node 3 \"Process\": Run-time error 13 at 18: Type mismatch\n");
        want += QStringLiteral("Target met: 1250");
        EXPECT_EQ(output(), want) << typed.toStdString();
        want += QLatin1Char('\n');
        main->activateWindow();   // the keys go to the main window again
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
}

// A chart whose first Output fails right after a prompt: the console names the failure and
// does not print the prompt, which `Out` still holds, a second time.
TEST_F(ChartRunTest, AFailedFirstOutputDoesNotRepeatThePrompt)
{
    // Start -> Input x ("Number? ") -> Output "100 / x" -> Stop
    workspacemodel::WorkspaceModel& model = ChartEditor::of(main.get())->model();
    model.node(2).title = QStringLiteral("Input");
    model.node(2).caption = QStringLiteral("x");
    model.node(2).controlData = QStringLiteral("\"Number? \"");
    model.node(3).caption = QStringLiteral("100 / x");
    ChartEditor::of(main.get())->refreshFromModel();
    ASSERT_NO_FATAL_FAILURE(runToTheAnswer());
    answer(QStringLiteral("0"));
    ASSERT_TRUE(waitForStatus(QStringLiteral("Finished with errors: 1 statement failed, at node 3 \"Output\".")))
        << status().toStdString();
    EXPECT_EQ(output(), QStringLiteral("Number? 0\nError at node 3 \"Output\": Run-time error 11 at 5: Division by zero"));
}

// In de_DE.UTF-8 an answer is read as the calculator reads a number there: "1.000" is no
// number (a German reader means one thousand, which is typed 1000), and the chart's arithmetic
// would read it as 1, so it is not taken. The run waits at the Input with the text selected in
// the box, which keeps the keyboard, and the status says how numbers are typed; Ctrl+F5 in the
// box does not take it either. 1000 typed over it is the number it says, and the run goes on.
// The watch list shows what was stored.
TEST_F(ChartRunTest, AnAnswerInThePointFormIsNotTakenInACommaLocale)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    ASSERT_NO_FATAL_FAILURE(openExample());
    ASSERT_NO_FATAL_FAILURE(runToTheAnswer());
    QWidget* console = Forms::find(QStringLiteral("RunConsole"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(console));
    QListWidget* watches = console->findChild<QListWidget*>(QStringLiteral("List1"));
    dialogs.inputs.enqueue(QStringLiteral("units"));
    QTest::mouseClick(watches->viewport(), Qt::RightButton);
    const QString notANumber = QStringLiteral("Error! Not a number. Try again. Type numbers with \",\" as the decimal "
                                              "point and no thousands separators, then press Enter.");
    QLineEdit* input = answerBox();
    const std::function<void()> gives[] = {
        [] { answer(QStringLiteral("1.000")); },
        [&] { QTest::keyClick(input, Qt::Key_F5, Qt::ControlModifier); },
    };
    for (const auto& give : gives) {
        give();
        ASSERT_TRUE(waitForStatus(notANumber)) << status().toStdString();
        EXPECT_EQ(output(), QStringLiteral("Units sold? "));
        EXPECT_TRUE(input->isVisible());
        EXPECT_TRUE(input->hasFocus());
        EXPECT_EQ(input->selectedText(), QStringLiteral("1.000"));
        EXPECT_EQ(watches->count(), 0);   // no step has run since the watch was chosen
    }
    answer(QStringLiteral("1000"));
    ASSERT_TRUE(waitForStatus(finished)) << status().toStdString();
    EXPECT_EQ(output(), QStringLiteral("Units sold? 1000\nTarget met: 25000"));
    ASSERT_EQ(watches->count(), 1);
    EXPECT_EQ(watches->item(0)->text(), QStringLiteral("units = 1000"));
}

// While the run waits for an answer, F5 and Ctrl+F5 (pressed in the empty answer box, and
// after "Stop") keep it waiting and say how to answer; the "Step" button gives the box the
// keyboard back. Enter on the empty box gives the empty answer, and the run goes on to its end.
TEST_F(ChartRunTest, StepAndRunWaitWhileTheAnswerBoxIsEmpty)
{
    ASSERT_NO_FATAL_FAILURE(openExample());
    ASSERT_NO_FATAL_FAILURE(runToTheAnswer());
    QWidget* console = Forms::find(QStringLiteral("RunConsole"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(console));
    QLineEdit* input = answerBox();
    const QString typeIt = QStringLiteral("Type the answer, then press Enter.");
    const std::function<void()> commands[] = {
        [&] { QTest::keyClick(input, Qt::Key_F5); },
        [&] { QTest::keyClick(input, Qt::Key_F5, Qt::ControlModifier); },
        [&] {
            trigger("mnuStop");
            QTest::keyClick(input, Qt::Key_F5, Qt::ControlModifier);
        },
        [&] { QTest::mouseClick(console->findChild<QPushButton*>(QStringLiteral("cmdStep")), Qt::LeftButton); },
    };
    for (const auto& command : commands) {
        command();   // a step or a run that went on would show at once in the status
        EXPECT_EQ(status(), typeIt);
        EXPECT_EQ(output(), QStringLiteral("Units sold? "));
        EXPECT_TRUE(input->isVisible());
        EXPECT_TRUE(input->hasFocus());
    }
    QTest::keyClick(input, Qt::Key_F5, Qt::ControlModifier);   // the last word is "Run"
    answer(QString());
    ASSERT_TRUE(waitForStatus(withErrors)) << status().toStdString();
    EXPECT_FALSE(input->isVisible());
    // The empty answer is no number: the turnover cannot be computed from it, and keeps its
    // empty start value.
    EXPECT_EQ(output(), QStringLiteral("Units sold? \nError at node 3 \"Process\": Run-time error 13 at 18: Type mismatch\n"
                                       "Below target: "));
}

// Another chart in the old one's place ends a run under way as "Reset" does: the answer box
// goes, the output is cleared, the status says the run starts at the Start node, and the next
// step runs the new chart's Start. The new chart's node 2 is reached from no Start: a run that
// went on where the old one stood would print "node 2". An open that does not happen (the
// "not saved" question answered No, a file that cannot be read) leaves the run where it stood.
// Real keys: F5, Ctrl+F5, Ctrl+O and Ctrl+N in the main window.
TEST_F(ChartRunTest, AnotherChartEndsTheRunUnderWay)
{
    using chartfile::ShapeRecord;
    using testsupport::nodeRecord;
    const QString folder = testsupport::freshFolder(QStringLiteral("chartrun-replaced"));
    const auto write = [&](const char* name, const QList<ShapeRecord>& records) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        EXPECT_EQ(chartfile::writeChartFile(path, records), QString()) << name;
        return path;
    };
    // The fixture's chart: Start -> "n = n + 1" -> Output n -> Stop.
    const QString counter = write("counter.flc", chartio::recordsOf(ChartEditor::of(main.get())->model()));
    // Start -> "n = n + 1", which leads to itself: a run that runs until it is stopped.
    const QString loop = write("loop.flc", {nodeRecord(10, 10, 0, QStringLiteral("Start"), 2),
                                            [] {
                                                ShapeRecord r = nodeRecord(10, 80, 1, QStringLiteral("Process"), 2);
                                                r.caption = QStringLiteral("n = n + 1");
                                                return r;
                                            }()});
    const auto printing = [](int left, int top, const char* text, int next) {
        ShapeRecord r = nodeRecord(left, top, 2, QStringLiteral("Output"), next);
        r.caption = QStringLiteral("\"%1\"").arg(QLatin1String(text));
        return r;
    };
    const QString other = write("other.flc", {nodeRecord(10, 10, 0, QStringLiteral("Start"), 3),
                                              printing(200, 80, "node 2", 4),
                                              printing(10, 80, "from the Start", 4),
                                              nodeRecord(10, 150, 0, QStringLiteral("Stop"))});
    const QString example = apppaths::programFolder() + QStringLiteral("/ProgramExample.flc");

    workspacemodel::WorkspaceModel& model = ChartEditor::of(main.get())->model();
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        main->activateWindow();   // the console takes the focus when it opens
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QTest::keyClick(main.get(), k, modifiers);
    };
    const QString ready = QStringLiteral("Ready: \"Step\" or \"Run\" starts at the Start node.");
    const QString noStart = QStringLiteral("The chart has no node titled \"Start\": there is nothing to run.");
    const QString pausedAt2 = QStringLiteral("Paused before node 2.");

    // Where the old chart's run stands before another one is opened.
    struct Start
    {
        QString chart;
        Qt::KeyboardModifiers run;   // F5 steps, Ctrl+F5 runs
        QString status;
    };
    const Start paused{counter, Qt::NoModifier, pausedAt2};
    const Start atInput{example, Qt::ControlModifier, waiting};
    const Start running{loop, Qt::ControlModifier, QStringLiteral("Running...")};
    const std::function<void()> open = [&] {
        dialogs.files.enqueue(other);
        key(Qt::Key_O, Qt::ControlModifier);
    };
    const std::function<void()> import = [&] {
        dialogs.answers.enqueue(Dialogs::Answer::Yes);
        trigger("ImportPerceptionMap");
    };
    const std::function<void()> newChart = [&] { key(Qt::Key_N, Qt::ControlModifier); };
    const std::function<void()> notSaved = [&] {
        model.chartDirty = true;
        dialogs.answers.enqueue(Dialogs::Answer::No);
        open();
    };
    const std::function<void()> unreadable = [&] {
        dialogs.files.enqueue(folder + QStringLiteral("/missing.flc"));
        key(Qt::Key_O, Qt::ControlModifier);
    };
    const QString pausedAt3 = QStringLiteral("Paused before node 3.");
    const struct
    {
        const char* name;
        const Start& from;
        const std::function<void()>& command;
        bool replaces;       // another chart is shown afterwards
        QString afterStep;   // the status after F5 on the chart shown
        QString printed;     // the output after one more F5 (none: no second step)
    } cases[] = {
        {"File > Open while paused", paused, open, true, pausedAt3, QStringLiteral("from the Start")},
        {"File > Open while waiting for an answer", atInput, open, true, pausedAt3, QStringLiteral("from the Start")},
        {"File > Open while running", running, open, true, pausedAt3, QStringLiteral("from the Start")},
        {"Import Perception Map while paused", paused, import, true, noStart, {}},
        {"Import Perception Map while waiting", atInput, import, true, noStart, {}},
        {"File > New while paused", paused, newChart, true, noStart, {}},
        {"File > New while running", running, newChart, true, noStart, {}},
        {"\"Not saved\" answered No", paused, notSaved, false, pausedAt3, QStringLiteral("1")},
        {"a file that cannot be read", paused, unreadable, false, pausedAt3, QStringLiteral("1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.chartDirty = false;
        ASSERT_TRUE(main->openChartHook(c.from.chart));
        ASSERT_NO_FATAL_FAILURE(showMain());
        trigger("mnuReset");
        key(Qt::Key_F5, c.from.run);
        ASSERT_TRUE(waitForStatus(c.from.status)) << status().toStdString();

        c.command();
        if (c.replaces) {
            EXPECT_EQ(status(), ready);
            EXPECT_EQ(output(), QString());
            EXPECT_FALSE(answerBox()->isVisible());
        } else {
            EXPECT_EQ(model.node(2).caption, QStringLiteral("n = n + 1")) << "the old chart is still shown";
            EXPECT_EQ(status(), c.from.status);   // the run stands where it stood
        }
        key(Qt::Key_F5);
        EXPECT_EQ(status(), c.afterStep);
        if (!c.printed.isNull()) {
            key(Qt::Key_F5);
            EXPECT_EQ(output(), c.printed);
        }
    }
}

// A number past the largest double is no answer: the run asks again, with the text selected
// and the range of numbers in the status, and the next answer goes on. Real keys.
TEST_F(ChartRunTest, AnAnswerPastTheLargestNumberIsAskedAgain)
{
    QLocale::setDefault(QLocale::c());
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    ASSERT_NO_FATAL_FAILURE(openExample());
    ASSERT_NO_FATAL_FAILURE(runToTheAnswer());
    answer(QStringLiteral("1e400"));
    ASSERT_TRUE(waitForStatus(QStringLiteral("Error! Not a number. Try again. Type a number from "
                                             "-1.79769313486232E+308 to 1.79769313486232E+308, then press Enter.")))
        << status().toStdString();
    EXPECT_EQ(output(), QStringLiteral("Units sold? "));
    EXPECT_TRUE(answerBox()->isVisible());
    EXPECT_EQ(answerBox()->selectedText(), QStringLiteral("1e400"));
    answer(QStringLiteral("50"));
    ASSERT_TRUE(waitForStatus(finished)) << status().toStdString();
    EXPECT_EQ(output(), QStringLiteral("Units sold? 50\nTarget met: 1250"));
}

// Another chart leaves alone what has no run under way: a run that has finished keeps its
// output and "Finished." (it is there to be read), and a console the user closed stays closed
// after File > New, File > Open and Import Perception Map.
TEST_F(ChartRunTest, AnotherChartLeavesAFinishedRunAndAClosedConsoleAlone)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("chartrun-finished"));
    const QString counter = folder + QStringLiteral("/counter.flc");
    ASSERT_EQ(chartfile::writeChartFile(counter, chartio::recordsOf(ChartEditor::of(main.get())->model())), QString());
    const struct
    {
        const char* name;
        std::function<void()> command;
    } commands[] = {
        {"File > Open", [&] {
             dialogs.files.enqueue(counter);
             trigger("mnuOpen");
         }},
        {"File > New", [&] { trigger("mnuNew"); }},
        {"Import Perception Map", [&] {
             dialogs.answers.enqueue(Dialogs::Answer::Yes);
             trigger("ImportPerceptionMap");
         }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        ChartEditor::of(main.get())->model().chartDirty = false;
        ASSERT_TRUE(main->openChartHook(counter));
        trigger("mnuReset");
        trigger("mnuRun");
        ASSERT_TRUE(waitForStatus(finished)) << status().toStdString();
        const QString printed = output();
        ASSERT_FALSE(printed.isEmpty());
        c.command();
        EXPECT_EQ(status(), finished);
        EXPECT_EQ(output(), printed);

        Forms::find(QStringLiteral("RunConsole"))->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Forms::find(QStringLiteral("RunConsole")), nullptr);
        ChartEditor::of(main.get())->model().chartDirty = false;
        c.command();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Forms::find(QStringLiteral("RunConsole")), nullptr) << "the closed console opened again";
    }
}

// ---- among real windows (tests/run-under-window-manager: Xvfb and openbox) ----------------------


using RunConsoleUnderWindowManager = ChartRunTest;

// The console opens clear of the chart's top-left, in front of the main window, and stays in
// front when the main window comes forward (a click on the workspace).
TEST_F(RunConsoleUnderWindowManager, TheConsoleStaysInFrontOfTheMainWindowAndClearOfTheChart)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    trigger("mnuStep");
    QWidget* console = Forms::find(QStringLiteral("RunConsole"));
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
    const QRect chart(main->ui().picture3->mapToGlobal(QPoint(0, 0)), main->ui().picture3->size());
    EXPECT_FALSE(console->frameGeometry().contains(chart.topLeft() + QPoint(1, 1)))
        << testing::PrintToString(console->frameGeometry()) << " over " << testing::PrintToString(chart);

    main->raise();
    main->activateWindow();
    const auto order = [&] {
        const QList<WId> ids = testsupport::stackingOrder();
        return std::pair(ids.indexOf(main->window()->winId()), ids.indexOf(console->winId()));
    };
    // The window manager restacks in its own time: wait until it lists both windows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return order().first >= 0 && order().second >= 0; }, 10000));
    QTest::qWait(500);
    const auto [mainAt, consoleAt] = order();
    EXPECT_GT(consoleAt, mainAt) << "the main window came in front of the console";
}

TEST(ChartRunPlace, TheConsoleOpensAtTheBottomRightOfTheChartArea)
{
    const QRect screen(0, 0, 1920, 1200);
    const QSize frame(700, 480);
    const struct
    {
        const char* name;
        QRect chart;
        QPoint at;
    } cases[] = {
        {"a large chart area: its bottom-right", QRect(100, 100, 1800, 1050), QPoint(1159, 629)},
        {"a small one: never over its top-left quarter", QRect(100, 150, 800, 600), QPoint(499, 449)},
        {"near the screen's edge: kept on it", QRect(1000, 600, 1000, 700), QPoint(1179, 679)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chartrun::consolePosition(c.chart, frame, screen), c.at) << c.name;
}

} // namespace
