#pragma once
// The case studies without widgets: where case study i is looked for, where it is downloaded
// from and to, and the bar's texts.
#include <QString>
#include <QUrl>

namespace casestudies {

constexpr int kButtons = 19;         // Command2(0..18)
constexpr int kVisibleButtons = 18;  // button 18 stays hidden

// "CaseStudy<i>.pdf"
QString fileName(int index);
// The case study's file when one is present: the program folder first, then the per-user data
// folder (where downloads go). "" when neither has it.
QString localFile(int index);
// Where a download of case study i is stored: the per-user data folder.
QString downloadTarget(int index);
// The setting CaseStudyBaseUrl (default: the installation's host) + "/CaseStudy<i>.pdf".
QUrl downloadUrl(int index);

// The question asked before a download; `caption` is the button's caption.
QString downloadPrompt(const QString& caption);

constexpr const char* kCaption = "Case Studies";
constexpr const char* kLabel = "These case studies require that you have a PDF reader installed.";
constexpr const char* kDownloadOk = "Download OK";
constexpr const char* kDownloadFailed = "Error while downloading";

} // namespace casestudies
