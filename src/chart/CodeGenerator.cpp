#include "chart/CodeGenerator.h"

#include "chart/RunEngine.h"

#include <QStringList>
#include <array>

using workspacemodel::ChartNode;
using workspacemodel::WorkspaceModel;

namespace codegen {

namespace {

using runengine::RunEngine;
constexpr int kExit1 = 0, kExit2 = -1;  // the lookup's TrueConditionCase: False, True

// Exit 1 or exit 2 of a node: 0 when it leads nowhere; nullopt when `node` is not a node of
// the chart (the lookup fails).
std::optional<int> exitOf(const WorkspaceModel& model, int node, bool exit2)
{
    return RunEngine::GetNextControl(model, node, exit2 ? kExit2 : kExit1);
}

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kIfPathSteps = 20;

// Leading and trailing blanks (spaces only) removed.
QString trimBlanks(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

QString quotesToApostrophes(QString text) { return text.replace(QLatin1Char('"'), QLatin1Char('\'')); }

// The first word of a caption: the text before its first blank, or all of it. An empty caption
// has no first word.
std::optional<QString> firstWord(const QString& caption)
{
    if (caption.isEmpty())
        return std::nullopt;
    const qsizetype blank = caption.indexOf(QLatin1Char(' '));
    return blank < 0 ? caption : caption.left(blank);
}

// Writes the line(s) of node `n` from line `at` on; returns the last line index used.
int writeRole(const ChartNode& n, Language language, int at, std::vector<Line>& out)
{
    const QString& c = n.caption;
    const QString& d = n.controlData;
    const bool basic = language == Language::Basic;
    if (n.title == QLatin1String("Output")) {
        out.push_back({at, basic ? QStringLiteral("   MsgBox ") + c + kCrLf
                                 : QStringLiteral("    Writeln(") + quotesToApostrophes(c).replace(QLatin1Char('&'), QLatin1Char(','))
                                       + QStringLiteral(");") + kCrLf});
    } else if (n.title == QLatin1String("Process")) {
        if (basic) {
            out.push_back({at, QStringLiteral("   ") + c + kCrLf});
        } else {
            QString statement = c;
            statement.replace(QLatin1String("="), QLatin1String(":=")).replace(QLatin1Char('&'), QLatin1Char('+'));
            out.push_back({at, QStringLiteral("    ") + quotesToApostrophes(statement) + QLatin1Char(';') + kCrLf});
        }
    } else if (n.title == QLatin1String("Input")) {
        const std::optional<QString> w = firstWord(c);
        if (basic) {
            if (w)
                out.push_back({at, QStringLiteral("   ") + *w + QStringLiteral(" = Inputbox(") + d + QLatin1Char(')') + kCrLf});
        } else {
            out.push_back({at, QStringLiteral("    Write(") + quotesToApostrophes(d).replace(QLatin1Char('&'), QLatin1Char(','))
                                   + QStringLiteral(");")});
            ++at;
            if (w)
                out.push_back({at, QStringLiteral("    Readln(") + *w + QStringLiteral(");") + kCrLf});
        }
    } else if (n.title == QLatin1String("IF")) {
        out.push_back({at, basic ? QStringLiteral("   If ") + c + QStringLiteral(" Then")
                                 : QStringLiteral("    If ") + quotesToApostrophes(c) + QStringLiteral(" Then")});
    }
    return at;
}

} // namespace

std::vector<Line> generate(const WorkspaceModel& model, Language language)
{
    const bool basic = language == Language::Basic;
    const int start = RunEngine::startNode(model);
    const ChartNode& startText = model.node(start);
    std::vector<Line> out;
    if (basic) {
        out.push_back({0, startText.controlData + kCrLf});
        out.push_back({1, QStringLiteral("Sub Main()") + kCrLf});
    } else {
        QString declarations = startText.controlData;
        declarations.replace(QLatin1String("Dim"), QLatin1String("Var"), Qt::CaseInsensitive)
            .replace(QLatin1Char(','), QLatin1Char(';'));
        out.push_back({0, QStringLiteral("Program PascalFlow;")});
        out.push_back({1, declarations});
        out.push_back({2, QStringLiteral("Begin ") + kCrLf});
    }

    // Follow exit 1 until a "Stop", a node without a lookup (the template reached through an
    // empty exit), or the last line of the view (a path that runs in a circle).
    int at = basic ? 1 : 2;
    int current = start;
    for (;;) {
        ++at;
        if (at >= kLastLine) {
            at = kLastLine;
            break;
        }
        const std::optional<int> next = exitOf(model, current, false);
        if (!next)
            break;
        const ChartNode& n = model.node(*next);
        if (n.title == QLatin1String("Stop"))
            break;
        at = writeRole(n, language, at, out);
        current = *next;
    }
    out.push_back({std::min(at, kLastLine), basic ? QStringLiteral("End Sub") : QStringLiteral("End.")});
    return out;
}

int endOfIf(const WorkspaceModel& model, int ifIndex)
{
    // Path A starts at exit 2, path B at exit 1; each goes on along exit 1.
    std::array<int, kIfPathSteps + 1> a{}, b{};
    for (auto* path : {&a, &b}) {
        const std::optional<int> first = exitOf(model, ifIndex, path == &a);
        if (!first)
            return 0;
        (*path)[0] = *first;
        for (int k = 1; k <= kIfPathSteps; ++k) {
            const std::optional<int> next = exitOf(model, (*path)[k - 1], false);
            if (!next)
                return 0;  // the path ran out of nodes
            (*path)[k] = *next;
        }
    }
    for (int k = 1; k <= kIfPathSteps; ++k) {
        for (int m = 1; m <= kIfPathSteps; ++m) {
            if (a[k] == b[m])
                return k;
        }
    }
    return 0;
}

QString firstPart(const QString& text, const QString& delimiter)
{
    const qsizetype at = text.indexOf(delimiter);
    return at < 0 ? QString() : trimBlanks(text.left(at));
}

QString lastPart(const QString& text, const QString& delimiter)
{
    const qsizetype at = text.indexOf(delimiter);
    return at < 0 ? trimBlanks(text) : trimBlanks(text.mid(at + 1));
}

QString dataString(const WorkspaceModel& model, int objectIndex)
{
    if (objectIndex < 0 || objectIndex > 255 || !model.hasElement(objectIndex))
        return QString();
    return QString(QChar(static_cast<char16_t>(model.node(objectIndex).shape & 0xFF)))
           + QChar(static_cast<char16_t>(objectIndex));
}

int countWordsIn(const QString& text)
{
    QString joined = text;
    joined.replace(kCrLf, QStringLiteral(" ")).replace(QStringLiteral("  "), QStringLiteral(" "));
    if (joined.isEmpty())
        return -1;  // no pieces at all
    return static_cast<int>(joined.split(QLatin1Char(' ')).size()) - 1;
}

} // namespace codegen
