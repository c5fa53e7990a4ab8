#pragma once
// The row shape shared by the diagram-only windows that nothing opens
// (UnopenedDiagramsA.cpp, UnopenedDiagramsB.cpp).
#include "models/catalogue/Tables.h"

namespace catalogue::unopened {

// A diagram-only window that nothing opens: mw-plain, borderless and out of the taskbar, at the
// window system's default place, no icon, key code K0, its own picture an opaque diagram.
// Everything else (sizes, load code, design colours) comes from the row as written.
constexpr CatalogueRow plainDiagram(CatalogueRow row)
{
    row.variant = Variant::Plain;
    row.opener = Opener::none();
    row.frame = kFrameBorderless;
    row.start = kStartSystemDefault;
    row.diagramAlpha = DiagramAlpha::Opaque;
    row.keyCode = KeyCode::K0;
    row.icon = false;
    return row;
}

} // namespace catalogue::unopened
