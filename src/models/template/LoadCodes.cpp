/*
 * Maps each load code to the ordered steps a model window carries out in Form_Load. The longer
 * lists l4 and l5 are built once and reused for L4, L5 and L7.
 */
#include "models/template/LoadCodes.h"

#include <algorithm>

namespace models {

using catalogue::LoadCode;

std::vector<LoadStep> loadSteps(LoadCode code, bool backgroundFirst)
{
    using S = LoadStep;
    std::vector<LoadStep> l4 = {S::TextFlat, S::PictureFlat, S::KeyPreviewOn, S::BackColorWhite};
    // With backgroundFirst, l4 becomes TextFlat, PictureFlat, BackColorWhite, KeyPreviewOn. The
    // swap happens before l5 copies l4, so L5 and L7 inherit the same order.
    if (backgroundFirst)
        std::swap(l4[2], l4[3]);
    std::vector<LoadStep> l5 = l4;
    l5.push_back(S::TextFontArial);
    switch (code) {
    case LoadCode::L0: return {};
    case LoadCode::L1: return {S::KeyPreviewOn, S::BackColorWhite};
    case LoadCode::L2: return {S::KeyPreviewOn};
    case LoadCode::L3: return {S::TextFlat, S::PictureFlat};
    case LoadCode::L4: return l4;
    case LoadCode::L5: return l5;
    case LoadCode::L6: return {S::CaptionFromMain, S::KeyPreviewOn, S::BackColorWhite};
    case LoadCode::L7: {
        // L7 is CaptionFromMain followed by all five l5 steps, six steps in all.
        std::vector<LoadStep> steps = {S::CaptionFromMain};
        steps.insert(steps.end(), l5.begin(), l5.end());
        return steps;
    }
    case LoadCode::L8: return {S::PictureFlat, S::KeyPreviewOn, S::BackColorWhite};
    case LoadCode::L9:
        return {S::CaptionFromMain, S::PictureFlat, S::KeyPreviewOn, S::BackColorWhite};
    case LoadCode::None: return {};
    }
    // Reached only when code matches none of the cases above; it gives an empty list.
    return {};
}

} // namespace models
