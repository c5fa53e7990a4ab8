/*
 * Keeps the steps in a deque split by m_done into those to undo and those to redo. record, undo
 * and redo each append or swap a step and then call trim. trim drops steps against running totals
 * of held cells and characters, and count() keeps those totals. count must run with -1 before a
 * step changes or leaves and with +1 after it enters, so the totals always match the deque.
 */
#include "tools/sheet/SheetUndo.h"

#include <utility>

namespace sheet {

UndoHistory::UndoHistory()
    : UndoHistory(Limits{})
{
}

UndoHistory::UndoHistory(const Limits& limits)
    : m_limits(limits)
{
}

quint64 UndoHistory::record(std::vector<CellInput> before, const CellRange& area)
{
    // Steps at m_done or past it were undone; a new change ends their redo, so their counts go
    // first.
    while (m_steps.size() > m_done) {
        count(m_steps.back(), -1);
        m_steps.pop_back();
    }
    m_steps.push_back({std::move(before), area, m_nextId++});
    count(m_steps.back(), +1);
    m_done = m_steps.size();
    // The new step sits at index m_done - 1 and is the one trim must keep.
    trim(m_done - 1);
    return m_steps.back().id;
}

std::optional<UndoHistory::Change> UndoHistory::undo(const std::function<QString(const CellPos&)>& input)
{
    if (m_done == 0)
        return std::nullopt;
    // Decrementing first points m_done at the newest done step. With steps A B C and m_done 3, C
    // is swapped, m_done becomes 2, and trim(2) keeps C for the redo.
    --m_done;
    Change change = swap(m_steps[m_done], input);
    trim(m_done);
    return change;
}

std::optional<UndoHistory::Change> UndoHistory::redo(const std::function<QString(const CellPos&)>& input)
{
    if (m_done == m_steps.size())
        return std::nullopt;
    // The step is swapped at m_done and then counted as done, so trim(m_done - 1) keeps it.
    Change change = swap(m_steps[m_done], input);
    ++m_done;
    trim(m_done - 1);
    return change;
}

std::optional<quint64> UndoHistory::lastDone() const
{
    if (m_done == 0)
        return std::nullopt;
    return m_steps[m_done - 1].id;
}

UndoHistory::Change UndoHistory::swap(Step& step, const std::function<QString(const CellPos&)>& input)
{
    // Uncounted before and recounted after, because the swapped texts may differ in length.
    count(step, -1);
    std::vector<CellInput> present;
    present.reserve(step.inputs.size());
    for (const CellInput& cell : step.inputs)
        present.push_back({cell.pos, input(cell.pos)});
    // std::exchange hands back the stored inputs to set, while the step keeps the present ones for
    // the opposite move.
    Change change{std::exchange(step.inputs, std::move(present)), step.area, step.id};
    count(step, +1);
    return change;
}

void UndoHistory::count(const Step& step, int sign)
{
    // The qint64 cast keeps the -1 from wrapping as it would with unsigned std::size_t.
    m_cells += sign * qint64(step.inputs.size());
    for (const CellInput& cell : step.inputs)
        m_characters += sign * qint64(cell.text.size());
}

bool UndoHistory::overLimits() const
{
    return qint64(m_steps.size()) > m_limits.steps || m_cells > m_limits.cells || m_characters > m_limits.characters;
}

// The oldest steps to undo go first, then the furthest steps to redo; the step at `keep` (the
// one just recorded, undone or redone) stays.
void UndoHistory::trim(std::size_t keep)
{
    // Each front drop shifts every index down by one, so keep follows its step: a keep of 2
    // becomes 1.
    while (overLimits() && keep > 0 && m_done > 0) {
        count(m_steps.front(), -1);
        m_steps.pop_front();
        --m_done;
        --keep;
    }
    while (overLimits() && m_steps.size() > keep + 1) {
        count(m_steps.back(), -1);
        m_steps.pop_back();
    }
}

} // namespace sheet
