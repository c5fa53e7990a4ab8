#pragma once
// Charts for the run tests, written as a table of nodes, and a console that records what the
// engine prints.
#include "chart/RunConsole.h"
#include "chart/WorkspaceModel.h"

#include <initializer_list>

namespace runfixtures {

struct NodeRow
{
    const char* title;
    const char* caption;
    const char* controlData;
    int next1, next2;
};

inline workspacemodel::WorkspaceModel chartOf(std::initializer_list<NodeRow> rows)
{
    workspacemodel::WorkspaceModel m;
    for (const NodeRow& r : rows) {
        const int k = m.createNode();
        m.node(k).title = QString::fromUtf8(r.title);
        m.node(k).caption = QString::fromUtf8(r.caption);
        m.node(k).controlData = QString::fromUtf8(r.controlData);
    }
    int k = 1;
    for (const NodeRow& r : rows) {
        m.setNextShape(k, 1, r.next1);
        m.setNextShape(k, 2, r.next2);
        ++k;
    }
    return m;
}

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

} // namespace runfixtures
