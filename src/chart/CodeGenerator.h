#pragma once
// The chart as program text: the lines of the BASIC view and of the Pascal view, built from the
// workspace model by following exit 1 from the Start node, plus the small text helpers that go
// with them. A node's role is its Title, compared exactly: "Start", "Stop", "Output",
// "Process", "Input", "IF"; any other title has none and writes nothing.
//
// Line indices are those of the code view (0..1000). A line's text ends in CR LF where the
// language's template says so; those characters belong to the line.
#include "chart/WorkspaceModel.h"

#include <QString>
#include <optional>
#include <vector>

namespace codegen {

enum class Language { Basic, Pascal };

// The view clears lines 1..30 before it writes a text, and every later line that holds text.
constexpr int kFirstClearedLine = 1, kLastClearedLine = 30;
// The last line of the code view: a walk that reaches it ends there.
constexpr int kLastLine = 1000;

struct Line
{
    int index = 0;
    QString text;
    bool operator==(const Line&) const = default;
};

// The lines the view writes, in the order written: the header, one line per node on the exit-1
// path from the Start node (the lowest index titled "Start", else the template) up to a "Stop"
// (two lines for a Pascal "Input"), and the closing line. Exits are looked up as the run
// engine looks them up (RunEngine::GetNextControl).
std::vector<Line> generate(const workspacemodel::WorkspaceModel& model, Language language);

// The first node reached both by following exit 1 from the If node's exit 2 and from its exit 1,
// within 20 steps each; 0 when the paths do not meet or either of them runs out of nodes.
int endOfIf(const workspacemodel::WorkspaceModel& model, int ifIndex);

// The text before the first `delimiter` (trimmed of blanks); "" when it does not occur.
QString firstPart(const QString& text, const QString& delimiter);
// The text from the second character of the first `delimiter` on (trimmed of blanks); all of
// the text, trimmed, when it does not occur.
QString lastPart(const QString& text, const QString& delimiter);
// Two characters: the code of node `objectIndex`'s outline kind, then the index itself; ""
// when the index names no element of the chart or is not a byte.
QString dataString(const workspacemodel::WorkspaceModel& model, int objectIndex);
// The highest index of the pieces of `text` cut at blanks, after every CR LF became a blank and
// every pair of blanks one blank (one pass): one less than the number of pieces.
int countWordsIn(const QString& text);

} // namespace codegen
