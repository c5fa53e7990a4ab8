#pragma once
// What the formula fuzz target does with one input, shared with the replay test: the input's
// lines go into a sheet's cells (A1, B1, ... then row 2) exactly as typed into the spreadsheet
// window, each followed by a full recalculation, and every cell is read back. A formula past
// the length or nesting bound must show an error; the sanitizers and libFuzzer's timeout catch
// crashes and hangs.
#include "tools/Sheet.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace fuzzbodies {

inline void formula(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                           static_cast<qsizetype>(size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    Sheet sheet;
    int n = 0;
    for (const QString& line : lines) {
        if (n >= 12)
            break;
        const sheet::CellPos pos{n / 4, n % 4};
        ++n;
        sheet.setInput(pos, line);
        if (line.startsWith(QLatin1Char('=')) && line.size() - 1 > sheet::kMaxFormulaLength
            && sheet.kind(pos) != Sheet::Kind::Error)
            __builtin_trap();
    }
    for (int k = 0; k < n; ++k) {
        const sheet::CellPos pos{k / 4, k % 4};
        sheet.display(pos);
        sheet.number(pos);
    }
}

} // namespace fuzzbodies
