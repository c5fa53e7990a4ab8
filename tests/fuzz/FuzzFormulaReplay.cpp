// What the formula corpus expects beyond what the fuzz body checks, for the replay test
// (ReplayTest.cpp): a file named *.refused.txt holds formulas that cannot be read (or, like a
// range over their own cell, cannot be calculated), and each of its formula lines, typed into a
// cell, shows an error there. A reader that took one of them in silence would not crash, so
// only the expectation notices it.
#include "tools/sheet/Sheet.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

std::optional<std::string> replayExpectation(const std::string& fileName, const std::uint8_t* data,
                                             std::size_t size)
{
    static const std::string suffix = ".refused.txt";
    if (fileName.size() < suffix.size() || fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Sheet sheet;
    const sheet::CellPos cell{0, 0};
    QStringList broken;
    int formulas = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('=')))
            continue;
        ++formulas;
        sheet.setInput(cell, line);
        if (sheet.kind(cell) != Sheet::Kind::Error)
            broken << QStringLiteral("%1 is let through (shows %2)").arg(line, sheet.display(cell));
    }
    if (formulas == 0)
        broken << QStringLiteral("no formula in it");
    return broken.join(QStringLiteral("; ")).toStdString();
}
