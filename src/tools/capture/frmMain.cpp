#include "tools/capture/frmMain.h"

#include "platform/Forms.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Screen Capture"));
    setWindowIcon(toolIcon());
    // 3585 x 1410 twips (239 x 94 pixels) outside; a fixed single frame takes 3 pixels on each
    // side and a 19-pixel caption. The window system places it; loading it does not show it.
    setFixedSize(3585 / 15 - 2 * 3, 1410 / 15 - 2 * 3 - 19);
    addTrayIcon();
}

frmMain::~frmMain()
{
    removeMenuAndIcon();
}

QIcon frmMain::toolIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/capture16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/capture32.png"), QSize(32, 32));
    return icon;
}

const QString& frmMain::tipText()
{
    static const QString tip =
        QStringLiteral("Double click to capture image, right click for options!");
    return tip;
}

void frmMain::addTrayIcon()
{
    m_trayIconData.hIcon = windowIcon();
    m_trayIconData.szTip = tipText();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;  // no notification area on this desktop: the window carries on without one
    m_trayIcon = new QSystemTrayIcon(m_trayIconData.hIcon, this);
    m_trayIcon->setToolTip(m_trayIconData.szTip);
    m_trayIcon->show();
    m_trayIconData.added = true;
}

void frmMain::BuildTrayMenu()
{
    delete m_trayMenu;
    m_trayMenu = new QMenu(this);
    struct Item
    {
        const char* text;  // nullptr: a separator
        MenuId id;
    };
    static constexpr Item kItems[] = {{"Cancel", kCancel},           {nullptr, kSeparator},
                                      {"Capture Image", kCaptureImage},
                                      {"Capture Web Color", kCaptureWebColor},
                                      {nullptr, kSeparator},          {"Exit", kExit}};
    for (const Item& item : kItems) {
        QAction* action = item.text ? m_trayMenu->addAction(QString::fromLatin1(item.text))
                                    : m_trayMenu->addSeparator();
        action->setData(int(item.id));
    }
    m_trayMenu->setDefaultAction(m_trayMenu->actions().first());
}

void frmMain::removeMenuAndIcon()
{
    delete m_trayMenu;
    m_trayMenu = nullptr;
    if (m_trayIcon) {
        m_trayIcon->hide();
        delete m_trayIcon;
        m_trayIcon = nullptr;
    }
    m_trayIconData.added = false;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    removeMenuAndIcon();
    // Every other loaded window unloads too; one that refuses is passed over.
    const QList<QWidget*> windows = Forms::loaded();
    for (QWidget* w : windows) {
        QPointer<QWidget> other(w);
        if (other && other != this)
            Forms::unload(other);
    }
    event->accept();
}
