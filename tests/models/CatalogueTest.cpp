// Invariants over the whole catalogue.
#include "models/LauncherTable.h"
#include "models/catalogue/Catalogue.h"
#include "models/catalogue/Tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>

using namespace catalogue;

namespace {

// Copies a C string into std::string, so that EXPECT_EQ compares text rather than pointer values
// and empty() can be asked.
std::string str(const char* s) { return s; }

// How many windows of each variant and load code the finished system carries.
const std::map<Variant, int> kVariantTotals = {
    {Variant::Plain, 88}, {Variant::Resize, 1}, {Variant::Text, 80}, {Variant::TextSel, 11},
    {Variant::Steps, 3},  {Variant::Pic, 5},    {Variant::Instructions, 1},
    {Variant::PictureOnly, 1}};
// Both tables sum to 190, the row count checked below: 4 + 85 + 1 + 2 + 9 + 79 + 3 + 2 + 1 + 3 + 1
// here, and 88 + 1 + 80 + 11 + 3 + 5 + 1 + 1 for the variants.
const std::map<LoadCode, int> kLoadCodeTotals = {
    {LoadCode::L0, 4}, {LoadCode::L1, 85}, {LoadCode::L2, 1}, {LoadCode::L3, 2},
    {LoadCode::L4, 9}, {LoadCode::L5, 79}, {LoadCode::L6, 3}, {LoadCode::L7, 2},
    {LoadCode::L8, 1}, {LoadCode::L9, 3},  {LoadCode::None, 1}};
// The rarer load codes and key code K2 belong to these windows only.
const std::map<LoadCode, std::set<std::string>> kLoadCodeWindows = {
    {LoadCode::L0, {"Benchmarking", "EurekaProcess", "ServiceValueChain", "SixHats"}},
    {LoadCode::L2, {"Instructions"}},
    {LoadCode::L3, {"Ocean", "TheoryBusiness"}},
    {LoadCode::L4, {"Ansoff", "BCG", "CoreCompetencies", "Covey", "Greiner", "Kaizen", "PEST",
                    "SevenS", "ValueChain"}},
    {LoadCode::L6, {"InnovationProcess", "RiskManagementPlus", "SegmentationProcess"}},
    {LoadCode::L7, {"SIPOC", "STAKEHOLDERANALYSIS"}},
    {LoadCode::L8, {"WorkflowProcess"}},
    {LoadCode::L9, {"RiskProcessFourStage", "RootCause", "SERVQUAL"}}};

} // namespace

// Every row needs a non-empty name that occurs once and that find maps back to the very same row
// pointer. Lookup is exact, so a lower-case spelling of an existing name finds nothing.
TEST(Catalogue, NamesAreUniqueAndFound)
{
    std::set<std::string> names;
    for (const CatalogueRow* row : all()) {
        EXPECT_FALSE(str(row->name).empty());
        // insert sets .second to false when the name is already in the set.
        EXPECT_TRUE(names.insert(row->name).second) << "twice: " << row->name;
        EXPECT_EQ(find(row->name), row) << row->name;
    }
    EXPECT_EQ(find("NoSuchWindow"), nullptr);
    EXPECT_EQ(find("instructions"), nullptr);  // names are exact
}

TEST(Catalogue, HasExactlyTheSystemTotals)
{
    // Every row is built: a lost or an extra row changes a total.
    std::map<Variant, int> variants;
    std::map<LoadCode, int> codes;
    // Comparing whole maps fails on a wrong count and also on any variant or load code that the
    // totals do not list.
    for (const CatalogueRow* row : all()) {
        ++variants[row->variant];
        ++codes[row->loadCode];
    }
    EXPECT_EQ(all().size(), 190u);
    EXPECT_EQ(variants, kVariantTotals);
    EXPECT_EQ(codes, kLoadCodeTotals);
}

// The expected counts add up to the group's size: 3 + 11 + 5 + 1 + 1 = 21 variants and 13 + 2 + 2
// + 4 = 21 load codes. So no template row may be Plain or Text, or carry any load code outside
// those listed.
TEST(Catalogue, TemplateGroupsHaveTheirCounts)
{
    std::map<Variant, int> variants;
    std::map<LoadCode, int> codes;
    for (const CatalogueRow& row : rowsTemplateWindows()) {
        // operator[] inserts a zero for a new key, so each count starts from zero.
        ++variants[row.variant];
        ++codes[row.loadCode];
    }
    EXPECT_EQ(rowsTemplateWindows().size(), 21u);
    EXPECT_EQ(variants[Variant::Steps], 3);
    EXPECT_EQ(variants[Variant::TextSel], 11);  // every mw-textsel window of the system
    EXPECT_EQ(variants[Variant::Pic], 5);
    EXPECT_EQ(variants[Variant::Resize], 1);
    EXPECT_EQ(variants[Variant::Instructions], 1);
    EXPECT_EQ(codes[LoadCode::L5], 13);
    EXPECT_EQ(codes[LoadCode::L1], 2);
    EXPECT_EQ(codes[LoadCode::L9], 2);
    EXPECT_EQ(codes[LoadCode::L2] + codes[LoadCode::L6] + codes[LoadCode::L7]
                  + codes[LoadCode::L8],
              4);
}

TEST(Catalogue, UnopenedDiagramGroupsHaveTheirCounts)
{
    // Diagram-only windows that nothing opens: 22 in the first table, 32 in the second, all
    // borderless mw-plain windows with key code K0; Benchmarking alone keeps L0.
    struct Group { std::span<const CatalogueRow> rows; size_t size; int l1; };
    // Each group gives its size and how many of its rows carry L1. In the first table 21 of 22
    // leaves exactly one other row, and that row must be Benchmarking.
    const Group groups[] = {{rowsUnopenedDiagramsA(), 22, 21}, {rowsUnopenedDiagramsB(), 32, 32}};
    for (const Group& g : groups) {
        EXPECT_EQ(g.rows.size(), g.size);
        int l1 = 0;
        for (const CatalogueRow& row : g.rows) {
            EXPECT_EQ(row.variant, Variant::Plain) << row.name;
            EXPECT_EQ(row.opener.kind, OpenerKind::None) << row.name;
            EXPECT_EQ(row.frame.border, Border::None) << row.name;
            EXPECT_FALSE(row.frame.inTaskbar || row.icon) << row.name;
            EXPECT_EQ(row.start.kind, StartKind::SystemDefault) << row.name;
            EXPECT_EQ(str(row.caption), "Form1") << row.name;
            EXPECT_EQ(row.keyCode, KeyCode::K0) << row.name;
            EXPECT_EQ(row.diagramAlpha, DiagramAlpha::Opaque) << row.name;
            EXPECT_FALSE(str(row.notes).empty()) << row.name << ": what the design size cuts";
            if (row.loadCode == LoadCode::L1) {
                ++l1;
            } else {
                EXPECT_EQ(str(row.name), "Benchmarking") << loadCodeLabel(row.loadCode);
            }
        }
        EXPECT_EQ(l1, g.l1);
    }
}

// The expected load-code maps cover each group exactly: 1 + 1 + 2 + 20 = 24, and 17 = 17. Map
// equality rejects any code that is not listed.
TEST(Catalogue, UnopenedDescriptionGroupsHaveTheirCounts)
{
    const struct {
        std::span<const CatalogueRow> rows;
        size_t size;
        std::map<LoadCode, int> codes;
    } groups[] = {
        {rowsUnopenedDescriptionsA(), 24,
         {{LoadCode::L0, 1}, {LoadCode::L3, 1}, {LoadCode::L4, 2}, {LoadCode::L5, 20}}},
        {rowsUnopenedDescriptionsB(), 17, {{LoadCode::L5, 17}}},
    };
    for (const auto& group : groups) {
        std::map<LoadCode, int> codes;
        for (const CatalogueRow& row : group.rows) {
            ++codes[row.loadCode];
            EXPECT_EQ(row.variant, Variant::Text) << row.name;
            EXPECT_EQ(row.keyCode, KeyCode::K0) << row.name;
            EXPECT_EQ(row.opener.kind, OpenerKind::None) << row.name;
            EXPECT_EQ(row.frame.border, Border::None) << row.name;
            EXPECT_EQ(row.diagramAlpha, DiagramAlpha::Opaque) << row.name;
            // Every description in these groups has at least one line break.
            EXPECT_GT(row.lineBreaks, 0) << row.name;
        }
        EXPECT_EQ(group.rows.size(), group.size);
        EXPECT_EQ(codes, group.codes);
    }
}

// A frameless description window hides its description when shrunk to the picture box: the
// description lies outside the box's rectangle from the corner, in all but the one window
// designed with an overlap. In the strategy, competition and finance windows it also keeps
// clear of the 5-pixel resize zones.
TEST(Catalogue, UnopenedDescriptionsLieOutsideTheShrunkWindow)
{
    // Shrunk to its picture box, the client area runs from the origin to the picture's width and
    // height. The description is inside only when its top-left corner falls in that span; for
    // example, a 3000 x 2000 picture with text at left 3200 leaves the text hidden. Exactly
    // ValueChain must be inside.
    for (const auto& rows : {rowsUnopenedDescriptionsA(), rowsUnopenedDescriptionsB()}) {
        for (const CatalogueRow& row : rows) {
            const Rect& t = row.text1.rect;
            const Rect& p = row.picture1.rect;
            const bool insideShrunk = t.left < p.width && t.top < p.height;
            EXPECT_EQ(insideShrunk, str(row.name) == "ValueChain") << row.name;
        }
    }
    // The margin of 75 is the 5-pixel zone at the design's 15 twips per pixel (5 × 15). It is kept
    // on all four sides of the client area, and only the first table's rows are held to it.
    for (const CatalogueRow& row : rowsUnopenedDescriptionsA()) {
        const Rect& t = row.text1.rect;
        EXPECT_GE(t.left, 75) << row.name;
        EXPECT_GE(t.top, 75) << row.name;
        EXPECT_LE(t.left + t.width, row.clientWidth - 75) << row.name;
        EXPECT_LE(t.top + t.height, row.clientHeight - 75) << row.name;
    }
}

// The restricted codes are only the keys of kLoadCodeWindows; L1, L5 and None may belong to any
// row.
TEST(Catalogue, RareCodesBelongToTheirWindows)
{
    for (const CatalogueRow* row : all()) {
        const auto it = kLoadCodeWindows.find(row->loadCode);
        if (it != kLoadCodeWindows.end()) {
            EXPECT_TRUE(it->second.count(row->name)) << row->name << " has " << loadCodeLabel(row->loadCode);
        }
        if (row->keyCode == KeyCode::K2) {
            EXPECT_EQ(str(row->name), "FiveForces");
        }
        // K1 must appear exactly when the variant clears the selection, in both directions.
        EXPECT_EQ(row->keyCode == KeyCode::K1, clearsSelection(row->variant)) << row->name;
        // PictureOnly and LoadCode::None occur together, matching the single row of each in the
        // totals.
        EXPECT_EQ(row->variant == Variant::PictureOnly, row->loadCode == LoadCode::None)
            << row->name;
    }
}

// Each launcher row names a button from 0 to 23, a place counted from 1, and the length of that
// button's list. The place must be unique per button, and the list entry at place − 1 must be the
// row's own name; for example, place 1 of a three-window button is windows[0].
TEST(Catalogue, LauncherPlacesAreFilledOnceAndMatchTheButtonTable)
{
    const auto& table = models::launcherTable();
    ASSERT_EQ(table.size(), 24u);
    std::set<std::pair<int, int>> places;
    for (const CatalogueRow* row : all()) {
        if (row->opener.kind != OpenerKind::Launcher)
            continue;
        const Opener& o = row->opener;
        ASSERT_GE(o.button, 0) << row->name;
        ASSERT_LT(o.button, 24) << row->name;
        EXPECT_TRUE(places.insert({o.button, o.place}).second) << "place twice: " << row->name;
        const auto& windows = table[o.button].windows;
        EXPECT_EQ(o.count, static_cast<int>(windows.size())) << row->name;
        ASSERT_GE(o.place, 1) << row->name;
        ASSERT_LE(o.place, static_cast<int>(windows.size())) << row->name;
        EXPECT_EQ(windows[o.place - 1], row->name) << "button " << o.button;
    }
    // Each derived bundle is the table's list, in order, for the rows present.
    for (int b = 0; b < 24; ++b) {
        // Names that the table lists but find cannot resolve are dropped from the expected bundle,
        // so the comparison checks order among the rows present.
        std::vector<std::string_view> expected;
        for (std::string_view name : table[b].windows)
            if (find(name))
                expected.push_back(name);
        std::vector<std::string_view> derived;
        for (const CatalogueRow* row : bundle(b))
            derived.push_back(row->name);
        EXPECT_EQ(derived, expected) << "button " << b;
    }
}

TEST(Catalogue, EveryLauncherWindowResolves)
{
    // Counts every name across all buttons. Each name must resolve to a row opened by the
    // launcher, and the lists must hold 85 names in all.
    int windows = 0;
    for (const auto& button : models::launcherTable()) {
        for (std::string_view name : button.windows) {
            ++windows;
            const CatalogueRow* row = find(name);
            ASSERT_NE(row, nullptr) << name;
            EXPECT_EQ(row->opener.kind, OpenerKind::Launcher) << name;
        }
    }
    EXPECT_EQ(windows, 85);
}

// Three links are followed. The first three windows must be Steps rows with command1 735 wide, and
// nextStep on the last window gives null. With only three Steps rows in the totals, TheBigSecret
// itself cannot be one.
TEST(Catalogue, StepChainRunsFromChainAnalysisToTheBigSecret)
{
    const char* chain[] = {"ChainAnalysis", "RectificationProcess", "ContextualFramework",
                           "TheBigSecret"};
    for (int i = 0; i < 3; ++i) {
        const CatalogueRow* next = nextStep(chain[i]);
        ASSERT_NE(next, nullptr) << chain[i];
        EXPECT_EQ(str(next->name), chain[i + 1]);
        EXPECT_EQ(find(chain[i])->variant, Variant::Steps);
        EXPECT_EQ(find(chain[i])->command1.width, 735);
    }
    EXPECT_EQ(nextStep("TheBigSecret"), nullptr);
    // Any row opened as the next of another must name a previous window that exists.
    for (const CatalogueRow* row : all()) {
        if (row->opener.kind == OpenerKind::NextOf) {
            EXPECT_NE(find(row->opener.previous), nullptr) << row->name;
        }
    }
}

// Checks the fields each variant needs: a positive client size, a diagram size when the variant
// has a diagram, a description length of 1 to 7681 and a text box width when it has a description,
// and a picture box width when it has a picture.
TEST(Catalogue, RowsAreCompleteForTheirVariant)
{
    for (const CatalogueRow* row : all()) {
        const Variant v = row->variant;
        EXPECT_GT(row->clientWidth, 0) << row->name;
        EXPECT_GT(row->clientHeight, 0) << row->name;
        if (hasDiagram(v)) {
            EXPECT_GT(row->diagramWidth, 0) << row->name;
            EXPECT_GT(row->diagramHeight, 0) << row->name;
        }
        if (hasText1(v)) {
            EXPECT_GT(row->descriptionLength, 0) << row->name;
            EXPECT_LE(row->descriptionLength, 7681) << row->name;
            EXPECT_GT(row->text1.rect.width, 0) << row->name;
        }
        if (hasPicture1(v)) {
            EXPECT_GT(row->picture1.rect.width, 0) << row->name;
            // A box sized to its picture measures the diagram (plus a 1-pixel border each
            // side) at the design's 15 twips per pixel.
            if (row->picture1.autoSize) {
                // Worked example: a 370 x 236 diagram in a bordered box gives (370 + 2) × 15 =
                // 5580 by (236 + 2) × 15 = 3570.
                const int border = row->picture1.border ? 2 : 0;
                EXPECT_EQ(row->picture1.rect.width, (row->diagramWidth + border) * 15) << row->name;
                EXPECT_EQ(row->picture1.rect.height, (row->diagramHeight + border) * 15) << row->name;
            }
        }
        // A borderless window must not show in the taskbar.
        if (row->frame.border == Border::None) {
            EXPECT_FALSE(row->frame.inTaskbar) << row->name;
        }
    }
}
