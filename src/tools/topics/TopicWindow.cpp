#include "tools/topics/TopicWindow.h"

#include "windows/MainWindowServices.h"
#include "windows/Resize.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace {

constexpr int kTwipsPerPixel = 15;

} // namespace

// ---- ExactTextBox ---------------------------------------------------------------------------

ExactTextBox::ExactTextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_setting)
            m_exact = false;  // the user edited: the box's own lines count from now on
    });
}

void ExactTextBox::setText(const QString& text)
{
    m_text = text;
    m_exact = true;
    m_setting = true;
    // Shown with plain line breaks; the given text is kept for reading back.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(shown);
    m_setting = false;
}

QString ExactTextBox::text() const
{
    if (m_exact)
        return m_text;
    return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// ---- TopicWindow ----------------------------------------------------------------------------

TopicWindow::TopicWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowIcon(QIcon(QStringLiteral(":/icons/topic.png")));
    resize(kInnerWidthTwips / kTwipsPerPixel, kInnerHeightTwips / kTwipsPerPixel);
    createControls();
    // Loading takes the main window's caption.
    setWindowTitle(MainWindowServices::instance().caption());
    centreOnScreen();
}

void TopicWindow::createControls()
{
    m_text1 = new ExactTextBox(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // 120, 120, 8295 x 6975 twips: inset 8 pixels at the left, top and right, 10 at the bottom.
    m_text1->setGeometry(120 / kTwipsPerPixel, 120 / kTwipsPerPixel, 8295 / kTwipsPerPixel,
                         6975 / kTwipsPerPixel);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(14.25);
    m_text1->setFont(font);
}

void TopicWindow::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TopicWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resize::ResizeControls(this);
}
