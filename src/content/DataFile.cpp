#include "content/DataFile.h"

#include "content/DataFileScan.h"
#include "platform/Cp1252.h"
#include "platform/PlainFile.h"

#include <QFile>
#include <QFileInfo>

namespace datafile {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

namespace {

// FileText with a bound; `tooLarge` tells a file over the bound from other failures.
FileTextResult readText(const QString& path, qint64 maxBytes, bool* tooLarge)
{
    FileTextResult out;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        out.error = kErrFileNotFound;
        out.errorText = QStringLiteral("File not found: ") + path;
        return out;
    }
    // Whatever the path names: a FIFO or a device is refused before it is read, and a file
    // that grows while it is read is never read past the bound.
    const plainfile::ReadResult file = plainfile::read(path, maxBytes);
    if (!file.ok()) {
        if (tooLarge)
            *tooLarge = file.status == plainfile::Status::TooLarge;
        out.error = kErrReadFailed;
        out.errorText = QStringLiteral("The file ") + path + QStringLiteral(" cannot be read: ")
                        + file.reason;
        return out;
    }
    out.text = cp1252::decode(file.bytes);
    return out;
}

} // namespace

FileTextResult FileText(const QString& path, qint64 maxBytes)
{
    return readText(path, maxBytes, nullptr);
}

FileTextResult ReadDataFile(const QString& path)
{
    bool tooLarge = false;
    FileTextResult out = readText(path, kMaxFileBytes, &tooLarge);
    if (!out.ok() && !tooLarge)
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

using namespace scan;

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

} // namespace datafile
