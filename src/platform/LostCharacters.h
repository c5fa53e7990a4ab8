#pragma once
// What a file of Windows-1252 texts could not hold. Such a file (a chart, the notebook's report)
// keeps a character that has no Windows-1252 byte as '?', and the program says so once after
// writing it, in the same words wherever that happens: a few of the places that lost characters
// (nodes, worksheets) by name and what of each, then how many more.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace lostcharacters {

// The places named at most, the characters of a place's name kept (longer names are cut and
// end in "..."), and the characters named at most by characterList().
constexpr int kNamedPlaces = 5;
constexpr qsizetype kNameChars = 40;
constexpr int kNamedCharacters = 5;

// What was written, for the message's first sentence.
struct Written
{
    QString done;  // what happened, the sentence's start: "The flowchart was saved"
    QString file;  // what kind of file holds the texts: "a chart file"
    QString verb;  // what became of the other characters: "saved" (as "?")
    QString unit;  // what one place is, for the count of those not named: "node"
};

// One place whose texts lost characters.
struct Place
{
    QString label;   // how the user finds it: "Node 2", "Worksheet"
    QString name;    // its name as the file holds it; none when empty
    QString detail;  // the characters it lost (characterList()), with the texts that lost them
                     // where it has several: `"中" (title, caption)`
};

// "<done>, but <file> holds Western European (Windows-1252) characters only: the others were
// <verb> as "?".", an empty line, a line for each of the first kNamedPlaces places
// (`Node 2 "?? plan": "中", "文" (title)`) and then "and 3 more nodes." for the rest. Empty when no place
// lost anything. `places` may hold only the places named, with `count` the number of all of them.
QString message(const Written& written, const QList<Place>& places, qsizetype count);
inline QString message(const Written& written, const QList<Place>& places)
{
    return message(written, places, places.size());
}

// The characters of `text` that Windows-1252 has no byte for, each once, in the order they first
// appear, taken from the text as it is written (composed, see cp1252::composed()): "e" + U+0301
// is "é", which is kept. A character beyond the Basic Multilingual Plane (an emoji) is one
// character here, as it is one '?' in the file.
QStringList charactersOf(QStringView text);

// The first kNamedCharacters of charactersOf(text), each in quotes, then how many more:
// `"中", "文", "字", "符", "号" and 2 more characters`. A character that shows nothing by itself
// (a combining mark, a zero-width space, a control) is given by its code instead: U+200B.
// Empty when nothing is lost.
QString characterList(QStringView text);
// The same list of characters gathered already (charactersOf() of a record's several texts).
QString characterListOf(const QStringList& characters);

} // namespace lostcharacters
