/*
 * Builds the message shown when a Windows-1252 file lost characters. charactersOf() composes the
 * text, walks it by code point with surrogate pairs joined, skips whatever cp1252::holds() accepts
 * and keeps each remaining character once, in first-seen order. characterListOf() quotes up to
 * kNamedCharacters of them through shown(), which gives a U+ code for characters that would be
 * invisible. message() puts the first sentence together, adds one line for each named place and
 * then the count of the rest.
 */
#include "platform/LostCharacters.h"

#include "platform/Cp1252.h"

#include <QSet>

#include <algorithm>

namespace lostcharacters {

namespace {

// `name` cut to kNameChars characters, never between the two halves of a surrogate pair.
QString cutName(const QString& name)
{
    if (name.size() <= kNameChars)
        return name;
    qsizetype keep = kNameChars;
    // When the 40th character is a high surrogate, only 39 are kept, so a pair is never split and
    // "..." follows a whole character.
    if (name.at(keep - 1).isHighSurrogate())
        --keep;
    return name.left(keep) + QStringLiteral("...");
}

// Whether a character shows nothing when it stands alone in quotes.
bool showsNothing(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return true;
    default:
        return false;
    }
}

QString shown(const QString& character)
{
    // The argument is one QChar or one surrogate pair, as charactersOf() yields them.
    const char32_t c = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                             : character[0].unicode();
    if (showsNothing(c))
        return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    return QLatin1Char('"') + character + QLatin1Char('"');
}

} // namespace

QString message(const Written& written, const QList<Place>& places, qsizetype count)
{
    if (places.isEmpty())
        return {};
    QString text = written.done + QStringLiteral(", but ") + written.file
                   + QStringLiteral(" holds Western European (Windows-1252) characters only: the "
                                    "others were ")
                   + written.verb + QStringLiteral(" as \"?\".\n");
    const qsizetype named = std::min<qsizetype>(places.size(), kNamedPlaces);
    for (const Place& place : places.first(named)) {
        text += QLatin1Char('\n') + place.label;
        if (!place.name.isEmpty())
            text += QStringLiteral(" \"%1\"").arg(cutName(place.name));
        text += QStringLiteral(": ") + place.detail;
    }
    // The rest counts the larger of count and places.size(); with count 8 and 3 places given, 3
    // are named and "and 5 more nodes." follows.
    if (const qsizetype more = std::max(count, places.size()) - named; more > 0) {
        text += QStringLiteral("\nand %1 more %2.")
                    .arg(more)
                    .arg(written.unit + QLatin1String(more == 1 ? "" : "s"));
    }
    return text;
}

QStringList charactersOf(QStringView text)
{
    QStringList out;
    QSet<char32_t> seen;
    // The characters as the file gets them: an accent typed after its letter is part of it.
    const QString whole = cp1252::composed(text);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const QChar c = whole[i];
        QString character(c);
        char32_t code = c.unicode();
        // A lone surrogate without its partner stays a single QChar with its own code.
        if (c.isHighSurrogate() && i + 1 < whole.size() && whole[i + 1].isLowSurrogate()) {
            character += whole[i + 1];
            code = QChar::surrogateToUcs4(c, whole[i + 1]);
            ++i;
        }
        if (cp1252::holds(code))
            continue;
        // The set deduplicates by code point, while the list keeps first-seen order.
        if (!seen.contains(code)) {
            seen.insert(code);
            out << character;
        }
    }
    return out;
}

QString characterList(QStringView text) { return characterListOf(charactersOf(text)); }

QString characterListOf(const QStringList& characters)
{
    QStringList named;
    for (qsizetype k = 0; k < std::min<qsizetype>(characters.size(), kNamedCharacters); ++k)
        named << shown(characters[k]);
    QString list = named.join(QStringLiteral(", "));
    // With 7 characters, 5 are named and " and 2 more characters" is appended; with 6, the
    // singular is used.
    if (const qsizetype more = characters.size() - kNamedCharacters; more > 0) {
        list += QStringLiteral(" and %1 more character%2")
                    .arg(more)
                    .arg(QLatin1String(more == 1 ? "" : "s"));
    }
    return list;
}

} // namespace lostcharacters
