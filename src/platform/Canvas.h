#pragma once
// The retained drawing surface of picture boxes and user controls: everything drawn stays in
// the image until it is cleared (persistent drawing), and a widget shows it by painting image()
// in its paintEvent. The surface keeps the drawing state those controls expose: colours, pen
// (DrawWidth, DrawStyle, DrawMode), fill (FillColor, FillStyle), the print position
// (CurrentX, CurrentY), the font and its transparency, and a background picture.
//
// Coordinates are pixels from the top-left corner (scale mode pixels); positions may be
// fractional, as the controls' single-precision values are. Nothing here repaints a widget:
// the owner calls update() after drawing.
#include "platform/VbColor.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <QPointF>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

class Canvas
{
public:
    // FillStyle values: 0 solid, 1 transparent, 2 horizontal, 3 vertical, 4 upward diagonal,
    // 5 downward diagonal, 6 cross, 7 diagonal cross.
    static constexpr int kFillSolid = 0, kFillTransparent = 1;
    // DrawStyle values: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 transparent,
    // 6 inside solid. DrawMode 13 is copy pen (the normal mode).
    static constexpr int kDrawModeCopyPen = 13;

    // Block-transfer operations (raster operation codes of PaintPicture's Opcode).
    enum class RasterOp : unsigned {
        SrcCopy = 0x00CC0020,
        SrcPaint = 0x00EE0086,   // OR
        SrcAnd = 0x008800C6,     // AND
        SrcInvert = 0x00660046,  // XOR
        SrcErase = 0x00440328,   // source AND NOT destination
        NotSrcCopy = 0x00330008,
        NotSrcErase = 0x001100A6,  // NOT (source OR destination)
        DstInvert = 0x00550009,
        Blackness = 0x00000042,
        Whiteness = 0x00FF0062,
    };
    // The operation for an opcode value; unknown codes copy.
    static RasterOp rasterOpFromCode(unsigned code);

    explicit Canvas(QSize size = QSize(0, 0));

    // The drawing area. Growing keeps what is drawn and fills the new part with BackColor;
    // shrinking keeps the retained image, so drawing beyond the new size shows again when the
    // area grows back.
    void setSize(QSize size);
    QSize size() const { return m_size; }
    // The retained image, with any text waiting from printLater drawn into it first.
    const QImage& image() const
    {
        drawPendingText();
        return m_image;
    }
    QImage& image()
    {
        drawPendingText();
        return m_image;
    }
    // The retained image's size, whether the surface holds it or stands for it (showShared).
    QSize imageSize() const { return m_shared ? m_sharedSize : m_image.size(); }
    // Whether the surface holds an image (its own, or one it shares with surfaces alike until
    // one of them draws), as against none or pixels kept elsewhere (showShared).
    bool holdsImage() const { return !m_image.isNull(); }
    // Whether the retained image, if the surface holds one, is of the kind the surface makes
    // (32-bit RGB at 96 dpi).
    bool holdsMadeImage() const;

    // Pixels kept outside the surface, given again on each call (from a cache that many
    // surfaces share): 32-bit RGB at 96 dpi, or a null image when there is no memory for them.
    class SharedPixels
    {
    public:
        virtual ~SharedPixels() = default;
        virtual QImage pixels() const = 0;
    };
    // The surface takes `size` and stands for the pixels `source` gives, an image of
    // `imageSize` (at least `size`), as its retained image, holding no pixels of its own: text
    // waiting from printLater is dropped (as by Cls), the drawing state is kept. paint() shows
    // those pixels, with the text printed later over them; the first use that draws on the
    // surface or reads it (image(), point(), any drawing, growing it) takes them as its own
    // image first.
    void showShared(std::shared_ptr<const SharedPixels> source, QSize size, QSize imageSize);
    // Shows the surface: draws the retained image at (0, 0) of a widget's painter, with any
    // text waiting from printLater over it as it will be drawn into it (the image itself is
    // left as it is).
    void paint(QPainter& painter, const QRect& clip) const { paint(painter, QRegion(clip)); }
    // The same for the part `shown` (a paint event's region): a line of that text that falls
    // wholly outside it is not drawn at all.
    void paint(QPainter& painter, const QRegion& shown) const;

    // Colours (&H00BBGGRR or system colours). Setting BackColor does not erase the drawing;
    // the next Cls fills with it.
    VbColor backColor() const { return m_backColor; }
    void setBackColor(VbColor c) { m_backColor = c; }
    VbColor foreColor() const { return m_foreColor; }
    void setForeColor(VbColor c) { m_foreColor = c; }
    VbColor fillColor() const { return m_fillColor; }
    void setFillColor(VbColor c) { m_fillColor = c; }
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int s) { m_fillStyle = s; }
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int w) { m_drawWidth = w < 1 ? 1 : w; }
    int drawStyle() const { return m_drawStyle; }
    void setDrawStyle(int s) { m_drawStyle = s; }
    int drawMode() const { return m_drawMode; }
    void setDrawMode(int m) { m_drawMode = m; }

    // The print and drawing position.
    float currentX() const { return m_currentX; }
    float currentY() const { return m_currentY; }
    void setCurrentX(float x) { m_currentX = x; }
    void setCurrentY(float y) { m_currentY = y; }

    // The surface's own font object: a caller may change it in place.
    QFont& font() { return m_font; }
    const QFont& font() const { return m_font; }
    void setFont(const QFont& f) { m_font = f; }
    bool fontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool t) { m_fontTransparent = t; }

    // Background picture, drawn at (0, 0) by every Cls.
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& p) { m_picture = p; }

    // Drawing operations. An omitted colour means ForeColor.
    // Cls: fill with BackColor, draw the background picture, print position to (0, 0).
    void cls();
    // Line from `from` to `to`; the end point itself is left out, as the system's line does.
    // The position moves to `to`.
    void line(QPointF from, QPointF to, std::optional<VbColor> color = {});
    // Line with B (box outline, corners included, filled with FillColor in FillStyle) or with
    // BF (box filled with the line colour). The position moves to `to`.
    void box(QPointF from, QPointF to, std::optional<VbColor> color = {}, bool filledWithColor = false);
    // Circle, ellipse or arc: with aspect below 1 the horizontal radius is `radius` and the
    // vertical radius * aspect; with aspect 1 or more the vertical radius is `radius` and the
    // horizontal radius / aspect. Angles in radians counter-clockwise from 3 o'clock; equal
    // start and end draw the full ellipse (filled by FillColor/FillStyle); a negative angle
    // also draws the radius to it. The position moves to the centre.
    void circle(QPointF centre, double radius, std::optional<VbColor> color = {}, double start = 0,
                double end = 0, double aspect = 1.0);
    // One point (a dot of DrawWidth pixels); the position moves to it.
    void pset(QPointF at, std::optional<VbColor> color = {});
    // The colour at a pixel (positions rounded), -1 outside the surface.
    qint64 point(QPointF at) const;
    // Polygon with the current pen and fill (winding rule), vertices in whole pixels.
    void polygon(const QPolygon& vertices);
    // Prints text at the print position in ForeColor and the font (on BackColor when the font
    // is not transparent). With newLine the position goes to the start of the next line
    // (x 0, one text height lower); otherwise it moves right by the text's width. Line breaks
    // inside the text start new lines at x 0.
    void print(const QString& text, bool newLine = true);
    // The same print, drawn later: the print position moves at once, and the pixels are drawn
    // when the surface is next used (image(), paint(), point() or any drawing), with the font
    // and colours in force now. Cls drops what still waits, as it would cover it anyway. For
    // many surfaces that are drawn long before they are shown, or never.
    void printLater(const QString& text, bool newLine = true);
    // Drops the text printLater still holds, for a caller about to cover the whole surface
    // (as Cls does): text drawn only to be covered is never shaped.
    void dropPendingText() { m_pendingText.clear(); }
    // Measurements in the current font, pixels: the widest line; one line's height times the
    // number of lines (an empty text is one line).
    float textWidth(const QString& text) const;
    float textHeight(const QString& text) const;
    // Both at once, the text walked once.
    QSizeF textSize(const QString& text) const;
    // A text of more than `characters` characters (all its lines together) is laid out only
    // where this surface can show it: its widths come from each character's own advance
    // (textadvances, without kerning) and only the lines and characters that fall on the
    // surface are shaped and drawn. Negative (the default): every text is shaped whole.
    void setLayoutLimit(int characters) { m_layoutLimit = characters; }

    // Block transfer of `size` pixels from `source` at `sourceAt` to `destination`, combined
    // by `op`. Parts outside either image are left out.
    void bitBlt(QPoint destination, QSize size, const QImage& source, QPoint sourceAt,
                RasterOp op = RasterOp::SrcCopy);
    // Lays the source rectangle over the destination rectangle with a constant opacity
    // alpha / 255. Like the system call it draws nothing (and returns false) when the source
    // rectangle does not lie inside the source image or the sizes are not positive.
    bool alphaBlendConst(QRect destination, const QImage& source, QRect sourceRect, int alpha);
    // PaintPicture: draws `picture` (or the part at x2, y2 of size w2 x h2) at (x1, y1),
    // stretched to w1 x h1 when given (negative sizes flip), combined by the opcode.
    void paintPicture(const QImage& picture, float x1, float y1, std::optional<float> width1 = {},
                      std::optional<float> height1 = {}, std::optional<float> x2 = {},
                      std::optional<float> y2 = {}, std::optional<float> width2 = {},
                      std::optional<float> height2 = {}, std::optional<unsigned> opcode = {});

    // A font as the controls name it ("MS Sans Serif" 8.25 points, ...), resolved to the
    // installed stand-ins at 96 dpi.
    static QFont makeFont(const QString& family, double pointSize, bool bold = false,
                          bool italic = false, bool underline = false, bool strikeOut = false);

private:
    int lineWidth(const QFont& font, const QString& line) const;
    // One line of `text` in `font`: from the advance table when the text is too long to shape.
    int lineWidthIn(const QFont& font, const QString& text, QStringView line) const;
    bool limited(const QString& text) const { return m_layoutLimit >= 0 && text.size() > m_layoutLimit; }

    // One print waiting to be drawn, with the pen it was printed in: its lines are laid out
    // when it is drawn.
    struct PendingText
    {
        QFont font;
        QColor fore, back;
        bool transparent = true;
        QPointF at;  // where the print started (top-left of its first line)
        QString text;
    };
    void printLines(const QString& text, bool newLine, bool later);
    void drawPendingText() const;
    // Draws `prints` with `p` as drawn into a surface of `surface` pixels; with `shown`, only
    // the lines that can fall in it.
    void drawPrints(QPainter& p, const std::vector<PendingText>& prints, QSize surface,
                    const QRegion* shown = nullptr) const;

    void setupPainter(QPainter& painter, std::optional<VbColor> color, bool withFill) const;
    void ensureImage(QSize size);
    // A surface standing for shared pixels takes them as its own image.
    void takeShared() const;

    QSize m_size;
    // Mutable so that reading the surface can first draw the text that waits for it.
    mutable QImage m_image;
    mutable std::vector<PendingText> m_pendingText;
    // What the surface stands for instead of an image of its own (showShared), and its size.
    mutable std::shared_ptr<const SharedPixels> m_shared;
    QSize m_sharedSize;
    QImage m_picture;
    VbColor m_backColor = 0x8000000Fu;
    VbColor m_foreColor = 0x80000012u;
    VbColor m_fillColor = 0;
    int m_fillStyle = kFillTransparent;
    int m_drawWidth = 1;
    int m_drawStyle = 0;
    int m_drawMode = kDrawModeCopyPen;
    float m_currentX = 0;
    float m_currentY = 0;
    QFont m_font;
    bool m_fontTransparent = true;
    int m_layoutLimit = -1;
};
