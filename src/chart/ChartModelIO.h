#pragma once
// Between chart-file records and the workspace model: the records a save writes, and the two
// passes that rebuild an opened chart's nodes and connectors.
#include "platform/VbColor.h"
#include "chart/ChartFile.h"
#include "chart/WorkspaceModel.h"

#include <QList>

namespace chartio {

// The colour of the arrow-head strokes of an If node's second exit on an opened chart (the
// background of the "Post-It Note" box).
constexpr VbColor kExit2StrokeColour = 0xC0FFFF;

// One record per node 1..N in index order: place and size rounded to whole pixels (halves to
// even), kind, texts, colours as decimal texts, font name and the two exits.
QList<chartfile::ShapeRecord> recordsOf(const workspacemodel::WorkspaceModel& model);

struct LoadResult
{
    int nodes = 0;
    int connectors = 0;
};

// Replaces the model's chart with the records' chart. The model is cleared as File > New
// clears it (ChartDirty is left as it is). First pass: each record becomes the next node, a
// copy of the template with the record's members set and shown; each exit that names a node
// of the chart (exit 2 on If nodes only) sets NextShape and gets a new hidden connector,
// numbered in the order made, recorded in ConnectorIndex. Second pass, when every node
// exists: each exit's connector (the one ConnectorIndex names) is laid and shown, and an
// exit 2's arrow-head strokes take `exit2StrokeColour`. A colour text that names no colour
// keeps the template's colour.
LoadResult loadChart(workspacemodel::WorkspaceModel& model,
                     const QList<chartfile::ShapeRecord>& records,
                     VbColor exit2StrokeColour = kExit2StrokeColour);

} // namespace chartio
