#include "tools/notebook/Tab1.h"

#include "windows/CaptionFit.h"

#include "platform/VbColor.h"
#include "platform/VbNumber.h"
#include "content/DataFileNotice.h"
#include "tools/notebook/ReportFile.h"
#include "content/DataFile.h"
#include "windows/MainWindowServices.h"
#include "windows/Resize.h"
#include "windows/WindowPlacement.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Design geometry in twips (15 per pixel).
constexpr int kClientWidth = 13845;
constexpr int kClientHeight = 9285;
constexpr int kInactiveBorder = static_cast<int>(0x8000000B);

struct Rect
{
    int x, y, w, h;
};
constexpr Rect kTabControl = {120, 120, 13575, 6015};
// The tab text boxes within the tab control. The strip holds one row of tabs here, so the box
// starts just below it and keeps its design left, width and bottom.
constexpr Rect kTabBox = {240, 1440, 12615, 4335};
constexpr int kBoxGapBelowStrip = 90;
constexpr Rect kAppend = {120, 8520, 13575, 255};
constexpr Rect kPath = {120, 8880, 9255, 285};
constexpr Rect kSetLocation = {9480, 8880, 2055, 255};
constexpr Rect kShow = {11640, 8880, 2055, 255};

int px(int twipValue) { return vbRound(twipValue / 15.0); }
QRect pxRect(const Rect& r) { return QRect(px(r.x), px(r.y), px(r.w), px(r.h)); }

QFont arial(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    return font;
}

QString escapeMnemonic(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

} // namespace

Tab1::Tab1(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QString::fromLatin1(kFormName));
    setFont(arial(8.25));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vb::toQColor(kInactiveBorder));
    setPalette(pal);
    setWindowIcon(QIcon(QStringLiteral(":/icons/notebook.png")));
    setWindowTitle(QStringLiteral("Strategy"));
    resize(px(kClientWidth), px(kClientHeight));
    createControls();
    connectEvents();
    Form_Load();
}

Tab1::~Tab1() = default;  // the section index goes with the window

void Tab1::createControls()
{
    createTabs();
    createCategories();
    createReportControls();
}

void Tab1::createTabs()
{
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("SSTab1"));
    m_tabWidget->setGeometry(pxRect(kTabControl));
    m_tabWidget->setUsesScrollButtons(true);
    m_tabWidget->setElideMode(Qt::ElideRight);
    m_tabWidget->tabBar()->setFont(arial(8.25));

    // A page starts just below the strip (and 2 pixels in from the control's frame); the box
    // keeps its design left, width and bottom within the tab control.
    constexpr int kPageInset = 2;
    const int strip = m_tabWidget->tabBar()->sizeHint().height();
    const QRect box = pxRect(kTabBox);
    const int gap = px(kBoxGapBelowStrip);
    m_boxGeometry = QRect(box.x() - kPageInset, gap, box.width(),
                          box.bottom() + 1 - (strip + kPageInset + gap));
    // The pages' text boxes are made as their tabs are first shown: the current tab's now
    // (syncTabs), and the box on tab 1, whose name `Text1` makes it the box a topmost window
    // sets in its description font (presentation::MakeFormTopmost), with the window too.
    for (int k = 0; k < notebook::kTabCount; ++k) {
        auto* page = new QWidget;  // unnamed: the tab control lays its pages out
        m_pages << page;
        m_boxes << nullptr;
        m_tabWidget->addTab(page, m_tabs.caption(k));
    }
    TextBox(1);
    syncTabs();
}

QPlainTextEdit* Tab1::TextBox(int tab)
{
    if (tab < 0 || tab >= m_boxes.size())
        return nullptr;
    if (!m_boxes[tab]) {
        auto* text = new QPlainTextEdit(m_pages[tab]);
        text->setObjectName(QStringLiteral("Text%1").arg(tab));
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setGeometry(m_boxGeometry);
        m_boxes[tab] = text;
        // Keyboard order as if made with its page: the tab strip, then the page's box.
        QWidget::setTabOrder(m_tabWidget->tabBar(), text);
        resize::AddControl(this, text);
        if (m_pages[tab]->isVisible())
            text->show();
    }
    return m_boxes[tab];
}

void Tab1::createCategories()
{
    for (int i = 0; i < notebook::kCategoryCount; ++i) {
        const notebook::Category& c = notebook::kCategories[i];
        auto* option = new QRadioButton(QStringLiteral("Option1"), this);
        option->setObjectName(QStringLiteral("Option1"));
        option->setProperty("index", i);
        option->setFont(arial(8.25));
        option->setGeometry(px(c.x), px(c.y), px(c.width), px(notebook::kCategoryHeight));
        m_options << option;
    }
}

void Tab1::createReportControls()
{
    auto button = [this](const char* name, const char* caption, const Rect& r) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(arial(8.25));
        b->setGeometry(pxRect(r));
        return b;
    };
    m_command1 = button("Command1", "Append to Analysis, Report or Presentation", kAppend);
    m_command2 = button("Command2", "Set Location", kSetLocation);
    m_command3 = button("Command3", "Show", kShow);
    m_text14 = new QLineEdit(this);
    m_text14->setObjectName(QStringLiteral("Text14"));
    m_text14->setFont(arial(8.25));
    m_text14->setGeometry(pxRect(kPath));
}

void Tab1::connectEvents()
{
    for (int i = 0; i < m_options.size(); ++i)
        connect(m_options[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(m_tabWidget, &QTabWidget::currentChanged, this, [this](int tab) {
        m_tabs.select(tab);
        TextBox(tab);
    });
    connect(m_command1, &QPushButton::clicked, this, &Tab1::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Tab1::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &Tab1::Command3_Click);
}

void Tab1::Form_Load()
{
    setWindowTitle(MainWindowServices::instance().caption());
    for (int i = 0; i < m_options.size(); ++i)
        m_options[i]->setText(escapeMnemonic(notebook::categoryCaption(i)));
    BuildSectionIndex();
    m_text14->setText(report::storedPath());
}

void Tab1::BuildSectionIndex()
{
    const datafile::FileTextResult file = datafilenotice::readDataFile(dialogParent());
    m_sectionIndex = datafile::sectionIndex(file.text);
}

QRadioButton* Tab1::Option1(int index) const
{
    return index >= 0 && index < m_options.size() ? m_options[index] : nullptr;
}

int Tab1::selectedCategory() const
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked())
            return i;
    }
    return -1;
}

QWidget* Tab1::dialogParent()
{
    return isVisible() ? this : MainWindowServices::instance().mainWindow();
}

void Tab1::Option1_Click(int index)
{
    Q_UNUSED(index);  // the selected button decides
    const int category = selectedCategory();
    if (category < 0)
        return;
    // 1: every tab visible and blank; every "Text..." box emptied, the path box included.
    m_tabs.reset();
    const auto controls = findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (!w->objectName().startsWith(QLatin1String("Text")))
            continue;
        if (auto* box = qobject_cast<QPlainTextEdit*>(w))
            box->clear();
        else if (auto* line = qobject_cast<QLineEdit*>(w))
            line->clear();
    }
    // 2-5: the category's sections, read afresh, one per tab.
    m_buffer = datafilenotice::readDataFile(this).text;
    const QList<notebook::TabFill> fills =
        notebook::categoryFill(m_buffer, m_sectionIndex, notebook::categoryCode(category));
    m_tabs.hideFrom(static_cast<int>(fills.size()));
    for (int c = 0; c < fills.size(); ++c) {
        m_tabs.fill(c, fills[c].caption);
        QPlainTextEdit* box = TextBox(c);
        box->setPlainText(notebook::toBoxText(fills[c].body));
        box->setFont(arial(12));
    }
    if (!fills.isEmpty())
        m_tabWidget->tabBar()->setFont(arial(8));
    syncTabs();
    // 7: the stored report path again.
    m_text14->setText(report::storedPath());
}

void Tab1::syncTabs()
{
    const QSignalBlocker block(m_tabWidget);
    for (int k = 0; k < notebook::kTabCount; ++k) {
        m_tabWidget->setTabText(k, escapeMnemonic(m_tabs.caption(k)));
        m_tabWidget->setTabToolTip(k, m_tabs.caption(k));
        m_tabWidget->setTabVisible(k, m_tabs.isVisible(k));
    }
    const bool any = m_tabs.visibleCount() > 0;
    if (any)
        m_tabWidget->setCurrentIndex(m_tabs.current());
    // With no tab visible no page shows either.
    if (auto* pages = m_tabWidget->findChild<QStackedWidget*>())
        pages->setVisible(any);
    TextBox(m_tabWidget->currentIndex());  // the page that shows has its box
}

void Tab1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resize::ResizeControls(this);
    captionfit::growToFit(this);  // a category name a little wider than its option
}

void Tab1::setVisible(bool visible)
{
    if (visible && !m_placed) {
        // Centred on the screen when first shown, made smaller where it would not fit (a small
        // or scaled screen) so that its title bar and edges stay on the screen. Placed before
        // the window system has it, which then frames it at that place; its controls are
        // recorded at their design places first, so that they follow it to the smaller size.
        m_placed = true;
        resize::ResizeControls(this);
        placement::centreInWorkArea(this);
    }
    QWidget::setVisible(visible);
}

void Tab1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    captionfit::growToFit(this);
}
