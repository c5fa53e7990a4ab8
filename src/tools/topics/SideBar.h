#pragma once
// The case-study bar: a narrow tool window with one button per case study of the data file's
// list. A button opens its PDF with the desktop's viewer, or offers to download it when it is
// not present; while a download runs the buttons wait and a small progress box offers Cancel.
// One shared instance (Forms::get<SideBar>()).
#include "platform/Downloader.h"
#include "windows/SideWindowHooks.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressDialog;
class QPushButton;

class SideBar : public QWidget, public sidewindows::CaseStudyButtons
{
    Q_OBJECT

public:
    static constexpr const char* kFormName = "SideBar";

    explicit SideBar(QWidget* parent = nullptr);
    ~SideBar() override;

    QLabel* Label1() const { return m_label; }
    // Command2(index), 0 to 18; nullptr outside.
    QPushButton* Command2(int index) const;
    // The button's caption as the data file gave it ("" for a blank button).
    QString caption(int index) const;

    // Command2(index) pressed, by the user or from code: opens the local case study, or asks
    // and starts its download. Does nothing while a download runs or outside 0 to 18.
    void Command2_Click(int index);
    void pressCaseStudyButton(int index) override { Command2_Click(index); }

    bool isDownloading() const;
    Downloader* downloader() const { return m_downloader; }
    // Stops the running download (the progress box's Cancel).
    void cancelDownload();

protected:
    // Unloading the bar (the user's close, or the main window's close that unloads every
    // window) abandons a running download and takes its progress box down with the bar.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void Form_Load();
    void showCaptions();
    void startDownload(int index);
    void downloadFinished(Downloader::Outcome outcome);
    void closeProgress();  // takes the progress box down, if one is up
    void setButtonsWaiting(bool waiting);
    QWidget* dialogParent();

    QLabel* m_label = nullptr;
    QList<QPushButton*> m_buttons;
    QStringList m_captions;
    Downloader* m_downloader = nullptr;
    QProgressDialog* m_progress = nullptr;
    bool m_placed = false;
};
