#pragma once
// The main window's layout rule and command line, without widgets. All values in pixels; the
// window's outer size is its frame size (twips / 15).
#include <QRect>
#include <QString>
#include <optional>

namespace mainlayout {

struct Layout
{
    QRect picture3;   // workspace frame, in the client area
    QRect vScroll1;   // inside Picture3
    QRect hScroll1;   // inside Picture3
    QRect workSpace;  // inside Picture3
};

// outerW, outerH: the window's outer size; vScrollWidth, hScrollHeight: the bars' thickness.
// The 4 pixels are the frame's border. Sizes may come out negative for a tiny window; the
// caller skips what the window system would reject.
Layout compute(int outerW, int outerH, int vScrollWidth, int hScrollHeight);

// The chart named on the command line: the argument text must be longer than 4 characters and
// start with "/o" (case-sensitive); the path is the text from its fourth character on (the third
// is skipped unread; quotes are kept).
std::optional<QString> chartFromCommandLine(const QString& argumentText);

} // namespace mainlayout
