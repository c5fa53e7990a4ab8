/*
 * Links the main window's cooler bars, size arrows, File > New, scroll bars and workspace mouse
 * and key events to a workspace model, and keeps one FlowShape widget for each model node. Slot 0
 * of m_shapes holds a template shape; nodes use slots 1 to nodeCount, and each new one is loaded
 * from the template. Most handlers call the model first and then followModel, which moves the
 * widgets the model reports as moved and passes the damaged rectangle to the workspace. After a
 * load or a clear, refreshFromModel rebuilds the widgets. A generation counter tells it whether
 * the model was cleared, in which case every widget is made again.
 */
#include "workspace/ChartEditor.h"

#include "chart/ChartFile.h"
#include "controls/CoolerBar.h"
#include "platform/Constants.h"
#include "platform/Dialogs.h"
#include "platform/KeyCodes.h"
#include "platform/VbNumber.h"
#include "workspace/FlowChart.h"
#include "workspace/WorkSpace.h"
#include "controls/FlowShape.h"
#include "controls/FlowShapeGeometry.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

using workspacemodel::ChartNode;
using workspacemodel::ConnectResult;

namespace {

// Both scroll bars get the range 0 to 500, a step of 1 and a page of 10 in connectEvents.
constexpr int kScrollMaximum = 500;
constexpr int kScrollPageStep = 10;

const char* const kInvalidSelection =
    "You have made an invalid selection\r\nSelect the source shape, then the destination\r\n"
    "shape, and click this button again";
const char* const kMultipleConnections =
    "To make multiple connections, lay a smaller shape under the existing one.";
const char* const kCannotDelete = "Can Not Delete Anything";
const char* const kRetitlePrompt = "Write something?";
// showDefaultSize fills %1 and %2 with chartfile::kMinNodeSize and chartfile::kMaxNodeSize.
const char* const kSizeOutOfRange = "Error! Width and height go from %1 to %2. Try again.";

} // namespace

// Because the editor is parented to main, of() can find it as a direct child. The main window's
// workSpace must really be a WorkSpace, since the body uses the cast's result at once.
ChartEditor::ChartEditor(FlowChart* main)
    : QObject(main)
    , m_main(main)
    , m_workSpace(qobject_cast<WorkSpace*>(main->ui().workSpace))
{
    setObjectName(QStringLiteral("ChartEditor"));
    // The template is made before the model is handed over, so shape(0) exists for every later
    // createShape.
    m_shapes.push_back(FlowShape::createTemplate(m_workSpace, ambientFont()));
    m_workSpace->setModel(&m_model);
    connectEvents();
}

ChartEditor::~ChartEditor()
{
    // Takes the model back from the workspace, which the constructor gave a pointer to this
    // editor's own model.
    if (m_workSpace)
        m_workSpace->setModel(nullptr);
}

ChartEditor* ChartEditor::of(const FlowChart* main)
{
    // Searches only the direct children of main, and returns nullptr for a null main.
    return main ? main->findChild<ChartEditor*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

FlowShape* ChartEditor::shape(int index) const
{
    // An index outside m_shapes gives nullptr. A slot that createShape's resize added but has not
    // filled also reads as empty, and refreshFromModel takes that to mean a node without a widget.
    if (index < 0 || index >= static_cast<int>(m_shapes.size()))
        return nullptr;
    return m_shapes[static_cast<size_t>(index)];
}

QFont ChartEditor::ambientFont() const { return m_workSpace->font(); }

void ChartEditor::connectEvents()
{
    const FlowChartUi& ui = m_main->ui();
    // Each cooler bar is connected only if it is a CoolerBar, and its button index is passed on
    // unchanged.
    if (auto* bar = qobject_cast<CoolerBar*>(ui.coolerBar1))
        connect(bar, &CoolerBar::Click, this, [this](int i) { CoolerBar1_Click(i); });
    if (auto* bar = qobject_cast<CoolerBar*>(ui.coolerBar2))
        connect(bar, &CoolerBar::Click, this, [this](int i) { CoolerBar2_Click(i); });
    connect(ui.mnuNew, &QAction::triggered, this, [this] { mnuNewItm_Click(); });
    // There are two arrows per axis: Command3 resizes the width (model axis 0) and Command4 the
    // height (axis 1).
    for (int k = 0; k < 2; ++k) {
        connect(ui.command3[k], &QToolButton::clicked, this, [this, k] { Command3_Click(k); });
        connect(ui.command4[k], &QToolButton::clicked, this, [this, k] { Command4_Click(k); });
    }
    for (QScrollBar* bar : {ui.hScroll1, ui.vScroll1}) {
        bar->setRange(0, kScrollMaximum);
        bar->setSingleStep(1);
        bar->setPageStep(kScrollPageStep);
    }
    // The model's last scroll values are seeded from the bars before the change handlers are
    // connected.
    m_model.lastHScrollValue = ui.hScroll1->value();
    m_model.lastVScrollValue = ui.vScroll1->value();
    connect(ui.hScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(ui.vScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(m_workSpace, &WorkSpace::MouseDown, this, &ChartEditor::WorkSpace_MouseDown);
    connect(m_workSpace, &WorkSpace::MouseMove, this, &ChartEditor::WorkSpace_MouseMove);
    connect(m_workSpace, &WorkSpace::MouseUp, this, &ChartEditor::WorkSpace_MouseUp);
    connect(m_workSpace, &WorkSpace::KeyUp, this, &ChartEditor::WorkSpace_KeyUp);
}

// ---- node widgets --------------------------------------------------------------------------

FlowShape* ChartEditor::createShape(int index, bool held, const PropertyBag* templateProperties)
{
    // Every node is loaded from the template in slot 0. When refreshFromModel passes a
    // PropertyBag, the properties it wrote once are used instead of reading the template for each
    // node.
    const FlowShape& source = *m_shapes.front();
    QWidget* layer = m_workSpace->nodeLayers().hostForNewNode();
    FlowShape* s = templateProperties
        ? FlowShape::loadElement(source, *templateProperties, index, ambientFont(), held, layer)
        : FlowShape::loadElement(source, index, ambientFont(), held, layer);
    // Grows m_shapes just enough for the index to fit; for example, 3 slots and index 5 give 6
    // slots.
    if (static_cast<int>(m_shapes.size()) <= index)
        m_shapes.resize(static_cast<size_t>(index) + 1);
    m_shapes[static_cast<size_t>(index)] = s;
    connectShape(s);
    return s;
}

void ChartEditor::connectShape(FlowShape* s)
{
    connect(s, &FlowShape::Click, this, &ChartEditor::FlowShape1_Click);
    connect(s, &FlowShape::DblClick, this, &ChartEditor::FlowShape1_DblClick);
    connect(s, &FlowShape::MouseDown, this, &ChartEditor::FlowShape1_MouseDown);
    connect(s, &FlowShape::MouseMove, this, &ChartEditor::FlowShape1_MouseMove);
    connect(s, &FlowShape::MouseUp, this, &ChartEditor::FlowShape1_MouseUp);
    connect(s, &FlowShape::KeyUp, this, &ChartEditor::FlowShape1_KeyUp);
}

// Keeps the template and the first `count` nodes. For example, 5 slots (the template and 4 nodes)
// with count 2 pops slots 4 and 3, leaving 3.
void ChartEditor::removeShapesAbove(int count)
{
    // Removed later: a node's own event may still be on the stack.
    if (count == 0 && m_shapes.size() > 1) {
        // All of them: their layers go at once, hidden in one step.
        m_shapes.resize(1);
        m_workSpace->nodeLayers().dropAll();
        return;
    }
    while (static_cast<int>(m_shapes.size()) > count + 1) {
        // Empty slots are simply popped. A widget is hidden and cut off from this editor's slots
        // at once, so it sends nothing more before its deletion.
        if (FlowShape* s = m_shapes.back()) {
            s->hide();
            s->disconnect(this);
            s->deleteLater();
        }
        m_shapes.pop_back();
    }
}

// Applies only the model's place and size. An index without a widget does nothing.
void ChartEditor::applyGeometry(int index)
{
    if (FlowShape* s = shape(index)) {
        const ChartNode& n = m_model.node(index);
        s->Move(n.left, n.top, n.width, n.height);
    }
}

void ChartEditor::applyAll(int index, bool held)
{
    FlowShape* s = shape(index);
    if (!s)
        return;
    const ChartNode& n = m_model.node(index);
    {
        // The series ends in a full redraw: the node is drawn once, when the hold ends (the
        // hold createShape took for a new node, or one of its own).
        FlowShape::DrawingHold hold(s, held);
        s->Move(n.left, n.top, n.width, n.height);
        s->setShape(n.shape);
        s->setTitle(n.title);
        s->setCaption(n.caption);
        s->setFontName(n.fontName);
        s->setFillColor(n.fillColor);
        s->setForeColor(n.foreColor);
        s->setControlData(n.controlData);
    }
    // Visibility is set after the hold ends, so a node that is shown has already been drawn with
    // all its properties.
    s->setVisible(n.visible);
}

// Both take calls empty the model's pending lists, so a second call sends nothing unless the model
// has changed since. An empty damage rectangle skips the workspace entirely.
void ChartEditor::followModel()
{
    for (int i : m_model.takeMovedNodes())
        applyGeometry(i);
    const QRect damage = m_model.takeDamage();
    if (!damage.isEmpty())
        m_workSpace->chartChanged(damage);
}

void ChartEditor::refreshFromModel()
{
    // After a clear every node starts again as a fresh copy of the template.
    removeShapesAbove(m_generation == m_model.generation() ? m_model.nodeCount() : 0);
    m_generation = m_model.generation();
    // The template's geometry follows node 0 of the model.
    applyGeometry(0);
    // Every new node copies the template, which stays as it is meanwhile: written out once.
    PropertyBag templateProperties;
    m_shapes.front()->WriteProperties(templateProperties, ambientFont());
    m_shapes.reserve(static_cast<size_t>(m_model.nodeCount()) + 1);
    // The nodes' outlines, worked out on every processor before the nodes ask for them.
    std::vector<flowshape::OutlineSize> outlines;
    outlines.reserve(static_cast<size_t>(m_model.nodeCount()));
    for (int i = 1; i <= m_model.nodeCount(); ++i) {
        const ChartNode& n = m_model.node(i);
        outlines.push_back({n.shape, n.width, n.height});
    }
    // Kept in scope until the function returns, and so through the loop that builds the nodes.
    const flowshape::RegionsAhead regions(outlines);
    const NodeLayers::Hold hold(m_workSpace->nodeLayers());
    for (int i = 1; i <= m_model.nodeCount(); ++i) {
        // A new node is drawn only once applyAll has given it everything.
        const bool fresh = !shape(i);
        if (fresh)
            createShape(i, true, &templateProperties)->bringToFront();
        applyAll(i, fresh);
    }
    // Pending moves and damage are dropped because every node was just applied; the workspace
    // instead gets a full chartChanged with no rectangle.
    m_model.takeMovedNodes();
    m_model.takeDamage();
    m_workSpace->chartChanged();
}

void ChartEditor::setAllNodeFonts(const QFont& font)
{
    const NodeLayers::Hold hold(m_workSpace->nodeLayers());
    // Starting at 0 gives the template the font too, so nodes created later copy it. The model
    // keeps the family and the point size as a float.
    for (int i = 0; i <= m_model.nodeCount(); ++i) {
        ChartNode& n = m_model.node(i);
        n.fontName = font.family();
        n.fontSize = static_cast<float>(font.pointSizeF());
        if (FlowShape* s = shape(i))
            s->setFont(font);
    }
}

// ---- placement -----------------------------------------------------------------------------

void ChartEditor::placeShape(int index)
{
    // The node as the model placed it: size, kind and texts, then its place; drawn, shown.
    FlowShape* s = createShape(index);
    // The size is applied at the widget's current place first, then the texts and kind, and only
    // then the model's place.
    const ChartNode& n = m_model.node(index);
    s->Move(s->Left(), s->Top(), n.width, n.height);
    s->setTitle(n.title);
    s->setCaption(n.caption);
    s->setShape(n.shape);
    s->Move(n.left, n.top);
    m_workSpace->nodeLayers().raise(s);
    s->ShapeControl();
    s->show();
    m_workSpace->chartChanged(m_model.takeDamage());
}

void ChartEditor::showDefaultSize()
{
    // "Default" ticked: the current node (the template while none is) takes the two sizes.
    const FlowChartUi& ui = m_main->ui();
    if (!ui.check2->isChecked())
        return;
    using Refusal = workspacemodel::WorkspaceModel::SizeRefusal;
    // Slot 0 reports on the width and slot 1 on the height.
    workspacemodel::WorkspaceModel::SizeRefusals refused{};
    if (m_model.applyDefaultSize(ui.text1[0]->text(), ui.text1[1]->text(), &refused))
        applyGeometry(m_model.currentShape);
    m_model.takeMovedNodes();
    // A size that was not taken is said so, and its box shows the size the node kept.
    if (refused[0] == Refusal::None && refused[1] == Refusal::None)
        return;
    // One message covers both axes: if either box is not a number, that message wins over the
    // range message.
    const bool notANumber = refused[0] == Refusal::NotANumber || refused[1] == Refusal::NotANumber;
    Dialogs::instance().message(m_main,
                                notANumber ? QString::fromLatin1(vb::kNotANumber)
                                           : QString::fromLatin1(kSizeOutOfRange)
                                                 .arg(chartfile::kMinNodeSize)
                                                 .arg(chartfile::kMaxNodeSize),
                                Dialogs::Buttons::Ok, Dialogs::Icon::None);
    const ChartNode* n = m_model.hasElement(m_model.currentShape) ? &m_model.node(m_model.currentShape)
                                                                  : nullptr;
    // The height is handled before the width, so when both are refused the width box ends up with
    // the focus.
    for (int axis = 1; axis >= 0; --axis) {
        if (refused[static_cast<std::size_t>(axis)] == Refusal::None)
            continue;
        QLineEdit* box = ui.text1[axis];
        // Without a current node, the box keeps the text the user typed.
        if (n)
            showNumber(box, axis == 0 ? n->width : n->height);
        box->setFocus();
        box->selectAll();
    }
}

void ChartEditor::CoolerBar1_Click(int buttonIndex)
{
    // A result of 0 or less means no node was placed; only showDefaultSize then runs.
    const int index = m_model.placeNode(buttonIndex);
    if (index > 0) {
        placeShape(index);
        // The swatch colours and the font come after the first drawing, so the outline keeps
        // the template's look until the node is next redrawn.
        ChartNode& n = m_model.node(index);
        m_model.colourPlacedNode(index, m_main->fillSwatch(), m_main->borderSwatch());
        FlowShape* s = shape(index);
        s->setFillColor(n.fillColor);
        s->setForeColor(n.foreColor);
        s->Font().setFamily(n.fontName);
    }
    // Runs whether or not a node was placed, so a ticked "Default" also resizes the node that is
    // already current.
    showDefaultSize();
}

void ChartEditor::CoolerBar2_Click(int buttonIndex)
{
    if (buttonIndex == 0) {
        // Button 0 places a connection dot at the bar's x position and button 1 connects; any
        // other index does nothing.
        const int index = m_model.placeConnectionDot(static_cast<float>(m_main->ui().coolerBar2->x()));
        placeShape(index);
    } else if (buttonIndex == 1) {
        connectCommand();
    }
}

void ChartEditor::mnuNewItm_Click()
{
    // The generation is recorded here because the widgets are removed directly, so the next
    // refreshFromModel keeps slots instead of rebuilding them.
    m_model.clear();
    m_generation = m_model.generation();
    removeShapesAbove(0);
    followModel();
    showFreshChart();
}

void ChartEditor::showFreshChart()
{
    // The size boxes show the current node, the swatch box returns to its start text, and
    // listeners are told the chart was replaced.
    showCurrentSize();
    showStart(m_main->ui().text2, QString::fromLatin1(kFillSwatchText));
    emit chartReplaced();
}

void ChartEditor::showCurrentSize()
{
    const int i = m_model.currentShape;
    const bool node = m_model.isNode(i);
    // With no current node, both boxes show 0.
    showNumber(m_main->ui().text1[0], node ? m_model.node(i).width : 0.0);
    showNumber(m_main->ui().text1[1], node ? m_model.node(i).height : 0.0);
}

// ---- node editing --------------------------------------------------------------------------

void ChartEditor::Command3_Click(int index)
{
    // A negative result means the arrow changed nothing, so the size box and the widgets are left
    // alone.
    const int i = m_model.sizeArrow(0, index);
    if (i < 0)
        return;
    applyGeometry(i);
    showNumber(m_main->ui().text1[0], m_model.node(i).width);
    if (FlowShape* s = shape(i))
        s->ShapeControl();
    followModel();
}

void ChartEditor::Command4_Click(int index)
{
    const int i = m_model.sizeArrow(1, index);
    if (i < 0)
        return;
    applyGeometry(i);
    showNumber(m_main->ui().text1[1], m_model.node(i).height);
    if (FlowShape* s = shape(i))
        s->ShapeControl();
    followModel();
}

void ChartEditor::FlowShape1_Click(int index)
{
    const auto swatch = m_model.clickNode(index);
    if (swatch.changed)
        showStart(m_main->ui().text2, swatch.text);
}

void ChartEditor::FlowShape1_DblClick(int /*index*/)
{
    // The double-clicked index is ignored; the title dialog works on the current node, which the
    // press before the double-click makes current.
    const int current = m_model.currentShape;
    if (!m_model.isNode(current))
        return;
    const auto answer = Dialogs::instance().input(m_main, QString::fromLatin1(kRetitlePrompt),
                                                  QString::fromLatin1(brenlow::kMainCaption),
                                                  m_model.node(current).title);
    FlowShape* s = shape(current);
    // Cancel keeps the title; an accepted empty answer clears it.
    if (answer && m_model.retitleCurrent(*answer) && s)
        s->setTitle(*answer);
    // ShapeControl runs whether or not the title changed, and even when the dialog was cancelled.
    if (s)
        s->ShapeControl();
}

// ---- presses, drags and keys ---------------------------------------------------------------

void ChartEditor::FlowShape1_MouseDown(int index, int /*button*/, int /*shift*/, float x, float y)
{
    // The grid spacing is copied from the main window at every press, so a drag uses the current
    // setting.
    m_model.gridSpacing = m_main->gridSpacing();
    if (!m_model.pressNode(index, x, y))
        return;
    showCurrentSize();  // pressNode made the node current
    if (FlowShape* s = shape(index))
        m_workSpace->nodeLayers().raise(s);
    followModel();
}

void ChartEditor::FlowShape1_MouseMove(int index, int button, int /*shift*/, float x, float y)
{
    // The node is raised only when dragNode reports that it moved, but the damage is passed on
    // after every move.
    if (m_model.dragNode(index, button, x, y, m_workSpace->width(), m_workSpace->height())) {
        if (FlowShape* s = shape(index))
            m_workSpace->nodeLayers().raise(s);
    }
    followModel();
}

void ChartEditor::FlowShape1_MouseUp(int index, int /*button*/, int /*shift*/, float /*x*/, float /*y*/)
{
    // The widget runs ShapeControl before the model releases the node.
    if (FlowShape* s = shape(index))
        s->ShapeControl();
    m_model.releaseNode(index);
}

void ChartEditor::FlowShape1_KeyUp(int /*index*/, int keyCode, int /*shift*/)
{
    // J acts as the second cooler bar's connect button. Delete, on a node or on the workspace,
    // only shows the refusal.
    if (keyCode == 74)  // J
        CoolerBar2_Click(1);
    if (keyCode == keycodes::kDelete)
        refuseDelete();
}

void ChartEditor::WorkSpace_KeyUp(int keyCode, int /*shift*/)
{
    if (keyCode == keycodes::kDelete)
        refuseDelete();
}

void ChartEditor::refuseDelete()
{
    Dialogs::instance().message(m_main, QString::fromLatin1(kCannotDelete), Dialogs::Buttons::Ok,
                                Dialogs::Icon::Warning);
}

// ---- connectors, the rubber band and scrolling ---------------------------------------------

void ChartEditor::connectCommand()
{
    // The state of check3 is passed to the model's connect as its only argument.
    const ConnectResult result = m_model.connect(m_main->ui().check3->isChecked());
    // Any change is passed to the workspace before a message box opens.
    followModel();
    if (result == ConnectResult::InvalidSelection)
        Dialogs::instance().message(m_main, QString::fromLatin1(kInvalidSelection),
                                    Dialogs::Buttons::Ok, Dialogs::Icon::Information);
    else if (result == ConnectResult::MultipleConnections)
        Dialogs::instance().message(m_main, QString::fromLatin1(kMultipleConnections),
                                    Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

void ChartEditor::WorkSpace_MouseDown(int /*button*/, int /*shift*/, float x, float y)
{
    m_model.pressWorkspace(x, y);
    followModel();
}

void ChartEditor::WorkSpace_MouseMove(int button, int /*shift*/, float x, float y)
{
    m_model.moveRubberBand(button, x, y);
    followModel();
}

void ChartEditor::WorkSpace_MouseUp(int /*button*/, int /*shift*/, float /*x*/, float /*y*/)
{
    m_model.releaseWorkspace();
    followModel();
}

void ChartEditor::HScroll1_Change()
{
    // The workspace follows only when the model reports that the scroll changed something.
    if (m_model.scrollHorizontal(m_main->ui().hScroll1->value()))
        followScroll();
}

void ChartEditor::VScroll1_Change()
{
    if (m_model.scrollVertical(m_main->ui().vScroll1->value()))
        followScroll();
}

void ChartEditor::followScroll()
{
    // Every node moved by the same whole pixels: their layers move, and a node moves in its
    // layer only where its rounded place did not follow (a place of half a pixel rounds to
    // even); the layers are cut to their nodes once, after all of them.
    NodeLayers& layers = m_workSpace->nodeLayers();
    const NodeLayers::Batch batch(layers);
    layers.setOrigin(m_model.scrolled());
    followModel();
}
