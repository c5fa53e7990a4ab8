#pragma once
// CoolerBar: a toolbar of image buttons cut from one horizontal image strip.
//
// Each button's image comes from the strip (ButtonImages) through a prepared bitmap of three
// bands (colour, grey, mask; see AdvBitmap.h). At rest every button is drawn over the bar's
// background, in grey when Style is 1 and in colour otherwise. Moving the pointer over a
// button draws its hover look; holding a mouse button draws its pressed look (Style 1: the
// colour image shifted up-left or down-right inside a raised or sunken frame; other styles:
// the colour image tinted with SelectionColor inside an outline). A disabled button keeps its
// rest look and reports -2. When the pointer leaves, the bar goes back to rest and MouseOut is
// raised once.
//
// Events are Qt signals named after the control's events; Click, DblClick and the mouse events
// carry the current button: the button found by the last pointer move (0 before any move; -2
// past the last button or on a disabled button), counted from 0 at the start of the bar.
// Every property setter emits propertyChanged(name) for the host's property store.
//
// Setters named like QWidget's (setEnabled, setFont, setStyle) hide them on purpose: call them
// through a CoolerBar pointer. The main window's two bars come from MainToolbars.h.
#include "controls/CoolerBarLayout.h"
#include "platform/Canvas.h"
#include "platform/PropertyBag.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

class ClickSequence;

class CoolerBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 198, kDesignHeight = 45;  // pixels
    static constexpr VbColor kDefaultMaskColor = 0xFF00FF;        // magenta
    static constexpr VbColor kDefaultSelectionColor = 0xFF5522;
    static constexpr int kLeavePollMs = 3;

    explicit CoolerBar(QWidget* parent = nullptr);
    ~CoolerBar() override;

    // Public members, in the control's order.
    VbColor BackColor() const { return m_canvas.backColor(); }
    void setBackColor(VbColor color);  // then back to rest
    VbColor ForeColor() const { return m_canvas.foreColor(); }
    void setForeColor(VbColor color);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled);
    QFont& Font() { return m_canvas.font(); }  // the bar draws no text
    void setFont(const QFont& font);
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int style);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);  // 1 draws a one-pixel frame around the bar
    // Indices -2 to 100; outside them reads false and a set is refused (false). Not stored,
    // not reported, no redraw.
    bool ButtonDisabled(int index) const { return m_disabled.get(index); }
    bool setButtonDisabled(int index, bool disabled) { return m_disabled.set(index, disabled); }
    void Refresh();
    int ButtonHeight() const { return m_buttonHeight; }
    void setButtonHeight(int pixels);
    int ButtonWidth() const { return m_buttonWidth; }
    void setButtonWidth(int pixels);
    // The image strip. Setting it prepares the bands with MaskColor and makes the buttons
    // square (ButtonWidth = ButtonHeight = strip height).
    const QImage& ButtonImages() const { return m_strip; }
    void setButtonImages(const QImage& strip);
    // 0: a row; any other value up to 255: a column. A changed value swaps the bar's width and
    // height. Values outside 0..255 are refused (false) before anything changes.
    int Align() const { return m_align; }
    bool setAlign(qint64 align);
    // Rebuilds the prepared bitmap from the strip for the given mask colour.
    void MakeAdvBitmap(int maskRed, int maskGreen, int maskBlue);
    VbColor MaskColor() const { return m_maskColor; }
    void setMaskColor(VbColor color);
    int Style() const { return m_style; }
    void setStyle(int style);  // 1 grey buttons at rest; any other value colour
    const QImage& Picture() const { return m_canvas.picture(); }
    void setPicture(const QImage& picture);  // the bar's background picture
    VbColor SelectionColor() const { return m_selectionColor; }
    void setSelectionColor(VbColor color);
    int Margin() const { return m_margin; }
    void setMargin(int pixels);
    QPaintDevice* hdc() { return &m_canvas.image(); }
    QWidget* hwnd() { return this; }
    void PaintPicture(const QImage& picture, float x1, float y1, std::optional<float> width1 = {},
                      std::optional<float> height1 = {}, std::optional<float> x2 = {},
                      std::optional<float> y2 = {}, std::optional<float> width2 = {},
                      std::optional<float> height2 = {}, std::optional<unsigned> opcode = {});

    // Persistence in the host's property store (keys in reading order: BackColor, ForeColor,
    // Enabled, Font, BackStyle, BorderStyle, ButtonHeight, ButtonWidth, ButtonImages,
    // MaskColor, PTmp, Style, Picture, Align, SelectionColor, Margin). `ambientFont` is the
    // host's font, the default of "Font". Reading takes the prepared bitmap ("PTmp") as
    // stored; it never rebuilds it.
    void InitProperties(const QFont& ambientFont);
    void ReadProperties(const PropertyBag& bag, const QFont& ambientFont);
    void WriteProperties(PropertyBag& bag, const QFont& ambientFont) const;

    // State, for the host and tests.
    int CurrentButton() const { return m_tracker.currentButton(); }
    bool Hovering() const { return m_tracker.hovering(); }
    const QImage& PreparedBitmap() const { return m_prepared; }
    const Canvas& surface() const { return m_canvas; }
    coolerbar::BarGeometry barGeometry() const;
    // "Is the pointer over this bar (and not over a window lying on it)?" Tests inject it.
    void setMouseOverProbe(std::function<bool()> probe) { m_mouseOverProbe = std::move(probe); }
    // One pass of the leave poll (run by the 3 ms timer and when the pointer leaves).
    void pollLeave();
    // A pointer move with its button mask (1 left, 2 right, 4 middle), shift mask (1 Shift,
    // 2 Ctrl, 4 Alt) and position in the bar (run by mouse moves and presses).
    void pointerMove(int button, int shift, float x, float y);

signals:
    void AlignmentChanged(int newAlignment);  // declared only, never raised
    void MouseOut();
    void Click(int buttonIndex);
    void DblClick(int buttonIndex);
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int buttonIndex, int button, int shift, float x, float y);
    void MouseMove(int buttonIndex, int button, int shift, float x, float y);
    void MouseUp(int buttonIndex, int button, int shift, float x, float y);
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
    void leaveEvent(QEvent* event) override;

private:
    enum class Look { Hover, Pressed };
    void RedrawButtons();
    void drawAtRest(int i);
    void drawLook(const coolerbar::Located& where, Look look);
    void sizeSelection();
    void prepareWidth();
    bool isMouseOver() const;

    Canvas m_canvas;
    QImage m_strip;     // the image strip (the hidden picture S)
    QImage m_prepared;  // the three bands (the hidden picture D)
    QImage m_selection; // SelectionColor swatch, (ButtonWidth + Margin) x (ButtonHeight + Margin)
    VbColor m_selectionColor = kDefaultSelectionColor;
    VbColor m_maskColor = kDefaultMaskColor;
    int m_margin = 8;
    int m_align = 0;
    int m_style = 0;
    int m_buttonHeight = 32;
    int m_buttonWidth = 32;
    int m_backStyle = 1;
    int m_borderStyle = 0;
    coolerbar::DisabledTable m_disabled;
    coolerbar::Tracker m_tracker;
    QTimer m_leaveTimer;
    std::function<bool()> m_mouseOverProbe;
    std::unique_ptr<ClickSequence> m_clicks;
};
