#pragma once
// The formula engine under a Sheet (see Sheet.h), with the order of writes it needs. Only
// Sheet.cpp includes this.
#include "tools/Sheet.h"

#include <ixion/address.hpp>
#include <ixion/document.hpp>

#include <QSet>
#include <QString>
#include <exception>
#include <string>

namespace sheetengine {

// The hidden second sheet of the engine that holds the helper cells of the aggregates.
inline constexpr const char* kHelperSheet = "BrenlowAggregates";
inline constexpr int kMainSheet = 0, kHelperSheetIndex = 1;

// A cell of the helper sheet that holds "#VALUE!", for formulas whose text grows too long. The
// engine works out both sides of an IF and an error on either side is the result, unless it
// is a cell's; so the error is a cell's (the engine keeps a few bytes each time it gives one).
inline constexpr int kTooLongRow = 0, kTooLongColumn = 1;
inline constexpr const char* kTooLongCell = "BrenlowAggregates!$B$1";

inline std::string utf8(const QString& s) { return s.toStdString(); }

} // namespace sheetengine

// The engine, and the one order of writes it needs: a formula cell written since the last
// calculation must not be emptied or given a number or text before the next one (the engine
// then follows a cell that is gone and crashes), so such a write calculates first.
struct Sheet::Engine
{
    explicit Engine(const QString& name)
    {
        using namespace sheetengine;
        doc.append_sheet(utf8(name));
        doc.append_sheet(kHelperSheet);
        setFormula(ixion::abs_address_t(kHelperSheetIndex, kTooLongRow, kTooLongColumn), "\"#\"+0");
    }

    static quint64 keyOf(const ixion::abs_address_t& a)
    {
        return (quint64(a.sheet) << 40) | (quint64(a.row) << 16) | quint64(a.column);
    }

    void setFormula(const ixion::abs_address_t& a, const std::string& formula)
    {
        uncalculated.insert(keyOf(a));
        doc.set_formula_cell(a, formula);
    }
    // The engine may throw while it lets go of the formula a cell held: it is then built afresh.
    void setNumber(const ixion::abs_address_t& a, double v)
    {
        settle(a);
        guarded([&] { doc.set_numeric_cell(a, v); });
    }
    void setText(const ixion::abs_address_t& a, const std::string& text)
    {
        settle(a);
        guarded([&] { doc.set_string_cell(a, text); });
    }
    void empty(const ixion::abs_address_t& a)
    {
        settle(a);
        guarded([&] { doc.empty_cell(a); });
    }
    // Throws what the engine throws.
    void calculate()
    {
        uncalculated.clear();
        doc.calculate(0);
    }

    ixion::document doc;
    QSet<quint64> uncalculated;
    bool broken = false;  // a calculation before a write threw: build the engine afresh

private:
    template <typename Write>
    void guarded(const Write& write)
    {
        try {
            write();
        } catch (const std::exception&) {
            broken = true;
        }
    }

    void settle(const ixion::abs_address_t& a)
    {
        if (!uncalculated.contains(keyOf(a)))
            return;
        try {
            calculate();
        } catch (const std::exception&) {
            broken = true;
        }
    }
};
