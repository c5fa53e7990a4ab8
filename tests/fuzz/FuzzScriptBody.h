#pragma once
// What the script interpreter's fuzz target does with one input, shared with the replay test.
// The bytes are a script text (UTF-8); it runs as a statement list, line by line, and as an
// expression. The interpreter's promises: a syntax error changes nothing, every failure is a
// reported error (never a crash, hang or unbounded memory), and values stay within bounds.
#include "script/ScriptControl.h"

#include <cstddef>
#include <cstdint>

namespace fuzzbodies {

inline void requireScript(bool condition)
{
    if (!condition)
        __builtin_trap();
}

inline void checkValue(const script::Value& v)
{
    requireScript(v.toText().size() <= script::kMaxStringLength);
}

inline void script(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                           static_cast<qsizetype>(size));
    script::ScriptControl vbs;
    // Each line on its own first (so later lines see the variables of earlier ones), then the
    // whole text as one statement list, then the text as an expression.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const int before = vbs.variableCount();
        const script::ScriptError e = vbs.ExecuteStatement(line);
        if (e.kind == script::ScriptError::Kind::Syntax)
            requireScript(vbs.variableCount() == before);
        requireScript(!e.isError() || !e.description.isEmpty());
    }
    const int before = vbs.variableCount();
    const script::ScriptError e = vbs.ExecuteStatement(QStringLiteral("On Error Resume Next: ") + text);
    requireScript(e.kind != script::ScriptError::Kind::Runtime);
    if (e.isError())
        requireScript(vbs.variableCount() == before);
    script::Value v;
    if (!vbs.Eval(text, &v).isError())
        checkValue(v);
    requireScript(vbs.variableCount() <= script::ScriptControl::kMaxVariables);
}

} // namespace fuzzbodies
