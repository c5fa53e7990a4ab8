// What is wrong with a data file's text: damage() and its structure checks.
#include "content/DataFile.h"

#include "content/DataFileScan.h"

#include <QSet>

namespace datafile {

namespace {

using namespace scan;

QString structureDamage(const QString& text);

} // namespace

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
