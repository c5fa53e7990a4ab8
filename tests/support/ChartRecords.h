#pragma once
// Chart-file node records for tests: a node of `kind` at `left`, `top` (pixels) in the usual
// node size (149 x 51 for the diamond, 71 x 34 for the others), the default fill and border
// colours and font, and its exits (node numbers from 1; 0 = none).
#include "chart/ChartFile.h"

namespace testsupport {

inline chartfile::ShapeRecord nodeRecord(int left, int top, int kind, const QString& title,
                                         int next1 = 0, int next2 = 0)
{
    const bool diamond = kind == chartfile::kIfKind;
    chartfile::ShapeRecord r;
    r.left = left;
    r.top = top;
    r.width = diamond ? 149 : 71;
    r.height = diamond ? 51 : 34;
    r.kind = kind;
    r.title = title;
    r.fillColor = chartfile::colorText(0xC0FFFF);
    r.foreColor = chartfile::colorText(0);
    r.fontName = QStringLiteral("arial");
    r.next1 = next1;
    r.next2 = next2;
    return r;
}

} // namespace testsupport
