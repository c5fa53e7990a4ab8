// The formula engine's recalculation: a change calculates the formulas that read it, each once
// and after what it reads, without a recursion the stack bounds; circles show #REF! and leave
// the rest of the sheet right; ranges are read through their filled cells, row by row.
#include "formula/Engine.h"
#include "support/TestSupport.h"

#include <QHash>
#include <gtest/gtest.h>

using formula::CellPos;
using formula::CellRange;
using formula::Engine;
using formula::Error;
using formula::Value;

namespace {

CellPos at(const char* address) { return *formula::parseAddress(QString::fromLatin1(address)); }

QString shown(const Engine& e, const char* address)
{
    const Value v = e.value(at(address));
    return v.isNumber() ? QString::number(v.number(), 'g', 17) : formula::toText(v, QLocale::c());
}

void put(Engine& e, const char* address, const char* typed)
{
    const QString t = QString::fromLatin1(typed);
    if (t.startsWith(QLatin1Char('=')))
        e.setFormula(at(address), t.mid(1));
    else
        e.setConstant(at(address), Value::fromNumber(t.toDouble()));
}

} // namespace

// A chain of 100,000 cells, each one more than the one above, changed at its top: the foot
// follows, calculated in one pass (a recursion per cell would overflow the stack).
TEST(FormulaEngine, LongChainFollowsItsTop)
{
    Engine e(QStringLiteral("Sheet1"), QLocale::c());
    constexpr int kLength = 100000;
    e.setConstant(CellPos{0, 0}, Value::fromNumber(1));
    for (int row = 1; row < kLength; ++row)
        e.setFormula(CellPos{row, 0}, QStringLiteral("A%1+1").arg(row));
    EXPECT_EQ(e.value(CellPos{kLength - 1, 0}).number(), kLength);
    e.setConstant(CellPos{0, 0}, Value::fromNumber(0));
    EXPECT_EQ(e.value(CellPos{kLength - 1, 0}).number(), kLength - 1);
    // The same chain pasted at once, from its foot up: each cell placed before the one it reads.
    Engine up(QStringLiteral("Sheet1"), QLocale::c());
    std::vector<Engine::Change> paste;
    for (int row = kLength - 1; row >= 1; --row)
        paste.push_back(Engine::Change{CellPos{row, 1}, Engine::Change::Kind::Formula, {}, QStringLiteral("B%1+1").arg(row)});
    paste.push_back(Engine::Change{CellPos{0, 1}, Engine::Change::Kind::Constant, Value::fromNumber(5), {}});
    up.apply(paste);
    EXPECT_EQ(up.value(CellPos{kLength - 1, 1}).number(), kLength + 4);
}

// Each formula is calculated once per change, after every formula it reads: a diamond
// (B1 and C1 read A1, D1 reads both) never shows a mix of old and new values.
TEST(FormulaEngine, DependentsCalculateInTheOrderOfTheirDependencies)
{
    Engine e(QStringLiteral("Sheet1"), QLocale::c());
    put(e, "D1", "=B1*C1");      // placed before what it reads
    put(e, "B1", "=A1+1");
    put(e, "C1", "=B1+A1");
    put(e, "E1", "=D1-B1*C1");   // 0 whenever D1 is up to date
    for (const char* a : {"1", "2", "-7", "0.5"}) {
        put(e, "A1", a);
        const double x = QString::fromLatin1(a).toDouble();
        EXPECT_EQ(e.value(at("D1")).number(), (x + 1) * (2 * x + 1)) << a;
        EXPECT_EQ(e.value(at("E1")).number(), 0) << a;
    }
}

// A circle shows #REF! in its cells, and in the cells that read them; the rest of the sheet
// stays right, and the circle calculates again once it is broken.
TEST(FormulaEngine, CirclesShowRefAndBreakCleanly)
{
    Engine e(QStringLiteral("Sheet1"), QLocale::c());
    put(e, "A1", "5");
    put(e, "B1", "=A1*2");
    put(e, "C1", "=D1+1");
    put(e, "D1", "=E1+1");
    put(e, "F1", "=C1+100");  // reads the circle
    put(e, "E1", "=C1+1");    // closes it
    for (const char* cell : {"C1", "D1", "E1", "F1"})
        EXPECT_EQ(shown(e, cell), QStringLiteral("#REF!")) << cell;
    EXPECT_EQ(shown(e, "B1"), QStringLiteral("10"));
    put(e, "A1", "6");
    EXPECT_EQ(shown(e, "B1"), QStringLiteral("12"));
    EXPECT_EQ(shown(e, "C1"), QStringLiteral("#REF!"));
    put(e, "E1", "1");  // broken
    EXPECT_EQ(shown(e, "D1"), QStringLiteral("2"));
    EXPECT_EQ(shown(e, "C1"), QStringLiteral("3"));
    EXPECT_EQ(shown(e, "F1"), QStringLiteral("103"));
    // A cell that reads itself, alone or through a range that covers it.
    put(e, "G1", "=G1+1");
    EXPECT_EQ(shown(e, "G1"), QStringLiteral("#REF!"));
    put(e, "G5", "=A1+G1:G9");
    EXPECT_EQ(shown(e, "G5"), QStringLiteral("#REF!"));
    e.erase(at("G1"));
    put(e, "G5", "=A1+1");
    EXPECT_EQ(shown(e, "G5"), QStringLiteral("7"));
}

// Ranges follow the cells filled inside them later, wherever they are, and a formula reads
// only its own references: a change elsewhere leaves it alone.
TEST(FormulaEngine, RangesFollowTheirCellsAndNothingElse)
{
    Engine e(QStringLiteral("Sheet1"), QLocale::c());
    put(e, "A1", "=B:B+C2:E3");  // B:B gives B1; C2:E3 has no cell of row 1 or column A
    EXPECT_EQ(shown(e, "A1"), QStringLiteral("#VALUE!"));
    put(e, "A2", "=B:B*2");
    EXPECT_EQ(shown(e, "A2"), QStringLiteral("0"));
    EXPECT_EQ(e.calculationCount(), 2);
    put(e, "B2", "21");
    EXPECT_EQ(shown(e, "A2"), QStringLiteral("42"));
    EXPECT_EQ(e.calculationCount(), 4) << "A1 and A2 read column B";
    put(e, "Z9", "1");
    put(e, "C1", "=Z9");
    EXPECT_EQ(e.calculationCount(), 5) << "nothing but C1 reads Z9";
    const std::vector<CellRange> refs = e.references(at("A1"));
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0], (CellRange{{0, 1}, {formula::kRows - 1, 1}}));
    EXPECT_EQ(refs[1], (CellRange{{1, 2}, {2, 4}}));
}

// NOW() and TODAY() follow the clock with every change of the sheet, whatever changed, until
// their cell holds something else.
TEST(FormulaEngine, TheClockIsReadAgainWithEveryChange)
{
    Engine e(QStringLiteral("Sheet1"), QLocale::c());
    double clock = 46000.25;
    e.setClock([&clock] { return clock; });
    put(e, "A1", "=NOW()");
    put(e, "A2", "=TODAY()");  // alone: nothing else it reads changes
    EXPECT_EQ(shown(e, "A1"), QStringLiteral("46000.25"));
    clock = 46001.5;
    put(e, "Z9", "1");
    EXPECT_EQ(shown(e, "A1"), QStringLiteral("46001.5"));
    EXPECT_EQ(shown(e, "A2"), QStringLiteral("46001"));
    put(e, "A1", "3");
    put(e, "A2", "4");
    const qint64 before = e.calculationCount();
    put(e, "Z9", "2");
    EXPECT_EQ(e.calculationCount(), before) << "no formula reads the clock any more";
}

// Many changes at once are calculated once, after all of them.
TEST(FormulaEngine, ABatchCalculatesOnce)
{
    Engine e(QStringLiteral("Sheet1"), QLocale::c());
    put(e, "A1", "=B1+B2+B3");
    const qint64 before = e.calculationCount();
    std::vector<Engine::Change> changes;
    for (int row = 0; row < 3; ++row)
        changes.push_back(Engine::Change{CellPos{row, 1}, Engine::Change::Kind::Constant, Value::fromNumber(row + 1), {}});
    changes.push_back(Engine::Change{at("C1"), Engine::Change::Kind::Formula, {}, QStringLiteral("A1*10")});
    e.apply(changes);
    EXPECT_EQ(shown(e, "A1"), QStringLiteral("6"));
    EXPECT_EQ(shown(e, "C1"), QStringLiteral("60"));
    EXPECT_EQ(e.calculationCount() - before, 2) << "A1 and C1, once each";
}

// The filled cells of a range are met row by row, left to right, and counted without a walk
// over the range's area.
TEST(FormulaEngine, FilledCellsRowByRow)
{
    Engine e(QStringLiteral("Sheet1"), QLocale::c());
    for (const char* cell : {"C3", "A2", "B1", "B3", "IV262144", "A1", "E2"})
        put(e, cell, "1");
    QStringList met;
    e.forEachFilled(CellRange{{0, 0}, {2, 2}}, [&met](const CellPos& p, const Value&) {
        met << formula::addressText(p);
        return true;
    });
    EXPECT_EQ(met.join(QLatin1Char(' ')), QStringLiteral("A1 B1 A2 B3 C3"));
    met.clear();
    e.forEachFilled(CellRange{{0, 0}, {2, 2}}, [&met](const CellPos& p, const Value&) {
        met << formula::addressText(p);
        return met.size() < 2;
    });
    EXPECT_EQ(met.size(), 2) << "the walk stops when asked";
    EXPECT_EQ(e.filledCount(CellRange{{0, 0}, {formula::kRows - 1, formula::kColumns - 1}}), 7);
    EXPECT_EQ(e.filledCount(CellRange{{1, 0}, {2, 1}}), 2);
    e.clear();
    EXPECT_EQ(e.cellCount(), 0);
    EXPECT_EQ(e.filledCount(CellRange{{0, 0}, {formula::kRows - 1, formula::kColumns - 1}}), 0);
    put(e, "A3", "=A1+A2");
    EXPECT_EQ(shown(e, "A3"), QStringLiteral("0"));
}

// How formulas are read, without the functions: the usual order, signs, texts, references of
// every form, and the errors of what cannot be read.
TEST(FormulaEngine, ReadingTable)
{
    Engine e(QStringLiteral("Sheet1"), QLocale::c());
    put(e, "A1", "2");
    put(e, "A2", "3");
    put(e, "B1", "10");
    const struct
    {
        const char* formula;
        const char* shown;
    } cases[] = {
        {"8/4/2", "1"},          {"2^3^2", "512"},         {"-2^2", "4"},           {"2^-2^2", "16"},
        {"--2", "2"},            {"1---2", "-1"},          {"+-+2", "-2"},          {"50%", "0.5"},
        {"-50%^2", "0.25"},      {".5E2", "50"},           {"5.E1+2.50e-1", "50.25"},
        {"\"a\"&1+2", "a3"},     {"1=1+1", "FALSE"},       {"1<2&3", "TRUE"},       {"3> =8/4/2", "TRUE"},
        {"1< >2", "TRUE"},       {"\"say \"\"hi\"\"\"", "say \"hi\""}, {"\"abc\"=\"ABC\"", "TRUE"},
        {"TRUE+TRUE", "2"},      {"1=TRUE", "FALSE"},      {"\"3\"+4", "7"},        {"\"x\"+1", "#VALUE!"},
        {"\"x\"+1/0", "#VALUE!"}, {"1/0+\"x\"", "#DIV/0!"}, {"0^0", "#NUM!"},       {"(-8)^(1/3)", "#NUM!"},
        {"1E308*10", "#NUM!"},   {"1E309", "#NUM!"},       {"IV262144", "0"},       {"IW1", "#REF!"},
        {"A262145+1", "#REF!"},  {"Other!A1", "#REF!"},    {"'Sheet1'!A1*sheet1!$A$2", "6"},
        {"A1:A2*2", "4"},        {"A1:B1", "#VALUE!"},           {"A$1+$A2", "5"},        {"nosuch+1", "#NAME?"},
        {"#N/A+1", "#N/A"},      {"1+2 \r\n", "3"},       {"", "#NAME?"},          {"1+", "#NAME?"},
        {"(1", "#NAME?"},        {"1)", "#NAME?"},         {"1 2", "#NAME?"},       {"1,2", "#NAME?"},
        {"A:C8576", "#NAME?"},   {"A1:B2:C3", "#NAME?"},   {"\"open", "#NAME?"},    {"1E3A", "#NAME?"},
        {"2:3", "#VALUE!"},      {"2:2", "0"},            {"+\"a\"", "a"},       {"-+\"2\"", "-2"},
        // The corners of a range in either order.
        {"A2:A1*2", "4"},        {"SUM(B2:A1)", "15"},     {"SUM($B1:A$2)", "15"},  {"SUM(B:A)", "20"},
        {"SUM(3:2)", "8"},
    };
    put(e, "A3", "5");
    for (const auto& c : cases) {
        e.setFormula(at("C1"), QString::fromLatin1(c.formula));
        EXPECT_EQ(shown(e, "C1"), QString::fromLatin1(c.shown)) << c.formula;
    }
    // A range read as one value gives its cell in the formula's own row or column, wherever
    // that cell stands in it.
    put(e, "C1", "7");
    const struct
    {
        const char* cell;
        const char* formula;
        const char* shown;
    } intersections[] = {
        {"C2", "A1:A3*2", "6"}, {"C3", "A1:A3*2", "10"}, {"C4", "A1:A3*2", "#VALUE!"},
        {"B5", "A1:C1", "10"},  {"C5", "A1:C1", "7"},  {"D5", "A1:C1", "#VALUE!"},
    };
    for (const auto& c : intersections) {
        e.setFormula(at(c.cell), QString::fromLatin1(c.formula));
        EXPECT_EQ(shown(e, c.cell), QString::fromLatin1(c.shown)) << c.cell << " =" << c.formula;
    }
}

// The bounds of a formula as typed, its length and how deeply its brackets nest, and of the
// texts it gives.
TEST(FormulaEngine, BoundsOfAFormula)
{
    Engine e(QStringLiteral("Sheet1"), QLocale::c());
    auto bracketed = [](int depth) {
        return QString(depth, QLatin1Char('(')) + QLatin1Char('1') + QString(depth, QLatin1Char(')'));
    };
    e.setFormula(at("A1"), bracketed(formula::kMaxNesting));
    EXPECT_EQ(shown(e, "A1"), QStringLiteral("1"));
    e.setFormula(at("A1"), bracketed(formula::kMaxNesting + 1));
    EXPECT_EQ(shown(e, "A1"), QStringLiteral("#VALUE!"));
    // A closed bracket gives its depth back: brackets side by side nest no deeper than one.
    QStringList terms;
    for (int k = 0; k <= formula::kMaxNesting; ++k)
        terms << QStringLiteral("(1)");
    e.setFormula(at("A1"), terms.join(QLatin1Char('+')));
    EXPECT_EQ(shown(e, "A1"), QString::number(formula::kMaxNesting + 1));
    terms.fill(QStringLiteral("SUM(1)"));
    e.setFormula(at("A1"), terms.join(QLatin1Char('+')));
    EXPECT_EQ(shown(e, "A1"), QString::number(formula::kMaxNesting + 1));
    e.setFormula(at("A1"), QString(formula::kMaxFormulaLength - 1, QLatin1Char('-')) + QLatin1Char('2'));
    EXPECT_EQ(shown(e, "A1"), QStringLiteral("-2"));
    e.setFormula(at("A1"), QString(formula::kMaxFormulaLength - 1, QLatin1Char('-')) + QStringLiteral("2\r\n"));
    EXPECT_EQ(shown(e, "A1"), QStringLiteral("-2")) << "the line break after it is not part of it";
    e.setFormula(at("A1"), QString(formula::kMaxFormulaLength, QLatin1Char('-')) + QLatin1Char('2'));
    EXPECT_EQ(shown(e, "A1"), QStringLiteral("#VALUE!"));
    QString powers = QStringLiteral("1");
    while (powers.size() + 2 <= formula::kMaxFormulaLength)
        powers += QStringLiteral("^1");
    e.setFormula(at("A1"), powers);
    EXPECT_EQ(shown(e, "A1"), QStringLiteral("1")) << "a chain of powers, read from the right";

    // A text the formula gives is at most kMaxTextLength characters, that many included.
    e.setConstant(at("B1"), Value::fromText(QString(formula::kMaxTextLength - 1, QLatin1Char('x'))));
    for (const char* longest : {"CONCATENATE(B1,\"y\")", "B1&\"y\""}) {
        e.setFormula(at("A1"), QString::fromLatin1(longest));
        EXPECT_EQ(shown(e, "A1").size(), formula::kMaxTextLength) << longest;
    }
    for (const char* longer : {"CONCATENATE(B1,\"yz\")", "B1&\"yz\"", "CONCATENATE(B1,B1)"}) {
        e.setFormula(at("A1"), QString::fromLatin1(longer));
        EXPECT_EQ(shown(e, "A1"), QStringLiteral("#VALUE!")) << longer;
    }
}
