#pragma once
// How a window that was just shown is presented: topmost where it stands, the main window's
// caption, and the description box's font; and unloading every window but one.
#include <QString>

class QWidget;

namespace presentation {

// Presents a window that the caller has just shown: topmost where it stands (position, size
// and maximized state kept), the main window's caption, and for a window with one description
// box `Text1`: font "arial" 10 and its vertical scroll bar shown. Never fails.
void MakeFormTopmost(QWidget* window);
// Takes a window out of the topmost layer without moving it.
void MakeFormNotTopmost(QWidget* window);
// Unloads every loaded window whose name differs (case-sensitive) from `name`, in load order.
void UnloadFormsExcept(const QString& name);

} // namespace presentation
