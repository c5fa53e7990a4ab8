#pragma once
// Keeps every control of a window in proportion to the window's size. A window calls
// ResizeControls with itself from its resize handler. Controls are the window's descendant
// widgets that have an objectName (Qt's internal children, named "qt_...", are not controls);
// a numbered control carries its index in the dynamic property "index". Geometry is in pixels
// of the control's parent, font sizes in points.
#include "windows/ResizeRecords.h"

class QWidget;

namespace resize {

void ResizeControls(QWidget* window);

// A control made after its window was first laid out (a page made when first shown): recorded
// at its present (design) geometry as if it had been there all along, and placed as
// ResizeControls places the others at the window's present size. Before the window's first
// layout nothing happens: that layout records it with the rest.
void AddControl(QWidget* window, QWidget* control);

// The records of the whole run (tests read and clear them).
Registry& records();

} // namespace resize
