#pragma once
// Charts for the run tests, written as a table of nodes, and the sample chart the run engine,
// the run console and the main window's run tests share.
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

// Start -> Input x ("Number?") -> Process y = x * 2 -> IF x > 10 -> (no) Output "small " & y /
// (yes) Output "big " & y -> Stop
inline workspacemodel::WorkspaceModel sampleChart()
{
    return chartOf({
        {"Start", "", "Dim x", 2, 0},
        {"Input", "x = 0", "\"Number?\"", 3, 0},
        {"Process", "y = x * 2", "", 4, 0},
        {"IF", "x > 10", "", 5, 6},
        {"Output", "\"small \" & y", "", 7, 0},
        {"Output", "\"big \" & y", "", 7, 0},
        {"Stop", "", "", 0, 0},
    });
}

} // namespace runfixtures
