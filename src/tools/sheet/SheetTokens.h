#pragma once
// The pieces a formula's text is read in, shared by the passes over it (SheetFormula.cpp,
// SheetPrecedence.cpp): string literals, quoted sheet names and the words that are names,
// numbers and references.
#include <QString>

namespace sheet::tokens {

// A character of a word: a name, a number, a reference or a range ("Sheet1!$A$1:B2", "1.25").
inline bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')
           || c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char(':');
}

// Index just past a string literal starting at `i` ("..." with "" for a quote); text.size()
// when it does not end.
inline qsizetype skipString(const QString& text, qsizetype i)
{
    ++i;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('"')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// Index just past a quoted sheet name starting at `i` ('My sheet' with '' for an apostrophe),
// which belongs to the reference after it; text.size() when it does not end.
inline qsizetype skipQuotedName(const QString& text, qsizetype i)
{
    for (++i; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\''))
            continue;
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\'')) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return i;
}

} // namespace sheet::tokens
