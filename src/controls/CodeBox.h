#pragma once
// CodeBox: a line-oriented code view. It holds up to 1001 lines (0..1000) and shows line i in
// row i of one text area (there is no scrolling): keyword-list words in blue, a blinking caret,
// editing keys, a mouse caret and drag selection.
//
// Four retained images make it up: the text area (what the widget shows), a clean copy of it
// without selection drawing (a selection is erased by copying it back), a one-row line buffer
// in which each line is composed before it is copied into its row, and the selector, whose
// colour the selection highlight is blended from. The text, caret and key/mouse logic live in
// codebox::CodeBoxModel (CodeBoxModel.h); this class draws and raises events.
//
// Events are Qt signals named after the control's events; every property setter emits
// propertyChanged(name) for the host's property store. Units are pixels; the control's own
// size converts at 15 twips per pixel.
#include "controls/CodeBoxModel.h"
#include "platform/Canvas.h"
#include "platform/PropertyBag.h"

#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <memory>

class ClickSequence;
class QMenu;

class CodeBox : public QWidget, private codebox::CodeBoxView
{
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 533, kDesignHeight = 376;       // pixels
    static constexpr int kSelectorWidth = 442, kSelectorHeight = 15;    // 6630 x 225 twips
    static constexpr int kDefaultBlinkMs = 400;
    static constexpr VbColor kDefaultBackColor = 0x80000005;  // window background
    static constexpr VbColor kDefaultForeColor = 0x80000012;  // button text
    static constexpr int kDefaultMousePointer = 3;            // I-beam

    explicit CodeBox(QWidget* parent = nullptr);
    ~CodeBox() override;

    // ---- public members, in the control's order ----
    // Lays (cropX, cropY, cropW, cropH) of `source` over (x, y, width, height) of
    // `destination` with the constant alpha level / 255. False when it fails: a level whose
    // blend parameter (level * 65536) leaves the 32-bit range, or a crop outside the source.
    static bool Alpha_Blend(Canvas& destination, const QImage& source, int x, int y, int cropX, int cropY,
                            int cropW, int cropH, int width, int height, qint64 transparancyLevel);
    // Composes line lLine (-1: the caret line) with the caret in phase blinkSt and copies it
    // into its row.
    void RedrawLine(bool blinkSt, int lLine);
    static int CountChars(const QString& string1, const QString& charac) { return codebox::countChars(string1, charac); }
    bool IsKeyword(const QString& word) const { return m_model.isKeyword(word); }
    void CopyBufferToTextbox(int lLine);
    VbColor BackColor() const { return m_textArea.backColor(); }
    void setBackColor(VbColor color);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    void Cls();
    float CurrentX() const { return m_textArea.currentX(); }
    void setCurrentX(float x);
    float CurrentY() const { return m_textArea.currentY(); }
    void setCurrentY(float y);
    int DrawWidth() const { return m_textArea.drawWidth(); }
    void setDrawWidth(int width);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled);
    const QFont& Font() const { return m_lineBuffer.font(); }
    void setFont(const QFont& font);
    VbColor ForeColor() const { return m_textArea.foreColor(); }
    void setForeColor(VbColor color);
    QImage* hdc() { return &m_textArea.image(); }
    QWidget* hwnd() { return this; }
    int Interval() const { return m_interval; }
    void setInterval(int milliseconds);  // 0 stops the blinking
    void Line(float x1, float y1, float x2, float y2, std::optional<VbColor> color = {});
    const QImage& MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QImage& icon);
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    void PaintPicture(const QImage& picture, float x1, float y1, std::optional<float> width1 = {},
                      std::optional<float> height1 = {}, std::optional<float> x2 = {},
                      std::optional<float> y2 = {}, std::optional<float> width2 = {},
                      std::optional<float> height2 = {}, std::optional<unsigned> opcode = {});
    qint64 Point(float x, float y) const { return m_textArea.point(QPointF(x, y)); }
    void PopupMenu(QMenu* menu, int flags = 0, std::optional<float> x = {}, std::optional<float> y = {},
                   QAction* defaultMenu = nullptr);
    void PSet_(float x, float y, std::optional<VbColor> color = {});
    void Refresh();
    float TextHeight(const QString& text) const { return m_lineBuffer.textHeight(text); }
    float TextWidth(const QString& text) const { return m_lineBuffer.textWidth(text); }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text);
    void DrawBlinkingLine(bool lVisible, bool cSelection);
    const QString& Keywords() const { return m_model.keywords(); }
    void setKeywords(const QString& list);  // stored only: the colouring follows at the next read
    VbColor KeywordColor() const { return m_keywordColor; }
    void setKeywordColor(VbColor color);
    VbColor CommentColor() const { return m_commentColor; }
    void setCommentColor(VbColor color);
    // Indices 0..1000; outside them reads "" and a set is refused (false), nothing changes.
    QString TextboxLine(int index) const;
    bool setTextboxLine(int index, const QString& text);
    void DeselectAll() { m_model.deselectAll(); }
    static VbColor BlendColors(VbColor color1, VbColor color2, int strength, int brightness)
    {
        return codebox::blendColors(color1, color2, strength, brightness);
    }
    int Current_Line() const { return m_model.caretLine(); }
    void setCurrent_Line(int line);  // kept within 0..1000; no drawing, no event
    int Top_Line() const { return m_topLine; }
    void setTop_Line(int line);
    int Number_of_Lines() const { return m_numberOfLines; }
    void setNumber_of_Lines(int count);
    // Sets line lineNo's marker (0 none, 1..3 a colour scheme) and redraws it. False for a
    // line outside 0..1000 (nothing changes).
    bool LineSyntaxHilight(int lineNo, int hilightType);

    // ---- persistence in the host's property store ----
    // Keys in order: BackColor, BorderStyle, CurrentX, CurrentY, DrawWidth, Enabled, Font,
    // ForeColor, Interval, MouseIcon, MousePointer, ToolTipText, Keywords, KeywordColor,
    // CommentColor, TextboxLine0..TextboxLine1000, Current_Line, Top_Line, Number_of_Lines.
    // `ambientFont` is the host's font, the default of "Font". Every non-empty line is kept.
    void InitProperties();
    void ReadProperties(const PropertyBag& bag, const QFont& ambientFont);
    void WriteProperties(PropertyBag& bag, const QFont& ambientFont) const;

    // ---- state, for the host and tests ----
    const codebox::CodeBoxModel& model() const { return m_model; }
    const Canvas& textArea() const { return m_textArea; }
    const Canvas& cleanBuffer() const { return m_textBuffer; }
    const Canvas& lineBuffer() const { return m_lineBuffer; }
    const Canvas& selector() const { return m_selector; }
    QSize selectorSize() const { return m_selectorSize; }
    bool blinking() const { return m_timer.isActive(); }
    int rowHeightPixels() const { return static_cast<int>(rowHeight()); }
    int VisibleRows() const { return visibleRows(); }
    // Runs one blink tick (the timer's handler).
    void blinkTick() { m_model.blink(); }
    // The rows the text area drew since the last call (for tests and the benchmark).
    QRegion takeDrawnRegion();

signals:
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void Resize();
    void LineChanged(int previewsLine, int newLine);
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // codebox::CodeBoxView
    void drawLine(bool caretShown, int line) override { RedrawLine(caretShown, line); }
    void restoreClean() override;
    void snapshot() override;
    void refresh() override {}
    void startBlink() override;
    void stopBlink() override { m_timer.stop(); }
    void blendSelection(int x, int y, int width) override;
    void raiseLineChanged(int previousLine, int newLine) override { emit LineChanged(previousLine, newLine); }
    void markChanged(const QString& property) override { emit propertyChanged(property); }
    int visibleRows() const override;
    float rowHeight() const override;
    float textWidth(const QString& text) const override { return m_lineBuffer.textWidth(text); }

    void setSurfaceFonts(const QFont& font);
    void syncSurfaces();
    void fitRowHeights();
    void drewOnArea(const QRect& rect);
    VbColor selectedBackColor() const;
    void applyCursor();
    void connectClicks();

    codebox::CodeBoxModel m_model;
    Canvas m_textArea;    // PicTextArea
    Canvas m_textBuffer;  // picTextBuffer
    Canvas m_lineBuffer;  // LineBuffer
    Canvas m_selector;    // Selector
    QSize m_selectorSize{kSelectorWidth, kSelectorHeight};
    QTimer m_timer;       // Timer1
    int m_interval = kDefaultBlinkMs;
    int m_borderStyle = 0;
    int m_mousePointer = kDefaultMousePointer;
    QImage m_mouseIcon;
    VbColor m_keywordColor = 0;
    VbColor m_commentColor = 0;
    int m_topLine = 0;
    int m_numberOfLines = 0;
    int m_drawnWidth = 0;  // pixels of the line buffer the last RedrawLine drew words into
    QRect m_areaDirty;    // where the text area differs from the clean copy (may)
    QRegion m_drawnRegion;
    std::unique_ptr<ClickSequence> m_clicks;
};
