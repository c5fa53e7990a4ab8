/*
 * Collects every catalogue table once into an index that is built on first use: a flat list in
 * table order and a map by name. find() looks a name up in the map. bundle() and nextStep() scan
 * the flat list by the opener fields on each call.
 */
#include "models/catalogue/Catalogue.h"

#include "models/catalogue/Tables.h"

#include <algorithm>
#include <unordered_map>

namespace catalogue {

namespace {

struct Index
{
    std::vector<const CatalogueRow*> rows;
    std::unordered_map<std::string_view, const CatalogueRow*> byName;

    Index()
    {
        // This order fixes the order of all(), the tie order of bundle(), and which row wins a
        // duplicated name.
        const std::span<const CatalogueRow> tables[] = {
            rowsTemplateWindows(),       rowsLauncherDiagramsA(),     rowsLauncherDiagramsB(),
            rowsLauncherDescriptionsA(), rowsLauncherDescriptionsB(),
            rowsUnopenedDescriptionsA(), rowsUnopenedDescriptionsB(),
            rowsUnopenedDiagramsA(),     rowsUnopenedDiagramsB(),
        };
        for (const auto& table : tables) {
            for (const CatalogueRow& row : table) {
                rows.push_back(&row);
                // emplace leaves an existing key alone, so a later row with the same name is still
                // in `rows` but cannot be found by find().
                byName.emplace(std::string_view(row.name), &row);  // first of a duplicate wins
            }
        }
    }
};

const Index& index()
{
    static const Index instance;
    return instance;
}

} // namespace

const std::vector<const CatalogueRow*>& all() { return index().rows; }

const CatalogueRow* find(std::string_view name)
{
    const auto& map = index().byName;
    const auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

std::vector<const CatalogueRow*> bundle(int button)
{
    std::vector<const CatalogueRow*> result;
    for (const CatalogueRow* row : all()) {
        if (row->opener.kind == OpenerKind::Launcher && row->opener.button == button)
            result.push_back(row);
    }
    // stable_sort keeps rows with an equal place in table order, so two rows that both say place 1
    // stay in the order they were listed.
    std::stable_sort(result.begin(), result.end(), [](const CatalogueRow* a, const CatalogueRow* b) {
        return a->opener.place < b->opener.place;
    });
    return result;
}

const CatalogueRow* nextStep(std::string_view name)
{
    for (const CatalogueRow* row : all()) {
        // The first row in table order wins; a row that is not NextOf is rejected by its kind
        // before its empty `previous` is compared.
        if (row->opener.kind == OpenerKind::NextOf && name == row->opener.previous)
            return row;
    }
    return nullptr;
}

std::string_view loadCodeLabel(LoadCode c)
{
    static constexpr std::string_view kLabels[] = {"L0", "L1", "L2", "L3", "L4", "L5",
                                                   "L6", "L7", "L8", "L9", "-"};
    // The enum value indexes the array: L5 gives "L5", and None (10) gives "-".
    return kLabels[static_cast<int>(c)];
}

} // namespace catalogue
