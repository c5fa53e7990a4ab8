// Lexer and recursive-descent parser of the chart script language. Operator precedence, from
// the tightest: ^, unary - +, * /, \, Mod, + -, &, comparisons, Not, And, Or, Xor, Eqv, Imp.
// All binary operators group to the left. '=' assigns at the start of a statement and compares
// inside an expression.
#include "script/ScriptSyntax.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace script {
namespace {

// Token kinds. Eq serves both as the assignment sign of a statement and as the equality
// comparison; the parser decides which by where it meets it.
enum class Tok : std::uint8_t {
    End, Newline, Colon, Comma, LParen, RParen, Number, String, Name,
    Caret, Star, Slash, Backslash, Plus, Minus, Amp, Eq, Ne, Lt, Gt, Le, Ge,
};

// One lexed unit. position is the 1-based offset of its first character; the End token's position
// is one past the last character.
struct Token
{
    Tok kind = Tok::End;
    int position = 0;
    QString text;     // Name: as written; String: the value
    QString lower;    // Name: lower case
    // Number: whole when the literal has no fraction or exponent and fits in 32 bits, otherwise a
    // double.
    Value number;
};

// Carries a syntax error out of any depth of the recursive parser to parse(), which turns it into
// Program::error.
struct SyntaxFailure
{
    ScriptError error;
};

// Marked noreturn, so callers such as the default branches of next() and primary() need no return
// after it.
[[noreturn]] void fail(int number, const QString& description, int position)
{
    throw SyntaxFailure{ScriptError::syntax(number, description, position)};
}

// Words of the language that cannot name a variable. Statements that begin with one other
// than Dim, Let and On are not part of what a chart may run.
const QSet<QString>& reservedWords()
{
    // Built once on first use. The set is compared against Token::lower, so every entry must be
    // lower case.
    static const QSet<QString> words = {
        "and", "or", "xor", "eqv", "imp", "not", "mod", "is", "true", "false", "empty", "null",
        "nothing", "dim", "let", "on", "error", "resume", "next", "goto", "set", "call", "if",
        "then", "else", "elseif", "end", "for", "to", "step", "each", "in", "do", "loop",
        "while", "wend", "until", "select", "case", "sub", "function", "property", "class",
        "exit", "redim", "preserve", "erase", "const", "private", "public", "option",
        "explicit", "randomize", "with", "new", "stop", "get"};
    return words;
}

// Turns script text into a token list ending with one End token. It keeps a reference to the text,
// so it must not outlive the string it was built with.
class Lexer
{
public:
    explicit Lexer(const QString& text) : m_text(text) {}

    // The End token is included, which is what lets Parser::peek() never run off the list. A
    // lexing error throws from here, so no partial list reaches the parser.
    std::vector<Token> run()
    {
        std::vector<Token> out;
        for (;;) {
            Token t = next();
            out.push_back(t);
            if (t.kind == Tok::End)
                return out;
        }
    }

private:
    // Returns a null QChar past the end, so lookahead needs no bounds checks: a null character is
    // neither a letter, a digit nor any operator character.
    QChar at(qsizetype i) const { return i < m_text.size() ? m_text[i] : QChar(); }
    static bool isAsciiLetter(QChar c)
    {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }
    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

    // Blanks and comments are skipped, but line breaks are not, because they separate statements.
    // "\r\n" yields two Newline tokens; Parser::statements accepts the empty statement between
    // them.
    Token next()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
                ++m_pos;
            } else if (c == QLatin1Char('\'')) {   // a comment runs to the end of the line
                while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char('\n') && m_text[m_pos] != QLatin1Char('\r'))
                    ++m_pos;
            } else {
                break;
            }
        }
        Token t;
        // Taken after the blanks, so the position points at the token itself.
        t.position = static_cast<int>(m_pos) + 1;
        if (m_pos >= m_text.size())
            return t;
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++m_pos;
            t.kind = Tok::Newline;
            return t;
        }
        if (isAsciiLetter(c))
            return name(t);
        // ".5" starts a number, but a lone "." falls through to the switch and fails as an invalid
        // character.
        if (isDigit(c) || (c == QLatin1Char('.') && isDigit(at(m_pos + 1))))
            return number(t);
        if (c == QLatin1Char('"'))
            return string(t);
        // Any '&' directly followed by H or h lexes as a hex literal, not as concatenation. "a
        // &Hb" reads the literal &Hb, while "a & Hb" joins a with the variable Hb.
        if (c == QLatin1Char('&') && at(m_pos + 1).toUpper() == QLatin1Char('H'))
            return hex(t);
        ++m_pos;
        switch (c.unicode()) {
        case ':': t.kind = Tok::Colon; return t;
        case ',': t.kind = Tok::Comma; return t;
        case '(': t.kind = Tok::LParen; return t;
        case ')': t.kind = Tok::RParen; return t;
        case '^': t.kind = Tok::Caret; return t;
        case '*': t.kind = Tok::Star; return t;
        case '/': t.kind = Tok::Slash; return t;
        case '\\': t.kind = Tok::Backslash; return t;
        case '+': t.kind = Tok::Plus; return t;
        case '-': t.kind = Tok::Minus; return t;
        case '&': t.kind = Tok::Amp; return t;
        case '=': t.kind = Tok::Eq; return t;
        case '<':
            if (at(m_pos) == QLatin1Char('>')) { ++m_pos; t.kind = Tok::Ne; return t; }
            if (at(m_pos) == QLatin1Char('=')) { ++m_pos; t.kind = Tok::Le; return t; }
            t.kind = Tok::Lt;
            return t;
        case '>':
            if (at(m_pos) == QLatin1Char('=')) { ++m_pos; t.kind = Tok::Ge; return t; }
            t.kind = Tok::Gt;
            return t;
        default:
            // Reached for any other character, including a non-ASCII letter, since identifiers are
            // ASCII only.
            fail(kInvalidCharacter, QStringLiteral("Invalid character"), t.position);
        }
    }

    // A name starts with an ASCII letter and continues with letters, digits or '_'. The length
    // limit is checked after the whole run is scanned, so the error points at the name's start.
    // text keeps the spelling for messages and call names; lower is used for keyword and variable
    // lookups.
    Token name(Token t)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (isAsciiLetter(m_text[m_pos]) || isDigit(m_text[m_pos]) || m_text[m_pos] == QLatin1Char('_')))
            ++m_pos;
        if (m_pos - start > kMaxIdentifierLength)
            fail(kSyntaxError, QStringLiteral("Identifier too long"), t.position);
        t.kind = Tok::Name;
        t.text = m_text.mid(start, m_pos - start);
        t.lower = t.text.toLower();
        return t;
    }

    // Scans digits, an optional fraction and an optional exponent. An exponent needs at least one
    // digit, so "1e" fails at the E. Examples: "12" gives whole 12, "12.0" a double, and
    // "3000000000" a double because it exceeds the 32-bit range.
    Token number(Token t)
    {
        const qsizetype start = m_pos;
        bool fraction = false;
        while (isDigit(at(m_pos)))
            ++m_pos;
        if (at(m_pos) == QLatin1Char('.')) {
            fraction = true;
            ++m_pos;
            while (isDigit(at(m_pos)))
                ++m_pos;
        }
        if (at(m_pos).toUpper() == QLatin1Char('E')) {
            qsizetype e = m_pos + 1;
            if (at(e) == QLatin1Char('+') || at(e) == QLatin1Char('-'))
                ++e;
            if (!isDigit(at(e)))
                fail(kSyntaxError, QStringLiteral("Syntax error"), static_cast<int>(m_pos) + 1);
            while (isDigit(at(e)))
                ++e;
            m_pos = e;
            fraction = true;
        }
        double d = 0;
        // The scanned text is always well formed here, so a failure means a result that is not
        // finite, such as 1e999, or a literal longer than 400 characters; both are reported as
        // Overflow.
        if (!parseNumber(m_text.mid(start, m_pos - start), &d))
            fail(kOverflow, QStringLiteral("Overflow"), t.position);
        t.kind = Tok::Number;
        // A literal carries no sign, so d is never negative and only the upper bound needs
        // checking.
        t.number = !fraction && d <= std::numeric_limits<std::int32_t>::max()
                       ? Value::whole(static_cast<std::int64_t>(d)) : Value::number(d);
        return t;
    }

    // Scans every hex digit, then leaves the 8-digit limit and the sign rule to parseNumber.
    // Examples: &HFFFF gives -1, &H10000 gives 65536, and "&H" with no digits is a syntax error.
    Token hex(Token t)
    {
        qsizetype e = m_pos + 2;
        while (e < m_text.size() && (isDigit(m_text[e]) || (m_text[e].toUpper() >= QLatin1Char('A') && m_text[e].toUpper() <= QLatin1Char('F'))))
            ++e;
        double d = 0;
        if (e == m_pos + 2 || !parseNumber(m_text.mid(m_pos, e - m_pos), &d))
            fail(kSyntaxError, QStringLiteral("Syntax error"), t.position);
        if (at(e) == QLatin1Char('&'))   // the optional Long suffix
            ++e;
        m_pos = e;
        t.kind = Tok::Number;
        t.number = Value::whole(static_cast<std::int64_t>(d));
        return t;
    }

    // Reads up to the closing quote, keeping one quote for each doubled quote: "a""b" gives a"b. A
    // line break or the end of the text inside the literal fails at the opening quote's position.
    Token string(Token t)
    {
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size() || m_text[m_pos] == QLatin1Char('\n') || m_text[m_pos] == QLatin1Char('\r'))
                fail(kUnterminatedString, QStringLiteral("Unterminated string constant"), t.position);
            if (m_text[m_pos] == QLatin1Char('"')) {
                if (at(m_pos + 1) != QLatin1Char('"'))
                    break;
                ++m_pos;   // "" stands for one quote
            }
            // The length is not limited here; Value::text in primary() raises when the literal is
            // too long, and parse() catches that.
            t.text += m_text[m_pos++];
        }
        ++m_pos;
        t.kind = Tok::String;
        return t;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

// Recursive descent over the token list by index. Nodes are appended to m_program.exprs after
// their operands, so a node's children always have smaller indices than the node itself.
class Parser
{
public:
    Parser(std::vector<Token> tokens, Program& program) : m_tokens(std::move(tokens)), m_program(program) {}

    // Empty statements are allowed, as in "a = 1::b = 2" or blank lines. After each statement the
    // next token must be ':', a line break or End.
    void statements()
    {
        for (;;) {
            if (peek().kind != Tok::Colon && peek().kind != Tok::Newline && peek().kind != Tok::End)
                statement();
            if (peek().kind == Tok::End)
                return;
            if (peek().kind != Tok::Colon && peek().kind != Tok::Newline)
                fail(kExpectedEndOfStatement, QStringLiteral("Expected end of statement"), peek().position);
            // Steps over the separator; End returned above, so m_index never passes it.
            ++m_index;
        }
    }

    // The whole text must be one expression; root is the index of its top node.
    void expressionOnly()
    {
        m_program.root = expression();
        if (peek().kind != Tok::End)
            fail(kExpectedEndOfStatement, QStringLiteral("Expected end of statement"), peek().position);
    }

private:
    const Token& peek() const { return m_tokens[m_index]; }
    // The end token is never passed, so peek() stays inside the token list.
    const Token& take()
    {
        const Token& t = m_tokens[m_index];
        if (t.kind != Tok::End)
            ++m_index;
        return t;
    }
    // Compares the lower-case form, so keywords match in any case.
    bool isWord(const char* w) const { return peek().kind == Tok::Name && peek().lower == QLatin1String(w); }
    // shown is the spelling used in the error message.
    void expectWord(const char* w, const char* shown)
    {
        if (!isWord(w))
            fail(kSyntaxError, QStringLiteral("Expected '%1'").arg(QLatin1String(shown)), peek().position);
        ++m_index;
    }
    // Refuses reserved words, refused names and built-in function names. It returns the lower-case
    // form, so variable names are case-insensitive.
    QString variableName()
    {
        const Token& t = peek();
        if (t.kind != Tok::Name)
            fail(kSyntaxError, QStringLiteral("Expected identifier"), t.position);
        if (reservedWords().contains(t.lower) || isForbiddenName(t.lower) || findFunction(t.lower) >= 0)
            fail(kSyntaxError, QStringLiteral("Expected identifier, found '%1'").arg(t.text), t.position);
        ++m_index;
        return t.lower;
    }

    // Accepts three forms: On Error Resume Next / GoTo 0, Dim with a list of names, and an
    // assignment with an optional Let. The refused-name check comes first, so such a name gets the
    // "not allowed" message rather than a generic one.
    void statement()
    {
        const Token& first = peek();
        Statement s;
        s.position = first.position;
        if (first.kind != Tok::Name)
            fail(kExpectedStatement, QStringLiteral("Expected statement"), first.position);
        if (isForbiddenName(first.lower))
            fail(kNotAllowed, QStringLiteral("'%1' is not allowed in a chart").arg(first.text), first.position);
        if (isWord("on")) {
            ++m_index;
            expectWord("error", "Error");
            if (isWord("resume")) {
                ++m_index;
                expectWord("next", "Next");
                s.kind = Statement::Kind::OnErrorResumeNext;
            } else {
                expectWord("goto", "Resume");
                // Value equality requires the same kind, so "GoTo 0.0", which lexes as a double,
                // is rejected.
                if (peek().kind != Tok::Number || !(peek().number == Value::whole(0)))
                    fail(kSyntaxError, QStringLiteral("Expected '0'"), peek().position);
                ++m_index;
                s.kind = Statement::Kind::OnErrorGoto0;
            }
        } else if (isWord("dim")) {
            ++m_index;
            s.kind = Statement::Kind::Dim;
            s.names.push_back(variableName());
            while (peek().kind == Tok::Comma) {
                ++m_index;
                s.names.push_back(variableName());
            }
        } else {
            // "x = 1" and "Let x = 1" parse alike. Any other statement that starts with a reserved
            // word, such as If or For, is rejected as unsupported.
            if (isWord("let"))
                ++m_index;
            else if (reservedWords().contains(first.lower))
                fail(kExpectedStatement, QStringLiteral("Statement not supported: '%1'").arg(first.text), first.position);
            s.kind = Statement::Kind::Assign;
            s.names.push_back(variableName());
            if (peek().kind != Tok::Eq)
                fail(kExpectedEquals, QStringLiteral("Expected '='"), peek().position);
            ++m_index;
            // The '=' has already been consumed, so any '=' inside the expression is a comparison.
            s.expr = expression();
        }
        // One unresolved slot per name, filled in later through the mutable member.
        s.slotOf.assign(s.names.size(), -1);
        m_program.statements.push_back(std::move(s));
    }

    // Nesting guard for the recursive rules.
    struct Nest
    {
        // Counts parentheses, call arguments, Not and unary signs, which are the constructs that
        // recurse in C++, so kMaxNesting bounds the parser's stack depth. Chains such as 1+1+1
        // loop instead of recursing and are bounded by kMaxTreeDepth in add().
        Nest(Parser& p, int position) : m_p(p)
        {
            if (++m_p.m_nesting > kMaxNesting)
                fail(kTooComplex, QStringLiteral("Expression too complex"), position);
        }
        ~Nest() { --m_p.m_nesting; }
        Parser& m_p;
    };

    // depth is the number of operators on the node's longest path. A chain of 600 additions grows
    // it by one per operator, so it fails once the depth passes kMaxTreeDepth.
    int add(Expr e, int depth)
    {
        if (depth > kMaxTreeDepth)
            fail(kTooComplex, QStringLiteral("Expression too complex"), e.position);
        m_program.exprs.push_back(std::move(e));
        m_depth.push_back(depth);
        return static_cast<int>(m_program.exprs.size()) - 1;
    }
    int binary(Op op, int position, int l, int r)
    {
        Expr e;
        e.op = op;
        e.position = position;
        e.left = l;
        e.right = r;
        // Unary nodes pass r = -1 and take their depth from the left operand only. Literals have
        // depth 1, "1+2" gives 2, and "(1+2)*3" gives 3.
        return add(std::move(e), 1 + std::max(m_depth[l], r >= 0 ? m_depth[r] : 0));
    }

    // One level of left-grouping binary operators: operands from `next`, operators matched by
    // `match` (which returns the Op, or false).
    template <class Next, class Match>
    int leftGrouping(Next next, Match match)
    {
        // Each matched operator makes the tree so far the left operand, so "8-3-2" becomes
        // (8-3)-2, which is 3.
        int l = (this->*next)();
        for (;;) {
            Op op;
            const int position = peek().position;
            if (!match(peek(), op))
                return l;
            ++m_index;
            l = binary(op, position, l, (this->*next)());
        }
    }

    int expression()
    {
        // Counts nesting here, so every parenthesised group and every call argument adds a level.
        Nest guard(*this, peek().position);
        return leftGrouping(&Parser::eqvLevel, [](const Token& t, Op& op) {
            // The comma expression sets op only when the word matched, then yields true.
            return t.kind == Tok::Name && t.lower == QLatin1String("imp") && ((op = Op::Imp), true); });
    }
    int eqvLevel()
    {
        return leftGrouping(&Parser::xorLevel, [](const Token& t, Op& op) {
            return t.kind == Tok::Name && t.lower == QLatin1String("eqv") && ((op = Op::Eqv), true); });
    }
    int xorLevel()
    {
        return leftGrouping(&Parser::orLevel, [](const Token& t, Op& op) {
            return t.kind == Tok::Name && t.lower == QLatin1String("xor") && ((op = Op::Xor), true); });
    }
    int orLevel()
    {
        return leftGrouping(&Parser::andLevel, [](const Token& t, Op& op) {
            return t.kind == Tok::Name && t.lower == QLatin1String("or") && ((op = Op::Or), true); });
    }
    int andLevel()
    {
        return leftGrouping(&Parser::notLevel, [](const Token& t, Op& op) {
            return t.kind == Tok::Name && t.lower == QLatin1String("and") && ((op = Op::And), true); });
    }
    // Not binds looser than comparisons, so "Not a = b" is Not (a = b). Because And takes its
    // operands from here, "a And Not b" parses, while "1 + Not x" reaches name() and fails as
    // "Expected expression".
    int notLevel()
    {
        if (!isWord("not"))
            return comparison();
        const int position = take().position;
        Nest guard(*this, position);
        // Stored as a unary node with no right operand.
        return binary(Op::Not, position, notLevel(), -1);
    }
    int comparison()
    {
        // Comparisons group to the left as well: "a < b < c" compares the result of a < b with c.
        return leftGrouping(&Parser::concat, [](const Token& t, Op& op) {
            switch (t.kind) {
            case Tok::Eq: op = Op::Equal; return true;
            case Tok::Ne: op = Op::NotEqual; return true;
            case Tok::Lt: op = Op::Less; return true;
            case Tok::Gt: op = Op::Greater; return true;
            case Tok::Le: op = Op::LessEqual; return true;
            case Tok::Ge: op = Op::GreaterEqual; return true;
            default: return false;
            }
        });
    }
    int concat()
    {
        // & is looser than + and -, so "1 + 2 & 3" joins 3 and 3 to give "33".
        return leftGrouping(&Parser::additive, [](const Token& t, Op& op) {
            return t.kind == Tok::Amp && ((op = Op::Concat), true); });
    }
    int additive()
    {
        return leftGrouping(&Parser::modulo, [](const Token& t, Op& op) {
            if (t.kind == Tok::Plus) { op = Op::Add; return true; }
            if (t.kind == Tok::Minus) { op = Op::Subtract; return true; }
            return false;
        });
    }
    int modulo()
    {
        return leftGrouping(&Parser::intDivide, [](const Token& t, Op& op) {
            return t.kind == Tok::Name && t.lower == QLatin1String("mod") && ((op = Op::Modulo), true); });
    }
    int intDivide()
    {
        return leftGrouping(&Parser::multiplicative, [](const Token& t, Op& op) {
            return t.kind == Tok::Backslash && ((op = Op::IntDivide), true); });
    }
    int multiplicative()
    {
        return leftGrouping(&Parser::unary, [](const Token& t, Op& op) {
            if (t.kind == Tok::Star) { op = Op::Multiply; return true; }
            if (t.kind == Tok::Slash) { op = Op::Divide; return true; }
            return false;
        });
    }
    // A sign binds looser than ^ but tighter than * and /, so "-2 ^ 2" is -(2 ^ 2), which is -4.
    // Repeated signs such as "--x" recurse, one nesting level each.
    int unary()
    {
        if (peek().kind != Tok::Minus && peek().kind != Tok::Plus)
            return power();
        const Token& t = take();
        Nest guard(*this, t.position);
        return binary(t.kind == Tok::Minus ? Op::Negate : Op::Identity, t.position, unary(), -1);
    }
    // ^ groups to the left; its right operand may carry a sign of its own (2 ^ -1).
    int power()
    {
        int l = primary();
        while (peek().kind == Tok::Caret) {
            const int position = take().position;
            int r;
            // The signed right operand takes a full power() chain, so "2 ^ -3 ^ 2" is 2 ^ -(3 ^
            // 2). Without a sign, "2 ^ 3 ^ 2" groups to the left as (2 ^ 3) ^ 2, which is 64.
            if (peek().kind == Tok::Minus || peek().kind == Tok::Plus) {
                const Token& t = take();
                Nest guard(*this, t.position);
                r = binary(t.kind == Tok::Minus ? Op::Negate : Op::Identity, t.position, power(), -1);
            } else {
                r = primary();
            }
            l = binary(Op::Power, position, l, r);
        }
        return l;
    }

    // take() may return End, which falls to the default branch as "Expected expression".
    int primary()
    {
        const Token& t = take();
        Expr e;
        e.position = t.position;
        switch (t.kind) {
        case Tok::Number:
            e.literal = t.number;
            return add(std::move(e), 1);
        case Tok::String:
            e.literal = Value::text(t.text);
            return add(std::move(e), 1);
        case Tok::LParen: {
            const int inner = expression();
            const Token& close = take();
            if (close.kind != Tok::RParen)
                fail(kExpectedParen, QStringLiteral("Expected ')'"), close.position);
            // No node is made for parentheses, so "(x)" adds no tree depth.
            return inner;
        }
        case Tok::Name:
            return name(t, std::move(e));
        default:
            fail(kExpectedExpression, QStringLiteral("Expected expression"), t.position);
        }
    }

    // True and False become Boolean literals; Empty becomes a literal holding a
    // default-constructed Value. Refused names are checked before reserved words, which decides
    // which message is shown.
    int name(const Token& t, Expr e)
    {
        if (t.lower == QLatin1String("true") || t.lower == QLatin1String("false")) {
            e.literal = Value::boolean(t.lower == QLatin1String("true"));
            return add(std::move(e), 1);
        }
        if (t.lower == QLatin1String("empty"))
            return add(std::move(e), 1);
        if (isForbiddenName(t.lower))
            fail(kNotAllowed, QStringLiteral("'%1' is not allowed in a chart").arg(t.text), t.position);
        if (reservedWords().contains(t.lower))
            fail(kExpectedExpression, QStringLiteral("Expected expression"), t.position);
        // A built-in function used without parentheses is rejected; any other name becomes a
        // variable read under its lower-case name.
        if (peek().kind != Tok::LParen) {
            if (findFunction(t.lower) >= 0)
                fail(kExpectedParen, QStringLiteral("Expected '(' after '%1'").arg(t.text), peek().position);
            e.op = Op::Variable;
            e.name = t.lower;
            return add(std::move(e), 1);
        }
        // A call: a built-in function, or a name the run reports as unknown.
        Nest guard(*this, t.position);
        ++m_index;
        e.op = Op::Call;
        e.name = t.text;
        // -1 for a name that is not a built-in function.
        e.function = findFunction(t.lower);
        // The call node sits one level above its deepest argument; a call with no arguments has
        // depth 1.
        int depth = 1;
        if (peek().kind != Tok::RParen) {
            for (;;) {
                const int arg = expression();
                depth = std::max(depth, m_depth[arg] + 1);
                e.args.push_back(arg);
                if (peek().kind != Tok::Comma)
                    break;
                ++m_index;
            }
        }
        const Token& close = take();
        if (close.kind != Tok::RParen)
            fail(kExpectedParen, QStringLiteral("Expected ')'"), close.position);
        // Argument counts are checked only for known functions. For example, a function with a
        // maxArgs of 1 called with two arguments fails at the call's name.
        if (e.function >= 0) {
            const FunctionInfo& info = functionInfo(e.function);
            const int n = static_cast<int>(e.args.size());
            if (n < info.minArgs || n > info.maxArgs)
                fail(kWrongArguments, QStringLiteral("Wrong number of arguments: '%1'").arg(t.text), t.position);
        }
        return add(std::move(e), depth);
    }

    std::vector<Token> m_tokens;
    size_t m_index = 0;
    Program& m_program;
    std::vector<int> m_depth;   // per expression node: operators on its longest path
    int m_nesting = 0;
};

// Shared by both entry points. body chooses whether to parse statements or one expression, and
// every failure ends up in program.error rather than escaping.
template <class Body>
Program parse(const QString& text, Body body)
{
    Program program;
    // Checked before lexing, so a text over kMaxSourceLength characters is never tokenised.
    if (text.size() > kMaxSourceLength) {
        program.error = ScriptError::syntax(kTextTooLong,
            QStringLiteral("Script text too long (more than %1 characters)").arg(kMaxSourceLength), 1);
        return program;
    }
    try {
        Parser parser(Lexer(text).run(), program);
        body(parser);
    } catch (const SyntaxFailure& f) {
        // Partial results are dropped, so a program with an error has nothing to run.
        program.exprs.clear();
        program.statements.clear();
        program.root = -1;
        program.error = f.error;
    } catch (const ScriptException& e) {   // a literal too long for a string value
        // Position 1 is used because the ScriptException carries no text position.
        program = Program();
        program.error = ScriptError::syntax(e.error.number, e.error.description, 1);
    }
    return program;
}

} // namespace

// Applies the same character rules as the lexer's name() and the same refusals as
// Parser::variableName. Examples: "x_1" passes, while "_x", "1x" and "Mod" do not.
bool isVariableName(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxIdentifierLength)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '_')))
            return false;
    }
    const QString lower = name.toLower();
    return !reservedWords().contains(lower) && !isForbiddenName(lower) && findFunction(lower) < 0;
}

// Errors come back in Program::error; nothing throws out of this function.
Program parseStatements(const QString& text)
{
    return parse(text, [](Parser& p) { p.statements(); });
}

Program parseExpression(const QString& text)
{
    return parse(text, [](Parser& p) { p.expressionOnly(); });
}

} // namespace script
