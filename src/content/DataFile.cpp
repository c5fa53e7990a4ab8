#include "content/DataFile.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVarLengthArray>

namespace datafile {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString structureDamage(const QString& text);

} // namespace

FileTextResult FileText(const QString& path)
{
    FileTextResult out;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        out.error = kErrFileNotFound;
        out.errorText = QStringLiteral("File not found: ") + path;
        return out;
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        out.error = kErrReadFailed;
        out.errorText = QStringLiteral("The file ") + path + QStringLiteral(" cannot be opened: ")
                        + file.errorString();
        return out;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        out.error = kErrReadFailed;
        out.errorText = QStringLiteral("The file ") + path + QStringLiteral(" cannot be read: ")
                        + file.errorString();
        return out;
    }
    out.text = cp1252::decode(bytes);
    return out;
}

QString damage(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("it is empty.");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
            return QStringLiteral("it holds bytes that are not text (byte %1 has the value %2).")
                .arg(i + 1)
                .arg(int(c));
    }
    if (text.contains(QLatin1String("\r\n"))) {
        if (!text.endsWith(QLatin1String("\r\n")))
            return QStringLiteral("its last line has no CR LF: the file is cut short.");
        return structureDamage(text);
    }
    if (text.contains(QLatin1Char('\n')))
        return QStringLiteral("its lines end in LF alone instead of CR LF.");
    if (text.contains(QLatin1Char('\r')))
        return QStringLiteral("its lines end in CR alone instead of CR LF.");
    return QStringLiteral("it holds no line breaks.");
}

FileTextResult ReadDataFile(const QString& path)
{
    const QFileInfo info(path);
    const bool tooLarge = info.isFile() && info.size() > kMaxFileBytes;
    FileTextResult out = tooLarge ? FileTextResult() : FileText(path);
    if (!out.ok())
        return out;
    const QString wrong =
        tooLarge ? QStringLiteral("it is larger than %1 MB.").arg(kMaxFileBytes >> 20)
                 : damage(out.text);
    if (wrong.isEmpty())
        return out;
    out.text.clear();
    out.error = kErrDamaged;
    out.errorText = QStringLiteral("The data file ") + path + QStringLiteral(" is damaged: ") + wrong;
    return out;
}

Section ExtractSection(const QString& text, const QString& startMarker, const QString& endMarker)
{
    Section s;
    QString work;
    const qsizetype start = text.indexOf(startMarker);
    if (start >= 0) {
        s.before = text.left(start);
        work = text.mid(start + startMarker.size());
    } else {
        work = text;
    }
    const qsizetype end = work.indexOf(endMarker);
    if (end >= 0) {
        s.between = work.left(end);
        work = work.mid(end + endMarker.size());
    }
    s.rest = work;
    return s;
}

namespace {

// The readers find what they look for with Qt's searches (a search for one character is
// vectorised) and look character by character only at the few places found: the data file is
// read whole at start-up, and the fuzzer traces every comparison made character by character.

// The first CR LF pair at or after `from`, or -1.
qsizetype indexOfCrLf(QStringView text, qsizetype from)
{
    for (qsizetype cr = text.indexOf(u'\r', from); cr >= 0; cr = text.indexOf(u'\r', cr + 1)) {
        if (cr + 1 < text.size() && text[cr + 1] == u'\n')
            return cr;
    }
    return -1;
}

// The last CR LF pair in `text`, or -1.
qsizetype lastIndexOfCrLf(QStringView text)
{
    for (qsizetype lf = text.lastIndexOf(u'\n'); lf > 0; lf = text.lastIndexOf(u'\n', lf - 1)) {
        if (text[lf - 1] == u'\r')
            return lf - 1;
    }
    return -1;
}

// The first "XXX" at or after `from`, or -1.
qsizetype indexOfXxx(QStringView text, qsizetype from)
{
    for (qsizetype at = text.indexOf(u'X', from); at >= 0; at = text.indexOf(u'X', at + 1)) {
        if (at + 2 < text.size() && text[at + 1] == u'X' && text[at + 2] == u'X')
            return at;
    }
    return -1;
}

// The separators of a text in order: CR LF pairs, commas and (when asked) blanks. Each kind is
// searched again only once passed, so walking the whole text is one pass over it.
class Separators
{
public:
    enum Blanks { BlanksAreText, BlanksSeparate };

    explicit Separators(QStringView text, Blanks blanks = BlanksAreText)
        : m_text(text), m_blank(blanks == BlanksSeparate ? kNotSearched : kNone)
    {
    }

    // The first separator at or after `from` (`from` never goes back between calls): its
    // index and width; -1 when there is none.
    qsizetype next(qsizetype from, qsizetype* width)
    {
        if (passed(m_comma, from))
            m_comma = m_text.indexOf(u',', from);
        if (passed(m_blank, from))
            m_blank = m_text.indexOf(u' ', from);
        if (passed(m_crLf, from))
            m_crLf = indexOfCrLf(m_text, from);
        const qsizetype single = earlier(m_comma, m_blank);
        const qsizetype first = earlier(single, m_crLf);
        *width = first >= 0 && first == m_crLf ? 2 : 1;
        return first;
    }

private:
    static constexpr qsizetype kNone = -1;          // none left in the text
    static constexpr qsizetype kNotSearched = -2;

    static bool passed(qsizetype at, qsizetype from) { return at != kNone && at < from; }
    static qsizetype earlier(qsizetype a, qsizetype b)
    {
        if (a < 0)
            return b;
        return b < 0 || a < b ? a : b;
    }

    QStringView m_text;
    qsizetype m_comma = kNotSearched;
    qsizetype m_blank;
    qsizetype m_crLf = kNotSearched;
};

// `head` followed by `tail`, on the stack: the markers searched for are built from a code or
// a token and a short ending.
class Marker
{
public:
    Marker(QStringView head, QStringView tail)
    {
        m_chars.reserve(head.size() + tail.size());
        m_chars.append(head.data(), head.size());
        m_chars.append(tail.data(), tail.size());
    }
    QStringView view() const { return QStringView(m_chars.constData(), m_chars.size()); }

private:
    QVarLengthArray<QChar, 64> m_chars;
};

// The first "xxx" in any letter case at or after `from`, or -1.
qsizetype indexOfTripleX(QStringView text, qsizetype from)
{
    const auto isX = [](QChar c) { return (c.unicode() | 0x20) == u'x'; };
    qsizetype small = text.indexOf(u'x', from);
    qsizetype capital = text.indexOf(u'X', from);
    while (small >= 0 || capital >= 0) {
        const bool smallFirst = capital < 0 || (small >= 0 && small < capital);
        const qsizetype at = smallFirst ? small : capital;
        if (at + 2 < text.size() && isX(text[at + 1]) && isX(text[at + 2]))
            return at;
        if (smallFirst)
            small = text.indexOf(u'x', at + 1);
        else
            capital = text.indexOf(u'X', at + 1);
    }
    return -1;
}

// splitLines() over a part of a text, without copying the part first.
QStringList splitView(QStringView text)
{
    QStringList parts;
    if (text.isEmpty())
        return parts;
    // Counted first, so that the list is allocated once.
    qsizetype width = 0;
    qsizetype count = 1;
    Separators counter(text);
    for (qsizetype at = counter.next(0, &width); at >= 0; at = counter.next(at + width, &width))
        ++count;
    parts.reserve(count);
    Separators separators(text);
    qsizetype from = 0;
    for (qsizetype at = separators.next(0, &width); at >= 0; at = separators.next(from, &width)) {
        parts.append(text.mid(from, at - from).toString());
        from = at + width;
    }
    parts.append(text.mid(from).toString());
    return parts;
}

// The text between the first `startMarker` and the first `endMarker` after it (searched from
// the start of the text when the start marker is missing), as a view into `text`; a null view
// when the end marker is missing.
template <typename Start, typename End>
QStringView betweenView(QStringView text, Start startMarker, End endMarker)
{
    const qsizetype start = text.indexOf(startMarker);
    const qsizetype from = start >= 0 ? start + startMarker.size() : 0;
    const qsizetype end = text.indexOf(endMarker, from);
    return end >= 0 ? text.mid(from, end - from) : QStringView();
}

// ExtractSection's "between" without copying the parts around it.
template <typename Start, typename End>
QString sectionBetween(QStringView text, Start startMarker, End endMarker)
{
    const QStringView between = betweenView(text, startMarker, endMarker);
    return between.isNull() ? QString() : between.toString();
}

} // namespace

// One pass without copying the whole text (the readers run over the whole file often).
QStringList splitLines(const QString& text) { return splitView(text); }

// ---- topic lists and topic texts ----------------------------------------------------------

QString topicListStart(const QString& code) { return code + QStringLiteral("ZZZ1"); }
QString topicListEnd(const QString& code) { return code + QStringLiteral("ZZZ1E"); }

QStringList topicMenuCaptions(const QString& fileText, const QString& code)
{
    const Marker end(code, u"ZZZ1E");  // topicListEnd(); the start marker is all but its 'E'
    QStringList captions = splitView(betweenView(fileText, end.view().chopped(1), end.view()));
    const qsizetype upper = captions.size() - 1;  // U
    if (upper < 1) {
        static const QStringList blankItemAlone{QString()};  // shared, not allocated every time
        return blankItemAlone;
    }
    // Items 0..U-1 take pieces 0..U-1; item U was copied from item 0 as it stood then.
    captions.back() = upper >= 2 ? captions.front() : QString();
    return captions;
}

QStringList topicTitles(const QString& fileText, const QString& code)
{
    QStringList titles;
    for (const QString& caption : topicMenuCaptions(fileText, code)) {
        if (!caption.isEmpty())
            titles << caption;
    }
    return titles;
}

QString topicText(const QString& fileText, const QString& title)
{
    if (title.isEmpty())
        return {};
    const qsizetype first = fileText.indexOf(title);
    if (first < 0)
        return title + kCrLf;
    // Skip everything through the list entry and the one character after it (its CR), so the
    // next occurrence of the title is its heading; the body runs from there to the next "XXX"
    // (searched in place: the rest of the file is not copied).
    const qsizetype dropped = first + 1 + title.size();
    QStringView body;
    if (dropped < fileText.size()) {
        const qsizetype heading = fileText.indexOf(title, dropped);
        const qsizetype from = heading >= 0 ? heading + title.size() : dropped;
        const qsizetype end = indexOfXxx(fileText, from);
        if (end >= 0)
            body = QStringView(fileText).mid(from, end - from);
    }
    // The title, CR LF and the body cut after its last CR LF pair, in one piece.
    const qsizetype lastBreak = lastIndexOfCrLf(body);
    const QStringView kept = lastBreak >= 0 ? body.left(lastBreak + kCrLf.size()) : QStringView();
    QString shown;
    shown.reserve(title.size() + kCrLf.size() + kept.size());
    shown.append(title).append(kCrLf).append(kept);
    return shown;
}

// ---- case studies and demo ----------------------------------------------------------------

QStringList caseStudyTitles(const QString& fileText)
{
    const QStringList parts = splitView(betweenView(fileText, QLatin1String(kCaseStudyStart),
                                                    QLatin1String(kCaseStudyEnd)));
    // Piece 0 is the rest of the start marker's line; piece n captions button n - 1.
    return parts.mid(1, kCaseStudyButtons);
}

QString demoSection(const QString& fileText)
{
    return sectionBetween(fileText, QLatin1String(kDemoStart), QLatin1String(kDemoEnd));
}

// ---- notebook sections --------------------------------------------------------------------

QStringList notebookTokens(const QString& fileText)
{
    QStringList tokens;
    qsizetype from = 0;
    const qsizetype n = fileText.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = fileText[i];
        qsizetype width = 0;
        if (c == QLatin1Char('\r') && i + 1 < n && fileText[i + 1] == QLatin1Char('\n'))
            width = 2;
        else if (c == QLatin1Char(' ') || c == QLatin1Char(','))
            width = 1;
        if (width == 0) {
            ++i;
            continue;
        }
        tokens << fileText.mid(from, i - from).toUpper();
        i += width;
        from = i;
    }
    if (n > 0)
        tokens << fileText.mid(from).toUpper();
    return tokens;
}

bool isSectionStartToken(const QString& token)
{
    return token.contains(QLatin1String("XXX")) && token != QLatin1String("XXX")
           && !token.endsWith(QLatin1Char('E'));
}

namespace {

// The tokens of notebookTokens() that hold an "XXX" (in any letter case), as written, in file
// order, each with its index: only those are cut out, since the data file is read whole at
// start-up and most of its words are no tokens. `visit(token, at)` returns false to stop.
template <typename Visit>
void forEachTripleXToken(QStringView text, Visit visit)
{
    Separators separators(text, Separators::BlanksSeparate);
    qsizetype end = 0;
    for (qsizetype hit = indexOfTripleX(text, 0); hit >= 0; hit = indexOfTripleX(text, end)) {
        // Back to the separator ahead (a '\n' ends one only when a '\r' stands before it),
        // never further back than the previous token's end.
        qsizetype start = hit;
        while (start > 0) {
            const QChar before = text[start - 1];
            if (before == u' ' || before == u','
                || (before == u'\n' && start >= 2 && text[start - 2] == u'\r'))
                break;
            --start;
        }
        qsizetype width = 0;
        end = separators.next(hit, &width);
        if (end < 0)
            end = text.size();
        if (!visit(text.mid(start, end - start), start))
            return;
    }
}

} // namespace

QStringList sectionIndex(const QString& fileText)
{
    QStringList index;
    forEachTripleXToken(fileText, [&index](QStringView written, qsizetype) {
        const QString token = written.toString().toUpper();
        if (isSectionStartToken(token))
            index.append(token);
        return true;
    });
    if (!index.isEmpty())
        index.removeLast();  // the file's last section is never shown
    return index;
}

QStringList categorySections(const QStringList& index, const QString& categoryCode)
{
    QStringList out;
    for (const QString& token : index) {
        if (out.size() >= kSectionsPerCategory)
            break;  // one tab per section; further sections are not shown
        if (token.contains(categoryCode))
            out << token;
    }
    return out;
}

QString sectionText(const QString& fileText, const QString& startToken)
{
    if (startToken.isEmpty())
        return {};
    const Marker end(startToken, u"E");
    return sectionBetween(fileText, QStringView(startToken), end.view());
}

QString sectionTitle(const QString& sectionText)
{
    // The second piece of splitLines(), found without splitting the whole section.
    Separators separators(sectionText);
    qsizetype width = 0;
    const qsizetype first = separators.next(0, &width);
    if (first < 0)
        return {};
    const qsizetype from = first + width;
    const qsizetype second = separators.next(from, &width);
    return sectionText.mid(from, (second < 0 ? sectionText.size() : second) - from);
}

QString properCase(const QString& text)
{
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isSpace() || c == QChar(0)) {
            wordStart = true;
            continue;
        }
        if (wordStart)
            c = c.toUpper();
        wordStart = false;
    }
    return out;
}

// ---- structure ----------------------------------------------------------------------------

namespace {

// A marked part of the file (a topic list, the case-study list, the demo section): what is
// wrong with its markers ("" when nothing), and `body` the text between them (null when the
// part is missing or broken). A part with neither marker is not there, which is no damage.
QString markedPartDamage(QStringView text, const QString& start, const QString& end,
                         const QString& what, QStringView* body)
{
    *body = QStringView();
    const qsizetype at = text.indexOf(start);
    if (at < 0) {
        if (text.indexOf(end) < 0)
            return {};
        return QStringLiteral("its %1 has no start marker %2.").arg(what, start);
    }
    const qsizetype close = text.indexOf(end, at + start.size());
    if (close < 0) {
        // A start marker that begins the end marker may have been found in the end marker.
        if (end.startsWith(start) && text.mid(at).startsWith(end))
            return QStringLiteral("its %1 has no start marker %2.").arg(what, start);
        return QStringLiteral("its %1 has no end marker %2.").arg(what, end);
    }
    *body = text.mid(at + start.size(), close - at - start.size());
    return {};
}

// The lines "XXX" that end topic texts.
qsizetype countTextEnds(QStringView text)
{
    qsizetype count = text.startsWith(u"XXX\r\n") ? 1 : 0;
    for (qsizetype at = text.indexOf(u"\r\nXXX\r\n"); at >= 0;
         at = text.indexOf(u"\r\nXXX\r\n", at + 5))
        ++count;
    return count;
}

QString topicListsDamage(const QString& text)
{
    QSet<QString> titles;
    for (const char* code : kTopicCodes) {
        const QString name = topicListStart(QString::fromLatin1(code));
        QStringView body;
        const QString wrong = markedPartDamage(text, name, name + QLatin1Char('E'),
                                               QStringLiteral("topic list ") + name, &body);
        if (!wrong.isEmpty())
            return wrong;
        if (body.size() > kMaxListChars)
            return QStringLiteral("its topic list %1 is longer than %2 characters.")
                .arg(name)
                .arg(kMaxListChars);
        Separators separators(body);
        qsizetype width = 0;
        int lines = 1;
        for (qsizetype at = separators.next(0, &width); at >= 0;
             at = separators.next(at + width, &width)) {
            if (++lines > kMaxTopicsPerList + 2)  // and the blank lines around the titles
                return QStringLiteral("its topic list %1 holds more than %2 topics.")
                    .arg(name)
                    .arg(kMaxTopicsPerList);
        }
        for (const QString& title : topicTitles(text, QString::fromLatin1(code)))
            titles.insert(title);
    }
    const qsizetype ends = countTextEnds(text);
    if (ends < titles.size())
        return QStringLiteral("its topic lists name %1 topics but only %2 topic texts follow: "
                              "the file is cut short or a line \"XXX\" is missing.")
            .arg(titles.size())
            .arg(ends);
    return {};
}

// A token that makes up its line on its own, as a section's start token does.
bool aloneOnItsLine(QStringView text, QStringView token, qsizetype at)
{
    const qsizetype after = at + token.size();
    return (at == 0 || text.mid(at - 2, 2) == u"\r\n")
           && (after == text.size() || text.mid(after, 2) == u"\r\n");
}

QString sectionsDamage(QStringView text)
{
    QString wrong;
    QSet<QStringView> seen;
    QStringView last;  // the last section's start token
    int starts = 0;
    forEachTripleXToken(text, [&](QStringView written, qsizetype at) {
        const QString token = written.toString().toUpper();
        if (!isSectionStartToken(token))
            return true;
        if (++starts > kMaxSections) {
            wrong = QStringLiteral("it holds more than %1 notebook sections.").arg(kMaxSections);
            return false;
        }
        // A section opens with its token in capitals on a line of its own (the one sectionText()
        // finds); a start token elsewhere in a line is a word of the text.
        if (written != token || !aloneOnItsLine(text, written, at))
            return true;
        last = written;
        if (seen.contains(written))
            return true;
        seen.insert(written);
        const Marker end(written, u"E");
        const qsizetype from = at + written.size();
        const QStringView window = text.mid(from, kMaxSectionChars + end.view().size());
        if (window.indexOf(end.view()) >= 0)
            return true;
        if (text.indexOf(end.view(), from) >= 0)
            wrong = QStringLiteral("its notebook section %1 is longer than %2 characters.")
                        .arg(token)
                        .arg(kMaxSectionChars);
        else
            wrong = QStringLiteral("its notebook section %1 has no end token %1E.").arg(token);
        return false;
    });
    // The file ends with a closing section of no category, which is never shown.
    if (wrong.isEmpty() && !last.isNull()) {
        for (const char* code : kCategoryCodes) {
            if (last.contains(QLatin1String(code)))
                return QStringLiteral("its last notebook section %1 belongs to a category and the "
                                      "closing section after it is missing: the file is cut "
                                      "short.")
                    .arg(last.toString());
        }
    }
    return wrong;
}

QString structureDamage(const QString& text)
{
    QString wrong = topicListsDamage(text);
    QStringView body;
    if (wrong.isEmpty())
        wrong = markedPartDamage(text, QString::fromLatin1(kCaseStudyStart),
                                 QString::fromLatin1(kCaseStudyEnd),
                                 QStringLiteral("case-study list"), &body);
    if (wrong.isEmpty())
        wrong = markedPartDamage(text, QString::fromLatin1(kDemoStart), QString::fromLatin1(kDemoEnd),
                                 QStringLiteral("demo section"), &body);
    if (wrong.isEmpty())
        wrong = sectionsDamage(text);
    return wrong;
}

} // namespace

} // namespace datafile
