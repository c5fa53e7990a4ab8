#pragma once
// The drag and edge-resize logic is shared with the post-it notes and lives in workspace-core.
#include "workspace/core/DragResize.h"
