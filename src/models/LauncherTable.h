#pragma once
// The launcher's 24 buttons: caption and the windows each one shows, in order. The launcher
// itself opens the bundles derived from the catalogue rows' opener fields; this table is the
// reference those rows are checked against.
#include <string_view>
#include <vector>

namespace models {

struct LauncherButton
{
    const char* caption;
    std::vector<std::string_view> windows;  // in the order shown
};

inline constexpr int kLauncherButtons = 24;

// Index 0 to 23.
const std::vector<LauncherButton>& launcherTable();

// Button place in twips (15 per pixel): column index / 8, row index mod 8.
struct LauncherPlace
{
    int left, top, width, height;
};
constexpr LauncherPlace launcherPlace(int index)
{
    constexpr int kLefts[] = {120, 2640, 5160};
    return {kLefts[index / 8], 120 + 360 * (index % 8), 2295, 255};
}

} // namespace models
