#pragma once
// One worksheet over the libixion formula engine, without widgets. A cell takes what the user
// types: nothing (cleared), a number, a text, or a formula starting with '='. A number is read
// as every box of the program reads a typed number (vb::readUserNumber in the sheet's locale):
// in a locale with the decimal comma "1,5" is 1.5, while "1.000" and "2.5", which that rule
// refuses, stay texts and are never computed as numbers. Formulas have one syntax in every
// locale ('.' decimals, ',' between arguments), as the chart's statements have; a number in a
// formula may have an exponent (1.5E-3, 2e+10). Formulas are calculated by the engine
// (arithmetic, references, ranges, SUM, IF, LEN, ...), in the order of operators every
// spreadsheet uses (8/4/2 is 1; see SheetPrecedence.h), and recalculated after every change;
// COUNT, MIN, MAX and AVERAGE are computed by the sheet itself (see SheetFormula.h). Errors show
// in the cell ("#DIV/0!", "#NAME?", "#REF!" ...). A formula the engine cannot run (a wrong
// number of arguments, an unknown function) shows an error and never reaches the engine's
// calculation, which would otherwise stop for the whole sheet.
#include "tools/sheet/SheetFormula.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <memory>
#include <optional>

class Sheet
{
public:
    enum class Kind { Empty, Number, Text, Error };

    // `locale`: the user's, whose decimal sign typed numbers have.
    explicit Sheet(const QString& name = QStringLiteral("Sheet1"), const QLocale& locale = QLocale());
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    QString name() const { return m_name; }
    const QLocale& locale() const { return m_locale; }

    // What the user typed into a cell, kept as typed; an empty text clears it. A leading
    // apostrophe keeps the rest as text ("'12").
    void setInput(const sheet::CellPos& pos, const QString& text);
    void setInput(const QString& address, const QString& text);
    QString input(const sheet::CellPos& pos) const;

    // What the cell holds: the number in the program's general form ('.' decimals, see
    // vb::formatDouble; the grid shows it with the locale's decimal sign), the text (a formula's
    // text as the engine makes it), or the error.
    QString display(const sheet::CellPos& pos) const;
    QString display(const QString& address) const;
    Kind kind(const sheet::CellPos& pos) const;
    std::optional<double> number(const sheet::CellPos& pos) const;

    // The cells that hold an input.
    int inputCount() const { return static_cast<int>(m_inputs.size()); }

    // Empties every cell: the sheet is then as a new one, without the cost of a new engine.
    void clear();

private:
    struct Engine;
    struct Helper;
    struct Value;

    void placeInput(const sheet::CellPos& pos, const QString& text);
    void reject(quint64 key, const QString& error);
    void clearHelpers(quint64 owner);
    std::vector<sheet::CellRange> filledPieces(const sheet::CellRange& range) const;
    void placeCoveringFormulas(const sheet::CellPos& filled);
    void recalculate(std::optional<quint64> placed = std::nullopt);
    bool calculateEngine(std::optional<quint64> placed = std::nullopt);
    void rebuild();
    Value valueAt(int sheetIndex, int row, int column) const;
    Value evaluateAggregate(const Helper& helper) const;

    QString m_name;
    QLocale m_locale;
    std::unique_ptr<Engine> m_engine;
    QHash<quint64, QString> m_inputs;          // key: row << 16 | column
    QHash<quint64, QString> m_rejected;        // formulas kept away from the engine: their error
    std::vector<Helper> m_helpers;             // helper cells by helper-sheet row
    std::vector<int> m_freeHelpers;
    quint64 m_helperSerial = 0;                // helpers are evaluated in the order they were made
    // Formulas whose ranges were replaced by their filled pieces: the ranges.
    QHash<quint64, std::vector<sheet::CellRange>> m_covered;
    int m_maxRow = -1, m_maxColumn = -1;       // bounds of the inputs
    bool m_rebuildNeeded = false;              // the engine failed to read a formula
    bool m_failed = false;                     // the engine stopped: formulas show "#ERR!"
};
