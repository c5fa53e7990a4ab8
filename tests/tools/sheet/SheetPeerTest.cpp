// The sheet computes what Gnumeric computes (GnumericPeer.h): every function of the sheet with
// its errors, the operators, comparisons across kinds and numbers joined to texts, over cells
// of every kind, in one ssconvert run over a table of fixed formulas and seeded random ones
// (PeerFormulas.h); the numbers written as text and the separators of a "," locale in a second
// run, Gnumeric in de_DE given the "." form of each formula; typed numbers (percents, thousands
// grouped, forms that stay texts) and texts read as numbers, in both locales; NOW and TODAY
// against the clock. The typed cells reach Gnumeric as a user's typing (GnumericPeer.h).
//
// Where the sheet keeps a rule of its own, a table says what each side gives: Gnumeric reads
// dates, times, currency, fractions, "(5)" and groups of more than three digits ("1234,567",
// "1,0000") as numbers, typed or in a text; the sheet keeps them texts.
//
// Left out, where the sheet keeps a rule of its own or Gnumeric reads no such formula:
// - a text in arithmetic that Gnumeric reads as a truth value ("TRUE"+1 is 2 there): any text
//   that is no number is #VALUE! in the sheet;
// - a text as IF's condition (=IF("TRUE",1,2) is 1 there, and =IF(B4,1,2) 2 with B4 the
//   text "12");
// - an error as VLOOKUP's key: #N/A there, where the sheet gives the first error met;
// - a wrong number of arguments and empty ones (=SUM() is 0 there, =PI(1) #N/A, =SUM(1,) 1),
//   and the percent sign (=50%);
// - spaces before "," or "(" and inside a comparison (=SUM(1 ,2), =SUM (1,2), =3> =2): a space
//   between references is their intersection in Gnumeric, which refuses these;
// - references to another sheet (=Other!A1), which Gnumeric refuses;
// - texts of letters past "z" in an order (="é"<"f"): the order follows the collation;
// - a number written as text and then cut or counted past 15 digits (=LEN(1/3) is 22 there):
//   Gnumeric writes 20 digits;
// - TRUE and FALSE joined to a text in de_DE: Gnumeric writes WAHR and FALSCH there, the sheet
//   TRUE and FALSE in every locale.
#include "GnumericPeer.h"
#include "PeerFormulas.h"
#include "support/CommaLocale.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>

using sheet::CellPos;

namespace {

// The cells the fixed formulas read, typed as a user types them ("'" keeps a text).
const char* const kData[][2] = {
    {"A1", "250"}, {"A2", "1000"}, {"A3", "4"}, {"A4", "-3"}, {"A5", "0.5"}, {"A6", "2.5"}, {"A7", "0"},
    {"A8", "7"}, {"A9", "1E10"}, {"A10", "-0.25"}, {"A12", "12"},
    {"B1", "apple"}, {"B2", "Banana"}, {"B3", "cherry"}, {"B4", "'12"}, {"B5", "'3.5"},
    {"B6", "  padded  text  "}, {"B7", "Müller"}, {"B8", "'TRUE"}, {"B9", "x"}, {"B10", "Ärger"},
    {"B12", "apple pie"},
    {"C1", "TRUE"}, {"C2", "FALSE"}, {"C3", "=1/0"}, {"C4", "=SQRT(-1)"}, {"C5", "=\"a\"+1"},
    {"C6", "=NOSUCH(1)"}, {"C7", "=VLOOKUP(\"zz\",A1:A3,1,FALSE)"}, {"C8", "true"}, {"C9", "FALSE"},
    // A sorted table of numbers, one of texts, a row of two numbers, cash flows; E10 is "".
    {"D1", "1"}, {"D2", "2"}, {"D3", "3"}, {"D4", "5"}, {"D5", "8"}, {"D6", "13"},
    {"E1", "one"}, {"E2", "two"}, {"E3", "three"}, {"E4", "five"}, {"E5", "eight"}, {"E6", "thirteen"},
    {"D8", "2"}, {"E8", "5"}, {"E10", "=\"\""},
    {"F1", "apple"}, {"F2", "banana"}, {"F3", "Cherry"}, {"F4", "date"},
    {"G1", "10"}, {"G2", "20"}, {"G3", "30"}, {"G4", "40"},
    // A sorted table with a key twice, cash flows with two rates of return, a text with "~".
    {"I1", "1"}, {"I2", "2"}, {"I3", "2"}, {"I4", "3"}, {"J1", "10"}, {"J2", "20"}, {"J3", "30"}, {"J4", "40"},
    {"K1", "-100"}, {"K2", "230"}, {"K3", "-132"}, {"F5", "a~b"},
    {"H1", "-1000"}, {"H2", "300"}, {"H3", "400"}, {"H4", "500"}, {"H5", "200"},
};

const char* const kFormulas[] = {
    // What a user meets first.
    "=\"Total: \"&1234567", "=1/3&\"\"", "=LEN(1234567)", "=LEFT(1234567,4)", "=LEN(\"Müller\")",
    "=LEN(\"€\")", "=LEFT(\"Ärger\",1)", "=IF(Z99=\"\",\"empty\",\"full\")", "=\"abc\"=\"ABC\"", "=IF(1,2)",
    "=\"say \"\"hi\"\"\"", "=LEN(\"a\"\"b\")", "=\"3\"+4", "=\"x\"&1234567.89", "=\"a\\b\"&LEN(\"a\\b\")",
    "=LEN(\"𝄞\")", "=LEFT(\"𝄞x\",1)", "=MID(\"a𝄞b\",2,1)", "=RIGHT(\"Ärger\",2)",
    // Operators, their order, numbers.
    "=1+2*3", "=2^3^2", "=-2^2", "=8/4/2", "=5-3-1", "=2*-3^2", "=1&2*3", "=1<2&3", "=.5+1", "=1E3",
    "=1e-3*2", "=7/2", "=2/3", "=1/0", "=0/0", "=0^0", "=0^-1", "=(-8)^(1/3)", "=2^0.5", "=0.1+0.2",
    "=1/3*3", "=1E308*10", "=-1E308*10", "=1E307*10", "=1E300*1E10", "=Sheet1!A1*2", "='Sheet1'!A1+1",
    "=$A$1+A$2+$A3", "=sum(1,2)", "=Sum(A1:A2)", "= 1 + 2", "=SUM( 1, 2 )", "=+\"a\"", "=+B1",
    "=-+\"2\"", "=SUM(B2:A1)", "=SUM($B1:A$2)", "=SUM(B:A)", "=SUM(3:1)", "=COUNTA(H5:F1)",
    // Texts in arithmetic, numbers and truth values joined to texts, empty cells.
    "=\"3\"+\"4\"", "=\"2.5\"*\"2\"", "=\" 12 \"+1", "=\"1e3\"+0", "=-\"2\"", "=\"abc\"+1", "=\"\"+1",
    "=\"3\"&4", "=1.5&\"\"", "=-0.25&\"\"", "=1E20&\"\"", "=123456789012345678&\"\"", "=0.0001&\"\"",
    "=0.00005&\"\"", "=1E14&\"\"", "=2^0.5&\"!\"", "=B4+1", "=B4*2", "=B5+1", "=B1+1", "=C1+1", "=C2*5",
    "=TRUE+TRUE", "=-TRUE", "=\"x\"&TRUE", "=A11+1", "=A11&\"x\"", "=B11&\"\"", "=C3+1", "=C3&\"x\"",
    "=E10+1", "=E10&\"x\"", "=C6", "=NOSUCH(1)",
    // Comparisons within and across kinds.
    "=1<\"a\"", "=\"a\"<TRUE", "=1<TRUE", "=1=TRUE", "=TRUE=1", "=\"1\"=1", "=\"\"=0", "=A11=0",
    "=A11=\"\"", "=A11=FALSE", "=A11<1", "=E10=A11", "=\"a\"<\"B\"", "=\"A\"<\"b\"", "=\"abc\"<\"abd\"",
    "=\"a\"<\"ab\"", "=\"Z\">\"a\"", "=FALSE<TRUE", "=2>=2", "=2<>2", "=3<=2", "=\"x\"<>\"X\"", "=B4=12",
    "=B4=\"12\"", "=C1=TRUE", "=A7=FALSE", "=A1>B1", "=B1>A1", "=C1>B1", "=C3=C3", "=B2=\"banana\"",
    "=B1&\"x\"=\"APPLEX\"",
    // SUM, AVERAGE, MIN, MAX, COUNT, COUNTA over ranges of every kind, whole columns and rows.
    "=SUM(A1:A10)", "=SUM(B1:B10)", "=SUM(C1:C2)", "=SUM(C1:C3)", "=SUM(1,\"2\",TRUE)", "=SUM(A1,B1)",
    "=SUM(A11)", "=SUM(C7)", "=SUM(A1:B2)", "=SUM(A:A)", "=SUM(2:2)", "=COUNT(D:D)",
    "=AVERAGE(A1:A10)", "=AVERAGE(B1:B3)", "=AVERAGE(A11)", "=AVERAGE(1,2,\"3\")", "=AVERAGE(A1:C2)",
    "=MIN(A1:A10)", "=MAX(A1:A10)", "=MAX(B1:B3)", "=MIN(C1:C3)", "=MAX(-1,-5)", "=MIN(A1:C2)",
    "=MAX(A11)", "=COUNT(A1:C12)", "=COUNT(1,\"2\",TRUE)", "=COUNTA(A1:C12)", "=COUNTA(A11:B11)",
    "=COUNTA(1,\"\",TRUE)", "=COUNTA(E9:E10)",
    // IF, IFERROR, AND, OR, NOT, TRUE, FALSE.
    "=IF(A1>100,\"big\",\"small\")", "=IF(0,1,2)", "=IF(A11,1,2)", "=IF(0,2)", "=IF(\"x\",1,2)",
    "=IF(C3,1,2)", "=IF(C1,\"yes\")", "=IF(A1,IF(A7,\"a\",\"b\"),\"c\")", "=IFERROR(1/0,\"oops\")",
    "=IFERROR(5,\"x\")", "=IFERROR(C7,0)", "=IFERROR(B1+1,-1)", "=IFERROR(C3,C4)", "=AND(1,0)",
    "=AND(TRUE,TRUE)", "=OR(0,0)", "=OR(1,0)", "=AND(\"x\")", "=AND(C1:C2)", "=OR(C1:C2)", "=AND(A1:A3)",
    "=AND(B1:B3)", "=AND(C1:C3)", "=OR(A11)", "=OR(A7,C2,2>1)", "=NOT(0)", "=NOT(A7)", "=NOT(\"x\")",
    "=NOT(C1)", "=TRUE()", "=FALSE()", "=TRUE", "=false", "=TRUE()+1", "=NOT(FALSE())",
    // ISBLANK, ISNUMBER, ISTEXT, ISERROR.
    "=ISBLANK(A11)", "=ISBLANK(A1)", "=ISBLANK(E10)", "=ISBLANK(\"\")", "=ISBLANK(C3)", "=ISNUMBER(A1)",
    "=ISNUMBER(B4)", "=ISNUMBER(\"12\")", "=ISNUMBER(C1)", "=ISNUMBER(A11)", "=ISNUMBER(1/0)",
    "=ISTEXT(B1)", "=ISTEXT(B4)", "=ISTEXT(A1)", "=ISTEXT(A11)", "=ISTEXT(E10)", "=ISERROR(C3)",
    "=ISERROR(C7)", "=ISERROR(A1)", "=ISERROR(1/0)", "=ISERROR(B1)",
    // INT, ABS, ROUND, ROUNDUP, ROUNDDOWN, MOD, SQRT, POWER, PRODUCT, PI, MMULT.
    "=INT(2.5)", "=INT(-2.5)", "=INT(A4)", "=INT(\"3.7\")", "=INT(B1)", "=INT(C1)", "=ABS(-2.5)",
    "=ABS(A4)", "=ABS(B1)", "=ABS(\"-3\")", "=ABS(C3)", "=ROUND(2.675,2)", "=ROUND(-2.5,0)",
    "=ROUND(1234.5,-2)", "=ROUND(1/3,5)", "=ROUND(2.5)", "=ROUND(0.125,2)", "=ROUND(1.005,2)",
    "=ROUND(B1,1)", "=ROUNDUP(2.1,0)", "=ROUNDUP(-2.1,0)", "=ROUNDDOWN(2.9,0)", "=ROUNDDOWN(-2.9,0)",
    "=ROUNDUP(1234.1,-2)", "=ROUNDDOWN(0.129,2)", "=ROUNDUP(0.1+0.2,1)", "=ROUNDDOWN(2.5)",
    "=ROUNDUP(A6,0)", "=MOD(7,3)", "=MOD(-7,3)", "=MOD(7,-3)", "=MOD(1,0)", "=MOD(5.5,2)", "=MOD(A1,A4)",
    "=MOD(B1,2)", "=SQRT(16)", "=SQRT(-1)", "=SQRT(2)", "=SQRT(B1)", "=SQRT(A11)", "=POWER(2,10)",
    "=POWER(2,-1)", "=POWER(-8,1/3)", "=POWER(0,0)", "=POWER(0,-1)", "=POWER(-2,3)", "=POWER(10,309)",
    "=PRODUCT(A1:A5)", "=PRODUCT(B1:B3)", "=PRODUCT(2,\"3\")", "=PRODUCT(A1:A6,2)", "=PRODUCT(C1:C4)",
    "=PI()", "=PI()*2", "=pi()/2", "=MMULT(2,3)", "=MMULT(A3,A8)", "=MMULT(D8:E8,D1:D2)",
    // MMULT's whole product as an argument; its top-left element in brackets or an operation.
    "=SUM(MMULT(D1:D3,E8))", "=COUNT(MMULT(D1:D3,E8))", "=MAX(MMULT(D1:D3,E8))", "=MIN(MMULT(D1:D3,E8))",
    "=AVERAGE(MMULT(D1:D3,E8))", "=PRODUCT(MMULT(D1:D3,E8))", "=COUNTA(MMULT(D1:D3,E8))",
    "=CONCATENATE(MMULT(D1:D3,E8))", "=NPV(0.1,MMULT(D1:D3,E8))", "=AND(MMULT(D1:D3,A7))",
    "=OR(MMULT(D1:D3,A7),1)", "=IRR(MMULT(H1:H5,D1))", "=SUM(MMULT(D8:E8,D1:E2))", "=SUM(MMULT(D1:D3,D8:E8))",
    "=SUM(MMULT(MMULT(D1:D3,E8),D8))", "=MMULT(MMULT(D1:D3,E8),D8)", "=SUM((MMULT(D1:D3,E8)))",
    "=SUM(MMULT(D1:D3,E8)*2)", "=SUM(MMULT(A:A,D1))", "=MAX(MMULT(D1:D3,D1:D2))", "=SUM(MMULT(A1:A3,C3))",
    "=COUNTIF(MMULT(D1:D3,E8),\">5\")", "=SUMIF(MMULT(D1:D3,E8),\">5\")", "=SUMIF(D1:D3,\">1\",MMULT(D1:D3,E8))",
    "=COUNTBLANK(MMULT(D1:D3,E8))", "=VLOOKUP(12,MMULT(D1:D3,D8:E8),2)",
    // SUMIF, COUNTIF (comparisons, words in any case, wildcards), COUNTBLANK.
    "=SUMIF(A1:A10,\">2\")", "=SUMIF(A1:A10,\"<0\")", "=SUMIF(F1:F4,\"banana\",G1:G4)",
    "=SUMIF(F1:F4,\"b*\",G1:G4)", "=SUMIF(F1:F4,\"?pple\",G1:G4)", "=SUMIF(A1:A10,4)",
    "=SUMIF(A1:A10,\"4\")", "=SUMIF(A1:A10,\"<>0\")", "=SUMIF(B1:B10,\"apple\",A1:A10)",
    "=SUMIF(A1:A10,\">=2.5\")", "=SUMIF(A1:A12,\"=12\")", "=SUMIF(C1:C10,TRUE,A1:A10)",
    "=COUNTIF(A1:A12,\">0\")", "=COUNTIF(B1:B12,\"apple\")", "=COUNTIF(B1:B12,\"APPLE\")",
    "=COUNTIF(B1:B12,\"a*\")", "=COUNTIF(C1:C10,TRUE)", "=COUNTIF(A1:C12,\"12\")", "=COUNTIF(A1:A12,\"\")",
    "=COUNTIF(B1:B12,\"<>apple\")", "=COUNTIF(B1:B12,\">b\")", "=COUNTIF(A1:A12,\"<=0\")",
    // "<>" meets the errors of the range: COUNTIF gives the first, SUMIF passes them over.
    "=COUNTIF(C1:C10,\"<>1\")", "=SUMIF(C1:C10,\"<>1\",A1:A10)",
    "=COUNTIF(F1:F5,\"a~~b\")", "=COUNTIF(F1:F5,\"a~b\")", "=COUNTIF(F1:F5,\"a~?\")",
    "=COUNTBLANK(A1:C12)", "=COUNTBLANK(A11:E11)", "=COUNTBLANK(E9:E10)", "=COUNTBLANK(A1)",
    // LEN, LEFT, RIGHT, MID, CONCATENATE, UPPER, LOWER, TRIM, VALUE.
    "=LEN(B6)", "=LEN(A5)", "=LEN(TRUE)", "=LEN(A11)", "=LEN(C3)", "=LEN(B7)", "=LEFT(B1,3)",
    "=LEFT(B1)", "=LEFT(B1,0)", "=LEFT(B1,99)", "=LEFT(B1,-1)", "=LEFT(A5*10,1)", "=LEFT(B10,2)",
    "=RIGHT(B1,2)", "=RIGHT(B1)", "=RIGHT(1234567,3)", "=RIGHT(B1,99)", "=RIGHT(B1,-1)", "=RIGHT(B7,3)",
    "=MID(B1,2,3)", "=MID(B1,10,2)", "=MID(B1,0,1)", "=MID(B1,2,-1)", "=MID(B7,2,3)", "=MID(1234.5,4,3)",
    "=CONCATENATE(B1,\" \",B2)", "=CONCATENATE(A1,C1,A11)", "=CONCATENATE(C3,\"x\")",
    "=CONCATENATE(\"a\")", "=CONCATENATE(A5,\"|\",A10)", "=UPPER(B2)", "=LOWER(B2)",
    "=UPPER(\"straße\")", "=LOWER(\"ÄRGER\")", "=UPPER(1.5)", "=UPPER(TRUE)", "=LOWER(C3)", "=TRIM(B6)",
    "=TRIM(\"  a   b  \")", "=TRIM(A1)", "=TRIM(\"\")", "=VALUE(\"12\")", "=VALUE(\" 12 \")",
    "=VALUE(\"1e3\")", "=VALUE(\"abc\")", "=VALUE(B5)", "=VALUE(A1)", "=VALUE(\"\")", "=VALUE(\"-2.5\")",
    "=VALUE(C3)",
    // VLOOKUP: the nearest below in a sorted table, an exact match, words in any case, errors.
    "=VLOOKUP(3,D1:E6,2)", "=VLOOKUP(4,D1:E6,2)", "=VLOOKUP(4,D1:E6,2,FALSE)", "=VLOOKUP(0,D1:E6,2)",
    "=VLOOKUP(100,D1:E6,2)", "=VLOOKUP(8,D1:E6,2,TRUE)", "=VLOOKUP(\"BANANA\",F1:G4,2,FALSE)",
    "=VLOOKUP(\"c\",F1:G4,2)", "=VLOOKUP(\"date\",F1:G4,2,0)", "=VLOOKUP(3,D1:E6,3)", "=VLOOKUP(3,D1:E6,0)",
    "=VLOOKUP(9,A1:B3,2,FALSE)", "=VLOOKUP(2,I1:J4,2)", "=VLOOKUP(2,I1:J3,2)", "=VLOOKUP(2,I1:J4,2,FALSE)",
    // NPV, IRR, PMT.
    "=NPV(0.1,1,2,3)", "=NPV(0.1,H2:H5)", "=NPV(0.1,H1:H6)", "=NPV(-1,1)", "=NPV(0.05,A1:A3)",
    "=NPV(0.1,B1:B3)", "=IRR(H1:H5)", "=IRR(H1:H5,0.2)", "=IRR(D1:D3)", "=IRR(K1:K3,0.05)",
    "=IRR(K1:K3,0.5)", "=PMT(0.05/12,360,100000)",
    "=PMT(0,12,1200)", "=PMT(0.1,10,1000,500,1)", "=PMT(0.05,0,100)", "=PMT(0.08,5,-1000,0,0)",
};

constexpr int kRandomFormulas = 300;
constexpr int kFirstFormulaRow = 50;  // P51 and R51 on: below every cell a formula reads

CellPos at(const char* address)
{
    return *sheet::parseAddress(QString::fromLatin1(address));
}

// "P51 =SUM(A1:A10)" for a failure's message.
std::string where(const CellPos& pos, const QString& input)
{
    return (gnumericpeer::addressOf(pos) + QLatin1Char(' ') + input).toStdString();
}

} // namespace

TEST(SheetPeer, GnumericComputesWhatTheSheetShows)
{
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    gnumericpeer::Workbook peer;
    std::vector<std::pair<CellPos, QString>> formulas;
    auto type = [&](const CellPos& pos, const QString& text) {
        if (text.isEmpty())
            return;
        s.setInput(pos, text);
        peer.setInput(pos, text);
        if (text.startsWith(QLatin1Char('=')))
            formulas.emplace_back(pos, text);
    };
    for (const auto& [address, input] : kData)
        type(at(address), QString::fromUtf8(input));
    PeerFormulas random(20240617);
    for (int row = PeerFormulas::kFirstRow; row <= PeerFormulas::kLastRow; ++row) {
        for (int column = PeerFormulas::kFirstColumn; column <= PeerFormulas::kLastColumn; ++column)
            type({row, column}, random.cell());
    }
    int row = kFirstFormulaRow;
    for (const char* formula : kFormulas)
        type({row++, 15}, QString::fromUtf8(formula));
    const std::size_t firstRandom = formulas.size();
    for (int k = 0; k < kRandomFormulas; ++k)
        type({kFirstFormulaRow + k, 17}, random.formula());

    const QString failure = peer.calculate();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(peer.unreadable().isEmpty()) << "Gnumeric reads no formula in " << peer.unreadable().join(QLatin1Char(' ')).toStdString();
    int differing = 0;
    int kinds[4] = {};
    for (std::size_t k = 0; k < formulas.size(); ++k) {
        const auto& [pos, input] = formulas[k];
        const gnumericpeer::Value value = peer.value(pos);
        const QString difference = gnumericpeer::difference(s, pos, value, peer.decimalSign());
        EXPECT_TRUE(difference.isEmpty()) << where(pos, input) << ": " << difference.toStdString();
        differing += !difference.isEmpty();
        if (k >= firstRandom)
            ++kinds[static_cast<int>(value.kind)];
    }
    EXPECT_EQ(differing, 0) << "of " << formulas.size() << " formulas";
    // The random formulas give values of every kind, and errors are not most of them.
    SCOPED_TRACE("kinds of the random formulas' values in Gnumeric");
    EXPECT_GT(kinds[int(gnumericpeer::Kind::Number)], kRandomFormulas / 4);
    EXPECT_GT(kinds[int(gnumericpeer::Kind::Text)], kRandomFormulas / 10);
    EXPECT_GT(kinds[int(gnumericpeer::Kind::TruthValue)], kRandomFormulas / 10);
    EXPECT_LT(kinds[int(gnumericpeer::Kind::Error)], kRandomFormulas / 3);
}

namespace {

// A cell of the "," locale: what the user types there, and the same in the "." form.
struct CommaCell
{
    const char* address;
    const char* comma;
    const char* point;  // a formula's "." form; nullptr for a typed cell, which Gnumeric reads
                        // in the "," form as the user types it there
};

const CommaCell kCommaCells[] = {
    {"A1", "1,5", nullptr}, {"A2", "2,5", nullptr}, {"A3", "-3,25", nullptr}, {"A4", "'1,5", nullptr},
    {"A6", "'1.5", nullptr}, {"A7", "1E3", nullptr}, {"B1", "3,5", nullptr},
    // Numbers with "," and arguments parted by ";".
    {"D1", "=SUM(1,5;2)", "=SUM(1.5,2)"}, {"D2", "=1,5+1", "=1.5+1"}, {"D3", "=SUM(1,5)", "=SUM(1.5)"},
    {"D4", "=SUM(1;2)", "=SUM(1,2)"}, {"D5", "=1,5", "=1.5"}, {"D6", "=1,5E3", "=1.5E3"},
    {"D7", "=2,5E-7*2", "=2.5E-7*2"}, {"D8", "=SUM(A1:A3;1,5)", "=SUM(A1:A3,1.5)"},
    {"D9", "=MAX(1,5;2,5)", "=MAX(1.5,2.5)"}, {"D10", "=IF(1,5>1;\"a\";\"b\")", "=IF(1.5>1,\"a\",\"b\")"},
    {"D11", "=ROUND(2,675;2)", "=ROUND(2.675,2)"}, {"D12", "=LEN(\"a;b,c\")", "=LEN(\"a;b,c\")"},
    {"D13", "=IF(A1>1;\"x,y\";\"z\")", "=IF(A1>1,\"x,y\",\"z\")"}, {"D14", "=MID(\"1,5;2\";3;1)", "=MID(\"1,5;2\",3,1)"},
    {"D15", "=NPV(0,1;A1:A3)", "=NPV(0.1,A1:A3)"}, {"D16", "=PMT(0,05/12;360;100000)", "=PMT(0.05/12,360,100000)"},
    {"D17", "=VLOOKUP(2,5;A1:A2;1;FALSE)", "=VLOOKUP(2.5,A1:A2,1,FALSE)"}, {"D18", "=1/3", "=1/3"},
    {"D19", "=A7*1", "=A7*1"},
    // Numbers written as text, with ",".
    {"E1", "=B1&\" EUR\"", "=B1&\" EUR\""}, {"E2", "=\"x\"&1234567,89", "=\"x\"&1234567.89"},
    {"E3", "=1/3&\"\"", "=1/3&\"\""}, {"E4", "=LEN(1,5)", "=LEN(1.5)"}, {"E5", "=LEN(1/4)", "=LEN(1/4)"},
    {"E6", "=LEFT(1234,5;6)", "=LEFT(1234.5,6)"}, {"E7", "=MID(1/4;2;3)", "=MID(1/4,2,3)"},
    {"E8", "=CONCATENATE(1,5;\"|\";2,25)", "=CONCATENATE(1.5,\"|\",2.25)"}, {"E9", "=UPPER(0,5)", "=UPPER(0.5)"},
    {"E10", "=-0,25&\"\"", "=-0.25&\"\""}, {"E11", "=A1&\"\"", "=A1&\"\""}, {"E12", "=A1*2&\"\"", "=A1*2&\"\""},
    {"E13", "=RIGHT(1/8;3)", "=RIGHT(1/8,3)"}, {"E14", "=1,5&\";\"&2,5", "=1.5&\";\"&2.5"},
    {"E15", "=\"Summe: \"&SUM(A1:A3)", "=\"Summe: \"&SUM(A1:A3)"}, {"E16", "=2/3&\" €\"", "=2/3&\" €\""},
    {"E17", "=12345,678&\"\"", "=12345.678&\"\""}, {"E18", "=-1,5&\"x\"", "=-1.5&\"x\""},
    {"E19", "=ROUNDUP(1,25;1)&\"\"", "=ROUNDUP(1.25,1)&\"\""}, {"E20", "=LEN(A1)", "=LEN(A1)"},
    {"E21", "=CONCATENATE(A1)", "=CONCATENATE(A1)"}, {"E22", "=1E20&\"\"", "=1E20&\"\""},
    // Texts read as numbers in the "," form: "1,5" is one, "1.5" none.
    {"F1", "=VALUE(\"1,5\")", "=VALUE(\"1,5\")"}, {"F2", "=\"3,5\"+1", "=\"3,5\"+1"},
    {"F3", "=\"1,5\"*2", "=\"1,5\"*2"}, {"F4", "=VALUE(\"1.5\")", "=VALUE(\"1.5\")"}, {"F5", "=A6+0", "=A6+0"},
    {"F6", "=A4+1", "=A4+1"}, {"F7", "=A4*A1", "=A4*A1"}, {"F8", "=VALUE(\" 1,5 \")", "=VALUE(\" 1,5 \")"},
    {"F9", "=INT(\"2,7\")", "=INT(\"2,7\")"}, {"F10", "=VALUE(\"1,000\")", "=VALUE(\"1,000\")"},
    {"F11", "=ISNUMBER(A4)", "=ISNUMBER(A4)"}, {"F12", "=\"1,5\"=A4", "=\"1,5\"=A4"},
    {"F13", "=TRIM(\" 1,5 \")", "=TRIM(\" 1,5 \")"},
    // Criteria in the "," form.
    {"G1", "=SUMIF(A1:A3;\">1,5\")", "=SUMIF(A1:A3,\">1,5\")"}, {"G2", "=SUMIF(A1:A3;\">1.5\")", "=SUMIF(A1:A3,\">1.5\")"},
    {"G3", "=COUNTIF(A1:A4;\"1,5\")", "=COUNTIF(A1:A4,\"1,5\")"}, {"G4", "=COUNTIF(A1:A3;\"2,5\")", "=COUNTIF(A1:A3,\"2,5\")"},
    {"G5", "=COUNTIF(A1:A3;\">=-3,25\")", "=COUNTIF(A1:A3,\">=-3,25\")"},
    // Typed in the "," form: thousands grouped with ".", percents with ",".
    {"H1", "1.000", nullptr}, {"H2", "1.234,5", nullptr}, {"H3", "8,5%", nullptr}, {"H4", "12,5 %", nullptr},
    {"H5", "8%", nullptr}, {"H6", "1.5", nullptr}, {"H7", "1.00", nullptr}, {"H8", "&H10", nullptr},
    {"H9", "-1.000", nullptr}, {"H10", "1.000.000", nullptr}, {"H11", "1,000", nullptr}, {"H12", "12.5%", nullptr},
    {"H13", "1.000%", nullptr}, {"H14", "1,5e3", nullptr}, {"H15", "1.5e3", nullptr}, {"H16", "1.000,5e1", nullptr},
    {"I1", "=H3*2", "=H3*2"}, {"I2", "=NPV(H5;-1000;400;400;400)", "=NPV(H5,-1000,400,400,400)"},
    {"I3", "=VALUE(\"1.234,5\")", "=VALUE(\"1.234,5\")"}, {"I4", "=\"8,5%\"+0", "=\"8,5%\"+0"},
    {"I5", "=VALUE(\"1.000\")", "=VALUE(\"1.000\")"}, {"I6", "=SUMIF(H1:H16;\">1.000\")", "=SUMIF(H1:H16,\">1.000\")"},
    {"I7", "=COUNTIF(H1:H16;\"8,5%\")", "=COUNTIF(H1:H16,\"8,5%\")"}, {"I8", "=\"&H10\"+0", "=\"&H10\"+0"},
    {"I9", "=SUM(H1:H16)", "=SUM(H1:H16)"}, {"I10", "=VALUE(\"1.000,5%\")", "=VALUE(\"1.000,5%\")"},
    {"I11", "=COUNT(H1:H16)", "=COUNT(H1:H16)"}, {"I12", "=\"1.5\"*1", "=\"1.5\"*1"},
    {"I13", "=VALUE(\"12.5%\")", "=VALUE(\"12.5%\")"}, {"I14", "=H6&\"\"", "=H6&\"\""},
};

} // namespace

// In the real "," locale, a sheet of the user's locale against Gnumeric run in de_DE.
TEST(SheetPeer, GnumericInTheCommaLocaleComputesWhatTheSheetShows)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    Sheet s(QStringLiteral("Sheet1"), QLocale());
    gnumericpeer::Workbook peer;
    for (const CommaCell& c : kCommaCells) {
        s.setInput(at(c.address), QString::fromUtf8(c.comma));
        peer.setInput(at(c.address), QString::fromUtf8(c.point ? c.point : c.comma));
    }
    const QString failure = peer.calculate(QString::fromLatin1(testsupport::CommaLocale::kName));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ASSERT_EQ(peer.decimalSign(), QLatin1Char(',')) << "Gnumeric did not run in " << testsupport::CommaLocale::kName;
    EXPECT_TRUE(peer.unreadable().isEmpty()) << "Gnumeric reads no formula in " << peer.unreadable().join(QLatin1Char(' ')).toStdString();
    for (const CommaCell& c : kCommaCells) {
        const QString difference = gnumericpeer::difference(s, at(c.address), peer.value(at(c.address)), QLatin1Char(','));
        EXPECT_TRUE(difference.isEmpty()) << c.address << " " << c.comma << ": " << difference.toStdString();
    }
}

namespace {

// Typed into the C locale's sheet (column B) and formulas over them (column C).
const char* const kTypedInputs[][2] = {
    {"B1", "8%"},       {"B2", "12.5%"},     {"B3", "-8%"},    {"B4", "8 %"},      {"B5", "1,000"},
    {"B6", "1,234.5"},  {"B7", "1,000,000"}, {"B8", "-1,000"}, {"B9", "1,000%"},   {"B10", "1e3%"},
    {"B11", ".5"},      {"B12", "5."},       {"B13", "+5"},    {"B14", "&H10"},    {"B15", "&O17"},
    {"B16", "&h1f"},    {"B17", "1,00"},     {"B18", "1,00,000"}, {"B19", "12,34"}, {"B20", "%8"},
    {"B21", "5%%"},     {"B22", "inf"},      {"B23", "1e"},    {"B24", "12a"},     {"B25", " 12.5% "},
    {"B26", "1,000.5"}, {"B27", "0.07%"},    {"B28", ",100"},  {"B29", "1,,000"},  {"B30", "1.5e3%"},
    {"C1", "=B1*2"},
    {"C2", "=NPV(B1,-1000,400,400,400)"},
    {"C3", "=VALUE(\"50%\")"},
    {"C4", "=\"5%\"+1"},
    {"C5", "=SUMIF(B1:B9,\">5%\")"},
    {"C6", "=COUNTIF(B1:B30,\"8%\")"},
    {"C7", "=COUNTIF(B1:B30,\"<0\")"},
    {"C8", "=SUM(B1:B30)"},
    {"C9", "=COUNT(B1:B30)"},
    {"C10", "=\"&H10\"+0"},
    {"C11", "=VALUE(\"&HFF\")"},
    {"C12", "=VALUE(\"&O17\")"},
    {"C13", "=COUNTIF(B1:B30,\"&H10\")"},
    {"C14", "=SUMIF(B1:B30,\">1,000\")"},
    {"C15", "=VALUE(\"1,234.5\")"},
    {"C16", "=\"1,000\"*2"},
    {"C17", "=VALUE(\"1,00\")"},
    {"C18", "=VALUE(\"1,000,000\")"},
    {"C19", "=VALUE(\" 12.5 % \")"},
    {"C20", "=B14&\"\""},
    {"C21", "=ISNUMBER(B1)"},
    {"C22", "=ISTEXT(B14)"},
    {"C23", "=\"-8%\"*1"},
    {"C24", "=INT(\"250%\")"},
    {"C25", "=VALUE(\"1e3%\")"},
    {"C26", "=B5+B6"},
    {"C27", "=B1=0.08"},
    {"C28", "=COUNTIF(B1:B30,\"12.5%\")"},
    {"C29", "=\"8%\"=B1"},
    {"C30", "=ABS(\"-1,000\")"},
    {"C31", "=VALUE(\"1,000,00\")"},
    {"C32", "=\"&O17\"*1"},
};

// Numbers to Gnumeric, texts to the sheet: typed (column D), or read from a text (column E).
const char* const kTextsOfTheSheet[][2] = {
    {"D1", "(5)"},         {"D2", "$5"},           {"D3", "1/2/2020"},     {"D4", "12:30"},
    {"D5", "1 1/2"},       {"D6", "2020-01-02"},   {"D7", "-$1,000.50"},
    // Groups of more than three digits (Gnumeric: 1234567, 10000, 123456, 10000.5).
    {"D8", "1234,567"},    {"D9", "1,0000"},       {"D10", "12,3456"},     {"D11", "1,0000.5"},
    {"E1", "=\"(5)\"+0"}, {"E2", "=VALUE(\"$5\")"}, {"E3", "=VALUE(\"1/2\")"}, {"E4", "=\"12:30\"*1"},
    {"E5", "=VALUE(\"1234,567\")"}, {"E6", "=\"1,0000\"+0"},
};

} // namespace

// What a user types into the C locale's sheet, and texts read as numbers, against Gnumeric
// reading the same typing; then the forms the sheet keeps as texts where Gnumeric reads numbers.
TEST(SheetPeer, GnumericReadsTypedNumbersAsTheSheetDoes)
{
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    gnumericpeer::Workbook peer;
    for (const auto& [address, input] : kTypedInputs) {
        s.setInput(at(address), QString::fromUtf8(input));
        peer.setInput(at(address), QString::fromUtf8(input));
    }
    for (const auto& [address, input] : kTextsOfTheSheet) {
        s.setInput(at(address), QString::fromUtf8(input));
        peer.setInput(at(address), QString::fromUtf8(input));
    }
    const QString failure = peer.calculate();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(peer.unreadable().isEmpty()) << "Gnumeric reads no formula in " << peer.unreadable().join(QLatin1Char(' ')).toStdString();
    for (const auto& [address, input] : kTypedInputs) {
        const QString difference = gnumericpeer::difference(s, at(address), peer.value(at(address)), peer.decimalSign());
        EXPECT_TRUE(difference.isEmpty()) << address << " " << input << ": " << difference.toStdString();
    }
    for (const auto& [address, input] : kTextsOfTheSheet) {
        const CellPos pos = at(address);
        const gnumericpeer::Value theirs = peer.value(pos);
        EXPECT_EQ(theirs.kind, gnumericpeer::Kind::Number) << address << " " << input << ": Gnumeric gives " << theirs.text.toStdString();
        if (input[0] == '=')
            EXPECT_EQ(s.display(pos), QStringLiteral("#VALUE!")) << address << " " << input;
        else
            EXPECT_EQ(s.kind(pos), Sheet::Kind::Text) << address << " " << input;
    }
}

// NOW() and TODAY() are days since 1899-12-30 by the local clock: between the clock read before
// and after they are calculated.
TEST(SheetPeer, NowAndTodayAreTheLocalClocksDaysSince1899)
{
    const auto serial = [] {
        const QDateTime now = QDateTime::currentDateTime();
        return double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
    };
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    const double before = serial();
    s.setInput(QStringLiteral("A1"), QStringLiteral("=NOW()"));
    s.setInput(QStringLiteral("A2"), QStringLiteral("=TODAY()"));
    s.setInput(QStringLiteral("A3"), QStringLiteral("=NOW()-TODAY()"));
    const auto now = s.number({0, 0}), today = s.number({1, 0}), time = s.number({2, 0});
    const double after = serial();
    ASSERT_TRUE(now && today && time) << s.display(QStringLiteral("A1")).toStdString() << " "
                                      << s.display(QStringLiteral("A2")).toStdString();
    constexpr double kSecond = 1.0 / 86400;  // a clock that counts whole seconds
    EXPECT_GE(*now, before - kSecond);
    EXPECT_LE(*now, after + kSecond);
    EXPECT_TRUE(*today == std::floor(before) || *today == std::floor(after)) << *today;
    EXPECT_GE(*time, 0);
    EXPECT_LT(*time, 1);
}
