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

QStringList splitLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString joined = text;
    joined.replace(kCrLf, QStringLiteral(","));
    return joined.split(QLatin1Char(','));
}

// ---- topic lists and topic texts ----------------------------------------------------------

QString topicListStart(const QString& code) { return code + QStringLiteral("ZZZ1"); }
QString topicListEnd(const QString& code) { return code + QStringLiteral("ZZZ1E"); }

QStringList topicMenuCaptions(const QString& fileText, const QString& code)
{
    const QString body = SectionBetween(fileText, topicListStart(code), topicListEnd(code));
    const QStringList parts = splitLines(body);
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
    // Drop everything through the list entry and the one character after it (its CR), so the
    // next occurrence of the title is its heading.
    const qsizetype dropped = first + 1 + title.size();
    const QString remaining = dropped >= fileText.size() ? QString() : fileText.mid(dropped);
    const QString body = SectionBetween(remaining, title, QStringLiteral("XXX"));
    const QString shown = title + kCrLf + body;
    return shown.left(shown.lastIndexOf(kCrLf) + kCrLf.size());
}

// ---- case studies and demo ----------------------------------------------------------------

QStringList caseStudyTitles(const QString& fileText)
{
    const QString body = SectionBetween(fileText, QString::fromLatin1(kCaseStudyStart),
                                        QString::fromLatin1(kCaseStudyEnd));
    const QStringList parts = splitLines(body);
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
    const QStringList parts = splitLines(sectionText);
    return parts.size() > 1 ? parts[1] : QString();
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
