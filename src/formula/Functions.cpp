// The table of the spreadsheet's functions and the look-up of a name. The argument counts are
// those Gnumeric takes (IF(1) is TRUE there, SUM() is 0).
#include "formula/Functions.h"

#include "formula/FunctionSupport.h"

#include <algorithm>
#include <array>

namespace formula {

namespace {

// Sorted by name in byte order, which the static_assert below checks, because findFunction
// searches it by halving. Each entry gives the fewest and the most arguments, kAnyCount standing
// for no bound. MMULT is the one entry with a whole form.
constexpr std::array kFunctions = {
    FunctionInfo{"ABS", 1, 1, fn::abs},
    FunctionInfo{"AND", 0, kAnyCount, fn::andAll},
    FunctionInfo{"AVERAGE", 0, kAnyCount, fn::average},
    FunctionInfo{"CONCATENATE", 0, kAnyCount, fn::concatenate},
    FunctionInfo{"COUNT", 0, kAnyCount, fn::count},
    FunctionInfo{"COUNTA", 0, kAnyCount, fn::counta},
    FunctionInfo{"COUNTBLANK", 1, 1, fn::countBlank},
    FunctionInfo{"COUNTIF", 2, 2, fn::countIf},
    FunctionInfo{"FALSE", 0, 0, fn::falseValue},
    FunctionInfo{"IF", 1, 3, fn::ifThen},
    FunctionInfo{"IFERROR", 2, 2, fn::ifError},
    FunctionInfo{"INT", 1, 1, fn::intPart},
    FunctionInfo{"IRR", 1, 2, fn::irr},
    FunctionInfo{"ISBLANK", 1, 1, fn::isBlank},
    FunctionInfo{"ISERROR", 1, 1, fn::isError},
    FunctionInfo{"ISNUMBER", 1, 1, fn::isNumber},
    FunctionInfo{"ISTEXT", 1, 1, fn::isText},
    FunctionInfo{"LEFT", 1, 2, fn::left},
    FunctionInfo{"LEN", 1, 1, fn::len},
    FunctionInfo{"LOWER", 1, 1, fn::lower},
    FunctionInfo{"MAX", 0, kAnyCount, fn::max},
    FunctionInfo{"MID", 3, 3, fn::mid},
    FunctionInfo{"MIN", 0, kAnyCount, fn::min},
    FunctionInfo{"MMULT", 2, 2, fn::mmult, fn::mmultWhole},
    FunctionInfo{"MOD", 2, 2, fn::mod},
    FunctionInfo{"NOT", 1, 1, fn::notValue},
    FunctionInfo{"NOW", 0, 0, fn::now},
    FunctionInfo{"NPV", 0, kAnyCount, fn::npv},
    FunctionInfo{"OR", 0, kAnyCount, fn::orAny},
    FunctionInfo{"PI", 0, 0, fn::pi},
    FunctionInfo{"PMT", 3, 5, fn::pmt},
    FunctionInfo{"POWER", 2, 2, fn::power},
    FunctionInfo{"PRODUCT", 0, kAnyCount, fn::product},
    FunctionInfo{"RIGHT", 1, 2, fn::right},
    FunctionInfo{"ROUND", 1, 2, fn::round},
    FunctionInfo{"ROUNDDOWN", 1, 2, fn::roundDown},
    FunctionInfo{"ROUNDUP", 1, 2, fn::roundUp},
    FunctionInfo{"SQRT", 1, 1, fn::sqrt},
    FunctionInfo{"SUM", 0, kAnyCount, fn::sum},
    FunctionInfo{"SUMIF", 2, 3, fn::sumIf},
    FunctionInfo{"TODAY", 0, 0, fn::today},
    FunctionInfo{"TRIM", 1, 1, fn::trim},
    FunctionInfo{"TRUE", 0, 0, fn::trueValue},
    FunctionInfo{"UPPER", 1, 1, fn::upper},
    FunctionInfo{"VALUE", 1, 1, fn::value},
    FunctionInfo{"VLOOKUP", 3, 4, fn::vlookup},
};

// Negative, zero or positive as `name` (any case) comes before, with or equal to the upper-case
// `entry`, comparing ASCII letters as upper case; a character outside ASCII matches no entry.
int compareName(QStringView name, const char* entry)
{
    qsizetype i = 0;
    for (; i < name.size() && entry[i] != '\0'; ++i) {
        // Only a to z are raised to upper case. Any other character compares by its code unit, so
        // a character above 127 never equals a byte of the ASCII names in the table.
        char16_t c = name[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        const char16_t e = char16_t(static_cast<unsigned char>(entry[i]));
        if (c != e)
            return c < e ? -1 : 1;
    }
    // The name goes on past the end of the entry, so the name comes later: SUMIF sorts after SUM.
    if (i < name.size())
        return 1;
    // Both ended together means equal. When only the entry goes on, the name comes earlier: SUM
    // sorts before SUMIF.
    return entry[i] == '\0' ? 0 : -1;
}

// Each name must be strictly greater than the one before it, comparing unsigned bytes as
// compareName does for ASCII, so a name listed twice also fails.
constexpr bool sortedByName()
{
    for (std::size_t k = 1; k < kFunctions.size(); ++k) {
        const char* a = kFunctions[k - 1].name;
        const char* b = kFunctions[k].name;
        std::size_t i = 0;
        while (a[i] != '\0' && a[i] == b[i])
            ++i;
        // At the first differing byte a must be the smaller one. When a is a prefix of b, a[i] is
        // 0 and b[i] is not, so the pair passes; for equal names both are 0 and the check fails.
        if (static_cast<unsigned char>(a[i]) >= static_cast<unsigned char>(b[i]))
            return false;
    }
    return true;
}
static_assert(sortedByName(), "the function table is searched by halving: keep it in name order");

} // namespace

const FunctionInfo* findFunction(QStringView name)
{
    // lower_bound passes the entry first and asks whether it comes before the name, so the
    // arguments of compareName are swapped here. The search lands on the first entry that is not
    // before the name.
    const auto before = [](const FunctionInfo& f, QStringView n) { return compareName(n, f.name) > 0; };
    const auto it = std::lower_bound(kFunctions.begin(), kFunctions.end(), name, before);
    // That entry is the answer only if it compares equal. Otherwise the name falls between entries
    // or past the last one: "su" lands on SUM and gives nullptr.
    if (it == kFunctions.end() || compareName(name, it->name) != 0)
        return nullptr;
    return &*it;
}

} // namespace formula
