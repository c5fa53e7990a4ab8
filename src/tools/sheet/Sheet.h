#pragma once
// One worksheet without widgets: what the user typed into each cell, calculated by the sheet's
// formula engine (src/formula). A cell takes what the user types: nothing (cleared), a number, a
// truth value ("TRUE", "false"), an error's name ("#N/A"), a text, or a formula starting with
// '='. A number is read as a spreadsheet reads one (formula::readNumber in the sheet's locale):
// where the decimal sign is '.', "2.5", "1,000" and "1,234.5" are numbers and "1,5" a text;
// where it is ',', "1,5", "1.000" and "1.234,5" are numbers and "2.5" a text. A typed percent
// ("8%", "12.5%") is its hundredth and shows as a percent. "&H10", dates, times, currency
// signs, fractions and "(5)" stay texts. Formulas are written as every spreadsheet writes
// them in the user's locale: "1.5" and "SUM(1,2)" where the decimal sign is '.', "1,5" and
// "SUM(1;2)" where it is ','; function names are English in every locale. A change calculates
// the cells that depend on it; errors show in the cell ("#DIV/0!", "#NAME?", "#REF!" ...).
#include "tools/sheet/SheetFormula.h"

#include "formula/Engine.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <optional>
#include <span>
#include <utility>

class Sheet
{
public:
    enum class Kind { Empty, Number, Text, Boolean, Error };

    // `locale`: the user's, whose decimal sign typed numbers and formulas have.
    explicit Sheet(const QString& name = QStringLiteral("Sheet1"), const QLocale& locale = QLocale());
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    QString name() const { return m_name; }
    const QLocale& locale() const { return m_locale; }

    // What the user typed into a cell, kept as typed; an empty text clears it. A leading
    // apostrophe keeps the rest as text ("'12").
    void setInput(const sheet::CellPos& pos, const QString& text);
    void setInput(const QString& address, const QString& text);
    // Many cells at once (a paste, an emptied selection), calculated once.
    void setInputs(std::span<const std::pair<sheet::CellPos, QString>> inputs);
    QString input(const sheet::CellPos& pos) const;

    // What the cell holds: the number in the program's general form ('.' decimals, see
    // vb::formatDouble; the grid shows it with the locale's decimal sign), a typed percent as a
    // percent in that form ("12.5%"), the text, "TRUE" or "FALSE", or the error's name.
    QString display(const sheet::CellPos& pos) const;
    QString display(const QString& address) const;
    Kind kind(const sheet::CellPos& pos) const;
    std::optional<double> number(const sheet::CellPos& pos) const;
    // Whether the cell's number was typed as a percent ("8%"): it shows as one.
    bool isPercent(const sheet::CellPos& pos) const;
    // A cell's number as it shows: the number, or a typed percent's hundredfold, which is
    // written with the percent sign after it.
    struct ShownNumber
    {
        double value = 0;
        bool percent = false;
        // The value's digits as written, with the sign when it has one.
        QString written(const QString& digits) const { return percent ? digits + QLatin1Char('%') : digits; }
    };
    std::optional<ShownNumber> shownNumber(const sheet::CellPos& pos) const;

    // The cells that hold an input.
    int inputCount() const { return static_cast<int>(m_inputs.size()); }
    qint64 calculationCount() const { return m_engine.calculationCount(); }  // formulas calculated so far
    // The cells of `range` that hold an input, row by row (costs the filled cells, not the area).
    void forEachInput(const sheet::CellRange& range,
                      const std::function<bool(const sheet::CellPos&)>& visit) const;
    // The nearest filled cell past `from` along its column or row, and the end of a run of
    // filled cells (see formula::Engine::nextFilled and filledRunEnd).
    std::optional<sheet::CellPos> nextFilled(const sheet::CellPos& from, int rowStep, int columnStep) const
    {
        return m_engine.nextFilled(from, rowStep, columnStep);
    }
    sheet::CellPos filledRunEnd(const sheet::CellPos& from, int rowStep, int columnStep) const
    {
        return m_engine.filledRunEnd(from, rowStep, columnStep);
    }

    // Empties every cell: the sheet is then as a new one.
    void clear();

private:
    formula::Engine::Change changeFor(const sheet::CellPos& pos, const QString& text) const;

    QString m_name;
    QLocale m_locale;
    QHash<quint64, QString> m_inputs;  // key: formula::keyOf
    formula::Engine m_engine;
};
