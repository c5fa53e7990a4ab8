#pragma once
// What the formula fuzz target does with one input, shared with the replay test: the input's
// lines go into a sheet's cells exactly as typed into the spreadsheet window, each followed by
// its recalculation, and every cell is read back. Cells are filled four to a row from A1,
// or from the cell a line "@ADDRESS" names (the first line may name one far away: "@IV262144").
// A formula past the length bound and a text past the text bound must show an error; the
// sanitizers and libFuzzer's timeout catch crashes and hangs.
//
// One sheet serves every input: clear() empties it as a new one (SheetTest proves that). It
// runs at the end of each input, so that what the input allocated is freed within its own run,
// as libFuzzer's leak check expects.
#include "tools/sheet/Sheet.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzzbodies {

inline void formulaRequire(bool condition)
{
    if (!condition)
        __builtin_trap();
}

inline void formula(const std::uint8_t* data, std::size_t size)
{
    static Sheet sheet;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                           static_cast<qsizetype>(size));
    constexpr int kCells = 12;
    std::vector<sheet::CellPos> placed;
    sheet::CellPos origin{0, 0};
    int n = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (placed.size() >= std::size_t(kCells))
            break;
        if (line.startsWith(QLatin1Char('@'))) {
            if (const auto at = sheet::parseAddress(line.mid(1))) {
                origin = *at;
                n = 0;
                continue;
            }
        }
        const sheet::CellPos pos{origin.row + n / 4, origin.column + n % 4};
        ++n;
        if (pos.row >= sheet::kRows || pos.column >= sheet::kColumns)
            continue;
        sheet.setInput(pos, line);
        placed.push_back(pos);
        // Blanks and line breaks after a formula are not part of it.
        qsizetype end = line.size();
        while (end > 1 && QStringView(u" \t\r").contains(line[end - 1]))
            --end;
        if (line.startsWith(QLatin1Char('=')) && end - 1 > sheet::kMaxFormulaLength)
            formulaRequire(sheet.kind(pos) == Sheet::Kind::Error);
    }
    for (const sheet::CellPos& pos : placed) {
        const QString shown = sheet.display(pos);
        if (sheet.input(pos).startsWith(QLatin1Char('=')))
            formulaRequire(shown.size() <= sheet::kMaxTextLength);
        sheet.number(pos);
    }
    sheet.clear();
}

} // namespace fuzzbodies
