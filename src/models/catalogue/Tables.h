#pragma once
// The catalogue's tables, one function per group of windows, each defined in its own .cpp in
// this folder. Functions rather than self-registering objects: a static library drops object
// files nothing refers to, so Catalogue.cpp calls every table by name.
//
// A table file looks like this:
//
//   #include "models/catalogue/Tables.h"
//   namespace catalogue {
//   namespace {
//   constexpr CatalogueRow kRows[] = { {.name = "SWOT", ...}, ... };
//   }
//   std::span<const CatalogueRow> rowsLauncherDiagramsA() { return kRows; }
//   }
#include "models/catalogue/CatalogueRow.h"

#include <span>

namespace catalogue {

// Step chain, selection-clearing description windows, picture-box windows, the innovation
// roadmap and the user guide (TemplateWindows.cpp).
std::span<const CatalogueRow> rowsTemplateWindows();

// Diagram-only windows the launcher opens (LauncherDiagramsA.cpp, LauncherDiagramsB.cpp).
std::span<const CatalogueRow> rowsLauncherDiagramsA();
std::span<const CatalogueRow> rowsLauncherDiagramsB();

// Description windows the launcher opens (LauncherDescriptionsA.cpp, LauncherDescriptionsB.cpp).
std::span<const CatalogueRow> rowsLauncherDescriptionsA();
std::span<const CatalogueRow> rowsLauncherDescriptionsB();

// Description windows that nothing opens (UnopenedDescriptionsA.cpp, UnopenedDescriptionsB.cpp).
std::span<const CatalogueRow> rowsUnopenedDescriptionsA();
std::span<const CatalogueRow> rowsUnopenedDescriptionsB();

// Diagram-only windows that nothing opens (UnopenedDiagramsA.cpp, UnopenedDiagramsB.cpp).
std::span<const CatalogueRow> rowsUnopenedDiagramsA();
std::span<const CatalogueRow> rowsUnopenedDiagramsB();

} // namespace catalogue
