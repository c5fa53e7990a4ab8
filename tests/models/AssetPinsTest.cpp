// Every shipped text and the labels of every diagram are as pinned in assets/pins, which
// scripts/pin-assets writes after an intended edit: a description cut between two sentences, a
// label deleted or reworded fails here, naming the file and the label.
#include "support/TestSupport.h"

#include "DiagramLint.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

using Files = std::map<QString, QByteArray>;      // path under assets/ -> content
using Labels = std::map<QString, QStringList>;    // diagram file name -> its labels in order

// Appended to every failure report, so that a failing run also says how to bring the pins up to
// date.
const char* const kRepin = "after an intended edit run scripts/pin-assets and commit the pins with it";

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing text that still has a pin is
    // reported as differing from its pin rather than as absent.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString assetsPath(const QString& relative)
{
    return testsupport::sourcePath(QStringLiteral("assets/") + relative);
}

// The pin file's lines without its comments.
QStringList pinLines(const QByteArray& pins)
{
    QStringList lines;
    // Only UTF-8 pins are read correctly; the CR LF step comes first so that no line keeps a
    // trailing CR, which would end up in a path or label and never match.
    QString text = QString::fromUtf8(pins);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));  // a checkout may write CR LF
    // SkipEmptyParts keeps blank lines and the final line break from being reported as unreadable
    // pins.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Only a # at the start of a line marks a comment.
        if (!line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return lines;
}

// Texts against their pins ("SHA-256 length path"), line breaks read as the program reads them.
QStringList textDifferences(const Files& texts, const QByteArray& pins)
{
    QStringList out;
    // Path to its hex digest and pinned length; the length is used only in the message, and a path
    // pinned twice keeps its last pin.
    std::map<QString, std::pair<QByteArray, qsizetype>> pinned;
    for (const QString& line : pinLines(pins)) {
        // Splitting on single spaces needs exactly three parts, so a path containing a space, or a
        // doubled space between fields, makes the pin unreadable.
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() == 3)
            pinned[parts[2]] = {parts[0].toLatin1(), parts[1].toLongLong()};
        else
            out << QStringLiteral("unreadable pin \"%1\"").arg(line);
    }
    for (const auto& [path, content] : texts) {
        QByteArray text = content;
        // Both CR LF and a lone CR become LF before hashing. The CR LF step must come first: the
        // lone-CR step alone would turn "\r\n" into "\n\n".
        text.replace("\r\n", "\n").replace('\r', '\n');
        const auto pin = pinned.find(path);
        if (pin == pinned.end()) {
            out << path + QStringLiteral(": not pinned");
            continue;
        }
        // The pin's digest must be lowercase hex, as toHex writes it.
        if (QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() != pin->second.first)
            out << QStringLiteral("%1: differs from its pin (%2 bytes, pinned %3)")
                       .arg(path).arg(text.size()).arg(pin->second.second);
        // Each matched pin is removed, so what is left after the loop are pins whose file is gone.
        pinned.erase(pin);
    }
    for (const auto& [path, pin] : pinned)
        out << path + QStringLiteral(": pinned, but there is no such file");
    return out;
}

// Labels against their pins ("file<TAB>words"); their order may change, their words may not.
QStringList labelDifferences(const Labels& diagrams, const QByteArray& pins)
{
    QStringList out;
    Labels pinned;
    for (const QString& line : pinLines(pins)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // tab is -1 without a tab and 0 for an empty file name, and both are unreadable. Each line
        // is one label, and lines with the same file name collect into one list.
        if (tab > 0)
            pinned[line.left(tab)] << line.mid(tab + 1);
        else
            out << QStringLiteral("unreadable pin \"%1\"").arg(line);
    }
    for (const auto& [name, labels] : diagrams) {
        // A working copy: removeOne takes one occurrence per label drawn, so a label drawn twice
        // needs two pins. Whatever is left is reported gone, and order is never compared. A
        // diagram with no pins gets an empty list here, so each of its labels is reported as not
        // pinned.
        QStringList left = pinned[name];
        for (const QString& label : labels) {
            if (!left.removeOne(label))
                out << QStringLiteral("%1: label \"%2\" is not pinned").arg(name, label);
        }
        for (const QString& label : left)
            out << QStringLiteral("%1: pinned label \"%2\" is gone").arg(name, label);
        // Dropping the diagram leaves only pins whose diagram no longer exists.
        pinned.erase(name);
    }
    for (const auto& [name, labels] : pinned)
        out << name + QStringLiteral(": labels pinned, but there is no such diagram");
    return out;
}

// The shipped texts: the descriptions and the Instructions, and the data file.
Files shippedTexts()
{
    Files texts;
    const QDir folder(assetsPath(QStringLiteral("texts")));
    // Keys are "texts/" plus the file name, the form the pin paths use; DATAFILE.txt is keyed
    // without a folder.
    for (const QString& name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        texts[QStringLiteral("texts/") + name] = readFile(folder.filePath(name));
    texts[QStringLiteral("DATAFILE.txt")] = readFile(assetsPath(QStringLiteral("DATAFILE.txt")));
    return texts;
}

// Every diagram's labels as the lint reads them.
Labels diagramLabels()
{
    Labels out;
    const QDir folder(assetsPath(QStringLiteral("diagrams")));
    for (const QString& name : folder.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        // The entry is created even when the diagram has no labels, so its pinned labels are still
        // reported gone. Empty label texts are skipped and need no pin.
        QStringList& labels = out[name];
        for (const diagramlint::Label& l : diagramlint::labels(readFile(folder.filePath(name)))) {
            if (!l.text.isEmpty())
                labels << l.text;
        }
    }
    return out;
}

QByteArray textPins() { return readFile(assetsPath(QStringLiteral("pins/texts.sha256"))); }
QByteArray labelPins() { return readFile(assetsPath(QStringLiteral("pins/labels.tsv"))); }

} // namespace

TEST(AssetPins, EveryShippedTextIsAsPinned)
{
    const Files texts = shippedTexts();
    // Stops the test when fewer than 90 texts are read, as happens when the assets folder is not
    // found, before comparing anything.
    ASSERT_GE(texts.size(), 90u);
    const QStringList found = textDifferences(texts, textPins());
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString() << '\n' << kRepin;
}

TEST(AssetPins, EveryDiagramKeepsItsPinnedLabels)
{
    const Labels diagrams = diagramLabels();
    // The same guard for diagrams: at least 180 must be read.
    ASSERT_GE(diagrams.size(), 180u);
    const QStringList found = labelDifferences(diagrams, labelPins());
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString() << '\n' << kRepin;
}

TEST(AssetPins, AnyDifferenceIsNamed)
{
    // Each case changes the shipped assets or their pins as a careless edit would.
    struct Case
    {
        const char* name;
        std::function<void(Files&, QByteArray&, Labels&, QByteArray&)> change;
        // Matched as a substring of all differences found, so other differences may appear
        // alongside it.
        const char* expected;   // a piece of the difference found; empty: none
    };
    // Keeps the text up to and including the last match's first character. For "A. B. C." that is
    // "A. B.", with the space and the rest dropped. Without a match, lastIndexOf gives -1 and the
    // text is emptied.
    const auto cut = [](QByteArray& text, const char* from) { text.truncate(text.lastIndexOf(from) + 1); };
    const auto dropLines = [](QByteArray& pins, const char* pattern) {
        // MultilineOption lets ^ match at every line start, and the pattern's own \n removes the
        // whole line.
        const QRegularExpression line(QString::fromUtf8(pattern), QRegularExpression::MultilineOption);
        pins = QString::fromUtf8(pins).remove(line).toUtf8();
    };
    const Case cases[] = {
        {"BCG's last sentence cut", [&](Files& t, QByteArray&, Labels&, QByteArray&) {
             QByteArray& bcg = t[QStringLiteral("texts/BCG.txt")];
             // Dropping the last byte first keeps the search from matching after the final
             // sentence. "A. B. C.\n" becomes "A. B. C.", is cut to "A. B.", then gets "\n" back.
             bcg.chop(1);
             cut(bcg, ". ");
             bcg += '\n';
         }, "texts/BCG.txt: differs from its pin"},
        {"one letter changed", [](Files& t, QByteArray&, Labels&, QByteArray&) {
             // Flipping 0x20 swaps the case of an ASCII letter at byte 10, so the length stays the
             // same and only the hash can catch it.
             t[QStringLiteral("texts/Instructions.txt")][10] ^= 0x20;
         }, "texts/Instructions.txt: differs from its pin"},
        {"the data file changed", [](Files& t, QByteArray&, Labels&, QByteArray&) {
             // After normalisation this is one extra LF, so even a trailing line break counts as a
             // change.
             t[QStringLiteral("DATAFILE.txt")].append("\r\n");
         }, "DATAFILE.txt: differs from its pin"},
        {"line breaks written CR LF, as a checkout may", [](Files& t, QByteArray&, Labels&, QByteArray&) {
             t[QStringLiteral("texts/PEST.txt")].replace("\n", "\r\n");
             // No difference is expected, because line breaks are normalised before hashing.
             t[QStringLiteral("texts/BCG.txt")].replace("\n", "\r\n");
         }, ""},
        {"a text without its pin", [&](Files&, QByteArray& pins, Labels&, QByteArray&) {
             dropLines(pins, "^.* texts/PEST\\.txt\n");
         }, "texts/PEST.txt: not pinned"},
        {"a pin without its text", [](Files& t, QByteArray&, Labels&, QByteArray&) {
             t.erase(QStringLiteral("texts/PEST.txt"));
         }, "texts/PEST.txt: pinned, but there is no such file"},
        {"BCG's \"Dogs\" deleted", [](Files&, QByteArray&, Labels& l, QByteArray&) {
             l[QStringLiteral("BCG.svg")].removeOne(QStringLiteral("Dogs"));
         }, "BCG.svg: pinned label \"Dogs\" is gone"},
        {"one of BCG's two \"Weak share of a\" deleted", [](Files&, QByteArray&, Labels& l, QByteArray&) {
             QStringList& labels = l[QStringLiteral("BCG.svg")];
             // Only the last of the two is removed. The remaining one uses up one pin, and the
             // other pin is left over and reported gone.
             labels.removeAt(labels.lastIndexOf(QStringLiteral("Weak share of a")));
         }, "BCG.svg: pinned label \"Weak share of a\" is gone"},
        {"\"Threats\" reworded", [](Files&, QByteArray&, Labels& l, QByteArray&) {
             // A reworded label is reported twice: the new word as not pinned and the old one as
             // gone. The case checks the first report.
             l[QStringLiteral("SWOT.svg")].replaceInStrings(QStringLiteral("Threats"), QStringLiteral("Threat"));
         }, "SWOT.svg: label \"Threat\" is not pinned"},
        {"labels set in another order", [](Files&, QByteArray&, Labels& l, QByteArray&) {
             QStringList& labels = l[QStringLiteral("SWOT.svg")];
             // The same labels in a new order leave every pin used once, so no difference is
             // expected.
             std::reverse(labels.begin(), labels.end());
         }, ""},
        {"a diagram without its pins", [&](Files&, QByteArray&, Labels&, QByteArray& pins) {
             dropLines(pins, "^BCG\\.svg\t.*\n");
         }, "BCG.svg: label \"Dogs\" is not pinned"},
        {"pins without their diagram", [](Files&, QByteArray&, Labels& l, QByteArray&) {
             l.erase(QStringLiteral("BCG.svg"));
         }, "BCG.svg: labels pinned, but there is no such diagram"},
    };
    const Files shipped = shippedTexts();
    const Labels drawn = diagramLabels();
    // Each case starts from fresh copies of the assets and pins, so no change carries over into
    // the next case.
    for (const Case& c : cases) {
        Files texts = shipped;
        Labels labels = drawn;
        QByteArray pinsOfTexts = textPins(), pinsOfLabels = labelPins();
        c.change(texts, pinsOfTexts, labels, pinsOfLabels);
        // Both comparisons run for every case, so a case need not say which set of pins it
        // touches.
        const QString found = (textDifferences(texts, pinsOfTexts) + labelDifferences(labels, pinsOfLabels)).join('\n');
        if (*c.expected == '\0')
            EXPECT_TRUE(found.isEmpty()) << c.name << ":\n" << found.toStdString();
        else
            EXPECT_TRUE(found.contains(QString::fromUtf8(c.expected))) << c.name << ":\n" << found.toStdString();
    }
}
