#pragma once
// Minimal windows for side windows whose full behaviour has not been built yet: the caption,
// inner size, frame and members the main window relies on.
#include <QString>

class QWidget;

namespace standins {

// A stand-in for the named side window, or nullptr for a name it does not know.
QWidget* create(const QString& name);

} // namespace standins
