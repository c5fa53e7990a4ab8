#pragma once
// The arithmetic of the NPV/IRR calculator, without widgets: net present value, internal rate of
// return, the number test of its input boxes, the value-chain grid's box numbering and the
// returns derived from it, and the whole "Calculate" step with its partial results.
#include "formula/Finance.h"
#include "platform/VbNumber.h"

#include <QLocale>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <span>

namespace npvirr {

constexpr int kPeriods = 6;    // the investment now and the returns of years 1 to 5
constexpr int kYears = 5;
constexpr int kGridRows = 6;   // five cost centres, then the profit row
constexpr int kProfitRow = 5;
constexpr int kGridBoxes = 30;

inline constexpr const char* kNotANumber = vb::kNotANumber;
// Lines of the failure message of "Calculate", in order (an empty string is an empty line).
inline constexpr std::array<const char*, 5> kCalculateFailedLines = {
    "Something went wrong. There are two possible causes:",
    "",
    "a) Please check all your numbers and make sure that your first year investment is a negative.",
    "",
    "b) Your IRR and NPV values are below 0."};
QString calculateFailedMessage();

// Net present value and internal rate of return: the spreadsheet's arithmetic (formula/Finance.h),
// so that the calculator and the sheet's NPV and IRR give one answer.
using finance::irr;
using finance::npv;

// The number test of an input box while the user types.
enum class Entry {
    Number,      // a number as vb::readUserNumber reads it
    Unfinished,  // a lone "-", "." or "-." on the way to a number: accepted, no message
    NotANumber,  // everything else, the empty text included: the box gets the message
};
Entry classifyEntry(const QString& text, const QLocale& locale = QLocale());

// The number of a box (vb::readUserNumber: the user's decimal point, no group separators);
// nullopt when the text is no number.
std::optional<double> toNumber(const QString& text, const QLocale& locale = QLocale());

// Index of the grid box (`Text5`) of cost-centre row `row` (0 inbound logistics .. 4 service,
// 5 profit) in year `year` (1..5). Year 2 is numbered bottom-up.
int gridIndex(int row, int year);

// The return of year `year` from the grid: profit minus the five costs, each box read as
// toNumber reads it (0 for a box that holds no number yet).
double yearReturn(int year, const std::function<QString(int index)>& gridText,
                  const QLocale& locale = QLocale());

// A number as the calculator writes it into a box (a derived return, IRR, NPV): the program's
// number text with the locale's decimal separator, so "Calculate" reads it back as written.
QString numberText(double value, const QLocale& locale = QLocale());

// What "Calculate" writes. A field left empty was not reached or failed: its box keeps its text.
struct CalculateResult
{
    std::optional<QString> irrText;  // IRR in percent
    std::optional<QString> npvText;
    bool failed = false;             // the failure message is due
};
CalculateResult calculate(const std::array<QString, kPeriods>& cashFlowTexts,
                          const QString& costOfCapitalText, const QLocale& locale = QLocale());

} // namespace npvirr
