#pragma once
// Small workspace models for the model tests: nodes at given places, pressed and joined.
#include "chart/WorkspaceModel.h"

namespace modelfixtures {

using namespace workspacemodel;

// A model holding one Process node at the given place and size.
inline WorkspaceModel withNodeAt(float left, float top, float width = 71, float height = 34)
{
    WorkspaceModel m;
    const int i = m.placeNode(3);
    m.node(i).left = left;
    m.node(i).top = top;
    m.node(i).width = width;
    m.node(i).height = height;
    return m;
}

// Places a Process node at (left, top); returns its index.
inline int addAt(WorkspaceModel& m, float left, float top, int button = 3)
{
    const int i = m.placeNode(button);
    m.node(i).left = left;
    m.node(i).top = top;
    return i;
}

// Presses a then b and connects them.
inline ConnectResult join(WorkspaceModel& m, int a, int b, bool arrowHead = true)
{
    m.pressNode(a, 1, 1);
    m.releaseNode(a);
    m.pressNode(b, 1, 1);
    m.releaseNode(b);
    return m.connect(arrowHead);
}

} // namespace modelfixtures
