#include "tools/sheet/Grid.h"

#include "platform/Twips.h"
#include "platform/VbNumber.h"
#include "tools/sheet/SpreadsheetControl.h"
#include "windows/Resize.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace {

QRect pixels(int x, int y, int width, int height)
{
    return QRect(vbRound(twips::toPixels(x)), vbRound(twips::toPixels(y)),
                 vbRound(twips::toPixels(width)), vbRound(twips::toPixels(height)));
}

// White text on black, "Arial" 8.25.
void whiteOnBlack(QWidget* w)
{
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        pal.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        pal.setColor(role, Qt::white);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    w->setFont(f);
}

// The height a label's or an option's text needs in `font`; an option's indicator too.
int neededHeight(const QWidget* control, const QFont& font)
{
    int needed = QFontMetrics(font).height();
    if (qobject_cast<const QRadioButton*>(control))
        needed = std::max(needed, control->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight,
                                                                nullptr, control));
    return needed;
}

} // namespace

Grid::Grid(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("For Brenlow"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(pixels(0, 0, 11880, 9390).size());
    createControls();
    keepControlsWhole();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Grid::createControls()
{
    m_gridf = new SpreadsheetControl(GridWorkbookTemplate{}, this);
    m_gridf->setObjectName(QStringLiteral("Gridf"));
    m_gridf->setGeometry(pixels(360, 600, 10665, 7695));

    m_option1 = new QRadioButton(QStringLiteral("Tools"), this);
    m_option1->setObjectName(QStringLiteral("Option1"));
    whiteOnBlack(m_option1);
    // Below the spreadsheet (which ends at 8295 twips with its horizontal scroll bar), never
    // over the scroll bar's left arrow.
    m_option1->setGeometry(pixels(360, 8400, 1575, 255));
    connect(m_option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });

    m_label1 = new QLabel(QStringLiteral("Expand the arrows on the corners to expand."), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    whiteOnBlack(m_label1);
    m_label1->setGeometry(pixels(8400, 9000, 3375, 255));
}

// The controls follow the window's size in proportion, so a short window would cut them: the
// spreadsheet's title band and formula bar (above the least room its grid takes), and the text
// of "Tools" and of the note at its design size. The window is no shorter than the height at
// which each still has the room it needs; a window manager stops it there while it is dragged.
void Grid::keepControlsWhole()
{
    const QList<resize::Need> needs = {
        {m_gridf->height(), m_gridf->minimumSizeHint().height()},
        {m_option1->height(), neededHeight(m_option1, m_option1->font())},
        {m_label1->height(), neededHeight(m_label1, m_label1->font())},
    };
    setMinimumHeight(resize::SmallestInnerSize(height(), needs));
}

// A label's font follows the window's width and its box the height: in a wide, short window
// the font is made no larger than the box holds, so its text is never cut.
void Grid::fitLabelFonts()
{
    for (QWidget* label : {static_cast<QWidget*>(m_option1), static_cast<QWidget*>(m_label1)}) {
        QFont font = label->font();
        while (font.pointSize() > 1 && QFontMetrics(font).height() > label->height())
            font.setPointSize(font.pointSize() - 1);
        label->setFont(font);
    }
}

void Grid::Option1_Click()
{
    if (m_option1->isChecked())
        m_gridf->setDisplayPropertyToolbox(true);
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resize::ResizeControls(this);
    fitLabelFonts();
}
