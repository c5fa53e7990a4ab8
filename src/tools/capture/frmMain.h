#pragma once
// The capture tool's hidden window `frmMain` ("Screen Capture"): loading it puts the tool's icon
// with its tip text into the notification area (where the desktop has one); `BuildTrayMenu`
// builds the tool's popup menu; unloading it removes the menu and the icon and unloads every
// other window of the program. Nothing handles the icon's events or the menu's commands.
#include <QIcon>
#include <QString>
#include <QWidget>

class QMenu;
class QSystemTrayIcon;

class frmMain : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kFormName = "frmMain";
    // Command ids of the popup menu's items.
    enum MenuId { kCancel = 0x6000, kSeparator = 0x6001, kCaptureImage = 0x6002,
                  kCaptureWebColor = 0x6003, kExit = 0x6004 };

    // What the notification icon carries.
    struct TrayIconData
    {
        int uID = 1;
        QIcon hIcon;
        QString szTip;
        bool added = false;  // the icon is in the notification area
    };

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Builds the popup menu: "Cancel" (the default item), a separator, "Capture Image",
    // "Capture Web Color", a separator, "Exit"; each item carries its command id as data.
    void BuildTrayMenu();

    QMenu* TrayMenu() const { return m_trayMenu; }
    const TrayIconData& trayIconData() const { return m_trayIconData; }
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }

    // The tool's icon, at 16 x 16 and 32 x 32.
    static QIcon toolIcon();
    static const QString& tipText();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addTrayIcon();
    void removeMenuAndIcon();

    QMenu* m_trayMenu = nullptr;  // nullptr until BuildTrayMenu
    QSystemTrayIcon* m_trayIcon = nullptr;
    TrayIconData m_trayIconData;
};
