// The example tables among the diagrams add up: every total, margin, ratio and percentage is
// recomputed from the figures the diagram shows, and each table says its figures are examples.
#include "support/TestSupport.h"

#include "DiagramLint.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

// A table read from a diagram: row label -> (column x -> the cell's text), rows in order.
struct Table
{
    std::map<QString, std::map<int, QString>> rows;
    QStringList texts;  // every label, for the "example" mark

    // The cell of the row whose label is `row`, in the column anchored at `x`, as a number
    // ("4,200" 4200, "+7.5" 7.5, "-2.5%" -2.5); NaN when missing.
    double at(const QString& row, int x) const
    {
        const auto r = rows.find(row);
        if (r == rows.end())
            return std::nan("");
        const auto c = r->second.find(x);
        if (c == r->second.end())
            return std::nan("");
        QString t = c->second;
        t.remove(',').remove('%').remove('+');
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? v : std::nan("");
    }
    // Places after the point in the cell's text.
    int places(const QString& row, int x) const
    {
        QString t = rows.at(row).at(x);
        const int dot = t.indexOf('.');
        return dot < 0 ? 0 : static_cast<int>(t.remove('%').size()) - dot - 1;
    }
};

// Reads the diagram's labels into rows: texts sharing a baseline form a row, the one left of
// `labelsEndBefore` its label.
Table readTable(const QString& name, double labelsEndBefore)
{
    QFile file(QStringLiteral(BRENLOW_SOURCE_DIR "/assets/diagrams/") + name + QStringLiteral(".svg"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const std::vector<diagramlint::Label> all = diagramlint::labels(file.readAll());
    Table table;
    std::map<int, QString> labelAt;            // baseline (tenths) -> row label
    std::map<int, std::map<int, QString>> cells;  // baseline (tenths) -> x -> text
    for (const diagramlint::Label& l : all) {
        table.texts << l.text;
        const int y = qRound(l.anchor.y() * 10);
        if (l.anchor.x() < labelsEndBefore)
            labelAt[y] = l.text;
        else
            cells[y][qRound(l.anchor.x())] = l.text;
    }
    for (const auto& [y, label] : labelAt) {
        if (cells.count(y))
            table.rows[label] = cells[y];
    }
    return table;
}

bool markedAsExample(const Table& t)
{
    return t.texts.join(' ').contains(QStringLiteral("example"), Qt::CaseInsensitive);
}

// Half a unit of the last place shown: how far a shown figure may lie from the exact one.
double halfUnit(int places)
{
    return 0.5 * std::pow(10.0, -places) + 1e-9;
}

} // namespace

TEST(TableFigures, BalanceSheetBalances)
{
    const Table t = readTable(QStringLiteral("BalanceSheet"), 200);
    EXPECT_TRUE(markedAsExample(t));
    for (const int year : {328, 408}) {
        const auto v = [&](const char* row) {
            const double x = t.at(QString::fromUtf8(row), year);
            EXPECT_FALSE(std::isnan(x)) << row << " in column " << year;
            return x;
        };
        SCOPED_TRACE(year);
        EXPECT_EQ(v("Total non-current assets"),
                  v("Property, plant and equipment") + v("Intangible assets") + v("Investments"));
        EXPECT_EQ(v("Total current assets"), v("Inventories") + v("Trade receivables") + v("Cash at bank"));
        EXPECT_EQ(v("Total assets"), v("Total non-current assets") + v("Total current assets"));
        EXPECT_EQ(v("Total current liabilities"),
                  v("Trade payables") + v("Short-term borrowings") + v("Tax payable"));
        EXPECT_EQ(v("Net current assets"), v("Total current assets") - v("Total current liabilities"));
        EXPECT_EQ(v("Total assets less current liabilities"),
                  v("Total assets") - v("Total current liabilities"));
        EXPECT_EQ(v("Shareholders' equity"), v("Share capital") + v("Retained earnings"));
        EXPECT_EQ(v("Total non-current liabilities"), v("Long-term loans") + v("Provisions"));
        EXPECT_EQ(v("Capital employed"), v("Shareholders' equity") + v("Minority interest")
                                             + v("Total non-current liabilities"));
        EXPECT_EQ(v("Capital employed"), v("Total assets less current liabilities"));
    }
}

TEST(TableFigures, ProfitAndLossAddsUp)
{
    const Table t = readTable(QStringLiteral("PL"), 200);
    EXPECT_TRUE(markedAsExample(t));
    const int prior = 252, current = 368, change = 415;  // the last column is anchored at 414.5
    const QStringList expenses{"Salaries", "Rent", "Marketing", "Depreciation", "Other expenses"};
    for (const int column : {prior, 310, current}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(t.at("Gross margin", column), t.at("Sales", column) - t.at("Cost of sales", column));
        double total = 0;
        for (const QString& e : expenses)
            total += t.at(e, column);
        EXPECT_EQ(t.at("Total expenses", column), total);
        EXPECT_EQ(t.at("Net income before tax", column),
                  t.at("Gross margin", column) - t.at("Total expenses", column));
    }
    for (const QString& row : QStringList{"Sales", "Cost of sales", "Gross margin", "Total expenses",
                                          "Net income before tax"} + expenses) {
        const double expected = (t.at(row, current) / t.at(row, prior) - 1) * 100;
        EXPECT_NEAR(t.at(row, change), expected, halfUnit(t.places(row, change))) << row.toStdString();
    }
}

TEST(TableFigures, BurgerIndexRecomputes)
{
    const Table t = readTable(QStringLiteral("BigMacIndex"), 120);
    EXPECT_TRUE(markedAsExample(t));
    const int local = 150, dollars = 202, implied = 258, actual = 312, valuation = 364;
    const double usPrice = t.at("United States (USD)", local);
    ASSERT_FALSE(std::isnan(usPrice));
    int countries = 0;
    for (const auto& [row, cells] : t.rows) {
        const double price = t.at(row, local), rate = t.at(row, actual);
        if (std::isnan(price) || cells.at(valuation) == QLatin1String("base"))
            continue;  // the heading's second line; the base country
        SCOPED_TRACE(row.toStdString());
        ++countries;
        ASSERT_FALSE(std::isnan(rate));
        EXPECT_NEAR(t.at(row, dollars), price / rate, halfUnit(t.places(row, dollars)));
        EXPECT_NEAR(t.at(row, implied), price / usPrice, halfUnit(t.places(row, implied)));
        // The valuation from the implied rate as shown (the table's own working).
        EXPECT_NEAR(t.at(row, valuation), (t.at(row, implied) / rate - 1) * 100,
                    halfUnit(t.places(row, valuation)));
    }
    EXPECT_GE(countries, 10);
}
