/*
 * Keeps a fixed store of code lines with a caret and a drag selection, and turns each line into
 * coloured, positioned words for a widget to draw. The free functions do the pure work: measuring
 * columns against pixel widths, cutting a line at blanks, colouring keywords and quoted text, and
 * blending colours. CodeBoxModel owns the line texts, markers, selection flags and caret, and each
 * key or mouse handler edits them and then calls CodeBoxView in a set order. The key handlers
 * erase the caret row's stroke, change the store, then redraw, snapshot the clean image and draw
 * the caret again, so the saved image never holds a caret stroke.
 */
#include "controls/CodeBoxModel.h"

#include "platform/KeyCodes.h"
#include "platform/VbNumber.h"

#include <cmath>

namespace codebox {

// One comma-separated string with no blanks; entries such as "(ByVal" can match because
// composeLine cuts words only at blanks, so a parenthesis stays on its word.
QString defaultKeywords()
{
    return QStringLiteral(
        "Me,Mod,Line,GoTo,True,False,While,Until,Wend,Private,Public,Global,Sub,Function,End,If,Then,"
        "Else,Dim,For,Next,To,TypeOf,Is,Long,Integer,Boolean,Single,Double,Byte,Currency,String,Object,"
        "With,ByVal,(ByVal,ByRef,(ByRef,As,Type,Enum,Const,ReDim,Declare,Lib,Alias,Static,UBound,LBound,"
        "Do,Loop,Open,Close,And,Or,Not,Xor,Append,BF,Binary,Call,Select,Case,CBool,CByte,CCur,CDate,CDbl,"
        "CDec,CInt,CLng,AddressOf,Collection,Control,CSng,CStr,Cstr,CVar,ElseIf,Error,Exit,Explicit,"
        "Friend,Get,Let,Set,Input,New,Nothing,On,Option,Optional,(Optional,Output,Print,Property,Random,"
        "Step,Tokens,VarPtr");
}

namespace {

// Marker schemes 1..3: background and text colour.
struct MarkerScheme
{
    VbColor background, text;
};
// Indexed by marker - 1, so only markers 1 to 3 have a scheme; lineColours checks that range
// before reading.
constexpr MarkerScheme kMarkerSchemes[3] = {
    {0x00FFFF, 0x000000},  // yellow, black text
    {0x000080, 0xFFFFFF},  // dark red, white text
    {0xFFFFFF, 0x0000FF},  // white, red text
};

// Floors y / rowHeight, e.g. y 35 with row height 15 gives row 2; anything above the text area
// gives -1 (y -100 floors to -7 and is clamped), and a non-positive row height gives row 0 instead
// of dividing by it.
int wholeRow(float y, float rowHeight)
{
    if (rowHeight <= 0)
        return 0;
    const double row = std::floor(static_cast<double>(y) / rowHeight);
    return static_cast<int>(std::clamp(row, -1.0, static_cast<double>(kLastIndex)));
}

} // namespace

QString visibleText(const QString& text)
{
    // Most lines hold neither character and are returned as they are.
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString shown = text;
    shown.remove(QLatin1Char('\r'));
    shown.remove(QLatin1Char('\n'));
    return shown;
}

int countChars(const QString& string1, const QString& charac)
{
    const qsizetype n = charac.size();
    int count = 0;
    // Every start from 0 to size - n is tried, so matches may overlap: "aaa" with "aa" matches at
    // 0 and 1 and gives 2.
    for (qsizetype i = 0; i + n <= string1.size(); ++i) {
        if (QStringView(string1).mid(i, n) == charac)
            ++count;
    }
    return count;
}

VbColor blendColors(VbColor color1, VbColor color2, int strength, int brightness)
{
    // Strength 255 gives c 1, so the result is color1 plus brightness; strength 0 gives color2
    // plus brightness.
    const double c = strength / 255.0;
    VbColor result = 0;
    // Only the three low bytes (shifts 0, 8, 16) are blended; any higher byte of either colour is
    // dropped.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((color1 >> shift) & 0xFF);
        const int b = static_cast<int>((color2 >> shift) & 0xFF);
        // Each side is rounded before adding: a 200, b 0, strength 128 gives 200 * 0.502 rounded
        // to 100, so with brightness 0 the channel is 100; a negative brightness is clamped at 0.
        const int channel = vbRound(a * c) + vbRound(b * (1.0 - c)) + brightness;
        result |= static_cast<VbColor>(std::clamp(channel, 0, 255)) << shift;
    }
    return result;
}

QStringList keywordTable(const QString& keywords)
{
    // "If,Then" becomes "", "If", "Then", "": the real keywords always start at entry 1.
    return (QLatin1Char(',') + keywords + QLatin1Char(',')).split(QLatin1Char(','));
}

bool isKeyword(const QStringList& table, const QString& word)
{
    if (word.isEmpty())
        return false;
    // Entry 0 is skipped; the empty last entry cannot match because an empty word was already
    // rejected.
    for (qsizetype i = 1; i < table.size(); ++i) {
        if (table[i].compare(word, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int columnAt(const QString& line, float x, const Measure& width)
{
    const int n = static_cast<int>(line.size());
    // With widths 7 for "a" and 14 for "ab", x 3 gives column 1, x 10 gives 2 and x 20 gives 0;
    // each prefix is measured afresh without CR and LF.
    for (int i = 1; i <= n; ++i) {
        if (x < width(visibleText(line.left(i))))
            return i;
    }
    return 0;
}

LineLook lineColours(int marker, bool selected, VbColor backColour, VbColor selectedBackColour)
{
    LineLook look;
    // A marked line ignores selection: selectedLook stays false, and a marker outside 1..3 returns
    // with both colours empty.
    if (marker != 0) {
        if (marker >= 1 && marker <= 3) {
            look.background = kMarkerSchemes[marker - 1].background;
            look.textColour = kMarkerSchemes[marker - 1].text;
        }
        return look;
    }
    look.background = selected ? selectedBackColour : backColour;
    look.textColour = selected ? kSelectedTextColour : kPlainColour;
    look.selectedLook = selected;
    return look;
}

LineLook composeLine(const QString& text, int marker, bool selected, VbColor backColour,
                     VbColor selectedBackColour, const QStringList& table, const Measure& width)
{
    LineLook look = lineColours(marker, selected, backColour, selectedBackColour);
    if (marker != 0) {
        // The whole text, blanks included, is one word in the marker's text colour, or the plain
        // colour for a marker outside 1..3.
        look.words.push_back(Word{0, text, look.textColour.value_or(kPlainColour)});
        return look;
    }
    // textColour always holds a value here: with marker 0, lineColours takes its unmarked branch,
    // which sets it.
    const VbColor own = *look.textColour;

    const float blank = width(QStringLiteral(" "));
    // The leading blank makes entry 0 empty so the loop starts at 1; consecutive blanks yield
    // empty words, which still advance x by one blank.
    const QStringList pieces = (QLatin1Char(' ') + text).split(QLatin1Char(' '));
    VbColor colour = own;
    bool inQuote = false;
    int x = 0;
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString& word = pieces[i];
        // Example: in "Dim s", "Dim" gets the keyword colour at x 0 and "s" the line colour; a
        // word with two quotes such as "a" does not toggle the string state.
        if (!inQuote && isKeyword(table, word)) {
            colour = kKeywordColour;
        } else {
            if (word.count(QLatin1Char('"')) == 1)
                inQuote = !inQuote;
            if (!word.contains(QLatin1Char('\'')) || inQuote)
                colour = own;
        }
        look.words.push_back(Word{x, word, colour});
        // x is rounded after every word, so rounding builds up from word to word rather than once
        // per line.
        x = vbRound(x + width(visibleText(word)) + blank);
    }
    return look;
}

// ---- the model ----

CodeBoxModel::CodeBoxModel(CodeBoxView& view) : m_view(view) {}

bool CodeBoxModel::setLineText(int i, const QString& text)
{
    if (!isLineIndex(i))
        return false;
    lineRef(i) = text;
    return true;
}

bool CodeBoxModel::setMarker(int i, int scheme)
{
    if (!isLineIndex(i))
        return false;
    // Only the low byte is kept: 257 stores marker 1 and 256 stores 0, an unmarked line.
    m_marker[static_cast<size_t>(i)] = static_cast<unsigned char>(scheme & 0xFF);
    return true;
}

LineLook CodeBoxModel::look(int i, VbColor backColour, VbColor selectedBackColour, bool withWords) const
{
    // Skips measuring every word when only the colours are wanted.
    if (!withWords)
        return lineColours(marker(i), selected(i), backColour, selectedBackColour);
    return composeLine(line(i), marker(i), selected(i), backColour, selectedBackColour, m_table,
                       [this](const QString& s) { return m_view.textWidth(s); });
}

void CodeBoxModel::setCaretLine(int line) { m_caretLine = std::clamp(line, 0, kLastIndex); }

void CodeBoxModel::setCaret(int line, int column)
{
    setCaretLine(line);
    // The column is stored as given; nothing limits it to the line length until Up, Down or
    // Backspace calls limitColumn.
    m_caretColumn = column;
}

int CodeBoxModel::roundedWidth(const QString& text) const { return vbRound(m_view.textWidth(visibleText(text))); }

int CodeBoxModel::caretX()
{
    // Column 3 measures the first two characters; a column of 0 or below leaves the cached value
    // unchanged.
    if (m_caretColumn > 0)
        m_caretX = roundedWidth(line(m_caretLine).left(m_caretColumn - 1));
    return m_caretX;
}

void CodeBoxModel::limitColumn()
{
    // Only lowers the column, to at most length + 1; a column of 0 stays 0.
    m_caretColumn = std::min(m_caretColumn, lineLength(m_caretLine) + 1);
}

// ---- keys ----

void CodeBoxModel::keyDown(int keyCode)
{
    // The flag stays cleared while the handler runs, so a key arriving meanwhile, or before the
    // widget sets it ready, is dropped.
    if (!m_keysReady)
        return;
    m_keysReady = false;
    deselectAll();
    // Erases the caret on its row before the caret may move to another row.
    m_view.drawLine(false, m_caretLine);
    switch (keyCode) {
    case keycodes::kLeft:
        if (m_caretColumn > 1)
            --m_caretColumn;
        break;
    case keycodes::kRight:
        // Allows length + 1, the place after the last character, but no further.
        if (lineLength(m_caretLine) >= m_caretColumn)
            ++m_caretColumn;
        break;
    case keycodes::kUp: moveUp(); break;
    case keycodes::kDown: moveDown(); break;
    case keycodes::kBack: backspace(); break;
    case keycodes::kDelete: deleteForward(); break;
    case keycodes::kReturn: enter(); break;
    case keycodes::kHome: m_caretColumn = 1; break;
    case keycodes::kEnd: m_caretColumn = lineLength(m_caretLine) + 1; break;
    default: break;
    }
    showCaretOverCleanText();
    m_keysReady = true;
}

void CodeBoxModel::moveUp()
{
    if (m_caretLine > 0) {
        const int old = m_caretLine--;
        m_view.raiseLineChanged(old, m_caretLine);
    }
    limitColumn();
    m_view.markChanged(QStringLiteral("Current_Line"));
}

void CodeBoxModel::moveDown()
{
    if (m_caretLine >= kLastIndex)
        return;  // there is no line below the last one
    const int old = m_caretLine++;
    m_view.raiseLineChanged(old, m_caretLine);
    limitColumn();
    m_view.markChanged(QStringLiteral("Current_Line"));
}

void CodeBoxModel::backspace()
{
    if (m_caretColumn > 1) {
        QString& text = lineRef(m_caretLine);
        // Removes the character before the caret: "abcd" at column 3 keeps "a" plus "cd", giving
        // "acd" and column 2.
        text = text.left(m_caretColumn - 2) + text.mid(m_caretColumn - 1);
        --m_caretColumn;
    } else if (m_caretColumn == 1 && m_caretLine > 0) {
        // Join this line to the one above; the later lines move up, the rows on screen follow.
        const int b = m_caretLine;
        m_caretLine = b - 1;
        // The old length of the line above becomes the caret's place: joining "ab" and "cd" gives
        // "abcd" with the caret at column 3.
        const int joinedAt = lineLength(b - 1);
        lineRef(b - 1) += line(b);
        m_view.drawLine(false, b - 1);
        // Only rows below 30 are redrawn during the shift, a fixed count rather than the view's
        // visibleRows.
        constexpr int kRowsRedrawn = 30;
        for (int l = b; l < kLastIndex; ++l) {
            lineRef(l) = line(l + 1);
            if (l < kRowsRedrawn)
                m_view.drawLine(false, l);
        }
        m_view.refresh();
        lineRef(kLastIndex).clear();
        m_view.drawLine(false, m_caretLine);
        m_caretColumn = joinedAt + 1;
        m_view.raiseLineChanged(b, b - 1);
        m_view.markChanged(QStringLiteral("Current_Line"));
    }
    limitColumn();
    m_view.drawLine(false, m_caretLine);
}

void CodeBoxModel::deleteForward()
{
    const int i = m_caretLine;
    if (m_caretColumn <= lineLength(i)) {
        QString& text = lineRef(i);
        // Removes the character at the caret: "abcd" at column 2 gives "a" plus "cd".
        text = text.left(std::max(m_caretColumn - 1, 0)) + text.mid(m_caretColumn);
    } else if (i < kLastIndex) {
        // Join the next line to this one; the later lines move up.
        const int joinedAt = lineLength(i);
        lineRef(i) += line(i + 1);
        m_view.drawLine(false, i);
        // Only the rows shown below line i are redrawn while the later lines move up.
        const int rows = m_view.visibleRows();
        for (int l = i + 1; l < kLastIndex; ++l) {
            lineRef(l) = line(l + 1);
            if (l < i + rows)
                m_view.drawLine(false, l);
        }
        m_view.refresh();
        lineRef(kLastIndex).clear();
        m_view.drawLine(false, i);
        // The caret stays on line i, so the event reports i as both previous and new line.
        m_view.raiseLineChanged(i, i);
        m_caretColumn = joinedAt + 1;
        m_view.markChanged(QStringLiteral("Current_Line"));
    }
    m_view.drawLine(false, m_caretLine);
}

void CodeBoxModel::enter()
{
    const int a = m_caretLine;
    // The store ends at line 1000: no split there, and none that would push text past it.
    if (a >= kLastIndex || !line(kLastIndex).isEmpty())
        return;
    // Lines are copied from the end down to a + 2, each before it is overwritten; only rows on
    // screen below a are redrawn.
    const int rows = m_view.visibleRows();
    for (int l = kLastIndex; l >= a + 2; --l) {
        lineRef(l) = line(l - 1);
        if (l < a + rows)
            m_view.drawLine(false, l);
    }
    m_view.refresh();
    // A column of 0 splits as column 1, moving the whole line down.
    const int at = std::max(m_caretColumn, 1);
    // Line a + 1 is taken before line a is cut: "abcd" at column 3 leaves "ab" on line a and "cd"
    // on line a + 1.
    lineRef(a + 1) = line(a).mid(at - 1);
    m_view.drawLine(false, a + 1);
    lineRef(a) = line(a).left(at - 1);
    m_view.drawLine(false, a);
    m_view.refresh();
    m_caretLine = a + 1;
    // Growing the last line lets clicks reach the new line even while it is empty.
    setLastLine(m_lastLine + 1);
    m_view.raiseLineChanged(a, a + 1);
    m_view.markChanged(QStringLiteral("Current_Line"));
}

void CodeBoxModel::keyPress(int keyAscii)
{
    deselectAll();
    // Control characters below 32 insert nothing, nor does any key while the column is still 0;
    // the selection is cleared either way.
    if (keyAscii < 32 || m_caretColumn <= 0)
        return;
    QString& text = lineRef(m_caretLine);
    // Only the low byte of the code becomes the character: "ac" at column 2 with 'b' gives "abc"
    // and column 3.
    text = text.left(m_caretColumn - 1) + QChar(static_cast<char16_t>(keyAscii & 0xFF)) + text.mid(m_caretColumn - 1);
    ++m_caretColumn;
    showCaretOverCleanText();
}

void CodeBoxModel::showCaretOverCleanText()
{
    // The clean image is the text without the caret, so nothing that restores it later (the
    // next key, a click, a drag) brings back a stroke where the caret no longer stands.
    m_view.drawLine(false, m_caretLine);
    m_view.snapshot();
    m_view.drawLine(true, m_caretLine);
}

int CodeBoxModel::lastTextLine() const
{
    for (int i = kLastIndex; i > 0; --i) {
        if (!line(i).isEmpty())
            return i;
    }
    return 0;
}

void CodeBoxModel::blink()
{
    m_blinkState = !m_blinkState;
    m_view.drawLine(m_blinkState, m_caretLine);
}

void CodeBoxModel::deselectAll()
{
    m_selected.fill(false);
    // The clean image holds no selection drawing, so copying it back removes every span drawn
    // since the last snapshot.
    m_view.restoreClean();
    m_view.refresh();
    m_view.startBlink();
}

// ---- mouse ----

void CodeBoxModel::mousePress(int button, float x, float y)
{
    // Only the left button clears the selection and sets an anchor; other buttons just move the
    // caret.
    if (button == 1)
        deselectAll();
    m_view.drawLine(false, m_caretLine);
    const int row = wholeRow(y, m_view.rowHeight());
    // A press above the text area leaves the caret where it was, though its stroke has just been
    // erased.
    if (row < 0)
        return;
    // Any line up to the last that holds text (or that Enter has reached) takes the caret.
    m_caretLine = std::min(row, std::max(m_lastLine, lastTextLine()));
    const int column = columnAt(line(m_caretLine), x, [this](const QString& s) { return m_view.textWidth(s); });
    // A click right of the text gives column 0 and puts the caret after the last character.
    m_caretColumn = column > 0 ? column : lineLength(m_caretLine) + 1;
    if (button == 1) {
        m_anchorColumn = m_caretColumn;
        m_anchorLine = m_caretLine;
        m_view.drawLine(false, m_caretLine);
        m_view.stopBlink();
    }
    // Zeroing the drag end lets mouseRelease tell a plain click from a drag.
    m_dragEndColumn = 0;
    m_dragEndLine = 0;
}

std::optional<DragSpans> CodeBoxModel::mouseMove(int button, float x, float y)
{
    // The anchor column stays 0 until a left press, so moves before any press do nothing.
    if (button != 1 || m_anchorColumn <= 0)
        return std::nullopt;
    const float h = m_view.rowHeight();
    DragSpans s;
    s.endColumn = columnAt(line(m_caretLine), x, [this](const QString& t) { return m_view.textWidth(t); });
    s.endLine = std::max(wholeRow(y, h), 0);
    if (s.endColumn == 0)
        s.endColumn = lineLength(s.endLine);
    const QString& anchorText = line(m_anchorLine);
    int xS = roundedWidth(anchorText.left(m_anchorColumn - 1));
    int xE = roundedWidth(line(s.endLine).left(s.endColumn));
    m_view.refresh();
    // When the end lies left of the start the two x values are swapped so the width stays
    // positive; within 2 pixels of the left edge the span starts at 0.
    if (xS > xE) {
        std::swap(xS, xE);
        if (x < 2)
            xS = 0;
    }
    int x3 = 0, x4 = 0;
    const bool downward = s.endLine > m_anchorLine;
    // Downward, the first span runs from the anchor to the end of the anchor line and the second
    // from x 0 to the end column; otherwise the second span has width 0.
    if (downward) {
        xS = roundedWidth(anchorText.left(m_anchorColumn - 1));
        xE = roundedWidth(anchorText);
        x4 = roundedWidth(line(s.endLine).left(s.endColumn));
    }
    s.firstX = xS + 1;
    s.firstWidth = xE - xS;
    s.secondX = x3 + 1;
    s.secondWidth = x4 - x3;
    s.firstY = vbRound(h * m_anchorLine);
    s.secondY = vbRound(h * s.endLine);
    s.wholeFrom = downward ? m_anchorLine + 1 : s.endLine + 1;
    s.wholeTo = downward ? s.endLine - 1 : m_anchorLine;

    // Erases the previous step's spans, so only the current drag is shown.
    m_view.restoreClean();
    for (int l = s.wholeFrom; l <= s.wholeTo; ++l) {
        m_selected[static_cast<size_t>(l)] = true;
        m_view.drawLine(false, l);
    }
    m_dragEndColumn = s.endColumn;
    m_dragEndLine = s.endLine;
    m_view.blendSelection(s.firstX, s.firstY, s.firstWidth);
    m_view.blendSelection(s.secondX, s.secondY, s.secondWidth);
    m_view.refresh();
    return s;
}

void CodeBoxModel::mouseRelease()
{
    // Both zero means mouseMove never ran since the press, so the caret resumes blinking; after a
    // drag it stays still.
    if (m_dragEndColumn == 0 && m_dragEndLine == 0)
        m_view.startBlink();
}

} // namespace codebox
