// The worksheet over the formula engine: inputs, formulas, aggregates, recalculation and errors.
#include "tools/sheet/Sheet.h"

#include <QElapsedTimer>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using sheet::CellPos;

// Columns run from A to IV (indices 0 to 255) and rows from 1 to 262144. Positions are zero-based
// {row, column}, so {19, 9} is column J, row 20.
TEST(SheetAddresses, ColumnNamesAndReferences)
{
    EXPECT_EQ(sheet::columnName(0), QStringLiteral("A"));
    EXPECT_EQ(sheet::columnName(25), QStringLiteral("Z"));
    // Bijective base 26: 25 is "Z" and 26 wraps to "AA". "IV" is 9 * 26 + 22 = 256 in letter
    // values, which is index 255.
    EXPECT_EQ(sheet::columnName(26), QStringLiteral("AA"));
    EXPECT_EQ(sheet::columnName(255), QStringLiteral("IV"));
    EXPECT_EQ(sheet::addressText({19, 9}), QStringLiteral("J20"));
    EXPECT_EQ(sheet::addressText({262143, 255}), QStringLiteral("IV262144"));
    // parseAddress ignores case and surrounding spaces, and takes at most one "$" before the
    // column and one before the row. It rejects a column past IV, row 0, a row past 262144, a row
    // with too many digits, trailing letters, a doubled "$", a digit first, a missing row, empty
    // text and a non-ASCII letter.
    const struct
    {
        const char* text;
        std::optional<CellPos> pos;
    } addresses[] = {
        {"$b$3", CellPos{2, 1}},        {" A1 ", CellPos{0, 0}},       {"IV262144", CellPos{262143, 255}},
        {"IW1", std::nullopt},          {"A0", std::nullopt},          {"A262145", std::nullopt},
        {"A12345678", std::nullopt},    {"ABCD1", std::nullopt},       {"A1B", std::nullopt},
        {"$$A1", std::nullopt},         {"A$$1", std::nullopt},        {"1A", std::nullopt},
        {"A", std::nullopt},            {"", std::nullopt},            {"\xc3\x84" "1", std::nullopt},
    };
    for (const auto& a : addresses)
        EXPECT_EQ(sheet::parseAddress(QString::fromUtf8(a.text)), a.pos) << a.text;
    // parseRange orders the corners so that first is the top-left, whatever order they are typed
    // in: "C5:A1" gives {0,0} to {4,2}. A single cell is a one-cell range. A sheet prefix,
    // optionally quoted and compared without case, is taken only if it names the sheet given as
    // the second argument. Arithmetic, a third corner, another sheet or a missing corner gives
    // nullopt.
    const struct
    {
        const char* text;
        std::optional<CellPos> first, last;
    } ranges[] = {
        {"Sheet1!C5:A1", CellPos{0, 0}, CellPos{4, 2}},
        {"'sheet1'!B2", CellPos{1, 1}, CellPos{1, 1}},
        {" $A$1 : B2 ", CellPos{0, 0}, CellPos{1, 1}},
        {"A1+1", std::nullopt, std::nullopt},
        {"A1:B2:C3", std::nullopt, std::nullopt},
        {"Other!A1", std::nullopt, std::nullopt},
        {"Sheet1!", std::nullopt, std::nullopt},
        {"A1:", std::nullopt, std::nullopt},
    };
    for (const auto& r : ranges) {
        const auto range = sheet::parseRange(QString::fromUtf8(r.text), QStringLiteral("Sheet1"));
        // ASSERT stops here, so *r.first below is only reached when the row expects a range.
        ASSERT_EQ(range.has_value(), r.first.has_value()) << r.text;
        if (range) {
            EXPECT_EQ(range->first, *r.first) << r.text;
            EXPECT_EQ(range->last, *r.last) << r.text;
        }
    }
}

// The sheets below with numbers that have decimals are those of a user whose decimal sign is
// '.' (the "," locale's inputs: CommaLocaleTest.cpp): the tests run in the de_DE process too.
TEST(Sheet, InputsAndTheirDisplay)
{
    // In the C locale '.' is the decimal sign and ',' groups thousands, which the decimal and
    // grouped rows rely on.
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    // Each row gives the typed input, the display and the kind it is classed as. A number past the
    // double range ("1e400") stays text, as do hexadecimal, octal, date, time, currency, fraction
    // and bracketed forms.
    struct Case
    {
        const char* input;
        const char* shown;
        Sheet::Kind kind;
    } cases[] = {
        {"12", "12", Sheet::Kind::Number},
        {"-3.25", "-3.25", Sheet::Kind::Number},
        {"1e3", "1000", Sheet::Kind::Number},
        {"hello", "hello", Sheet::Kind::Text},
        {"'12", "12", Sheet::Kind::Text},
        {"=1/3", "0.333333333333333", Sheet::Kind::Number},
        {"=\"a\"&\"b\"", "ab", Sheet::Kind::Text},
        // Typed truth values and error names are values, as a spreadsheet takes them; an
        // apostrophe keeps them texts.
        {"TRUE", "TRUE", Sheet::Kind::Boolean},
        {"false", "FALSE", Sheet::Kind::Boolean},
        {"'TRUE", "TRUE", Sheet::Kind::Text},
        {"#N/A", "#N/A", Sheet::Kind::Error},
        {"#div/0!", "#DIV/0!", Sheet::Kind::Error},
        {"'#N/A", "#N/A", Sheet::Kind::Text},
        {"TRUE1", "TRUE1", Sheet::Kind::Text},
        // A typed percent is its hundredth and shows as a percent; thousands may be grouped.
        {"8%", "8%", Sheet::Kind::Number},
        {"12.5%", "12.5%", Sheet::Kind::Number},
        {" -8 % ", "-8%", Sheet::Kind::Number},
        {"0.07%", "0.07%", Sheet::Kind::Number},
        {"1,000", "1000", Sheet::Kind::Number},
        {"1,234.5", "1234.5", Sheet::Kind::Number},
        {"-1,000,000", "-1000000", Sheet::Kind::Number},
        {"1,000%", "1000%", Sheet::Kind::Number},
        {"'8%", "8%", Sheet::Kind::Text},
        // Only groups of three, after a first of one to three digits.
        {"1,00", "1,00", Sheet::Kind::Text},
        {"1,0000", "1,0000", Sheet::Kind::Text},
        {"1234,567", "1234,567", Sheet::Kind::Text},
        {"1,000,00", "1,000,00", Sheet::Kind::Text},
        // The number boxes' hexadecimal and octal forms, dates, times, currency, fractions and
        // brackets stay texts.
        {"&H10", "&H10", Sheet::Kind::Text},
        {"&O17", "&O17", Sheet::Kind::Text},
        {"1/2/2020", "1/2/2020", Sheet::Kind::Text},
        {"12:30", "12:30", Sheet::Kind::Text},
        {"$5", "$5", Sheet::Kind::Text},
        {"1 1/2", "1 1/2", Sheet::Kind::Text},
        {"(5)", "(5)", Sheet::Kind::Text},
        {"5%%", "5%%", Sheet::Kind::Text},
        {"1e400", "1e400", Sheet::Kind::Text},
    };
    // Every case reuses C3, whose position is {2, 2}, so each setInput replaces the previous
    // input. input() must return exactly what was typed, including a leading apostrophe or the
    // spaces around " -8 % ", which the display drops.
    for (const Case& c : cases) {
        s.setInput(QStringLiteral("C3"), QString::fromLatin1(c.input));
        EXPECT_EQ(s.display(QStringLiteral("C3")), QString::fromLatin1(c.shown)) << c.input;
        EXPECT_EQ(s.kind({2, 2}), c.kind) << c.input;
        EXPECT_EQ(s.input({2, 2}), QString::fromLatin1(c.input));
    }
    // An empty input empties the cell. inputCount() falls to 0 because C3 was the only cell ever
    // set.
    s.setInput(QStringLiteral("C3"), QString());
    EXPECT_EQ(s.kind({2, 2}), Sheet::Kind::Empty);
    EXPECT_EQ(s.inputCount(), 0);
}

// Formulas over a typed percent and grouped thousands, and texts read as numbers by the same
// rule; the values are Gnumeric's (SheetPeerTest checks them against it).
TEST(Sheet, PercentsAndGroupedThousandsInFormulas)
{
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    // B1 is 0.08 and is marked as a percent. B3 stays text because the hex form is not a number.
    // B4 is 0.04, for the criteria rows below.
    s.setInput(QStringLiteral("B1"), QStringLiteral("8%"));
    s.setInput(QStringLiteral("B2"), QStringLiteral("1,000"));
    s.setInput(QStringLiteral("B3"), QStringLiteral("&H10"));
    s.setInput(QStringLiteral("B4"), QStringLiteral("4%"));
    // Worked: B2/B1 = 1000 / 0.08 = 12500. ">5%" makes SUMIF add B1 and B2 (0.08 + 1000 = 1000.08)
    // and skip B4. "<=8%" makes COUNTIF count B1 and B4; B3 is text. Texts convert by the
    // typed-input rule: "50%" and "1,000" convert, while "1,00" and the hex and octal forms give
    // "#VALUE!". COUNTIF matches "&H10" as the text in B3, not as 16.
    const struct
    {
        const char* formula;
        const char* shown;
    } cases[] = {
        {"=B1*2", "0.16"},
        {"=NPV(B1,-1000,400,400,400)", "28.5544397214366"},
        {"=B2/B1", "12500"},
        {"=B1&\"\"", "0.08"},  // a percent joined to a text is its number
        {"=B3+0", "#VALUE!"},
        {"=VALUE(\"50%\")", "0.5"},
        {"=\"5%\"+1", "1.05"},
        {"=SUMIF(B1:B9,\">5%\")", "1000.08"},
        {"=COUNTIF(B1:B9,\"<=8%\")", "2"},
        {"=VALUE(\"1,234.5\")", "1234.5"},
        {"=\"1,000\"*2", "2000"},
        {"=VALUE(\"1,00\")", "#VALUE!"},
        {"=\"&H10\"+0", "#VALUE!"},
        {"=VALUE(\"&HFF\")", "#VALUE!"},
        {"=VALUE(\"&O17\")", "#VALUE!"},
        {"=COUNTIF(B1:B9,\"&H10\")", "1"},  // the text itself
        {"=COUNTIF(B1:B9,\"16\")", "0"},
    };
    // C1 is {0, 2}. Whatever a formula computes, even from percent cells, isPercent stays false
    // for it.
    for (const auto& c : cases) {
        s.setInput(QStringLiteral("C1"), QString::fromLatin1(c.formula));
        EXPECT_EQ(s.display(QStringLiteral("C1")), QString::fromLatin1(c.shown)) << c.formula;
        EXPECT_FALSE(s.isPercent({0, 2})) << c.formula << ": a formula's number shows as a number";
    }
    EXPECT_TRUE(s.isPercent({0, 1}));
    // B2's grouped thousands give a plain number: grouping is not kept as a display mark, unlike
    // the percent.
    EXPECT_FALSE(s.isPercent({1, 1}));
    // A percent typed over by a plain number shows plain again.
    s.setInput(QStringLiteral("B1"), QStringLiteral("8"));
    EXPECT_EQ(s.display(QStringLiteral("B1")), QStringLiteral("8"));
    EXPECT_FALSE(s.isPercent({0, 1}));
}

TEST(Sheet, FormulasTable)
{
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    // A1 to A3 hold 1, 2 and 3.5. A4 is text, A5 is left empty and A6 is #DIV/0!, so ranges over
    // A1:A5 and A1:A6 meet text, a blank and an error.
    s.setInput(QStringLiteral("A1"), QStringLiteral("1"));
    s.setInput(QStringLiteral("A2"), QStringLiteral("2"));
    s.setInput(QStringLiteral("A3"), QStringLiteral("3.5"));
    s.setInput(QStringLiteral("A4"), QStringLiteral("text"));
    s.setInput(QStringLiteral("A6"), QStringLiteral("=1/0"));
    // Worked: A1+A2*A3-2^2 = 1 + 7 - 4 = 4. AVERAGE(A1:A5) = 6.5 / 3. COUNT(A1:A6, 7) counts three
    // numbers plus the literal 7. MAX(A1, MIN(A2:A3)*10, -4) = MAX(1, 20, -4) = 20. C10 lies
    // inside C1:C20, so those ranges read the formula's own cell and give #REF!.
    struct Case
    {
        const char* name;
        const char* formula;
        const char* shown;
    } cases[] = {
        {"sum of a range", "=SUM(A1:A3)", "6.5"},
        {"arithmetic and precedence", "=A1+A2*A3-2^2", "4"},
        {"reference to an empty cell", "=Z99+1", "1"},
        {"average skips texts and blanks", "=AVERAGE(A1:A5)", "2.16666666666667"},
        {"min", "=MIN(A1:A5)", "1"},
        {"max", "=MAX(A1:A5)", "3.5"},
        {"count counts numbers only", "=COUNT(A1:A9)", "3"},
        {"count passes errors over", "=COUNT(A1:A6, 7)", "4"},
        {"lower-case names", "=max(a1:a3)+min(a2,a3)", "5.5"},
        {"nested aggregates", "=MAX(A1, MIN(A2:A3) * 10, -4)", "20"},
        {"expressions inside an aggregate", "=MAX(A1*2, A2-5, A3/7)", "2"},
        {"aggregate inside engine functions", "=IF(COUNT(A1:A3)=3, SUM(A1:A2), 0)", "3"},
        {"division by zero", "=1/0", "#DIV/0!"},
        {"an error in a range passes on", "=MAX(A1:A6)", "#DIV/0!"},
        {"average of nothing", "=AVERAGE(B1:B9)", "#DIV/0!"},
        {"min of nothing is 0", "=MIN(B1:B9)", "0"},
        {"unknown function", "=NOSUCH(1)", "#NAME?"},
        {"IF without its else", "=IF(1,2)", "2"},
        {"IF alone", "=IF(1)", "TRUE"},
        {"wrong number of arguments", "=IF(1,2,3,4)", "#VALUE!"},
        {"square root", "=SQRT(4)", "2"},
        {"function the sheet lacks", "=SUBTOTAL(109,A1:A3)", "#NAME?"},
        {"unfinished formula", "=SUM(", "#NAME?"},
        {"unclosed range call", "=MIN(B1:B3", "#NAME?"},
        {"two equals signs", "==1", "#NAME?"},
        {"column joined to a cell", "=SUM(A:C8576)", "#NAME?"},
        {"three corners", "=SUM(A1:B2:C3)", "#NAME?"},
        {"a lone fixed row", "=SUM($22144)", "#NAME?"},
        {"lone apostrophe", "='", "#NAME?"},
        {"apostrophe after a sum", "=1+2+3+4+5+6+7+8+9+10'", "#NAME?"},
        {"quoted own sheet", "='Sheet1'!A2*2", "4"},
        {"text in arithmetic", "=A4+1", "#VALUE!"},
        {"a bare range in another row", "=A1:A3", "#VALUE!"},
        {"own cell in its range", "=MAX(C1:C20)", "#REF!"},
        {"overflow", "=1E+308*10", "#NUM!"},
        {"just below overflow", "=1E+307*10", "1E+308"},
        {"own cell in an inner aggregate", "=MAX(1, MIN(C1:C20) * 10)", "#REF!"},
    };
    // All rows reuse C10, each replacing the last formula.
    for (const Case& c : cases) {
        s.setInput(QStringLiteral("C10"), QString::fromLatin1(c.formula));
        EXPECT_EQ(s.display(QStringLiteral("C10")), QString::fromLatin1(c.shown)) << c.name;
    }
    // {9, 2} is C10. The last row left it #REF!, which is an error kind.
    EXPECT_EQ(s.kind({9, 2}), Sheet::Kind::Error);
    EXPECT_EQ(s.display(QStringLiteral("A1")), QStringLiteral("1")) << "the sheet goes on calculating";
}

// A number in exponent form is the number it writes, in every locale, wherever it stands in a
// formula; the same letters and digits in a text, a reference or a name stay what they are.
TEST(Sheet, NumbersInExponentForm)
{
    // The C locale; the comment above claims the same results in every locale.
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    // E1 to E3 hold 1, 2 and 7, and AE3 holds 5. "E3" after a number is thus both an exponent
    // look-alike and a real reference.
    s.setInput(QStringLiteral("E1"), QStringLiteral("1"));
    s.setInput(QStringLiteral("E2"), QStringLiteral("2"));
    s.setInput(QStringLiteral("E3"), QStringLiteral("7"));
    s.setInput(QStringLiteral("AE3"), QStringLiteral("5"));
    // Worked: 1E3+E3 = 1000 + 7 = 1007. $E$3*1E1+AE3 = 70 + 5 = 75. SUM(1E1,E1:E3) = 10 + 10 = 20.
    // 0012E002 = 12 * 100 = 1200. 0.0001E313 is 1E309, past the largest double, so it is #NUM!
    // even though its mantissa is small.
    const struct
    {
        const char* formula;
        const char* shown;
        Sheet::Kind kind;
    } cases[] = {
        {"=1E3", "1000", Sheet::Kind::Number},
        {"=1e3", "1000", Sheet::Kind::Number},
        {"=1.5E-3", "0.0015", Sheet::Kind::Number},
        {"=2E+10*2", "40000000000", Sheet::Kind::Number},
        {"=1/1E9", "0.000000001", Sheet::Kind::Number},
        {"=-1E3", "-1000", Sheet::Kind::Number},
        {"=5.E1 + 2.50e-1", "50.25", Sheet::Kind::Number},
        {"=0012E002", "1200", Sheet::Kind::Number},
        {"=1E3+E3", "1007", Sheet::Kind::Number},
        {"=E3+1E3", "1007", Sheet::Kind::Number},
        {"=$E$3*1E1+AE3", "75", Sheet::Kind::Number},
        {"=Sheet1!E3*1e1", "70", Sheet::Kind::Number},
        {"=SUM(E1:E3)", "10", Sheet::Kind::Number},
        {"=SUM(1E1,E1:E3)", "20", Sheet::Kind::Number},
        {"=MAX(1E3, 2E3*E1)", "2000", Sheet::Kind::Number},
        {"=IF(1E3>999,1E-3,0)", "0.001", Sheet::Kind::Number},
        {"=\"1E3\"", "1E3", Sheet::Kind::Text},
        {"=LEN(\"1E3\")", "3", Sheet::Kind::Number},
        {"=1E3&\"\"", "1000", Sheet::Kind::Text},
        {"=1E308", "1E+308", Sheet::Kind::Number},
        {"=1E308*10", "#NUM!", Sheet::Kind::Error},
        {"=1E-300*1E300", "1", Sheet::Kind::Number},
        {"=1E-400", "0", Sheet::Kind::Number},  // below the smallest number: 0, as "0.000...1"
        {"=0E99999", "0", Sheet::Kind::Number},
        {"=1E309", "#NUM!", Sheet::Kind::Error},
        {"=-1E309", "#NUM!", Sheet::Kind::Error},
        {"=IF(1,2,1E309)", "#NUM!", Sheet::Kind::Error},  // a number past the largest anywhere
        {"=0.0001E313", "#NUM!", Sheet::Kind::Error},
        {"=.5E2", "50", Sheet::Kind::Number},
        // No number with or without the exponent: an error.
        {"=1E3A", "#NAME?", Sheet::Kind::Error},
        {"=1E", "#NAME?", Sheet::Kind::Error},
        {"=1E3:E5", "#NAME?", Sheet::Kind::Error},
        {"=1E3(2)", "#NAME?", Sheet::Kind::Error},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromLatin1(c.formula);
        // C10 is {9, 2}. The kind and the kept input are checked along with the display.
        s.setInput(QStringLiteral("C10"), typed);
        EXPECT_EQ(s.display(QStringLiteral("C10")), QString::fromLatin1(c.shown)) << c.formula;
        EXPECT_EQ(s.kind({9, 2}), c.kind) << c.formula;
        EXPECT_EQ(s.input({9, 2}), typed) << "the cell keeps what was typed";
    }
    // A plain number past the largest is the same error.
    s.setInput(QStringLiteral("C10"), QStringLiteral("=IF(1,2,1%1)").arg(QString(309, QLatin1Char('0'))));
    EXPECT_EQ(s.display(QStringLiteral("C10")), QStringLiteral("#NUM!"));
}

// The number a formula gets is exactly the double its text denotes, from the largest to the
// smallest, each written as the shortest text that reads back as it and as 17 digits.
TEST(Sheet, NumbersInExponentFormAreExact)
{
    // The C locale, since the literals come from QString::number, which always writes '.'.
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    // Edge values: the largest and smallest normals, the smallest subnormal, values near the
    // normal/subnormal boundary and near 1e22 and 1e23, and 9007199254740993, which is 2^53 + 1
    // and cannot be held exactly. Each literal's double is compared with the double its printed
    // text must read back as.
    std::vector<double> values{std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(), 2.2250738585072009e-308,
                               1e308, 1e-300, 1e-310, 1.5e-3, 0.1, 1e22, 1e23, 9007199254740993.0,
                               123456789012345678.0, 1.7976931348623157e308 / 3};
    // A fixed seed gives the same values on every run.
    std::mt19937_64 random(20240611);
    while (values.size() < 300) {
        // Clearing the top bit makes every value non-negative. Random bit patterns spread over all
        // exponents, and isfinite drops infinities and NaNs.
        const quint64 bits = random() & ~(quint64(1) << 63);
        const double v = std::bit_cast<double>(bits);
        if (std::isfinite(v))
            values.push_back(v);
    }
    for (const double v : values) {
        // Each value is written in 'e' and 'E' form. One precision is the fewest digits that read
        // back to the same double, the other 17 digits after the point.
        for (const char format : {'e', 'E'}) {
            for (const int precision : {int(QLocale::FloatingPointShortest), 17}) {
                const QString literal = QString::number(v, format, precision);
                s.setInput(QStringLiteral("B2"), QLatin1Char('=') + literal);
                ASSERT_EQ(s.kind({1, 1}), Sheet::Kind::Number) << literal.toStdString();
                // The bit patterns are compared, so a result off by one unit in the last place
                // fails.
                EXPECT_EQ(std::bit_cast<quint64>(*s.number({1, 1})), std::bit_cast<quint64>(v))
                    << literal.toStdString();
            }
        }
    }
    // A negative literal goes through the unary minus.
    s.setInput(QStringLiteral("B2"), QStringLiteral("=-2.5E-7"));
    EXPECT_EQ(s.number({1, 1}), -2.5e-7);
}

// Text in arithmetic is #VALUE! in every operator, whether a cell holds it ("abc", or "2,5" left as
// text) or the formula writes it; beside "&", a comparison or as a function's argument it stays
// text, and an empty cell is still 0.
TEST(Sheet, TextInArithmeticIsAValueErrorInEveryOperator)
{
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    // B12 is 2. B14's "2,5" is not a grouped number in the C locale (groups need three digits), so
    // it stays text. B15 is a formula that yields text.
    s.setInput(QStringLiteral("B12"), QStringLiteral("2"));
    s.setInput(QStringLiteral("B13"), QStringLiteral("abc"));
    s.setInput(QStringLiteral("B14"), QStringLiteral("2,5"));
    s.setInput(QStringLiteral("B15"), QStringLiteral("=\"x\""));
    // {13, 1} is B13. The rows below depend on it being text.
    ASSERT_EQ(s.kind({13, 1}), Sheet::Kind::Text);
    // Worked: B12 * 3 + 1 = 7. The empty B99 reads as 0. SUM(B12:B13)*2 = 2 * 2 = 4 because SUM
    // skips the text. "&", a comparison or a plain reference keep the text.
    const struct { const char* formula; const char* shown; } cases[] = {
        {"=B13+1", "#VALUE!"},    {"=B13*2", "#VALUE!"},        {"=B13/2", "#VALUE!"},
        {"=2/B13", "#VALUE!"},    {"=B13-1", "#VALUE!"},        {"=1-B13", "#VALUE!"},
        {"=B13^2", "#VALUE!"},    {"=-B13", "#VALUE!"},         {"=B12*B13", "#VALUE!"},
        {"=B14*2", "#VALUE!"},    {"=B15*2", "#VALUE!"},        {"=\"abc\"*2", "#VALUE!"},
        {"=Sheet1!B13*2", "#VALUE!"}, {"=MAX(B13*2, 1)", "#VALUE!"}, {"=B12 * 3 + 1", "7"},
        {"=B99*2", "0"},          {"=B13", "abc"},              {"=B13&\"d\"", "abcd"},
        {"=IF(B13=\"abc\",1,0)", "1"}, {"=SUM(B12:B13)*2", "4"}, {"=2*B12+1", "5"},
    };
    for (const auto& c : cases) {
        s.setInput(QStringLiteral("C10"), QString::fromLatin1(c.formula));
        EXPECT_EQ(s.display(QStringLiteral("C10")), QString::fromLatin1(c.shown)) << c.formula;
        // The same when the texts are typed after the formula.
        for (const char* cell : {"B13", "B14", "B15"})
            s.setInput(QString::fromLatin1(cell), QString());
        s.setInput(QStringLiteral("B13"), QStringLiteral("abc"));
        s.setInput(QStringLiteral("B14"), QStringLiteral("2,5"));
        s.setInput(QStringLiteral("B15"), QStringLiteral("=\"x\""));
        EXPECT_EQ(s.display(QStringLiteral("C10")), QString::fromLatin1(c.shown)) << c.formula << ", texts typed after";
    }
}

TEST(Sheet, ChangesRecalculateDependentsThroughAggregates)
{
    // Only whole numbers here, so the default sheet's locale does not matter.
    Sheet s;
    s.setInput(QStringLiteral("A1"), QStringLiteral("1"));
    s.setInput(QStringLiteral("A2"), QStringLiteral("2"));
    s.setInput(QStringLiteral("B1"), QStringLiteral("=A1*10"));
    s.setInput(QStringLiteral("B2"), QStringLiteral("=A2*10"));
    s.setInput(QStringLiteral("C1"), QStringLiteral("=MAX(B1:B2)"));
    s.setInput(QStringLiteral("D1"), QStringLiteral("=C1+AVERAGE(B1:B2)"));
    // Worked: B1 = 10 and B2 = 20, so C1 = 20 and D1 = 20 + AVERAGE = 20 + 15 = 35.
    EXPECT_EQ(s.display(QStringLiteral("D1")), QStringLiteral("35"));
    // B1 becomes 50, so C1 = 50 and D1 = 50 + (50 + 20) / 2 = 85.
    s.setInput(QStringLiteral("A1"), QStringLiteral("5"));
    EXPECT_EQ(s.display(QStringLiteral("C1")), QStringLiteral("50"));
    EXPECT_EQ(s.display(QStringLiteral("D1")), QStringLiteral("85"));
    // B2 = A2*10 now reads an empty cell as 0, so D1 = 50 + 25 = 75.
    s.setInput(QStringLiteral("A2"), QString());
    EXPECT_EQ(s.display(QStringLiteral("D1")), QStringLiteral("75")) << "B2 is now 0 and counts";
    // With B2 empty, AVERAGE sees only B1, so D1 = 50 + 50 = 100.
    s.setInput(QStringLiteral("B2"), QString());
    EXPECT_EQ(s.display(QStringLiteral("D1")), QStringLiteral("100")) << "an emptied cell is skipped";
    s.setInput(QStringLiteral("B1"), QStringLiteral("=1/0"));
    EXPECT_EQ(s.display(QStringLiteral("C1")), QStringLiteral("#DIV/0!"));
    // C1 = MAX(B1:B2) with B2 still empty, so 4.
    s.setInput(QStringLiteral("B1"), QStringLiteral("4"));
    EXPECT_EQ(s.display(QStringLiteral("C1")), QStringLiteral("4")) << "fixed again";
}

TEST(Sheet, CyclesShowAnErrorAndTheSheetRecovers)
{
    Sheet s;
    // The cycle A1 to B1 to A1 shows #REF! rather than looping.
    s.setInput(QStringLiteral("A1"), QStringLiteral("=B1+1"));
    s.setInput(QStringLiteral("B1"), QStringLiteral("=A1+1"));
    EXPECT_EQ(s.display(QStringLiteral("A1")), QStringLiteral("#REF!"));
    // This cycle runs through an aggregate's range argument, not a direct reference.
    s.setInput(QStringLiteral("C1"), QStringLiteral("=MAX(C2)"));
    s.setInput(QStringLiteral("C2"), QStringLiteral("=C1+1"));
    EXPECT_EQ(s.kind({0, 2}), Sheet::Kind::Error);
    // Breaking the cycle with a value lets both cells calculate again: C1 = MAX(7).
    s.setInput(QStringLiteral("C2"), QStringLiteral("7"));
    EXPECT_EQ(s.display(QStringLiteral("C1")), QStringLiteral("7"));
    // A1 = B1 + 1 = 2, which shows that the first cycle clears too.
    s.setInput(QStringLiteral("B1"), QStringLiteral("1"));
    EXPECT_EQ(s.display(QStringLiteral("A1")), QStringLiteral("2"));
}

// Formulas made to hurt: bounded as typed, references outside the sheet,
// ranges over the whole sheet, deep MIN/MAX chains. Each cell shows an error or its value and
// the sheet goes on working.
TEST(SheetHostileFormulas, BoundsAndReferencesTable)
{
    // Repeats open depth times and closes with as many ")" as open has "(" per repeat. With
    // "MAX(MIN(", depth 2 and "A3", it gives =MAX(MIN(MAX(MIN(A3)))).
    auto nested = [](const QString& open, int depth, const QString& inner) {
        const qsizetype closing = depth * open.count(QLatin1Char('('));
        return QStringLiteral("=") + open.repeated(depth) + inner + QString(closing, QLatin1Char(')'));
    };
    // Worked: nine-character "1E-320*0+" times 910, plus "1" and "=", is 8192 characters. Each
    // subnormal term times 0 adds nothing, leaving 1. COUNTBLANK over A1:B262144 is 2 * 262144 - 3
    // filled = 524285. Over the whole sheet the range includes C10 itself, so it is #REF!. The
    // MAX/MIN chain opens two calls per repeat, kMaxNesting / 2 levels in all.
    const struct
    {
        const char* name;
        QString formula;
        const char* shown;
    } cases[] = {
        {"parentheses at the bound", nested(QStringLiteral("("), sheet::kMaxNesting, QStringLiteral("1")), "1"},
        {"parentheses past the bound", nested(QStringLiteral("("), sheet::kMaxNesting + 1, QStringLiteral("1")), "#VALUE!"},
        {"8,000 parentheses", nested(QStringLiteral("("), 8000, QStringLiteral("1")), "#VALUE!"},
        {"formula past the length bound", QStringLiteral("=") + QString(sheet::kMaxFormulaLength + 1, '1'), "#VALUE!"},
        {"longest numbers up to the length bound", QStringLiteral("=") + QStringLiteral("1E-320*0+").repeated(910) + QStringLiteral("1"), "1"},
        {"column past IV", QStringLiteral("=IW1"), "#REF!"},
        {"row past the sheet", QStringLiteral("=A262145"), "#REF!"},
        {"last cell of the sheet", QStringLiteral("=IV262144+1"), "1"},
        {"range past the sheet", QStringLiteral("=SUM(A2:XFD1048576)"), "#REF!"},
        {"whole-height sum", QStringLiteral("=SUM(A1:B262144)"), "6"},
        {"whole columns", QStringLiteral("=SUM(A:B)"), "6"},
        {"whole rows", QStringLiteral("=SUM(1:3)"), "6"},
        {"aggregate over whole columns", QStringLiteral("=MAX(A1:B262144)"), "3"},
        {"blanks of whole columns", QStringLiteral("=COUNTBLANK(A1:B262144)"), "524285"},
        {"blanks of the whole sheet, itself among them", QStringLiteral("=COUNTBLANK(A1:IV262144)"), "#REF!"},
        {"nested MIN and MAX", nested(QStringLiteral("MAX(MIN("), sheet::kMaxNesting / 4, QStringLiteral("A3")), "3"},
        {"text that looks like a reference", QStringLiteral("=\"XFD1048576\""), "XFD1048576"},
    };
    // Each case gets a new sheet with A1 to A3 = 1, 2, 3. After it, D1 must still compute 3 * 2.
    for (const auto& c : cases) {
        Sheet s;
        s.setInput(QStringLiteral("A1"), QStringLiteral("1"));
        s.setInput(QStringLiteral("A2"), QStringLiteral("2"));
        s.setInput(QStringLiteral("A3"), QStringLiteral("3"));
        s.setInput(QStringLiteral("C10"), c.formula);
        EXPECT_EQ(s.display(QStringLiteral("C10")), QString::fromLatin1(c.shown)) << c.name;
        s.setInput(QStringLiteral("D1"), QStringLiteral("=A3*2"));
        EXPECT_EQ(s.display(QStringLiteral("D1")), QStringLiteral("6")) << c.name << ": the sheet goes on";
    }
}

// A range cut to the used area still sees cells filled later, far outside it.
TEST(SheetHostileFormulas, WholeSheetRangesFollowTheUsedArea)
{
    Sheet s;
    // A1 and B1 sit left of column C, so their ranges never hold them. Worked: 5 + 7 + 1 = 13 and
    // three numbers. Emptying BZ9000 leaves 5 + 1 = 6.
    s.setInput(QStringLiteral("A1"), QStringLiteral("=SUM(C1:IV262144)"));
    s.setInput(QStringLiteral("B1"), QStringLiteral("=COUNT(C1:IV262144)"));
    s.setInput(QStringLiteral("C1"), QStringLiteral("5"));
    EXPECT_EQ(s.display(QStringLiteral("A1")), QStringLiteral("5"));
    s.setInput(QStringLiteral("BZ9000"), QStringLiteral("7"));
    s.setInput(QStringLiteral("Z5000"), QStringLiteral("1"));
    EXPECT_EQ(s.display(QStringLiteral("A1")), QStringLiteral("13"));
    EXPECT_EQ(s.display(QStringLiteral("B1")), QStringLiteral("3"));
    s.setInput(QStringLiteral("BZ9000"), QString());
    EXPECT_EQ(s.display(QStringLiteral("A1")), QStringLiteral("6"));
}

// An error stays with its cell and the cells that read it; they calculate again once the cell
// holds a value, and the rest of the sheet goes on.
TEST(SheetHostileFormulas, ErrorsStayWithTheirCellAndItsReaders)
{
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    s.setInput(QStringLiteral("A1"), QStringLiteral("2"));
    s.setInput(QStringLiteral("B1"), QStringLiteral("=A1*3"));
    s.setInput(QStringLiteral("C1"), QStringLiteral("=SQRT(-4)"));
    s.setInput(QStringLiteral("C2"), QStringLiteral("=IF(1,2,3,4)"));
    s.setInput(QStringLiteral("C3"), QStringLiteral("=NOSUCH(A1)"));
    EXPECT_EQ(s.display(QStringLiteral("C1")), QStringLiteral("#NUM!"));
    EXPECT_EQ(s.display(QStringLiteral("C2")), QStringLiteral("#VALUE!"));
    EXPECT_EQ(s.display(QStringLiteral("C3")), QStringLiteral("#NAME?"));
    s.setInput(QStringLiteral("A1"), QStringLiteral("4"));
    EXPECT_EQ(s.display(QStringLiteral("B1")), QStringLiteral("12"));
    s.setInput(QStringLiteral("D1"), QStringLiteral("=C1+1"));
    s.setInput(QStringLiteral("D2"), QStringLiteral("=C2*2"));
    s.setInput(QStringLiteral("D3"), QStringLiteral("=IFERROR(C3,A1)"));
    EXPECT_EQ(s.display(QStringLiteral("D1")), QStringLiteral("#NUM!"));
    EXPECT_EQ(s.display(QStringLiteral("D2")), QStringLiteral("#VALUE!"));
    EXPECT_EQ(s.display(QStringLiteral("D3")), QStringLiteral("4"));
    s.setInput(QStringLiteral("C1"), QStringLiteral("5"));
    EXPECT_EQ(s.display(QStringLiteral("D1")), QStringLiteral("6"));
    EXPECT_EQ(s.display(QStringLiteral("D2")), QStringLiteral("#VALUE!"));
}

// One far cell must not make a whole-sheet range cost the whole sheet: every edit of a sheet
// with a few hundred cells spread over it stays quick (the watchdog only catches the old
// minute-long hang) and the ranges see exactly the filled cells, wherever they are.
TEST(SheetHostileFormulas, FarCellsCostWhatTheyFill)
{
    QElapsedTimer watchdog;
    watchdog.start();
    Sheet s;
    // The far corner is filled first, so the used area spans the whole sheet from the start.
    s.setInput(QStringLiteral("IV262144"), QStringLiteral("7"));
    s.setInput(QStringLiteral("A1"), QStringLiteral("=SUM(B1:IV262144)"));
    s.setInput(QStringLiteral("A2"), QStringLiteral("=MAX(B1:IV262144)"));
    // Every filled cell in B:IV holds a number, so COUNTA and COUNT each count the same cells and
    // A3 is 2 * count.
    s.setInput(QStringLiteral("A3"), QStringLiteral("=COUNTA(B:IV)+COUNT(B1:IV262144)"));
    EXPECT_EQ(s.display(QStringLiteral("A1")), QStringLiteral("7"));
    double sum = 7;
    int count = 1;
    // Each k picks the row (k * 7919) mod kRows and the column 1 + (k * 31) mod (kColumns - 1).
    // The column is never A, so the formulas in A1 to A3 are never overwritten; k = 0 writes 0 to
    // B1.
    for (int k = 0; k < 300; ++k) {
        const CellPos pos{(k * 7919) % sheet::kRows, 1 + (k * 31) % (sheet::kColumns - 1)};
        // An occupied position or the far corner is skipped, so each written value is summed once.
        if (s.kind(pos) != Sheet::Kind::Empty || pos == CellPos{262143, 255})
            continue;
        s.setInput(pos, QString::number(k));
        sum += k;
        ++count;
    }
    EXPECT_EQ(s.display(QStringLiteral("A1")), QString::number(sum));
    // 299, the largest k written, is the max while the far cell holds 7.
    EXPECT_EQ(s.display(QStringLiteral("A2")), QStringLiteral("299"));
    EXPECT_EQ(s.display(QStringLiteral("A3")), QString::number(2 * count));
    s.setInput(QStringLiteral("IV262144"), QStringLiteral("1000"));
    EXPECT_EQ(s.display(QStringLiteral("A2")), QStringLiteral("1000"));
    s.setInput(QStringLiteral("IV262144"), QString());
    // Emptying the far corner drops its 7, and the ranges still see only the spread cells.
    EXPECT_EQ(s.display(QStringLiteral("A1")), QString::number(sum - 7));
    EXPECT_LT(watchdog.elapsed(), 60000);
}

// A cell's text is bounded: a chain of cells that each double the text before shows the text
// up to the bound and "#VALUE!" from there on, at once, and follows a change of its start.
TEST(SheetHostileFormulas, TextsStopAtTheBound)
{
    QElapsedTimer watchdog;
    watchdog.start();
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    // A1 holds 1000 characters and each row n up to 17 joins row n-1 to itself, so row n is 1000 *
    // 2^(n-1) long. A6 is 32000 long and A7 would be 64000.
    s.setInput(QStringLiteral("A1"), QString(1000, QLatin1Char('x')));
    for (int row = 2; row <= 17; ++row)
        s.setInput(QStringLiteral("A%1").arg(row), QStringLiteral("=A%1&A%1").arg(row - 1));
    EXPECT_EQ(s.display(QStringLiteral("A6")).size(), 32000);
    for (int row = 7; row <= 17; ++row) {
        EXPECT_EQ(s.display(QStringLiteral("A%1").arg(row)), QStringLiteral("#VALUE!")) << row;
        // Row n is at {n - 1, 0}. Every cell from A7 on reads an error, so the error passes down
        // the chain.
        EXPECT_EQ(s.kind(CellPos{row - 1, 0}), Sheet::Kind::Error) << row;
    }
    s.setInput(QStringLiteral("B1"), QStringLiteral("=CONCATENATE(A6,A6)"));
    EXPECT_EQ(s.display(QStringLiteral("B1")), QStringLiteral("#VALUE!"));
    // 32001 characters is still within the bound, while 64000 in B1 is not.
    s.setInput(QStringLiteral("B2"), QStringLiteral("=LEN(A6&\"&\")"));
    EXPECT_EQ(s.display(QStringLiteral("B2")), QStringLiteral("32001"));

    // With "ab", row n is 2^n long: A14 is 16384 and A15 would be 32768, past the bound. B1 =
    // A6&A6 is 2 * 64 = 128.
    s.setInput(QStringLiteral("A1"), QStringLiteral("ab"));
    EXPECT_EQ(s.display(QStringLiteral("A14")).size(), 1 << 14) << "short again: the chain follows";
    EXPECT_EQ(s.display(QStringLiteral("A15")), QStringLiteral("#VALUE!"));
    EXPECT_EQ(s.display(QStringLiteral("B1")).size(), 128);

    // A typed text one past the bound shows #VALUE!, but the cell keeps the input. A formula
    // reading it gets an error kind.
    const QString typed(sheet::kMaxTextLength + 1, QLatin1Char('y'));
    s.setInput(QStringLiteral("C1"), typed);
    EXPECT_EQ(s.display(QStringLiteral("C1")), QStringLiteral("#VALUE!"));
    EXPECT_EQ(s.input(CellPos{0, 2}), typed) << "what was typed is kept";
    s.setInput(QStringLiteral("C2"), QStringLiteral("=C1"));
    EXPECT_EQ(s.kind(CellPos{1, 2}), Sheet::Kind::Error);
    EXPECT_LT(watchdog.elapsed(), 60000);
}

// clear() leaves a sheet that answers every input exactly as a new sheet does, whatever the
// sheet held before: the fuzz target relies on it to reuse one sheet for every input. Among
// the histories, thousands of different texts.
TEST(Sheet, ClearLeavesANewSheet)
{
    // The mixed history covers numbers, text, a cycle (C1 and C2), a broken formula, a filled far
    // corner, a whole-sheet range, an over-long text and a whole-column average.
    std::vector<std::pair<QString, QString>> mixed;
    for (const auto& [address, input] : std::vector<std::pair<const char*, QString>>{
             {"A1", QStringLiteral("5")}, {"A2", QStringLiteral("text")}, {"B1", QStringLiteral("=A1*2")},
             {"B2", QStringLiteral("=MAX(A1:A9, MIN(B1, 3) + 1)")}, {"C1", QStringLiteral("=C2+1")},
             {"C2", QStringLiteral("=C1+1")}, {"C3", QStringLiteral("='")}, {"C4", QStringLiteral("=SQRT(4)")},
             {"IV262144", QStringLiteral("9")}, {"D1", QStringLiteral("=SUM(A1:IV262144)")},
             {"D2", QStringLiteral("=A2&A2")}, {"D3", QString(sheet::kMaxTextLength + 1, QLatin1Char('z'))},
             {"D4", QStringLiteral("=AVERAGE(B:B)")}})
        mixed.emplace_back(QString::fromLatin1(address), input);
    std::vector<std::pair<QString, QString>> manyTexts;
    // 5000 distinct texts overwrite A1 to A7 in turn; B1's formula joins a literal to one of them.
    for (int i = 0; i < 5000; ++i)
        manyTexts.emplace_back(QStringLiteral("A%1").arg(i % 7 + 1), QStringLiteral("text %1").arg(i));
    manyTexts.emplace_back(QStringLiteral("B1"), QStringLiteral("=A1&\"literal\""));
    // These inputs go to both sheets. E1 = SUM(F1:IV262144) + COUNTA(A:D) ends at 1 only if
    // nothing in the old history survived the clear. E6 joins a text that also appears among the
    // many texts.
    const std::vector<std::pair<const char*, QString>> after = {
        {"E1", QStringLiteral("=SUM(F1:IV262144)+COUNTA(A:D)")}, {"E2", QStringLiteral("=COUNT(A1:D9)")},
        {"E3", QStringLiteral("=A1&B1&C1&D2")}, {"E4", QStringLiteral("=IV262144+B2")},
        {"A1", QStringLiteral("2")}, {"E5", QStringLiteral("=MAX(A1:A3)*10")}, {"E6", QStringLiteral("=\"text 1\"&A1")}};
    for (const auto* before : {&mixed, &manyTexts}) {
        const char* history = before == &mixed ? "mixed" : "many texts";
        Sheet used;
        for (const auto& [address, input] : *before)
            used.setInput(address, input);
        // After clear() every old address must read as empty, with an empty display and the Empty
        // kind.
        used.clear();
        EXPECT_EQ(used.inputCount(), 0) << history;
        for (const auto& [address, input] : *before) {
            EXPECT_EQ(used.display(address), QString()) << history << ": " << address.toStdString();
            EXPECT_EQ(used.kind(*sheet::parseAddress(address)), Sheet::Kind::Empty) << history;
        }
        Sheet fresh;
        // After each input, every cell of the list is compared between the sheets, including cells
        // not yet set.
        for (const auto& [address, input] : after) {
            used.setInput(QString::fromLatin1(address), input);
            fresh.setInput(QString::fromLatin1(address), input);
            for (const auto& [a, i] : after) {
                const CellPos pos = *sheet::parseAddress(QString::fromLatin1(a));
                EXPECT_EQ(used.display(pos), fresh.display(pos)) << history << ": " << a << " after " << address;
                EXPECT_EQ(used.kind(pos), fresh.kind(pos)) << history << ": " << a << " after " << address;
            }
        }
        // Worked: only A1 = 2 is filled in A:D and nothing in F1:IV262144, so E1 = 0 + 1. E6 =
        // "text 1" & "2".
        EXPECT_EQ(used.display(QStringLiteral("E1")), QStringLiteral("1")) << history;
        EXPECT_EQ(used.display(QStringLiteral("E6")), QStringLiteral("text 12")) << history;
        EXPECT_EQ(used.inputCount(), fresh.inputCount()) << history;
    }
}
