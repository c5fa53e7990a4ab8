#pragma once
// The formula engine under a Sheet (see Sheet.h), with the order of writes it needs. Only
// Sheet.cpp includes this.
#include "tools/sheet/Sheet.h"

#include <ixion/address.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
#include <ixion/model_context.hpp>

#include <QString>
#include <exception>
#include <memory>
#include <string>

namespace sheetengine {

// A formula the engine answers with "#NAME?", for formulas kept away from it.
inline constexpr const char* kRejectedFormula = "BRENLOW.REJECTED()";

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
//
// Its sheets are the size of ours (IV262144), not the engine's default of 16384 columns by a
// million rows: a new engine then costs a few hundred column stores instead of 32,768, which
// is what building one afresh after a failure, or clearing a broken one, costs. Every write
// keeps the engine's record of what changed, so that a calculation takes only the formulas
// that depend on it.
struct Sheet::Engine
{
    explicit Engine(const QString& name)
        : cxt(ixion::rc_size_t(sheet::kRows, sheet::kColumns))
        , resolver(ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &cxt))
    {
        using namespace sheetengine;
        cxt.append_sheet(utf8(name));
        cxt.append_sheet(kHelperSheet);
        setFormula(ixion::abs_address_t(kHelperSheetIndex, kTooLongRow, kTooLongColumn), "\"#\"+0");
        rejected->get() = ixion::parse_formula_string(cxt, ixion::abs_address_t(), *resolver, kRejectedFormula);
        ownStrings = cxt.get_string_count();
    }

    // The texts the engine holds besides its own: it keeps each for good.
    std::size_t keptStrings() const { return cxt.get_string_count() - ownStrings; }

    // Throws what the engine throws when it cannot read the formula.
    void setFormula(const ixion::abs_address_t& a, const std::string& formula)
    {
        placeFormula(a, [&] {
            return cxt.set_formula_cell(a, ixion::parse_formula_string(cxt, a, *resolver, formula));
        });
    }
    // A refused cell gets the formula the engine answers with "#NAME?": read once, since it
    // names no cell, and shared by every refused cell.
    void setRejected(const ixion::abs_address_t& a)
    {
        placeFormula(a, [&] { return cxt.set_formula_cell(a, rejected); });
    }
    // The engine may throw while it lets go of the formula a cell held: it is then built afresh.
    void setNumber(const ixion::abs_address_t& a, double v)
    {
        placeValue(a, [&] { cxt.set_numeric_cell(a, v); });
    }
    void setText(const ixion::abs_address_t& a, const std::string& text)
    {
        placeValue(a, [&] { cxt.set_string_cell(a, text); });
    }
    void empty(const ixion::abs_address_t& a)
    {
        placeValue(a, [&] { cxt.empty_cell(a); });
    }
    // Throws what the engine throws.
    void calculate()
    {
        const ixion::abs_range_set_t cells = std::move(changed), formulas = std::move(changedFormulas);
        changed.clear();
        changedFormulas.clear();
        ixion::calculate_sorted_cells(cxt, ixion::query_and_sort_dirty_cells(cxt, cells, &formulas), 0);
    }

    ixion::model_context cxt;
    std::unique_ptr<ixion::formula_name_resolver> resolver;
    ixion::formula_tokens_store_ptr_t rejected = ixion::formula_tokens_store::create();
    // Written since the last calculation: cells, and formula cells (which must be calculated
    // before they are written again).
    ixion::abs_range_set_t changed, changedFormulas;
    bool broken = false;  // a calculation before a write threw: build the engine afresh
    std::size_t ownStrings = 0;

private:
    template <typename Store>
    void placeFormula(const ixion::abs_address_t& a, const Store& store)
    {
        ixion::unregister_formula_cell(cxt, a);
        ixion::register_formula_cell(cxt, a, store());
        changedFormulas.insert(a);
    }

    template <typename Write>
    void placeValue(const ixion::abs_address_t& a, const Write& write)
    {
        settle(a);
        guarded([&] {
            ixion::unregister_formula_cell(cxt, a);
            write();
            changed.insert(a);
        });
    }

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
        if (changedFormulas.count(ixion::abs_range_t(a)) == 0)
            return;
        try {
            calculate();
        } catch (const std::exception&) {
            broken = true;
        }
    }
};
