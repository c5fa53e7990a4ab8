#pragma once
// FlowShape: one node of the flowchart workspace.
//
// A node shows an outline of one of six kinds (Shape: 0 ellipse, 1 rectangle, 2 parallelogram,
// 3 diamond, 4 hexagon, 5 rectangle with two inner bars; see FlowShapeGeometry.h) and prints
// Title above Caption, centred. The widget is cut to its outline with a mask, so only the
// inside is painted and takes the mouse: a click outside the outline reaches the widget
// beneath (the workspace). The node is a light child widget (no native window).
//
// Drawing: everything goes into the node's retained surface (a Canvas). ShapeControl() clears
// and redraws the whole node and sets its mask; the host calls it after every change that
// should show. Some setters only print the captions over what is there (see each member);
// the font's setters redraw the node, so its texts never stand in two fonts at once.
// A node whose surface holds only what the node draws itself (outline, fill, captions) holds no
// pixels of its own: it keeps what its outline follows from and shows the outline's picture
// from a cache shared by all nodes and bounded in bytes (FlowShapeOutlines.h), with its
// captions painted over it (Canvas::showShared, Canvas::printLater). Its own pixels are made
// only when its surface is drawn on or read (hdc(), surface().image(), Point, PSet_, Circle_,
// PaintPicture, Cls, a background Picture): so a chart of a hundred thousand nodes, each of its
// own colour and size, holds about as many pictures as it shows.
// A change of Width or Height redraws the node (ShapeControl, then the captions once more)
// and then emits Resize.
//
// Place and size: Left, Top, Width and Height are the workspace's pixels as single-precision
// values (a node may be 110.05 pixels wide); the widget stands at the rounded values, and the
// outline is computed from the unrounded width and height. In a parent that is a FlowShapeHost
// the widget stands at the rounded place less the host's placeOrigin().
//
// Events are Qt signals named after the node's events, each with the node's index first (its
// control-array index: objectName "FlowShape1", property "index"). Mouse order: a
// click gives MouseDown, MouseUp, Click; a double-click then gives DblClick, MouseUp. X and Y
// are pixels from the node's top-left corner. Every property setter emits
// propertyChanged(name) for the host's property store.
//
// Setters named like QWidget's (setEnabled, setFont, setPalette) hide them on purpose: call
// them through a FlowShape pointer. Font() is the surface's own font object, which a host may
// change in place (no report, no printing; the next caption printing uses it).
// Font names: the node keeps the name it is given (FontName, setFontName, the stored
// "FontName") as it is, and its texts show in the family that name resolves to once for the
// whole program (FontFamilies.h): the name's own family when installed, else the default face.
//
// Lifecycle: construct, then either InitProperties (no stored state: ambient font, Shape 0,
// nothing drawn) or ReadProperties (draws the node). createTemplate() makes the main window's
// hidden template FlowShape1(0); loadElement() makes the next node from it, as a hidden copy
// (same place, size and stored properties).
#include "platform/Canvas.h"
#include "platform/PropertyBag.h"

#include <QEvent>
#include <QImage>
#include <QRectF>
#include <QWidget>
#include <memory>
#include <optional>

class ClickSequence;
class QMenu;
class QAction;
class QPainter;

// A widget that holds nodes at an offset: a node in it stands at its place less placeOrigin(),
// the holder's own top-left corner in the workspace. A layer that moves with a scroll is one, so
// that a scroll moves the layer once instead of each of its nodes. A node in any other widget
// stands at its place.
//
// A host also shows its nodes itself (see paintOn): Qt paints none of them, and a node tells
// its host what it would have asked Qt to repaint.
class FlowShapeHost
{
public:
    virtual QPoint placeOrigin() const = 0;
    // `area` (the node's own pixels) of `node` changed and is to be shown anew.
    virtual void showAnew(const QWidget& node, const QRect& area) = 0;
    // `node` is going: what it showed is to be shown anew.
    virtual void nodeLeaving(const QWidget& node) = 0;

protected:
    ~FlowShapeHost() = default;
};

class FlowShape : public QWidget
{
    Q_OBJECT
    // The control-array index, read by name as every control array's "index" is.
    Q_PROPERTY(int index READ Index WRITE setIndex)
public:
    static constexpr const char* kArrayName = "FlowShape1";
    static constexpr int kDesignWidth = 114, kDesignHeight = 43;  // pixels
    static constexpr QRectF kTemplateRect{219, 6, 71, 34};       // FlowShape1(0) in WorkSpace

    explicit FlowShape(QWidget* parent = nullptr);
    ~FlowShape() override;

    // ---- public members, in the node's order ----
    VbColor BackColor() const { return m_canvas.backColor(); }
    void setBackColor(VbColor color);                        // prints the captions
    VbColor ForeColor() const { return m_canvas.foreColor(); }
    void setForeColor(VbColor color);                        // outline pen and text; prints
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled);
    QFont& Font() { return m_canvas.font(); }
    const QFont& Font() const { return m_canvas.font(); }
    void setFont(const QFont& font);                         // redraws
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);                          // 1: one-pixel frame; prints
    void Refresh();                                          // shows the surface
    QString Caption() const { return m_caption; }
    void setCaption(const QString& text);                    // redraws the node (ShapeControl)
    QString Title() const { return m_title; }
    void setTitle(const QString& text);                      // prints over what is there
    bool FontBold() const { return m_canvas.font().bold(); }
    void setFontBold(bool on);                               // redraws
    bool FontItalic() const { return m_canvas.font().italic(); }
    void setFontItalic(bool on);                             // redraws
    QString ControlData() const { return m_controlData; }
    void setControlData(const QString& text);                // carried for the host; never drawn
    // The name as given; the family of Font() when a host changed it in place since.
    QString FontName() const;
    void setFontName(const QString& name);                   // redraws
    float FontSize() const { return static_cast<float>(m_canvas.font().pointSizeF()); }
    void setFontSize(float points);                          // redraws
    bool FontStrikethru() const { return m_canvas.font().strikeOut(); }
    void setFontStrikethru(bool on);                         // redraws
    bool FontTransparent() const { return m_canvas.fontTransparent(); }
    void setFontTransparent(bool on);                        // redraws
    bool FontUnderline() const { return m_canvas.font().underline(); }
    void setFontUnderline(bool on);                          // redraws
    QPaintDevice* hdc()                                      // the surface, to draw on
    {
        showAnew();
        return &m_canvas.image();
    }
    QWidget* hwnd() { return this; }
    void Cls();                                              // clear to BackColor
    float CurrentX() const { return m_canvas.currentX(); }
    void setCurrentX(float x);
    float CurrentY() const { return m_canvas.currentY(); }
    void setCurrentY(float y);
    void Circle_(float x, float y, float radius, VbColor color, float startPos, float endPos, float aspect);
    int DrawStyle() const { return m_canvas.drawStyle(); }
    void setDrawStyle(int style);                            // prints
    int DrawWidth() const { return m_canvas.drawWidth(); }
    void setDrawWidth(int width);
    int DrawMode() const { return m_canvas.drawMode(); }
    void setDrawMode(int mode);
    VbColor FillColor() const { return m_canvas.fillColor(); }
    void setFillColor(VbColor color);                        // fill of the outline; prints
    int FillStyle() const { return m_canvas.fillStyle(); }
    void setFillStyle(int style);                            // prints
    VbColor MaskColor() const { return m_maskColor; }
    void setMaskColor(VbColor color);                        // prints
    QImage MaskPicture() const { return m_maskPicture; }
    void setMaskPicture(const QImage& picture);              // prints
    QImage MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QImage& icon);                   // prints
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);                       // prints
    // Draws the picture on the surface (sizes and part optional, opcode a raster operation),
    // then prints the captions.
    void PaintPicture(const QImage& picture, float x1, float y1, std::optional<float> width1 = {},
                      std::optional<float> height1 = {}, std::optional<float> x2 = {},
                      std::optional<float> y2 = {}, std::optional<float> width2 = {},
                      std::optional<float> height2 = {}, std::optional<unsigned> opcode = {});
    QImage Palette() const { return m_palette; }
    void setPalette(const QImage& palette);                  // prints
    int PaletteMode() const { return m_paletteMode; }
    void setPaletteMode(int mode);                           // prints
    QImage Picture() const { return m_canvas.picture(); }
    void setPicture(const QImage& picture);                  // background picture; prints
    qint64 Point(float x, float y) const;                    // colour at a pixel, -1 outside
    // Shows the menu at (x, y) of the node (the pointer when omitted), without waiting.
    void PopupMenu(QMenu* menu, int flags = 0, std::optional<float> x = {}, std::optional<float> y = {},
                   QAction* defaultMenu = nullptr);
    // One point at the offset (x, y) from the current drawing position.
    void PSet_(float x, float y, VbColor color);
    float TextHeight(const QString& text) const { return m_canvas.textHeight(text); }
    float TextWidth(const QString& text) const { return m_canvas.textWidth(text); }
    int Shape() const { return m_shape; }
    // Stores the kind and redraws the node. A value outside the 16-bit range is refused
    // (false) and nothing changes.
    bool setShape(qint64 shape);
    // Clears the node, builds its outline, cuts the widget to it, draws it and prints the
    // captions. Kinds outside 0..5 draw no outline and keep the previous cut.
    void ShapeControl();

    // Drawing on hold, for a series of changes that ends in ShapeControl: while held (holds
    // nest), ShapeControl and the caption printing draw nothing and only note the cut the
    // outline would take; the last release runs ShapeControl once. That clears the whole
    // surface, so what was skipped would not have shown anyway.
    void holdDrawing() { ++m_drawingHeld; }
    void releaseDrawing();
    class DrawingHold
    {
    public:
        // `alreadyHeld`: take over a hold the node is in (from loadElement) instead of adding one.
        explicit DrawingHold(FlowShape* node, bool alreadyHeld = false) : m_node(node)
        {
            if (!alreadyHeld)
                m_node->holdDrawing();
        }
        ~DrawingHold() { m_node->releaseDrawing(); }
        DrawingHold(const DrawingHold&) = delete;
        DrawingHold& operator=(const DrawingHold&) = delete;

    private:
        FlowShape* m_node;
    };

    // ---- place and size in the workspace (pixels, single precision) ----
    float Left() const { return m_left; }
    float Top() const { return m_top; }
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    void setLeft(float left);
    void setTop(float top);
    bool setWidth(float width);    // negative sizes are refused (false)
    bool setHeight(float height);
    bool Move(float left, float top, std::optional<float> width = {}, std::optional<float> height = {});
    int Index() const;
    void setIndex(int index);
    // QWidget::raise(), without its search through every sibling when the node is already the
    // top one (a new node): then, as raise() does, it is only created and told of the change.
    void bringToFront();

    // The event a node sends itself (its event filters see it) when its outline, the part of
    // it that shows and takes clicks (its mask), has changed.
    static QEvent::Type outlineChangeEvent();

    // ---- persistence (the 30 keys, in order; see FlowShapeProperties.cpp) ----
    // `ambientFont` is the host's font: the default of the "Font" key.
    void InitProperties(const QFont& ambientFont);
    void ReadProperties(const PropertyBag& bag, const QFont& ambientFont);
    void WriteProperties(PropertyBag& bag, const QFont& ambientFont) const;
    // The stored properties of the main window's template node FlowShape1(0): BackColor
    // &HE0E0E0, ForeColor 0, font "MS Sans Serif" 8.25, CurrentY 24, DrawWidth 2, FillColor
    // &HFFFFFF, FillStyle 0; every other key at its default.
    static PropertyBag templateProperties(const QFont& ambientFont);
    // FlowShape1(0): hidden, at kTemplateRect in `workspace`, made from templateProperties().
    static FlowShape* createTemplate(QWidget* workspace, const QFont& ambientFont);
    // The next element: a hidden copy of `source` (same place, size and stored properties)
    // with the given index, a child of `parent` (null: of `source`'s parent). It has been drawn
    // for its size, unless `held`: then its drawing is on hold (holdDrawing) and the caller
    // releases it.
    static FlowShape* loadElement(const FlowShape& source, int index, const QFont& ambientFont,
                                  bool held = false, QWidget* parent = nullptr);
    // The same, with `source`'s stored properties already written out (WriteProperties with
    // the same ambient font): for loading many elements from one source.
    static FlowShape* loadElement(const FlowShape& source, const PropertyBag& sourceProperties,
                                  int index, const QFont& ambientFont, bool held = false,
                                  QWidget* parent = nullptr);

    // The retained drawing (tests, screenshots).
    const Canvas& surface() const { return m_canvas; }

    // Paints `area` of the node (its own pixels, the painter set to them) as its paint event
    // does, whatever its outline: for a host that shows its nodes itself.
    void paintOn(QPainter& painter, const QRect& area) const;

signals:
    void Click(int index);
    void DblClick(int index);
    void KeyDown(int index, int keyCode, int shift);
    void KeyPress(int index, int keyAscii);
    void KeyUp(int index, int keyCode, int shift);
    void MouseDown(int index, int button, int shift, float x, float y);
    void MouseMove(int index, int button, int shift, float x, float y);
    void MouseUp(int index, int button, int shift, float x, float y);
    // Declared for hosts; with its persistent drawing the node never needs to ask its host to
    // paint, so it is not raised.
    void Paint(int index);
    void Resize(int index);
    void propertyChanged(const QString& name);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // A node whose surface starts at `surfaceSize` instead of the design size (loadElement: a
    // copy takes its source's size, or none while its drawing is held, so that it never holds
    // pixels it does not use).
    FlowShape(QWidget* parent, QSize surfaceSize);
    void PrintCaptions();
    void reportChange(const char* name);
    void changed(const char* name, bool print);
    void fontChanged(const char* name);
    void applyGeometry(bool sizeChanged);
    void sizeChangedByWindowSystem();
    void cutTo(const QRegion& region);
    QPoint placeOrigin() const { return m_host ? m_host->placeOrigin() : QPoint(); }
    void drawOutline(double w, double h, QSize imageSize);
    // Takes `name` as the font's name and gives the surface's font the family it shows in.
    void nameFont(const QString& name);
    void updateCursor();
    // Asks for `area` (all of the node when null) to be shown anew: of the host, when it shows
    // the node, else of Qt.
    void showAnew(const QRect& area = QRect());

    Canvas m_canvas;
    int m_index = 0;
    int m_shape = 0;
    QString m_title;
    QString m_caption;
    QString m_controlData;
    QString m_fontName;     // as given (nameFont)
    QString m_shownFamily;  // the family it shows in, given to the surface's font
    int m_borderStyle = 0;
    VbColor m_maskColor = 0x8000000F;
    QImage m_maskPicture;
    QImage m_mouseIcon;
    int m_mousePointer = 0;
    QImage m_palette;
    int m_paletteMode = 3;
    float m_left = 0;
    float m_top = 0;
    float m_width = kDesignWidth;
    float m_height = kDesignHeight;
    bool m_settingGeometry = false;
    int m_drawingHeld = 0;
    struct Cut
    {
        int shape;
        double width, height;
    };
    std::optional<Cut> m_heldCut;  // the last cut skipped while drawing was held
    std::optional<Cut> m_cut;      // the outline last cut to, and its region
    QRegion m_cutRegion;
    QSize m_heldSurface;           // the largest size the surface was given while held
    ClickSequence& clicks();
    std::unique_ptr<ClickSequence> m_clicks;  // made by clicks()
    FlowShapeHost* m_host = nullptr;    // the parent, when it holds nodes at an offset
};
