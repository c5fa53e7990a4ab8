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

// The records of the whole run (tests read and clear them).
Registry& records();

} // namespace resize
