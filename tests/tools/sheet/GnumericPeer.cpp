/*
 * Checks the sheet against Gnumeric, run as ssconvert. A Workbook collects cell inputs by
 * position. calculate runs ssconvert twice under a chosen process locale: first to learn how
 * Gnumeric reads each plain typed input, then to compute a two-sheet workbook whose second sheet
 * reports each cell's type, value and error code. It stores those values for value to look up,
 * along with the decimal sign Gnumeric used and the cells whose formulas it could not parse.
 * difference compares one sheet cell with a peer value, numbers to 15 significant digits, and
 * describes any mismatch in words.
 */
#include "GnumericPeer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <optional>

namespace gnumericpeer {

namespace {

// Names the inputs' sheet both where it is written and in every reference the Peer sheet makes to
// it, so the two always agree.
const QString kSheetName = QStringLiteral("Sheet1");

// The formula in Gnumeric's own form: a quote inside a text is \" there (the sheet's ""), and a
// backslash \\. The rest is the same.
QString gnumericFormula(const QString& formula)
{
    QString out;
    bool inText = false;
    for (qsizetype i = 0; i < formula.size(); ++i) {
        const QChar c = formula[i];
        if (!inText) {
            inText = c == QLatin1Char('"');
            out += c;
        } else if (c == QLatin1Char('"') && i + 1 < formula.size() && formula[i + 1] == QLatin1Char('"')) {
            out += QLatin1String("\\\"");
            // Skips the second quote of the pair, so it is not read as the closing quote.
            ++i;
        } else if (c == QLatin1Char('"')) {
            inText = false;
            out += c;
        } else if (c == QLatin1Char('\\')) {
            out += QLatin1String("\\\\");
        } else {
            out += c;
        }
    }
    return out;
}

// Gnumeric's value types in its file format.
constexpr int kBoolean = 20, kFloat = 40, kString = 60;
// Not a value type: an input Gnumeric reads as it reads a typed cell (Workbook::readTyped).
constexpr int kTyped = -1;

// The cell's text and value type in the workbook (0: a formula), or kTyped.
std::pair<QString, int> cellOf(const QString& input)
{
    if (input.startsWith(QLatin1Char('=')))
        return {gnumericFormula(input), 0};
    // A leading apostrophe forces a text and is dropped, so '12 goes in as the text 12.
    if (input.startsWith(QLatin1Char('\'')))
        return {input.mid(1), kString};
    // TRUE and FALSE in any case become booleans written in capitals.
    if (input.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
        || input.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return {input.toUpper(), kBoolean};
    // Everything else is left to Gnumeric's own import, so its number rules in the locale decide
    // how it reads.
    return {input, kTyped};
}

// Runs ssconvert with `arguments` in `folder`, which is its home too, under the process locale
// `locale`: an empty text when it ran, else what went wrong. Its messages go to `errors`.
QString runSsconvert(const QStringList& arguments, const QString& folder, const QString& locale,
                     QString* errors)
{
    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (ssconvert.isEmpty())
        return QStringLiteral("ssconvert not found: install the package gnumeric (scripts/install-deps)");
    QProcess peer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Home, config, cache, data and runtime folders all point at `folder`, so whatever ssconvert
    // keeps there stays in it.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QString::fromLatin1(name), folder);
    // No display variable is left, and LANGUAGE is dropped, leaving LC_ALL and LANG below as the
    // locale settings.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    // This locale is how the typed inputs are read and how the exported numbers are written.
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    // Settings kept in memory, no accessibility bus.
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    peer.setProcessEnvironment(env);
    peer.setWorkingDirectory(folder);
    peer.start(ssconvert, arguments);
    // Two minutes at most; a peer that hangs is reported instead of waited on.
    if (!peer.waitForFinished(120000))
        return QStringLiteral("ssconvert did not finish");
    *errors = QString::fromUtf8(peer.readAllStandardError());
    if (peer.exitStatus() != QProcess::NormalExit || peer.exitCode() != 0)
        return QStringLiteral("ssconvert failed: ") + *errors;
    return {};
}

// The records of a CSV file, quoted fields with "" for a quote and line breaks inside.
std::vector<QStringList> csvRecords(const QString& text)
{
    std::vector<QStringList> records;
    QStringList fields;
    QString field;
    // quoted: inside a quoted field, where commas and line breaks are data. any: the current
    // record has begun, so a last line without a line break still counts.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, "" is one quote and a lone quote ends the quoting, so "a""b" reads as
            // a"b.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
            continue;
        }
        any = true;
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            fields << field;
            records.push_back(fields);
            fields.clear();
            field.clear();
            any = false;
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    // Text that ends in a line break leaves no empty record behind.
    if (any)
        records.push_back(fields << field);
    return records;
}

QString errorOfType(const QString& code)
{
    static const char* const names[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
    // Codes 1 to 7 are ERROR.TYPE's results in the order of names; 2 gives #DIV/0!. Any other
    // code, including a text toInt reads as 0, gives an empty text.
    const int k = code.toInt();
    return k >= 1 && k <= 7 ? QString::fromLatin1(names[k - 1]) : QString();
}

// A number as Gnumeric or the sheet writes it, with `decimal` as its decimal sign.
std::optional<long double> readNumber(QString text, QChar decimal)
{
    text = text.trimmed();
    // from_chars reads only '.', so the given decimal sign is turned into one; with ',' the text
    // 1,5 reads as 1.5.
    if (decimal != QLatin1Char('.'))
        text.replace(decimal, QLatin1Char('.'));
    const QByteArray bytes = text.toLatin1();
    const char* begin = bytes.constData();
    // from_chars takes no leading '+', so it is stepped over; a '-' it reads itself.
    if (!bytes.isEmpty() && bytes[0] == '+')
        ++begin;
    // long double, so a number past the largest double still reads and difference can tell it
    // apart.
    long double x = 0;
    const auto [end, error] = std::from_chars(begin, bytes.constData() + bytes.size(), x);
    // The whole text must be the number: 12a or an empty text gives nothing.
    if (error != std::errc() || end != bytes.constData() + bytes.size())
        return std::nullopt;
    return x;
}

// The number rounded to 15 significant digits, as a text to compare.
QString fifteenDigits(long double x)
{
    // Zero is handled apart, so 0 and -0 give the same text.
    if (x == 0)
        return QStringLiteral("0");
    char buffer[64];
    // Scientific form with 14 digits after the point is 15 significant digits, rounded: 1/3,
    // 0.333333333333333 and 0.3333333333333333 all give 3.33333333333333e-01.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// The same text, its numbers compared to 15 significant digits.
bool sameText(const QString& ours, const QString& theirs, QChar decimal)
{
    // A number is an optional '-', digits, an optional decimal part with the given sign, and an
    // optional exponent; with ',' as the sign, a '.' stays part of the text.
    const QRegularExpression number(QStringLiteral(R"(-?\d+(?:%1\d+)?(?:[eE][+-]?\d+)?)")
                                        .arg(QRegularExpression::escape(QString(decimal))));
    // Splits a text into alternating pieces: the text between numbers, marked t, and each number,
    // marked n, as fifteenDigits gives it (or as matched if it does not read). With ',', x0,25
    // gives t"x", n"2.50000000000000e-01", t"".
    auto pieces = [&number, decimal](const QString& text) {
        QStringList out;
        qsizetype at = 0;
        for (auto it = number.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            out << QStringLiteral("t") + text.mid(at, m.capturedStart() - at);
            const auto x = readNumber(m.captured(), decimal);
            out << QStringLiteral("n") + (x ? fifteenDigits(*x) : m.captured());
            at = m.capturedEnd();
        }
        return out << QStringLiteral("t") + text.mid(at);
    };
    return pieces(ours) == pieces(theirs);
}

bool isTruthValue(Sheet::Kind kind)
{
    // The kinds of the sheet other than these are its truth values.
    return kind != Sheet::Kind::Empty && kind != Sheet::Kind::Number && kind != Sheet::Kind::Text
           && kind != Sheet::Kind::Error;
}

// The sheet's side of a mismatch message, worded by kind; any kind other than these four is a
// truth value.
QString describe(Sheet::Kind kind, const QString& shown)
{
    if (kind == Sheet::Kind::Empty)
        return QStringLiteral("nothing");
    if (kind == Sheet::Kind::Number)
        return QStringLiteral("the number ") + shown;
    if (kind == Sheet::Kind::Text)
        return QStringLiteral("the text \"%1\"").arg(shown);
    if (kind == Sheet::Kind::Error)
        return QStringLiteral("the error ") + shown;
    return QStringLiteral("the truth value ") + shown;
}

// Gnumeric's side, worded the same way, so both halves of difference's message read alike.
QString describe(const Value& peer)
{
    switch (peer.kind) {
    case Kind::Number: return QStringLiteral("the number ") + peer.text;
    case Kind::Text: return QStringLiteral("the text \"%1\"").arg(peer.text);
    case Kind::TruthValue: return QStringLiteral("the truth value ") + peer.text;
    case Kind::Error: return QStringLiteral("the error ") + peer.text;
    }
    return {};
}

} // namespace

QString addressOf(const sheet::CellPos& pos)
{
    QString column;
    // Columns count in base 26 with no zero digit. Column 27 gives c=28, letter (27 % 26) B, then
    // c=1, letter A: AB. Row 0 is 1.
    for (int c = pos.column + 1; c > 0; c = (c - 1) / 26)
        column.prepend(QChar(u'A' + (c - 1) % 26));
    return column + QString::number(pos.row + 1);
}

void Workbook::setInput(const sheet::CellPos& pos, const QString& text)
{
    // A later input for the same cell replaces the earlier one. Nothing is computed until
    // calculate.
    m_inputs[{pos.row, pos.column}] = text;
}

std::map<std::pair<int, int>, Workbook::Typed> Workbook::readTyped(const QString& locale, const QString& folder,
                                                                    QString* failure) const
{
    // One typed input a line, quoted: line k is the k-th typed input.
    std::vector<std::pair<int, int>> order;
    QString csv;
    // Only plain typed inputs go through the import; formulas, apostrophe texts and truth values
    // are written straight into the workbook by calculate.
    for (const auto& [at, input] : m_inputs) {
        if (cellOf(input).second != kTyped)
            continue;
        order.push_back(at);
        // Each input is one quoted field with its quotes doubled, so the ',' in 1,5 does not split
        // it.
        csv += QLatin1Char('"') + QString(input).replace(QLatin1String("\""), QLatin1String("\"\""))
               + QLatin1String("\"\n");
    }
    std::map<std::pair<int, int>, Typed> typed;
    // With no typed inputs, ssconvert does not run.
    if (order.empty())
        return typed;
    QFile in(folder + QLatin1String("/typed.csv"));
    if (!in.open(QIODevice::WriteOnly) || in.write(csv.toUtf8()) < 0) {
        *failure = QStringLiteral("cannot write ") + in.fileName();
        return typed;
    }
    in.close();
    // The CSV is imported under `locale` and saved as a Gnumeric XML workbook whose cells show how
    // each line was read.
    const QString outName = folder + QLatin1String("/typed.xml");
    QString errors;
    *failure = runSsconvert({QStringLiteral("-I"), QStringLiteral("Gnumeric_stf:stf_csvtab"), QStringLiteral("-T"),
                             QStringLiteral("Gnumeric_XmlIO:sax:0"), in.fileName(), outName},
                            folder, locale, &errors);
    if (!failure->isEmpty())
        return typed;
    QFile out(outName);
    if (!out.open(QIODevice::ReadOnly)) {
        *failure = QStringLiteral("ssconvert wrote no workbook of the typed inputs");
        return typed;
    }
    QXmlStreamReader xml(&out);
    while (!xml.atEnd()) {
        // Only Cell elements matter; the rest of the workbook is skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Cell"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const int row = a.value(QLatin1String("Row")).toInt();
        // Row k must be the k-th typed input and everything must land in column 0. Anything else
        // means the import split or shifted the inputs, so all results are dropped.
        if (a.value(QLatin1String("Col")).toInt() != 0 || row < 0 || std::size_t(row) >= order.size()) {
            *failure = QStringLiteral("a typed input came back in row %1, column %2")
                           .arg(row)
                           .arg(a.value(QLatin1String("Col")).toString());
            return {};
        }
        Typed t;
        // Gnumeric's value type and number format are kept so calculate can write the cell back as
        // Gnumeric read it.
        t.type = a.value(QLatin1String("ValueType")).toInt();
        t.format = a.value(QLatin1String("ValueFormat")).toString();
        t.text = xml.readElementText();
        // order maps the import's row back to the cell's position.
        typed[order[std::size_t(row)]] = t;
    }
    // A workbook that breaks off is reported; calculate then stops on that failure.
    if (xml.hasError())
        *failure = QStringLiteral("the workbook of the typed inputs does not read: ") + xml.errorString();
    // An input the import left empty (blanks only) is a text.
    for (const auto& at : order)
        typed.try_emplace(at);
    return typed;
}

QString Workbook::calculate(const QString& locale)
{
    // An earlier run's results are cleared first, so after a failure value answers "(not
    // calculated)".
    m_values.clear();
    m_unreadable.clear();
    // The folder and every file written into it are removed when dir goes out of scope.
    QTemporaryDir dir;
    if (!dir.isValid())
        return QStringLiteral("no temporary folder");
    QString failure;
    // The typed inputs are read first, since the workbook written next needs Gnumeric's reading of
    // each.
    const auto typed = readTyped(locale, dir.path(), &failure);
    if (!failure.isEmpty())
        return failure;

    QFile in(dir.filePath(QStringLiteral("table.gnumeric")));
    if (!in.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write ") + in.fileName();
    const QString ns = QStringLiteral("http://www.gnumeric.org/v10.dtd");
    QXmlStreamWriter xml(&in);
    xml.writeStartDocument();
    xml.writeNamespace(ns, QStringLiteral("gnm"));
    xml.writeStartElement(ns, QStringLiteral("Workbook"));
    xml.writeStartElement(ns, QStringLiteral("SheetNameIndex"));
    xml.writeTextElement(ns, QStringLiteral("SheetName"), kSheetName);
    xml.writeTextElement(ns, QStringLiteral("SheetName"), QStringLiteral("Peer"));
    xml.writeEndElement();
    xml.writeStartElement(ns, QStringLiteral("Sheets"));
    // Writes one cell. Type 0, used for formulas, leaves out ValueType, and an empty format leaves
    // out ValueFormat.
    auto cell = [&](int row, int column, const QString& text, int type, const QString& format = {}) {
        xml.writeStartElement(ns, QStringLiteral("Cell"));
        xml.writeAttribute(QStringLiteral("Row"), QString::number(row));
        xml.writeAttribute(QStringLiteral("Col"), QString::number(column));
        if (type)
            xml.writeAttribute(QStringLiteral("ValueType"), QString::number(type));
        if (!format.isEmpty())
            xml.writeAttribute(QStringLiteral("ValueFormat"), format);
        xml.writeCharacters(text);
        xml.writeEndElement();
    };
    auto sheet = [&](const QString& name, const auto& cells) {
        xml.writeStartElement(ns, QStringLiteral("Sheet"));
        xml.writeTextElement(ns, QStringLiteral("Name"), name);
        xml.writeStartElement(ns, QStringLiteral("Cells"));
        cells();
        xml.writeEndElement();
        xml.writeEndElement();
    };
    sheet(kSheetName, [&] {
        for (const auto& [at, input] : m_inputs) {
            const auto [text, type] = cellOf(input);
            if (type != kTyped) {
                cell(at.first, at.second, text, type);
                continue;
            }
            // A typed input as Gnumeric read it; a text as the user typed it (the import
            // may have trimmed it).
            const Typed& t = typed.at(at);
            // A text, or an input the import left empty (type 0), goes in as the original input.
            // Any other reading goes back with Gnumeric's value and format.
            if (t.type == kString || t.type == 0)
                cell(at.first, at.second, input, kString);
            else
                cell(at.first, at.second, t.text, t.type, t.format);
        }
    });
    // Row k reads the k-th cell: its TYPE (1 number, 2 text, 4 truth value, 16 error), its
    // value, its ERROR.TYPE. A last row tells the decimal sign.
    sheet(QStringLiteral("Peer"), [&] {
        // Rows follow m_inputs' iteration order, the same order used later to pair records with
        // cells, so record k belongs to the k-th input.
        int row = 0;
        for (const auto& [at, input] : m_inputs) {
            const QString ref = kSheetName + QLatin1Char('!') + addressOf({at.first, at.second});
            const QString type = QStringLiteral("A") + QString::number(row + 1);
            cell(row, 0, QStringLiteral("=TYPE(%1)").arg(ref), 0);
            // A truth value is turned into the text TRUE or FALSE, so the exported value is one of
            // those words.
            cell(row, 1, QStringLiteral("=IF(%1=4,IF(%2,\"TRUE\",\"FALSE\"),%2)").arg(type, ref), 0);
            // Only an error has an ERROR.TYPE; every other cell gets 0.
            cell(row, 2, QStringLiteral("=IF(%1=16,ERROR.TYPE(%2),0)").arg(type, ref), 0);
            ++row;
        }
        // Joining 0.5 with an empty text makes it a text in the locale's form, 0.5 or 0,5, from
        // which the decimal sign is read below.
        cell(row, 0, QStringLiteral("=0.5&\"\""), 0);
    });
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    in.close();

    const QString outName = dir.filePath(QStringLiteral("values.csv"));
    QString errors;
    // Only the Peer sheet is exported, comma-separated, with raw values.
    failure = runSsconvert({QStringLiteral("--export-type=Gnumeric_stf:stf_assistant"), QStringLiteral("-O"),
                            QStringLiteral("sheet=Peer separator=, format=raw"), in.fileName(), outName},
                           dir.path(), locale, &errors);
    if (!failure.isEmpty())
        return failure;
    // ssconvert names each cell whose formula it cannot parse on standard error; those addresses
    // are gathered into m_unreadable.
    static const QRegularExpression unparsable(QStringLiteral(R"(Unparsable expression for ([A-Z]+[0-9]+))"));
    for (auto it = unparsable.globalMatch(errors); it.hasNext();)
        m_unreadable << it.next().captured(1);

    QFile out(outName);
    if (!out.open(QIODevice::ReadOnly))
        return QStringLiteral("ssconvert wrote no values");
    const auto records = csvRecords(QString::fromUtf8(out.readAll()));
    // One record per input plus the half's row; any other count means the rows no longer line up
    // with the inputs.
    if (records.size() != m_inputs.size() + 1)
        return QStringLiteral("ssconvert wrote %1 records for %2 cells").arg(records.size()).arg(m_inputs.size());
    const QString half = records.back().value(0);  // "0.5" or "0,5"
    // A digit, the sign and a digit: the middle character is the decimal sign.
    if (half.size() != 3)
        return QStringLiteral("ssconvert wrote one half as ") + half;
    m_decimal = half[1];
    std::size_t k = 0;
    for (const auto& [at, input] : m_inputs) {
        const QStringList& r = records[k++];
        if (r.size() < 3)
            return QStringLiteral("a short record for ") + addressOf({at.first, at.second});
        // A cell counts as a number unless TYPE says 2, 4 or 16; its value is the second field as
        // exported.
        Value v{Kind::Number, r[1]};
        if (r[0] == QLatin1String("2"))
            v.kind = Kind::Text;
        else if (r[0] == QLatin1String("4"))
            v.kind = Kind::TruthValue;
        else if (r[0] == QLatin1String("16")) {
            v.kind = Kind::Error;
            // For an error, the exported value is replaced by the name from ERROR.TYPE when the
            // code is 1 to 7.
            if (const QString name = errorOfType(r[2]); !name.isEmpty())
                v.text = name;
        }
        m_values[at] = v;
    }
    return {};
}

Value Workbook::value(const sheet::CellPos& pos) const
{
    const auto it = m_values.find({pos.row, pos.column});
    // A cell calculate has no result for reads as the error "(not calculated)".
    return it == m_values.end() ? Value{Kind::Error, QStringLiteral("(not calculated)")} : it->second;
}

QString difference(const Sheet& sheet, const sheet::CellPos& pos, const Value& peer, QChar decimal)
{
    const Sheet::Kind kind = sheet.kind(pos);
    const QString shown = sheet.display(pos);
    bool same = false;
    switch (peer.kind) {
    case Kind::Number: {
        const auto x = readNumber(peer.text, decimal);
        if (!x)
            return QStringLiteral("Gnumeric's number %1 does not read").arg(peer.text);
        // Gnumeric's reading can pass DBL_MAX; such a number must appear in the sheet as the error
        // #NUM!.
        if (std::fabs(*x) > static_cast<long double>(DBL_MAX)) {
            same = kind == Sheet::Kind::Error && shown == QLatin1String("#NUM!");
        } else {
            const auto ours = sheet.number(pos);
            // Compared at 15 significant digits, so the sheet's 0.1+0.2 matches Gnumeric's 0.3.
            same = kind == Sheet::Kind::Number && ours && fifteenDigits(*ours) == fifteenDigits(*x);
        }
        break;
    }
    case Kind::Text: same = kind == Sheet::Kind::Text && sameText(shown, peer.text, decimal); break;
    // The sheet's shown text must equal the TRUE or FALSE that the Peer sheet wrote.
    case Kind::TruthValue: same = isTruthValue(kind) && shown == peer.text; break;
    case Kind::Error: same = kind == Sheet::Kind::Error && shown == peer.text; break;
    }
    // An empty text means the cell agrees. Otherwise one sentence names both sides, such as: the
    // sheet shows the text "2.5", Gnumeric the number 2.5.
    return same ? QString() : QStringLiteral("the sheet shows %1, Gnumeric %2").arg(describe(kind, shown), describe(peer));
}

} // namespace gnumericpeer
