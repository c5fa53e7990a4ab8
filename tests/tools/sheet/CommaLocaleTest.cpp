// The spreadsheet in a "," decimal locale: inputs, formulas and the grid's display keep '.'
// numbers (the C library's LC_NUMERIC must not reach them).
#include "support/CommaLocale.h"
#include "tools/sheet/SheetCellText.h"
#include "tools/sheet/SheetModel.h"

#include <QApplication>
#include <cmath>
#include <gtest/gtest.h>

TEST(CommaLocale, SpreadsheetShowsPlainNumbers)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    SheetModel model(QStringLiteral("Sheet1"), QApplication::font());
    Sheet& s = model.sheet();
    s.setInput(QStringLiteral("A1"), QStringLiteral("3.5"));
    const struct
    {
        const char* input;
        const char* shown;  // Sheet::display: up to 15 significant digits
        const char* grid;   // the grid's cell: up to 10
    } cases[] = {
        {"=1/3", "0.333333333333333", "0.3333333333"},
        {"=PI()", "3.14159265358979", "3.141592654"},
        {"=A1*2", "7", "7"},
        {"=1.25+1", "2.25", "2.25"},
        {"=SUM(A1, 0.5)", "4", "4"},
        {"=AVERAGE(A1, 1)", "2.25", "2.25"},
        {"=A1&\"\"", "3.5", "3.5"},
        {"2.75", "2.75", "2.75"},
        {"-1e-3", "-0.001", "-0.001"},
    };
    for (const auto& c : cases) {
        s.setInput(QStringLiteral("B2"), QString::fromLatin1(c.input));
        EXPECT_EQ(s.display(QStringLiteral("B2")), QString::fromLatin1(c.shown)) << c.input;
        EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(),
                  QString::fromLatin1(c.grid)) << c.input;
    }
    // A narrow column keeps the leading digits, in '.' form.
    const auto fits = [](const QString& text) { return text.size() <= 9; };
    EXPECT_EQ(sheet::fitNumber(1.0 / 3.0, fits), QStringLiteral("0.3333333"));
    EXPECT_EQ(sheet::fitNumber(M_PI, fits), QStringLiteral("3.1415927"));
    EXPECT_EQ(sheet::fitNumber(-123456789012.0, fits), QStringLiteral("-1.23E+11"));
}
