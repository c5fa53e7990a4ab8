/*
 * Generates random cell contents and formulas for comparing the sheet with its peer. word and cell
 * make what goes into the referenced cells, and formula makes a top-level calculation through any.
 * The recursive builders number, text, truth and comparable each return an Expr that carries more
 * than the formula text. Besides its type, it says whether the value comes out exact, whether a
 * text holds letters only, and how many binary digits the number has before and after the point.
 * Callers use these marks to keep inexact values out of places where the two programs would
 * differ: joined texts, comparisons and exact sums.
 */
#include "PeerFormulas.h"

#include "GnumericPeer.h"

#include <algorithm>
#include <iterator>

namespace {

// Mixed case and shared prefixes ("ab", "Ab", "abc") let comparisons and "a*" criteria meet case
// and prefix differences.
const char* const kWords[] = {"ab", "Ab", "abc", "b", "Ba", "cab", "x"};
// Cells that hold an error: #DIV/0!, #NUM!, #VALUE!, #N/A, #NAME?.
const char* const kErrors[] = {"=1/0", "=SQRT(-1)", "=\"a\"+1", "=VLOOKUP(\"zz\",A1:A3,1,FALSE)", "=NOSUCH(1)"};
const char* const kComparisons[] = {"=", "<>", "<", ">", "<=", ">="};

// Writes k/8, which 10 significant digits always hold exactly. A negative value is bracketed so
// that it can follow any operator. For example, eighths(-12) gives "(-1.5)", so a subtraction
// reads "(x-(-1.5))" and not "(x--1.5)", and eighths(3) gives "0.375".
QString eighths(int k)
{
    const QString text = QString::number(k / 8.0, 'g', 10);
    return k < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

// Arguments are always joined by ',', the "." form the peer header expects for formulas.
QString call(const char* name, const QStringList& args)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Every binary operation is bracketed, so the generated text never depends on operator precedence.
QString bracket(const QString& a, const char* op, const QString& b)
{
    return QLatin1Char('(') + a + QString::fromLatin1(op) + b + QLatin1Char(')');
}

} // namespace

// Takes a listed word 70 % of the time, otherwise a short run of random letters from the nine
// given.
QString PeerFormulas::word()
{
    if (chance(70))
        return QString::fromLatin1(kWords[pick(int(std::size(kWords)))]);
    static const char letters[] = "abcxyzABC";
    QString w;
    for (int k = 1 + pick(4); k > 0; --k)
        w += QLatin1Char(letters[pick(9)]);
    return w;
}

// One random cell content: 35 % eighths, 10 % small integers, 20 % words, 15 % empty, 10 % truth
// values in mixed spelling (each read as TRUE or FALSE in any case), and 10 % an error formula
// from kErrors.
QString PeerFormulas::cell()
{
    const int p = pick(100);
    if (p < 35)
        return QString::number((pick(1601) - 800) / 8.0, 'g', 10);
    if (p < 45)
        return QString::number(pick(21));
    if (p < 65)
        return word();
    if (p < 80)
        return {};
    if (p < 90) {
        static const char* const truths[] = {"TRUE", "FALSE", "true", "False"};
        return QString::fromLatin1(truths[pick(4)]);
    }
    return QString::fromLatin1(kErrors[pick(int(std::size(kErrors)))]);
}

// Draws again until the text holds a bracket or a call, so a bare word, integer or reference is
// never returned.
QString PeerFormulas::formula()
{
    // A calculation, not a lone cell or constant.
    QString text;
    while (!text.contains(QLatin1Char('(')))
        text = any(3, false).text;
    return QLatin1Char('=') + text;
}

// A value joined into a text turns into digits, so it is used only if its digits come out the same
// in both programs; otherwise a text leaf takes its place.
PeerFormulas::Expr PeerFormulas::joinable(int depth)
{
    const Expr a = any(depth, false);
    return exactText(a) ? a : textLeaf();
}

// For numbers, whole and fraction count binary digits. Each bit after the point adds one decimal,
// and whole*31/100 turns bits before the point into decimal digits. Example: whole 20 and fraction
// 13 give 6 + 13 = 19 > 14, so the number is not written as exact text.
bool PeerFormulas::exactText(const Expr& e)
{
    if (e.type != Type::Number)
        return e.exact;
    // Eighths and their products have as many decimals as bits after the point; below 2^-13
    // Gnumeric writes an exponent.
    return exactNumber(e) && e.fraction <= 13 && e.whole * 31 / 100 + e.fraction <= 14;
}

QString PeerFormulas::reference()
{
    // addressOf is given 0-based positions inside the block from kFirstRow..kLastRow and
    // kFirstColumn..kLastColumn, so every reference points into the generated cells.
    return gnumericpeer::addressOf({kFirstRow + pick(kLastRow - kFirstRow + 1),
                                    kFirstColumn + pick(kLastColumn - kFirstColumn + 1)});
}

// The corner is random, and the size is extended by up to maxRows/maxColumns. It is clamped at the
// last row and column, so a range never leaves the block; near the edge it may come out smaller.
QString PeerFormulas::range(int maxRows, int maxColumns)
{
    const int top = kFirstRow + pick(kLastRow - kFirstRow + 1);
    const int left = kFirstColumn + pick(kLastColumn - kFirstColumn + 1);
    const int bottom = std::min(kLastRow, top + pick(maxRows));
    const int right = std::min(kLastColumn, left + pick(maxColumns));
    return gnumericpeer::addressOf({top, left}) + QLatin1Char(':') + gnumericpeer::addressOf({bottom, right});
}

// Five kinds of criteria: a bare number, a quoted comparison with a number, a quoted word, a
// quoted comparison with a word, or TRUE or a first-letter wildcard such as "a*". Inside quotes a
// negative number needs no bracket.
QString PeerFormulas::criteria()
{
    switch (pick(5)) {
    case 0: return eighths(pick(161) - 80);
    case 1: return QLatin1Char('"') + QString::fromLatin1(kComparisons[pick(6)]) + QString::number((pick(161) - 80) / 8.0) + QLatin1Char('"');
    case 2: return QLatin1Char('"') + word() + QLatin1Char('"');
    case 3: return QLatin1Char('"') + QString::fromLatin1(kComparisons[pick(6)]) + word() + QLatin1Char('"');
    default: return chance(50) ? QStringLiteral("TRUE") : QLatin1Char('"') + word().left(1) + QStringLiteral("*\"");
    }
}

// Each leaf is exact. Eighths are marked 5 whole and 3 fraction bits, integers 4 and 0. A
// reference gets 7 and 3 because cell() writes its numbers as eighths.
PeerFormulas::Expr PeerFormulas::numberLeaf()
{
    const int p = pick(100);
    if (p < 40)
        return {eighths(pick(321) - 160), Type::Number, true, true, 5, 3};
    if (p < 60)
        return {QString::number(pick(13)), Type::Number, true, true, 4, 0};
    return {reference(), Type::Number, true, true, 7, 3};
}

// A referenced cell may hold a number, so a reference leaf is exact but not letters-only.
PeerFormulas::Expr PeerFormulas::textLeaf()
{
    if (chance(60))
        return {QLatin1Char('"') + word() + QLatin1Char('"'), Type::Text};
    // A cell may hold a number, which a text function makes digits.
    return {reference(), Type::Text, true, false};
}

// The result is a text meant to be turned into a number. Either it is a word, which gives an
// error, or it is an exact number joined with "" so that its digits are the same on both sides.
QString PeerFormulas::numberText(int depth)
{
    const Expr a = number(depth, true);
    if (chance(50) || !exactText(a))
        return QLatin1Char('"') + word() + QLatin1Char('"');
    return bracket(a.text, "&", QStringLiteral("\"\""));
}

// TRUE() and FALSE() test the function forms beside the constants. A reference leaf is not
// letters-only.
PeerFormulas::Expr PeerFormulas::truthLeaf()
{
    static const char* const truths[] = {"TRUE", "FALSE", "TRUE()", "FALSE()"};
    if (chance(70))
        return {QString::fromLatin1(truths[pick(4)]), Type::Truth};
    return {reference(), Type::Truth, true, false};
}

// Returns a number 45 % of the time, a text 30 % and a truth value 25 %.
PeerFormulas::Expr PeerFormulas::any(int depth, bool exact)
{
    const int p = pick(100);
    if (p < 45)
        return number(depth, exact);
    if (p < 75)
        return text(depth);
    return truth(depth);
}

// When an exact number is asked for and the built one fails exactNumber, it falls back to a leaf,
// and every leaf is marked exact.
PeerFormulas::Expr PeerFormulas::number(int depth, bool exact)
{
    Expr e = numberOnce(depth);
    return exact && !exactNumber(e) ? numberLeaf() : e;
}

// Stops at a leaf at depth 0 or 20 % of the time. Otherwise it picks one of 24 shapes, and each
// shape records its exactness and its bit bounds for the checks made further up.
PeerFormulas::Expr PeerFormulas::numberOnce(int depth)
{
    if (depth <= 0 || chance(20))
        return numberLeaf();
    const int d = depth - 1;
    auto made = [](const QString& text, bool exact, int whole, int fraction) {
        return Expr{text, Type::Number, exact, true, whole, fraction};
    };
    switch (pick(24)) {
    case 0: case 1: {  // only exact numbers are added: a sum that cancels is 0 in both
        const Expr a = number(d, true), b = number(d, true);
        // A sum may need one more bit for the carry, and it keeps the larger fraction. For
        // example, 0.375 + 0.125 needs no more than 3 fraction bits.
        return made(bracket(a.text, chance(50) ? "+" : "-", b.text), true, std::max(a.whole, b.whole) + 1,
                    std::max(a.fraction, b.fraction));
    }
    case 2: case 3: {
        const Expr a = number(d, false), b = number(d, false);
        // In a product the bit counts add: 0.375 * 0.125 = 0.046875, which has 3 + 3 = 6 decimals.
        return made(bracket(a.text, "*", b.text), a.exact && b.exact, a.whole + b.whole, a.fraction + b.fraction);
    }
    case 4: {  // an exact divisor: never a difference that is 0 in one and tiny in the other
        const Expr a = number(d, false), b = number(d, true);
        return made(bracket(a.text, "/", b.text), false, 0, 0);
    }
    case 5: {
        const Expr a = number(d, true);
        if (chance(70)) {
            const int n = pick(4);
            // Raising to n multiplies both bit counts by n. POWER with an arbitrary exponent is
            // marked inexact.
            return made(bracket(a.text, "^", QString::number(n)), true, a.whole * n, a.fraction * n);
        }
        return made(call("POWER", {a.text, number(d, true).text}), false, 0, 0);
    }
    case 6: {
        const Expr a = number(d, false);
        return made(QStringLiteral("(-") + a.text + QLatin1Char(')'), a.exact, a.whole, a.fraction);
    }
    case 7: {
        QStringList args{range(4, 3)};
        int whole = 11, fraction = 3;
        if (chance(50)) {
            const Expr a = number(d, true);
            args << a.text;
            whole = std::max(whole, a.whole) + 1;
            fraction = std::max(fraction, a.fraction);
        }
        // The fixed 11 and 3 bound a sum over range cells, each counted like a reference leaf. An
        // extra argument widens whole by one carry bit.
        return made(call("SUM", args), true, whole, fraction);
    }
    case 8: {
        const QString cells = range(4, 1);
        // 28 and 12 are four cells of 7 and 3 bits each. An integer factor adds the 4 bits of an
        // integer leaf, which gives 32.
        return chance(50) ? made(call("PRODUCT", {cells}), true, 28, 12)
                          : made(call("PRODUCT", {cells, QString::number(pick(13))}), true, 32, 12);
    }
    case 9: {
        QStringList args{range(4, 3)};
        if (chance(50))
            args << number(d, true).text;
        return made(call("AVERAGE", args), false, 0, 0);
    }
    case 10: {
        const char* name = chance(50) ? "MIN" : "MAX";
        const Expr a = number(d, false);
        if (chance(50))
            return made(call(name, {range(4, 3), a.text}), a.exact, std::max(a.whole, 7), std::max(a.fraction, 3));
        const Expr b = number(d, false);
        return made(call(name, {a.text, b.text}), a.exact && b.exact, std::max(a.whole, b.whole),
                    std::max(a.fraction, b.fraction));
    }
    case 11: {
        static const char* const counts[] = {"COUNT", "COUNTA", "COUNTBLANK"};
        const char* name = counts[pick(3)];
        QStringList args{range(4, 3)};
        // COUNTBLANK takes only its range, so only COUNT and COUNTA may get an extra argument.
        if (name != counts[2] && chance(50))
            args << any(d, false).text;
        return made(call(name, args), true, 7, 0);
    }
    case 12: {
        if (chance(50)) {
            const Expr a = number(d, true);
            return made(call("INT", {a.text}), true, a.whole, 0);
        }
        const Expr a = number(d, false);
        return made(call("ABS", {a.text}), a.exact, a.whole, a.fraction);
    }
    case 13: {
        static const char* const roundings[] = {"ROUND", "ROUNDUP", "ROUNDDOWN"};
        const Expr a = number(d, true);
        const int digits = pick(4) - 1;
        // With no digits the rounding goes to an integer, which may round up to a larger one; this
        // is the extra whole bit.
        if (chance(20))
            return made(call(roundings[pick(3)], {a.text}), true, a.whole + 1, 0);
        // A rounding to decimals is a decimal number, which double does not hold exactly.
        return made(call(roundings[pick(3)], {a.text, QString::number(digits)}), digits <= 0, a.whole + 4, 0);
    }
    case 14: {
        const Expr a = number(d, true), b = number(d, true);
        // The remainder is smaller than the divisor, so b.whole bounds its integer part.
        return made(call("MOD", {a.text, b.text}), true, b.whole, std::max(a.fraction, b.fraction));
    }
    case 15: return made(call("SQRT", {number(d, false).text}), false, 0, 0);
    case 16: return made(call("LEN", {text(d).text}), true, 7, 0);
    // The bounds 20 and 13 keep the value marked exact but fail exactText, so it never becomes the
    // digits of a joined text. The default case uses the same bounds for coercion with *1.
    case 17: return made(call("VALUE", {numberText(d)}), true, 20, 13);
    case 18: {
        const Expr c = truth(d), a = number(d, false);
        // A two-argument IF yields FALSE when the condition fails.
        if (chance(25))
            return made(call("IF", {c.text, a.text}), a.exact, a.whole, a.fraction);
        const Expr b = number(d, false);
        return made(call("IF", {c.text, a.text, b.text}), a.exact && b.exact, std::max(a.whole, b.whole),
                    std::max(a.fraction, b.fraction));
    }
    case 19: {
        const Expr a = number(d, false), b = number(d, false);
        return made(call("IFERROR", {a.text, b.text}), a.exact && b.exact, std::max(a.whole, b.whole),
                    std::max(a.fraction, b.fraction));
    }
    case 20: {
        const int rows = 1 + pick(5), columns = 1 + pick(2);
        // The number of tops is kLastRow - kFirstRow + 2 - rows, so the whole block fits. For
        // example, with ten rows in the block and rows = 3, there are 8 possible tops, and the
        // last ends at kLastRow.
        const int top = kFirstRow + pick(kLastRow - kFirstRow + 2 - rows);
        const int left = kFirstColumn + pick(kLastColumn - kFirstColumn + 2 - columns);
        auto block = [rows, columns](int t, int l) {
            return gnumericpeer::addressOf({t, l}) + QLatin1Char(':') + gnumericpeer::addressOf({t + rows - 1, l + columns - 1});
        };
        if (chance(40))
            return made(call("COUNTIF", {block(top, left), criteria()}), true, 7, 0);
        QStringList args{block(top, left), criteria()};
        // The optional sum range is a second block of the same shape as the criteria range, again
        // kept inside the cell block.
        if (chance(50))
            args << block(kFirstRow + pick(kLastRow - kFirstRow + 2 - rows), kFirstColumn + pick(kLastColumn - kFirstColumn + 2 - columns));
        return made(call("SUMIF", args), true, 11, 3);
    }
    case 21: {
        // The rates include a negative one and 0, alongside ordinary fractions.
        static const char* const rates[] = {"0.05", "0.1", "0.125", "-0.5", "0"};
        const QString rate = QString::fromLatin1(rates[pick(5)]);
        if (chance(50))
            return made(call("NPV", {rate, chance(50) ? range(5, 1) : number(d, true).text}), false, 0, 0);
        QStringList args{rate, QString::number(1 + pick(30)), number(d, true).text};
        if (chance(40))
            args << number(d, true).text << (chance(50) ? QStringLiteral("0") : QStringLiteral("1"));
        return made(call("PMT", args), false, 0, 0);
    }
    case 22: {
        // The lookup value comes from comparable, so any text it uses is letters-only. It is an
        // exact match, and the found cell is bounded like a reference leaf.
        const QStringList args{comparable(d).text, range(6, 3), QString::number(1 + pick(3)), QStringLiteral("FALSE")};
        return made(call("VLOOKUP", args), true, 7, 3);
    }
    default:  // a truth value or a text in arithmetic
        // A truth value or a numeric text times 1 tests how each program converts these to numbers
        // in arithmetic.
        return made(bracket(chance(50) ? truth(d).text : numberText(d), "*", QStringLiteral("1")), true, 20, 13);
    }
}

PeerFormulas::Expr PeerFormulas::text(int depth)
{
    // Stops at a leaf at depth 0 or 25 % of the time. The letters flag stays true only where every
    // part is a letters-only text.
    if (depth <= 0 || chance(25))
        return textLeaf();
    const int d = depth - 1;
    // A text of letters only: no number went into it.
    const auto letters = [](const Expr& e) { return e.type != Type::Number && e.letters; };
    switch (pick(8)) {
    case 0: case 1: {
        // Both parts go through joinable, so any number being joined writes the same digits in
        // both programs.
        const Expr a = joinable(d), b = joinable(d);
        return {bracket(a.text, "&", b.text), Type::Text, true, letters(a) && letters(b)};
    }
    case 2: {
        const Expr a = joinable(d);
        QStringList args{a.text};
        if (chance(75))
            args << QString::number(pick(6));
        return {call(chance(50) ? "LEFT" : "RIGHT", args), Type::Text, true, letters(a)};
    }
    case 3: {
        const Expr a = joinable(d);
        return {call("MID", {a.text, QString::number(pick(7)), QString::number(pick(5))}), Type::Text, true, letters(a)};
    }
    case 4: {
        static const char* const names[] = {"UPPER", "LOWER", "TRIM"};
        // These take a text expression directly, so the letters flag carries over unchanged.
        const Expr a = text(d);
        return {call(names[pick(3)], {a.text}), Type::Text, true, a.letters};
    }
    case 5: {
        QStringList args;
        bool all = true;
        // Two or three arguments, each joinable. The letters flag holds only if all of them are
        // letters-only.
        for (int k = 2 + pick(2); k > 0; --k) {
            const Expr a = joinable(d);
            args << a.text;
            all = all && letters(a);
        }
        return {call("CONCATENATE", args), Type::Text, true, all};
    }
    case 6: {
        const Expr c = truth(d), a = text(d), b = text(d);
        return {call("IF", {c.text, a.text, b.text}), Type::Text, true, a.letters && b.letters};
    }
    default: {
        const Expr a = text(d);
        // The fallback is a literal word, which is letters-only, so a.letters alone decides the
        // flag.
        return {call("IFERROR", {a.text, QLatin1Char('"') + word() + QLatin1Char('"')}), Type::Text, true, a.letters};
    }
    }
}

// Numbers are forced exact, and texts must be letters-only. A text that may carry a number's
// digits is swapped for a reference or a literal word.
PeerFormulas::Expr PeerFormulas::comparable(int depth)
{
    const int p = pick(100);
    if (p < 45)
        return number(depth, true);
    if (p < 60)
        return truth(depth);
    // A cell holds letters if it holds a text at all.
    const Expr t = text(depth);
    return t.letters ? t : chance(50) ? Expr{reference(), Type::Text} : Expr{QLatin1Char('"') + word() + QLatin1Char('"'), Type::Text};
}

PeerFormulas::Expr PeerFormulas::truth(int depth)
{
    // Stops at a leaf at depth 0 or 20 % of the time. The other shapes are comparisons, AND/OR
    // over truth values, numbers or ranges, NOT, the IS functions, and IF.
    if (depth <= 0 || chance(20))
        return truthLeaf();
    const int d = depth - 1;
    switch (pick(6)) {
    case 0: case 1:
        return {bracket(comparable(d).text, kComparisons[pick(6)], comparable(d).text), Type::Truth};
    case 2: {
        QStringList args;
        for (int k = 1 + pick(3); k > 0; --k) {
            const int p = pick(3);
            args << (p == 0 ? truth(d).text : p == 1 ? number(d, true).text : range(3, 2));
        }
        return {call(chance(50) ? "AND" : "OR", args), Type::Truth};
    }
    case 3: return {call("NOT", {chance(50) ? truth(d).text : number(d, true).text}), Type::Truth};
    case 4: {
        static const char* const names[] = {"ISBLANK", "ISNUMBER", "ISTEXT", "ISERROR"};
        // Half of the time a bare reference is tested, which may point to an empty cell, a text, a
        // truth value or an error.
        return {call(names[pick(4)], {chance(50) ? reference() : any(d, false).text}), Type::Truth};
    }
    default: {
        const Expr c = truth(d), a = truth(d), b = truth(d);
        return {call("IF", {c.text, a.text, b.text}), Type::Truth, true, a.letters && b.letters};
    }
    }
}
