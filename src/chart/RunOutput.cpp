/*
 * Cuts an over-long line at whole characters and appends how many characters were dropped.
 */
#include "chart/RunOutput.h"

#include <QLocale>

namespace runoutput {

QString cut(const QString& text, qsizetype room)
{
    if (text.size() <= room)
        return text;
    qsizetype kept = std::max<qsizetype>(room, 0);
    // Stepping back keeps a surrogate pair whole; its first half then counts among the characters
    // left out.
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;   // never half a character
    return text.left(kept) + QStringLiteral(" [... %1 more characters]")
                                 .arg(QLocale(QLocale::English).toString(text.size() - kept));
}

} // namespace runoutput
