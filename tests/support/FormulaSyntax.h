#pragma once
// A formula written for a '.' locale ("=SUM(1.5,2)") as a user of `locale` types it: where the
// decimal sign is ',', numbers take ',' and arguments are parted by ';' ("=SUM(1,5;2)"). Texts
// in quotes stay as they are.
#include <QLocale>
#include <QString>

namespace testsupport {

inline QString inUserSyntax(const QString& formula, const QLocale& locale = QLocale())
{
    if (locale.decimalPoint() != QStringLiteral(","))
        return formula;
    QString out = formula;
    bool inText = false;
    for (QChar& c : out) {
        if (c == QLatin1Char('"'))
            inText = !inText;
        else if (!inText && c == QLatin1Char(','))
            c = QLatin1Char(';');
        else if (!inText && c == QLatin1Char('.'))
            c = QLatin1Char(',');
    }
    return out;
}

} // namespace testsupport
