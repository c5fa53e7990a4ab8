// The built-in functions a chart script may call. Strings are counted in characters, from 1.
#include "script/ScriptSyntax.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace script {
namespace {

// The order must match kFunctions: findFunction returns an index into that table, and callFunction
// casts the same number to Fn.
enum Fn {
    Len, Left, Right, Mid, UCase, LCase, Trim, LTrim, RTrim, InStr, Replace, Space, String,
    Chr, Asc, CStr, CDbl, CInt, CLng, CBool, Int, Fix, Abs, Sgn, Sqr, Exp, Log, Sin, Cos, Tan,
    Atn, Round, IsNumeric, IsEmpty,
};

const FunctionInfo kFunctions[] = {
    {"Len", 1, 1}, {"Left", 2, 2}, {"Right", 2, 2}, {"Mid", 2, 3}, {"UCase", 1, 1},
    {"LCase", 1, 1}, {"Trim", 1, 1}, {"LTrim", 1, 1}, {"RTrim", 1, 1}, {"InStr", 2, 3},
    {"Replace", 3, 5}, {"Space", 1, 1}, {"String", 2, 2}, {"Chr", 1, 1}, {"Asc", 1, 1},
    {"CStr", 1, 1}, {"CDbl", 1, 1}, {"CInt", 1, 1}, {"CLng", 1, 1}, {"CBool", 1, 1},
    {"Int", 1, 1}, {"Fix", 1, 1}, {"Abs", 1, 1}, {"Sgn", 1, 1}, {"Sqr", 1, 1}, {"Exp", 1, 1},
    {"Log", 1, 1}, {"Sin", 1, 1}, {"Cos", 1, 1}, {"Tan", 1, 1}, {"Atn", 1, 1},
    {"Round", 1, 2}, {"IsNumeric", 1, 1}, {"IsEmpty", 1, 1},
};

// A count or position argument: whole, not negative (Invalid procedure call otherwise).
qsizetype count(const Value& v, long long least = 0)
{
    // Positions pass 1 as `least`, while counts keep 0. The value goes through toLong, so it fits
    // 32 bits, and anything below `least` is an invalid call.
    const std::int32_t n = v.toLong();
    if (n < least)
        raise(kInvalidCall);
    return n;
}

// A string result; its length is charged to the budget.
Value textResult(QString s, Budget& budget)
{
    budget.chargeText(s.size());
    return Value::text(std::move(s));
}

QString trimmed(const QString& s, bool front, bool back)
{
    qsizetype b = 0, e = s.size();
    // Only the space character is trimmed, not tabs or line breaks: "  ab " gives "ab".
    while (front && b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (back && e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

Value sameKind(const Value& v, double d)
{
    // A whole argument keeps a whole result, and anything else, Empty included, gives a number:
    // Int(7) stays the whole 7, while Int(-2.5) is the number -3.
    return v.isWhole() && v.kind() != Value::Kind::Empty ? Value::whole(static_cast<std::int64_t>(d))
                                                         : Value::number(d);
}

Value rangeChecked(double d, double low, double high)
{
    const double r = std::nearbyint(d);   // half to even
    // NaN fails both comparisons and counts as overflow. CInt(2.5) gives 2, and CInt(32767.5)
    // rounds to 32768, which is past the bound, so it overflows.
    if (!(r >= low && r <= high))
        raise(kOverflow);
    return Value::whole(static_cast<std::int64_t>(r));
}

// Round(x, places): half to even at the given decimal place.
Value roundTo(const Value& x, const Value* placesArg)
{
    const qsizetype places = placesArg ? count(*placesArg) : 0;
    const double d = x.toDouble();
    // Without places, a whole stays whole; past 15 places the value comes back unchanged as a
    // number.
    if (places == 0)
        return sameKind(x, std::nearbyint(d));
    if (places > 15)
        return Value::number(d);
    const double scale = std::pow(10.0, static_cast<double>(places));
    const double scaled = d * scale;
    // Decide the half from the decimal text, so 2.675 (stored just below) still reads as a half.
    double shown = scaled;
    // For example, 2.675 * 100 is stored as 267.49999999999997; if its text reads 267.5, rounding
    // gives 268 and the result is 2.68.
    parseNumber(numberText(scaled), &shown);
    const double r = std::nearbyint(shown);
    return Value::number(r / scale);
}

Value replace(const std::vector<Value>& a, Budget& budget)
{
    const QString s = a[0].toText();
    const QString find = a[1].toText();
    const QString with = a[2].toText();
    // Characters before `start` are dropped from the result, not kept: Replace("abcabc", "b", "X",
    // 3) gives "caXc". A limit of -1 replaces every match, and 0 replaces none.
    const qsizetype start = a.size() > 3 ? count(a[3], 1) : 1;
    const qsizetype limit = a.size() > 4 ? a[4].toLong() : -1;
    if (limit < -1)
        raise(kInvalidCall);
    // A start past the end returns an empty string without charging the budget.
    if (start > s.size())
        return Value::text(QString());
    QString out;
    QString rest = s.mid(start - 1);
    if (find.isEmpty() || limit == 0)
        return textResult(rest, budget);
    qsizetype from = 0, done = 0;
    for (;;) {
        const qsizetype at = (limit >= 0 && done >= limit) ? -1 : rest.indexOf(find, from);
        if (at < 0) {
            out += QStringView(rest).mid(from);
            break;
        }
        out += QStringView(rest).mid(from, at - from);
        out += with;
        // The length is checked after every append, so a runaway result fails at the first
        // replacement that crosses kMaxStringLength.
        if (out.size() > kMaxStringLength)
            raise(kOutOfStringSpace);
        // The search resumes after the replaced text, so matches never overlap: in "aaa",
        // replacing "aa" makes one replacement.
        from = at + find.size();
        ++done;
        // Each replacement costs one unit of budget on top of the result's length.
        budget.charge(1);
    }
    return textResult(out, budget);
}

double checkedMath(double d)
{
    // Sqr(-1) gives NaN, which is an invalid call; Exp(1000) gives infinity, which is an overflow.
    if (std::isnan(d))
        raise(kInvalidCall);
    if (std::isinf(d))
        raise(kOverflow);
    return d;
}

} // namespace

const FunctionInfo& functionInfo(int id) { return kFunctions[id]; }

int findFunction(const QString& lowerName)
{
    // Built once, on first use, with lower-case keys; the lookup is case-sensitive, so the name
    // passed must already be lower case.
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> h;
        for (int i = 0; i < int(std::size(kFunctions)); ++i)
            h.insert(QString::fromLatin1(kFunctions[i].name).toLower(), i);
        return h;
    }();
    return byName.value(lowerName, -1);
}

bool isForbiddenName(const QString& lowerName)
{
    // Names that reach objects or run text as code, each matched exactly against the lower-case
    // name.
    static const char* const names[] = {"createobject", "getobject", "execute", "executeglobal",
                                        "eval", "getref", "loadpicture"};
    for (const char* n : names)
        if (lowerName == QLatin1String(n))
            return true;
    return false;
}

Value callFunction(int id, const std::vector<Value>& a, Budget& budget)
{
    switch (static_cast<Fn>(id)) {
    // Lengths count QString units, so a character outside the basic plane counts as two.
    case Len: return Value::whole(a[0].toText().size());
    case Left: return textResult(a[0].toText().left(count(a[1])), budget);
    case Right: return textResult(a[0].toText().right(count(a[1])), budget);
    case Mid: {
        const qsizetype start = count(a[1], 1);
        const QString s = a[0].toText();
        return textResult(a.size() > 2 ? s.mid(start - 1, count(a[2])) : s.mid(start - 1), budget);
    }
    case UCase: return textResult(a[0].toText().toUpper(), budget);
    case LCase: return textResult(a[0].toText().toLower(), budget);
    case Trim: return textResult(trimmed(a[0].toText(), true, true), budget);
    case LTrim: return textResult(trimmed(a[0].toText(), true, false), budget);
    case RTrim: return textResult(trimmed(a[0].toText(), false, true), budget);
    case InStr: {
        const bool withStart = a.size() == 3;
        // With three arguments, the first is the start position. InStr("abc", "c") finds index 2
        // and returns 3; no match gives -1 + 1, so 0; an empty search text returns the start.
        const qsizetype start = withStart ? count(a[0], 1) : 1;
        const QString s = a[withStart ? 1 : 0].toText();
        const QString find = a[withStart ? 2 : 1].toText();
        // The searched text is charged even though the result is a number.
        budget.chargeText(s.size());
        if (start > s.size())
            return Value::whole(0);
        if (find.isEmpty())
            return Value::whole(start);
        return Value::whole(s.indexOf(find, start - 1) + 1);
    }
    case Replace: return replace(a, budget);
    case Space: {
        const qsizetype n = count(a[0]);
        if (n > kMaxStringLength)
            raise(kOutOfStringSpace);
        return textResult(QString(n, QLatin1Char(' ')), budget);
    }
    case String: {
        const qsizetype n = count(a[0]);
        if (n > kMaxStringLength)
            raise(kOutOfStringSpace);
        QChar c;
        if (a[1].isString()) {
            if (a[1].string().isEmpty())
                raise(kInvalidCall);
            c = a[1].string()[0];
        } else {
            // A number becomes a code modulo 256 after a cast to unsigned: 321 gives 65, and -1
            // gives 255.
            c = QChar(static_cast<char16_t>(static_cast<std::uint32_t>(a[1].toLong()) % 256));
        }
        return textResult(QString(n, c), budget);
    }
    case Chr: {
        const std::int32_t code = a[0].toLong();
        if (code < 0 || code > 255)
            raise(kInvalidCall);
        return Value::text(QString(QChar(static_cast<char16_t>(code))));
    }
    case Asc: {
        const QString s = a[0].toText();
        if (s.isEmpty())
            raise(kInvalidCall);
        return Value::whole(s[0].unicode());
    }
    case CStr: return Value::text(a[0].toText());
    case CDbl: return Value::number(a[0].toDouble());
    case CInt: return rangeChecked(a[0].toDouble(), -32768, 32767);
    case CLng: return rangeChecked(a[0].toDouble(), std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
    case CBool: return Value::boolean(a[0].toBool());
    case Int: return sameKind(a[0], std::floor(a[0].toDouble()));
    case Fix: return sameKind(a[0], std::trunc(a[0].toDouble()));
    case Abs: return sameKind(a[0], std::fabs(a[0].toDouble()));
    case Sgn: {
        const double d = a[0].toDouble();
        // NaN compares false both ways and gives 0.
        return Value::whole(d > 0 ? 1 : d < 0 ? -1 : 0);
    }
    case Sqr: return Value::number(checkedMath(std::sqrt(a[0].toDouble())));
    case Exp: return Value::number(checkedMath(std::exp(a[0].toDouble())));
    case Log: {
        const double d = a[0].toDouble();
        if (d <= 0)
            raise(kInvalidCall);
        return Value::number(std::log(d));
    }
    case Sin: return Value::number(checkedMath(std::sin(a[0].toDouble())));
    case Cos: return Value::number(checkedMath(std::cos(a[0].toDouble())));
    case Tan: return Value::number(checkedMath(std::tan(a[0].toDouble())));
    case Atn: return Value::number(checkedMath(std::atan(a[0].toDouble())));
    case Round: return roundTo(a[0], a.size() > 1 ? &a[1] : nullptr);
    case IsNumeric: {
        double d = 0;
        // Any value that is not a string counts as numeric, Empty included.
        return Value::boolean(!a[0].isString() || parseNumber(a[0].string(), &d));
    }
    case IsEmpty: return Value::boolean(a[0].isEmpty());
    }
    // Reached only for an id outside the enum.
    raise(kUnknownFunction);
}

} // namespace script
