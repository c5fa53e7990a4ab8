#pragma once
// What the run console keeps of a run's output: the last kMaxLines lines, each cut at
// kMaxLineCharacters with a visible marker, so one printed line costs the console the same
// little work however long the value a chart prints (a string may hold a million characters).
#include <QString>

namespace runoutput {

constexpr int kMaxLines = 10000;            // older lines leave the output area
constexpr int kMaxLineCharacters = 2000;    // a longer line is cut here

// `text` as shown in at most `room` characters (0 or more): itself when it fits, else its
// start followed by " [... N more characters]", N the characters left out.
QString cut(const QString& text, qsizetype room = kMaxLineCharacters);

} // namespace runoutput
