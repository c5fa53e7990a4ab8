// The code view's text, caret, colouring and selection, without a window: a recording view
// with a fixed-pitch font of 8 pixels a character and rows 10 pixels high.
#include "controls/CodeBoxModel.h"
#include "platform/KeyCodes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace codebox;

namespace {

// Every width in these tests is a whole number of characters: a character is 8 pixels wide and a
// row 10 high. So x = 2 * kPitch + 1 (17) lies one pixel into the third character, and y = 25 lies
// in row 2.
constexpr int kPitch = 8, kRow = 10;

// Stands in for the window: each drawing or notification call the model makes is written to log as
// a string, so tests can check what was drawn and in what order. blinking follows startBlink and
// stopBlink, and rows is what visibleRows reports.
struct RecordingView : CodeBoxView
{
    QStringList log;     // "draw 3", "draw* 3" (caret shown), "changed 2>3", "mark Current_Line", ...
    // The default of 25 visible rows can be lowered before a key to check that redraws stay within
    // the rows on screen.
    int rows = 25;
    bool blinking = false;

    // The line number always follows the first blank, which is what drawnLines reads back, with or
    // without the caret mark.
    void drawLine(bool shown, int line) override { log << QStringLiteral("draw%1 %2").arg(shown ? "*" : "").arg(line); }
    void restoreClean() override { log << QStringLiteral("restore"); }
    void snapshot() override { log << QStringLiteral("snapshot"); }
    // Refresh leaves no trace in the log, so no test can depend on when the view is refreshed.
    void refresh() override {}
    void startBlink() override { blinking = true; }
    void stopBlink() override { blinking = false; }
    void blendSelection(int x, int y, int width) override { log << QStringLiteral("blend %1,%2 w%3").arg(x).arg(y).arg(width); }
    void raiseLineChanged(int a, int b) override { log << QStringLiteral("changed %1>%2").arg(a).arg(b); }
    void markChanged(const QString& p) override { log << QStringLiteral("mark ") + p; }
    int visibleRows() const override { return rows; }
    float rowHeight() const override { return kRow; }
    // Ignores fonts: "abc" measures 3 * 8 = 24, the same measure kMeasure gives to composeLine.
    float textWidth(const QString& t) const override { return static_cast<float>(kPitch * t.size()); }

    // Keeps only the "changed a>b" entries, so key expectations do not depend on how many lines
    // were redrawn or marked.
    QStringList events() const
    {
        QStringList e;
        for (const QString& s : log)
            if (s.startsWith(QLatin1String("changed")))
                e << s;
        return e;
    }
    // Takes the number after the first blank of each draw entry, so "draw* 12" and "draw 12" both
    // give 12.
    QList<int> drawnLines() const
    {
        QList<int> lines;
        for (const QString& s : log)
            if (s.startsWith(QLatin1String("draw")))
                lines << s.section(QLatin1Char(' '), 1).toInt();
        return lines;
    }
};

// A model driven through a recording view. view is declared before model because model is built
// from it with model{view}, and members are constructed in declaration order.
struct Box
{
    RecordingView view;
    CodeBoxModel model{view};

    explicit Box(const QStringList& lines = {}, int line = 0, int column = 1)
    {
        model.setKeywords(defaultKeywords());
        model.buildKeywordTable();
        for (int i = 0; i < lines.size(); ++i)
            model.setLineText(i, lines[i]);
        model.setCaret(line, column);
        model.setLastLine(kLastLineAfterRead);
        model.setKeysReady(true);
    }
    QStringList head(int n) const
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << model.line(i);
        return out;
    }
};

// The same 8-pixel measure as RecordingView::textWidth, for the colour-run tests that call
// composeLine without a view.
const Measure kMeasure = [](const QString& t) { return static_cast<float>(kPitch * t.size()); };

// ---- keys ----

struct KeyCase
{
    const char* name;
    QStringList lines;
    // The line counts from 0 and the column from 1. The column may lie past the end of the line:
    // "ab" at column 6 is a valid start.
    int line, column;
    int key;    // a key code, or -ascii for a character key
    QStringList expected;  // lines 0.. after the key
    // Where the caret must stand after the key.
    int caretLine, caretColumn;
    // Only the "changed a>b" events are compared; draws and marks are left out.
    QStringList events;
};

class CodeBoxKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CodeBoxKeys, EditsAndMovesTheCaret)
{
    const KeyCase& c = GetParam();
    Box box(c.lines, c.line, c.column);
    // A negative key goes to keyPress as a typed character, any other to keyDown as a key code. So
    // -'a' types a, and -13 and -8 check that the Enter and Backspace character codes insert
    // nothing.
    if (c.key < 0)
        box.model.keyPress(-c.key);
    else
        box.model.keyDown(c.key);
    EXPECT_EQ(box.head(c.expected.size()), c.expected);
    EXPECT_EQ(box.model.caretLine(), c.caretLine);
    EXPECT_EQ(box.model.caretColumn(), c.caretColumn);
    EXPECT_EQ(box.view.events(), c.events);
    // Every key leaves keys ready again, including keys that change nothing.
    EXPECT_TRUE(box.model.keysReady());
}

using K = KeyCase;
const QStringList kAbc = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("abc"), QStringLiteral("de"),
                          QStringLiteral("z")};

// Worked rows. Enter at column 3 of "abcdef" splits it into "ab" and "cdef" and keeps column 3 on
// the new line. At column 6 the split is "abcde" and "f", and column 6 is left past the end of
// "f". Up or Down limits the column to the target line's length plus 1, so column 7 on "ab"
// becomes 3.
INSTANTIATE_TEST_SUITE_P(
    Table, CodeBoxKeys,
    ::testing::Values(
        K{"type_a_on_empty_line", {}, 0, 1, -'a', {"a"}, 0, 2, {}},
        K{"type_inserts_before_caret", {"ac"}, 0, 2, -'b', {"abc"}, 0, 3, {}},
        K{"type_beyond_end_appends", {"ab"}, 0, 6, -'x', {"abx"}, 0, 7, {}},
        K{"enter_code_inserts_nothing", {"ab"}, 0, 2, -13, {"ab"}, 0, 2, {}},
        K{"backspace_code_inserts_nothing", {"ab"}, 0, 2, -8, {"ab"}, 0, 2, {}},
        K{"right_at_end_stays", {"ab"}, 0, 3, keycodes::kRight, {"ab"}, 0, 3, {}},
        K{"right_moves", {"ab"}, 0, 1, keycodes::kRight, {"ab"}, 0, 2, {}},
        K{"left_at_column_1_stays", {"ab"}, 0, 1, keycodes::kLeft, {"ab"}, 0, 1, {}},
        K{"left_moves", {"ab"}, 0, 3, keycodes::kLeft, {"ab"}, 0, 2, {}},
        K{"up_on_line_0_limits_column_only", {"ab"}, 0, 7, keycodes::kUp, {"ab"}, 0, 3, {}},
        K{"up_moves_and_limits", {"ab", "abcdef"}, 1, 6, keycodes::kUp, {"ab", "abcdef"}, 0, 3, {"changed 1>0"}},
        K{"down_moves_and_limits", {"abcdef", "ab"}, 0, 6, keycodes::kDown, {"abcdef", "ab"}, 1, 3, {"changed 0>1"}},
        K{"home", {"abc"}, 0, 3, keycodes::kHome, {"abc"}, 0, 1, {}},
        K{"end", {"abc"}, 0, 1, keycodes::kEnd, {"abc"}, 0, 4, {}},
        K{"backspace_removes_before_caret", {"abc"}, 0, 3, keycodes::kBack, {"ac"}, 0, 2, {}},
        K{"backspace_at_line_0_column_1", {"abc"}, 0, 1, keycodes::kBack, {"abc"}, 0, 1, {}},
        K{"backspace_joins_line_above", kAbc, 3, 1, keycodes::kBack, {"x", "y", "abcde", "z", ""}, 2, 4,
          {"changed 3>2"}},
        K{"delete_removes_at_caret", {"abc"}, 0, 2, keycodes::kDelete, {"ac"}, 0, 2, {}},
        K{"delete_at_end_joins_next_line", kAbc, 2, 4, keycodes::kDelete, {"x", "y", "abcde", "z", ""}, 2, 4,
          {"changed 2>2"}},
        K{"enter_splits_keeping_column", {"abcdef", "next"}, 0, 3, keycodes::kReturn, {"ab", "cdef", "next"}, 1, 3,
          {"changed 0>1"}},
        K{"enter_near_end_leaves_caret_beyond", {"abcdef"}, 0, 6, keycodes::kReturn, {"abcde", "f"}, 1, 6,
          {"changed 0>1"}},
        K{"other_key_changes_nothing", {"abc"}, 0, 2, 0, {"abc"}, 0, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A join pulls every line below up one, including the text in the last slot. The redraws this
// triggers must all be rows below 30.
TEST(CodeBoxModel, BackspaceJoinEmptiesTheLastLineAndRedrawsOnlyRowsBelow30)
{
    Box box(kAbc, 3, 1);
    box.model.setLineText(kLastIndex, QStringLiteral("last"));
    box.model.keyDown(keycodes::kBack);
    EXPECT_EQ(box.model.line(kLastIndex - 1), QStringLiteral("last"));
    EXPECT_EQ(box.model.line(kLastIndex), QString());
    for (int l : box.view.drawnLines())
        EXPECT_LT(l, 30);
}

// Only the 5 rows set as visible may be redrawn. Enter also raises lastLine by one and marks
// Current_Line as changed.
TEST(CodeBoxModel, EnterRedrawsOnlyTheRowsOnScreenAndRaisesLastLine)
{
    Box box({"abcdef"}, 0, 3);
    box.view.rows = 5;
    box.model.keyDown(keycodes::kReturn);
    for (int l : box.view.drawnLines())
        EXPECT_LT(l, 5);
    EXPECT_EQ(box.model.lastLine(), kLastLineAfterRead + 1);
    EXPECT_TRUE(box.view.log.contains(QStringLiteral("mark Current_Line")));
    // The key ends with the clean image taken without the caret, then the caret shown.
    EXPECT_EQ(box.view.log.mid(box.view.log.size() - 3), (QStringList{"draw 1", "snapshot", "draw* 1"}));
}

// While keys are not ready, a key neither moves the caret nor reaches the view at all.
TEST(CodeBoxModel, KeysWaitUntilReady)
{
    Box box({"abc"}, 0, 2);
    box.model.setKeysReady(false);
    box.model.keyDown(keycodes::kHome);
    EXPECT_EQ(box.model.caretColumn(), 2);
    EXPECT_TRUE(box.view.log.isEmpty());
}

// Markers belong to row numbers, not to text. After Enter on row 0, "b" moves down to row 2, yet
// marker(2) is still 1.
TEST(CodeBoxModel, MarkersStayWithTheirRowNumbersWhenLinesShift)
{
    Box box({"a", "b", "c"}, 0, 2);
    box.model.setMarker(2, 1);
    box.model.keyDown(keycodes::kReturn);
    EXPECT_EQ(box.model.marker(2), 1);
    EXPECT_EQ(box.model.line(2), QStringLiteral("b"));
}

// ---- the last line ----

TEST(CodeBoxModel, LastLineKeysDoNothingPastTheStore)
{
    struct Case
    {
        const char* name;
        int key;
        QString lastText;
        int column;
    };
    // Column 4 on "end" is just past its last character, so Delete there would have to join a line
    // that does not exist.
    const Case cases[] = {
        {"down", keycodes::kDown, QStringLiteral("end"), 2},
        {"enter", keycodes::kReturn, QStringLiteral("end"), 2},
        {"delete_at_end", keycodes::kDelete, QStringLiteral("end"), 4},
    };
    // At the last slot, Down, Enter and Delete at the end leave the text, the caret and the events
    // untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box box;
        box.model.setLineText(kLastIndex, c.lastText);
        box.model.setCaret(kLastIndex, c.column);
        box.model.keyDown(c.key);
        EXPECT_EQ(box.model.line(kLastIndex), c.lastText);
        EXPECT_EQ(box.model.caretLine(), kLastIndex);
        EXPECT_EQ(box.model.caretColumn(), c.column);
        EXPECT_TRUE(box.view.events().isEmpty());
    }
}

// Delete at column 1 removes the "e", so only a join is refused at the last slot.
TEST(CodeBoxModel, DeleteInsideTheLastLineStillRemovesACharacter)
{
    Box box;
    box.model.setLineText(kLastIndex, QStringLiteral("end"));
    box.model.setCaret(kLastIndex, 1);
    box.model.keyDown(keycodes::kDelete);
    EXPECT_EQ(box.model.line(kLastIndex), QStringLiteral("nd"));
}

TEST(CodeBoxModel, EnterRefusesWhenTheLastLineHoldsText)
{
    Box box({"abc", "def"}, 0, 2);
    box.model.setLineText(kLastIndex, QStringLiteral("keep"));
    box.model.keyDown(keycodes::kReturn);
    EXPECT_EQ(box.head(2), (QStringList{"abc", "def"}));
    EXPECT_EQ(box.model.line(kLastIndex), QStringLiteral("keep"));
    EXPECT_EQ(box.model.caretLine(), 0);
}

// When the last slot is empty, Enter shifts every line below the split down one: "999" moves from
// kLastIndex - 1 into kLastIndex.
TEST(CodeBoxModel, EnterShiftsLine999IntoTheLastLine)
{
    Box box({"abc"}, 0, 2);
    box.model.setLineText(kLastIndex - 1, QStringLiteral("999"));
    box.model.keyDown(keycodes::kReturn);
    EXPECT_EQ(box.model.line(kLastIndex), QStringLiteral("999"));
    EXPECT_EQ(box.model.line(kLastIndex - 1), QString());
}

// lastLine is limited to kLastIndex both when Enter would raise it and when it is set directly
// (5000).
TEST(CodeBoxModel, LastLineNeverPassesTheStore)
{
    Box box;
    box.model.setLastLine(kLastIndex);
    box.model.setCaret(5, 1);
    box.model.keyDown(keycodes::kReturn);
    EXPECT_EQ(box.model.lastLine(), kLastIndex);
    box.model.setLastLine(5000);
    EXPECT_EQ(box.model.lastLine(), kLastIndex);
}

TEST(CodeBoxModel, CaretLineIsKeptInsideTheStore)
{
    Box box;
    // Pairs of the value set and the line kept: -3 gives 0, and 1001 and 32767 both give 1000.
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1000, 1000}, {1001, 1000}, {32767, 1000}};
    for (const auto& [set, kept] : cases) {
        box.model.setCaretLine(set);
        EXPECT_EQ(box.model.caretLine(), kept) << set;
    }
}

// ---- colour runs ----

struct RunCase
{
    const char* name;
    QString line;
    QList<VbColor> colours;
};

class CodeBoxRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(CodeBoxRuns, ColoursEachWord)
{
    const RunCase& c = GetParam();
    // Marker 0, not selected, a white background and 0xFFA5A5 as the selection colour, so only
    // keywords and quoting decide the colours.
    const LineLook look =
        composeLine(c.line, 0, false, 0xFFFFFF, 0xFFA5A5, keywordTable(defaultKeywords()), kMeasure);
    QList<VbColor> colours;
    for (const Word& w : look.words)
        colours << w.colour;
    EXPECT_EQ(colours, c.colours);
}

// Short names for the expected colours in the table below.
constexpr VbColor B = kKeywordColour, P = kPlainColour;
// Words split on single blanks, and punctuation stays part of a word, so "End;" is not the keyword
// End. Text between double quotes is plain even when it holds If. A word with a quote at both ends
// neither opens nor closes a quoted run, so the Then after "\"If\"" is still a keyword. Two blanks
// in a row give an empty plain word between them.
INSTANTIATE_TEST_SUITE_P(
    Table, CodeBoxRuns,
    ::testing::Values(RunCase{"keywords_in_blue", "If x = 1 Then", {B, P, P, P, B}},
                      RunCase{"case_is_ignored", "end END", {B, B}},
                      RunCase{"punctuation_is_part_of_the_word", "End; End.", {P, P}},
                      RunCase{"parenthesis_word", "(ByVal ByVal(", {B, P}},
                      RunCase{"quote_opens_and_closes", "x = \"a If b\" If", {P, P, P, P, P, B}},
                      RunCase{"quoted_word_neither_opens_nor_closes", "\"If\" Then", {P, B}},
                      RunCase{"apostrophe_after_keyword", "If 'note", {B, B}},
                      RunCase{"apostrophe_after_plain_word", "x 'note", {P, P}},
                      RunCase{"apostrophe_first", "'note If", {P, B}},
                      RunCase{"two_blanks_give_an_empty_word", "If  Then", {B, P, B}},
                      RunCase{"line_end_is_not_drawn_but_kept", "Sub Main()\r\n", {B, P}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each word starts one blank past the previous one. "Sub" plus a blank is 4 * 8 = 32, and "Main()"
// plus a blank adds 7 * 8 = 56, giving 88 for "x". The CR LF inside the second word adds no width.
TEST(CodeBoxColourRuns, WordsStandOneBlankApartMeasuredWithoutLineEnds)
{
    const LineLook look = composeLine(QStringLiteral("Sub Main()\r\n x"), 0, false, 0xFFFFFF, 0xFFA5A5,
                                      keywordTable(defaultKeywords()), kMeasure);
    ASSERT_EQ(look.words.size(), 3u);
    EXPECT_EQ(look.words[0].x, 0);
    EXPECT_EQ(look.words[1].x, 4 * kPitch);
    EXPECT_EQ(look.words[2].x, 4 * kPitch + 7 * kPitch);  // "Main()" and a blank; CR LF has no width
    EXPECT_EQ(look.background, 0xFFFFFFu);
}

TEST(CodeBoxColourRuns, MarkersDrawTheWholeLineInTheirScheme)
{
    struct Case
    {
        int marker;
        std::optional<VbColor> background, text;
    };
    // Markers 1 to 3 each bring a background and a text colour. Marker 4 brings neither, and its
    // line still comes back as a single word.
    const Case cases[] = {{1, 0x00FFFF, 0x000000}, {2, 0x000080, 0xFFFFFF}, {3, 0xFFFFFF, 0x0000FF}, {4, {}, {}}};
    for (const Case& c : cases) {
        const LineLook look = composeLine(QStringLiteral("If x Then"), c.marker, true, 0xFFFFFF, 0xFFA5A5,
                                          keywordTable(defaultKeywords()), kMeasure);
        EXPECT_EQ(look.background, c.background) << c.marker;
        EXPECT_EQ(look.textColour, c.text) << c.marker;
        ASSERT_EQ(look.words.size(), 1u);
        EXPECT_EQ(look.words[0].text, QStringLiteral("If x Then"));
        EXPECT_FALSE(look.selectedLook);  // a marked line counts as not selected
    }
}

// A selected line without a marker takes the selection background. Plain words take the selected
// text colour while keywords keep the keyword colour.
TEST(CodeBoxColourRuns, SelectedLineTakesTheSelectionColours)
{
    const LineLook look = composeLine(QStringLiteral("x If"), 0, true, 0xFFFFFF, 0xFFA5A5,
                                      keywordTable(defaultKeywords()), kMeasure);
    EXPECT_EQ(look.background, 0xFFA5A5u);
    EXPECT_EQ(look.words[0].colour, kSelectedTextColour);
    EXPECT_EQ(look.words[1].colour, kKeywordColour);
    EXPECT_TRUE(look.selectedLook);
}

TEST(CodeBoxColourRuns, KeywordTableKeepsWordsAsWritten)
{
    // The table splits on commas only and keeps blanks and punctuation, with an empty entry at
    // each end. isKeyword ignores case ("end;" matches "End;") but not blanks ("Then" misses "
    // Then"). An empty word is not a keyword even though the table holds empty entries.
    const QStringList table = keywordTable(QStringLiteral("If, Then,End;"));
    EXPECT_EQ(table, (QStringList{"", "If", " Then", "End;", ""}));
    EXPECT_TRUE(isKeyword(table, QStringLiteral("end;")));
    EXPECT_FALSE(isKeyword(table, QStringLiteral("Then")));
    EXPECT_FALSE(isKeyword(table, QString()));
    EXPECT_FALSE(isKeyword(QStringList(), QStringLiteral("If")));
    EXPECT_EQ(keywordTable(defaultKeywords()).size(), 102);
}

// ---- helpers ----

TEST(CodeBoxHelpers, CountChars)
{
    struct Case
    {
        QString s, c;
        int count;
    };
    // Matches may overlap: "aa" occurs twice in "aaa". An empty pattern counts length + 1, so 4
    // for "abc", and a pattern longer than the text counts 0.
    const Case cases[] = {{"aaa", "aa", 2}, {"abcabc", "bc", 2}, {"abc", "", 4}, {"", "a", 0},
                          {"a\"b\"", "\"", 2}, {"ab", "abc", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(countChars(c.s, c.c), c.count) << c.s.toStdString() << " / " << c.c.toStdString();
}

TEST(CodeBoxHelpers, BlendColors)
{
    struct Case
    {
        VbColor a, b;
        int strength, brightness;
        VbColor result;
    };
    // Strength out of 255 weights a against b, then brightness is added to each channel, capped at
    // 255. The first row has two channels with a = 0 and b = 0xFF: 255 * (255 - 90) / 255 = 165 =
    // 0xA5, giving 0xFFA5A5. Strength 0 gives b and 255 gives a.
    const Case cases[] = {
        {0xFF0000, 0xFFFFFF, 90, 0, 0xFFA5A5},
        {0xFF0000, 0xFFFFFF, 0, 0, 0xFFFFFF},
        {0xFF0000, 0xFFFFFF, 255, 0, 0xFF0000},
        {0xFFFFFF, 0xFFFFFF, 128, 20, 0xFFFFFF},  // channels above 255 stay at 255
        {0x000000, 0x000000, 0, 7, 0x070707},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blendColors(c.a, c.b, c.strength, c.brightness), c.result) << std::hex << c.a << " " << c.strength;
}

// ---- mouse ----

TEST(CodeBoxMouse, PressPutsTheCaret)
{
    struct Case
    {
        const char* name;
        float x, y;
        int line, column;
    };
    // The column is the character under x plus one: x = 17 and x = 23 both fall in character index
    // 2, so both give column 3. x = 200 is past "abcdef" and gives column 7. y = 15 is row 1, and
    // y = 500 is past every line and goes to kLastLineAfterRead.
    const Case cases[] = {
        {"left_half_of_a_character_stands_before_it", 2 * kPitch + 1, 5, 0, 3},
        {"right_half_too", 3 * kPitch - 1, 5, 0, 3},
        {"right_of_the_end_goes_after_the_last_character", 200, 5, 0, 7},
        {"second_row", 1, 15, 1, 1},
        {"below_the_last_line_goes_to_it", 1, 500, kLastLineAfterRead, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box box({"abcdef", "xy"});
        box.model.mousePress(1, c.x, c.y);
        EXPECT_EQ(box.model.caretLine(), c.line);
        EXPECT_EQ(box.model.caretColumn(), c.column);
        EXPECT_EQ(box.model.anchorLine(), c.line);
        EXPECT_EQ(box.model.anchorColumn(), c.column);
        // A press sets the anchor together with the caret and stops the blink, and moving the
        // caret by mouse raises no line-change event.
        EXPECT_FALSE(box.view.blinking);
        EXPECT_TRUE(box.view.events().isEmpty());
    }
}

// Any other button moves the caret (x = 30 lands in column 4) but leaves the anchor at column 1.
// Releasing restarts the blink.
TEST(CodeBoxMouse, OtherButtonMovesTheCaretButKeepsTheAnchor)
{
    Box box({"abcdef"});
    box.model.mousePress(1, 1, 5);
    box.model.mousePress(2, 30, 5);
    EXPECT_EQ(box.model.caretColumn(), 4);
    EXPECT_EQ(box.model.anchorColumn(), 1);
    box.model.mouseRelease();
    EXPECT_TRUE(box.view.blinking);
}

struct DragCase
{
    const char* name;
    float pressX, pressY, moveX, moveY;
    // The first span lies on the anchor line as x, width and row top. The second lies on the
    // pointer's line and has width 0 when the drag stays on one line. wholeFrom to wholeTo are
    // fully selected lines, and a from greater than to, as in 1 and 0, means none.
    int firstX, firstWidth, firstY;
    int secondWidth, secondY;
    int wholeFrom, wholeTo;
};

class CodeBoxDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(CodeBoxDrag, HighlightsTheSpan)
{
    const DragCase& c = GetParam();
    Box box({"abcdefgh", "ijklmnop", "qrstuvwx", "yz"});
    box.model.mousePress(1, c.pressX, c.pressY);
    const auto spans = box.model.mouseMove(1, c.moveX, c.moveY);
    ASSERT_TRUE(spans.has_value());
    EXPECT_EQ(spans->firstX, c.firstX);
    EXPECT_EQ(spans->firstWidth, c.firstWidth);
    EXPECT_EQ(spans->firstY, c.firstY);
    EXPECT_EQ(spans->secondWidth, c.secondWidth);
    EXPECT_EQ(spans->secondY, c.secondY);
    EXPECT_EQ(spans->wholeFrom, c.wholeFrom);
    EXPECT_EQ(spans->wholeTo, c.wholeTo);
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ(box.model.selected(l), l >= c.wholeFrom && l <= c.wholeTo) << l;
    box.model.mouseRelease();
    EXPECT_FALSE(box.view.blinking);  // after a drag the caret stays still
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodeBoxDrag,
    ::testing::Values(
        // From the left edge of character 3 to the middle of character 6: characters 3 to 6.
        DragCase{"right_within_a_line", 2 * kPitch + 1, 5, 5 * kPitch + 4, 5, 2 * kPitch + 1, 4 * kPitch, 0, 0, 0, 1, 0},
        // Left: from the end of the character under the pointer to the anchor.
        DragCase{"left_within_a_line", 5 * kPitch + 1, 5, 2 * kPitch + 4, 5, 3 * kPitch + 1, 2 * kPitch, 0, 0, 0, 1, 0},
        DragCase{"left_to_the_edge_starts_at_0", 5 * kPitch + 1, 5, 1, 5, 1, 5 * kPitch, 0, 0, 0, 1, 0},
        // Down two lines: the anchor line to its end, line 1 whole, line 2 up to the pointer.
        DragCase{"down", 2 * kPitch + 1, 5, 3 * kPitch + 4, 25, 2 * kPitch + 1, 6 * kPitch, 0, 4 * kPitch, 20, 1, 1},
        // Up: from the line below the pointer's to the anchor line, whole.
        DragCase{"up", 2 * kPitch + 1, 25, 3 * kPitch + 4, 5, 1 + 2 * kPitch, 2 * kPitch, 20, 0, 0, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodeBoxMouse, MoveWithoutTheLeftButtonDoesNothing)
{
    Box box({"abc"});
    box.model.mousePress(1, 1, 5);
    // Only the left button drags: a move with no button or with button 2 gives no spans.
    EXPECT_FALSE(box.model.mouseMove(0, 20, 5).has_value());
    EXPECT_FALSE(box.model.mouseMove(2, 20, 5).has_value());
}

TEST(CodeBoxMouse, KeyAfterADragClearsTheSelectionAndBlinksAgain)
{
    Box box({"abc", "def", "ghi"});
    box.model.mousePress(1, 1, 5);
    box.model.mouseMove(1, 10, 25);
    ASSERT_TRUE(box.model.selected(1));
    // Any key after a drag drops the selection and restarts the caret blink that the drag left
    // stopped.
    box.model.keyDown(keycodes::kRight);
    EXPECT_FALSE(box.model.selected(1));
    EXPECT_TRUE(box.view.blinking);
}

} // namespace
