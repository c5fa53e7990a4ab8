/*
 * Turns the window's outer size and the scroll bars' thickness into the workspace frame's
 * rectangles, and takes a chart path from the command-line text.
 */
#include "workspace/MainLayout.h"

namespace mainlayout {

Layout compute(int outerW, int outerH, int vScrollWidth, int hScrollHeight)
{
    Layout l;
    l.picture3 = QRect(1, 59, outerW - 10, outerH - 107);
    // With an outer size of 800 x 600 and 16-pixel bars, Picture3 is 790 x 493 and the workspace
    // 770 x 473.
    const int innerW = l.picture3.width() - vScrollWidth - 4;
    const int innerH = l.picture3.height() - hScrollHeight - 4;
    l.vScroll1 = QRect(l.picture3.width() - vScrollWidth - 4, 0, vScrollWidth, innerH);
    l.hScroll1 = QRect(0, l.picture3.height() - hScrollHeight - 4, innerW, hScrollHeight);
    l.workSpace = QRect(0, 0, innerW, innerH);
    return l;
}

std::optional<QString> chartFromCommandLine(const QString& argumentText)
{
    if (argumentText.size() > 4 && argumentText.startsWith(QLatin1String("/o")))
        return argumentText.mid(3);
    return std::nullopt;
}

} // namespace mainlayout
