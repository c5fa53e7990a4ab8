#include "tools/topics/SideBar.h"

#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/VbNumber.h"
#include "platform/WindowGeometry.h"
#include "tools/topics/CaseStudies.h"
#include "content/DataFileNotice.h"
#include "content/DataFile.h"
#include "windows/MainWindowServices.h"
#include "windows/Resize.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// Design geometry in twips.
constexpr int kClientWidth = 3045;
constexpr int kClientHeight = 7305;
constexpr int kDesignLeft = 465;
constexpr int kDesignTop = 1995;
constexpr int kButtonLeft = 120;
constexpr int kButtonTop = 840;
constexpr int kButtonStep = 360;
constexpr int kButtonWidth = 2800;
constexpr int kButtonHeight = 255;

int px(int twipValue) { return vbRound(twips::toPixels(twipValue)); }

QString escapeMnemonic(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

} // namespace

SideBar::SideBar(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QString::fromLatin1(kFormName));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    resize(px(kClientWidth), px(kClientHeight));
    createControls();
    Form_Load();
}

SideBar::~SideBar() = default;

void SideBar::createControls()
{
    m_label = new QLabel(QString::fromLatin1(casestudies::kLabel), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setGeometry(px(120), px(120), px(2775), px(615));

    for (int i = 0; i < casestudies::kButtons; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("Command2"));
        button->setProperty("index", i);
        button->setGeometry(px(kButtonLeft), px(kButtonTop + kButtonStep * i), px(kButtonWidth),
                            px(kButtonHeight));
        button->setVisible(i < casestudies::kVisibleButtons);
        connect(button, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        m_buttons << button;
        m_captions << QString();
    }

    m_downloader = new Downloader(this);
    m_downloader->setRequiredPrefix(QByteArrayLiteral("%PDF-"));
    connect(m_downloader, &Downloader::finished, this, &SideBar::downloadFinished);
}

void SideBar::Form_Load()
{
    setWindowTitle(QString::fromLatin1(casestudies::kCaption));
    const datafile::FileTextResult file = datafilenotice::readDataFile(dialogParent());
    const QStringList titles = datafile::caseStudyTitles(file.text);
    for (int i = 0; i < titles.size() && i < m_buttons.size(); ++i) {
        if (titles[i].isEmpty())
            continue;  // an empty entry leaves the button as it was
        m_captions[i] = titles[i];
        m_buttons[i]->setToolTip(titles[i]);
    }
    showCaptions();
}

void SideBar::showCaptions()
{
    // A caption wider than its button ends in an ellipsis; the tooltip holds all of it.
    for (int i = 0; i < m_buttons.size(); ++i) {
        QPushButton* button = m_buttons[i];
        const int room = qMax(0, button->width() - 8);
        const QString shown = button->fontMetrics().elidedText(m_captions[i], Qt::ElideRight, room);
        button->setText(escapeMnemonic(shown));
    }
}

QPushButton* SideBar::Command2(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

QString SideBar::caption(int index) const
{
    return index >= 0 && index < m_captions.size() ? m_captions[index] : QString();
}

bool SideBar::isDownloading() const { return m_downloader->isRunning(); }

QWidget* SideBar::dialogParent()
{
    return isVisible() ? this : MainWindowServices::instance().mainWindow();
}

void SideBar::Command2_Click(int index)
{
    if (index < 0 || index >= casestudies::kButtons || isDownloading())
        return;
    const QString local = casestudies::localFile(index);
    if (!local.isEmpty()) {
        QString why;
        if (!desktop::openFile(local, &why))
            Dialogs::instance().message(
                dialogParent(), desktop::notOpenedMessage(QStringLiteral("The case study ") + local, why),
                Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return;
    }
    const Dialogs::Answer answer =
        Dialogs::instance().message(dialogParent(), casestudies::downloadPrompt(caption(index)),
                                    Dialogs::Buttons::YesNo, Dialogs::Icon::Information);
    if (answer == Dialogs::Answer::Yes)
        startDownload(index);
}

void SideBar::startDownload(int index)
{
    if (!m_downloader->start(casestudies::downloadUrl(index), casestudies::downloadTarget(index))) {
        downloadFinished(Downloader::Outcome::Failed);
        return;
    }
    setButtonsWaiting(true);
    const QString name = caption(index).isEmpty() ? casestudies::fileName(index) : caption(index);
    m_progress = new QProgressDialog(tr("Downloading %1 ...").arg(name), tr("Cancel"), 0, 0, this);
    m_progress->setWindowTitle(windowTitle());
    m_progress->setWindowModality(Qt::NonModal);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(500);
    Dialogs::inFront(m_progress);  // a box of ours: never behind the notebook
    connect(m_progress, &QProgressDialog::canceled, this, &SideBar::cancelDownload);
    connect(m_downloader, &Downloader::progressed, m_progress, [this](qint64 received, qint64 total) {
        if (!m_progress || total <= 0)
            return;
        // The bar counts in kilobytes so that large files stay within int.
        m_progress->setMaximum(static_cast<int>(total / 1024) + 1);
        m_progress->setValue(static_cast<int>(received / 1024));
    });
}

void SideBar::cancelDownload() { m_downloader->cancel(); }

void SideBar::closeProgress()
{
    if (!m_progress)
        return;
    m_progress->disconnect(this);  // closing the box must not cancel anything
    m_downloader->disconnect(m_progress);
    // reset() also stops the box's delayed show, which would otherwise bring it up during
    // the message below (its deletion waits for the message's own event loop to end).
    m_progress->reset();
    m_progress->hide();
    m_progress->deleteLater();
    m_progress = nullptr;
}

void SideBar::downloadFinished(Downloader::Outcome outcome)
{
    closeProgress();
    setButtonsWaiting(false);
    if (outcome == Downloader::Outcome::Cancelled)
        return;  // the user stopped it; nothing to tell
    const bool ok = outcome == Downloader::Outcome::Ok;
    QString text = QString::fromLatin1(ok ? casestudies::kDownloadOk : casestudies::kDownloadFailed);
    // The reason, when known, on a line of its own.
    if (!ok && !m_downloader->errorString().isEmpty())
        text += QLatin1Char('\n') + m_downloader->errorString();
    Dialogs::instance().message(dialogParent(), text, Dialogs::Buttons::Ok, Dialogs::Icon::None);
}

void SideBar::setButtonsWaiting(bool waiting)
{
    for (QPushButton* button : std::as_const(m_buttons))
        button->setEnabled(!waiting);
    if (waiting)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void SideBar::closeEvent(QCloseEvent* event)
{
    // The progress box is a window of its own: left up, it would outlive the bar's close until
    // the bar is deleted, and a main window closed meanwhile would see a window still open and
    // leave the program running with nothing on the screen. The cancel removes the temporary
    // file and takes the box down at once (finished follows the cancel).
    cancelDownload();
    closeProgress();
    QWidget::closeEvent(event);
}

void SideBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resize::ResizeControls(this);
    showCaptions();
}

void SideBar::showEvent(QShowEvent* event)
{
    if (!m_placed) {
        m_placed = true;
        geometry::moveOuter(this, QPoint(px(kDesignLeft), px(kDesignTop)));
    }
    QWidget::showEvent(event);
}
