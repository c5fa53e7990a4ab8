#pragma once
// The pages of a window's backing store, provided before its first paint.
//
// A window's first paint writes every page of its freshly made backing store (a maximized
// window's is about 9 MB: 2,300 pages), and the first write to each page is a page fault. On a
// virtual machine a fault can cost 11 to 20 microseconds, so the main window's first paint
// spent some 30 ms in them. Asking the kernel for all the pages in one call before the paint
// takes about half of that. Only on Linux (5.14 or later); elsewhere nothing is done and the
// paint faults its pages in as before.
#include <QtGlobal>

class QWidget;

namespace windowpages {

// Has the kernel provide, writable, every page that holds a byte of [data, data + size), without
// changing what they hold. False where the system cannot (another system, an older kernel).
bool populate(const void* data, qsizetype size);

// From now on, every top-level widget's window, when first exposed, gets its backing store made
// at the window's size and populated before it is painted (the whole window is painted then,
// as on every first exposure), unless it is not worth preparing. Installs one
// application-wide event filter; calling it again does nothing. Needs the application object.
void populateBeforeFirstPaint();

// Qt paints a window whole at its first exposure and drops the repaint requests its widgets
// queued before; a store prepared beforehand makes it handle each of those requests on its own,
// each checked against the widget's siblings. That costs nothing for a window of a few hundred
// widgets, and more than the faults save for one of thousands (a big chart's nodes): a window
// holding more than kMostWidgets widgets is left to Qt's own first paint.
constexpr int kMostWidgets = 2000;
bool worthPreparing(const QWidget* window);

} // namespace windowpages
