// The code view's properties and its state in the host's property store.
#include "controls/CodeBox.h"
#include "controls/PropertyValues.h"

namespace pv = propertyvalues;

namespace {

// ReadProperties redraws only indexes below this count as it loads them. Higher lines are put into
// the model without a RedrawLine call.
constexpr int kLinesDrawnOnRead = 40;  // lines 0..39 are drawn as they are read

// Builds the per-line property key, e.g. index 7 gives "TextboxLine7". The same key is used for
// reading, for writing and as the name emitted by setTextboxLine, so the stored key and the
// reported name always match.
QString lineKey(int i) { return QStringLiteral("TextboxLine%1").arg(i); }

} // namespace

// ---- properties ----

void CodeBox::setBackColor(VbColor color)
{
    // Both the text area and the text buffer get the colour so the two surfaces share one
    // background. ReadProperties sets the same pair.
    m_textArea.setBackColor(color);
    m_textBuffer.setBackColor(color);
    emit propertyChanged(QStringLiteral("BackColor"));
}

void CodeBox::setBorderStyle(int style)
{
    // Only stored here; update() below schedules the repaint that shows it.
    m_borderStyle = style;
    emit propertyChanged(QStringLiteral("BorderStyle"));
    update();
}

void CodeBox::setCurrentX(float x)
{
    m_textArea.setCurrentX(x);
    emit propertyChanged(QStringLiteral("CurrentX"));
}

void CodeBox::setCurrentY(float y)
{
    m_textArea.setCurrentY(y);
    emit propertyChanged(QStringLiteral("CurrentY"));
}

void CodeBox::setDrawWidth(int width)
{
    m_textArea.setDrawWidth(width);
    emit propertyChanged(QStringLiteral("DrawWidth"));
}

void CodeBox::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    emit propertyChanged(QStringLiteral("Enabled"));
}

void CodeBox::setFont(const QFont& font)
{
    // Fonts go to the surfaces before fitRowHeights, so the row heights are measured with the new
    // font.
    setSurfaceFonts(font);
    fitRowHeights();
    emit propertyChanged(QStringLiteral("Font"));
}

void CodeBox::setForeColor(VbColor color)
{
    m_textArea.setForeColor(color);
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void CodeBox::setInterval(int milliseconds)
{
    // The raw value is kept and written back by WriteProperties even when it is negative. Zero or
    // less stops the timer; a positive value restarts it with that period, e.g. 250 fires every
    // 250 ms.
    m_interval = milliseconds;
    if (milliseconds <= 0)
        m_timer.stop();
    else
        m_timer.start(milliseconds);
    emit propertyChanged(QStringLiteral("Interval"));
}

void CodeBox::setMouseIcon(const QImage& icon)
{
    m_mouseIcon = icon;
    // applyCursor runs after the field changes so the cursor follows the new icon.
    applyCursor();
    emit propertyChanged(QStringLiteral("MouseIcon"));
}

void CodeBox::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    applyCursor();
    emit propertyChanged(QStringLiteral("MousePointer"));
}

void CodeBox::setToolTipText(const QString& text)
{
    setToolTip(text);
    emit propertyChanged(QStringLiteral("ToolTipText"));
}

void CodeBox::setKeywords(const QString& list)
{
    m_model.setKeywords(list);
    emit propertyChanged(QStringLiteral("Keywords"));
}

void CodeBox::setKeywordColor(VbColor color)
{
    m_keywordColor = color;
    emit propertyChanged(QStringLiteral("KeywordColor"));
}

void CodeBox::setCommentColor(VbColor color)
{
    m_commentColor = color;
    emit propertyChanged(QStringLiteral("CommentColor"));
}

QString CodeBox::TextboxLine(int index) const
{
    // An index the model does not accept reads as an empty string instead of reaching
    // m_model.line.
    return codebox::CodeBoxModel::isLineIndex(index) ? m_model.line(index) : QString();
}

bool CodeBox::setTextboxLine(int index, const QString& text)
{
    // A line the model refuses is left as it was: no redraw, no snapshot, no propertyChanged, and
    // the caller gets false.
    if (!m_model.setLineText(index, text))
        return false;
    RedrawLine(false, index);
    snapshot();  // erasing a selection later keeps the new text
    emit propertyChanged(lineKey(index));
    return true;
}

void CodeBox::setCurrent_Line(int line)
{
    m_model.setCaretLine(line);
    emit propertyChanged(QStringLiteral("Current_Line"));
}

void CodeBox::setTop_Line(int line)
{
    m_topLine = line;
    emit propertyChanged(QStringLiteral("Top_Line"));
}

void CodeBox::setNumber_of_Lines(int count)
{
    m_numberOfLines = count;
    emit propertyChanged(QStringLiteral("Number_of_Lines"));
}

bool CodeBox::LineSyntaxHilight(int lineNo, int hilightType)
{
    // A refused line number or marker returns false before anything is drawn. Otherwise the line
    // is redrawn first and Refresh then shows it.
    if (!m_model.setMarker(lineNo, hilightType))
        return false;
    RedrawLine(false, lineNo);
    Refresh();
    return true;
}

// ---- persistence ----

void CodeBox::InitProperties()
{
    // Only the keywords, the two colours and the two line counters are reset here; every other
    // property keeps its current value.
    m_model.setKeywords(codebox::defaultKeywords());
    m_keywordColor = 0;
    m_commentColor = 0;
    m_topLine = 0;
    m_numberOfLines = 0;
}

void CodeBox::ReadProperties(const PropertyBag& bag, const QFont& ambientFont)
{
    // Each default passed here is the same one WriteProperties passes for that key, so a key
    // missing from the bag comes back as the value it had when it was written as the default.
    const VbColor back = pv::toColor(bag.read(QStringLiteral("BackColor"), pv::color(kDefaultBackColor)));
    m_textArea.setBackColor(back);
    m_textBuffer.setBackColor(back);
    m_borderStyle = bag.read(QStringLiteral("BorderStyle"), 0).toInt();
    m_textArea.setCurrentX(bag.read(QStringLiteral("CurrentX"), pv::single(0)).toFloat());
    m_textArea.setCurrentY(bag.read(QStringLiteral("CurrentY"), pv::single(0)).toFloat());
    m_textArea.setDrawWidth(bag.read(QStringLiteral("DrawWidth"), 1).toInt());
    QWidget::setEnabled(bag.read(QStringLiteral("Enabled"), true).toBool());
    // The surfaces are set directly instead of through setFont, so reading emits no
    // propertyChanged for the font. setMouseIcon below is the one setter used here that does emit.
    setSurfaceFonts(pv::toFont(bag.read(QStringLiteral("Font"), pv::font(ambientFont))));
    m_textArea.setForeColor(pv::toColor(bag.read(QStringLiteral("ForeColor"), pv::color(kDefaultForeColor))));
    m_interval = bag.read(QStringLiteral("Interval"), 0).toInt();
    // Reading sets the timer's period, turning a negative stored Interval into 0, and stops the
    // timer for 0 or less. It never calls start.
    m_timer.setInterval(std::max(m_interval, 0));
    if (m_interval <= 0)
        m_timer.stop();
    setMouseIcon(pv::toPicture(bag.read(QStringLiteral("MouseIcon"), pv::picture(QImage()))));
    m_mousePointer = bag.read(QStringLiteral("MousePointer"), kDefaultMousePointer).toInt();
    applyCursor();
    setToolTip(bag.read(QStringLiteral("ToolTipText"), QString()).toString());
    m_model.setKeywords(bag.read(QStringLiteral("Keywords"), codebox::defaultKeywords()).toString());
    m_keywordColor = pv::toColor(bag.read(QStringLiteral("KeywordColor"), pv::color(0)));
    m_commentColor = pv::toColor(bag.read(QStringLiteral("CommentColor"), pv::color(0)));
    // The keyword table is built only after the keywords are read, and before any line is loaded
    // or drawn.
    m_model.buildKeywordTable();

    // The row height the lines are drawn at follows the font just read.
    fitRowHeights();
    for (int i = 0; i <= codebox::kLastIndex; ++i) {
        // A key missing from the bag reads as an empty string, so every index is overwritten.
        // Lines absent from the store are cleared, not kept.
        m_model.setLineText(i, bag.read(lineKey(i), QString()).toString());
        if (i < kLinesDrawnOnRead)
            RedrawLine(false, i);
    }
    // The caret is reset and the row heights fitted again before the snapshot, so the snapshot
    // holds the text that was just loaded.
    m_model.setCaret(0, 1);
    fitRowHeights();
    snapshot();
    m_model.setLastLine(codebox::kLastLineAfterRead);
    // The stored caret line is applied after setCaret(0, 1), so it replaces the line that call
    // set.
    m_model.setCaretLine(bag.read(QStringLiteral("Current_Line"), 0).toInt());
    m_topLine = bag.read(QStringLiteral("Top_Line"), 0).toInt();
    m_numberOfLines = bag.read(QStringLiteral("Number_of_Lines"), 0).toInt();
    // Keys are marked ready last, after every line, the caret and the counters are in place.
    m_model.setKeysReady(true);
}

void CodeBox::WriteProperties(PropertyBag& bag, const QFont& ambientFont) const
{
    // The keys follow the order ReadProperties reads them in, each with the same default.
    bag.write(QStringLiteral("BackColor"), pv::color(BackColor()), pv::color(kDefaultBackColor));
    bag.write(QStringLiteral("BorderStyle"), m_borderStyle, 0);
    bag.write(QStringLiteral("CurrentX"), pv::single(CurrentX()), pv::single(0));
    bag.write(QStringLiteral("CurrentY"), pv::single(CurrentY()), pv::single(0));
    bag.write(QStringLiteral("DrawWidth"), DrawWidth(), 1);
    bag.write(QStringLiteral("Enabled"), isEnabled(), true);
    // The font is taken from the line buffer. A font equal to the host's ambient font matches the
    // default, and reading then falls back to whatever the host's font is at that time.
    bag.write(QStringLiteral("Font"), pv::font(m_lineBuffer.font()), pv::font(ambientFont));
    bag.write(QStringLiteral("ForeColor"), pv::color(ForeColor()), pv::color(kDefaultForeColor));
    bag.write(QStringLiteral("Interval"), m_interval, 0);
    bag.write(QStringLiteral("MouseIcon"), pv::picture(m_mouseIcon), pv::picture(QImage()));
    bag.write(QStringLiteral("MousePointer"), m_mousePointer, kDefaultMousePointer);
    bag.write(QStringLiteral("ToolTipText"), toolTip(), QString());
    bag.write(QStringLiteral("Keywords"), Keywords(), codebox::defaultKeywords());
    bag.write(QStringLiteral("KeywordColor"), pv::color(m_keywordColor), pv::color(0));
    bag.write(QStringLiteral("CommentColor"), pv::color(m_commentColor), pv::color(0));
    // Every line that holds text is kept (an empty line is the default and is not stored).
    for (int i = 0; i <= codebox::kLastIndex; ++i)
        bag.write(lineKey(i), m_model.line(i), QString());
    // Current_Line is read through its getter, while the two counters below are written from their
    // fields.
    bag.write(QStringLiteral("Current_Line"), Current_Line(), 0);
    bag.write(QStringLiteral("Top_Line"), m_topLine, 0);
    bag.write(QStringLiteral("Number_of_Lines"), m_numberOfLines, 0);
}
