/*
 * Holds one sheet's cells in per-column maps ordered by row, each cell a value plus, for a
 * formula, its compiled Program. Every edit goes through apply. The edit is placed first, which
 * drops the old formula's reader registrations and compiles and registers any new one. apply then
 * recalculates from the changed cells and the clock readers. Who reads a cell is indexed twice:
 * single-cell references in m_cellReaders by cell key, and ranges in m_rangeReaders under each
 * column they cover. recalculate orders formulas with an iterative strongly-connected-components
 * walk, and each formula reads other cells through a CellContext.
 */
#include "formula/Engine.h"

#include "formula/Evaluate.h"

#include <QDateTime>
#include <algorithm>
#include <queue>

namespace formula {

// What a formula of the engine reads while it calculates.
class Engine::CellContext : public Context
{
public:
    // Keeps a reference to the engine, so it must not outlive it; calculate makes one for each
    // evaluation.
    CellContext(const Engine& engine, const CellPos& at) : m_engine(engine), m_at(at) {}

    const QLocale& locale() const override { return m_engine.m_locale; }
    CellPos at() const override { return m_at; }
    // A formula sees whatever is stored now, which is why recalculate calculates the cells a
    // formula reads before the formula itself.
    Value cell(const CellPos& pos) const override { return m_engine.value(pos); }
    void forEachFilled(const CellRange& range,
                       const std::function<bool(const CellPos&, const Value&)>& visit) const override
    {
        m_engine.forEachFilled(range, visit);
    }
    qint64 filledCount(const CellRange& range) const override { return m_engine.filledCount(range); }
    // Goes through Engine::now so that a clock given to setClock also drives NOW() and TODAY().
    double now() const override { return m_engine.now(); }

private:
    const Engine& m_engine;
    CellPos m_at;
};

// Both per-column vectors are sized to kColumns here, so any column in 0..kColumns-1 indexes them
// directly.
Engine::Engine(const QString& sheetName, const QLocale& locale)
    : m_sheetName(sheetName)
    , m_locale(locale)
    , m_syntax(syntaxOf(locale))
    , m_columns(kColumns)
    , m_rangeReaders(kColumns)
{
}

Engine::~Engine() = default;

double Engine::now() const
{
    if (m_clock)
        return m_clock();
    const QDateTime now = QDateTime::currentDateTime();
    constexpr double kMillisecondsADay = 86400000.0;
    // Serial day: whole days since 1899-12-30 plus the fraction of the day gone; for example
    // 1900-01-01 at 12:00 gives 2 + 43200000/86400000 = 2.5.
    return double(QDate(1899, 12, 30).daysTo(now.date())) + double(now.time().msecsSinceStartOfDay()) / kMillisecondsADay;
}

Engine::Cell* Engine::find(const CellPos& pos)
{
    // Unlike the const overload, this one does no column check, so the column must lie in
    // 0..kColumns-1.
    Column& c = m_columns[std::size_t(pos.column)];
    const auto it = c.find(pos.row);
    return it == c.end() ? nullptr : &it->second;
}

const Engine::Cell* Engine::find(const CellPos& pos) const
{
    // Formulas read through the const overload, so positions off the sheet answer "empty" here
    // instead of indexing past m_columns.
    if (pos.column < 0 || pos.column >= kColumns)
        return nullptr;
    const Column& c = m_columns[std::size_t(pos.column)];
    const auto it = c.find(pos.row);
    return it == c.end() ? nullptr : &it->second;
}

Value Engine::value(const CellPos& pos) const
{
    const Cell* c = find(pos);
    return c ? c->value : Value();
}

std::vector<CellRange> Engine::references(const CellPos& pos) const
{
    const Cell* c = find(pos);
    return c && c->program ? c->program->references : std::vector<CellRange>();
}

void Engine::forEachFilled(const CellRange& range,
                           const std::function<bool(const CellPos&, const Value&)>& visit) const
{
    // The columns are clamped to the sheet; a range wholly off the sheet leaves first > last, so
    // no cursor is pushed and nothing is visited.
    const int first = std::max(range.first.column, 0), last = std::min(range.last.column, kColumns - 1);
    // A single column's map is already in row order, so no merge is needed.
    if (first == last) {
        const Column& c = m_columns[std::size_t(first)];
        for (auto it = c.lower_bound(range.first.row); it != c.end() && it->first <= range.last.row; ++it) {
            if (!visit(CellPos{it->first, first}, it->second.value))
                return;
        }
        return;
    }
    // Row by row: the columns' filled cells merged by row, then column.
    struct Cursor
    {
        Column::const_iterator it, end;
        int column;
    };
    // std::priority_queue puts its largest element on top, so "later" makes the smallest (row,
    // column) come out first: (2,C) before (3,A), and (3,A) before (3,B).
    auto later = [](const Cursor& a, const Cursor& b) {
        return a.it->first != b.it->first ? a.it->first > b.it->first : a.column > b.column;
    };
    std::priority_queue<Cursor, std::vector<Cursor>, decltype(later)> cursors(later);
    for (int col = first; col <= last; ++col) {
        const Column& c = m_columns[std::size_t(col)];
        const auto begin = c.lower_bound(range.first.row);
        // Each cursor covers only the range's rows, and columns with no filled cell in them get no
        // cursor.
        const auto end = c.upper_bound(range.last.row);
        if (begin != end)
            cursors.push(Cursor{begin, end, col});
    }
    while (!cursors.empty()) {
        Cursor c = cursors.top();
        cursors.pop();
        if (!visit(CellPos{c.it->first, c.column}, c.it->second.value))
            return;
        // The cursor is advanced and pushed back, so each visited cell costs a heap step on at
        // most one cursor per column.
        if (++c.it != c.end)
            cursors.push(c);
    }
}

qint64 Engine::filledCount(const CellRange& range) const
{
    qint64 n = 0;
    for (int col = std::max(range.first.column, 0); col <= std::min(range.last.column, kColumns - 1); ++col) {
        const Column& c = m_columns[std::size_t(col)];
        if (c.empty())
            continue;
        // When the range's rows span the whole column, size() counts it at once; std::distance on
        // map iterators walks every cell.
        if (range.first.row <= c.begin()->first && range.last.row >= c.rbegin()->first) {
            n += qint64(c.size());
            continue;
        }
        n += std::distance(c.lower_bound(range.first.row), c.upper_bound(range.last.row));
    }
    return n;
}

std::optional<CellPos> Engine::nextFilled(const CellPos& from, int rowStep, int columnStep) const
{
    // Only the sign of a step is used, and moving along a column searches its ordered map instead
    // of probing row by row.
    if (rowStep != 0) {
        if (from.column < 0 || from.column >= kColumns)
            return std::nullopt;
        const Column& c = m_columns[std::size_t(from.column)];
        if (rowStep > 0) {
            const auto it = c.upper_bound(from.row);
            if (it != c.end())
                return CellPos{it->first, from.column};
        } else {
            // lower_bound then prev finds the nearest row strictly above: with rows {2, 5, 9} and
            // from at row 5, lower_bound gives 5 and prev gives 2.
            const auto it = c.lower_bound(from.row);
            if (it != c.begin())
                return CellPos{std::prev(it)->first, from.column};
        }
        return std::nullopt;
    }
    if (columnStep == 0)
        return std::nullopt;
    // Along a row each column is probed with find, costing the columns crossed; from one past the
    // edge (column kColumns) going left, the scan starts at kColumns-1.
    for (int column = from.column + columnStep; column >= 0 && column < kColumns; column += columnStep) {
        if (find(CellPos{from.row, column}))
            return CellPos{from.row, column};
    }
    return std::nullopt;
}

CellPos Engine::filledRunEnd(const CellPos& from, int rowStep, int columnStep) const
{
    if (rowStep != 0) {
        if (from.column < 0 || from.column >= kColumns)
            return from;
        const Column& c = m_columns[std::size_t(from.column)];
        auto it = c.find(from.row);
        // `from` must itself be filled; otherwise the run is just `from`.
        if (it == c.end())
            return from;
        if (rowStep > 0) {
            // The run extends while the rows stay consecutive: with rows {4, 5, 6, 8}, going down
            // from 4 ends at 6.
            for (auto next = std::next(it); next != c.end() && next->first == it->first + 1; ++next)
                it = next;
        } else {
            while (it != c.begin() && std::prev(it)->first == it->first - 1)
                --it;
        }
        return CellPos{it->first, from.column};
    }
    CellPos end = from;
    if (columnStep == 0)
        return end;
    // The const find stops the walk at the sheet's edge, where it answers null.
    while (find(CellPos{end.row, end.column + columnStep}))
        end.column += columnStep;
    return end;
}

// A range is registered under every column it covers, so appendReaders scans only the changed
// cell's column; the range's columns index m_rangeReaders directly and must lie on the sheet.
void Engine::listen(const CellPos& reader, const Program& program)
{
    const quint64 key = keyOf(reader);
    if (program.readsTheClock)
        m_clockReaders.insert(key);
    for (const CellRange& r : program.references) {
        if (r.first == r.last) {
            // A cell named twice by one formula is listed twice; recalculate meets each reader
            // only once, so the copy costs no second calculation.
            m_cellReaders[keyOf(r.first)].push_back(key);
            continue;
        }
        for (int col = r.first.column; col <= r.last.column; ++col)
            m_rangeReaders[std::size_t(col)].push_back(RangeReader{r, key});
    }
}

// Must get the Program that was passed to listen, so the same references are walked and every
// registration is undone.
void Engine::forget(const CellPos& reader, const Program& program)
{
    const quint64 key = keyOf(reader);
    m_clockReaders.remove(key);
    for (const CellRange& r : program.references) {
        if (r.first == r.last) {
            const auto it = m_cellReaders.find(keyOf(r.first));
            if (it != m_cellReaders.end()) {
                // std::erase drops every copy of the key, and an emptied list is removed so the
                // hash does not keep dead entries.
                std::erase(it.value(), key);
                if (it.value().empty())
                    m_cellReaders.erase(it);
            }
            continue;
        }
        for (int col = r.first.column; col <= r.last.column; ++col)
            std::erase_if(m_rangeReaders[std::size_t(col)], [key](const RangeReader& x) { return x.reader == key; });
    }
}

void Engine::appendReaders(quint64 key, std::vector<quint64>& readers) const
{
    const auto it = m_cellReaders.constFind(key);
    if (it != m_cellReaders.cend())
        readers.insert(readers.end(), it.value().begin(), it.value().end());
    const CellPos pos = posOf(key);
    // A column's list holds every range crossing that column, so its rows still have to be checked
    // against the cell.
    for (const RangeReader& r : m_rangeReaders[std::size_t(pos.column)]) {
        if (r.range.contains(pos))
            readers.push_back(r.reader);
    }
}

void Engine::place(const Change& change)
{
    const CellPos pos = change.pos;
    // Positions off the sheet are ignored.
    if (pos.row < 0 || pos.row >= kRows || pos.column < 0 || pos.column >= kColumns)
        return;
    Column& column = m_columns[std::size_t(pos.column)];
    auto it = column.find(pos.row);
    // The old formula's registrations go first, whether the cell becomes a constant, a new formula
    // or empty.
    if (it != column.end() && it->second.program) {
        forget(pos, *it->second.program);
        it->second.program.reset();
    }
    if (change.kind == Change::Kind::Erase) {
        if (it != column.end()) {
            column.erase(it);
            --m_cellCount;
        }
        return;
    }
    if (it == column.end()) {
        it = column.emplace(pos.row, Cell{}).first;
        ++m_cellCount;
    }
    if (change.kind == Change::Kind::Constant) {
        it->second.value = change.constant;
        return;
    }
    // The value stays empty until recalculate, which apply runs after all changes are placed.
    it->second.program = std::make_unique<Program>(compile(change.formula, m_sheetName, m_syntax));
    it->second.value = Value();
    listen(pos, *it->second.program);
}

// Placing every change before calculating means a formula that depends on several changed cells is
// calculated once.
void Engine::apply(std::span<const Change> changes)
{
    std::vector<quint64> roots;
    roots.reserve(changes.size());
    for (const Change& c : changes) {
        place(c);
        // Erased cells are roots too, so formulas that read them get recalculated.
        roots.push_back(keyOf(c.pos));
    }
    // NOW() and TODAY() follow the clock whatever changed, as in every spreadsheet.
    for (const quint64 key : std::as_const(m_clockReaders))
        roots.push_back(key);
    recalculate(roots);
}

void Engine::setConstant(const CellPos& pos, const Value& value)
{
    const Change c{pos, Change::Kind::Constant, value, {}};
    apply(std::span<const Change>(&c, 1));
}

void Engine::setFormula(const CellPos& pos, const QString& formula)
{
    const Change c{pos, Change::Kind::Formula, {}, formula};
    apply(std::span<const Change>(&c, 1));
}

void Engine::erase(const CellPos& pos)
{
    const Change c{pos, Change::Kind::Erase, {}, {}};
    apply(std::span<const Change>(&c, 1));
}

// Leaves the clock, the sheet name and the calculation count as they are.
void Engine::clear()
{
    for (Column& c : m_columns)
        Column().swap(c);
    m_cellCount = 0;
    m_cellReaders = {};
    m_clockReaders = {};
    for (auto& r : m_rangeReaders)
        std::vector<RangeReader>().swap(r);
}

void Engine::calculate(quint64 key)
{
    const CellPos pos = posOf(key);
    Cell* c = find(pos);
    // Empty cells and constants have nothing to calculate and do not count as calculations.
    if (!c || !c->program)
        return;
    ++m_calculations;
    c->value = evaluate(*c->program, CellContext(*this, pos));
}

// The changed cells and every formula that reads them, directly or through others, are
// calculated in the order of their dependencies. The order comes from one depth-first walk
// along the readers (Tarjan's strongly connected components, kept on a stack of our own): each
// group of cells that read one another is finished after every group it leads to, so the
// groups in reverse order of finishing are in the order of their dependencies. A group of more
// than one cell, or a cell that reads itself, is a circle: its cells show #REF!.
void Engine::recalculate(const std::vector<quint64>& roots)
{
    // Cells met are numbered in the order they are met; their states and the readers still to
    // follow live in flat arrays (a frame's readers end the array while it is on top).
    struct State
    {
        quint64 key;
        int index, low;
        // States are made by enter, which also pushes the cell on the stack, so onStack starts
        // true.
        bool onStack = true, readsItself = false;
    };
    struct Frame
    {
        int id;
        std::size_t next, end;  // its readers: readers[next, end)
    };
    QHash<quint64, int> ids;
    ids.reserve(qsizetype(roots.size()) * 2);
    std::vector<State> states;
    std::vector<int> stack;
    std::vector<Frame> frames;
    std::vector<quint64> readers;
    // Groups in the order they finish: cells, and where each group ends.
    std::vector<int> finished;
    std::vector<std::size_t> groupEnds;

    // Numbers the cell in order met and pushes it. Its readers are appended to the end of
    // `readers`, and the new frame records that slice.
    auto enter = [&](quint64 key) {
        const int id = int(states.size());
        ids.insert(key, id);
        states.push_back(State{key, id, id});
        stack.push_back(id);
        const std::size_t begin = readers.size();
        appendReaders(key, readers);
        frames.push_back(Frame{id, begin, readers.size()});
    };
    // A root already met, as a root or as a reader reached from an earlier root, is skipped.
    for (const quint64 root : roots) {
        if (ids.contains(root))
            continue;
        enter(root);
        while (!frames.empty()) {
            // f refers into frames, so it is not used once enter has pushed another frame.
            Frame& f = frames.back();
            if (f.next < f.end) {
                const quint64 w = readers[f.next++];
                const int v = f.id;
                // A lone cell forms a circle only when it reads itself, so this is recorded while
                // its readers are followed.
                if (w == states[std::size_t(v)].key)
                    states[std::size_t(v)].readsItself = true;
                const auto found = ids.constFind(w);
                if (found == ids.cend()) {
                    enter(w);  // invalidates f
                } else if (const State& ws = states[std::size_t(*found)]; ws.onStack) {
                    State& vs = states[std::size_t(v)];
                    vs.low = std::min(vs.low, ws.index);
                }
                continue;
            }
            const int v = f.id;
            frames.pop_back();
            // The popped frame's slice was the end of `readers`, so trimming back to the parent's
            // end frees it.
            readers.resize(frames.empty() ? 0 : frames.back().end);
            State& s = states[std::size_t(v)];
            // low equal to index means v is the first cell of its group; the stack is popped down
            // to v to collect the group.
            if (s.low == s.index) {
                int w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    states[std::size_t(w)].onStack = false;
                    finished.push_back(w);
                } while (w != v);
                groupEnds.push_back(finished.size());
            }
            if (!frames.empty()) {
                State& parent = states[std::size_t(frames.back().id)];
                // The child's low passes to its parent, which joins them in one group when the
                // child reached a cell still on the stack.
                parent.low = std::min(parent.low, states[std::size_t(v)].low);
            }
        }
    }
    // From the last group finished to the first.
    std::size_t end = finished.size();
    // Each group finishes after the groups of its readers, so going backwards puts every cell
    // before its readers. Example: with B1=A1+1 and C1=B1*2, changing A1 finishes C1, B1, A1, and
    // they are calculated as A1 (a constant, skipped), B1, C1.
    for (auto g = groupEnds.rbegin(); g != groupEnds.rend(); ++g) {
        const std::size_t begin = std::next(g) == groupEnds.rend() ? 0 : *std::next(g);
        // With B1=C1 and C1=B1, both cells fall in one group of two, so both show #REF!.
        const bool circle = end - begin > 1 || states[std::size_t(finished[begin])].readsItself;
        for (std::size_t k = begin; k < end; ++k) {
            const quint64 key = states[std::size_t(finished[k])].key;
            if (!circle) {
                calculate(key);
                continue;
            }
            // Only formula cells get the error; a constant in a group keeps its value.
            if (Cell* c = find(posOf(key)); c && c->program)
                c->value = Value::fromError(Error::Ref);
        }
        end = begin;
    }
}

} // namespace formula
