// The diagram lint (scripts/lint-diagrams, a library of its own): every diagram passes it, it
// finds each fault it is meant to find, it takes what each window shows from the catalogue, and
// its text boxes are where QtSvg puts the ink.
#include "support/TestSupport.h"

#include "DiagramLint.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

// Wraps a body in a complete document whose width, height and viewBox all equal the given size
// (200 x 100 by default), with a white rectangle filling the canvas first. QString::arg fills
// every %1 with the width and every %2 with the height before the body goes in as %3. A percent
// sign inside the body, as in the 0% scale labels, is therefore left as it is.
QByteArray svg(const char* body, int width = 200, int height = 100)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %1 %2\">\n<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" "
                          "fill=\"#FFFFFF\"/>\n%3\n</svg>\n")
        .arg(width).arg(height).arg(QString::fromUtf8(body)).toUtf8();
}

// Lints the source under the file name Case.svg and joins the formatted findings one per line; an
// empty result means no finding. The name is passed because the lint can apply rules tied to a
// named window, as the scale and part-list tests below show.
QString findings(const QByteArray& source)
{
    QStringList lines;
    for (const diagramlint::Finding& f : diagramlint::lintSource(source, QStringLiteral("Case.svg")))
        lines << diagramlint::format(f);
    return lines.join('\n');
}

// Holds the attributes of an ordinary label: 12 px Liberation Sans with one fixed fill. As a
// string literal it joins the case text at compile time.
#define LABEL "font-family=\"Liberation Sans\" font-size=\"12\" fill=\"#1F2933\""

// The expected piece is searched for as a substring of all findings joined. A case with a
// non-empty piece passes whatever other findings appear beside it, while an empty piece demands no
// finding at all.
struct LintCase
{
    const char* name;
    const char* body;
    const char* expected;  // a piece of the finding; empty: no finding at all
};

// Each body goes through svg(), so every case sits on the white 200 x 100 ground. Several cases
// pin a threshold from both sides. A line at y 54 under a label on baseline 50 is clear, while one
// at 52.5 is flagged as too close. Lines of 10 px type 10.9 px apart fail where 11 px pass. In the
// scale cases 0%, 5%, 10% and 20% climb by 5, so the missing step reported is 15%.
const LintCase kCases[] = {
    {"text clear inside its box",
     "<rect x=\"20\" y=\"20\" width=\"120\" height=\"40\" rx=\"4\" fill=\"#E4ECF7\" stroke=\"#1F2933\"/>"
     "<text x=\"80\" y=\"44\" " LABEL " text-anchor=\"middle\">Inside the box</text>", ""},
    {"line through a label",
     "<line x1=\"10\" y1=\"46\" x2=\"190\" y2=\"46\" stroke=\"#1F2933\"/>"
     "<text x=\"100\" y=\"50\" " LABEL " text-anchor=\"middle\">Crossed</text>", "crossed by line"},
    {"line just below a label's ink",
     "<line x1=\"10\" y1=\"54\" x2=\"190\" y2=\"54\" stroke=\"#1F2933\"/>"
     "<text x=\"100\" y=\"50\" " LABEL " text-anchor=\"middle\">Clear</text>", ""},
    {"end-anchored label stops short of a line",
     "<line x1=\"150\" y1=\"10\" x2=\"150\" y2=\"90\" stroke=\"#1F2933\"/>"
     "<text x=\"146\" y=\"50\" " LABEL " text-anchor=\"end\">Left of it</text>", ""},
    {"start-anchored label runs over a line",
     "<line x1=\"150\" y1=\"10\" x2=\"150\" y2=\"90\" stroke=\"#1F2933\"/>"
     "<text x=\"120\" y=\"50\" " LABEL ">Over the line</text>", "crossed by line"},
    {"label running out of its box",
     "<rect x=\"20\" y=\"20\" width=\"60\" height=\"40\" fill=\"#E4ECF7\" stroke=\"#1F2933\"/>"
     "<text x=\"30\" y=\"44\" " LABEL ">Far too long a label</text>", "runs over the edge of rect"},
    {"label straddling two unstroked bands",
     "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#E4ECF7\"/>"
     "<rect x=\"100\" y=\"0\" width=\"100\" height=\"100\" fill=\"#FFF4D6\"/>"
     "<text x=\"100\" y=\"50\" " LABEL " text-anchor=\"middle\">Legend</text>", "Legend"},
    {"line hidden under a knock-out patch",
     "<line x1=\"10\" y1=\"46\" x2=\"190\" y2=\"46\" stroke=\"#1F2933\"/>"
     "<rect x=\"70\" y=\"36\" width=\"60\" height=\"18\" fill=\"#FFFFFF\"/>"
     "<text x=\"100\" y=\"50\" " LABEL " text-anchor=\"middle\">Patched</text>", ""},
    {"fill painted after a label over part of it",
     "<text x=\"100\" y=\"50\" " LABEL " text-anchor=\"middle\">Half hidden</text>"
     "<rect x=\"100\" y=\"30\" width=\"60\" height=\"30\" fill=\"#FFFFFF\"/>",
     "text \"Half hidden\" at (100,50) is painted over by the fill of rect at (100,30)"},
    {"rotated axis title crossed",
     "<line x1=\"10\" y1=\"50\" x2=\"40\" y2=\"50\" stroke=\"#1F2933\"/>"
     "<text x=\"24\" y=\"50\" " LABEL " text-anchor=\"middle\" transform=\"rotate(-90 24 50)\">Axis title</text>",
     "crossed by line"},
    {"text on text",
     "<text x=\"20\" y=\"50\" " LABEL ">First label</text><text x=\"40\" y=\"54\" " LABEL ">Second</text>",
     "overlaps text"},
    {"stacked lines clear each other",
     "<text x=\"20\" y=\"40\" " LABEL ">First line</text><text x=\"20\" y=\"54\" " LABEL ">Second line</text>", ""},
    {"text past the canvas",
     "<text x=\"150\" y=\"50\" " LABEL ">Off the edge</text>", "runs outside the canvas"},
    {"note below 10 px",
     "<text x=\"20\" y=\"50\" font-family=\"Liberation Sans\" font-size=\"9.5\" fill=\"#52606D\">small</text>",
     "is 9.5 px"},
    {"size inherited from a group",
     "<g font-family=\"Liberation Sans\" font-size=\"9\" fill=\"#52606D\"><text x=\"20\" y=\"50\">tiny</text></g>",
     "is 9 px"},
    {"fill off the palette",
     "<rect x=\"20\" y=\"20\" width=\"40\" height=\"40\" fill=\"#2E8B57\"/>", "#2E8B57 is off the palette"},
    {"stroke off the palette",
     "<line x1=\"10\" y1=\"80\" x2=\"190\" y2=\"80\" stroke=\"#D3D3D3\"/>", "#D3D3D3 is off the palette"},
    {"five fill colours",
     "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"#E4ECF7\"/>"
     "<rect x=\"40\" y=\"10\" width=\"20\" height=\"20\" fill=\"#E3F4E8\"/>"
     "<rect x=\"70\" y=\"10\" width=\"20\" height=\"20\" fill=\"#FFF4D6\"/>"
     "<rect x=\"100\" y=\"10\" width=\"20\" height=\"20\" fill=\"#FBE1DF\"/>"
     "<rect x=\"130\" y=\"10\" width=\"20\" height=\"20\" fill=\"#EDE4F7\"/>", "5 fill colours"},
    {"arrowheads and dots in ink do not count as fills",
     "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"#E4ECF7\"/>"
     "<polygon points=\"60,20 52,17 52,23\" fill=\"#2F6FB3\"/>"
     "<circle cx=\"80\" cy=\"20\" r=\"3\" fill=\"#C0392B\"/><circle cx=\"100\" cy=\"20\" r=\"3\" fill=\"#1F2933\"/>", ""},
    {"curve through a label",
     "<path d=\"M 10 80 C 60 -10, 140 -10, 190 80\" fill=\"none\" stroke=\"#2F6FB3\" stroke-width=\"2\"/>"
     "<text x=\"100\" y=\"20\" " LABEL " text-anchor=\"middle\">Peak</text>", "crossed by path"},
    {"line 2 px below a label",
     "<line x1=\"10\" y1=\"52.5\" x2=\"190\" y2=\"52.5\" stroke=\"#1F2933\"/>"
     "<text x=\"100\" y=\"50\" " LABEL " text-anchor=\"middle\">Close</text>", "px from line"},
    {"arrowhead 1 px from a title",
     "<polygon points=\"100,24 96,32 104,32\" fill=\"#2F6FB3\"/>"
     "<text x=\"100\" y=\"22\" " LABEL " text-anchor=\"middle\">Title</text>", "px from the edge of polygon"},
    {"digit centred in a small circle",
     "<circle cx=\"40\" cy=\"50\" r=\"9\" fill=\"#E4ECF7\" stroke=\"#1F2933\"/>"
     "<text x=\"40\" y=\"54\" " LABEL " text-anchor=\"middle\">1</text>", ""},
    {"label 2 px from the canvas edge",
     "<text x=\"100\" y=\"98.5\" " LABEL " text-anchor=\"middle\">Low</text>", "px from the canvas edge"},
    {"two labels side by side 2 px apart",
     "<text x=\"20\" y=\"50\" " LABEL ">Left</text><text x=\"40.5\" y=\"50\" " LABEL ">Right</text>",
     "px from text"},
    {"two lines of one label 13.5 px apart",
     "<text x=\"100\" y=\"40\" " LABEL " text-anchor=\"middle\">Upper line</text>"
     "<text x=\"100\" y=\"53.5\" " LABEL " text-anchor=\"middle\">lower gap</text>", ""},
    {"see-through fill over another fill",
     "<rect x=\"20\" y=\"20\" width=\"60\" height=\"40\" fill=\"#E4ECF7\"/>"
     "<circle cx=\"80\" cy=\"40\" r=\"20\" fill=\"#FBE1DF\" fill-opacity=\"0.5\"/>", "partly transparent fill"},
    {"see-through group over another fill",
     "<rect x=\"20\" y=\"20\" width=\"60\" height=\"40\" fill=\"#E4ECF7\"/>"
     "<g opacity=\"0.6\"><rect x=\"50\" y=\"30\" width=\"60\" height=\"40\" fill=\"#FBE1DF\"/></g>",
     "partly transparent fill"},
    {"axis line with a bare end",
     "<line x1=\"30\" y1=\"80\" x2=\"30\" y2=\"20\" stroke=\"#1F2933\"/>"
     "<line x1=\"30\" y1=\"80\" x2=\"170\" y2=\"80\" stroke=\"#1F2933\"/>"
     "<polygon points=\"178,80 170,77 170,83\" fill=\"#1F2933\"/>", "beyond its end (30,20)"},
    {"axes with a head and an end label",
     "<line x1=\"30\" y1=\"80\" x2=\"30\" y2=\"20\" stroke=\"#1F2933\"/>"
     "<text x=\"36\" y=\"14\" " LABEL ">High</text>"
     "<line x1=\"30\" y1=\"80\" x2=\"170\" y2=\"80\" stroke=\"#1F2933\"/>"
     "<polygon points=\"178,80 170,77 170,83\" fill=\"#1F2933\"/>", ""},
    {"corner of a frame drawn with lines is no axis",
     "<line x1=\"30\" y1=\"80\" x2=\"30\" y2=\"20\" stroke=\"#1F2933\"/>"
     "<line x1=\"30\" y1=\"80\" x2=\"170\" y2=\"80\" stroke=\"#1F2933\"/>"
     "<line x1=\"30\" y1=\"20\" x2=\"170\" y2=\"20\" stroke=\"#1F2933\"/>"
     "<line x1=\"170\" y1=\"20\" x2=\"170\" y2=\"80\" stroke=\"#1F2933\"/>", ""},
    // Axes: a long straight stroke of a line, a path or a polyline; a pair meets at a corner
    // (ends up to 8 px short of it) or crosses; an end label stands beyond the end, outside the
    // plot, and is no tick number.
    {"L-shaped polyline axis with a bare end",
     "<polyline points=\"30,20 30,80 170,80\" fill=\"none\" stroke=\"#1F2933\"/>"
     "<polygon points=\"178,80 170,77 170,83\" fill=\"#1F2933\"/>", "beyond its end (30,20)"},
    {"L-shaped path axis with a head and a word beyond the end",
     "<path d=\"M 30 20 V 80 H 170\" fill=\"none\" stroke=\"#1F2933\"/>"
     "<polygon points=\"178,80 170,77 170,83\" fill=\"#1F2933\"/>"
     "<text x=\"30\" y=\"14\" " LABEL " text-anchor=\"middle\">High</text>", ""},
    {"label inside the plot near an end is no end label",
     "<line x1=\"30\" y1=\"80\" x2=\"30\" y2=\"20\" stroke=\"#1F2933\"/>"
     "<text x=\"36\" y=\"28\" " LABEL ">Curve</text>"
     "<line x1=\"30\" y1=\"80\" x2=\"170\" y2=\"80\" stroke=\"#1F2933\"/>"
     "<polygon points=\"178,80 170,77 170,83\" fill=\"#1F2933\"/>", "beyond its end (30,20)"},
    {"bare end with a tick number beside it",
     "<line x1=\"40\" y1=\"80\" x2=\"40\" y2=\"20\" stroke=\"#1F2933\"/>"
     "<text x=\"34\" y=\"24\" " LABEL " text-anchor=\"end\">100</text>"
     "<line x1=\"40\" y1=\"80\" x2=\"170\" y2=\"80\" stroke=\"#1F2933\"/>"
     "<polygon points=\"178,80 170,77 170,83\" fill=\"#1F2933\"/>", "beyond its end (40,20)"},
    {"axes stopping short of their corner",
     "<line x1=\"30\" y1=\"74\" x2=\"30\" y2=\"20\" stroke=\"#1F2933\"/>"
     "<polygon points=\"30,12 27,20 33,20\" fill=\"#1F2933\"/>"
     "<line x1=\"36\" y1=\"80\" x2=\"170\" y2=\"80\" stroke=\"#1F2933\"/>", "beyond its end (170,80)"},
    {"crossing axes with bare negative ends",
     "<line x1=\"20\" y1=\"50\" x2=\"172\" y2=\"50\" stroke=\"#1F2933\"/>"
     "<polygon points=\"180,50 172,47 172,53\" fill=\"#1F2933\"/>"
     "<line x1=\"100\" y1=\"92\" x2=\"100\" y2=\"16\" stroke=\"#1F2933\"/>"
     "<polygon points=\"100,8 97,16 103,16\" fill=\"#1F2933\"/>", "beyond its end (20,50)"},
    {"crossing axes labelled at their bare ends",
     "<line x1=\"40\" y1=\"50\" x2=\"172\" y2=\"50\" stroke=\"#1F2933\"/>"
     "<polygon points=\"180,50 172,47 172,53\" fill=\"#1F2933\"/>"
     "<text x=\"36\" y=\"54\" " LABEL " text-anchor=\"end\">Low</text>"
     "<line x1=\"100\" y1=\"80\" x2=\"100\" y2=\"16\" stroke=\"#1F2933\"/>"
     "<polygon points=\"100,8 97,16 103,16\" fill=\"#1F2933\"/>"
     "<text x=\"100\" y=\"94\" " LABEL " text-anchor=\"middle\">Low</text>", ""},
    {"lone axis with a numbered scale and bare ends",
     "<line x1=\"20\" y1=\"50\" x2=\"180\" y2=\"50\" stroke=\"#1F2933\"/>"
     "<text x=\"20\" y=\"66\" " LABEL " text-anchor=\"middle\">0</text>"
     "<text x=\"100\" y=\"66\" " LABEL " text-anchor=\"middle\">50</text>"
     "<text x=\"180\" y=\"66\" " LABEL " text-anchor=\"middle\">100</text>", "with a scale has neither"},
    {"lone axis with a numbered scale and a head",
     "<line x1=\"20\" y1=\"50\" x2=\"172\" y2=\"50\" stroke=\"#1F2933\"/>"
     "<polygon points=\"180,50 172,47 172,53\" fill=\"#1F2933\"/>"
     "<text x=\"20\" y=\"66\" " LABEL " text-anchor=\"middle\">0</text>"
     "<text x=\"100\" y=\"66\" " LABEL " text-anchor=\"middle\">50</text>", ""},
    {"lone axis with tick marks and bare ends",
     "<line x1=\"20\" y1=\"50\" x2=\"180\" y2=\"50\" stroke=\"#1F2933\"/>"
     "<line x1=\"60\" y1=\"50\" x2=\"60\" y2=\"55\" stroke=\"#1F2933\"/>"
     "<line x1=\"100\" y1=\"50\" x2=\"100\" y2=\"55\" stroke=\"#1F2933\"/>"
     "<line x1=\"140\" y1=\"50\" x2=\"140\" y2=\"55\" stroke=\"#1F2933\"/>", "with a scale has neither"},
    {"bar with short drops to boxes is no axis",
     "<line x1=\"20\" y1=\"50\" x2=\"180\" y2=\"50\" stroke=\"#1F2933\"/>"
     "<line x1=\"20\" y1=\"50\" x2=\"20\" y2=\"54\" stroke=\"#1F2933\"/>"
     "<polygon points=\"20,60 17,53 23,53\" fill=\"#1F2933\"/>"
     "<line x1=\"40\" y1=\"50\" x2=\"40\" y2=\"56\" stroke=\"#1F2933\"/>"
     "<line x1=\"100\" y1=\"50\" x2=\"100\" y2=\"56\" stroke=\"#1F2933\"/>"
     "<line x1=\"160\" y1=\"50\" x2=\"160\" y2=\"56\" stroke=\"#1F2933\"/>"
     "<rect x=\"10\" y=\"56\" width=\"180\" height=\"30\" fill=\"#E4ECF7\" stroke=\"#1F2933\"/>", ""},
    {"rule under a row of table figures is no axis",
     "<text x=\"60\" y=\"44\" " LABEL " text-anchor=\"end\">16.00</text>"
     "<text x=\"110\" y=\"44\" " LABEL " text-anchor=\"end\">4.00</text>"
     "<text x=\"160\" y=\"44\" " LABEL " text-anchor=\"end\">9.50</text>"
     "<line x1=\"10\" y1=\"52\" x2=\"190\" y2=\"52\" stroke=\"#52606D\"/>", ""},
    {"rules of a table crossing and meeting are no axes",
     "<line x1=\"10\" y1=\"30\" x2=\"190\" y2=\"30\" stroke=\"#C9DAF2\"/>"
     "<line x1=\"10\" y1=\"60\" x2=\"190\" y2=\"60\" stroke=\"#C9DAF2\"/>"
     "<line x1=\"10\" y1=\"90\" x2=\"190\" y2=\"90\" stroke=\"#52606D\"/>"
     "<line x1=\"100\" y1=\"10\" x2=\"100\" y2=\"90\" stroke=\"#52606D\"/>"
     "<line x1=\"190\" y1=\"10\" x2=\"190\" y2=\"90\" stroke=\"#52606D\"/>", ""},
    {"markers standing on a headed baseline are no axes",
     "<line x1=\"20\" y1=\"80\" x2=\"172\" y2=\"80\" stroke=\"#1F2933\"/>"
     "<polygon points=\"180,80 172,77 172,83\" fill=\"#1F2933\"/>"
     "<text x=\"14\" y=\"84\" " LABEL " text-anchor=\"end\">t</text>"
     "<line x1=\"60\" y1=\"80\" x2=\"60\" y2=\"30\" stroke=\"#1F2933\"/>"
     "<line x1=\"120\" y1=\"80\" x2=\"120\" y2=\"40\" stroke=\"#1F2933\"/>", ""},
    {"dashed guide is no axis",
     "<line x1=\"30\" y1=\"80\" x2=\"30\" y2=\"20\" stroke=\"#52606D\" stroke-dasharray=\"4 3\"/>"
     "<line x1=\"30\" y1=\"80\" x2=\"172\" y2=\"80\" stroke=\"#1F2933\"/>"
     "<polygon points=\"180,80 172,77 172,83\" fill=\"#1F2933\"/>", ""},
    // Leading: lines of one label at least 1.1 times the type size apart; 10.9 px in 10 px type
    // is too close and 11 px enough, so no other factor passes both.
    {"two lines 8.5 px apart in 10 px type",
     "<g font-family=\"Liberation Sans\" font-size=\"10\" fill=\"#1F2933\" text-anchor=\"middle\">"
     "<text x=\"100\" y=\"40\">too much of</text><text x=\"100\" y=\"48.5\">a good thing</text></g>",
     "lines 8.5 px apart in 10 px type (at least 11)"},
    {"two lines 10.9 px apart in 10 px type",
     "<g font-family=\"Liberation Sans\" font-size=\"10\" fill=\"#1F2933\" text-anchor=\"middle\">"
     "<text x=\"100\" y=\"40\">too much of</text><text x=\"100\" y=\"50.9\">a good thing</text></g>",
     "lines 10.9 px apart in 10 px type (at least 11)"},
    {"two lines 11 px apart in 10 px type",
     "<g font-family=\"Liberation Sans\" font-size=\"10\" fill=\"#1F2933\" text-anchor=\"middle\">"
     "<text x=\"100\" y=\"40\">too much of</text><text x=\"100\" y=\"51\">a good thing</text></g>", ""},
    // Scripts: set off the base's baseline, tight against the base.
    {"subscript below the baseline and tight",
     "<text x=\"86\" y=\"40\" " LABEL " text-anchor=\"end\">C</text>"
     "<text x=\"87\" y=\"42.5\" font-family=\"Liberation Sans\" font-size=\"10\" fill=\"#1F2933\">t</text>", ""},
    {"subscript on the base's baseline",
     "<text x=\"86\" y=\"40\" " LABEL " text-anchor=\"end\">C</text>"
     "<text x=\"87\" y=\"40.8\" font-family=\"Liberation Sans\" font-size=\"10\" fill=\"#1F2933\">t</text>",
     "off the baseline of text \"C\""},
    {"subscript moved away from its base",
     "<text x=\"86\" y=\"40\" " LABEL " text-anchor=\"end\">C</text>"
     "<text x=\"89.5\" y=\"42.5\" font-family=\"Liberation Sans\" font-size=\"10\" fill=\"#1F2933\">t</text>",
     "a script sits tight against its base"},
    // Nothing removed: every tick of a numbered scale; overlaps of shapes drawn whole.
    {"numbered scale missing a tick",
     "<text x=\"20\" y=\"60\" " LABEL " text-anchor=\"middle\">0%</text>"
     "<text x=\"50\" y=\"60\" " LABEL " text-anchor=\"middle\">5%</text>"
     "<text x=\"80\" y=\"60\" " LABEL " text-anchor=\"middle\">10%</text>"
     "<text x=\"140\" y=\"60\" " LABEL " text-anchor=\"middle\">20%</text>", "skips 15%"},
    {"vertical numbered scale missing two ticks",
     "<g " LABEL " text-anchor=\"end\"><text x=\"30\" y=\"20\">5</text>"
     "<text x=\"30\" y=\"35\">4</text><text x=\"30\" y=\"80\">1</text></g>", "skips 3, 2"},
    {"whole numbered scale",
     "<text x=\"20\" y=\"60\" " LABEL " text-anchor=\"middle\">0%</text>"
     "<text x=\"50\" y=\"60\" " LABEL " text-anchor=\"middle\">5%</text>"
     "<text x=\"80\" y=\"60\" " LABEL " text-anchor=\"middle\">10%</text>"
     "<text x=\"110\" y=\"60\" " LABEL " text-anchor=\"middle\">15%</text>", ""},
    {"tick mark at the end of a scale without its number",
     "<line x1=\"10\" y1=\"40\" x2=\"190\" y2=\"40\" stroke=\"#1F2933\"/>"
     "<line x1=\"40\" y1=\"40\" x2=\"40\" y2=\"44\" stroke=\"#1F2933\"/>"
     "<line x1=\"70\" y1=\"40\" x2=\"70\" y2=\"44\" stroke=\"#1F2933\"/>"
     "<line x1=\"100\" y1=\"40\" x2=\"100\" y2=\"44\" stroke=\"#1F2933\"/>"
     "<line x1=\"130\" y1=\"40\" x2=\"130\" y2=\"44\" stroke=\"#1F2933\"/>"
     "<g " LABEL " text-anchor=\"middle\"><text x=\"40\" y=\"58\">1</text>"
     "<text x=\"70\" y=\"58\">2</text><text x=\"100\" y=\"58\">3</text></g>", "skips 4"},
    {"bare zero at the origin's tick mark",
     "<line x1=\"10\" y1=\"40\" x2=\"10\" y2=\"44\" stroke=\"#1F2933\"/>"
     "<line x1=\"40\" y1=\"40\" x2=\"40\" y2=\"44\" stroke=\"#1F2933\"/>"
     "<line x1=\"70\" y1=\"40\" x2=\"70\" y2=\"44\" stroke=\"#1F2933\"/>"
     "<g " LABEL " text-anchor=\"middle\"><text x=\"40\" y=\"58\">1</text>"
     "<text x=\"70\" y=\"58\">2</text></g>", ""},
    {"column of figures is no scale",
     "<g " LABEL " text-anchor=\"end\"><text x=\"60\" y=\"20\">120</text>"
     "<text x=\"60\" y=\"40\">45</text><text x=\"60\" y=\"80\">310</text></g>", ""},
    {"overlap of two circles drawn whole shows one fill",
     "<circle cx=\"70\" cy=\"50\" r=\"40\" fill=\"#E4ECF7\"/><circle cx=\"130\" cy=\"50\" r=\"40\" fill=\"#E3F4E8\"/>"
     "<circle cx=\"70\" cy=\"50\" r=\"40\" fill=\"none\" stroke=\"#1F2933\"/>"
     "<circle cx=\"130\" cy=\"50\" r=\"40\" fill=\"none\" stroke=\"#1F2933\"/>", "the overlap of circle"},
    {"overlap of two circles painted a fill of its own",
     "<circle cx=\"70\" cy=\"50\" r=\"40\" fill=\"#E4ECF7\"/><circle cx=\"130\" cy=\"50\" r=\"40\" fill=\"#E3F4E8\"/>"
     "<path d=\"M 100 23.54 A 40 40 0 0 0 100 76.46 A 40 40 0 0 0 100 23.54 Z\" fill=\"#F5F7FA\"/>"
     "<circle cx=\"70\" cy=\"50\" r=\"40\" fill=\"none\" stroke=\"#1F2933\"/>"
     "<circle cx=\"130\" cy=\"50\" r=\"40\" fill=\"none\" stroke=\"#1F2933\"/>", ""},
    {"card laid over another is no overlap to show",
     "<rect x=\"30\" y=\"20\" width=\"80\" height=\"50\" fill=\"#E4ECF7\" stroke=\"#1F2933\"/>"
     "<rect x=\"70\" y=\"40\" width=\"80\" height=\"50\" fill=\"#E3F4E8\" stroke=\"#1F2933\"/>", ""},
    {"a marker is reported",
     "<marker id=\"m\"/>", "<marker> element"},
};

// Lets gtest print a failing parameter by its case name instead of the struct's raw bytes. It sits
// in LintCase's namespace so that gtest's lookup finds it.
void PrintTo(const LintCase& c, std::ostream* os)
{
    *os << c.name;
}

// Carries a LintCase as its parameter and has no setup of its own.
class LintFinds : public ::testing::TestWithParam<LintCase> {};

TEST_P(LintFinds, WhatTheCaseShows)
{
    const LintCase& c = GetParam();
    // Each case is linted in the default 200 x 100 document under the name Case.svg.
    const QString found = findings(svg(c.body));
    // An empty expected string means the case must produce no finding.
    if (*c.expected == '\0')
        EXPECT_TRUE(found.isEmpty()) << c.name << ":\n" << found.toStdString();
    else
        EXPECT_TRUE(found.contains(QString::fromUtf8(c.expected))) << c.name << ":\n" << found.toStdString();
}

// Creates one test per entry of kCases under the prefix Cases.
INSTANTIATE_TEST_SUITE_P(Cases, LintFinds, ::testing::ValuesIn(kCases));

} // namespace

// Lints every SVG in the source tree's diagram folder, in name order, and gathers all findings
// before judging, so a failure lists every finding at once. The non-empty check keeps a wrong
// folder from passing with nothing linted.
TEST(DiagramLint, EveryDiagramPasses)
{
    const QDir folder(QStringLiteral(BRENLOW_SOURCE_DIR "/assets/diagrams"));
    const QStringList files = folder.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    QStringList all;
    for (const QString& file : files) {
        for (const diagramlint::Finding& f : diagramlint::lintFile(folder.filePath(file)))
            all << diagramlint::format(f);
    }
    EXPECT_TRUE(all.isEmpty()) << all.size() << " finding(s):\n" << all.join('\n').toStdString();
}

TEST(DiagramLint, OpenFilledPathIsAnArea)
{
    // A picture with a transparent ground (no background rect), so that only the path's fill
    // lies under the see-through circle. SVG fills an open path as if it were closed.
    const auto found = [](const char* pathFill) {
        // Unlike svg(), this document has no background rectangle. The circle at 80,40 with radius
        // 20 overlaps the right side of the path's 20..80 by 20..60 area, and nothing else lies
        // beneath it.
        const QByteArray source = QStringLiteral(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
            "<path d=\"M 20 20 L 80 20 L 80 60 L 20 60\" fill=\"%1\"/>"
            "<circle cx=\"80\" cy=\"40\" r=\"20\" fill=\"#FBE1DF\" fill-opacity=\"0.5\"/></svg>")
            .arg(QString::fromUtf8(pathFill)).toUtf8();
        return findings(source);
    };
    // Filled, the open path counts as an area under the half-transparent circle. With fill none it
    // is no area, and the circle alone on the transparent ground gives no finding.
    EXPECT_TRUE(found("#E4ECF7").contains("partly transparent fill of circle")) << found("#E4ECF7").toStdString();
    EXPECT_EQ(found("none"), QString());
}

TEST(DiagramLint, ScaleTheRowNamesIsLabelled)
{
    // The row of PersonalCoreCompetencies names "a scale of 0 to 5": its ticks 1 to 5 are
    // labelled (the zero at the centre may stay bare); a window whose row names no scale is
    // held to nothing.
    QByteArray ticks;
    // Five tick labels stand in one column at x 100, with y = 96 − 16v: 1 at 80, 2 at 64, 3 at 48,
    // 4 at 32 and 5 at 16.
    for (int v = 1; v <= 5; ++v)
        ticks += QStringLiteral("<text x=\"100\" y=\"%1\" " LABEL ">%2</text>").arg(96 - 16 * v).arg(v).toUtf8();
    // Works like findings but takes the file name as an argument, since the name picks the row
    // whose scale is checked.
    const auto found = [](const QByteArray& body, const char* name) {
        QStringList lines;
        for (const diagramlint::Finding& f : diagramlint::lintSource(svg(body.constData()), QString::fromUtf8(name)))
            lines << diagramlint::format(f);
        return lines.join('\n');
    };
    // With all five labels present, there is no finding.
    EXPECT_EQ(found(ticks, "PersonalCoreCompetencies.svg"), QString());
    QByteArray withoutThree = ticks;
    // Replacing >3< empties the text of the label for 3 while its element stays, so only the
    // label's text is missing.
    withoutThree.replace(">3<", "><");
    EXPECT_TRUE(found(withoutThree, "PersonalCoreCompetencies.svg").contains("no tick label 3"));
    // With no labels at all, all five ticks are reported in one finding.
    EXPECT_TRUE(found(QByteArray(), "PersonalCoreCompetencies.svg").contains("no tick label 1, 2, 3, 4, 5"));
    // SWOT's row names no scale, so an empty diagram passes.
    EXPECT_EQ(found(QByteArray(), "SWOT.svg"), QString());
}

TEST(DiagramLint, PartsTheRowOfADiagramOnlyWindowListsAreLabelled)
{
    // ChallengeApproaches shows its diagram alone; its row lists "analytical, procedural,
    // relational and innovative". A window with a description may name its parts there, so
    // BUSINESSECOSYSTEM's list is not held to the diagram.
    const auto found = [](const char* words, const char* name) {
        QByteArray body;
        // y is raised before each use, so the labels stand at 36, 52, 68 and so on, one word each.
        int y = 20;
        for (const QString& w : QString::fromUtf8(words).split(' ', Qt::SkipEmptyParts))
            body += QStringLiteral("<text x=\"20\" y=\"%1\" " LABEL ">%2</text>").arg(y += 16).arg(w).toUtf8();
        QStringList lines;
        for (const diagramlint::Finding& f : diagramlint::lintSource(svg(body.constData()), QString::fromUtf8(name)))
            lines << diagramlint::format(f);
        return lines.join('\n');
    };
    // Capitalised labels satisfy the lower-case list, so the comparison ignores case. Leaving out
    // Relational brings the finding for relational.
    EXPECT_EQ(found("Analytical Procedural Relational Innovative", "ChallengeApproaches.svg"), QString());
    EXPECT_TRUE(found("Analytical Procedural Innovative", "ChallengeApproaches.svg").contains("no label says relational"));
    // BUSINESSECOSYSTEM has a description, so its list is not checked against the diagram and a
    // single unrelated label passes.
    EXPECT_EQ(found("Platform", "BUSINESSECOSYSTEM.svg"), QString());
}

TEST(DiagramLint, RegressionsThatDeletedOrHidWhatAReaderNeedsFail)
{
    // Diagrams as a round of mends left them, made to pass the distance checks: scale numbers
    // deleted, a tick label deleted, opaque circles hiding their overlaps, a subscript raised
    // and moved off its base, two lines of a label set too close; labels hidden under a fill
    // painted after them (a white rectangle, a box moved after its own labels, a patch in the
    // box's colour).
    const struct
    {
        // The fixture's path within the regression folder, subfolder included.
        const char* file;
        // A piece of the finding that the fixture must still produce.
        const char* expected;
    } cases[] = {
        {"PersonalCoreCompetencies.svg", "no tick label 1, 2, 3, 4, 5"},
        {"IRR.svg", "skips 15%"},
        {"ChallengeApproaches.svg", "shows only the later fill"},
        {"NPV.svg", "off the baseline of text \"C\""},
        {"CoreQuadrants.svg", "lines 8.5 px apart in 10 px type"},
        {"painted-over/CoreQuadrants.svg", "text \"e.g. pushiness\" at (315,92) is painted over by the fill of rect at (270,82)"},
        {"painted-over/BCG.svg", "text \"Dogs\" at (255,190) is painted over by the fill of rect at (189,146)"},
        {"painted-over/SWOT.svg", "text \"Threats\" at (318.5,270) is painted over by the fill of rect at (282,254)"},
    };
    // The fixtures are read from the source tree through the compile-time source folder path, not
    // from resources.
    const QDir folder(QStringLiteral(BRENLOW_SOURCE_DIR "/tests/fixtures/diagram-regressions"));
    for (const auto& c : cases) {
        QStringList lines;
        for (const diagramlint::Finding& f : diagramlint::lintFile(folder.filePath(QString::fromUtf8(c.file))))
            lines << diagramlint::format(f);
        const QString found = lines.join('\n');
        // A substring match, so each fixture is held only to its own expected finding.
        EXPECT_TRUE(found.contains(QString::fromUtf8(c.expected))) << c.file << ":\n" << found.toStdString();
    }
}

TEST(DiagramLint, LabelsKeepInsideWhatTheWindowShows)
{
    // A View limits which part of the canvas counts as shown and lists rectangles covered by
    // controls. The default document here is 200 x 100.
    diagramlint::View view;
    // Sets the shown part to the canvas's left 150 columns and top 90 rows.
    view.shown = QRectF(0, 0, 150, 90);          // the box cuts 50 columns and 10 rows
    // Marks the bottom-left rectangle as covered by a control.
    view.covered = {QRectF(0, 70, 60, 20)};     // a button over the bottom-left corner
    struct Case
    {
        const char* body;
        const char* expected;
    } cases[] = {
        {"<text x=\"100\" y=\"50\" " LABEL " text-anchor=\"middle\">Shown</text>", ""},
        {"<text x=\"150\" y=\"50\" " LABEL " text-anchor=\"middle\">Cut off</text>", "not clear inside the part the window shows"},
        {"<text x=\"100\" y=\"92\" " LABEL " text-anchor=\"middle\">Low</text>", "not clear inside the part the window shows"},
        {"<text x=\"10\" y=\"80\" " LABEL ">Under</text>", "lies under a control"},
    };
    // Cases: a middle-anchored label at x 150 straddles the shown part's right edge. A baseline at
    // y 92 lies below its bottom at 90. A label starting at 10,80 falls in the covered 0..60 by
    // 70..90 corner. The label at 100,50 is clear of both.
    for (const Case& c : cases) {
        QStringList lines;
        for (const diagramlint::Finding& f : diagramlint::lintSource(svg(c.body), QStringLiteral("Case.svg"), view))
            lines << diagramlint::format(f);
        const QString found = lines.join('\n');
        if (*c.expected == '\0')
            EXPECT_TRUE(found.isEmpty()) << c.body << ":\n" << found.toStdString();
        else
            EXPECT_TRUE(found.contains(QString::fromUtf8(c.expected))) << c.body << ":\n" << found.toStdString();
    }
}

// windowView builds the View from the named window's catalogue row. A box that does not size
// itself shows 395 − 26 = 369 by 164 − 3 = 161 of its diagram. A box that does shows the whole 370
// x 236, and an unknown name gives no view.
TEST(DiagramLint, ShownPartComesFromTheCatalogue)
{
    // A picture box that does not size itself cuts 26 columns and 3 rows of a 395 x 164 diagram.
    const auto cut = diagramlint::windowView(QStringLiteral("HorizontalIntegration"));
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->shown, QRectF(0, 0, 369, 161));
    // A box that sizes itself shows all of its diagram.
    const auto whole = diagramlint::windowView(QStringLiteral("CompetitiveStrategies"));
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->shown, QRectF(0, 0, 370, 236));
    EXPECT_FALSE(diagramlint::windowView(QStringLiteral("NoSuchWindow")).has_value());
}

// Each label is linted alone, and the box the lint computes is compared with the ink QtSvg
// actually paints. Rendered onto white, the ink is the union of pixels darker than grey level 160,
// and each edge must agree within 1.5 px. The start, middle and end anchors, a bold weight and a
// rotation are each covered once.
TEST(DiagramLint, TextBoxesAreWhereQtSvgDrawsTheInk)
{
    // One label at a time, so that the ink found is that label's.
    const char* labels[] = {
        "<text x=\"20\" y=\"50\" font-family=\"Liberation Sans\" font-size=\"12\" fill=\"#1F2933\">Start anchored</text>",
        "<text x=\"100\" y=\"50\" font-family=\"Liberation Sans\" font-size=\"10.5\" fill=\"#1F2933\" text-anchor=\"middle\">Middle, 10.5 px</text>",
        "<text x=\"190\" y=\"60\" font-family=\"Liberation Sans\" font-size=\"15\" font-weight=\"bold\" fill=\"#1F2933\" text-anchor=\"end\">Bold title</text>",
        "<text x=\"30\" y=\"50\" font-family=\"Liberation Sans\" font-size=\"11\" fill=\"#1F2933\" text-anchor=\"middle\" transform=\"rotate(-90 30 50)\">Vertical</text>",
    };
    for (const char* label : labels) {
        const QByteArray source = svg(label);
        const std::vector<QRectF> boxes = diagramlint::textBoxes(source);
        // Exactly one box is expected, since each source holds a single text element.
        ASSERT_EQ(boxes.size(), 1u) << label;
        QSvgRenderer renderer(source);
        // The image takes the document's declared size, 200 x 100, so one pixel is one SVG unit.
        QImage image(renderer.defaultSize(), QImage::Format_RGB32);
        // Filled white first, since a newly made Format_RGB32 image holds no set pixel values; the
        // white background rectangle then adds no ink.
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        // A null QRect united with a one-pixel rect becomes that rect, so the first ink pixel
        // starts the bounds.
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160)
                    ink |= QRect(x, y, 1, 1);
        // A label that painted nothing dark fails here instead of being compared against an empty
        // rectangle.
        ASSERT_FALSE(ink.isNull()) << label;
        const QRectF box = boxes.front();
        EXPECT_NEAR(box.left(), ink.left(), 1.5) << label;
        // QRect's right and bottom name the last pixel inside, so + 1 turns them into the far edge
        // the float box uses: ink ending on pixel 57 reaches 58.
        EXPECT_NEAR(box.right(), ink.right() + 1, 1.5) << label;
        EXPECT_NEAR(box.top(), ink.top(), 1.5) << label;
        EXPECT_NEAR(box.bottom(), ink.bottom() + 1, 1.5) << label;
    }
}
