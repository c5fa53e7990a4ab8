// Every function's main cases and errors, over one small sheet. The expected values are
// Gnumeric's (1.12, ssconvert in the C locale, the same cells and formulas), its numbers rounded
// to 15 significant digits; where this sheet gives another value on purpose the row says so.
#include "formula/FakeSheet.h"

#include <gtest/gtest.h>

using formula::Value;
using formulatest::FakeSheet;

namespace {

// The cells every row reads (see FakeSheet::set for the forms).
const char* const kCells[][2] = {
    // A1:B14, conditions and the values summed beside them.
    {"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"A4", "apple"}, {"A5", "Apple pie"}, {"A6", "TRUE"},
    {"A7", "=\"\""}, {"A8", "=\"2\""}, {"A9", "banana"}, {"A10", "a*c"}, {"A11", "=1/0"},
    {"A12", "2.5"}, {"A13", "a?c"}, {"A14", "abc"},
    {"B1", "10"}, {"B2", "20"}, {"B3", "30"}, {"B4", "40"}, {"B5", "50"}, {"B6", "60"}, {"B7", "70"},
    {"B8", "80"}, {"B9", "90"}, {"B10", "100"}, {"B11", "110"}, {"B12", "120"}, {"B13", "130"},
    {"B14", "140"},
    // C1:C6, a value of each kind.
    {"C1", "x"}, {"C2", "TRUE"}, {"C3", "=NA()"}, {"C4", "=\"TRUE\""}, {"C5", "-5"}, {"C6", "0"},
    // D1:D6, cash flows.
    {"D1", "-100"}, {"D2", "50"}, {"D3", "40"}, {"D4", "30"}, {"D5", "20"}, {"D6", "10"},
    // E1:F6, a lookup table sorted upwards within each kind.
    {"E1", "1"}, {"E2", "3"}, {"E3", "5"}, {"E4", "7"}, {"E5", "apple"}, {"E6", "Banana"},
    {"F1", "one"}, {"F2", "three"}, {"F3", "five"}, {"F4", "seven"}, {"F5", "=1/0"}, {"F6", "yellow"},
    // G1:H4, a lookup column that is not sorted.
    {"G1", "30"}, {"G2", "10"}, {"G3", "20"}, {"G4", "5"},
    {"H1", "g1"}, {"H2", "g2"}, {"H3", "g3"}, {"H4", "g4"},
    // I1:J2, a matrix; I3:J3 its errors.
    {"I1", "1"}, {"I2", "2"}, {"J1", "3"}, {"J2", "4"}, {"I3", "=1/0"}, {"J3", "=NA()"},
    // K1:K4, texts and numbers for the text functions.
    {"K1", "Müller"}, {"K2", "1234567"}, {"K3", "0.25"}, {"K4", "=\"  a   b  \""},
    // L1:M4, a sorted lookup table with a key twice.
    {"L1", "1"}, {"L2", "2"}, {"L3", "2"}, {"L4", "3"}, {"M1", "10"}, {"M2", "20"}, {"M3", "30"}, {"M4", "40"},
    // N1:N3, cash flows with two rates of return, 10% and 20%; N4:N5, texts with "~".
    {"N1", "-100"}, {"N2", "230"}, {"N3", "-132"}, {"N4", "a~b"}, {"N5", "a~c"},
};

struct Case
{
    const char* call;
    const char* expected;  // see formulatest::describe; a number to 15 significant digits
};

const Case kAggregates[] = {
    {"SUM(1,2)", "3"},
    {"SUM(\"3\",TRUE,4)", "4"},  // texts and truth values given directly are passed over too
    {"SUM(I1:J2)", "10"},
    {"SUM(A1:B14)", "#DIV/0!"},
    {"SUM(C1:C6)", "#N/A"},
    {"SUM(C1:C2,C5)", "-5"},
    {"SUM(A1:A3,#DIV/0!)", "#DIV/0!"},
    {"SUM(1,,2)", "3"},
    {"SUM()", "0"},
    {"SUM(Z1:Z9)", "0"},
    {"SUM(1E308,1E308,-1E308)", "1E308"},  // summed in extended precision
    {"SUM(1E308,1E308)", "#NUM!"},  // Gnumeric: 2E+308, past the largest number here
    {"AVERAGE(A1:A3)", "2"},
    {"AVERAGE(C1:C2,C5,\"x\")", "-5"},
    {"AVERAGE(1,,2)", "1.5"},
    {"AVERAGE(C1)", "#DIV/0!"},
    {"AVERAGE()", "#DIV/0!"},
    {"AVERAGE(A1:A12)", "#DIV/0!"},
    {"MIN(A1:A3,-1)", "-1"},
    {"MIN(\"-3\",4)", "4"},
    {"MIN(C1:C2)", "0"},
    {"MIN(C5:C6,C3)", "#N/A"},
    {"MAX(A1:A3,A12)", "3"},
    {"MAX(-1,TRUE)", "-1"},
    {"MAX(Z1:Z9)", "0"},
    {"MAX(-1,,-2)", "-1"},
    {"COUNT(A1:B14)", "18"},
    {"COUNT(\"3\",TRUE,4,\"x\")", "1"},
    {"COUNT(1,,2)", "2"},
    {"COUNT(#DIV/0!)", "0"},
    {"COUNTA(A1:A14)", "14"},
    {"COUNTA(1,\"\",TRUE,#N/A)", "4"},
    {"COUNTA(1,,2)", "2"},
    {"COUNTA(Z1:Z9)", "0"},
    {"PRODUCT(I1:J2)", "24"},
    {"PRODUCT(\"3\",4)", "4"},
    {"PRODUCT(2,,3)", "6"},
    {"PRODUCT(C1)", "0"},
    {"PRODUCT()", "0"},
    {"PRODUCT(1E200,1E200,1E-200)", "1E200"},
    {"PRODUCT(A1:A14)", "#DIV/0!"},
};

const Case kNumbers[] = {
    {"INT(-2.5)", "-3"},
    {"INT(2.5)", "2"},
    {"INT(\"3.7\")", "3"},
    {"INT(\"250%\")", "2"},
    {"INT(\"1,234.5\")", "1234"},
    {"INT(\"&H10\")", "#VALUE!"},
    {"INT(C2)", "1"},
    {"INT(Z1)", "0"},
    {"INT(C1)", "#VALUE!"},
    {"INT(A1:A2)", "#VALUE!"},
    {"INT(#N/A)", "#N/A"},
    {"INT(1E300)", "1E300"},
    {"INT(1234567890123456.75)", "1234567890123456"},  // past the 15th digit: the double's own
    {"INT(-1234567890123456.75)", "-1234567890123457"},
    {"ROUND(1234567890123456.75,0)", "1234567890123457"},
    {"ROUNDDOWN(0.30000000000000004,16)", "0.3"},
    {"INT(20.999999999999996)", "21"},  // 0.7*3*10 shows 21; Gnumeric: 21 for that, 20 for this literal
    {"ABS(-3)", "3"},
    {"ABS(\"-2\")", "2"},
    {"ABS(A7)", "#VALUE!"},
    {"ROUND(2.675,2)", "2.68"},
    {"ROUND(-2.5,0)", "-3"},
    {"ROUND(1234.5,-2)", "1200"},
    {"ROUND(2.5)", "3"},
    {"ROUND(1.005,2)", "1.01"},
    {"ROUND(0.285,2)", "0.29"},
    {"ROUND(2.5,0.9)", "3"},
    {"ROUND(2.55,1.9)", "2.6"},
    {"ROUND(2.55,-0.5)", "3"},
    {"ROUND(5,-1)", "10"},
    {"ROUND(-15,-1)", "-20"},
    {"ROUND(-0.4,0)", "0"},
    {"ROUND(1E300,-310)", "0"},
    {"ROUND(123.456,400)", "123.456"},
    {"ROUND(0.3333333333333333,15)", "0.333333333333333"},
    {"ROUND(999.5,0)", "1000"},
    {"ROUND(1.7976931348623157E308,-308)", "#NUM!"},  // Gnumeric: 2E+308
    {"ROUND(C1,1)", "#VALUE!"},
    {"ROUND(1,C1)", "#VALUE!"},
    {"ROUND(A11,C1)", "#DIV/0!"},
    {"ROUND(C1,A11)", "#VALUE!"},
    {"ROUNDUP(1.21,1)", "1.3"},
    {"ROUNDUP(-1.21,1)", "-1.3"},
    {"ROUNDUP(1.2,1)", "1.2"},
    {"ROUNDUP(3.2)", "4"},
    {"ROUNDUP(1234,-2)", "1300"},
    {"ROUNDUP(-0.1,0)", "-1"},
    {"ROUNDUP(3.3000000000000003,1)", "3.3"},  // 1.1*3; Gnumeric: 3.3 for that, 3.4 for this literal
    {"ROUNDUP(9.99,1)", "10"},
    {"ROUNDDOWN(1.29,1)", "1.2"},
    {"ROUNDDOWN(-1.29,1)", "-1.2"},
    {"ROUNDDOWN(2.675,2)", "2.67"},
    {"ROUNDDOWN(1234,-2)", "1200"},
    {"ROUNDDOWN(-0.1,0)", "0"},
    {"ROUNDDOWN(2.0999999999999996,1)", "2.1"},  // 0.7*3; Gnumeric: 2.1 for that, 2 for this literal
    {"ROUNDDOWN(3.7)", "3"},
    {"MOD(-7,3)", "2"},
    {"MOD(7,-3)", "-2"},
    {"MOD(1,0)", "#DIV/0!"},
    {"MOD(5.5,2)", "1.5"},
    {"MOD(-5.5,2)", "0.5"},
    {"MOD(-6,3)", "0"},
    {"MOD(1E20,3)", "1"},
    {"MOD(10,0.1)", "0.1"},
    {"MOD(-0.3,0.1)", "0.1"},
    {"MOD(0.3,-0.1)", "-0.1"},
    {"MOD(1,0.1)", "0.1"},
    {"MOD(2.2,1.1)", "0"},
    {"MOD(0.3333333333333333,0.1)", "0.0333333333333333"},
    {"MOD(Z1,2)", "0"},
    {"MOD(C1,0)", "#VALUE!"},
    {"MOD(5,Z1)", "#DIV/0!"},
    {"SQRT(16)", "4"},
    {"SQRT(2)", "1.4142135623731"},
    {"SQRT(-1)", "#NUM!"},
    {"SQRT(\"4\")", "2"},
    {"SQRT(Z1)", "0"},
    {"POWER(2,10)", "1024"},
    {"POWER(2,0.5)", "1.4142135623731"},
    {"POWER(-8,3)", "-512"},
    {"POWER(0,0)", "#NUM!"},
    {"POWER(0,-1)", "#DIV/0!"},
    {"POWER(-8,0.3333333333333333)", "#NUM!"},
    {"POWER(-2,0.5)", "#NUM!"},
    {"POWER(10,400)", "#NUM!"},  // Gnumeric: 1E+400
    {"POWER(Z1,2)", "0"},
    {"POWER(2,Z1)", "1"},
    {"POWER(C1,2)", "#VALUE!"},
    {"PI()", "3.14159265358979"},
    {"MMULT(1,2)", "2"},
    {"MMULT(I1:J2,I1:J2)", "7"},
    {"MMULT(I1:J1,I1:I2)", "7"},
    {"MMULT(I1:I2,I1:J1)", "1"},
    {"MMULT(I1:J1,I1:J1)", "#VALUE!"},
    {"MMULT(\"3\",2)", "6"},
    {"MMULT(TRUE,2)", "2"},
    {"MMULT(\"x\",2)", "0"},
    {"MMULT(C1,2)", "0"},
    {"MMULT(Z1,2)", "0"},
    {"MMULT(J1:K1,I1:I2)", "3"},  // a text in a matrix is 0
    {"MMULT(I1:J2,I1:J3)", "#DIV/0!"},  // an error anywhere, before the shapes are compared
    {"MMULT(I3:J3,I1:J1)", "#DIV/0!"},
    {"MMULT(#N/A,2)", "#N/A"},
    // Given to a function that reads ranges, MMULT gives its whole product: I1:J2 squared is
    // 7 15 / 10 22. In brackets or an operation it is one value, its top-left element.
    {"SUM(MMULT(I1:J2,I1:J2))", "54"},
    {"COUNT(MMULT(I1:J2,I1:J2))", "4"},
    {"COUNTA(MMULT(I1:J2,I1:J2))", "4"},
    {"MAX(MMULT(I1:J2,I1:J2))", "22"},
    {"MIN(MMULT(I1:J2,I1:J2))", "7"},
    {"AVERAGE(MMULT(I1:J2,I1:J2))", "13.5"},
    {"PRODUCT(MMULT(I1:J2,I1:J2))", "23100"},
    {"CONCATENATE(MMULT(I1:J2,I1:J2))", "'7151022"},
    {"NPV(0.1,MMULT(I1:J2,I1:J2))", "41.2997746055597"},
    {"AND(MMULT(I1:I2,0))", "FALSE"},
    {"OR(MMULT(I1:I2,0),MMULT(I1:I2,1))", "TRUE"},
    {"IRR(MMULT(D1:D6,-1))", "0.202719693943496"},
    {"IRR(MMULT(Z1:Z2,1))", "0.1"},  // only zeros: the guess
    {"IRR(MMULT(C1:C2,1))", "#NUM!"},  // 0 and 1: a text is 0, a truth value a number
    {"SUM(MMULT(I1:I2,J1))", "9"},
    {"COUNT(MMULT(I1:I2,J1))", "2"},
    {"MAX(MMULT(I1:I2,J1))", "6"},
    {"SUM(MMULT(I1:I2,I1:J1))", "12"},
    {"SUM(MMULT(I1:I2,\"3\"))", "9"},
    {"SUM(MMULT(2,3))", "6"},
    {"MAX(MMULT(I1:I2,C1))", "0"},
    {"SUM(MMULT(C1:C2,2))", "2"},
    {"SUM(MMULT(C4:C6,2))", "-10"},
    {"MAX(MMULT(C4:C6,2))", "0"},
    {"SUM(MMULT(C1:C5,2))", "#N/A"},
    {"COUNT(MMULT(Z1:Z3,Z1))", "3"},
    {"SUM(MMULT(I1:J2,I1:J2),-54)", "0"},
    {"SUM(MMULT(MMULT(I1:J2,I1:J2),I1:I2))", "91"},
    {"MMULT(MMULT(I1:J2,I1:J2),I1:I2)", "37"},
    {"SUM((MMULT(I1:J2,I1:J2)))", "7"},
    {"SUM(MMULT(I1:J2,I1:J2)*1)", "7"},
    {"ISNUMBER(MMULT(I1:J2,I1:J2))", "TRUE"},
    {"SUM(MMULT(I1:J1,I1:J1))", "#VALUE!"},
    {"SUM(MMULT(I1:J3,I1:J2))", "#DIV/0!"},
    {"COUNT(MMULT(I3:J3,I1:J1))", "0"},
    {"MMULT(I1:I2,1E308)", "1E308"},
    {"MAX(MMULT(I1:I2,1E308))", "#NUM!"},  // Gnumeric: 2E+308, past the largest number here
};

const Case kTexts[] = {
    {"LEN(\"abc\")", "3"},
    {"LEN(K1)", "6"},
    {"LEN(\"€\")", "1"},
    {"LEN(\"a😀b\")", "3"},
    {"LEN(TRUE)", "4"},
    {"LEN(K2)", "7"},
    {"LEN(K3)", "4"},
    {"LEN(Z1)", "0"},
    {"LEN(A7)", "0"},
    {"LEN(A11)", "#DIV/0!"},
    {"LEN(A1:A2)", "#VALUE!"},
    {"LEN(-0.5)", "4"},
    {"LEFT(\"Ärger\",1)", "'Ä"},
    {"LEFT(\"abc\")", "'a"},
    {"LEFT(\"abc\",0)", "'"},
    {"LEFT(\"abc\",10)", "'abc"},
    {"LEFT(\"abc\",1.9)", "'a"},
    {"LEFT(\"abc\",\"2\")", "'ab"},
    {"LEFT(\"abc\",)", "'a"},
    {"LEFT(\"abc\",Z1)", "'a"},  // an empty cell as the count: as if left out
    {"LEFT(\"abc\",A7)", "#VALUE!"},
    {"LEFT(\"abc\",-1)", "#VALUE!"},
    {"LEFT(\"abc\",-0.5)", "#VALUE!"},
    {"LEFT(\"abc\",\"x\")", "#VALUE!"},
    {"LEFT(K2,4)", "'1234"},
    {"LEFT(TRUE,2)", "'TR"},
    {"LEFT(Z1,2)", "'"},
    {"LEFT(\"😀x\",1)", "'😀"},
    {"LEFT(A11,\"x\")", "#DIV/0!"},
    {"LEFT(\"abc\",1E10)", "'abc"},
    {"RIGHT(\"abc\")", "'c"},
    {"RIGHT(\"abc\",2)", "'bc"},
    {"RIGHT(\"abc\",0)", "'"},
    {"RIGHT(\"abc\",5)", "'abc"},
    {"RIGHT(\"abc\",2.7)", "'bc"},
    {"RIGHT(\"abc\",Z1)", "'c"},
    {"RIGHT(\"abc\",-1)", "#VALUE!"},
    {"RIGHT(\"x😀\",1)", "'😀"},
    {"MID(\"abc\",2,5)", "'bc"},
    {"MID(\"abc\",1,0)", "'"},
    {"MID(\"abc\",4,1)", "'"},
    {"MID(\"abc\",1.9,1.9)", "'a"},
    {"MID(12345,2,2)", "'23"},
    {"MID(\"abc\",1E10,1)", "'"},
    {"MID(\"abc\",2,1E10)", "'bc"},
    {"MID(\"abc\",1,)", "'"},
    {"MID(\"abc\",0,1)", "#VALUE!"},
    {"MID(\"abc\",0.5,1)", "#VALUE!"},
    {"MID(\"abc\",,1)", "#VALUE!"},
    {"MID(\"abc\",Z1,1)", "#VALUE!"},
    {"MID(\"abc\",1,-1)", "#VALUE!"},
    {"MID(\"abc\",\"x\",#DIV/0!)", "#VALUE!"},
    {"MID(\"a😀b\",2,1)", "'😀"},
    {"UPPER(\"straße\")", "'STRASSE"},
    {"UPPER(\"abc é\")", "'ABC É"},
    {"UPPER(1.5)", "'1.5"},
    {"UPPER(Z1)", "'"},
    {"UPPER(A1:A2)", "#VALUE!"},
    {"LOWER(\"ÄBC\")", "'äbc"},
    {"LOWER(TRUE)", "'true"},
    {"LOWER(\"ΣΑΣ\")", "'σας"},
    {"LOWER(C3)", "#N/A"},
    {"TRIM(\"  a   b  \")", "'a b"},
    {"TRIM(K4)", "'a b"},
    {"TRIM(\"a\tb\")", "'a\tb"},
    {"TRIM(\"\ta\t\")", "'a"},
    {"TRIM(\"a\t\tb\")", "'a\tb"},
    {"TRIM(\"a  \n  b\")", "'a b"},
    {"TRIM(\"a\u00a0 b\")", "'a\u00a0b"},  // each run of spaces keeps its first
    {"TRIM(\"\u3000b\")", "'b"},
    {"TRIM(\"\u200bb\")", "'\u200bb"},  // a zero-width space is no space
    {"TRIM(\"\vb\")", "'\vb"},
    {"TRIM(1)", "'1"},
    {"CONCATENATE(\"a\",1,TRUE)", "'a1TRUE"},
    {"CONCATENATE(\"a\",Z1,\"b\")", "'ab"},
    {"CONCATENATE(\"a\",,\"b\")", "'ab"},
    {"CONCATENATE(K1:K2)", "'Müller1234567"},
    {"CONCATENATE(C1:C2,C4:C6)", "'xTRUETRUE-50"},
    {"CONCATENATE(A12:A14,\"|\")", "'2.5a?cabc|"},
    {"CONCATENATE(A1:A14)", "#DIV/0!"},
    {"CONCATENATE(\"a\",#N/A)", "#N/A"},
    {"CONCATENATE()", "'"},
    {"VALUE(\" 12 \")", "12"},
    {"VALUE(\"1e3\")", "1000"},
    {"VALUE(\"-3\")", "-3"},
    {"VALUE(\".5\")", "0.5"},
    {"VALUE(A8)", "2"},
    {"VALUE(5)", "5"},
    {"VALUE(TRUE)", "TRUE"},
    {"VALUE(\" true\")", "TRUE"},
    {"VALUE(\"TRUE \")", "#VALUE!"},
    {"VALUE(C4)", "TRUE"},
    {"VALUE(Z1)", "(empty)"},
    {"VALUE(\"x\")", "#VALUE!"},
    {"VALUE(\"\")", "#VALUE!"},
    {"VALUE(\"1,5\")", "#VALUE!"},
    {"VALUE(\"1,234.5\")", "1234.5"},
    {"VALUE(\"-1,000,000\")", "-1000000"},
    {"VALUE(\"1,00\")", "#VALUE!"},
    {"VALUE(\"50%\")", "0.5"},
    {"VALUE(\" 12.5 % \")", "0.125"},
    {"VALUE(\"1,000%\")", "10"},
    {"VALUE(\"5%%\")", "#VALUE!"},
    {"VALUE(\"&HFF\")", "#VALUE!"},
    {"VALUE(\"&O17\")", "#VALUE!"},
    {"VALUE(\"(5)\")", "#VALUE!"},   // Gnumeric: -5; the sheet reads no brackets,
    {"VALUE(\"$5\")", "#VALUE!"},    // currency (Gnumeric: 5)
    {"VALUE(\"1/2\")", "#VALUE!"},   // or dates (Gnumeric: a day of this year)
    {"VALUE(A1:A2)", "#VALUE!"},
    {"VALUE(\"1e400\")", "#NUM!"},  // Gnumeric: 1E+400, past the largest number here
    {"VALUE(\"1e400%\")", "#NUM!"},  // Gnumeric: 1E+398
};

const Case kLogic[] = {
    {"IF(1,2,3)", "2"},
    {"IF(0,2,3)", "3"},
    {"IF(\"x\",1,2)", "2"},  // a text that is no truth value is FALSE here
    {"IF(\"TRUE\",1,2)", "1"},
    {"IF(\"false\",1,2)", "2"},
    {"IF(C4,1,2)", "1"},
    {"IF(Z1,1,2)", "2"},
    {"IF(A7,1,2)", "2"},
    {"IF(1,,2)", "0"},
    {"IF(0,1,)", "0"},
    {"IF(1,2)", "2"},
    {"IF(0,2)", "FALSE"},
    {"IF(1)", "TRUE"},
    {"IF(0)", "FALSE"},
    {"IF(A11,1,2)", "#DIV/0!"},
    {"IF(1,C3,2)", "#N/A"},
    {"IF(0,C3,2)", "2"},
    {"IF(1,A7,2)", "'"},
    {"IF(1,Z1,2)", "(empty)"},  // Gnumeric shows an empty result as 0
    {"IF(A1:A2,1,2)", "#VALUE!"},
    {"AND(1,TRUE)", "TRUE"},
    {"AND(1,0)", "FALSE"},
    {"AND(\"x\")", "#VALUE!"},
    {"AND(\"x\",1)", "TRUE"},  // texts are passed over, even "FALSE"
    {"AND(\"FALSE\",1)", "TRUE"},
    {"AND(C1)", "#VALUE!"},
    {"AND(Z1)", "#VALUE!"},
    {"AND(Z1:Z3)", "#VALUE!"},
    {"AND()", "#VALUE!"},
    {"AND(TRUE,Z1)", "TRUE"},
    {"AND(1,)", "FALSE"},  // a left-out argument is FALSE
    {"AND(A1:A3)", "TRUE"},
    {"AND(C1:C2)", "TRUE"},
    {"AND(C2:C3)", "#N/A"},
    {"AND(0,A11)", "#DIV/0!"},  // the error, though 0 settles the answer
    {"AND(A1:B14)", "#DIV/0!"},
    {"OR(0,1)", "TRUE"},
    {"OR(0,FALSE)", "FALSE"},
    {"OR(\"x\",1)", "TRUE"},
    {"OR(\"TRUE\")", "#VALUE!"},
    {"OR(C4)", "#VALUE!"},
    {"OR(Z1,Z2)", "#VALUE!"},
    {"OR(0,)", "FALSE"},
    {"OR(1,A11)", "#DIV/0!"},
    {"OR(C5:C6)", "TRUE"},
    {"NOT(1)", "FALSE"},
    {"NOT(0)", "TRUE"},
    {"NOT(\"true\")", "FALSE"},
    {"NOT(C4)", "FALSE"},
    {"NOT(Z1)", "TRUE"},
    {"NOT(\"x\")", "#VALUE!"},
    {"NOT(\"\")", "#VALUE!"},
    {"NOT(A8)", "#VALUE!"},
    {"NOT(A11)", "#DIV/0!"},
    {"NOT(A1:A2)", "#VALUE!"},
    {"NOT(A1:A1)", "FALSE"},
    {"TRUE()", "TRUE"},
    {"FALSE()", "FALSE"},
    {"IFERROR(A11,5)", "5"},
    {"IFERROR(1,5)", "1"},
    {"IFERROR(C3,\"a\")", "'a"},
    {"IFERROR(A1:A2,7)", "7"},
    {"IFERROR(#DIV/0!,A1:A2)", "#VALUE!"},
    {"IFERROR(#DIV/0!,)", "(empty)"},
    {"IFERROR(Z1,5)", "(empty)"},
    {"ISBLANK(Z1)", "TRUE"},
    {"ISBLANK(A7)", "FALSE"},
    {"ISBLANK(A1)", "FALSE"},
    {"ISBLANK(\"\")", "FALSE"},
    {"ISBLANK(Z1:Z2)", "FALSE"},
    {"ISBLANK(Z1:Z1)", "TRUE"},
    {"ISNUMBER(A1)", "TRUE"},
    {"ISNUMBER(A8)", "FALSE"},
    {"ISNUMBER(\"1\")", "FALSE"},
    {"ISNUMBER(A6)", "FALSE"},
    {"ISNUMBER(A1:A2)", "FALSE"},
    {"ISTEXT(C1)", "TRUE"},
    {"ISTEXT(A7)", "TRUE"},
    {"ISTEXT(Z1)", "FALSE"},
    {"ISTEXT(1)", "FALSE"},
    {"ISERROR(A11)", "TRUE"},
    {"ISERROR(C3)", "TRUE"},
    {"ISERROR(1)", "FALSE"},
    {"ISERROR(A1:B1)", "TRUE"},  // no cell of A1:B1 in the formula's row or column
    {"ISERROR(#NUM!)", "TRUE"},
    {"NOW()", "45000.75"},  // the sheet's clock: days since 1899-12-30, the time as the fraction
    {"TODAY()", "45000"},
};

const Case kConditions[] = {
    {"COUNTIF(A1:A14,2)", "2"},  // the number 2 and the text "2"
    {"COUNTIF(A1:A14,\"2\")", "2"},
    {"COUNTIF(A1:A14,\"=2\")", "2"},
    {"COUNTIF(A1:A14,\">1\")", "3"},  // numbers only: 2, 3, 2.5
    {"COUNTIF(A1:A14,\">=2\")", "3"},
    {"COUNTIF(A1:A14,\"<3\")", "3"},
    {"COUNTIF(A1:A14,\"> 2\")", "2"},
    {"COUNTIF(A1:A14,\"2.5\")", "1"},
    {"COUNTIF(A1:A14,\"1e0\")", "1"},
    {"COUNTIF(A1:A14,\"250%\")", "1"},
    {"COUNTIF(A1:A14,\"&H2\")", "0"},  // no number: no cell holds that text
    {"SUMIF(A1:A14,\">250%\")", "3"},
    {"SUMIF(B1:B14,\">1,000%\")", "1040"},
    {"COUNTIF(A1:A14,\"<>2\")", "#DIV/0!"},  // <> takes the error cell too
    {"COUNTIF(A1:A10,\"<>2\")", "9"},       // ... and the text "2"
    {"COUNTIF(A1:A14,\"apple\")", "1"},
    {"COUNTIF(A1:A14,\"APPLE\")", "1"},
    {"COUNTIF(A1:A14,\"app*\")", "2"},
    {"COUNTIF(A1:A14,\"*pie\")", "1"},
    {"COUNTIF(A1:A14,\"a?c\")", "3"},
    {"COUNTIF(A1:A14,\"a~?c\")", "1"},
    {"COUNTIF(A1:A14,\"a~*c\")", "1"},
    {"COUNTIF(A1:A14,\"*\")", "8"},  // every text, "" too
    {"COUNTIF(A1:A14,\"?\")", "1"},
    {"COUNTIF(A1:A14,\"?????\")", "1"},
    {"COUNTIF(A1:A14,\"=app*\")", "0"},  // with an operator, * is itself
    {"COUNTIF(A1:A14,\"a\")", "0"},
    {"COUNTIF(A1:A14,\"~a\")", "0"},
    {"COUNTIF(A1:A14,\">apple\")", "2"},
    {"COUNTIF(A1:A14,\"<b\")", "7"},
    {"COUNTIF(A1:A14,\">=apple\")", "3"},
    {"COUNTIF(A1:A14,\">a*\")", "6"},
    {"COUNTIF(A1:A14,\"\")", "1"},
    {"COUNTIF(A1:A30,\"\")", "17"},  // the empty text and 16 empty cells
    {"COUNTIF(A1:A30,\"=\")", "16"},
    {"COUNTIF(A1:A10,\"<>\")", "10"},
    {"COUNTIF(A1:A14,\"<>\")", "#DIV/0!"},
    {"COUNTIF(A1:A14,TRUE)", "1"},
    {"COUNTIF(A1:A14,\"TRUE\")", "1"},
    {"COUNTIF(A1:A14,\"=TRUE\")", "1"},
    {"COUNTIF(C1:C6,\"TRUE\")", "1"},  // not the text "TRUE"
    {"COUNTIF(A1:A14,\"#DIV/0!\")", "0"},  // an error's name is a text here
    {"COUNTIF(A1:A14,\">#N/A\")", "7"},
    {"COUNTIF(A1:A10,\"<>#DIV/0!\")", "10"},
    {"COUNTIF(A1:A14,#DIV/0!)", "#DIV/0!"},
    {"COUNTIF(A1:A14,Z1)", "0"},
    {"COUNTIF(A1:A14,\" >2\")", "0"},
    {"COUNTIF(A1:A14,\"= apple\")", "0"},
    {"COUNTIF(C5:C6,\"<2\")", "2"},
    {"COUNTIF(C5:C7,0)", "1"},  // not the empty cell
    {"COUNTIF(C1:C6,\">FALSE\")", "1"},
    {"COUNTIF(1,1)", "#VALUE!"},
    // A matrix stands where a range does: I1:J2 squared is 7 15 / 10 22.
    {"COUNTIF(MMULT(I1:J2,I1:J2),\">=10\")", "3"},
    {"COUNTIF(MMULT(I1:I2,0),0)", "2"},
    {"SUMIF(I1:J2,\">2\",MMULT(I1:J2,I1:J2))", "37"},
    {"SUMIF(MMULT(I1:J2,I1:J2),\"<20\",I1:J2)", "6"},
    {"SUMIF(MMULT(I1:J2,I1:J2),\">20\")", "22"},
    {"COUNTBLANK(MMULT(I1:I2,0))", "0"},
    {"COUNTIF(N4:N5,\"a~~b\")", "1"},  // "~~" is one "~"
    {"COUNTIF(N4:N5,\"a~b\")", "1"},   // "~" before another character is itself
    {"COUNTIF(N4:N5,\"a~?\")", "0"},
    {"COUNTIF(N4:N5,\"a~~?\")", "2"},
    {"SUMIF(A1:A14,\">1\",B1:B14)", "170"},
    {"SUMIF(A1:A14,\">1\")", "7.5"},
    {"SUMIF(A1:A14,2)", "2"},  // the text "2" is taken but is no number to add
    {"SUMIF(A1:A14,2,B1:B14)", "100"},
    {"SUMIF(A1:A14,\"apple\",B1:B14)", "40"},
    {"SUMIF(A1:A14,\"*\",B1:B14)", "700"},
    {"SUMIF(A1:A14,\"<>2\",B1:B14)", "1030"},
    {"SUMIF(A1:A20,\"\",B1:B20)", "70"},
    {"SUMIF(B1:B14,\">50\",A1:A14)", "#DIV/0!"},
    {"SUMIF(B1:B10,\">50\",A1:A10)", "0"},
    {"SUMIF(A1:A14,\"<>2\")", "#DIV/0!"},
    {"SUMIF(A1:A14,\"#DIV/0!\",B1:B14)", "0"},
    {"SUMIF(A1:A14,#DIV/0!,B1:B14)", "#DIV/0!"},
    {"SUMIF(A1:A14,2,B1:B1)", "#VALUE!"},
    {"SUMIF(A1:A14,2,B1:C14)", "#VALUE!"},
    {"SUMIF(A1:A14,2,5)", "#VALUE!"},
    {"SUMIF(1,1)", "#VALUE!"},
    {"COUNTBLANK(A1:A14)", "1"},
    {"COUNTBLANK(A1:B20)", "13"},
    {"COUNTBLANK(Z1)", "1"},
    {"COUNTBLANK(A1)", "0"},
    {"COUNTBLANK(1)", "#VALUE!"},
    {"COUNTBLANK(\"\")", "#VALUE!"},
};

const Case kLookups[] = {
    {"VLOOKUP(3,E1:F6,2,FALSE)", "'three"},
    {"VLOOKUP(4,E1:F6,2,FALSE)", "#N/A"},
    {"VLOOKUP(4,E1:F6,2)", "'three"},
    {"VLOOKUP(4,E1:F6,2,TRUE)", "'three"},
    {"VLOOKUP(4,E1:F6,2,)", "'three"},  // left out: approximate
    {"VLOOKUP(4,E1:F6,2,Z1)", "'three"},
    {"VLOOKUP(4,E1:F6,2,\"false\")", "#N/A"},
    {"VLOOKUP(7,E1:F6,2,2)", "'seven"},
    {"VLOOKUP(0,E1:F6,2)", "#N/A"},
    {"VLOOKUP(100,E1:F6,2)", "'seven"},  // the texts below are of another kind
    {"VLOOKUP(\"APPLE\",E1:F6,2,FALSE)", "#DIV/0!"},
    {"VLOOKUP(\"banana\",E1:F6,2,0)", "'yellow"},
    {"VLOOKUP(\"b?nana\",E1:F6,2,FALSE)", "'yellow"},
    {"VLOOKUP(\"ap*\",E1:F6,2,FALSE)", "#DIV/0!"},
    {"VLOOKUP(\"b\",E1:F6,2)", "#DIV/0!"},
    {"VLOOKUP(\"zzz\",E1:F6,2)", "'yellow"},
    {"VLOOKUP(\"a\",E1:F6,2)", "#N/A"},
    {"VLOOKUP(\"a~*c\",A1:B14,2,FALSE)", "100"},
    {"VLOOKUP(\"a?c\",A1:B14,2,FALSE)", "100"},
    {"VLOOKUP(\"3\",E1:F6,2,FALSE)", "#N/A"},
    {"VLOOKUP(TRUE,E1:F6,2)", "#N/A"},
    {"VLOOKUP(3,E1:F6,1.9,FALSE)", "3"},
    {"VLOOKUP(1,E1:F6,\"2\")", "'one"},
    {"VLOOKUP(1,E1:F6,TRUE)", "1"},
    {"VLOOKUP(3,E1:F6,0,FALSE)", "#VALUE!"},
    {"VLOOKUP(3,E1:F6,-1,FALSE)", "#VALUE!"},
    {"VLOOKUP(3,E1:F6,\"x\",FALSE)", "#VALUE!"},
    {"VLOOKUP(3,E1:F6,3,FALSE)", "#REF!"},
    {"VLOOKUP(9,E1:F6,3,FALSE)", "#REF!"},
    {"VLOOKUP(3,E1:F6,5,#DIV/0!)", "#DIV/0!"},
    {"VLOOKUP(3,E1:F6,2,\"x\")", "#VALUE!"},
    {"VLOOKUP(3,E1:F6,#N/A)", "#N/A"},
    {"VLOOKUP(#DIV/0!,E1:F6,2,FALSE)", "#N/A"},
    {"VLOOKUP(#DIV/0!,E1:F6,5)", "#N/A"},
    {"VLOOKUP(Z1,E1:F6,2,FALSE)", "#N/A"},
    {"VLOOKUP(E1:E2,E1:F6,2)", "#N/A"},
    {"VLOOKUP(3,5,2,FALSE)", "#REF!"},
    {"VLOOKUP(1,E1:F300,2)", "'one"},
    {"VLOOKUP(100,E1:F300,2)", "'seven"},
    // A column that is not sorted: what halving finds.
    {"VLOOKUP(10,G1:H4,2)", "'g2"},
    {"VLOOKUP(20,G1:H4,2)", "'g3"},
    {"VLOOKUP(25,G1:H4,2)", "'g4"},
    {"VLOOKUP(6,G1:H4,2)", "#N/A"},
    {"VLOOKUP(30,G1:H4,2,FALSE)", "'g1"},
    // Equal cells: the last of them.
    {"VLOOKUP(2,A1:B3,2)", "20"},
    {"VLOOKUP(7,MMULT(I1:J2,I1:J2),2)", "15"},
    {"VLOOKUP(10,MMULT(I1:J2,I1:J2),2,FALSE)", "22"},
    {"VLOOKUP(2,L1:M4,2)", "30"},  // the last of equal keys
    {"VLOOKUP(2,L1:M3,2)", "30"},
    {"VLOOKUP(2,L2:M4,2)", "30"},
    {"VLOOKUP(2,L1:M4,2,FALSE)", "20"},  // the first
};

const Case kFinance[] = {
    {"NPV(0.08,-1000,400,400,400)", "28.5544397214366"},
    {"NPV(0.03125,D1:D6)", "38.5062306721445"},
    {"NPV(0,D1:D6)", "50"},
    {"NPV(-2,D1:D6)", "130"},
    {"NPV(-1,D1:D6)", "#DIV/0!"},
    {"NPV(0.1,\"5\",TRUE,1)", "0.909090909090909"},
    {"NPV(0.1,,1)", "0.909090909090909"},
    {"NPV(0.1,C1:C6)", "#N/A"},
    {"NPV(0.1,C5:C6)", "-4.54545454545455"},
    {"NPV(0.1)", "0"},
    {"NPV(\"x\",1)", "0"},  // the rate is the first number of the arguments
    {"NPV(\"x\")", "#DIV/0!"},
    {"NPV(D1:D3)", "-0.500969288848077"},  // rate -100, values 50 and 40
    {"NPV(0.1,1E308,1E308,1E308)", "#NUM!"},  // Gnumeric: 2.49E+308
    {"IRR(D1:D6)", "0.202719693943496"},
    {"IRR(D1:D6,0.5)", "0.202719693943496"},
    {"IRR(D1:D6,-0.5)", "0.202719693943496"},
    {"IRR(D1:D6,-1)", "0.202719693943496"},
    {"IRR(D1:D6,-2)", "0.202719693943496"},
    {"IRR(D1:D6,)", "0.202719693943496"},
    {"IRR(D1:D6,\"x\")", "#VALUE!"},
    {"IRR(D1:D6,#DIV/0!)", "#DIV/0!"},
    {"IRR(C1:C6)", "#VALUE!"},  // the truth value comes before the error
    {"IRR(C1:C2)", "#VALUE!"},  // a truth value
    {"IRR(I1:J2)", "#NUM!"},    // no change of sign
    {"IRR(-100)", "#NUM!"},
    {"IRR(Z1:Z9)", "0.1"},      // no values: every rate is a root, the guess is the answer
    {"IRR(N1:N3)", "0.1"},      // two rates: the guess chooses
    {"IRR(N1:N3,0.05)", "0.1"},
    {"IRR(N1:N3,0.5)", "0.2"},
    {"IRR(N1:N3,0.25)", "0.2"},
    {"IRR(Z1:Z9,0.3)", "0.3"},
    {"PMT(0.05,10,1000)", "-129.504574965457"},
    {"PMT(0,10,1000)", "-100"},
    {"PMT(0.05,10,1000,100)", "-137.455032462002"},
    {"PMT(0.05,10,1000,100,1)", "-130.909554725717"},
    {"PMT(0.05,10,1000,0,2)", "-123.337690443292"},
    {"PMT(0.05,10,1000,,TRUE)", "-123.337690443292"},
    {"PMT(0.05,-10,1000)", "79.5045749654567"},
    {"PMT(0.05,10.5,1000)", "-124.724977966985"},
    {"PMT(1E-10,10,1000)", "-100.000000055"},
    {"PMT(0.1,1000,1)", "-0.1"},
    {"PMT(0,10,1000,100,1)", "-110"},
    {"PMT(-1,10,1000)", "0"},
    {"PMT(-1,10,1000,100)", "-100"},
    {"PMT(-1.5,10,1000)", "-1.46627565982405"},
    {"PMT(-2,9,1000)", "1000"},
    {"PMT(-2,10,1000)", "#NUM!"},
    {"PMT(-1,10,1000,0,1)", "#NUM!"},
    {"PMT(0.05,0,1000)", "#NUM!"},
    {"PMT(0,0,1000)", "#NUM!"},
    {"PMT(0.05,1E10,1000)", "#NUM!"},
    {"PMT(\"0.05\",10,1000)", "-129.504574965457"},
    {"PMT(\"x\",10,1000)", "#VALUE!"},
    {"PMT(A11,10,1000)", "#DIV/0!"},
    {"PMT(A1:A2,10,1000)", "#VALUE!"},
};

Value expectedValue(const char* text)
{
    const QString t = QString::fromUtf8(text);
    if (t.startsWith(u'\''))
        return Value::fromText(t.mid(1));
    if (t == QLatin1String("(empty)"))
        return Value();
    if (t == QLatin1String("TRUE") || t == QLatin1String("FALSE"))
        return Value::fromBoolean(t == QLatin1String("TRUE"));
    if (const auto e = formula::errorNamed(t))
        return Value::fromError(*e);
    bool ok = false;
    const double n = QLocale::c().toDouble(t, &ok);
    EXPECT_TRUE(ok) << "unreadable expected value " << text;
    return Value::fromNumber(n);
}

void runTable(std::span<const Case> cases)
{
    FakeSheet sheet;
    for (const auto& [address, content] : kCells)
        sheet.set(address, content);
    for (const Case& c : cases) {
        const Value got = formulatest::call(QString::fromUtf8(c.call), sheet);
        EXPECT_EQ(formulatest::describe(got), formulatest::describe(expectedValue(c.expected)))
            << "=" << c.call;
    }
}

} // namespace

TEST(FunctionTable, Aggregates) { runTable(kAggregates); }
TEST(FunctionTable, Numbers) { runTable(kNumbers); }
TEST(FunctionTable, Texts) { runTable(kTexts); }
TEST(FunctionTable, TruthValuesAndKinds) { runTable(kLogic); }
TEST(FunctionTable, Conditions) { runTable(kConditions); }
TEST(FunctionTable, Lookups) { runTable(kLookups); }
TEST(FunctionTable, Finance) { runTable(kFinance); }
