#include "tools/calculator/NpvIrrArithmetic.h"

#include "platform/VbNumber.h"

#include <QStringList>
#include <cmath>

namespace npvirr {

QString numberText(double value, const QLocale& locale)
{
    return vb::userNumberText(vb::formatDouble(value), locale);
}

QString calculateFailedMessage()
{
    QStringList lines;
    for (const char* line : kCalculateFailedLines)
        lines << QString::fromLatin1(line);
    return lines.join(QLatin1Char('\n'));
}

Entry classifyEntry(const QString& text, const QLocale& locale)
{
    if (toNumber(text, locale))
        return Entry::Number;
    // The first keys of a number in the user's form: a sign, the decimal point, or both.
    const QString t = text.trimmed();
    const QString point = locale.decimalPoint();
    for (const QString& minus : {QStringLiteral("-"), locale.negativeSign()}) {
        for (const QString& unfinished : {minus, point, minus + point}) {
            if (t == unfinished)
                return Entry::Unfinished;
        }
    }
    return Entry::NotANumber;
}

std::optional<double> toNumber(const QString& text, const QLocale& locale)
{
    return vb::readUserNumber(text, locale);
}

int gridIndex(int row, int year)
{
    if (row < 0 || row >= kGridRows || year < 1 || year > kYears)
        return -1;
    // Years 1, 3, 4 and 5 run top-down from their first box; year 2 runs bottom-up from 6.
    static constexpr int kFirst[kYears] = {0, 6, 12, 18, 24};
    if (year == 2)
        return kFirst[1] + (kGridRows - 1 - row);
    return kFirst[year - 1] + row;
}

double yearReturn(int year, const std::function<QString(int index)>& gridText,
                  const QLocale& locale)
{
    // A box is read by the rule that accepted it; one still on its way to a number ("-") is 0.
    const auto box = [&](int row) {
        return toNumber(gridText(gridIndex(row, year)), locale).value_or(0.0);
    };
    double costs = 0;
    for (int row = 0; row < kProfitRow; ++row)
        costs += box(row);
    return box(kProfitRow) - costs;
}

CalculateResult calculate(const std::array<QString, kPeriods>& cashFlowTexts,
                          const QString& costOfCapitalText, const QLocale& locale)
{
    CalculateResult result;
    std::array<double, kPeriods> flows{};
    for (int i = 0; i < kPeriods; ++i) {
        const auto v = toNumber(cashFlowTexts[static_cast<std::size_t>(i)], locale);
        if (!v) {
            result.failed = true;
            return result;
        }
        flows[static_cast<std::size_t>(i)] = *v;
    }
    const auto rate = irr(flows);
    if (!rate || !std::isfinite(*rate * 100)) {
        result.failed = true;
        return result;
    }
    // The rate is only determined to about 1e-15: 13 significant digits drop the noise (10 rather
    // than 9.99999999999998 for -100 and 110).
    result.irrText = numberText(QString::number(*rate * 100, 'g', 13).toDouble(), locale);
    const auto capital = toNumber(costOfCapitalText, locale);
    const auto value = capital ? npv(*capital / 100, flows) : std::nullopt;
    if (!value) {
        result.failed = true;
        return result;
    }
    result.npvText = numberText(*value, locale);
    return result;
}

} // namespace npvirr
