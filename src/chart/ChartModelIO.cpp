/*
 * Moves charts between the workspace model and file records in both directions. recordsOf copies
 * nodes 1..nodeCount in index order with whole-pixel geometry and colour texts. loadChart clears
 * the model, builds every node, then makes the connectors that linksOf lists, and only after that
 * lays them.
 */
#include "chart/ChartModelIO.h"

#include "platform/AllocationSeam.h"
#include "platform/VbNumber.h"

namespace chartio {

using chartfile::ShapeRecord;
using workspacemodel::ChartNode;
using workspacemodel::WorkspaceModel;

QList<ShapeRecord> recordsOf(const WorkspaceModel& model)
{
    QList<ShapeRecord> records;
    records.reserve(model.nodeCount());
    for (int k = 1; k <= model.nodeCount(); ++k) {
        const ChartNode& n = model.node(k);
        ShapeRecord r;
        // Halves round to even, so 12.5 gives 12 and 13.5 gives 14; a width or height above 255 is
        // clamped later by encodeRecord.
        r.left = vbRound(n.left);
        r.top = vbRound(n.top);
        r.width = vbRound(n.width);
        r.height = vbRound(n.height);
        r.kind = n.shape;
        r.title = n.title;
        r.caption = n.caption;
        r.controlData = n.controlData;
        r.fillColor = chartfile::colorText(n.fillColor);
        r.foreColor = chartfile::colorText(n.foreColor);
        r.fontName = n.fontName;
        r.next1 = model.nextShape(k, 1);
        // Exit 2 is written for every node; on opening, linksOf reads it back only for If nodes.
        r.next2 = model.nextShape(k, 2);
        records << r;
    }
    return records;
}

LoadResult loadChart(WorkspaceModel& model, const QList<ShapeRecord>& records,
                     VbColor exit2StrokeColour)
{
    model.clear();
    const QList<chartfile::Link> links = chartfile::linksOf(records);
    // Counts come from the records and links before any node is made, so reserve sees the final
    // sizes.
    model.reserve(static_cast<int>(records.size()), static_cast<int>(links.size()));
    // First pass: the nodes, then the exits' connectors in the order the chart makes them.
    for (const ShapeRecord& r : records) {
        allocationseam::point();
        ChartNode& n = model.node(model.createNode());
        n.left = static_cast<float>(r.left);
        n.top = static_cast<float>(r.top);
        n.width = static_cast<float>(r.width);
        n.height = static_cast<float>(r.height);
        n.shape = r.kind;
        n.title = r.title;
        n.caption = r.caption;
        n.fontName = r.fontName;
        if (const auto fill = chartfile::parseColor(r.fillColor))
            n.fillColor = *fill;
        if (const auto fore = chartfile::parseColor(r.foreColor))
            n.foreColor = *fore;
        n.controlData = r.controlData;
        n.visible = true;
    }
    for (const chartfile::Link& link : links) {
        model.setNextShape(link.from, link.exit, link.to);
        // A second exit to the same node overwrites the earlier ConnectorIndex entry, so that
        // earlier connector is never looked up again.
        model.setConnectorIndex(link.from, link.to, model.createConnector());
    }
    // Second pass: lay and show each exit's connector. Two exits to the same node share one
    // ConnectorIndex entry, so the later connector is laid twice and the earlier stays hidden.
    for (const chartfile::Link& link : links) {
        const int j = model.connectorIndex(link.from, link.to);
        model.layConnector(link.from, link.to, j);
        workspacemodel::ChartConnector& c = model.connector(j);
        c.lineVisible = c.arrDownVisible = c.arrUpVisible = true;
        if (link.exit == 2)
            c.arrDownColor = c.arrUpColor = exit2StrokeColour;
    }
    LoadResult result;
    result.nodes = model.nodeCount();
    // Every link is counted, including a connector left hidden because its pair shared an index
    // entry.
    result.connectors = static_cast<int>(links.size());
    model.connectorCount = result.connectors;
    model.lastShape = result.nodes;
    return result;
}

} // namespace chartio
