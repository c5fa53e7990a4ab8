#pragma once
// The catalogue of model windows: every table of Tables.h collected once, looked up by the
// window's name; the launcher's bundles and the step chain are derived from the opener fields.
#include "models/catalogue/CatalogueRow.h"

#include <string_view>
#include <vector>

namespace catalogue {

// Every row, table by table, in table order.
const std::vector<const CatalogueRow*>& all();

// The row of the window with exactly this name, or nullptr.
const CatalogueRow* find(std::string_view name);

// The windows launcher button `button` (0-23) opens, in their order (by place).
std::vector<const CatalogueRow*> bundle(int button);

// The window that the "Next" button of `name` opens, or nullptr.
const CatalogueRow* nextStep(std::string_view name);

} // namespace catalogue
