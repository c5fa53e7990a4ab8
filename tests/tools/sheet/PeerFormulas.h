#pragma once
// Random cells and random formulas over them for the Gnumeric peer test, within the sheet's
// functions, the same for a seed in every run.
//
// The cells: numbers (eighths, so that sums and products are exact), texts of letters (whose
// order is the same in every collation), truth values, errors and empty cells.
//
// Gnumeric calculates with long double, the sheet with double: a result that double cannot hold
// exactly (a quotient, a root, an average, an interest rate) may differ in its last bits. The
// comparison to 15 significant digits forgives that, but a function that rounds, cuts, counts
// the characters of a number or compares does not, nor a sum that cancels, nor a number written
// as text with Gnumeric's 20 digits. So such a result goes only where its last bits stay last:
// into a product, a quotient, a root, MIN, MAX, ABS, or the formula's value.
#include <QString>
#include <QStringList>
#include <random>

class PeerFormulas
{
public:
    // The cells the formulas read: kFirstColumn to kLastColumn, kFirstRow to kLastRow (0-based).
    static constexpr int kFirstRow = 20, kLastRow = 39, kFirstColumn = 9, kLastColumn = 13;  // J21:N40

    explicit PeerFormulas(unsigned seed) : m_random(seed) {}

    // What the user types into a random cell; empty for an empty cell.
    QString cell();
    // A random formula, with "=".
    QString formula();

private:
    enum class Type { Number, Text, Truth };
    struct Expr
    {
        QString text;
        Type type = Type::Number;
        bool exact = true;            // the same in double and in long double, and as text
        bool letters = true;          // a text: letters only, whatever the cells hold
        int whole = 0, fraction = 0;  // a number's bits before and after the point, at most
    };

    int pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }
    bool chance(int percent) { return pick(100) < percent; }

    static bool exactNumber(const Expr& e) { return e.exact && e.whole + e.fraction <= 50; }
    // As text, the same characters in both: an exact number of at most 15 digits, plain in both.
    static bool exactText(const Expr& e);

    Expr any(int depth, bool exact);
    Expr number(int depth, bool exact);
    Expr numberOnce(int depth);
    Expr text(int depth);  // always the same characters in both
    // A part of a join: the same characters in both (a number of 20 digits beside digits would
    // not even part into the same numbers).
    Expr joinable(int depth);
    Expr truth(int depth);
    // An operand of a comparison: exact, and a text of letters only, whose order is the same
    // in every collation.
    Expr comparable(int depth);

    Expr numberLeaf();
    Expr textLeaf();
    Expr truthLeaf();
    QString reference();
    QString range(int maxRows, int maxColumns);
    QString word();
    QString criteria();
    // A text to read as a number: a word, or an exact number joined to "".
    QString numberText(int depth);

    std::mt19937 m_random;
};
