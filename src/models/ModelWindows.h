#pragma once
// Opening model windows by name. Each window exists once (Forms registry); opening one that is
// not loaded creates it from its catalogue row, which runs its load code.
#include <QString>

class ModelWindow;

namespace models {

// A new window made from the catalogue row of that name (not registered, not shown); nullptr
// for a name the catalogue does not know. The factory behind every model window's form name.
ModelWindow* makeModelWindow(const QString& name);

// The loaded window, or a new one created (not shown) from its row; nullptr for a name the
// catalogue does not know.
ModelWindow* loadModelWindow(const QString& name);

// What every opener does, in this order: show the window (loading it first when it is not
// loaded; a shown one comes to the front), then MakeFormTopmost on it. nullptr for an unknown
// name.
ModelWindow* showModelWindow(const QString& name);

// The user guide window (loaded, not shown); the main window's Instructions option calls
// showModelWindow("Instructions") or openInstructions().
ModelWindow* instructionsWindow();
ModelWindow* openInstructions();

} // namespace models
