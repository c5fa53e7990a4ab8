#pragma once
// A small sheet behind the formula functions' Context, and a reader of calls written as in a
// cell ("SUM(A1:B2,3)"), for tables of cases. The calls take literal arguments: numbers,
// "texts" (with "" for a quote), TRUE, FALSE, error names, references, or nothing (left out);
// or calls, read and calculated as a cell's formula.
#include "formula/Functions.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <ostream>
#include <utility>
#include <vector>

namespace formulatest {

class FakeSheet : public formula::Context
{
public:
    explicit FakeSheet(QLocale locale = QLocale::c()) : m_locale(std::move(locale)) {}

    // A cell as a test writes it: a number ("2.5", in the '.' form), TRUE or FALSE, ="text"
    // (a text, "" too), =1/0 (#DIV/0!), =NA() (#N/A), or else a text as is.
    void set(const char* address, const char* content);
    void setValue(const formula::CellPos& pos, const formula::Value& value);
    void setAt(const formula::CellPos& at) { m_at = at; }
    void setNow(double now) { m_now = now; }

    const QLocale& locale() const override { return m_locale; }
    formula::CellPos at() const override { return m_at; }
    formula::Value cell(const formula::CellPos& pos) const override;
    void forEachFilled(
        const formula::CellRange& range,
        const std::function<bool(const formula::CellPos&, const formula::Value&)>& visit) const override;
    qint64 filledCount(const formula::CellRange& range) const override;
    double now() const override { return m_now; }

    // What the functions asked: cells read one by one, and cells visited by forEachFilled.
    mutable qint64 cellReads = 0;
    mutable qint64 cellsVisited = 0;

private:
    QLocale m_locale;
    formula::CellPos m_at{29, 12};  // M30, beside the cells the tests fill
    double m_now = 45000.75;        // 2023-03-15 18:00
    QHash<quint64, formula::Value> m_cells;
};

// The arguments of a call as the evaluator passes them, and the function's answer; "#NAME?" for
// a name no function has. Aborts the test on a call it cannot read. A call with calls among its
// arguments ("SUM(MMULT(I1:I2,J1))") is calculated as a cell's formula is (an empty result is 0).
formula::Value call(const QString& text, const formula::Context& context);

// A value as the tables write it: a number to 15 significant digits ("0.333333333333333"),
// TRUE, FALSE, an error name, 'text for a text (' alone: the empty text), (empty) for nothing.
std::string describe(const formula::Value& value);

} // namespace formulatest
