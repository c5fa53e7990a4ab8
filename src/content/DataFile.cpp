#include "content/DataFile.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <QFileInfo>

namespace datafile {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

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
    if (text.contains(QLatin1String("\r\n")))
        return {};
    if (text.contains(QLatin1Char('\n')))
        return QStringLiteral("its lines end in LF alone instead of CR LF.");
    if (text.contains(QLatin1Char('\r')))
        return QStringLiteral("its lines end in CR alone instead of CR LF.");
    return QStringLiteral("it holds no line breaks.");
}

FileTextResult ReadDataFile(const QString& path)
{
    FileTextResult out = FileText(path);
    if (!out.ok())
        return out;
    const QString wrong = damage(out.text);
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

QString SectionBetween(const QString& text, const QString& startMarker, const QString& endMarker)
{
    // ExtractSection's "between" without copying the parts around it.
    const qsizetype start = text.indexOf(startMarker);
    const qsizetype from = start >= 0 ? start + startMarker.size() : 0;
    const qsizetype end = text.indexOf(endMarker, from);
    return end >= 0 ? text.mid(from, end - from) : QString();
}

namespace {

// The next line separator (CR LF or ',') at or after `from`: its index and width; -1 when none.
qsizetype nextSeparator(QStringView text, qsizetype from, qsizetype* width)
{
    const QChar* d = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = from; i < n; ++i) {
        if (d[i] == QLatin1Char(',')) {
            *width = 1;
            return i;
        }
        if (d[i] == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n')) {
            *width = 2;
            return i;
        }
    }
    return -1;
}

// splitLines() over a part of a text, without copying the part first.
QStringList splitView(QStringView text)
{
    QStringList parts;
    if (text.isEmpty())
        return parts;
    qsizetype from = 0;
    qsizetype width = 0;
    for (qsizetype at = nextSeparator(text, 0, &width); at >= 0;
         at = nextSeparator(text, from, &width)) {
        parts << text.mid(from, at - from).toString();
        from = at + width;
    }
    parts << text.mid(from).toString();
    return parts;
}

// SectionBetween() as a view into `text`.
QStringView betweenView(const QString& text, QStringView startMarker, QStringView endMarker)
{
    const qsizetype start = text.indexOf(startMarker);
    const qsizetype from = start >= 0 ? start + startMarker.size() : 0;
    const qsizetype end = text.indexOf(endMarker, from);
    return end >= 0 ? QStringView(text).mid(from, end - from) : QStringView();
}

} // namespace

// One pass without copying the whole text (the readers run over the whole file often).
QStringList splitLines(const QString& text) { return splitView(text); }

// ---- topic lists and topic texts ----------------------------------------------------------

QString topicListStart(const QString& code) { return code + QStringLiteral("ZZZ1"); }
QString topicListEnd(const QString& code) { return code + QStringLiteral("ZZZ1E"); }

QStringList topicMenuCaptions(const QString& fileText, const QString& code)
{
    const QStringList parts = splitView(betweenView(fileText, topicListStart(code), topicListEnd(code)));
    const qsizetype upper = parts.size() - 1;  // U
    if (upper < 1)
        return {QString()};
    // Items 0..U-1 take pieces 0..U-1; item U was copied from item 0 as it stood then.
    QStringList captions = parts.mid(0, upper);
    captions << (upper >= 2 ? parts.front() : QString());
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
        const qsizetype end = fileText.indexOf(QLatin1String("XXX"), from);
        if (end >= 0)
            body = QStringView(fileText).mid(from, end - from);
    }
    // The title, CR LF and the body cut after its last CR LF pair, in one piece.
    const qsizetype lastBreak = body.lastIndexOf(kCrLf);
    const QStringView kept = lastBreak >= 0 ? body.left(lastBreak + kCrLf.size()) : QStringView();
    QString shown;
    shown.reserve(title.size() + kCrLf.size() + kept.size());
    shown.append(title).append(kCrLf).append(kept);
    return shown;
}

// ---- case studies and demo ----------------------------------------------------------------

QStringList caseStudyTitles(const QString& fileText)
{
    const QStringList parts = splitView(betweenView(fileText, QString::fromLatin1(kCaseStudyStart),
                                                    QString::fromLatin1(kCaseStudyEnd)));
    // Piece 0 is the rest of the start marker's line; piece n captions button n - 1.
    return parts.mid(1, kCaseStudyButtons);
}

QString demoSection(const QString& fileText)
{
    return SectionBetween(fileText, QString::fromLatin1(kDemoStart), QString::fromLatin1(kDemoEnd));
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

QStringList sectionIndex(const QString& fileText)
{
    // Same tokens as notebookTokens(), but only those around an "XXX" (in any letter case) are
    // cut out: the data file is read whole at start-up, and most of its words are no tokens.
    QStringList index;
    const qsizetype n = fileText.size();
    auto isSeparatorAt = [&](qsizetype i) {  // width of the separator starting at i, or 0
        const QChar c = fileText[i];
        if (c == QLatin1Char('\r') && i + 1 < n && fileText[i + 1] == QLatin1Char('\n'))
            return 2;
        return (c == QLatin1Char(' ') || c == QLatin1Char(',')) ? 1 : 0;
    };
    qsizetype from = 0;
    while (true) {
        qsizetype hit = from;
        const QChar* data = fileText.constData();
        auto isX = [](QChar c) { return (c.unicode() | 0x20) == 'x'; };
        while (hit + 2 < n && !(isX(data[hit]) && isX(data[hit + 1]) && isX(data[hit + 2])))
            ++hit;
        if (hit + 2 >= n)
            break;
        // A '\n' ends a separator only when a '\r' stands before it.
        qsizetype start = hit;
        while (start > 0) {
            const QChar before = fileText[start - 1];
            if (before == QLatin1Char(' ') || before == QLatin1Char(',')
                || (before == QLatin1Char('\n') && start >= 2 && fileText[start - 2] == QLatin1Char('\r')))
                break;
            --start;
        }
        qsizetype end = hit;
        while (end < n && isSeparatorAt(end) == 0)
            ++end;
        const QString token = fileText.mid(start, end - start).toUpper();
        if (isSectionStartToken(token))
            index << token;
        from = end;
    }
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
    return SectionBetween(fileText, startToken, startToken + QLatin1Char('E'));
}

QString sectionTitle(const QString& sectionText)
{
    // The second piece of splitLines(), found without splitting the whole section.
    qsizetype width = 0;
    const qsizetype first = nextSeparator(sectionText, 0, &width);
    if (first < 0)
        return {};
    const qsizetype from = first + width;
    const qsizetype second = nextSeparator(sectionText, from, &width);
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

} // namespace datafile
