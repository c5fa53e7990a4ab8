#pragma once
// The searches the data-file readers and its damage checks share (not for other callers). They
// find what they look for with Qt's searches (a search for one character is vectorised) and
// look character by character only at the few places found: the data file is read whole at
// start-up, and the fuzzer traces every comparison made character by character.
#include <QStringView>
#include <QVarLengthArray>

namespace datafile::scan {

// The first CR LF pair at or after `from`, or -1.
inline qsizetype indexOfCrLf(QStringView text, qsizetype from)
{
    for (qsizetype cr = text.indexOf(u'\r', from); cr >= 0; cr = text.indexOf(u'\r', cr + 1)) {
        if (cr + 1 < text.size() && text[cr + 1] == u'\n')
            return cr;
    }
    return -1;
}

// The last CR LF pair in `text`, or -1.
inline qsizetype lastIndexOfCrLf(QStringView text)
{
    for (qsizetype lf = text.lastIndexOf(u'\n'); lf > 0; lf = text.lastIndexOf(u'\n', lf - 1)) {
        if (text[lf - 1] == u'\r')
            return lf - 1;
    }
    return -1;
}

// The first "XXX" at or after `from`, or -1.
inline qsizetype indexOfXxx(QStringView text, qsizetype from)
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
inline qsizetype indexOfTripleX(QStringView text, qsizetype from)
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

} // namespace datafile::scan
