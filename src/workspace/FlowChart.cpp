#include "workspace/FlowChart.h"

#include "platform/Constants.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "controls/CodeBox.h"
#include "workspace/CodeView.h"
#include "controls/FlowShape.h"
#include "workspace/ChartEditor.h"
#include "workspace/SideWindows.h"
#include "workspace/WorkSpace.h"
#include "workspace/MainLayout.h"
#include "windows/CaptionFit.h"
#include "windows/NodeColours.h"
#include "windows/WindowPresentation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

FlowChart::FlowChart(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QString::fromLatin1(brenlow::kMainCaption));
    setWindowIcon(QIcon(QStringLiteral(":/icons/window.png")));
    createControls();
    createMenus();
    connectEvents();
    resize(860, 499 + menuBar()->sizeHint().height());
    MainWindowServices::setInstance(this);
}

FlowChart::~FlowChart()
{
    MainWindowServices::withdraw(this);
}

void FlowChart::connectEvents()
{
    connect(m_ui.command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(m_ui.command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(m_ui.command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(m_ui.command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(m_ui.option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(m_ui.option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(m_ui.check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(m_ui.check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    connect(m_ui.check5, &QCheckBox::clicked, this, [this] { Check5_Click(); });
    connect(m_ui.manual, &QAction::triggered, this, [this] { Manual_Click(); });
    connect(m_ui.homepage, &QAction::triggered, this, [this] { Homepage_Click(0); });
    connect(m_ui.appFolderLoc, &QAction::triggered, this, [this] { AppFolderLoc_Click(); });
    connect(m_ui.mnuExitItm, &QAction::triggered, this, [this] { mnuExitItm_Click(); });
}

// ---- start-up ----------------------------------------------------------------------------

void FlowChart::drawDotGrid()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1920, 1080);
    m_workSpace->drawDotGrid(m_gridSpacing, screenSize.width(), screenSize.height());
}

void FlowChart::load(const QString& argumentText)
{
    // 1-2: the stored node colours (a missing or bad value keeps the design colour).
    const nodecolours::NoteColours colours = nodecolours::LoadNoteColours();
    setFillSwatch(colours.fill);
    setBorderSwatch(colours.border);
    // 3: the topic menus are filled by the topic-menu builder (see TopicMenus).
    if (buildTopicMenusHook)
        buildTopicMenusHook();
    // 4-10: the snap grid and the dot grid, drawn once at screen size.
    m_gridSpacing = 10;
    drawDotGrid();
    m_workSpace->resize(298, 358);
    // 11-12: show maximized and lay out.
    showMaximized();
    applyLayout();
    // 13: the code view's caret blinks (from when it is made, see txtCode()).
    m_loaded = true;
    if (m_ui.txtCode)
        m_ui.txtCode->setInterval(codeview::kTxtCodeInterval);
    // 15: the chart named on the command line. When it cannot be opened the user is told and
    // the snap grid stays as it is.
    if (const auto path = mainlayout::chartFromCommandLine(argumentText)) {
        const bool opened = openChartHook && openChartHook(*path);
        if (!opened && !openChartHook) {
            Dialogs::instance().message(this, QStringLiteral("The flowchart ") + *path
                                                  + QStringLiteral(" could not be opened."),
                                        Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        }
    }
    // 17: every control in "arial" 8.
    setAllFonts();
    // 18-20: the launcher, the case-study bar and the notebook (only the notebook topmost).
    if (QWidget* visuals = sidewindows::show(QString::fromLatin1(sidewindows::kVisuals)))
        visuals->move(4800 / 15, 1700 / 15);
    if (QWidget* bar = sidewindows::show(QString::fromLatin1(sidewindows::kSideBar)))
        bar->move(400 / 15, 1700 / 15);
    // The notebook is made topmost before it first shows: the flag of a window on the screen
    // changes only with a native window made afresh, and all its controls shown again.
    if (QWidget* notebook = sidewindows::load(QString::fromLatin1(sidewindows::kTab1))) {
        presentation::MakeFormTopmost(notebook);
        sidewindows::show(QString::fromLatin1(sidewindows::kTab1));
    }
}

QFont FlowChart::controlFont()
{
    QFont font(QStringLiteral("arial"));
    font.setPointSize(8);
    return font;
}

void FlowChart::setAllFonts()
{
    const QFont font = controlFont();
    const auto widgets = m_ui.client->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (qobject_cast<QScrollBar*>(w) || w->objectName().startsWith(QLatin1String("qt_"))
            || NodeLayers::isLayer(w))
            continue;
        if (!qobject_cast<FlowShape*>(w))
            w->setFont(font);
    }
    // A caption the design width cannot hold in this font takes the room beside it.
    captionfit::growToFit(m_ui.client);
    // Nodes keep their font in the chart as well as in their drawing.
    if (ChartEditor* editor = ChartEditor::of(this))
        editor->setAllNodeFonts(font);
}

// ---- layout ------------------------------------------------------------------------------

namespace {

// A negative size (a very small window) is skipped; the other steps still run.
void place(QWidget* w, const QRect& r)
{
    if (r.width() >= 0 && r.height() >= 0)
        w->setGeometry(r);
    else
        w->move(r.topLeft());
}

} // namespace

CodeBox* FlowChart::txtCode()
{
    if (m_ui.txtCode)
        return m_ui.txtCode;
    m_ui.txtCode = codeview::createTxtCode(m_ui.picture2);
    // What start-up and the layout gave every control, in their order.
    if (m_txtCodeRect)
        place(m_ui.txtCode, *m_txtCodeRect);
    if (m_loaded) {
        m_ui.txtCode->setInterval(codeview::kTxtCodeInterval);
        static_cast<QWidget*>(m_ui.txtCode)->setFont(controlFont());  // setAllFonts gives it too
    }
    return m_ui.txtCode;
}

void FlowChart::applyLayout()
{
    if (isMinimized())
        return;
    const QRect outer = frameGeometry();
    const mainlayout::Layout l = mainlayout::compute(outer.width(), outer.height(),
                                                     m_ui.vScroll1->width(), m_ui.hScroll1->height());
    place(m_ui.picture3, l.picture3);
    place(m_ui.picture2, l.picture3);
    m_txtCodeRect = QRect(0, 0, l.picture3.width() - 4, l.picture3.height() - 4);
    if (m_ui.txtCode)
        place(m_ui.txtCode, *m_txtCodeRect);
    place(m_ui.vScroll1, l.vScroll1);
    place(m_ui.hScroll1, l.hScroll1);
    place(m_ui.workSpace, l.workSpace);
    m_ui.picture4->move(m_ui.workSpace->width() - m_ui.picture4->width(),
                        m_ui.workSpace->height() - m_ui.picture4->height());
}

void FlowChart::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    applyLayout();
}

void FlowChart::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        applyLayout();
}

// ---- shutdown ----------------------------------------------------------------------------

bool FlowChart::mayLoseChart()
{
    // An empty chart loses nothing (and File > Save has nothing to write).
    const ChartEditor* editor = ChartEditor::of(this);
    if (!editor || !editor->model().chartDirty || editor->model().nodeCount() == 0)
        return true;
    // Enter answers No: a key pressed on after Alt+F4 keeps the chart.
    return Dialogs::instance().messageWithDefault(
               this,
               QStringLiteral("Flowchart not saved. Exiting will lose\r\n"
                              "your changes, exit anyway?"),
               Dialogs::Buttons::YesNo, Dialogs::Icon::Warning, QStringLiteral("Exit"),
               Dialogs::Answer::No)
           == Dialogs::Answer::Yes;
}

void FlowChart::closeEvent(QCloseEvent* event)
{
    if (m_exiting) {
        event->accept();
        return;
    }
    // "No" keeps the program running with its chart and windows.
    if (!mayLoseChart()) {
        event->ignore();
        return;
    }
    nodecolours::SaveNoteColours({fillSwatch(), borderSwatch()});
    presentation::UnloadFormsExcept(QString());
    event->accept();
}

void FlowChart::mnuExitItm_Click()
{
    if (!mayLoseChart())
        return;
    // Ends at once: no window's unload handler runs and the colours are not stored.
    m_exiting = true;
    // Windows vanish: deleted without their close (unload) handlers.
    for (QWidget* w : Forms::loaded()) {
        if (w != this) {
            w->hide();
            w->deleteLater();
        }
    }
    Forms::reset();
    QApplication::exit(0);
}

// ---- services ----------------------------------------------------------------------------

QString FlowChart::caption() const { return windowTitle(); }
QColor FlowChart::fillColour() const { return vb::toQColor(fillSwatch()); }
bool FlowChart::noteScrollBarsChecked() const { return m_ui.check1->isChecked(); }
QWidget* FlowChart::mainWindow() const { return const_cast<FlowChart*>(this); }

int FlowChart::toolbarsBottom() const
{
    // The menu bar and the toolbars stand above the workspace frame.
    if (!isVisible() || isMinimized())
        return MainWindowServices::toolbarsBottom();
    return m_ui.picture3->mapToGlobal(QPoint(0, 0)).y();
}

std::optional<QString> FlowChart::chooseFile(QWidget* parent, const QString& filter)
{
    return Dialogs::instance().openFile(parent ? parent : this, {}, filter);
}

VbColor FlowChart::fillSwatch() const
{
    return vb::fromQColor(m_ui.text2->palette().color(QPalette::Base));
}

VbColor FlowChart::borderSwatch() const
{
    return vb::fromQColor(m_ui.text3->palette().color(QPalette::Base));
}

static void setSwatch(QLineEdit* swatch, VbColor colour)
{
    QPalette pal = swatch->palette();
    pal.setColor(QPalette::Base, vb::toQColor(colour));
    swatch->setPalette(pal);
}

void FlowChart::setFillSwatch(VbColor colour) { setSwatch(m_ui.text2, colour); }
void FlowChart::setBorderSwatch(VbColor colour) { setSwatch(m_ui.text3, colour); }
