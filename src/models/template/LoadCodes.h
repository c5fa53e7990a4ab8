#pragma once
// What each load code sets when a model window loads, before the twips block, as an ordered
// list of steps the window carries out.
#include "models/catalogue/CatalogueRow.h"

#include <vector>

namespace models {

enum class LoadStep {
    CaptionFromMain,  // Caption = the main window's caption
    TextFlat,         // Text1 Appearance 0
    PictureFlat,      // Picture1 Appearance 0
    KeyPreviewOn,     // KeyPreview = True
    BackColorWhite,   // BackColor = &HFFFFFF
    TextFontArial,    // Text1's font name "arial", size unchanged
};

// The steps of `code` in order; `backgroundFirst` swaps KeyPreview and BackColor in L4.
std::vector<LoadStep> loadSteps(catalogue::LoadCode code, bool backgroundFirst = false);

} // namespace models
