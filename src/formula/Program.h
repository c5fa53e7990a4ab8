#pragma once
// A formula read once into the steps that calculate it: the operands and operators in postfix
// order (2*(3+4) is 2 3 4 + *), so that calculating is a loop over a stack, never a recursion,
// however long a chain of operators or signs is. Reading keeps the bounds of a formula as typed:
// at most kMaxFormulaLength characters and kMaxNesting brackets and calls deep.
#include "formula/CellAddress.h"
#include "formula/Functions.h"
#include "formula/Value.h"

#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

namespace formula {

// Bounds of a formula as typed (without its '='): its length in characters and how deeply its
// brackets and calls nest.
constexpr int kMaxFormulaLength = 8192;
constexpr int kMaxNesting = 64;

// How numbers and arguments are written in formulas of a locale: '.' and ',' where the decimal
// sign is '.', ',' and ';' where it is ',' (as every spreadsheet writes them there).
struct Syntax
{
    QChar decimal = QLatin1Char('.');
    QChar separator = QLatin1Char(',');
};
Syntax syntaxOf(const QLocale& locale);

enum class Op : quint8 {
    Constant,   // pushes constants[index]
    Reference,  // pushes references[index]
    Missing,    // an argument left out
    Call,       // calls functions[index] with `count` arguments from the stack
    Add, Subtract, Multiply, Divide, Power, Join,
    Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual,
    Negate, Plus, Percent,
};

struct Step
{
    Op op = Op::Constant;
    // A call whose result is an argument of another call as it stands (not inside brackets or an
    // operation): a function that gives a block gives it whole there (SUM(MMULT(A1:A2,B1))).
    bool whole = false;
    quint16 count = 0;  // a call's arguments
    int index = 0;      // into constants, references or functions
};

struct Program
{
    std::vector<Step> steps;
    std::vector<Value> constants;        // numbers, texts, truth values, errors written in it
    std::vector<CellRange> references;   // every reference to this sheet, in the order written
    std::vector<const FunctionInfo*> functions;  // nullptr: a name no function has (#NAME?)
    // It calls NOW or TODAY, whose value changes with the clock: it calculates again with every
    // change of the sheet.
    bool readsTheClock = false;
    // The error the whole formula shows instead of a value: #NAME? for one that cannot be read,
    // #VALUE! for one past the bounds or with a wrong number of arguments, #NUM! for a number
    // past the largest.
    std::optional<Error> error;
};

// Reads `formula` (without its leading '='), written in `syntax`, in a sheet named `sheetName`
// ("Sheet1!A1" and "'Sheet1'!A1" name it, in any case). White space between the parts is
// passed over, a line break at the end too. Linear in the formula's length.
Program compile(QStringView formula, QStringView sheetName, const Syntax& syntax);

} // namespace formula
