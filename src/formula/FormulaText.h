#pragma once
// The pieces of a formula's text that every pass over it reads alike: the characters of a word
// (a name, a number, a reference), and texts and sheet names in quotes ("say ""hi""",
// 'It''s mine'), a doubled quote standing for one inside.
#include <QString>
#include <QStringView>
#include <optional>

namespace formula {

inline bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.';
}

// Past the quote that closes the one at `from`; nothing when none closes it.
inline std::optional<qsizetype> closingQuote(QStringView text, qsizetype from)
{
    const QChar quote = text[from];
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        if (text[i] != quote)
            continue;
        if (i + 1 < text.size() && text[i + 1] == quote)
            ++i;
        else
            return i + 1;
    }
    return std::nullopt;
}

// What a quoted piece says: `quoted` with its quotes, the doubled ones inside as one.
inline QString unquoted(QStringView quoted)
{
    const QChar quote = quoted.front();
    return quoted.mid(1, quoted.size() - 2).toString().replace(QString(2, quote), QString(quote));
}

} // namespace formula
