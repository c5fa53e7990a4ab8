// The cascade of windows the system places: inside the work area, below the main window's
// toolbars, starting again where a window would leave the area. A window centred on the screen
// is made to fit the work area.
#include "windows/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

const QRect kArea(0, 0, 1920, 1050);  // a 1080-pixel screen less a panel

struct CascadeCase
{
    const char* name;
    int topLimit;
    QSize outer;
    int step;
    QPoint expected;
};

class Cascade : public ::testing::TestWithParam<CascadeCase>
{
};

TEST_P(Cascade, StaysInsideTheWorkAreaAndBelowTheToolbars)
{
    const CascadeCase c = GetParam();
    const QPoint pos = placement::cascadePosition(kArea, c.topLimit, c.outer, c.step);
    EXPECT_EQ(pos, c.expected);
    EXPECT_TRUE(kArea.contains(QRect(pos, c.outer)) || c.outer.height() > kArea.height()
                || c.outer.width() > kArea.width());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cascade,
    ::testing::Values(
        CascadeCase{"first", 0, {400, 300}, 0, {40, 40}},
        CascadeCase{"third", 0, {400, 300}, 2, {92, 92}},
        CascadeCase{"below_the_toolbars", 120, {400, 300}, 1, {66, 146}},
        // A tall window that the cascade's step would push past the bottom starts again.
        CascadeCase{"tall_window_restarts", 0, {700, 1000}, 5, {40, 40}},
        // Taller than what is left below the toolbars: pulled up as far as it must go.
        CascadeCase{"taller_than_the_room_left", 120, {700, 1000}, 0, {40, 50}},
        // Larger than the whole area: its top-left corner stays on the screen.
        CascadeCase{"larger_than_the_area", 0, {2500, 1200}, 3, {0, 0}}),
    [](const ::testing::TestParamInfo<CascadeCase>& info) { return std::string(info.param.name); });

// A window centred on the screen, made no larger than the work area.
TEST(Centred, LiesInsideTheWorkArea)
{
    const struct
    {
        const char* name;
        QRect area;
        QSize outer;
        QRect expected;
    } cases[] = {
        {"fits", kArea, {931, 649}, {494, 200, 931, 649}},
        // A screen scaled by 3 (640 x 400 pixels): the notebook as large as the area.
        {"larger than the area", {0, 0, 640, 400}, {931, 649}, {0, 0, 640, 400}},
        {"taller than the area", {0, 0, 960, 600}, {931, 649}, {14, 0, 931, 600}},
        // A work area that does not start at the screen's corner (a panel at the top left).
        {"area off the corner", {60, 30, 900, 570}, {931, 400}, {60, 115, 900, 400}},
    };
    for (const auto& c : cases) {
        const QRect outer = placement::centredInside(c.area, c.outer);
        EXPECT_EQ(outer, c.expected) << c.name;
        EXPECT_TRUE(c.area.contains(outer)) << c.name;
    }
}

} // namespace
