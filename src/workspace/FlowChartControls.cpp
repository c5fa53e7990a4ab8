// The main window's controls and menus, built from tables.
#include "workspace/FlowChart.h"
#include "controls/CoolerBar.h"
#include "controls/MainToolbars.h"
#include "workspace/CodeView.h"
#include "workspace/WorkSpace.h"
#include "platform/VbNumber.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Client area that also draws the two sunken frames (Line1) around the width and height fields.
class ClientArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        for (const QRect field : {QRect(22, 33, 44, 20), QRect(91, 33, 44, 20)}) {
            p.setPen(QColor(0x80, 0x80, 0x80));
            p.drawLine(field.topLeft(), field.topRight());
            p.drawLine(field.topLeft(), field.bottomLeft());
            p.setPen(Qt::white);
            p.drawLine(field.bottomLeft(), field.bottomRight());
            p.drawLine(field.topRight(), field.bottomRight());
        }
    }
};

// A width or height box. A value longer than the box is shown from its start once the user
// leaves the box (typing leaves the cursor, and so the view, at its end).
class SizeBox : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        // Another window or a menu taking the focus for a while leaves the cursor where it was.
        if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
            setCursorPosition(0);
    }
};

// A text box used as a button or a colour swatch: read-only, reports clicks.
class ClickField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLineEdit::mouseReleaseEvent(e);
        if (onClick && rect().contains(e->position().toPoint()))
            onClick();
    }
};

ClickField* field(QWidget* parent, const char* name, QRect r, const char* text, QColor back,
                  QColor fore = Qt::black, Qt::Alignment align = Qt::AlignLeft)
{
    auto* f = new ClickField(QString::fromLatin1(text), parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(r);
    f->setReadOnly(true);
    f->setFrame(false);
    f->setAlignment(align | Qt::AlignVCenter);
    f->setCursor(Qt::ArrowCursor);
    f->setTextMargins(1, 0, 1, 0);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Text, fore);
    f->setPalette(pal);
    return f;
}

template <class T>
T* control(QWidget* parent, const char* name, QRect r, const char* caption = nullptr,
           const char* tip = nullptr)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(r);
    if constexpr (requires { w->setText(QString()); }) {
        if (caption)
            w->setText(QString::fromLatin1(caption));
    }
    if (tip)
        w->setToolTip(QString::fromLatin1(tip));
    return w;
}

} // namespace

void FlowChart::createControls()
{
    auto* client = new ClientArea(this);
    client->setObjectName(QStringLiteral("FlowChartClient"));
    setCentralWidget(client);
    m_ui.client = client;

    // Toolbars: the controls library's CoolerBar takes these places.
    m_ui.coolerBar1 = maintoolbars::createCoolerBar1(client);
    m_ui.coolerBar2 = maintoolbars::createCoolerBar2(client);

    m_ui.check4 = control<QCheckBox>(client, "Check4", {360, 0, 17, 17}, nullptr,
        "This resets the default colors. When you restart, these will be the colors that appear.");
    m_ui.check5 = control<QCheckBox>(client, "Check5", {360, 16, 17, 14}, nullptr,
        "This sets the present colors as default. When you restart, these will be the colors that appear.");

    auto* text2 = field(client, "Text2", {376, 0, 65, 15}, kFillSwatchText, QColor(0xFF, 0xFF, 0xC0));
    auto* text3 = field(client, "Text3", {376, 16, 65, 15}, "BorderColor", Qt::black, Qt::white);
    auto* text4 = field(client, "Text4", {376, 40, 65, 13}, "Post-It Note", QColor(0xFF, 0xFF, 0xC0),
                        Qt::black, Qt::AlignHCenter);
    text2->onClick = [this] { Text2_Click(); };
    text3->onClick = [this] { Text3_Click(); };
    text4->onClick = [this] { Text4_Click(); };
    m_ui.text2 = text2;
    m_ui.text3 = text3;
    m_ui.text4 = text4;

    m_ui.command2 = control<QPushButton>(client, "Command2", {448, 0, 225, 14},
                                         "Select image area, copy and paste");
    m_ui.command5 = control<QPushButton>(client, "Command5", {448, 16, 57, 14}, "Grid");
    m_ui.command8 = control<QPushButton>(client, "Command8", {504, 16, 57, 14}, "Studies");
    m_ui.command9 = control<QPushButton>(client, "Command9", {560, 16, 57, 14}, "Import");
    m_ui.command1 = control<QPushButton>(client, "Command1", {616, 16, 57, 14}, "Visuals");
    m_ui.option2 = control<QRadioButton>(client, "Option2", {676, 0, 137, 17}, "IRR / NPV / Value Chain");
    m_ui.option1 = control<QRadioButton>(client, "Option1", {676, 16, 81, 17}, "Instructions");
    for (QRadioButton* o : {m_ui.option1, m_ui.option2})
        o->setAutoExclusive(false);

    // Width and height fields: a value box and two small arrow buttons each.
    const char* labels[2] = {"W:", "H:"};
    const QRect labelRects[2] = {{4, 39, 13, 11}, {75, 37, 13, 12}};
    const QRect fieldRects[2] = {{23, 34, 42, 18}, {92, 34, 42, 18}};
    for (int i = 0; i < 2; ++i) {
        m_ui.label2[i] = control<QLabel>(client, "Label2", labelRects[i], labels[i]);
        m_ui.label2[i]->setProperty("index", i);
        m_ui.picture1[i] = control<QFrame>(client, "Picture1", fieldRects[i]);
        m_ui.picture1[i]->setProperty("index", i);
        m_ui.text1[i] = control<SizeBox>(m_ui.picture1[i], "Text1", {0, 3, 28, 13}, "0");
        m_ui.text1[i]->setProperty("index", i);
        m_ui.text1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_ui.text1[i]->setFrame(false);
        // The design box is only 28 pixels wide: give the text the line edit's inner margin.
        m_ui.text1[i]->setTextMargins(-2, 0, -1, 0);
        QToolButton** arrows = i == 0 ? m_ui.command3 : m_ui.command4;
        for (int k = 0; k < 2; ++k) {
            arrows[k] = control<QToolButton>(m_ui.picture1[i], i == 0 ? "Command3" : "Command4",
                                             k == 0 ? QRect(28, 0, 15, 10) : QRect(28, 9, 15, 10));
            arrows[k]->setProperty("index", k);
            arrows[k]->setArrowType(k == 0 ? Qt::UpArrow : Qt::DownArrow);
            arrows[k]->setIconSize(QSize(7, 5));
        }
    }

    m_ui.check2 = control<QCheckBox>(client, "Check2", {144, 40, 89, 14}, "Default",
        "This sets the size as the default. Use it to create shapes of the same size.");
    m_ui.check3 = control<QCheckBox>(client, "Check3", {256, 40, 89, 14}, "Arrow Head");
    m_ui.check3->setChecked(true);

    // Workspace frame with its scroll bars and the diagram surface.
    m_ui.picture3 = control<QFrame>(client, "Picture3", {0, 58, 537, 379});
    m_ui.picture3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_ui.picture3->setLineWidth(2);
    m_ui.vScroll1 = control<QScrollBar>(m_ui.picture3, "VScroll1", {517, 0, 16, 359});
    m_ui.vScroll1->setOrientation(Qt::Vertical);
    m_ui.hScroll1 = control<QScrollBar>(m_ui.picture3, "HScroll1", {0, 360, 518, 16});
    m_ui.hScroll1->setOrientation(Qt::Horizontal);
    m_workSpace = new WorkSpace(m_ui.picture3);
    m_workSpace->setGeometry(0, 0, 517, 360);
    m_ui.workSpace = m_workSpace;

    // Hidden controls other parts use.
    m_ui.picture2 = control<QWidget>(client, "Picture2", {0, 58, 537, 379});
    m_ui.picture2->hide();
    // txtCode (the code view in Picture2) is made when first needed: see txtCode().
    m_ui.picture4 = control<QWidget>(m_workSpace, "Picture4", {0, 0, 200, 120});
    m_ui.picture4->hide();
    m_ui.check1 = control<QCheckBox>(client, "Check1", {0, 0, 200, 17}, "Include post-it note Scrollbars");
    m_ui.check1->hide();
}

void FlowChart::createMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    auto add = [file](const char* name, const char* text, QKeySequence key = {}) {
        QAction* a = file->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        return a;
    };
    m_ui.mnuNew = add("mnuNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N));
    m_ui.mnuOpen = add("mnuOpen", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O));
    m_ui.mnuSaveAsItm = add("mnuSaveAsItm", "Save...", QKeySequence(Qt::CTRL | Qt::Key_A));
    file->addSeparator();
    m_ui.manual = add("Manual", "Manual and Contextual Framework");
    m_ui.importPerceptionMap = add("ImportPerceptionMap", "Import Perception Map");
    file->addSeparator();
    m_ui.mnuPrint = add("mnuPrint", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P));
    m_ui.mnuPrint->setVisible(false);
    file->addSeparator()->setVisible(false);
    m_ui.homepage = add("Homepage", "Homepage");
    m_ui.appFolderLoc = add("AppFolderLoc", "Application Folder Location");
    m_ui.mnuExitItm = add("mnuExitItm", "E&xit");

    struct Topic
    {
        const char* name;
        const char* caption;
    };
    static const Topic topics[] = {
        {"INOUT", "Logistics"}, {"OPS", "Operations"}, {"SM", "Sales, Marketing"},
        {"SERVICE", "Service"}, {"Organizational", "Finance, Economics"},
        {"DECOMPOSITION", "Decomposition"}, {"STRATEGY", "Strategy"},
        {"ProjectRiskManagement", "Project, Risk"}, {"CHANGE", "Change"},
        {"LearnInnov", "Learning, Innovation"}};
    for (const Topic& t : topics) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(t.caption));
        menu->setObjectName(QString::fromLatin1(t.name));
        // The template item with an empty caption that the topic list fills.
        QAction* item = menu->addAction(QString());
        item->setObjectName(QString::fromLatin1(t.name) + QStringLiteral("menu"));
        item->setProperty("index", 0);
        m_ui.topicMenus << menu;
    }
    programmenu::create(this, m_programMenu);
}

void showNumber(QLineEdit* box, double value)
{
    // The room QLineEdit leaves for text (its width less the margins and its own 2+2 pixels),
    // less one pixel that keeps the first digit off the box's edge.
    const QMargins margins = box->textMargins();
    const qreal room = box->width() - margins.left() - margins.right() - 4 - 1;
    const QFontMetricsF metrics(box->font());
    const auto fits = [&](const QString& text) {
        return metrics.horizontalAdvance(vb::userNumberText(text)) <= room;
    };
    const QString text = vb::fitDigits(value, 7, fits)
                             .value_or(vb::formatDouble(static_cast<double>(vb::roundHalfEven(value))));
    showStart(box, vb::userNumberText(text));
}

void showStart(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);  // a line edit scrolls to keep its cursor in view
}
