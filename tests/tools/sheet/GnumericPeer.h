#pragma once
// Gnumeric as the spreadsheet's peer: its ssconvert (package gnumeric, scripts/install-deps)
// calculates a workbook of the same cells, with no display, in a folder of its own that is its
// home too, and a test compares every value with the sheet's. One run for a whole table.
//
// The cells reach Gnumeric in its own file format (.gnumeric, XML): a formula in the "." form
// ('.' decimals, ',' between arguments, in every locale), a text kept by a leading apostrophe,
// TRUE or FALSE. Every other input is what a user types, and Gnumeric reads it as it reads a
// typed cell: a first ssconvert run imports those inputs from a CSV file in the run's locale
// and says which are numbers (with their format: "8%" is 0.08 shown as a percent), which are
// texts, errors or truth values; the workbook then holds them so. A second sheet of the
// workbook reads each cell back with TYPE, its value (TRUE and FALSE spelt so in every locale)
// and ERROR.TYPE, so that kinds, values and errors come out of one CSV file whatever names the
// locale gives them.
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
    // What a user types into the cell: "=" and a formula in the "." form (a quote inside its
    // texts doubled, as the sheet reads it), a leading apostrophe and a text, TRUE or FALSE (in
    // any case), or anything else as the user of calculate's locale types it ("1,5" in de_DE).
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
    // A typed input as Gnumeric read it: the cell's text and value type in the workbook, and
    // its format ("0.00%"); empty where the first run failed.
    struct Typed
    {
        QString text;
        int type = 0;
        QString format;
    };
    // The typed inputs (neither formulas, apostrophe texts nor truth values) as Gnumeric reads
    // them in `locale`, by row and column: empty and `failure` set when ssconvert failed.
    std::map<std::pair<int, int>, Typed> readTyped(const QString& locale, const QString& folder,
                                                   QString* failure) const;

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
