#pragma once
// Damaged data files, one table for every test that feeds one to a reader: each case is the
// file's bytes and a piece of the message that must say what is wrong with it.
#include <QByteArray>
#include <QList>

namespace testsupport {

// A small well-formed data file: two topic lists with their texts, a case-study list, a
// notebook section and the closing section.
inline QByteArray wellFormedDataFile()
{
    return "Brenlow test data\r\n"
           "LOGISTICSZZZ1\r\nReorder Point\r\nSafety Stock\r\nLOGISTICSZZZ1E\r\n"
           "CHANGEZZZ1\r\nKotter Steps,Lewin Model\r\nCHANGEZZZ1E\r\n"
           "Reorder Point\r\nThe stock level that triggers a new order.\r\nXXX\r\n"
           "Safety Stock\r\nA buffer against \x93surprises\x94.\r\nXXX\r\n"
           "Kotter Steps\r\nEight steps.\r\nXXX\r\n"
           "Lewin Model\r\nUnfreeze, change, refreeze.\r\nXXX\r\n"
           "CASESTUDIESLISTAAAA\r\nFirst case\r\nCASESTUDIESLISTAAAAE\r\n"
           "PROCXXX01\r\nProcess worksheet\r\nA line.\r\nPROCXXX01E\r\n"
           "ZZLASTXXX00\r\nEnd of the sections\r\nZZLASTXXX00E\r\n";
}

struct DamagedDataFile
{
    const char* name;
    QByteArray bytes;
    const char* reason;  // a piece of the message
};

// `lines` lines "Topic <n>" as the body of the first topic list.
inline QByteArray withLongTopicList(int lines)
{
    QByteArray list;
    for (int i = 0; i < lines; ++i)
        list += "Topic " + QByteArray::number(i) + "\r\n";
    return wellFormedDataFile().replace("Safety Stock\r\nLOGISTICSZZZ1E",
                                        list + "Safety Stock\r\nLOGISTICSZZZ1E");
}

// The well-formed file with notebook sections added before its closing section, so that it
// holds `sections` section start tokens in all (the closing one included).
inline QByteArray withNotebookSections(int sections)
{
    QByteArray added;
    for (int i = 2; i < sections; ++i) {
        const QByteArray token = "PROCXXX" + QByteArray::number(i).rightJustified(4, '0');
        added += token + "\r\nWorksheet " + QByteArray::number(i) + "\r\nA line.\r\n" + token + "E\r\n";
    }
    return wellFormedDataFile().replace("ZZLASTXXX00\r\n", added + "ZZLASTXXX00\r\n");
}

inline QList<DamagedDataFile> damagedDataFiles()
{
    const QByteArray good = wellFormedDataFile();
    QByteArray random;
    for (int i = 0; i < 4096; ++i)
        random.append(char((i * 7919 + 13) % 256));
    QByteArray longSection(300 * 1024, 'a');
    for (qsizetype i = 80; i < longSection.size(); i += 82)
        longSection.replace(i, 2, "\r\n");
    QByteArray huge = good;
    while (huge.size() <= (8 << 20))
        huge += "Filler line of a data file grown past every bound.\r\n";
    const qsizetype texts = good.indexOf("Safety Stock\r\nA buffer");
    return {
        {"empty", {}, "it is empty"},
        {"random bytes", random, "not text"},
        {"LF only", QByteArray(good).replace("\r\n", "\n"), "LF alone"},
        {"CR only", QByteArray(good).replace("\r\n", "\r"), "CR alone"},
        {"one line", "Brenlow data", "no line breaks"},
        {"cut inside a line", good.left(good.size() - 5), "cut short"},
        {"cut after a topic text", good.left(texts), "only 1 topic texts follow"},
        {"cut inside a notebook section", good.left(good.indexOf("A line.") + 9),
         "PROCXXX01 has no end token PROCXXX01E"},
        {"cut after a notebook section", good.left(good.indexOf("ZZLASTXXX00\r\n")),
         "last notebook section PROCXXX01 belongs to a category"},
        {"broken topic list end", QByteArray(good).replace("LOGISTICSZZZ1E", "LOGISTICSZZZ1F"),
         "LOGISTICSZZZ1 has no end marker LOGISTICSZZZ1E"},
        {"broken topic list start", QByteArray(good).replace("CHANGEZZZ1\r\n", "CHANGEZZ1\r\n"),
         "CHANGEZZZ1 has no start marker"},
        {"broken case-study end",
         QByteArray(good).replace("CASESTUDIESLISTAAAAE", "CASESTUDIESLIST"),
         "case-study list has no end marker"},
        {"missing text end", QByteArray(good).replace("Eight steps.\r\nXXX\r\n", "Eight steps.\r\n"),
         "only 3 topic texts follow"},
        {"600 topics in a list", withLongTopicList(600), "more than 500 topics"},
        {"50,000 lines in a list", withLongTopicList(50000), "longer than 65536 characters"},
        {"long notebook section", QByteArray(good).replace("A line.", longSection),
         "PROCXXX01 is longer than 262144 characters"},
        {"2,001 notebook sections", withNotebookSections(2001), "more than 2000 notebook sections"},
        {"over 8 MB", huge, "larger than 8 MB"},
    };
}

} // namespace testsupport
