// Functions are found by name in any case; any other name has none (the sheet shows #NAME?).
#include "formula/Functions.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(FunctionNames, EveryFunctionIsFoundInAnyCase)
{
    // Every name the function table must know, split on single spaces.
    const QStringList names = QStringLiteral(
        "SUM AVERAGE MIN MAX COUNT COUNTA IF INT LEN LEFT CONCATENATE MMULT NOW PI ABS ROUND ROUNDUP "
        "ROUNDDOWN MOD SQRT POWER PRODUCT SUMIF COUNTIF COUNTBLANK AND OR NOT TRUE FALSE IFERROR "
        "ISBLANK ISNUMBER ISTEXT ISERROR RIGHT MID UPPER LOWER TRIM VALUE TODAY VLOOKUP NPV IRR PMT")
                                  .split(u' ');
    // The count catches a name dropped or an empty entry made by a doubled space.
    ASSERT_EQ(names.size(), 46);
    for (const QString& name : names) {
        // Each name is tried as listed, all lower case, and capitalised, such as "Sum".
        for (const QString& written : {name, name.toLower(), name.left(1) + name.mid(1).toLower()}) {
            const formula::FunctionInfo* f = formula::findFunction(written);
            ASSERT_NE(f, nullptr) << written.toStdString();
            // Whatever case was asked, the found entry reports its upper-case name.
            EXPECT_EQ(QString::fromLatin1(f->name), name);
            EXPECT_LE(f->minArgs, f->maxArgs) << f->name;
            EXPECT_NE(f->call, nullptr) << f->name;
        }
    }
}

TEST(FunctionNames, OtherNamesHaveNoFunction)
{
    // Near misses: the empty name, prefixes and extensions of real names, names with spaces, and
    // non-ASCII letters.
    for (const char16_t* name : {u"", u"S", u"SU", u"SUMX", u"SUM ", u" SUM", u"SUBTOTAL", u"WAIT", u"A",
                                 u"ZZZ", u"ÄND", u"SUM\u0130", u"ISBLANKS", u"VLOOKU"})
        EXPECT_EQ(formula::findFunction(QStringView(name)), nullptr)
            << QString::fromUtf16(name).toStdString();
}

TEST(FunctionNames, ArgumentCountsAreGnumerics)
{
    // Gnumeric takes IF with 1 to 3 arguments, SUM() and the other lists with none at all.
    const struct
    {
        const char* name;
        // kAnyCount marks lists that take any number of arguments.
        int minArgs, maxArgs;
    } counts[] = {{"IF", 1, 3},       {"SUM", 0, formula::kAnyCount}, {"AND", 0, formula::kAnyCount},
                  {"NPV", 0, formula::kAnyCount}, {"LEFT", 1, 2}, {"MID", 3, 3}, {"ROUND", 1, 2},
                  {"SUMIF", 2, 3},    {"COUNTIF", 2, 2},  {"COUNTBLANK", 1, 1}, {"VLOOKUP", 3, 4},
                  {"IRR", 1, 2},      {"PMT", 3, 5},      {"MMULT", 2, 2},      {"NOW", 0, 0},
                  {"IFERROR", 2, 2}};
    // Each expected range must match the entry exactly.
    for (const auto& c : counts) {
        const formula::FunctionInfo* f = formula::findFunction(QString::fromLatin1(c.name));
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->minArgs, c.minArgs) << c.name;
        EXPECT_EQ(f->maxArgs, c.maxArgs) << c.name;
    }
}
