// Catalogue table (empty until its rows are written).
#include "models/catalogue/Tables.h"

namespace catalogue {

std::span<const CatalogueRow> rowsLauncherDescriptionsB() { return {}; }

} // namespace catalogue
