/*
 * Checks the resize arithmetic and its use on widgets. Percent turns a current size and a recorded
 * one into a whole percentage. Scale applies the width and height percentages to a recorded
 * control, and SmallestInnerSize finds the least inner height at which each control keeps what it
 * needs. ResizeControls records a window's controls on its first call and scales them on later
 * calls. Records are kept by window name in a shared store, which the widget tests clear before
 * each case.
 */
#include "windows/Resize.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace resize;

// 10499 * 100 / 7000 is 149.98 and truncates to 149; a recorded size of 0 gives -1.
TEST(ResizePercent, WholePercentagesTruncate)
{
    const struct { int now, recorded, percent; } cases[] = {
        {10500, 7000, 150}, {10499, 7000, 149}, {3500, 7000, 50}, {7000, 7000, 100}, {0, 7000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Percent(c.now, c.recorded), c.percent) << c.now;
    EXPECT_EQ(Percent(100, 0), -1) << "nothing recorded to scale against";
}

TEST(ResizeScale, ControlsFollowTheWindow)
{
    ControlRecord r;
    r.left = 1200;
    r.width = 2000;
    r.top = 1215;
    r.height = 400;
    r.fontSize = 8;  // 8.25 points recorded as 8
    // Left and width follow the width percentage (1200 * 150 / 100 = 1800, 2000 gives 3000), top
    // follows the height (1215 * 50 / 100 = 607.5, truncated to 607), and font 8 at 150 % gives
    // 12.
    auto p = Scale(r, 150, 50, false);
    EXPECT_EQ(p.left, 1800);
    EXPECT_EQ(p.width, 3000);
    EXPECT_EQ(p.top, 607);
    EXPECT_EQ(p.fontSize, 12) << "fonts follow the width percentage";
    p = Scale(r, 149, 100, false);
    EXPECT_EQ(p.left, 1788);
    EXPECT_EQ(p.width, 2980);
    // 8 * 99 / 100 = 7.92 truncates to 7.
    EXPECT_EQ(Scale(r, 99, 100, false).fontSize, 7);
}

TEST(ResizeScale, ParkedControlsStayParked)
{
    ControlRecord r;
    // UnhideOffset adds 75000 to the negative left: -73800 gives 1200 and -120 gives 74880. With
    // the parked flag Scale takes the 75000 off again after scaling, so 1200 at 150 % gives 1800 -
    // 75000; without it 74880 at 110 % gives 82368.
    r.left = UnhideOffset(-73800);
    EXPECT_EQ(r.left, 1200);
    EXPECT_EQ(Scale(r, 150, 100, true).left, 1800 - 75000);
    EXPECT_EQ(Scale(r, 150, 100, false).left, 1800);
    ControlRecord notParked;
    notParked.left = UnhideOffset(-120);
    EXPECT_EQ(notParked.left, 74880);
    EXPECT_EQ(Scale(notParked, 100, 100, true).left, -120);
    EXPECT_EQ(Scale(notParked, 110, 100, false).left, 82368);
}

// The spreadsheet window's needs (626 pixels high as designed): 513 pixels recorded for the
// sheet, which needs 117; 17 for "Tools", which needs 14, and for the note, which needs 12. At
// 520 pixels (83 %) "Tools" gets 14; at 519 (82 %) it would get 13.
TEST(ResizeSmallestInnerSize, IsTheFirstSizeAtWhichEveryControlKeepsWhatItNeeds)
{
    const struct
    {
        const char* name;
        QList<Need> controls;
        int expected;
    } cases[] = {
        {"the need largest for its size decides", {{513, 117}, {17, 14}, {17, 12}}, 520},
        {"the sheet alone", {{513, 117}}, 144},
        {"nothing to keep", {}, 1},
        {"cut even at the recorded size", {{17, 18}}, 626},
    };
    // Each need is {recorded, needed} against 626 designed pixels. For the sheet alone, 144 gives
    // 14400 / 626 = 23 % and 513 * 23 / 100 = 117.99, truncated to 117, enough; 143 gives 22 % and
    // only 112. With no controls the answer is 1; {17, 18} never fits, so the result is the full
    // 626.
    for (const auto& c : cases)
        EXPECT_EQ(SmallestInnerSize(626, c.controls), c.expected) << c.name;
}

class ResizeWidgets : public ::testing::Test
{
protected:
    // The records are shared, so each widget test starts with none.
    void SetUp() override { records().clear(); }
};

TEST_F(ResizeWidgets, FirstCallRecordsLaterCallsScale)
{
    QWidget window;
    window.setObjectName(QStringLiteral("ResizeProbe"));
    window.resize(400, 300);
    auto* button = new QPushButton(QStringLiteral("Go"), &window);
    button->setObjectName(QStringLiteral("Command1"));
    button->setGeometry(40, 30, 100, 20);
    auto* combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("Combo1"));
    combo->setGeometry(40, 100, 100, 22);
    auto* list = new QListWidget(&window);
    list->setObjectName(QStringLiteral("List1"));
    list->setGeometry(200, 100, 100, 100);

    // The first call only records; it also makes the list box bold Courier New.
    ResizeControls(&window);
    EXPECT_EQ(records().formCount(), 1);
    EXPECT_EQ(list->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(list->font().bold());

    // 600 / 400 is 150 % and 150 / 300 is 50 %, so the button at (40, 30, 100, 20) becomes (60,
    // 15, 150, 10).
    window.resize(600, 150);  // w 150%, h 50%
    ResizeControls(&window);
    EXPECT_EQ(button->geometry(), QRect(60, 15, 150, 10));
    EXPECT_EQ(combo->height(), 22) << "a combo box keeps its own height";
    EXPECT_EQ(combo->width(), 150);
}

TEST_F(ResizeWidgets, EmptyWindowNeitherRecordsNorCollapses)
{
    QWidget window;
    window.setObjectName(QStringLiteral("EmptyProbe"));
    window.resize(0, 0);
    auto* label = new QLabel(QStringLiteral("x"), &window);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(10, 10, 50, 20);
    // A 0 x 0 window gives nothing to scale against, so no record is made; the call at 100 x 100
    // records instead.
    ResizeControls(&window);
    EXPECT_EQ(records().formCount(), 0);
    window.resize(100, 100);
    ResizeControls(&window);
    window.resize(1, 1);  // tiny: fonts never go below 1 point
    ResizeControls(&window);
    EXPECT_GE(label->font().pointSize(), 1);
}

TEST_F(ResizeWidgets, WindowsOfOneNameShareRecords)
{
    QWidget first;
    first.setObjectName(QStringLiteral("Shared"));
    first.resize(200, 200);
    auto* b1 = new QPushButton(&first);
    b1->setObjectName(QStringLiteral("Command1"));
    b1->setGeometry(20, 20, 40, 40);
    ResizeControls(&first);

    QWidget second;
    second.setObjectName(QStringLiteral("Shared"));
    second.resize(400, 400);
    auto* b2 = new QPushButton(&second);
    b2->setObjectName(QStringLiteral("Command1"));
    b2->setGeometry(0, 0, 10, 10);
    // Scaled against the first window's record at 200 x 200: 400 / 200 is 200 %, so (20, 20, 40,
    // 40) becomes (40, 40, 80, 80) whatever the second button's own geometry.
    ResizeControls(&second);
    EXPECT_EQ(b2->geometry(), QRect(40, 40, 80, 80)) << "scaled against the first one's record";
}
