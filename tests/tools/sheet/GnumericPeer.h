#pragma once
// Gnumeric as the spreadsheet's peer: its ssconvert (package gnumeric, scripts/install-deps)
// calculates a workbook of the same cells, with no display, in a folder of its own that is its
// home too, and a test compares every value with the sheet's. One run for a whole table.
//
// The cells reach Gnumeric in its own file format (.gnumeric, XML), each with its kind, so that
// Gnumeric guesses nothing: a number, a text, TRUE or FALSE, or a formula in the "." form ('.'
// decimals, ',' between arguments, in every locale). A second sheet of the workbook reads each
// cell back with TYPE, its value (TRUE and FALSE spelt so in every locale) and ERROR.TYPE, so
// that kinds, values and errors come out of one CSV file whatever names the locale gives them.
#include "tools/sheet/Sheet.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <map>

namespace gnumericpeer {

enum class Kind { Number, Text, TruthValue, Error };

struct Value
{
    Kind kind = Kind::Number;
    // As Gnumeric writes it: a number with up to 20 digits and the locale's decimal sign, a text,
    // "TRUE" or "FALSE", an error's English name ("#DIV/0!").
    QString text;
};

// "A1" for row 0, column 0.
QString addressOf(const sheet::CellPos& pos);

class Workbook
{
public:
    // What a user types into the cell, in the "." form: "=" and a formula (a quote inside its
    // texts doubled, as the sheet reads it), a leading apostrophe and a text, TRUE or FALSE (in
    // any case), a number, or any other text.
    void setInput(const sheet::CellPos& pos, const QString& text);

    // Calculates the workbook in one ssconvert run under the process locale `locale`
    // ("C.UTF-8", "de_DE.UTF-8"): an empty text when it ran, else what went wrong.
    QString calculate(const QString& locale = QStringLiteral("C.UTF-8"));

    // After calculate: the value of a cell given an input.
    Value value(const sheet::CellPos& pos) const;
    // After calculate: the cells whose formula Gnumeric could not read (it keeps them as texts).
    const QStringList& unreadable() const { return m_unreadable; }
    // After calculate: the decimal sign of Gnumeric's numbers.
    QChar decimalSign() const { return m_decimal; }

private:
    std::map<std::pair<int, int>, QString> m_inputs;  // by row, column
    std::map<std::pair<int, int>, Value> m_values;
    QStringList m_unreadable;
    QChar m_decimal = QLatin1Char('.');
};

// Empty when the sheet's cell holds what Gnumeric computed, else what differs. Kinds must
// match; numbers compare to 15 significant digits, also the numbers inside a text (written with
// `decimal`, Gnumeric's with up to 20 digits); a Gnumeric number past the largest double is
// #NUM! in the sheet.
QString difference(const Sheet& sheet, const sheet::CellPos& pos, const Value& peer, QChar decimal);

} // namespace gnumericpeer
