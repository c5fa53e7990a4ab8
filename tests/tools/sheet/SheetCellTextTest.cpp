// Numbers wider than their column keep their leading digits: fewer decimals, then the exponent
// form, then "###", with the user's decimal sign (these tests run in the "," locale too); and
// Enter after typing into a cell goes on to the cell below.
#include "platform/VbNumber.h"
#include "support/TestSupport.h"
#include "tools/sheet/SheetCellText.h"
#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SpreadsheetControl.h"

#include <QTableView>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct FitCase
{
    const char* name;
    double value;
    int columnChars;  // how many characters fit (each character one unit wide)
    const char* shown;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitNumber : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(FitNumber, KeepsTheLeadingDigits)
{
    const FitCase c = GetParam();
    const QString shown = sheet::fitNumber(c.value, [&](const QString& text) {
        return text.size() <= c.columnChars;
    });
    EXPECT_EQ(shown, vb::userNumberText(QString::fromLatin1(c.shown)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitNumber,
    ::testing::Values(FitCase{"pi_wide", M_PI, 12, "3.141592654"},
                      FitCase{"pi_narrow", M_PI, 6, "3.1416"},
                      FitCase{"third", 1.0 / 3.0, 9, "0.3333333"},
                      FitCase{"small", 0.000012345678, 9, "0.0000123"},
                      FitCase{"small_narrow", 0.000012345678, 5, "1E-05"},
                      FitCase{"whole_part_kept", 123456.789, 7, "123457"},
                      FitCase{"too_long_whole_part", 123456789.0, 7, "1.2E+08"},
                      FitCase{"negative", -2.5, 4, "-2.5"},
                      FitCase{"zero", 0.0, 1, "0"},
                      FitCase{"nothing_fits", 123456789.0, 3, "###"}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(SpreadsheetCells, EnterAfterTypingGoesToTheCellBelow)
{
    SpreadsheetControl control;
    control.resize(500, 300);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    QTableView* view = control.view();
    control.setCurrentCell({0, 0});
    view->setFocus();
    // The numbers as the user writes them, the formula in its one syntax.
    for (const QString& text : {QStringLiteral("1"), vb::userNumberText(QStringLiteral("2.5")),
                                QStringLiteral("=A1+A2")}) {
        // The first key opens the cell's editor; the rest goes to it.
        QTest::keyClicks(view, text.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, view);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    EXPECT_EQ(control.model()->sheet().display(QStringLiteral("A1")), "1");
    EXPECT_EQ(control.model()->sheet().display(QStringLiteral("A2")), "2.5");
    EXPECT_EQ(control.model()->sheet().display(QStringLiteral("A3")), "3.5");
    EXPECT_EQ(control.currentCell().row, 3);
    EXPECT_EQ(control.currentCell().column, 0);
}

} // namespace
