#pragma once
// Shared test support: printers for Qt types, a scratch folder, recorded desktop opens.
#include "support/ScriptedDialogs.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWindow>
#include <ostream>

namespace testsupport {

// A temporary folder that lives for the whole test program.
QString scratchFolder();
void setScratchFolder(const QString& folder);
// A fresh empty folder inside the scratch folder.
QString freshFolder(const QString& name);
// Every address or file the program asked the desktop to open.
QList<QUrl>& openedUrls();
// Whether the recorded desktop "opens" what it is asked to (false: as if no program handled
// it, e.g. no web browser installed). True unless a test says otherwise.
bool& desktopOpens();
// The source tree (assets, fixtures).
QString sourcePath(const QString& relative);
// Unloads every loaded window (their close handlers run), deletes them and empties the
// registry, so the next test starts with no window.
void unloadAllWindows();
// The top-level windows as the window manager stacks them, bottom first (its
// _NET_CLIENT_LIST_STACKING, read with xprop; empty when there is none). For the tests that run
// under tests/run-under-window-manager.
QList<WId> stackingOrder();
// The window the window manager has made active (its _NET_ACTIVE_WINDOW; 0 when there is none).
WId activeWindow();
// Waits until every visible top-level window is shown on the screen (exposed), 5 s at most
// each: the title of the first that is not, or an empty text when all are.
QString windowNotExposed();

} // namespace testsupport

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name(QColor::HexArgb).toStdString(); }
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << "x" << r.height() << ")";
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }
inline void PrintTo(const QImage& i, std::ostream* os)
{
    *os << "QImage(" << i.width() << "x" << i.height() << ")";
}
QT_END_NAMESPACE
