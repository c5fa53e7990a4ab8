#include "tools/sheet/Sheet.h"
#include "tools/sheet/SheetEngine.h"
#include "tools/sheet/SheetPrecedence.h"
#include "tools/sheet/SheetSyntax.h"

#include "platform/VbNumber.h"

#include <ixion/address.hpp>
#include <ixion/exceptions.hpp>
#include <ixion/formula_result.hpp>

#include <QSet>
#include <algorithm>
#include <cmath>

using sheet::CellPos;
using namespace sheetengine;

namespace {

// The texts a cleared sheet lets the engine keep before building it afresh.
constexpr std::size_t kKeptStrings = 4096;

quint64 keyOf(const CellPos& p) { return (quint64(p.row) << 16) | quint64(p.column); }

QString helperReference(int row)
{
    return QString::fromLatin1(kHelperSheet) + QLatin1String("!$A$") + QString::number(row + 1);
}

// The names spreadsheet users know, each narrow enough for a column of the default width.
// References outside the sheet never reach the engine (they show "#REF!" before it), so a
// result the engine cannot have is a cell waiting on itself: "#REF!" too, as spreadsheets
// show a circular reference.
QString errorName(ixion::formula_error_t e)
{
    using ixion::formula_error_t;
    switch (e) {
    case formula_error_t::ref_result_not_available: return QStringLiteral("#REF!");
    case formula_error_t::division_by_zero: return QStringLiteral("#DIV/0!");
    case formula_error_t::name_not_found: return QStringLiteral("#NAME?");
    case formula_error_t::no_range_intersection: return QStringLiteral("#NULL!");
    // The engine answers an expression it cannot evaluate to one value ("1,5" outside a call:
    // two numbers side by side) with an error without a kind. (A result past the range of
    // numbers, 1E308*10, is an infinite number to the engine: valueAt shows it as "#NUM!".)
    case formula_error_t::no_error: return QStringLiteral("#NUM!");
    // Malformed formulas are caught before the engine; what it still finds wrong is a value
    // of the wrong kind (text in arithmetic).
    default: return QStringLiteral("#VALUE!");
    }
}

} // namespace

// A value as the sheet reads it from the engine.
struct Sheet::Value
{
    Kind kind = Kind::Empty;
    double number = 0;
    QString text;  // the text, or the error's name
};

// A helper cell: an aggregate the sheet computes, or an argument expression the engine does.
struct Sheet::Helper
{
    bool active = false;
    bool aggregate = false;
    quint64 owner = 0;
    sheet::AggregateCall call;
    std::optional<QString> last;  // what the helper holds: a number's text or an error formula
    quint64 serial = 0;           // inner aggregates are made before the ones that use them
};

Sheet::Sheet(const QString& name, const QLocale& locale)
    : m_name(name)
    , m_locale(locale)
    , m_engine(std::make_unique<Engine>(name))
{
}

Sheet::~Sheet() = default;

void Sheet::setInput(const QString& address, const QString& text)
{
    if (const auto pos = sheet::parseAddress(address))
        setInput(*pos, text);
}

void Sheet::setInput(const CellPos& pos, const QString& text)
{
    if (pos.row < 0 || pos.row >= sheet::kRows || pos.column < 0 || pos.column >= sheet::kColumns)
        return;
    const vb::CNumericScope cNumbers;  // the engine reads "1.25" with the C library
    const bool filled = !text.isEmpty() && !m_inputs.contains(keyOf(pos));
    placeInput(pos, text);
    if (filled)
        placeCoveringFormulas(pos);
    if (m_rebuildNeeded || m_engine->broken)
        rebuild();
    recalculate(keyOf(pos));
}

void Sheet::clear()
{
    if (!m_failed && !m_rebuildNeeded && !m_engine->broken) {
        for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it)
            m_engine->empty(ixion::abs_address_t(kMainSheet, int(it.key() >> 16), int(it.key() & 0xFFFF)));
        for (std::size_t row = 0; row < m_helpers.size(); ++row)
            m_engine->empty(ixion::abs_address_t(kHelperSheetIndex, int(row), 0));
        // Calculated, so that the engine keeps no record of the emptied cells.
        try {
            m_engine->calculate();
        } catch (const std::exception&) {
            m_engine->broken = true;
        }
    }
    // The engine keeps every text it was given (cells and string literals) until it goes: past
    // a few thousand it is built afresh, so that clearing and refilling a sheet takes no more
    // memory each time.
    if (m_failed || m_rebuildNeeded || m_engine->broken || m_engine->keptStrings() > kKeptStrings)
        m_engine = std::make_unique<Engine>(m_name);
    m_inputs.clear();
    m_rejected.clear();
    m_helpers.clear();
    m_freeHelpers.clear();
    m_helperSerial = 0;
    m_covered.clear();
    m_maxRow = m_maxColumn = -1;
    m_rebuildNeeded = false;
    m_failed = false;
}

// Ranges reach the engine as the pieces that cover their filled cells (a whole-sheet SUM then
// costs what the filled cells cost): runs of filled cells down a column, a few empty cells
// between them taken along.
std::vector<sheet::CellRange> Sheet::filledPieces(const sheet::CellRange& range) const
{
    constexpr int kJoinedGap = 8;
    std::vector<CellPos> cells;
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it) {
        const CellPos p{int(it.key() >> 16), int(it.key() & 0xFFFF)};
        if (range.contains(p))
            cells.push_back(p);
    }
    if (cells.empty())
        return {sheet::CellRange{range.first, range.first}};
    std::sort(cells.begin(), cells.end(), [](const CellPos& a, const CellPos& b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    });
    std::vector<sheet::CellRange> pieces;
    for (const CellPos& p : cells) {
        if (!pieces.empty() && pieces.back().last.column == p.column
            && p.row - pieces.back().last.row <= kJoinedGap)
            pieces.back().last.row = p.row;
        else
            pieces.push_back(sheet::CellRange{p, p});
    }
    return pieces;
}

// A cell filled inside a covered range: the formulas over it are placed again with it.
void Sheet::placeCoveringFormulas(const CellPos& filled)
{
    std::vector<quint64> owners;
    for (auto it = m_covered.cbegin(); it != m_covered.cend(); ++it) {
        for (const sheet::CellRange& r : it.value()) {
            if (r.contains(filled)) {
                owners.push_back(it.key());
                break;
            }
        }
    }
    for (quint64 key : owners)
        placeInput(CellPos{int(key >> 16), int(key & 0xFFFF)}, m_inputs.value(key));
}

// The cell shows `error`; the engine gets a formula that fails, so formulas using the cell fail.
void Sheet::reject(quint64 key, const QString& error)
{
    clearHelpers(key);
    m_rejected.insert(key, error);
    try {
        m_engine->setRejected(ixion::abs_address_t(kMainSheet, int(key >> 16), int(key & 0xFFFF)));
    } catch (const std::exception&) {
        m_rebuildNeeded = true;  // the engine choked on what the cell held before
    }
}

QString Sheet::input(const CellPos& pos) const { return m_inputs.value(keyOf(pos)); }

void Sheet::placeInput(const CellPos& pos, const QString& text)
{
    const quint64 key = keyOf(pos);
    clearHelpers(key);
    m_rejected.remove(key);
    m_covered.remove(key);
    const ixion::abs_address_t addr(kMainSheet, pos.row, pos.column);
    if (text.isEmpty()) {
        m_engine->empty(addr);
        m_inputs.remove(key);
        return;
    }
    m_inputs.insert(key, text);
    m_maxRow = std::max(m_maxRow, pos.row);
    m_maxColumn = std::max(m_maxColumn, pos.column);

    if (text.startsWith(QLatin1Char('='))) {
        // Length, nesting and references are checked before the engine parses anything.
        const sheet::Prepared prepared = sheet::prepareFormula(
            text.mid(1), m_name, [this](const sheet::CellRange& r) { return filledPieces(r); });
        if (prepared.error) {
            reject(key, *prepared.error);
            return;
        }
        // A formula that cannot be read, or a bare range, is told apart before the engine,
        // which would take some of them in silence.
        if (const std::optional<QString> shape = sheet::formulaShapeError(text)) {
            reject(key, *shape);
            return;
        }
        if (const std::optional<QString> call = sheet::callError(prepared.formula)) {
            reject(key, *call);
            return;
        }
        if (!prepared.covered.empty())
            m_covered.insert(key, prepared.covered);
        // Past the checks on what was typed, the formula gets the brackets that make the engine
        // read it in the usual order ("8/4/2" as (8/4)/2), whatever its length and nesting.
        const QString ordered = sheet::withUsualOrder(prepared.formula);
        std::vector<std::pair<int, QString>> expressions;
        auto allocate = [this, key](bool aggregate) {
            int row = static_cast<int>(m_helpers.size());
            if (!m_freeHelpers.empty()) {
                row = m_freeHelpers.back();
                m_freeHelpers.pop_back();
            } else {
                m_helpers.emplace_back();
            }
            Helper& h = m_helpers[static_cast<std::size_t>(row)];
            h = Helper{true, aggregate, key, {}, std::nullopt, ++m_helperSerial};
            return row;
        };
        sheet::RewriteHooks hooks;
        hooks.expression = [&](const QString& formula) {
            const int row = allocate(false);
            expressions.emplace_back(row, formula);
            return helperReference(row);
        };
        hooks.aggregate = [&](const sheet::AggregateCall& call) {
            const int row = allocate(true);
            m_helpers[static_cast<std::size_t>(row)].call = call;
            return helperReference(row);
        };
        const sheet::Rewritten rewritten = sheet::rewriteFormula(ordered, m_name, hooks);
        if (rewritten.usesBlocked) {
            reject(key, QStringLiteral("#NAME?"));
            return;
        }
        for (const Helper& h : m_helpers) {
            if (h.active && h.owner == key && h.aggregate) {
                const auto row = static_cast<int>(&h - m_helpers.data());
                m_engine->setNumber(ixion::abs_address_t(kHelperSheetIndex, row, 0), 0);
            }
        }
        // A formula that joins texts is calculated in a helper cell; the cell shows its text
        // while the text is short enough, and "#VALUE!" past that, so no formula that uses the
        // cell gets a longer text to join again.
        QString engineFormula = rewritten.formula;
        if (sheet::joinsTexts(rewritten.formula)) {
            const int row = allocate(false);
            expressions.emplace_back(row, rewritten.formula);
            engineFormula = QStringLiteral("IF(LEN(%1)>%2,%3,%1)")
                                .arg(helperReference(row))
                                .arg(sheet::kMaxTextLength)
                                .arg(QLatin1String(kTooLongCell));
        }
        // The engine parses as it stores: a formula it cannot read shows an error.
        try {
            for (const auto& [row, formula] : expressions)
                m_engine->setFormula(ixion::abs_address_t(kHelperSheetIndex, row, 0), utf8(formula));
            m_engine->setFormula(addr, utf8(engineFormula));
        } catch (const std::exception&) {
            // What the engine kept of a formula it failed to read is not to be trusted: the
            // engine is built afresh without it.
            reject(key, QStringLiteral("#NAME?"));
            m_rebuildNeeded = true;
        }
        return;
    }
    if (text.size() > sheet::kMaxTextLength) {
        reject(key, QStringLiteral("#VALUE!"));
        return;
    }
    // The rule of every box that takes a typed number: a text it refuses (in a "," locale
    // "1.000") is a text, never the number its '.' form would be.
    if (const std::optional<double> v = vb::readUserNumber(text, m_locale))
        m_engine->setNumber(addr, *v);
    else
        m_engine->setText(addr, utf8(text.startsWith(QLatin1Char('\'')) ? text.mid(1) : text));
}

void Sheet::clearHelpers(quint64 owner)
{
    for (std::size_t row = 0; row < m_helpers.size(); ++row) {
        Helper& h = m_helpers[row];
        if (!h.active || h.owner != owner)
            continue;
        m_engine->empty(ixion::abs_address_t(kHelperSheetIndex, int(row), 0));
        h = Helper{};
        m_freeHelpers.push_back(int(row));
    }
}

// Each formula is calculated once, in the real engine. An engine that throws while
// calculating is left unusable: the formula just placed is then kept out with an error
// ("#NAME?" for a function the engine lacks) and a fresh engine is built from the inputs.
bool Sheet::calculateEngine(std::optional<quint64> placed)
{
    std::optional<QString> thrown;
    try {
        m_engine->calculate();
        m_failed = false;
        return true;
    } catch (const ixion::not_implemented_error&) {
        thrown = QStringLiteral("#NAME?");
    } catch (const std::exception&) {
        thrown = QStringLiteral("#VALUE!");
    }
    // Marked before the rebuild, so the new engine never sees the formula.
    if (placed && m_inputs.value(*placed).startsWith(QLatin1Char('=')))
        m_rejected.insert(*placed, *thrown);
    rebuild();
    try {
        m_engine->calculate();
        m_failed = false;
        return true;
    } catch (const std::exception&) {
        m_failed = true;
        return false;
    }
}

void Sheet::rebuild()
{
    const QHash<quint64, QString> inputs = m_inputs;
    const QHash<quint64, QString> rejected = m_rejected;
    m_engine = std::make_unique<Engine>(m_name);
    m_helpers.clear();
    m_freeHelpers.clear();
    // Every input is known before the first formula is placed, so its ranges cover them all.
    m_inputs = inputs;
    m_rejected.clear();
    m_covered.clear();
    m_rebuildNeeded = false;
    // What was refused before stays refused and never reaches the new engine.
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) {
        if (rejected.contains(it.key())) {
            m_inputs.insert(it.key(), it.value());
            reject(it.key(), rejected.value(it.key()));
            continue;
        }
        placeInput(CellPos{int(it.key() >> 16), int(it.key() & 0xFFFF)}, it.value());
    }
}

// The engine first, then the aggregates until they hold still: each pass feeds their values
// back, which the engine carries on to the formulas that use them.
void Sheet::recalculate(std::optional<quint64> placed)
{
    if (!calculateEngine(placed))
        return;
    // Inner aggregates first: one that reads another's helper cell then sees its new value.
    std::vector<std::size_t> order;
    for (std::size_t row = 0; row < m_helpers.size(); ++row)
        if (m_helpers[row].active && m_helpers[row].aggregate)
            order.push_back(row);
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return m_helpers[a].serial < m_helpers[b].serial;
    });
    std::vector<std::size_t> changed;
    const std::size_t limit = m_helpers.size() + 2;
    for (std::size_t pass = 0; pass < limit; ++pass) {
        changed.clear();
        for (std::size_t row : order) {
            Helper& h = m_helpers[row];
            if (!h.active || !h.aggregate)
                continue;
            const Value v = evaluateAggregate(h);
            const QString held = v.kind == Kind::Number ? vb::formatDouble(v.number) : v.text;
            if (h.last == held)
                continue;
            h.last = held;
            const ixion::abs_address_t addr(kHelperSheetIndex, int(row), 0);
            if (v.kind == Kind::Number)
                m_engine->setNumber(addr, v.number);
            else
                m_engine->setFormula(addr, utf8(v.text));
            changed.push_back(row);
        }
        if (changed.empty())
            return;
        if (!calculateEngine())
            return;
    }
    // Still moving: the aggregates feed themselves. They show the engine's circular error.
    for (std::size_t row : changed) {
        m_helpers[row].last = helperReference(int(row));
        m_engine->setFormula(ixion::abs_address_t(kHelperSheetIndex, int(row), 0),
                                       utf8(helperReference(int(row))));
    }
    calculateEngine();
}

Sheet::Value Sheet::valueAt(int sheetIndex, int row, int column) const
{
    Value v;
    try {
        // Read straight from the engine's cells: a cell_access would allocate for each read.
        const ixion::model_context& cxt = m_engine->cxt;
        const ixion::abs_address_t at(sheetIndex, row, column);
        switch (cxt.get_celltype(at)) {
        case ixion::celltype_t::numeric:
            v.kind = Kind::Number;
            v.number = cxt.get_numeric_value(at);
            break;
        case ixion::celltype_t::boolean:
            v.kind = Kind::Number;
            v.number = cxt.get_boolean_value(at) ? 1 : 0;
            break;
        case ixion::celltype_t::string: {
            const std::string_view s = cxt.get_string_value(at);
            v.kind = Kind::Text;
            v.text = QString::fromUtf8(s.data(), qsizetype(s.size()));
            break;
        }
        case ixion::celltype_t::formula: {
            const ixion::formula_result r = cxt.get_formula_result(at);
            switch (r.get_type()) {
            case ixion::formula_result::result_type::value:
                v.kind = Kind::Number;
                v.number = r.get_value();
                break;
            case ixion::formula_result::result_type::string:
                v.kind = Kind::Text;
                v.text = QString::fromStdString(r.get_string());
                break;
            case ixion::formula_result::result_type::error:
                v.kind = Kind::Error;
                v.text = errorName(r.get_error());
                break;
            case ixion::formula_result::result_type::matrix:
                v.kind = Kind::Error;
                v.text = QStringLiteral("#VALUE!");
                break;
            }
            break;
        }
        default:
            break;
        }
    } catch (const std::exception&) {
        v.kind = Kind::Error;
        v.text = QStringLiteral("#REF!");
    }
    if (v.kind == Kind::Number && !std::isfinite(v.number)) {
        v.kind = Kind::Error;
        v.text = QStringLiteral("#NUM!");
    }
    return v;
}

// The aggregate over its arguments. Cells of a range count when they hold numbers (texts and
// blanks are passed over); an error in an argument is the result (COUNT passes errors over).
// The result is a number, or in `text` a formula that makes the engine show the error.
Sheet::Value Sheet::evaluateAggregate(const Helper& h) const
{
    using sheet::Aggregate;
    const Aggregate fn = h.call.function;
    const CellPos owner{int(h.owner >> 16), int(h.owner & 0xFFFF)};
    std::vector<double> numbers;
    std::optional<QString> error;
    // The reference to an argument's cell is written only when its error is the result.
    auto take = [&](const Value& v, const auto& reference, bool range) {
        if (v.kind == Kind::Number)
            numbers.push_back(v.number);
        else if (v.kind == Kind::Error && !error)
            error = reference();  // a direct reference passes the same error on
        else if (v.kind == Kind::Text && !range && !error)
            error = QLatin1Char('(') + reference() + QLatin1String(")*1");  // text as a number
    };
    static const QString helperSheet = QString::fromLatin1(kHelperSheet);
    for (const sheet::AggregateArg& arg : h.call.args) {
        if (!arg.range) {
            const auto at = sheet::parseRange(arg.reference, helperSheet);
            if (at)
                take(valueAt(kHelperSheetIndex, at->first.row, 0), [&] { return arg.reference; }, false);
            continue;
        }
        const sheet::CellRange r = *arg.range;
        if (r.contains(owner))
            return Value{Kind::Error, 0, helperReference(int(&h - m_helpers.data()))};
        // The filled cells of the range: its own cells when it has no more than the sheet has
        // filled (a piece of a covered range), else its pieces.
        const qint64 area = qint64(r.last.row - r.first.row + 1) * qint64(r.last.column - r.first.column + 1);
        const std::vector<sheet::CellRange> pieces =
            area <= qint64(m_inputs.size()) ? std::vector<sheet::CellRange>{r} : filledPieces(r);
        for (const sheet::CellRange& piece : pieces) {
            for (int row = piece.first.row; row <= piece.last.row; ++row) {
                for (int col = piece.first.column; col <= piece.last.column; ++col) {
                    if (!m_inputs.contains(keyOf({row, col})))
                        continue;
                    take(valueAt(kMainSheet, row, col),
                         [&] {
                             return m_name + QLatin1Char('!') + QLatin1Char('$') + sheet::columnName(col)
                                    + QLatin1Char('$') + QString::number(row + 1);
                         },
                         true);
                }
            }
        }
    }
    if (fn == Aggregate::Count)
        return Value{Kind::Number, double(numbers.size()), {}};
    if (error)
        return Value{Kind::Error, 0, *error};
    if (fn == Aggregate::Average) {
        if (numbers.empty())
            return Value{Kind::Error, 0, QStringLiteral("1/0")};
        double sum = 0;
        for (double n : numbers)
            sum += n;
        return Value{Kind::Number, sum / double(numbers.size()), {}};
    }
    if (numbers.empty())
        return Value{Kind::Number, 0, {}};
    const auto [lo, hi] = std::minmax_element(numbers.begin(), numbers.end());
    return Value{Kind::Number, fn == Aggregate::Min ? *lo : *hi, {}};
}

Sheet::Kind Sheet::kind(const CellPos& pos) const
{
    const quint64 key = keyOf(pos);
    if (!m_inputs.contains(key))
        return Kind::Empty;
    const bool formula = m_inputs.value(key).startsWith(QLatin1Char('='));
    if ((formula && m_failed) || m_rejected.contains(key))
        return Kind::Error;
    return valueAt(kMainSheet, pos.row, pos.column).kind;
}

QString Sheet::display(const QString& address) const
{
    const auto pos = sheet::parseAddress(address);
    return pos ? display(*pos) : QString();
}

QString Sheet::display(const CellPos& pos) const
{
    const quint64 key = keyOf(pos);
    if (!m_inputs.contains(key))
        return QString();
    const bool formula = m_inputs.value(key).startsWith(QLatin1Char('='));
    if (formula && m_failed)
        return QStringLiteral("#ERR!");
    if (m_rejected.contains(key))
        return m_rejected.value(key);
    const Value v = valueAt(kMainSheet, pos.row, pos.column);
    return v.kind == Kind::Number ? vb::formatDouble(v.number) : v.text;
}

std::optional<double> Sheet::number(const CellPos& pos) const
{
    if (kind(pos) != Kind::Number)
        return std::nullopt;
    return valueAt(kMainSheet, pos.row, pos.column).number;
}
