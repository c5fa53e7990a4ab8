#pragma once
// The code view's text, caret and selection without a window: the store of 1001 lines
// (0..1000), the line markers and selection flags, the keyword table, the caret (line 0-based,
// column 1-based: the caret stands before that character; length + 1 is after the last one),
// what each key and mouse action does to them, and how a line is cut into coloured words.
//
// Everything the widget does for a step (draw a row, copy the clean image back, raise an
// event) goes through CodeBoxView, in the order the control does it, so a recording view can
// check the sequence and the rows touched. Texts are kept exactly as set: CR and LF inside a
// line stay in the store, count as characters for the caret and are never drawn.
#include "platform/VbColor.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace codebox {

constexpr int kLastIndex = 1000;  // lines 0..1000
constexpr int kLineCount = kLastIndex + 1;
constexpr int kLastLineAfterRead = 4;

constexpr VbColor kKeywordColour = 0xFF0000;
constexpr VbColor kPlainColour = 0x000000;
constexpr VbColor kSelectedTextColour = 0x5A0000;
constexpr VbColor kCaretShown = 0x000000;
constexpr VbColor kCaretHidden = 0xFFFFFF;
constexpr VbColor kCaretOnSelection = 0xFFA5A5;
constexpr VbColor kSelectorColour = 0xFF0000;
constexpr int kSelectionAlpha = 90;

// The built-in keyword list (100 words, comma-separated).
QString defaultKeywords();

// The line as drawn: CR and LF removed.
QString visibleText(const QString& text);
// Occurrences of `charac` in `string1`, overlapping ones counted; an empty `charac` gives the
// length of `string1` plus 1.
int countChars(const QString& string1, const QString& charac);
// Color1 * Strength/255 + Color2 * (1 - Strength/255) + Brightness per channel, each product
// rounded half to even, a channel above 255 kept at 255.
VbColor blendColors(VbColor color1, VbColor color2, int strength, int brightness);
// "," + keywords + "," split at every comma: entry 0 and the last entry are empty.
QStringList keywordTable(const QString& keywords);
// Case-insensitive lookup in entries 1..last; an empty word or an empty table gives false.
bool isKeyword(const QStringList& table, const QString& word);

// Width of a text in pixels, as the line buffer's font measures it.
using Measure = std::function<float(const QString&)>;

// The smallest column i from 1 to the length of `line` for which x lies left of the end of
// character i; 0 when x lies right of every character.
int columnAt(const QString& line, float x, const Measure& width);

// One word of a line as it is drawn: at x (pixels), in a text colour.
struct Word
{
    int x = 0;
    QString text;
    VbColor colour = kPlainColour;
};

// How a line is composed in the line buffer.
struct LineLook
{
    // Background and text colour the line buffer takes; nullopt keeps what it last had
    // (a marker value other than 1..3).
    std::optional<VbColor> background, textColour;
    bool selectedLook = false;  // the caret stroke takes the selection colour
    std::vector<Word> words;
};

// The colours of a line without its words: a marked line (marker not 0) takes its scheme's
// colours (none for a marker above 3), any other line those of its selection state.
LineLook lineColours(int marker, bool selected, VbColor backColour, VbColor selectedBackColour);

// Composes one line. A marked line (marker not 0) is one piece at x 0 in the marker's colours;
// otherwise the line is cut at every blank, keywords outside quoted strings take the keyword
// colour, a word with one double quote opens or closes a quoted string, and a word with an
// apostrophe outside a string keeps the colour of the word before it.
LineLook composeLine(const QString& text, int marker, bool selected, VbColor backColour,
                     VbColor selectedBackColour, const QStringList& table, const Measure& width);

// What the model asks of its widget.
class CodeBoxView
{
public:
    virtual ~CodeBoxView() = default;
    virtual void drawLine(bool caretShown, int line) = 0;  // compose and copy into its row
    virtual void restoreClean() = 0;    // clean image -> text area (erases selection drawing)
    virtual void snapshot() = 0;        // text area -> clean image
    virtual void refresh() = 0;         // show the text area
    virtual void startBlink() = 0;
    virtual void stopBlink() = 0;
    // Lays the selection colour over the text area, `width` pixels wide, one row high.
    virtual void blendSelection(int x, int y, int width) = 0;
    virtual void raiseLineChanged(int previousLine, int newLine) = 0;
    virtual void markChanged(const QString& property) = 0;
    virtual int visibleRows() const = 0;
    virtual float rowHeight() const = 0;
    virtual float textWidth(const QString& text) const = 0;
};

// The selection spans of one drag step (pixels), for tests and the widget.
struct DragSpans
{
    int endColumn = 0, endLine = 0;
    int firstX = 0, firstWidth = 0, firstY = 0;    // on the anchor line
    int secondX = 0, secondWidth = 0, secondY = 0;  // on the end line
    int wholeFrom = 0, wholeTo = -1;                // lines flagged whole (empty when to < from)
};

class CodeBoxModel
{
public:
    explicit CodeBoxModel(CodeBoxView& view);

    // ---- the store ----
    const QString& line(int i) const { return m_lines[static_cast<size_t>(i)]; }
    // False for an index outside 0..1000 (nothing changes).
    bool setLineText(int i, const QString& text);
    static bool isLineIndex(int i) { return i >= 0 && i <= kLastIndex; }
    int marker(int i) const { return m_marker[static_cast<size_t>(i)]; }
    bool setMarker(int i, int scheme);
    bool selected(int i) const { return m_selected[static_cast<size_t>(i)]; }
    // The look of line i for the widget's colours; `withWords` false gives the colours alone.
    LineLook look(int i, VbColor backColour, VbColor selectedBackColour, bool withWords = true) const;

    // ---- keywords ----
    const QString& keywords() const { return m_keywords; }
    void setKeywords(const QString& list) { m_keywords = list; }  // the table stays as built
    void buildKeywordTable() { m_table = keywordTable(m_keywords); }
    const QStringList& table() const { return m_table; }
    bool isKeyword(const QString& word) const { return codebox::isKeyword(m_table, word); }

    // ---- caret ----
    int caretLine() const { return m_caretLine; }
    // Any value is accepted and kept within 0..1000.
    void setCaretLine(int line);
    int caretColumn() const { return m_caretColumn; }
    void setCaret(int line, int column);
    // x of the caret stroke: the width of the caret line before the caret, rounded; kept as
    // last computed while the column is 0 or below.
    int caretX();
    bool blinkState() const { return m_blinkState; }
    int lastLine() const { return m_lastLine; }
    void setLastLine(int line) { m_lastLine = std::clamp(line, 0, kLastIndex); }
    bool keysReady() const { return m_keysReady; }
    void setKeysReady(bool ready) { m_keysReady = ready; }
    int anchorColumn() const { return m_anchorColumn; }
    int anchorLine() const { return m_anchorLine; }
    int dragEndColumn() const { return m_dragEndColumn; }
    int dragEndLine() const { return m_dragEndLine; }

    // ---- actions (the widget raises the control's own event first) ----
    void keyDown(int keyCode);
    void keyPress(int keyAscii);
    void blink();
    void deselectAll();
    void mousePress(int button, float x, float y);
    // Nullopt when the step does nothing (not the left button, or no anchor).
    std::optional<DragSpans> mouseMove(int button, float x, float y);
    void mouseRelease();

private:
    QString& lineRef(int i) { return m_lines[static_cast<size_t>(i)]; }
    int lineLength(int i) const { return static_cast<int>(line(i).size()); }
    int roundedWidth(const QString& text) const;
    void limitColumn();
    void moveUp();
    void moveDown();
    void backspace();
    void deleteForward();
    void enter();
    void showCaretOverCleanText();
    int lastTextLine() const;  // 0 when no line below the first holds text

    CodeBoxView& m_view;
    std::array<QString, kLineCount> m_lines;
    std::array<unsigned char, kLineCount> m_marker{};
    std::array<bool, kLineCount> m_selected{};
    QString m_keywords;
    QStringList m_table;
    int m_caretLine = 0;
    int m_caretColumn = 0;  // 0 until the saved properties are read
    int m_caretX = 0;
    bool m_blinkState = false;
    int m_lastLine = 0;
    bool m_keysReady = false;
    int m_anchorColumn = 0, m_anchorLine = 0;
    int m_dragEndColumn = 0, m_dragEndLine = 0;
};

} // namespace codebox
