#pragma once
// A console that records what the run engine prints; the charts come from test support.
#include "chart/RunConsole.h"
#include "chart/RunEngine.h"
#include "chart/RunSession.h"
#include "script/ScriptValue.h"
#include "support/RunSampleChart.h"

#include <ostream>

namespace script {

// A value in a failure message: its kind and its text ("text \"1.000\"", "number 1.234").
inline void PrintTo(const Value& v, std::ostream* os)
{
    static const char* const kinds[] = {"empty", "truth value", "whole number", "number", "text"};
    *os << kinds[static_cast<int>(v.kind())] << " \"" << v.toText().toStdString() << '"';
}

} // namespace script

namespace runfixtures {

class FakeConsole : public RunConsole
{
public:
    bool inputPending() const override { return pending; }
    QString inputText() const override { return typed; }
    void takeInput(const QString& text) override
    {
        lines.last() += text;   // the answer stands where the box was: after the prompt
        pending = false;
    }
    void clearInput() override { typed.clear(); }
    void printPrompt(const QString& prompt) override { lines << prompt; }
    void showInput() override { pending = true; }
    void printLine(const QString& text) override { lines << text; }
    void notice(const QString& text) override { notices << text; }
    void message(const QString& text) override { messages << text; }
    void showWatches(const QStringList& l) override { watches = l; }

    // The user types an answer into the pending input box.
    void answer(const QString& text) { typed = text; }

    bool pending = false;
    QString typed;
    QStringList lines, notices, messages, watches;
};

// An engine and a session over a chart, with a recording console.
struct SessionRig
{
    explicit SessionRig(const workspacemodel::WorkspaceModel& chart) { session.setChart(&chart); }
    runengine::RunEngine engine;
    runengine::RunSession session{engine};
    FakeConsole console;
};

} // namespace runfixtures
