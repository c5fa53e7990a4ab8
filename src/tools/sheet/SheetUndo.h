#pragma once
// The sheet's changes of cells as they can be taken back and made again (Ctrl+Z, Ctrl+Y), without
// widgets. A step is one change as the user made it (a typed cell, a Delete, a paste, a cut, a
// cut's paste) and holds, for each cell it changed, the input the cell had before it; once
// undone, the input it had after it, for the redo. Undoing or redoing a step swaps what it holds
// with the cells' present inputs, so a step holds one text a cell, never two.
//
// The memory the steps hold is bounded: at most 1,000 steps, 1,000,000 cells and 16 Mi
// characters (32 MiB of text) over all of them; past any of these the oldest steps are dropped.
// A cell held costs 32 bytes besides its text, so the steps hold about 100 MiB at most. The
// newest step is always kept, however large (a Delete of a whole sheet holds what the sheet
// held), so the last change can always be taken back.
#include "tools/sheet/SheetFormula.h"

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// A cell's input as typed (an empty text empties the cell).
struct CellInput
{
    sheet::CellPos pos;
    QString text;
};

namespace sheet {

class UndoHistory
{
public:
    struct Limits
    {
        int steps = 1000;
        qint64 cells = 1'000'000;
        qint64 characters = 16 << 20;
    };

    // What an undo or a redo sets: the cells' inputs, in their order; `area`: the cells the step
    // acted on, for the selection; `id`: the step's (see record).
    struct Change
    {
        std::vector<CellInput> inputs;
        CellRange area;
        quint64 id = 0;
    };

    UndoHistory();
    explicit UndoHistory(const Limits& limits);

    // A change just made: `before` holds each changed cell's input before it. Drops the steps
    // that were undone (they can no longer be redone) and the oldest over the limits. Returns
    // the step's id, new with every step.
    quint64 record(std::vector<CellInput> before, const CellRange& area);

    // Takes the last step back: the inputs to set, or none when there is nothing to undo.
    // `input` reads a cell's present input (what the redo will set again).
    std::optional<Change> undo(const std::function<QString(const CellPos&)>& input);
    // Makes the last step undone again, as undo() does.
    std::optional<Change> redo(const std::function<QString(const CellPos&)>& input);

    int undoCount() const { return int(m_done); }
    int redoCount() const { return int(m_steps.size() - m_done); }
    // The id of the step the next undo takes back.
    std::optional<quint64> lastDone() const;

    // What the steps hold: cells and the characters of their texts.
    qint64 heldCells() const { return m_cells; }
    qint64 heldCharacters() const { return m_characters; }
    const Limits& limits() const { return m_limits; }

private:
    struct Step
    {
        std::vector<CellInput> inputs;
        CellRange area;
        quint64 id = 0;
    };

    // Swaps the step's inputs with the cells' present ones, and returns them as a change.
    Change swap(Step& step, const std::function<QString(const CellPos&)>& input);
    void count(const Step& step, int sign);
    bool overLimits() const;
    // Drops steps while the history is over its limits, never the one at `keep`.
    void trim(std::size_t keep);

    Limits m_limits;
    std::deque<Step> m_steps;  // oldest first
    std::size_t m_done = 0;    // steps [0, m_done) may be undone, [m_done, end) redone
    quint64 m_nextId = 1;
    qint64 m_cells = 0, m_characters = 0;
};

} // namespace sheet
