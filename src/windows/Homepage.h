#pragma once
// The program's homepage: its address setting, the question before it is opened, and opening
// it in the desktop's browser.
#include <QString>

class QWidget;

namespace homepage {

// The homepage address setting (an http or https address).
QString HomepageAddress();
// Asks "The homepage location is ... - would you like to go there?" and opens it on Yes.
void AskOpenHomepage(QWidget* parent);
// Opens the homepage in the desktop's browser when it is an http(s) address.
bool OpenHomepage(QString* why = nullptr);

} // namespace homepage
