#include "tools/sheet/Grid.h"

#include "platform/Twips.h"
#include "platform/VbNumber.h"
#include "tools/sheet/SpreadsheetControl.h"
#include "windows/Resize.h"

#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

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

void Grid::Option1_Click()
{
    if (m_option1->isChecked())
        m_gridf->setDisplayPropertyToolbox(true);
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resize::ResizeControls(this);
}
