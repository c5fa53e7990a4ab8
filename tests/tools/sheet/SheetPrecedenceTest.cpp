// Formulas calculate in the order every spreadsheet uses: brackets, a sign, "^", "*" and "/",
// "+" and "-", "&", the comparisons. The cell keeps what the user typed. The table's values
// are Gnumeric's (1.12), and a test here asks Gnumeric itself (ssconvert) for them.
#include "GnumericPeer.h"
#include "platform/Forms.h"
#include "platform/VbNumber.h"
#include "support/FormulaSyntax.h"
#include "support/TestSupport.h"
#include "tools/sheet/Grid.h"
#include "tools/sheet/PropertyToolbox.h"
#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SpreadsheetControl.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>

using sheet::CellPos;

namespace {

// The cells the formulas read: D1 250, D2 1000, B3 4.
const char* const kData[][2] = {{"D1", "250"}, {"D2", "1000"}, {"B3", "4"}};

struct OrderCase
{
    const char* formula;
    const char* shown;  // in the grid's column of default width; a number in '.' form
};

const OrderCase kTable[] = {
    {"=8/4/2", "1"},
    {"=10/5*2", "4"},
    {"=2/3*4", "2.6666667"},
    {"=2^3*2", "16"},
    {"=2*3/4*5", "7.5"},
    {"=100/10/2/5", "1"},
    {"=2^-1*4", "2"},
    {"=(1+2)*3^2/3", "9"},
    {"=D1/D2*100", "25"},
    {"=SUM(D1,D2)/D2*2", "2.5"},
    {"=\"a\"&1+2", "a3"},
    {"=2+3&4", "54"},
    {"=IF(2*3/6=1,7,8)", "7"},
    {"=12/6/2+12/(6/2)", "5"},
    {"=-2^2", "4"},
    {"=3-2^2", "-1"},
    {"=IF(B3>3,D1/D2*100,0)", "25"},
    {"=--2", "2"},
};

// More that pin down where "&", the comparisons and signs stand, for the peer to check too.
const OrderCase kMore[] = {
    {"=1=1+1", "FALSE"},   {"=2=1+1", "TRUE"},     {"=1+1=2", "TRUE"},      {"=1&2*3", "16"},
    {"=2*3&1", "61"},      {"=\"x\"&2^2", "x4"},   {"=2^3^2", "512"},    {"=2^-2^2", "16"},
    {"=-2^-2", "0.25"},    {"=1---2", "-1"},       {"=2*-3^2", "18"},    {"=5-3-1", "1"},
    {"=+-+2", "-2"},       {"=- -2*3", "6"},       {"=2*--3", "6"},      {"=1<2&3", "TRUE"},
};

// The grid's form of a number written with '.'; a text as it is.
QString inGrid(const char* shown)
{
    const QString text = QString::fromLatin1(shown);
    bool number = false;
    text.toDouble(&number);
    return number ? vb::userNumberText(text) : text;
}

class SheetPrecedenceTest : public ::testing::Test
{
protected:
    void TearDown() override { testsupport::unloadAllWindows(); }

    ScriptedDialogs dialogs;
};

// Types a text into a cell of the grid as a user does: the cell's editor, then Enter.
void typeInto(QTableView* view, SpreadsheetControl* sheet, const CellPos& pos, const QString& text)
{
    sheet->setCurrentCell(pos);
    view->edit(view->currentIndex());
    const auto editors = view->findChildren<QLineEdit*>();
    ASSERT_EQ(editors.size(), 1);
    editors.front()->setText(text);
    QTest::keyClick(editors.front(), Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits and closes its editor later
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The table typed into the spreadsheet window: the grid shows the usual order's values, and F2,
// the formula bar and the property toolbox show each formula as it was typed.
TEST_F(SheetPrecedenceTest, TheWindowCalculatesInTheUsualOrderAndKeepsWhatWasTyped)
{
    Grid* g = Forms::get<Grid>();
    g->show();
    SpreadsheetControl* sheet = g->Gridf();
    QTableView* view = sheet->view();
    for (const auto& [address, value] : kData)
        typeInto(view, sheet, *sheet::parseAddress(QString::fromLatin1(address)), QString::fromLatin1(value));
    int row = 0;
    for (const OrderCase& c : kTable)
        typeInto(view, sheet, CellPos{row++, 5}, testsupport::inUserSyntax(QString::fromLatin1(c.formula)));
    sheet->setDisplayPropertyToolbox(true);
    row = 0;
    for (const OrderCase& c : kTable) {
        SCOPED_TRACE(c.formula);
        const CellPos pos{row++, 5};
        const QString typed = testsupport::inUserSyntax(QString::fromLatin1(c.formula));
        EXPECT_EQ(sheet->shownText(pos), inGrid(c.shown));
        EXPECT_EQ(sheet->model()->sheet().input(pos), typed);
        sheet->setCurrentCell(pos);
        EXPECT_EQ(sheet->formulaEdit()->text(), typed) << "the formula bar";
        EXPECT_EQ(sheet->toolbox()->formulaEdit()->text(), typed) << "the property toolbox";
        QTest::keyClick(view, Qt::Key_F2);
        const auto editors = view->findChildren<QLineEdit*>();
        ASSERT_EQ(editors.size(), 1) << "F2 opens the cell's editor";
        EXPECT_EQ(editors.front()->text(), typed) << "F2";
        QTest::keyClick(editors.front(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(SheetPrecedence, MoreCasesOfJoinsComparisonsAndSigns)
{
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    std::vector<OrderCase> cases(std::begin(kMore), std::end(kMore));
    // Spaces inside a comparison, which the sheet reads (and Gnumeric does not).
    cases.push_back({"=3> =8/4/2", "TRUE"});
    cases.push_back({"=2< =8/4/2", "FALSE"});
    cases.push_back({"=1< >2=1+1", "FALSE"});
    for (const OrderCase& c : cases) {
        const QString typed = QString::fromLatin1(c.formula);
        s.setInput(QStringLiteral("F1"), typed);
        EXPECT_EQ(s.display(QStringLiteral("F1")), QString::fromLatin1(c.shown)) << c.formula;
        EXPECT_EQ(s.input({0, 5}), typed);
    }
}

// References of every form, names, texts and the aggregates the sheet computes stay what they
// were inside the usual order; a malformed formula shows the error it showed before.
TEST(SheetPrecedence, ReferencesNamesTextsAndErrorsStayAsTheyWere)
{
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    for (const auto& [address, value] : kData)
        s.setInput(QString::fromLatin1(address), QString::fromLatin1(value));
    const OrderCase cases[] = {
        {"=SUM(D:D)/D2*2", "2.5"},
        {"=SUM(1:3)/D2*4", "5.016"},
        {"=Sheet1!D1/$D$2*100", "25"},
        {"='Sheet1'!D1/D$2*100", "25"},
        {"=MAX(D1:D2)/D1/2", "2"},
        {"=COUNT(D1:D2,B3)/3*2", "2"},
        {"=AVERAGE(D1,D2/D1/2)/D1*2", "1.008"},
        {"=MIN(D1/D2*100, 30)", "25"},
        {"=\"D1/D2*100\"&D1/D2*100", "D1/D2*10025"},
        {"=LEN(\"8/4/2\")/5*2", "2"},
        {"=pi()/pi()*2", "2"},
        {"=B3/0*2", "#DIV/0!"},
        {"=B9/D1*2", "0"},
        {"=8/4/", "#NAME?"},
        {"=(8/4/2", "#NAME?"},
        {"=8/4/2)", "#NAME?"},
        {"=8//4", "#NAME?"},
        {"=SUM(8/4/2,)", "1"},
        {"=8/4/2 3", "#NAME?"},
        {"=NOSUCH(8/4/2)", "#NAME?"},
        {"=IF(8/4/2)", "TRUE"},
        {"=IF(8/4/2,1,2,3)", "#VALUE!"},
    };
    for (const OrderCase& c : cases) {
        s.setInput(QStringLiteral("H10"), QString::fromLatin1(c.formula));
        EXPECT_EQ(s.display(QStringLiteral("H10")), QString::fromLatin1(c.shown)) << c.formula;
    }
}

// The bounds judge what was typed: formulas at the length bound calculate however many brackets
// they need, inside the deepest brackets a user may type too.
TEST(SheetPrecedence, LongFormulasCalculateWhateverTheirBrackets)
{
    const int length = sheet::kMaxFormulaLength;
    auto chain = [](const QString& operand, const QString& op, int count) {
        QString f = QStringLiteral("=") + operand;
        for (int k = 1; k < count; ++k)
            f += op + operand;
        return f;
    };
    const QString deepest = QString(sheet::kMaxNesting, QLatin1Char('('));
    const QString closing = QString(sheet::kMaxNesting, QLatin1Char(')'));
    const struct
    {
        const char* name;
        QString formula;
        const char* shown;
    } cases[] = {
        {"divisions", chain(QStringLiteral("1"), QStringLiteral("/"), (length + 1) / 2), "1"},
        {"products and quotients", chain(QStringLiteral("2"), QStringLiteral("*"), 500)
                                       + QStringLiteral("/2").repeated(500), "1"},
        {"signs", QStringLiteral("=") + QString(length - 1, QLatin1Char('-')) + QStringLiteral("2"), "-2"},
        {"signs and spaces", QStringLiteral("=") + QStringLiteral("- ").repeated(length / 2 - 2) + QStringLiteral("2"), "2"},
        {"products of signed numbers", QStringLiteral("=1") + QStringLiteral("*-1").repeated((length - 1) / 3), "1"},
        {"joins of sums", chain(QStringLiteral("0+1"), QStringLiteral("&"), 100), "1111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111"},
        {"divisions in the deepest brackets",
         QStringLiteral("=") + deepest + chain(QStringLiteral("1"), QStringLiteral("/"), (length - 2 * sheet::kMaxNesting) / 2).mid(1) + closing, "1"},
    };
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    for (const auto& c : cases) {
        ASSERT_LE(c.formula.size() - 1, length) << c.name;
        s.setInput(QStringLiteral("B2"), c.formula);
        EXPECT_EQ(s.display(QStringLiteral("B2")), QString::fromLatin1(c.shown)) << c.name;
        EXPECT_EQ(s.input({1, 1}), c.formula) << c.name;
    }
}

namespace {

// A random formula over numbers, cells, SUM, signs, + - * / and ^ (an exponent a number or a
// signed one, so no chain of "^"), written with the fewest brackets the usual order allows and
// with a bracket around every operation.
struct Expr
{
    char op = 0;  // 0: a leaf; 'n': negation, 'p': a plus sign; 's': SUM; else the binary operator
    QString leaf;
    std::vector<Expr> args;
};

int precedenceOf(const Expr& e)
{
    switch (e.op) {
    case '+': case '-': return 1;
    case '*': case '/': return 2;
    case '^': return 3;
    case 'n': case 'p': return 4;
    default: return 5;
    }
}

class RandomFormulas
{
public:
    explicit RandomFormulas(unsigned seed) : m_random(seed) {}

    Expr make(int depth)
    {
        const int pick = int(m_random() % 10);
        if (depth == 0 || pick < 2)
            return leaf();
        if (pick == 2) {
            Expr e{'s', {}, {}};
            const int count = 1 + int(m_random() % 3);
            for (int k = 0; k < count; ++k)
                e.args.push_back(make(depth - 1));
            return e;
        }
        if (pick == 3)
            return Expr{m_random() % 4 == 0 ? 'p' : 'n', {}, {make(depth - 1)}};
        if (pick == 4) {
            Expr exponent{0, QString::number(m_random() % 4), {}};
            if (m_random() % 3 == 0)
                exponent = Expr{'n', {}, {exponent}};
            return Expr{'^', {}, {make(depth - 1), exponent}};
        }
        static const char ops[] = {'+', '-', '*', '/', '*', '/'};
        return Expr{ops[m_random() % 6], {}, {make(depth - 1), make(depth - 1)}};
    }

private:
    Expr leaf()
    {
        static const char* const leaves[] = {"2", "3", "5", "7", "0.5", "1.5", "10", "12", "D1", "D2", "B3", "E5"};
        return Expr{0, QString::fromLatin1(leaves[m_random() % std::size(leaves)]), {}};
    }

    std::mt19937 m_random;
};

QString fewest(const Expr& e)
{
    auto inBrackets = [](const QString& t) { return QLatin1Char('(') + t + QLatin1Char(')'); };
    switch (e.op) {
    case 0: return e.leaf;
    case 's': {
        QStringList args;
        for (const Expr& a : e.args)
            args << fewest(a);
        return QStringLiteral("SUM(") + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    case 'n': case 'p': {
        const QString x = fewest(e.args[0]);
        return QLatin1Char(e.op == 'n' ? '-' : '+') + (precedenceOf(e.args[0]) < 4 ? inBrackets(x) : x);
    }
    default: {
        const int p = precedenceOf(e);
        const QString left = fewest(e.args[0]), right = fewest(e.args[1]);
        // "^" binds its base tighter than any operation but a sign; its exponent is a number.
        const bool leftBracket = e.op == '^' ? precedenceOf(e.args[0]) < 4 : precedenceOf(e.args[0]) < p;
        const bool rightBracket = precedenceOf(e.args[1]) <= p;
        return (leftBracket ? inBrackets(left) : left) + QLatin1Char(e.op)
               + (rightBracket && e.op != '^' ? inBrackets(right) : right);
    }
    }
}

QString everyBracket(const Expr& e)
{
    switch (e.op) {
    case 0: return e.leaf;
    case 's': {
        QStringList args;
        for (const Expr& a : e.args)
            args << everyBracket(a);
        return QStringLiteral("SUM(") + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    case 'n': case 'p':
        return QStringLiteral("(") + QLatin1Char(e.op == 'n' ? '-' : '+') + everyBracket(e.args[0]) + QLatin1Char(')');
    default:
        return QLatin1Char('(') + everyBracket(e.args[0]) + QLatin1Char(e.op) + everyBracket(e.args[1])
               + QLatin1Char(')');
    }
}

} // namespace

// Not a restatement of the pass: the same random formulas written with the fewest brackets and
// with a bracket around every operation (which needs no order of operators) show the same
// value.
TEST(SheetPrecedence, FewestBracketsShowWhatEveryBracketShows)
{
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    s.setInput(QStringLiteral("D1"), QStringLiteral("250"));
    s.setInput(QStringLiteral("D2"), QStringLiteral("1000"));
    s.setInput(QStringLiteral("B3"), QStringLiteral("4"));
    s.setInput(QStringLiteral("E5"), QStringLiteral("-3"));
    RandomFormulas random(20240613);
    int numbers = 0, bracketsSaved = 0;
    constexpr int kFormulas = 600;
    for (int k = 0; k < kFormulas; ++k) {
        const Expr e = random.make(2 + k % 4);
        const QString fewBrackets = QLatin1Char('=') + fewest(e), allBrackets = QLatin1Char('=') + everyBracket(e);
        s.setInput(QStringLiteral("H1"), fewBrackets);
        s.setInput(QStringLiteral("H2"), allBrackets);
        ASSERT_EQ(s.display(QStringLiteral("H1")), s.display(QStringLiteral("H2")))
            << fewBrackets.toStdString() << " and " << allBrackets.toStdString();
        numbers += s.kind({0, 7}) == Sheet::Kind::Number;
        bracketsSaved += fewBrackets.count(QLatin1Char('(')) < allBrackets.count(QLatin1Char('('));
    }
    // Most of them are numbers (not errors alike), and most need fewer brackets written the usual way.
    EXPECT_GT(numbers, kFormulas * 3 / 4);
    EXPECT_GT(bracketsSaved, kFormulas * 3 / 4);
}

// A peer computes the same: Gnumeric (GnumericPeer.h) calculates the table's formulas and the
// cells they read in one run.
TEST(SheetPrecedence, GnumericComputesWhatTheSheetShows)
{
    std::vector<OrderCase> cases(std::begin(kTable), std::end(kTable));
    cases.insert(cases.end(), std::begin(kMore), std::end(kMore));

    // Formulas in column F from row 1, the cells they read where the table has them.
    Sheet s(QStringLiteral("Sheet1"), QLocale::c());
    gnumericpeer::Workbook peer;
    for (const auto& [address, value] : kData) {
        const CellPos pos = *sheet::parseAddress(QString::fromLatin1(address));
        s.setInput(pos, QString::fromLatin1(value));
        peer.setInput(pos, QString::fromLatin1(value));
    }
    for (std::size_t k = 0; k < cases.size(); ++k) {
        s.setInput(CellPos{int(k), 5}, QString::fromLatin1(cases[k].formula));
        peer.setInput(CellPos{int(k), 5}, QString::fromLatin1(cases[k].formula));
    }
    const QString failure = peer.calculate();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(peer.unreadable().isEmpty()) << peer.unreadable().join(QLatin1Char(' ')).toStdString();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const CellPos pos{int(k), 5};
        const QString difference = gnumericpeer::difference(s, pos, peer.value(pos), peer.decimalSign());
        EXPECT_TRUE(difference.isEmpty()) << cases[k].formula << ": " << difference.toStdString();
    }
}
