#pragma once
// Formula texts of the spreadsheet, without the engine: A1 addresses, and the rewriting that
// takes the aggregate functions COUNT, MIN, MAX and AVERAGE out of a formula. The formula engine
// (libixion 0.17) lacks COUNT, fails MIN and MAX on every range and counts blank cells in
// AVERAGE, so the sheet computes these four itself: each call becomes a reference to a helper
// cell that the sheet fills, and each argument that is not a plain reference or range becomes a
// helper formula that the engine evaluates.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace sheet {

constexpr int kRows = 262144;   // rows 1 to 262144
constexpr int kColumns = 256;   // columns A to IV

struct CellPos
{
    int row = 0, column = 0;  // 0-based
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

struct CellRange
{
    CellPos first, last;  // inclusive, first <= last on both axes
    bool contains(const CellPos& p) const
    {
        return p.row >= first.row && p.row <= last.row && p.column >= first.column
               && p.column <= last.column;
    }
};

// "A" for 0, "Z" for 25, "AA" for 26, ..., "IV" for 255.
QString columnName(int column);
// "J20" for row 19, column 9.
QString addressText(const CellPos& pos);
// One corner of a reference as typed: a cell ("$B$3"), a column ("B") or a row ("3"). Column
// and row are 1-based, 0 when absent; a row of 0 reads -1 and one of ten digits or more
// kRows + 1. `digits`: how many digits the row has. nullopt when the text is none of these.
struct Corner
{
    int column = 0;
    qint64 row = 0;
    int digits = 0;
};
std::optional<Corner> parseCorner(QStringView text);
// A1 reference with optional '$' markers ("J20", "$b$3"); nullopt outside the sheet.
std::optional<CellPos> parseAddress(QStringView text);
// "A1:B3" (either corner order) or a single reference, optionally "Sheet1!"-qualified.
std::optional<CellRange> parseRange(QStringView text, QStringView sheetName);

// Bounds a formula must keep before the engine sees it: its length in characters as typed
// (without the '='; a number in exponent form reaches the engine written out, see
// prepareFormula, and with the brackets of SheetPrecedence.h) and how deeply its parentheses
// nest as typed.
constexpr int kMaxFormulaLength = 8192;
constexpr int kMaxNesting = 64;
// The longest text a cell holds, typed or computed; past it the cell shows "#VALUE!".
constexpr int kMaxTextLength = 32767;

// Whether the formula (without its leading '=') can make a text longer than its parts: it
// joins texts with '&' or CONCATENATE outside its strings.
bool joinsTexts(const QString& formula);
// A range that is not covered by its filled cells (an operand of an expression, an argument of
// a function for which empty cells matter) may not cover more cells than this.
constexpr qint64 kMaxUncoveredCells = 1 << 20;

// The pieces that cover the filled cells of a range (at least one piece, the range's first
// cell, when none is filled): a range in their place costs what its filled cells cost.
using RangeCover = std::function<std::vector<CellRange>(const CellRange& range)>;

// A formula checked and made ready for the engine.
struct Prepared
{
    QString formula;               // for the engine (before the aggregates are rewritten)
    std::optional<QString> error;  // the error the cell shows instead: "#VALUE!" for a formula
                                   // too long or too deeply nested, "#REF!" for a reference
                                   // outside the sheet, "#NUM!" for a number past the largest
                                   // ("1E309")
    std::vector<CellRange> covered;  // the ranges replaced by their pieces: prepare again when
                                     // a cell inside one of them is filled
};

// Checks the formula (without its leading '=') and replaces every range that is a whole
// argument of a function that passes empty cells over (SUM, COUNTA, AND, OR, COUNT, MIN, MAX,
// AVERAGE) by the pieces `cover` gives for it, as further arguments. Whole columns ("A:C") and
// rows ("2:5") become ranges of the sheet's own size first. A number in exponent form ("1.5E-3",
// "2e+10"), which the engine cannot read, becomes the plain decimal of the same double
// ("0.0015"; up to some 330 digits for the largest and smallest numbers). Linear in the
// formula's length and the pieces.
Prepared prepareFormula(const QString& formula, const QString& sheetName, const RangeCover& cover);

// The error a formula (without its leading '=') shows for its calls before the engine sees
// it: "#NAME?" for a function neither the engine nor the sheet calculates, "#VALUE!" for a
// wrong number of arguments. The engine stops its whole calculation on either.
std::optional<QString> callError(const QString& formula);

enum class Aggregate { Count, Min, Max, Average };

// One argument of an aggregate call: a range of the sheet, or a helper cell holding an
// expression (referenced by `reference`).
struct AggregateArg
{
    std::optional<CellRange> range;
    QString reference;
};

struct AggregateCall
{
    Aggregate function = Aggregate::Count;
    std::vector<AggregateArg> args;
};

struct RewriteHooks
{
    // Stores a helper formula (already rewritten) and returns a reference to its cell.
    std::function<QString(const QString& formula)> expression;
    // Takes an aggregate call and returns a reference to the helper cell that will hold it.
    std::function<QString(const AggregateCall& call)> aggregate;
};

struct Rewritten
{
    QString formula;            // for the engine
    bool usesBlocked = false;   // calls a function the sheet does not let the engine run
    bool onlyAggregate = false; // the formula is one aggregate call and nothing else
};

// Replaces every aggregate call of `formula` (without its leading '=') from the inside out.
Rewritten rewriteFormula(const QString& formula, const QString& sheetName, const RewriteHooks& hooks);

} // namespace sheet
