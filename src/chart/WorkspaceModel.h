#pragma once
// The flowchart workspace as data: nodes, connectors, the exit and connector tables and the
// interaction fields of the main window, with the arithmetic of every chart edit (placement,
// size arrows, presses, drags on the snap grid, connecting, picking, rubber band, scrolling).
// No widgets: the chart editor (workspace/ChartEditor) mirrors this model into FlowShape
// nodes and paints the connectors on WorkSpace; the chart file reader and writer work on it
// directly and then ask the editor to show the result (ChartEditor::refreshFromModel).
//
// Indices. Node 0 is the hidden template every new node copies; nodes are 1..nodeCount(),
// with no gaps, and keep their index for life. Connector 0 is the hidden line template;
// connectors are 1..connectorElements() - 1, numbered in the order made. Only clear()
// (File > New) removes nodes and connectors, all at once. The tables have no upper limit:
// a chart holds as many nodes and connectors as the user makes.
//
// Units: workspace pixels, x right, y down; node places and line ends are single-precision,
// as the node and line controls hold them. A node's size stays within what a chart record
// holds (chartfile::kMinNodeSize..kMaxNodeSize) for every edit; a chart read keeps its sizes.
//
// Reading a chart (for the chart file reader):
//   model.clear();                              // as File > New (ChartDirty untouched)
//   int k = model.createNode();                 // a hidden copy of the template, index k
//   model.node(k).left = ...; ... .visible = true;
//   model.setNextShape(k, 1, next1);            // exits
//   int j = model.createConnector();            // a hidden connector, number j
//   model.setConnectorIndex(k, next1, j);
//   ... when every node exists:
//   model.layConnector(k, next1, j);            // lay it between the facing sides
//   model.connector(j).lineVisible = true; ...  // show it (and colour its strokes)
//   model.connectorCount = j_last; model.lastShape = nodeCount;
//   editor.refreshFromModel();                  // the view follows
// Writing: node(k) for k in 1..nodeCount() and nextShape(k, 1/2).
#include "platform/VbColor.h"
#include "chart/ConnectorGeometry.h"

#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace workspacemodel {

constexpr VbColor kWindowText = 0x80000008u;   // connectors and their strokes
constexpr VbColor kPickedColour = 0xBB0000u;   // a picked connector (dark blue)
constexpr VbColor kWhite = 0xFFFFFFu;
constexpr VbColor kBlack = 0x000000u;

// Outline kinds of a node (`Shape`).
enum Kind : int { kEllipse = 0, kRectangle = 1, kParallelogram = 2, kDiamond = 3,
                  kHexagon = 4, kBarredRectangle = 5 };

// One node: its place, size, outline kind, texts, colours and font, and its exits
// (`NextShape`(s, 1) and `NextShape`(s, 2); 0 = none).
struct ChartNode
{
    float left = 219, top = 6, width = 71, height = 34;
    int shape = kEllipse;
    QString title, caption, controlData;
    VbColor fillColor = kWhite;
    VbColor foreColor = kBlack;
    QString fontName = QStringLiteral("MS Sans Serif");
    float fontSize = 8.25f;
    bool visible = false;
    int next[2] = {0, 0};

    connectorgeometry::NodeBox box() const { return {left, top, width, height}; }
};

// One connector: `ConnectingLine`(k) and the two strokes `arrUp`(k), `arrDown`(k) of its
// arrow head. `from`/`to` are the nodes it was last laid between (0 before it is laid).
struct ChartConnector
{
    connectorgeometry::Segment line, arrUp, arrDown;
    bool lineVisible = false, arrUpVisible = false, arrDownVisible = false;
    VbColor lineColor = kWindowText, arrUpColor = kWindowText, arrDownColor = kWindowText;
    int from = 0, to = 0;

    QRectF bounds() const;  // of the visible parts, grown by the pen; empty when none shows
};

// An outline shape on the workspace: the selection frame `sSelection` or the rubber band
// `oSelection`.
struct Frame
{
    float left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
    QRectF rect() const { return QRectF(left, top, width, height); }
};

// What the connect command did.
enum class ConnectResult { Connected, InvalidSelection, MultipleConnections, Nothing };

// What the node toolbar does per button (index 0..5).
struct PlacementRow
{
    const char* image;     // the toolbar image: "Start", "Stop", ...
    int shape;
    double widthFactor;    // of the template's width
    double heightFactor;   // of the template's height
};
extern const PlacementRow kPlacementRows[6];

class WorkspaceModel
{
public:
    WorkspaceModel();

    // ---- nodes ---------------------------------------------------------------------------
    int nodeCount() const { return static_cast<int>(m_nodes.size()) - 1; }  // N
    bool isNode(int i) const { return i >= 1 && i <= nodeCount(); }         // 1..N
    bool hasElement(int i) const { return i >= 0 && i <= nodeCount(); }     // 0..N
    ChartNode& node(int i) { return m_nodes[static_cast<size_t>(i)]; }      // 0..N
    const ChartNode& node(int i) const { return m_nodes[static_cast<size_t>(i)]; }
    ChartNode& templateNode() { return m_nodes[0]; }
    // Creates node N + 1 as a hidden copy of the template (exits cleared); returns its index.
    int createNode();

    // ---- connectors ----------------------------------------------------------------------
    int connectorElements() const { return static_cast<int>(m_connectors.size()); }
    bool isConnector(int k) const { return k >= 1 && k < connectorElements(); }
    ChartConnector& connector(int k) { return m_connectors[static_cast<size_t>(k)]; }
    const ChartConnector& connector(int k) const { return m_connectors[static_cast<size_t>(k)]; }
    // Creates the next connector as a hidden copy of the template; returns its number.
    int createConnector();

    // ---- tables --------------------------------------------------------------------------
    // `NextShape`(s, e), e 1 or 2; 0 for a node that does not exist.
    int nextShape(int s, int e) const;
    void setNextShape(int s, int e, int d);
    // `ConnectorIndex`(s, d): the connector from s to d made last; 0 = none.
    int connectorIndex(int s, int d) const;
    void setConnectorIndex(int s, int d, int k);

    // ---- fields of the main window -------------------------------------------------------
    int connectorCount = 0;
    int lastShape = 0;
    static constexpr int kNoCurrentShape = -1;
    int currentShape = 0;
    int clickedShapes[2] = {-1, -1};
    int gridSpacing = 10;
    bool chartDirty = false;
    int selectedConnector = 0;
    bool shapeDragging = false;
    int dragIndex = 0;
    int grabX = 0, grabY = 0;
    float rubberStartX = 0, rubberStartY = 0;
    int lastHScrollValue = 0, lastVScrollValue = 0;
    Frame sSelection;   // the selection frame around the current node
    Frame oSelection;   // the rubber band

    // ---- File > New ----------------------------------------------------------------------
    // Removes every node and connector (the templates stay), zeroes the tables,
    // ConnectorCount and LastShape, and clears the selection: both frames hidden, no current
    // node (kNoCurrentShape: the size commands do nothing until a node is pressed or placed), no
    // SelectedConnector. Everything else is kept (ChartDirty, ClickedShapes, the scroll values).
    void clear();
    // Room for this many nodes and connectors in all, set aside at once (a chart being read).
    void reserve(int nodes, int connectors);
    // Counts the clear() calls: a view whose count differs rebuilds every node.
    unsigned generation() const { return m_generation; }

    // ---- placement -----------------------------------------------------------------------
    // Node toolbar button 0..5: creates the node with its kind, size and texts, places it
    // under its button, frames it and makes it current. A size the template's factor takes past
    // kMaxNodeSize stops there. Returns its index; 0 for any other button (nothing is added).
    int placeNode(int buttonIndex);
    // Colours and font a placed node takes after it has first been drawn.
    void colourPlacedNode(int index, VbColor fill, VbColor fore);
    // Why a size box's text was not taken as a size.
    enum class SizeRefusal { None, NotANumber, OutOfRange };
    using SizeRefusals = std::array<SizeRefusal, 2>;  // width, height
    // "Default" ticked: the current node (the template while CurrentShape is 0) takes the two
    // sizes, read as the user types numbers (vb::readUserNumber). A text that is not a number,
    // or a size a chart file cannot hold (below kMinNodeSize: the node would not show; above
    // kMaxNodeSize), keeps that size and is marked in `refused`. False when the current node
    // does not exist or the size is unchanged.
    bool applyDefaultSize(const QString& widthText, const QString& heightText,
                          SizeRefusals* refused = nullptr, const QLocale& locale = QLocale());
    // Tool toolbar button 0: a 12 x 15 ellipse at `left` (the toolbar's left). Returns its index.
    int placeConnectionDot(float left);

    // ---- node editing --------------------------------------------------------------------
    // Width (axis 0) or height (axis 1) arrow; index 0 enlarges by 20 about the centre, and by
    // less up to kMaxNodeSize, the largest size a chart file holds (at it, nothing changes);
    // index 1 reduces by 20 while the size is above 40. Frames the node with the arrows' own
    // offsets. Returns the index of the node acted on (CurrentShape; 0 is the template), or
    // -1 when CurrentShape names no node (nothing happens then).
    int sizeArrow(int axis, int index);
    // The text the fill swatch shows after a click on a node: its Caption for the titles
    // "Process", "Input", "Output" and "IF", its ControlData for "Start" (exact case);
    // `changed` is false for any other title.
    struct SwatchText { bool changed = false; QString text; };
    static SwatchText swatchTextFor(const ChartNode& node);
    // A node click: makes it current and gives the swatch text. Invalid index: nothing.
    SwatchText clickNode(int index);
    // Sets the title; an unchanged title does not dirty the chart. False when CurrentShape
    // names no node.
    bool retitleCurrent(const QString& title);

    // ---- presses and drags ---------------------------------------------------------------
    // A press on node `index` (any button). False for an index that names no node.
    bool pressNode(int index, float x, float y);
    // A move over node `index`: moves it on the snap grid within a workspace of
    // `workWidth` x `workHeight` pixels and re-lays its connectors. `button` is the mask of
    // the buttons held (1 left alone). True when the node moved.
    bool dragNode(int index, int button, float x, float y, int workWidth, int workHeight);
    // A mouse release over node `index` (any button).
    void releaseNode(int index);

    // ---- connectors ----------------------------------------------------------------------
    // The connect command: joins ClickedShapes(1) to ClickedShapes(0). `arrowHead` is the
    // "Arrow Head" box at this moment. Returns what happened; a made connector is number
    // connectorCount.
    ConnectResult connect(bool arrowHead);
    // Lays connector k from node s to node d between their facing sides and places its arrow
    // head. Visibility and colours are not changed. Does nothing for an unknown node or
    // connector.
    void layConnector(int s, int d, int k);
    // Re-lays every connector between the nodes it joins (after a scroll).
    void relayAllConnectors();
    // A press on the workspace at (x, y): highlights every connector near the point; when
    // none is, starts the rubber band. True when a connector was picked.
    bool pressWorkspace(float x, float y);
    // Rubber band: a move with `button` held (0 = none) and the release.
    void moveRubberBand(int button, float x, float y);
    void releaseWorkspace();

    // ---- scrolling -----------------------------------------------------------------------
    // A scroll bar's new value: every node and the selection frame move kScrollPixels pixels
    // per step, then every connector is re-laid. False when the value did not change.
    static constexpr int kScrollPixels = 3;
    bool scrollHorizontal(int value);
    bool scrollVertical(int value);
    // How far the scrolls have moved every node since both scroll values stood at 0 (whole
    // pixels; not positive while the values are not negative).
    QPoint scrolled() const
    {
        return {-kScrollPixels * lastHScrollValue, -kScrollPixels * lastVScrollValue};
    }

    // ---- repaint bookkeeping -------------------------------------------------------------
    // The workspace area whose painted connectors or frames changed since the last call,
    // grown to whole pixels (empty when nothing changed).
    QRect takeDamage();
    // Every node whose place or size changed since the last call (for the view to follow).
    std::vector<int> takeMovedNodes();

private:
    void frameSelection(const ChartNode& n);
    void setFrame(Frame& frame, float left, float top, float width, float height);
    void setFrameVisible(Frame& frame, bool visible);
    void damageConnector(int k);
    void damage(const QRectF& r);
    void setConnectorColour(int k, VbColor colour);
    void noteMoved(int index);
    static std::uint64_t key(int s, int d);

    std::vector<ChartNode> m_nodes;
    std::vector<ChartConnector> m_connectors;
    std::unordered_map<std::uint64_t, int> m_connectorIndex;
    QRectF m_damage;
    std::vector<int> m_moved;
    unsigned m_generation = 0;
};

} // namespace workspacemodel
