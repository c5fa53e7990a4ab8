// The chart script interpreter: values, operators, functions, errors and its safety bounds.
#include "script/ScriptControl.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <clocale>

using script::ScriptControl;
using script::ScriptError;
using script::Value;
using Kind = Value::Kind;

namespace {

// One expression evaluated in a fresh interpreter that already holds a = 5, s = "abc", n = "12"
// and t = True; both the printed text and the kind of the result are checked.
struct EvalCase
{
    const char* name;
    const char* expression;
    const char* text;   // the value's text form
    Kind kind;
};

// Google Test finds this overload through the anonymous namespace and prints only the case name,
// so a failing parameter is reported by name rather than as a dump of the struct's bytes.
void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.name; }

class Evaluates : public testing::TestWithParam<EvalCase> {};

TEST_P(Evaluates, ToValueAndText)
{
    const EvalCase& c = GetParam();
    ScriptControl vbs;
    // The four variables are set in one call, with ':' separating the statements. n is a string on
    // purpose: "n + 1" must give 13 as a Double, while "1 + 2" stays a Long.
    ASSERT_FALSE(vbs.ExecuteStatement(QStringLiteral("a = 5: s = \"abc\": n = \"12\": t = True")).isError());
    Value v;
    // Eval reports failure only through the returned ScriptError; on success the result is written
    // through the pointer.
    const ScriptError e = vbs.Eval(QString::fromUtf8(c.expression), &v);
    ASSERT_FALSE(e.isError()) << e.message().toStdString();
    EXPECT_EQ(v.toText(), QString::fromUtf8(c.text));
    EXPECT_EQ(v.kind(), c.kind);
}

INSTANTIATE_TEST_SUITE_P(ScriptControl, Evaluates, testing::Values(
    // precedence
    EvalCase{"power before unary minus", "-2 ^ 2", "-4", Kind::Double},
    EvalCase{"power groups left", "2 ^ 3 ^ 2", "64", Kind::Double},
    EvalCase{"signed exponent", "2 ^ -1", "0.5", Kind::Double},
    EvalCase{"zero to the power zero", "0 ^ 0", "1", Kind::Double},
    EvalCase{"zero to the power one", "0 ^ 1", "0", Kind::Double},
    EvalCase{"negative base to a whole power", "(-8) ^ 3", "-512", Kind::Double},
    EvalCase{"multiply before add", "1 + 2 * 3", "7", Kind::Long},
    EvalCase{"integer division after multiply", "7 \\ 2 * 2", "1", Kind::Long},
    EvalCase{"mod after integer division", "7 Mod 4 \\ 2", "1", Kind::Long},
    EvalCase{"add before mod", "1 + 7 mod 4", "4", Kind::Long},
    EvalCase{"concat after add", "1 + 2 & 3", "33", Kind::String},
    EvalCase{"comparison after concat", "\"a\" & \"b\" = \"ab\"", "True", Kind::Boolean},
    EvalCase{"not after comparison", "Not 1 = 2", "True", Kind::Boolean},
    EvalCase{"and before or", "True Or False And False", "True", Kind::Boolean},
    EvalCase{"xor, eqv, imp", "(True Xor True) Eqv (False Imp False)", "False", Kind::Boolean},
    EvalCase{"parentheses", "(1 + 2) * 3", "9", Kind::Long},
    // + versus &
    EvalCase{"plus adds numbers", "1 + 2", "3", Kind::Long},
    EvalCase{"plus joins two strings", "\"1\" + \"2\"", "12", Kind::String},
    EvalCase{"plus adds a numeric string", "n + 1", "13", Kind::Double},
    EvalCase{"ampersand joins numbers", "1 & 2", "12", Kind::String},
    EvalCase{"ampersand joins a boolean", "s & t", "abcTrue", Kind::String},
    // Empty
    EvalCase{"unknown name is empty", "IsEmpty(nothingHere)", "True", Kind::Boolean},
    EvalCase{"empty plus number", "nothingHere + 3", "3", Kind::Long},
    EvalCase{"empty plus string", "nothingHere + \"x\"", "x", Kind::String},
    EvalCase{"empty plus empty", "nothingHere + Empty", "0", Kind::Long},
    EvalCase{"empty equals zero", "nothingHere = 0", "True", Kind::Boolean},
    EvalCase{"empty equals empty string", "nothingHere = \"\"", "True", Kind::Boolean},
    EvalCase{"empty joins as nothing", "\"[\" & Empty & \"]\"", "[]", Kind::String},
    // Booleans
    EvalCase{"true is minus one", "True + 0", "-1", Kind::Long},
    EvalCase{"true plus true", "True + True", "-2", Kind::Long},
    EvalCase{"comparison yields boolean", "a = 5", "True", Kind::Boolean},
    EvalCase{"bitwise and of numbers", "12 And 10", "8", Kind::Long},
    EvalCase{"not of a number", "Not 0", "-1", Kind::Long},
    EvalCase{"cbool of text", "CBool(\"true\")", "True", Kind::Boolean},
    // number text
    EvalCase{"one third", "1 / 3", "0.333333333333333", Kind::Double},
    EvalCase{"large magnitude", "1E+20", "1E+20", Kind::Double},
    EvalCase{"small magnitude", "1 / 100000", "1E-05", Kind::Double},
    EvalCase{"plain small", "1 / 10000", "0.0001", Kind::Double},
    EvalCase{"fifteen digits", "123456789012345", "123456789012345", Kind::Double},
    EvalCase{"whole double", "10 / 2", "5", Kind::Double},
    EvalCase{"decimal literal", ".5 + 1.25", "1.75", Kind::Double},
    EvalCase{"trailing point", "1. + 1", "2", Kind::Double},
    EvalCase{"hex literal", "&HFF", "255", Kind::Long},
    EvalCase{"hex sixteen bits is signed", "&HFFFF", "-1", Kind::Long},
    EvalCase{"long overflows into double", "2147483647 + 1", "2147483648", Kind::Double},
    EvalCase{"string escapes", "\"say \"\"hi\"\"\"", "say \"hi\"", Kind::String},
    // comparisons
    EvalCase{"strings compare by code", "\"B\" < \"a\"", "True", Kind::Boolean},
    EvalCase{"number sorts before string", "5 < \"4\"", "True", Kind::Boolean},
    // case-insensitive names
    EvalCase{"variable in other case", "A + a", "10", Kind::Long},
    EvalCase{"function in other case", "uCASE(s)", "ABC", Kind::String},
    EvalCase{"keyword in other case", "tRUE", "True", Kind::Boolean},
    // functions
    EvalCase{"len", "Len(\"hello\")", "5", Kind::Long},
    EvalCase{"len of number", "Len(123)", "3", Kind::Long},
    EvalCase{"left right", "Left(\"hello\", 2) & Right(\"hello\", 2)", "helo", Kind::String},
    EvalCase{"mid", "Mid(\"hello\", 2, 3) & Mid(\"hello\", 4)", "elllo", Kind::String},
    EvalCase{"trims", "\"[\" & Trim(\"  x  \") & LTrim(\" y \") & RTrim(\" z \") & \"]\"", "[xy  z]", Kind::String},
    EvalCase{"lcase", "LCase(\"AbC\")", "abc", Kind::String},
    EvalCase{"instr", "InStr(\"hello\", \"l\") & InStr(4, \"hello\", \"l\") & InStr(\"a\", \"z\")", "340", Kind::String},
    EvalCase{"replace", "Replace(\"a-b-c\", \"-\", \"+\")", "a+b+c", Kind::String},
    EvalCase{"replace with count", "Replace(\"a-b-c\", \"-\", \"\", 1, 1)", "ab-c", Kind::String},
    EvalCase{"space and string", "Space(2) & String(3, \"xy\") & String(2, 65)", "  xxxAA", Kind::String},
    EvalCase{"chr and asc", "Chr(65) & Asc(\"a\")", "A97", Kind::String},
    EvalCase{"cstr of double", "CStr(2.5)", "2.5", Kind::String},
    EvalCase{"cdbl of text", "CDbl(\"1.5e2\")", "150", Kind::Double},
    EvalCase{"cint rounds half even", "CInt(2.5) & CInt(3.5)", "24", Kind::String},
    EvalCase{"clng", "CLng(\"-7\")", "-7", Kind::Long},
    EvalCase{"int and fix", "Int(-2.5) & Fix(-2.5)", "-3-2", Kind::String},
    EvalCase{"abs and sgn", "Abs(-3) & Sgn(-0.5) & Sgn(0)", "3-10", Kind::String},
    EvalCase{"sqr", "Sqr(16)", "4", Kind::Double},
    EvalCase{"exp log", "Log(Exp(2))", "2", Kind::Double},
    EvalCase{"trigonometry", "Round(Sin(0) + Cos(0) + Tan(0) + Atn(1) * 4, 6)", "4.141593", Kind::Double},
    EvalCase{"round half even", "Round(2.5) & Round(3.5) & Round(-2.5)", "24-2", Kind::String},
    EvalCase{"round to places", "Round(2.675, 2)", "2.68", Kind::Double},
    EvalCase{"isnumeric", "IsNumeric(\" 42 \") & IsNumeric(\"4 2\") & IsNumeric(Empty)", "TrueFalseTrue", Kind::String}
));

// The six comparisons of one pair of values, each True or False: =, <>, <, >, <=, >=.
struct ComparisonCase
{
    const char* name;
    const char* left;
    const char* right;
    // Indexed in the same order as the operators array in the test below: =, <>, <, >, <=, >=.
    bool results[6];
};

void PrintTo(const ComparisonCase& c, std::ostream* os) { *os << c.name; }

class Compares : public testing::TestWithParam<ComparisonCase> {};

TEST_P(Compares, WithEveryOperator)
{
    // Index k picks both the operator and the expected results[k], so this order and the table's
    // column order must stay the same.
    static const char* const operators[] = {"=", "<>", "<", ">", "<=", ">="};
    const ComparisonCase& c = GetParam();
    ScriptControl vbs;
    for (int k = 0; k < 6; ++k) {
        // Builds the expression with spaces around the operator, for example "999 < 1000"; left
        // and right are inserted as script text, not as values.
        const QString expression = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(c.left),
                                                                   QLatin1String(operators[k]),
                                                                   QString::fromUtf8(c.right));
        Value v;
        const ScriptError e = vbs.Eval(expression, &v);
        ASSERT_FALSE(e.isError()) << expression.toStdString() << ": " << e.message().toStdString();
        // Every comparison must give a Boolean, even when the two sides are of different kinds,
        // such as a Double and a Long, or a String and Empty.
        EXPECT_EQ(v.kind(), Kind::Boolean) << expression.toStdString();
        EXPECT_EQ(v.toText().toStdString(), c.results[k] ? "True" : "False") << expression.toStdString();
    }
}

// "1E3" against "1000" compares a Double with a Long by value. "a" against "A" comes out greater
// because texts compare by character code (97 against 65). "b" is greater than "abc" because the
// first characters decide.
INSTANTIATE_TEST_SUITE_P(ScriptControl, Compares, testing::Values(
    //                                                       =      <>     <      >      <=     >=
    ComparisonCase{"equal whole numbers", "1000", "1000", {true, false, false, false, true, true}},
    ComparisonCase{"smaller whole number", "999", "1000", {false, true, true, false, true, false}},
    ComparisonCase{"greater whole number", "1001", "1000", {false, true, false, true, false, true}},
    ComparisonCase{"equal fractions", "2.5", "5 / 2", {true, false, false, false, true, true}},
    ComparisonCase{"whole number equal to a fraction's value", "1E3", "1000", {true, false, false, false, true, true}},
    ComparisonCase{"smaller fraction", "-0.5", "0", {false, true, true, false, true, false}},
    ComparisonCase{"equal texts", "\"abc\"", "\"abc\"", {true, false, false, false, true, true}},
    ComparisonCase{"smaller text", "\"abc\"", "\"abd\"", {false, true, true, false, true, false}},
    ComparisonCase{"greater text", "\"b\"", "\"abc\"", {false, true, false, true, false, true}},
    ComparisonCase{"texts that differ in case only", "\"a\"", "\"A\"", {false, true, false, true, false, true}},
    ComparisonCase{"empty text and the empty value", "\"\"", "Empty", {true, false, false, false, true, true}}
));

// One statement that must fail: kind says whether it is refused while being read (Syntax) or fails
// while running (Runtime), and number is the script's error number.
struct ErrorCase
{
    const char* name;
    const char* statement;
    ScriptError::Kind kind;
    int number;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class Fails : public testing::TestWithParam<ErrorCase> {};

// Every failing statement leaves the variable it would have set untouched, and the statement
// before it in the same text runs only when the error is a run-time one.
TEST_P(Fails, WithItsKindAndNoSideEffect)
{
    const ErrorCase& c = GetParam();
    ScriptControl vbs;
    // "before = 1: " puts a statement ahead of the failing one in the same text. Whether it ran
    // then shows if the whole text was refused up front or only stopped partway.
    const ScriptError e = vbs.ExecuteStatement(QStringLiteral("before = 1: ") + QString::fromUtf8(c.statement));
    EXPECT_EQ(e.kind, c.kind) << e.message().toStdString();
    EXPECT_EQ(e.number, c.number) << e.message().toStdString();
    // The failing statement follows the prefix, so its error must carry a positive position within
    // the whole text.
    EXPECT_GT(e.position, 0);
    // Every case tries to assign x, so x must stay Empty whatever the kind of error.
    EXPECT_TRUE(vbs.variable(QStringLiteral("x")).isEmpty());
    // A syntax error refuses the whole text before anything runs, so "before" stays Empty. A
    // run-time error comes after the first statement has already stored 1.
    EXPECT_EQ(vbs.variable(QStringLiteral("before")).isEmpty(), c.kind == ScriptError::Kind::Syntax);
}

using SK = ScriptError::Kind;
// Loops, procedures, Set, object creation and the Execute and Eval family are all refused as
// syntax errors, so no part of such a text ever runs. The two deep rows show that nesting of
// parentheses or of unary minus is bounded with "too complex" rather than recursing without limit.
INSTANTIATE_TEST_SUITE_P(ScriptControl, Fails, testing::Values(
    ErrorCase{"type mismatch", "x = \"abc\" * 2", SK::Runtime, script::kTypeMismatch},
    ErrorCase{"division by zero", "x = 1 / 0", SK::Runtime, script::kDivisionByZero},
    ErrorCase{"integer division by zero", "x = 1 \\ 0", SK::Runtime, script::kDivisionByZero},
    ErrorCase{"zero to a negative power", "x = 0 ^ -1", SK::Runtime, script::kDivisionByZero},
    ErrorCase{"zero to a negative even power", "x = 0 ^ -2", SK::Runtime, script::kDivisionByZero},
    ErrorCase{"zero to a negative fraction", "x = 0 ^ -0.5", SK::Runtime, script::kDivisionByZero},
    ErrorCase{"negative base to a fraction", "x = (-8) ^ (1 / 3)", SK::Runtime, script::kInvalidCall},
    ErrorCase{"overflow", "x = CInt(40000)", SK::Runtime, script::kOverflow},
    ErrorCase{"double overflow", "x = 1E+308 * 10", SK::Runtime, script::kOverflow},
    ErrorCase{"unknown function", "x = Foo(1)", SK::Runtime, script::kUnknownFunction},
    ErrorCase{"invalid argument", "x = Left(\"a\", -1)", SK::Runtime, script::kInvalidCall},
    ErrorCase{"missing operand", "x = 1 +", SK::Syntax, script::kExpectedExpression},
    ErrorCase{"missing paren", "x = (1 + 2", SK::Syntax, script::kExpectedParen},
    ErrorCase{"unterminated string", "x = \"abc", SK::Syntax, script::kUnterminatedString},
    ErrorCase{"invalid character", "x = 1 # 2", SK::Syntax, script::kInvalidCharacter},
    ErrorCase{"no assignment", "x", SK::Syntax, script::kExpectedEquals},
    ErrorCase{"empty condition", "On Error resume next: x = ", SK::Syntax, script::kExpectedExpression},
    ErrorCase{"trailing words", "x = 1 2", SK::Syntax, script::kExpectedEndOfStatement},
    ErrorCase{"wrong argument count", "x = Len(1, 2)", SK::Syntax, script::kWrongArguments},
    ErrorCase{"loop", "For i = 1 To 10: x = i: Next", SK::Syntax, script::kExpectedStatement},
    ErrorCase{"procedure", "Sub Foo", SK::Syntax, script::kExpectedStatement},
    ErrorCase{"object", "Set x = CreateObject(\"Files.Remover\")", SK::Syntax, script::kExpectedStatement},
    ErrorCase{"create object", "x = CreateObject(\"Files.Remover\")", SK::Syntax, script::kNotAllowed},
    ErrorCase{"get object", "x = GetObject(\"c:\\\")", SK::Syntax, script::kNotAllowed},
    ErrorCase{"execute", "Execute \"x = 1\"", SK::Syntax, script::kNotAllowed},
    ErrorCase{"execute global", "ExecuteGlobal(\"x = 1\")", SK::Syntax, script::kNotAllowed},
    ErrorCase{"eval inside", "x = Eval(\"1\")", SK::Syntax, script::kNotAllowed},
    ErrorCase{"reserved target", "If = 1", SK::Syntax, script::kExpectedStatement},
    ErrorCase{"function as target", "Len = 1", SK::Syntax, script::kSyntaxError},
    ErrorCase{"deep nesting", "x = ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))", SK::Syntax, script::kTooComplex},
    ErrorCase{"deep unary", "x = ----------------------------------------------------------------------1", SK::Syntax, script::kTooComplex}
));

// "vIF = a = 5" assigns with the first '=' and compares with the second, so vIF gets True. "\r\n"
// separates statements like ':', "::" holds an empty statement, and Dim creates c and d as Empty.
// That gives five variables: a, vIF, b, c and d.
TEST(ScriptControl, AssignsAndComparesWithTheSameSign)
{
    ScriptControl vbs;
    ASSERT_FALSE(vbs.ExecuteStatement(QStringLiteral("a = 5: vIF = a = 5\r\nLet b = a * 2 :: Dim c, d")).isError());
    // Looked up as "VIF" though assigned as "vIF": variable names are matched without regard to
    // case.
    EXPECT_EQ(vbs.variable(QStringLiteral("VIF")), Value::boolean(true));
    EXPECT_EQ(vbs.variable(QStringLiteral("b")), Value::whole(10));
    EXPECT_TRUE(vbs.variable(QStringLiteral("c")).isEmpty());
    EXPECT_EQ(vbs.variableCount(), 5);
}

TEST(ScriptControl, ResumeNextSkipsRunTimeErrorsStatementByStatement)
{
    ScriptControl vbs;
    // Out is set in an earlier call, so the later failing assignment can be shown to leave the old
    // value in place.
    ASSERT_FALSE(vbs.ExecuteStatement(QStringLiteral("Out = 7")).isError());
    const ScriptError e = vbs.ExecuteStatement(
        QStringLiteral("On Error resume next: Out = 1 / 0: y = Foo(): z = 3"));
    EXPECT_FALSE(e.isError()) << e.message().toStdString();
    EXPECT_EQ(vbs.variable(QStringLiteral("Out")), Value::whole(7));   // kept its value
    EXPECT_EQ(vbs.variable(QStringLiteral("z")), Value::whole(3));
    // The skipped errors are kept, each with its statement, until the next call.
    const std::vector<script::SkippedError>& skipped = vbs.skippedErrors();
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0].statement, 2);
    EXPECT_EQ(skipped[0].error.number, script::kDivisionByZero);
    // The position is a 1-based character offset in the whole text. "On Error resume next" is 20
    // characters, ": Out = 1 " takes it to 30, and the '/' is character 31.
    EXPECT_EQ(skipped[0].error.position, 31);   // the '/'
    EXPECT_EQ(skipped[1].statement, 3);
    EXPECT_EQ(skipped[1].error.kind, ScriptError::Kind::Runtime);
    // The flag lasts for one call only, and On Error GoTo 0 ends it within the call; a call
    // that fails or skips nothing leaves no skipped error.
    EXPECT_TRUE(vbs.ExecuteStatement(QStringLiteral("w = 1 / 0")).isError());
    // A call that fails outright clears the list of errors skipped by the previous call.
    EXPECT_TRUE(vbs.skippedErrors().empty());
    EXPECT_TRUE(vbs.ExecuteStatement(QStringLiteral("on error resume next: On Error GoTo 0: w = 1 / 0")).isError());
    // A fresh call needs its own On Error Resume Next. With it, the division error is skipped and
    // recorded once.
    EXPECT_FALSE(vbs.ExecuteStatement(QStringLiteral("On Error Resume Next: x = 1 / 0")).isError());
    EXPECT_EQ(vbs.skippedErrors().size(), 1u);
    EXPECT_FALSE(vbs.ExecuteStatement(QStringLiteral("On Error Resume Next: x = 1")).isError());
    EXPECT_TRUE(vbs.skippedErrors().empty());
}

// The text is 35 characters long, so position 36 is one past its last character.
TEST(ScriptControl, SyntaxErrorRefusesTheWholeTextEvenUnderResumeNext)
{
    ScriptControl vbs;
    const ScriptError e = vbs.ExecuteStatement(QStringLiteral("On Error Resume Next: a = 1: b = (2"));
    EXPECT_EQ(e.kind, ScriptError::Kind::Syntax);
    EXPECT_EQ(e.position, 36);   // the end of the text, where ')' was due
    EXPECT_TRUE(vbs.variable(QStringLiteral("a")).isEmpty());
    // Not even the variable a is created, because the text is refused before "a = 1" runs.
    EXPECT_EQ(vbs.variableCount(), 0);
}

TEST(ScriptControl, EvalAlwaysRaises)
{
    ScriptControl vbs;
    // Resume Next is set in an earlier call, which shows that Eval does not skip errors the way
    // the flag would within a single ExecuteStatement call.
    vbs.ExecuteStatement(QStringLiteral("On Error Resume Next"));
    Value v = Value::whole(9);
    const ScriptError e = vbs.Eval(QStringLiteral("1 / 0"), &v);
    EXPECT_EQ(e.kind, ScriptError::Kind::Runtime);
    EXPECT_EQ(e.number, script::kDivisionByZero);
    // On failure the output value is left untouched; it still holds the 9 it had before.
    EXPECT_EQ(v, Value::whole(9));
    // An assignment is not an expression, so "x = " passed to Eval is a syntax error.
    EXPECT_EQ(vbs.Eval(QStringLiteral("x = "), &v).kind, ScriptError::Kind::Syntax);
}

TEST(ScriptControl, OneMegabyteTextIsRefused)
{
    ScriptControl vbs;
    // 1 << 20 = 1,048,576 letters inside a string literal, just over one megabyte of text.
    const QString huge = QStringLiteral("x = \"") + QString(1 << 20, QLatin1Char('a')) + QStringLiteral("\"");
    const ScriptError e = vbs.ExecuteStatement(huge);
    EXPECT_EQ(e.number, script::kTextTooLong);
    EXPECT_EQ(e.kind, ScriptError::Kind::Syntax);
    Value v;
    // mid(4) drops "x = " and leaves only the string literal, so Eval refuses the same length of
    // text.
    EXPECT_EQ(vbs.Eval(huge.mid(4), &v).number, script::kTextTooLong);
    EXPECT_TRUE(vbs.variable(QStringLiteral("x")).isEmpty());
    // A refused text is not kept in the parse cache.
    EXPECT_EQ(vbs.cachedTexts(), 0);
}

TEST(ScriptControl, StringsStopAtTheirBound)
{
    ScriptControl vbs;
    // One million characters is within the bound.
    ASSERT_FALSE(vbs.ExecuteStatement(QStringLiteral("s = Space(1000000)")).isError());
    // Joining two million-character strings would make 2,000,000 characters. This, Space(2000000),
    // and Replace turning each space into "ab" all fail, so the string bound lies between one and
    // two million characters.
    const ScriptError e = vbs.ExecuteStatement(QStringLiteral("t = s & s"));
    EXPECT_EQ(e.number, script::kOutOfStringSpace);
    EXPECT_EQ(vbs.ExecuteStatement(QStringLiteral("t = Space(2000000)")).number, script::kOutOfStringSpace);
    EXPECT_EQ(vbs.ExecuteStatement(QStringLiteral("t = Replace(s, \" \", \"ab\")")).number, script::kOutOfStringSpace);
    EXPECT_TRUE(vbs.variable(QStringLiteral("t")).isEmpty());
}

TEST(ScriptControl, VariableStoreIsBounded)
{
    ScriptControl vbs;
    // Tries to store up to 40 million-character strings and returns the first error. The store
    // must run out before all 40 are held.
    const ScriptError e = [&] {
        for (int i = 0; i < 40; ++i) {
            const ScriptError r = vbs.ExecuteStatement(QStringLiteral("v%1 = Space(1000000)").arg(i));
            if (r.isError())
                return r;
        }
        return ScriptError();
    }();
    EXPECT_EQ(e.number, script::kOutOfMemory);
    // Replacing a value by a shorter one frees its room again.
    EXPECT_FALSE(vbs.ExecuteStatement(QStringLiteral("v0 = \"\": v39 = Space(1000)")).isError());
}

TEST(ScriptControl, EvaluationStepsAreBounded)
{
    // Nested calls of a long string function: small text, much work.
    ScriptControl vbs;
    ASSERT_FALSE(vbs.ExecuteStatement(QStringLiteral("s = Space(1000000)")).isError());
    QString many = QStringLiteral("x = 0");
    // Each of the 400 terms upper-cases the whole million-character s, about 400 million
    // characters of work from a few kilobytes of text.
    for (int i = 0; i < 400; ++i)
        many += QStringLiteral(" + Len(UCase(s))");
    const ScriptError e = vbs.ExecuteStatement(many);
    EXPECT_EQ(e.number, script::kTooComplex) << e.message().toStdString();
    // The step bound stops the statement before it assigns, so x stays Empty.
    EXPECT_TRUE(vbs.variable(QStringLiteral("x")).isEmpty());
}

// A chart's run yields between statements, so one call's string work is bounded: some millions
// of characters (a few tens of milliseconds), then "too complex".
TEST(ScriptControl, StringWorkOfOneCallIsBounded)
{
    ScriptControl vbs;
    const QString three = QStringLiteral("a = Space(1000000): b = UCase(a): c = LCase(a)");
    // Three million-character results in one call are allowed.
    EXPECT_FALSE(vbs.ExecuteStatement(three).isError());
    // Two more statements over the same strings push the call's string work past its bound. The
    // bound applies to the whole call, not to each statement.
    const ScriptError e = vbs.ExecuteStatement(three + QStringLiteral(": d = Trim(a): f = Space(1000000)"));
    EXPECT_EQ(e.number, script::kTooComplex) << e.message().toStdString();
    EXPECT_TRUE(vbs.variable(QStringLiteral("f")).isEmpty());
}

TEST(ScriptControl, LongFlatExpressionIsRefusedNotOverflowingTheStack)
{
    ScriptControl vbs;
    QString sum = QStringLiteral("x = 1");
    // 5000 additions in a flat chain are refused as too complex.
    for (int i = 0; i < 5000; ++i)
        sum += QStringLiteral("+1");
    EXPECT_EQ(vbs.ExecuteStatement(sum).number, script::kTooComplex);
    QString ok = QStringLiteral("x = 1");
    // 400 additions pass: the 1 plus 400 ones gives 401, still a Long.
    for (int i = 0; i < 400; ++i)
        ok += QStringLiteral("+1");
    EXPECT_FALSE(vbs.ExecuteStatement(ok).isError());
    EXPECT_EQ(vbs.variable(QStringLiteral("x")), Value::whole(401));
}

TEST(ScriptControl, SetVariableTakesOnlyIdentifiers)
{
    ScriptControl vbs;
    // Names are stored without regard to case, so Total_2 is then read as total_2.
    EXPECT_FALSE(vbs.setVariable(QStringLiteral("Total_2"), Value::whole(42)).isError());
    Value v;
    ASSERT_FALSE(vbs.Eval(QStringLiteral("total_2 + 1"), &v).isError());
    EXPECT_EQ(v, Value::whole(43));
    // Refused: an empty name, a leading digit, spaces, a whole statement, the keyword If, the
    // function name Len, an operator inside the name, and Execute.
    for (const char* bad : {"", "2x", "a b", "x = 1", "If", "Len", "a-b", "Execute"})
        EXPECT_TRUE(vbs.setVariable(QString::fromUtf8(bad), Value::whole(1)).isError()) << bad;
}

TEST(ScriptControl, ReusesAParsedTextAndForgetsOnReset)
{
    ScriptControl vbs;
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(vbs.ExecuteStatement(QStringLiteral("n = n + 1")).isError());
    EXPECT_EQ(vbs.variable(QStringLiteral("n")), Value::whole(100));
    EXPECT_EQ(vbs.cachedTexts(), 1);
    // Reset clears both the parse cache and the variables, so n starts again from Empty.
    vbs.Reset();
    EXPECT_EQ(vbs.cachedTexts(), 0);
    EXPECT_TRUE(vbs.variable(QStringLiteral("n")).isEmpty());
    ASSERT_FALSE(vbs.ExecuteStatement(QStringLiteral("n = n + 1")).isError());
    EXPECT_EQ(vbs.variable(QStringLiteral("n")), Value::whole(1));
    // Many distinct texts: the cache stays within its bound.
    for (int i = 0; i < ScriptControl::kCacheSize + 10; ++i)
        vbs.ExecuteStatement(QStringLiteral("n = %1").arg(i));
    EXPECT_LE(vbs.cachedTexts(), ScriptControl::kCacheSize);
}

// Numbers read and print with '.' whatever the user's locale (C library and Qt alike; the C
// library's German locale is used where the system has it).
TEST(ScriptControl, NumberTextIgnoresACommaDecimalLocale)
{
    // The name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // Where the German locale is not installed, setlocale fails and leaves the C locale as it was;
    // the Qt default below is changed either way.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // A default-constructed QLocale captures the current default, so it can be put back
    // afterwards.
    const QLocale qtBefore;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ScriptControl vbs;
    Value v;
    ASSERT_FALSE(vbs.Eval(QStringLiteral("CDbl(\"2.5\") / 2 + Round(2.675, 2)"), &v).isError());
    // 2.5 / 2 = 1.25 plus Round(2.675, 2) = 2.68 gives 3.93, read and printed with '.' despite the
    // German settings.
    EXPECT_EQ(v.toText(), QStringLiteral("3.93"));
    QLocale::setDefault(qtBefore);
    std::setlocale(LC_ALL, before.c_str());
}

} // namespace
