// The spreadsheet in a "," decimal locale: a typed number is read as a spreadsheet reads one
// there (formula::readNumber), so "1,5" is 1.5, "1.000" 1000, "1.234,5" 1234.5 and "8,5%"
// 0.085 shown as "8,5%", while "2.5" and "1.5" stay texts; numbers show with ","; formulas are
// written with "," decimals and ";" between arguments, as spreadsheets write them there, and a
// number a formula turns into text has ",". A sheet of the C locale in the same process reads
// "1,000" as 1000 and "1.000" as 1; "&H10" is a text in both.
#include "formula/Value.h"
#include "platform/Forms.h"
#include "support/CommaLocale.h"
#include "support/TestSupport.h"
#include "tools/sheet/Grid.h"
#include "tools/sheet/PropertyToolbox.h"
#include "tools/sheet/SheetCellText.h"
#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SpreadsheetControl.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using sheet::CellPos;

namespace {

// What a cell holds in one locale: its kind and what the grid shows in it.
struct Held
{
    Sheet::Kind kind;
    const char* grid;
};
constexpr auto kNumber = Sheet::Kind::Number, kText = Sheet::Kind::Text, kError = Sheet::Kind::Error;

const char* kindName(Sheet::Kind kind)
{
    switch (kind) {
    case Sheet::Kind::Empty: return "empty";
    case Sheet::Kind::Number: return "number";
    case Sheet::Kind::Text: return "text";
    case Sheet::Kind::Boolean: return "truth value";
    case Sheet::Kind::Error: return "error";
    }
    return "?";
}

// Beside each typed entry: D5 "1,5", D6 "1.000", D7 "2", D8 "8,5%".
struct EntryCase
{
    const char* typed;
    Held c, comma;
};
const EntryCase kEntries[] = {
    {"1,5", {kText, "1,5"}, {kNumber, "1,5"}},
    {"1.000", {kNumber, "1"}, {kNumber, "1000"}},
    {"2.5", {kNumber, "2.5"}, {kText, "2.5"}},
    {"-3,25", {kText, "-3,25"}, {kNumber, "-3,25"}},
    {"-3.25", {kNumber, "-3.25"}, {kText, "-3.25"}},
    // Thousands grouped in the locale's form; only groups of three count.
    {"1,000", {kNumber, "1000"}, {kNumber, "1"}},
    {"1,234.5", {kNumber, "1234.5"}, {kText, "1,234.5"}},
    {"1.234,5", {kText, "1.234,5"}, {kNumber, "1234,5"}},
    {"-1.000.000", {kText, "-1.000.000"}, {kNumber, "-1000000"}},
    {"1,00", {kText, "1,00"}, {kNumber, "1"}},
    {"1.00", {kNumber, "1"}, {kText, "1.00"}},
    {"1.0000", {kNumber, "1"}, {kText, "1.0000"}},
    // A percent is its hundredth and shows as a percent, with the locale's decimal sign.
    {"8%", {kNumber, "8%"}, {kNumber, "8%"}},
    {"12.5%", {kNumber, "12.5%"}, {kText, "12.5%"}},
    {"8,5%", {kText, "8,5%"}, {kNumber, "8,5%"}},
    {"8,5 %", {kText, "8,5 %"}, {kNumber, "8,5%"}},
    {"1.000%", {kNumber, "1%"}, {kNumber, "1000%"}},
    {"1e3", {kNumber, "1000"}, {kNumber, "1000"}},
    {"1E3", {kNumber, "1000"}, {kNumber, "1000"}},
    {"2,5E-7", {kText, "2,5E-7"}, {kNumber, "0,00000025"}},
    {"2.5E-7", {kNumber, "0.00000025"}, {kText, "2.5E-7"}},
    {"1,5e20", {kText, "1,5e20"}, {kNumber, "1,5E+20"}},
    {"1.5e20", {kNumber, "1.5E+20"}, {kText, "1.5e20"}},
    {"&H10", {kText, "&H10"}, {kText, "&H10"}},
    {"(5)", {kText, "(5)"}, {kText, "(5)"}},
    {"5 €", {kText, "5 €"}, {kText, "5 €"}},
    {" 1,5 ", {kText, " 1,5 "}, {kNumber, "1,5"}},
    {" 2.5 ", {kNumber, "2.5"}, {kText, " 2.5 "}},
    {"'12", {kText, "12"}, {kText, "12"}},
    {"'1,5", {kText, "1,5"}, {kText, "1,5"}},
    {"12a", {kText, "12a"}, {kText, "12a"}},
    // Past the largest number: a text, as the user typed it.
    {"1e400", {kText, "1e400"}, {kText, "1e400"}},
    {"1.8E308", {kText, "1.8E308"}, {kText, "1.8E308"}},
    {"1,8E308", {kText, "1,8E308"}, {kText, "1,8E308"}},
    // Formulas are written as spreadsheets write them in the locale: '.' decimals and ','
    // between arguments, or ',' decimals and ';' between arguments. Their numbers show in the
    // user's form, and become text in it.
    {"=1.5*2", {kNumber, "3"}, {kError, "#NAME?"}},
    {"=1,5*2", {kError, "#NAME?"}, {kNumber, "3"}},
    {"=1.5E+20*2", {kNumber, "3E+20"}, {kError, "#NAME?"}},
    {"=2.5e-7", {kNumber, "0.00000025"}, {kError, "#NAME?"}},
    {"=2,5e-7", {kError, "#NAME?"}, {kNumber, "0,00000025"}},
    {"=1,5E+20", {kError, "#NAME?"}, {kNumber, "1,5E+20"}},
    {"=SUM(1,5)", {kNumber, "6"}, {kNumber, "1,5"}},
    {"=SUM(1,5;2)", {kError, "#NAME?"}, {kNumber, "3,5"}},
    {"=SUM(1.5;2)", {kError, "#NAME?"}, {kError, "#NAME?"}},
    {"=1,5+1", {kError, "#NAME?"}, {kNumber, "2,5"}},
    {"=\"x\"&1/4", {kText, "x0.25"}, {kText, "x0,25"}},
    {"=1/4", {kNumber, "0.25"}, {kNumber, "0,25"}},
    {"=1/3", {kNumber, "0.3333333333"}, {kNumber, "0,3333333333"}},
    {"=D5*2", {kError, "#VALUE!"}, {kNumber, "3"}},
    // A typed percent in a formula is its number; a formula's number shows as a number.
    {"=D8*2", {kError, "#VALUE!"}, {kNumber, "0,17"}},
    {"=D8", {kText, "8,5%"}, {kNumber, "0,085"}},
    // "1.000" is 1 in C and 1000 in the "," locale.
    {"=D6*1000", {kNumber, "1000"}, {kNumber, "1000000"}},
    {"=D6+0", {kNumber, "1"}, {kNumber, "1000"}},
    {"=D6&\"\"", {kText, "1"}, {kText, "1000"}},
    {"=D5&\"\"", {kText, "1,5"}, {kText, "1,5"}},
    {"=D5&\" EUR\"", {kText, "1,5 EUR"}, {kText, "1,5 EUR"}},
    // Texts read as numbers by the same rule.
    {"=VALUE(\"1.234,5\")", {kError, "#VALUE!"}, {kNumber, "1234,5"}},
    {"=VALUE(\"1,234.5\")", {kNumber, "1234.5"}, {kError, "#VALUE!"}},
    {"=\"8,5%\"*2", {kError, "#VALUE!"}, {kNumber, "0,17"}},
    {"=\"5%\"+1", {kNumber, "1.05"}, {kNumber, "1,05"}},
    {"=VALUE(\"1.5\")", {kNumber, "1.5"}, {kError, "#VALUE!"}},
    {"=\"&H10\"+0", {kError, "#VALUE!"}, {kError, "#VALUE!"}},
    // D5 "1,5", D6 "1.000", D7 "2", D8 "8,5%".
    {"=COUNT(D5:D8)", {kNumber, "2"}, {kNumber, "4"}},
    {"=SUM(D5:D7)", {kNumber, "3"}, {kNumber, "1003,5"}},
    {"=AVERAGE(D5:D7)", {kNumber, "1.5"}, {kNumber, "334,5"}},
    {"=MAX(D5:D7)", {kNumber, "2"}, {kNumber, "1000"}},
};

// The whole table in one sheet of `locale`, expecting `held`.
void checkEntries(const QLocale& locale, const char* name, Held EntryCase::*held)
{
    SheetModel model(QStringLiteral("Sheet1"), QApplication::font(), nullptr, locale);
    Sheet& s = model.sheet();
    s.setInput(QStringLiteral("D5"), QStringLiteral("1,5"));
    s.setInput(QStringLiteral("D6"), QStringLiteral("1.000"));
    s.setInput(QStringLiteral("D7"), QStringLiteral("2"));
    s.setInput(QStringLiteral("D8"), QStringLiteral("8,5%"));
    const CellPos at{1, 1};  // B2
    const QModelIndex index = model.index(at.row, at.column);
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(testing::Message() << name << ": \"" << c.typed << "\"");
        const QString typed = QString::fromUtf8(c.typed);
        const Held expected = c.*held;
        model.setInput(at, typed);
        EXPECT_STREQ(kindName(s.kind(at)), kindName(expected.kind));
        EXPECT_EQ(model.data(index, Qt::DisplayRole).toString(), QString::fromUtf8(expected.grid));
        const auto alignment = model.data(index, Qt::TextAlignmentRole).value<Qt::Alignment>();
        const Qt::Alignment side = expected.kind == kNumber ? Qt::AlignRight
                                   : expected.kind == kText ? Qt::AlignLeft
                                                            : Qt::AlignHCenter;
        EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, side);
        // Editing shows what was typed, which reads back as the same cell.
        EXPECT_EQ(model.data(index, Qt::EditRole).toString(), typed);
        if (expected.kind == kNumber && !typed.startsWith(QLatin1Char('='))) {
            const formula::NumberReading read = formula::readNumber(typed, locale);
            EXPECT_TRUE(read.ok());
            EXPECT_EQ(read.value, s.number(at));
            EXPECT_EQ(s.isPercent(at), read.percent);
            EXPECT_EQ(model.valueText(at), model.data(index, Qt::DisplayRole).toString());
        }
        if (expected.kind == kNumber) {
            // What the grid shows reads back as the cell's number.
            const formula::NumberReading shown =
                formula::readNumber(model.data(index, Qt::DisplayRole).toString(), locale);
            const auto number = s.number(at);
            EXPECT_TRUE(shown.ok() && number);
            if (shown.ok() && number) {
                EXPECT_NEAR(shown.value, *number, 1e-9);
            }
        } else {
            EXPECT_EQ(s.number(at), std::nullopt);
        }
    }
}

} // namespace

TEST(CommaLocale, SpreadsheetReadsTypedNumbersAsASpreadsheetDoes)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    checkEntries(QLocale(), "de_DE", &EntryCase::comma);
    // A sheet of the C locale, in the same "," process.
    checkEntries(QLocale::c(), "C", &EntryCase::c);
    // A sheet made without a locale has the user's.
    Sheet plain;
    plain.setInput(QStringLiteral("A1"), QStringLiteral("1,5"));
    plain.setInput(QStringLiteral("A2"), QStringLiteral("1.000"));
    plain.setInput(QStringLiteral("A3"), QStringLiteral("1.5"));
    plain.setInput(QStringLiteral("A4"), QStringLiteral("12,5%"));
    EXPECT_EQ(plain.number({0, 0}), 1.5);
    EXPECT_EQ(plain.number({1, 0}), 1000);
    EXPECT_STREQ(kindName(plain.kind({2, 0})), "text");
    EXPECT_EQ(plain.number({3, 0}), 0.125);
    EXPECT_EQ(plain.display(QStringLiteral("A4")), QStringLiteral("12.5%"));  // the program's form
}

// The engine's own numbers: formulas with ',' decimals, full precision in the toolbox's value,
// and the narrow column's fitted and exponent forms, all with the user's ",".
TEST(CommaLocale, SpreadsheetShowsNumbersWithTheUsersDecimalSign)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    SheetModel model(QStringLiteral("Sheet1"), QApplication::font());
    Sheet& s = model.sheet();
    s.setInput(QStringLiteral("A1"), QStringLiteral("3,5"));
    const struct
    {
        const char* input;
        const char* shown;  // Sheet::display: the program's form, up to 15 significant digits
        const char* value;  // the toolbox's value: the same in the user's form
        const char* grid;   // the grid's cell: up to 10
    } cases[] = {
        {"=1/3", "0.333333333333333", "0,333333333333333", "0,3333333333"},
        {"=PI()", "3.14159265358979", "3,14159265358979", "3,141592654"},
        {"=A1*2", "7", "7", "7"},
        {"=1,25+1", "2.25", "2,25", "2,25"},
        {"=SUM(A1; 0,5)", "4", "4", "4"},
        {"=AVERAGE(A1; 1)", "2.25", "2,25", "2,25"},
        {"=A1*100000000000000000000", "3.5E+20", "3,5E+20", "3,5E+20"},
        {"=A1*1E+20", "3.5E+20", "3,5E+20", "3,5E+20"},
        {"=1,5E-3*2", "0.003", "0,003", "0,003"},
        {"2,75", "2.75", "2,75", "2,75"},
        {"-1e-3", "-0.001", "-0,001", "-0,001"},
    };
    for (const auto& c : cases) {
        model.setInput({1, 1}, QString::fromLatin1(c.input));
        EXPECT_EQ(s.display(QStringLiteral("B2")), QString::fromLatin1(c.shown)) << c.input;
        EXPECT_EQ(model.valueText({1, 1}), QString::fromLatin1(c.value)) << c.input;
        EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QString::fromLatin1(c.grid))
            << c.input;
    }
    // A narrow column keeps the leading digits; the width asked about is that of the texts as
    // they show.
    QStringList asked;
    const auto fits = [&asked](const QString& text) {
        asked << text;
        return text.size() <= 9;
    };
    EXPECT_EQ(sheet::fitNumber(1.0 / 3.0, fits), QStringLiteral("0,3333333"));
    EXPECT_EQ(sheet::fitNumber(M_PI, fits), QStringLiteral("3,1415927"));
    EXPECT_EQ(sheet::fitNumber(-123456789012.0, fits), QStringLiteral("-1,23E+11"));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.filter(QStringLiteral(".")).isEmpty()) << asked.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(sheet::fitNumber(M_PI, fits, QLocale::c()), QStringLiteral("3.1415927"));
}

// Typed with real keys into the spreadsheet window's cells in the "," locale: the grid shows
// the user's numbers with ",", "1.000" is a thousand, "8,5%" shows as a percent (fitted to a
// narrow column with its sign) and is 0,085 to a formula, "2.5" stays a text a formula cannot
// compute with, and editing a cell again (its editor, the formula bar, the property toolbox)
// shows it as typed.
TEST(CommaLocale, TypingIntoTheSpreadsheetWindow)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    const struct Unload
    {
        ~Unload() { testsupport::unloadAllWindows(); }
    } unload;
    Grid* g = Forms::get<Grid>();
    g->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g));
    QTest::mouseClick(g->Option1(), Qt::LeftButton, {}, QPoint(8, 8));  // "Tools": the toolbox
    SpreadsheetControl* control = g->Gridf();
    QTableView* view = control->view();
    control->setCurrentCell({1, 1});  // B2
    view->setFocus();
    const char* typed[] = {"1,5",   "1.000", "=B2*2", "=B3*1000", "1,5E20", "-0,000012345678",
                           "2.5",   "-123456789012,5", "=1,5E+20*2", "=B6/1E20", "8,5%", "=B12*2",
                           "1.234,5", "12,3456789%", "1.5"};
    for (const char* text : typed) {
        // The first key opens the cell's editor; the rest goes to it; Enter goes down.
        const QString keys = QString::fromLatin1(text);
        QTest::keyClicks(view, keys.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr) << text;
        ASSERT_NE(editor, view) << text;
        QTest::keyClicks(editor, keys.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    const struct
    {
        int row;
        const char* grid;
        Qt::Alignment side;
        const char* value;  // the toolbox's value
    } shown[] = {
        {1, "1,5", Qt::AlignRight, "1,5"},
        {2, "1000", Qt::AlignRight, "1000"},
        {3, "3", Qt::AlignRight, "3"},
        {4, "1000000", Qt::AlignRight, "1000000"},
        {5, "1,5E+20", Qt::AlignRight, "1,5E+20"},
        {6, "-0,000012", Qt::AlignRight, "-0,000012345678"},
        {7, "2.5", Qt::AlignLeft, "2.5"},
        {8, "-1,23E+11", Qt::AlignRight, "-123456789012,5"},
        {9, "3E+20", Qt::AlignRight, "3E+20"},
        {10, "1,5", Qt::AlignRight, "1,5"},
        {11, "8,5%", Qt::AlignRight, "8,5%"},
        {12, "0,17", Qt::AlignRight, "0,17"},
        {13, "1234,5", Qt::AlignRight, "1234,5"},
        {14, "12,3457%", Qt::AlignRight, "12,3456789%"},
        {15, "1.5", Qt::AlignLeft, "1.5"},
    };
    SheetModel* model = control->model();
    for (const auto& c : shown) {
        SCOPED_TRACE(testing::Message() << "B" << c.row + 1 << " typed \"" << typed[c.row - 1] << "\"");
        const QModelIndex index = model->index(c.row, 1);
        EXPECT_EQ(control->shownText({c.row, 1}), QString::fromLatin1(c.grid));
        EXPECT_EQ(model->data(index, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                  c.side);
        // Edited again: F2 opens the cell's editor on what was typed; Enter leaves it as it was.
        control->setCurrentCell({c.row, 1});
        view->setFocus();
        EXPECT_EQ(control->formulaEdit()->text(), QString::fromLatin1(typed[c.row - 1]));
        EXPECT_EQ(control->toolbox()->formulaEdit()->text(), QString::fromLatin1(typed[c.row - 1]));
        EXPECT_EQ(control->toolbox()->valueLabel()->text(), QString::fromLatin1(c.value));
        QTest::keyClick(view, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromLatin1(typed[c.row - 1]));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(control->shownText({c.row, 1}), QString::fromLatin1(c.grid)) << "after editing again";
    }
}
