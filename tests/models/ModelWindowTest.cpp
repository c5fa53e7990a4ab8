// The model window template: load codes, keys, shrink and restore, drag through events.
#include "ModelWindowTestSupport.h"

#include "models/ModelWindows.h"
#include "models/template/WindowParts.h"
#include "platform/Twips.h"
#include "platform/WindowGeometry.h"

#include <QLocale>
#include <QPlainTextEdit>

using namespace catalogue;
using modeltest::sendKey;
using modeltest::sendMouse;

namespace {

// Rows that only these tests use (the catalogue has no such windows).
constexpr CatalogueRow testRow(const char* name, LoadCode code, KeyCode key = KeyCode::K0)
{
    // Every test row shares one geometry in twips and differs only in name, load code and key
    // code, so any difference between the windows comes from those codes.
    return {.name = name, .variant = Variant::Text, .clientWidth = 6000, .clientHeight = 4500,
            .diagramWidth = 100, .diagramHeight = 100,
            .picture1 = {.rect = {0, 0, 1500, 1500}, .border = true},
            .text1 = {.rect = {1800, 120, 3000, 3000}, .border = true, .multiLine = true},
            .descriptionLength = 10, .loadCode = code, .keyCode = key};
}

// The order matches expected[] in the next test, row for row; L2 has no window here and is covered
// only by loadSteps.
constexpr CatalogueRow kCodeRows[] = {
    testRow("CodeL0", LoadCode::L0), testRow("CodeL1", LoadCode::L1),
    testRow("CodeL3", LoadCode::L3), testRow("CodeL4", LoadCode::L4),
    testRow("CodeL5", LoadCode::L5), testRow("CodeL6", LoadCode::L6),
    testRow("CodeL7", LoadCode::L7), testRow("CodeL8", LoadCode::L8),
    testRow("CodeL9", LoadCode::L9),
};
// The only test row with key code K2, used by the F3 test.
constexpr CatalogueRow kK2Row = testRow("KeyTestK2", LoadCode::L1, KeyCode::K2);

ModelWindow* loadTestRow(const CatalogueRow& row)
{
    // The row's name is the registry key, and the factory builds the window from the row. The
    // lambda keeps a reference to the row, and these rows are static constants, so it stays valid.
    return static_cast<ModelWindow*>(Forms::get(QString::fromLatin1(row.name),
                                                 [&row] { return new ModelWindow(row); }));
}

// Outer rectangle, frame included, not the client size; the sizes checked below are outer sizes.
QSize outerPixels(const ModelWindow* w) { return geometry::outerRect(w).size(); }

class ModelWindowTest : public modeltest::WindowTest
{
protected:
    // Resets every global that these tests change (cursor override, topmost recorder, screen scale
    // and default locale) so a failed test cannot leak into the next one, then runs the base
    // teardown.
    void TearDown() override
    {
        geometry::setCursorOverride({});
        geometry::setTopmostRecorder({});
        twips::setScreenPerPixel(0, 0);
        QLocale::setDefault(QLocale::c());
        WindowTest::TearDown();
    }
};

} // namespace

TEST(LoadCodes, StepsInOrder)
{
    using S = models::LoadStep;
    using Steps = std::vector<S>;
    const std::vector<S> l4{S::TextFlat, S::PictureFlat, S::KeyPreviewOn, S::BackColorWhite};
    EXPECT_EQ(models::loadSteps(LoadCode::L0), Steps{});
    EXPECT_EQ(models::loadSteps(LoadCode::L1), (Steps{S::KeyPreviewOn, S::BackColorWhite}));
    EXPECT_EQ(models::loadSteps(LoadCode::L2), Steps{S::KeyPreviewOn});
    EXPECT_EQ(models::loadSteps(LoadCode::L3), (Steps{S::TextFlat, S::PictureFlat}));
    EXPECT_EQ(models::loadSteps(LoadCode::L4), l4);
    // With the second argument true, L4 applies BackColorWhite before KeyPreviewOn instead of
    // after it.
    EXPECT_EQ(models::loadSteps(LoadCode::L4, true),
              (Steps{S::TextFlat, S::PictureFlat, S::BackColorWhite, S::KeyPreviewOn}));
    Steps l5 = l4;
    // L5 is L4 with the Arial text font added at the end.
    l5.push_back(S::TextFontArial);
    EXPECT_EQ(models::loadSteps(LoadCode::L5), l5);
    EXPECT_EQ(models::loadSteps(LoadCode::L6),
              (Steps{S::CaptionFromMain, S::KeyPreviewOn, S::BackColorWhite}));
    // L7 is CaptionFromMain followed by every L5 step.
    Steps l7{S::CaptionFromMain};
    l7.insert(l7.end(), l5.begin(), l5.end());
    EXPECT_EQ(models::loadSteps(LoadCode::L7), l7);
    EXPECT_EQ(models::loadSteps(LoadCode::L8),
              (Steps{S::PictureFlat, S::KeyPreviewOn, S::BackColorWhite}));
    EXPECT_EQ(models::loadSteps(LoadCode::L9),
              (Steps{S::CaptionFromMain, S::PictureFlat, S::KeyPreviewOn, S::BackColorWhite}));
    // None behaves like L0 and yields no steps.
    EXPECT_EQ(models::loadSteps(LoadCode::None), Steps{});
}

TEST_F(ModelWindowTest, EveryLoadCodeSetsItsProperties)
{
    // One flag per load step: CaptionFromMain, KeyPreviewOn, BackColorWhite, TextFontArial,
    // TextFlat and PictureFlat.
    struct Expect { bool mainCaption, keyPreview, white, arial, textFlat, pictureFlat; };
    const Expect expected[] = {
        {false, false, false, false, false, false},  // L0
        {false, true, true, false, false, false},    // L1
        {false, false, false, false, true, true},    // L3
        {false, true, true, false, true, true},      // L4
        {false, true, true, true, true, true},       // L5
        {true, true, true, false, false, false},     // L6
        {true, true, true, true, true, true},        // L7
        {false, true, true, false, false, true},     // L8
        {true, true, true, false, false, true},      // L9
    };
    for (size_t i = 0; i < std::size(kCodeRows); ++i) {
        const Expect& e = expected[i];
        ModelWindow* w = loadTestRow(kCodeRows[i]);
        ASSERT_NE(w, nullptr) << kCodeRows[i].name;
        const char* what = kCodeRows[i].name;
        // Without CaptionFromMain the window keeps its design caption "Form1".
        EXPECT_EQ(w->windowTitle(), e.mainCaption ? "For Brenlow" : "Form1") << what;
        EXPECT_EQ(w->KeyPreview(), e.keyPreview) << what;
        EXPECT_EQ(w->BackColor(), e.white ? kWhite : kButtonFace) << what;
        EXPECT_EQ(w->Text1()->font().family() == "arial", e.arial) << what;
        // A flat text box shows a plain box frame.
        EXPECT_EQ(w->Text1()->frameShape() == QFrame::Box, e.textFlat) << what;
        EXPECT_EQ(static_cast<models::DiagramBox*>(w->Picture1())->flat(), e.pictureFlat) << what;
        // With no screen override the scale is 15 twips per pixel, and the 75-twip resize zone is
        // 75 / 15 = 5 pixels.
        EXPECT_FLOAT_EQ(w->TwipsPerPixelX(), 15) << what;
        EXPECT_FLOAT_EQ(w->ResizeZoneY(), 75) << what;
    }
}

TEST_F(ModelWindowTest, TwipsBlockFollowsTheScreen)
{
    // 12 twips per pixel, so the 5-pixel resize zone becomes 5 * 12 = 60 twips.
    twips::setScreenPerPixel(12, 12);
    ModelWindow* w = models::loadModelWindow("RACI");
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->TwipsPerPixelY(), 12);
    EXPECT_FLOAT_EQ(w->ResizeZoneX(), 60);
    EXPECT_EQ(w->size(), QSize(879, 382));  // 10545 x 4590 twips at 12 per pixel, halves to even
    EXPECT_EQ(w->Picture1()->size(), QSize(276, 300));  // the diagram keeps its pixels
}

TEST_F(ModelWindowTest, ShrinkThenF2RestoresAndRepeats)
{
    ModelWindow* w = models::showModelWindow("TeamRoles");
    ASSERT_TRUE(w);
    // The design outer size at 15 twips per pixel.
    EXPECT_EQ(outerPixels(w), QSize(803, 271));
    sendKey(w->Text1(), Qt::Key_F2);  // empty Tag: nothing
    EXPECT_EQ(outerPixels(w), QSize(803, 271));
    // A double-click in the description shrinks the window to its diagram and saves the previous
    // size in Tag.
    sendMouse(w->Text1()->viewport(), QEvent::MouseButtonDblClick, {5, 5}, {0, 0},
              Qt::LeftButton, Qt::LeftButton);
    // Tag holds height then width of the outer size in twips: 271 * 15 = 4065 and 803 * 15 =
    // 12045.
    EXPECT_EQ(w->Tag(), "4065,12045");
    EXPECT_EQ(outerPixels(w), QSize(295, 272));  // the outer size of Picture1
    // F2 restores the size that Tag holds.
    sendKey(w->Text1(), Qt::Key_F2);
    EXPECT_EQ(outerPixels(w), QSize(803, 271));
    sendKey(w->Text1(), Qt::Key_F2);
    EXPECT_EQ(outerPixels(w), QSize(803, 271));
    // Restoring leaves Tag in place, so F2 can be pressed again with the same result.
    EXPECT_EQ(w->Tag(), "4065,12045");
}

TEST_F(ModelWindowTest, SecondShrinkOverwritesTheSavedSize)
{
    ModelWindow* w = models::showModelWindow("SIPOC");
    ASSERT_NE(w, nullptr);
    w->ShrinkToDiagram();
    w->ShrinkToDiagram();
    // Restore gives exactly Tag divided by 15: 7080 / 15 = 472 high and 13770 / 15 = 918 wide.
    EXPECT_EQ(w->Tag(), "7080,13770");
    w->RestoreFromTag();
    EXPECT_EQ(outerPixels(w), QSize(918, 472));
}

TEST_F(ModelWindowTest, TagUsesAPointWhateverTheLocale)
{
    // German formats decimals with a comma, which would clash with the comma between the two Tag
    // fields.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    twips::setScreenPerPixel(12.5, 12.5);
    ModelWindow* w = models::showModelWindow("TeamRoles");
    ASSERT_NE(w, nullptr);
    const QSize design = outerPixels(w);
    w->ShrinkToDiagram();
    // At 12.5 twips per pixel the outer size is 325 by 964 pixels, so 325 * 12.5 = 4062.5 and 964
    // * 12.5 = 12050.
    EXPECT_EQ(w->Tag(), "4062.5,12050");
    w->RestoreFromTag();
    // Reading the point-formatted Tag back gives the design size exactly, with no rounding drift.
    EXPECT_EQ(outerPixels(w), design);
}

TEST_F(ModelWindowTest, F1ClosesWithAnyShiftStateAndTheNextOpenStartsFromTheDesign)
{
    for (Qt::KeyboardModifiers mods : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                       Qt::AltModifier}) {
        ModelWindow* w = models::showModelWindow("TeamRoles");
        ASSERT_NE(w, nullptr);
        w->ShrinkToDiagram();
        // Edited text shows whether reopening reloads the description or keeps the old instance.
        w->Text1()->setPlainText("edited");
        sendKey(w->Text1(), Qt::Key_F1, mods);
        // The registry forgets the window at once, before its deferred deletion runs.
        EXPECT_EQ(Forms::find("TeamRoles"), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelWindow* again = models::showModelWindow("TeamRoles");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(outerPixels(again), QSize(803, 271));
        EXPECT_TRUE(again->Tag().isEmpty());
        EXPECT_NE(again->Text1()->toPlainText(), "edited");
        // The new instance has an empty Tag, so F2 has nothing to restore.
        sendKey(again, Qt::Key_F2);
        EXPECT_EQ(outerPixels(again), QSize(803, 271));
        testsupport::unloadAllWindows();
    }
}

TEST_F(ModelWindowTest, F2DoesNothingWithoutADescription)
{
    // These windows have no description, so shrinking stores nothing in Tag and F2 cannot change
    // the size.
    for (const char* name : {"RootCause", "InnovationProcess", "Instructions"}) {
        ModelWindow* w = models::showModelWindow(name);
        ASSERT_NE(w, nullptr) << name;
        const QSize before = outerPixels(w);
        w->ShrinkToDiagram();
        sendKey(w, Qt::Key_F2);
        EXPECT_EQ(outerPixels(w), before) << name;
        EXPECT_TRUE(w->Tag().isEmpty()) << name;
    }
}

TEST_F(ModelWindowTest, F3LeavesTheTopmostLayerOnlyWithKeyCodeK2)
{
    std::vector<std::pair<QWidget*, bool>> calls;
    // This recorder logs calls in both directions, unlike TopmostLog.
    geometry::setTopmostRecorder([&](QWidget* w, bool on) { calls.emplace_back(w, on); });
    ModelWindow* k2 = loadTestRow(kK2Row);
    ASSERT_NE(k2, nullptr);
    k2->show();
    ModelWindow* fiveForces = models::showModelWindow("FiveForces");
    ASSERT_NE(fiveForces, nullptr);
    ModelWindow* k0 = models::showModelWindow("RootCause");
    ASSERT_NE(k0, nullptr);
    // Calls made while the windows opened are dropped, so only the F3 handling is compared.
    calls.clear();
    sendKey(k0, Qt::Key_F3);
    // RootCause does not have key code K2, so F3 makes no topmost call at all.
    EXPECT_TRUE(calls.empty());
    // F3 sent to a child picture still reaches the K2 window.
    sendKey(k2->Picture1(), Qt::Key_F3);
    sendKey(fiveForces, Qt::Key_F3, Qt::ShiftModifier);
    // Each K2 window gets exactly one call that clears topmost, in key order; Shift does not
    // change the outcome.
    const std::vector<std::pair<QWidget*, bool>> expected = {{k2, false}, {fiveForces, false}};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(Forms::find("FiveForces"));  // still open, where it was
}

TEST_F(ModelWindowTest, PictureOnlyWindowHasNoBehaviour)
{
    QPoint cursor{300, 300};
    geometry::setCursorOverride([&] { return cursor; }, [&](QPoint p) { cursor = p; });
    ModelWindow* w = models::showModelWindow("HypeCycle");
    ASSERT_TRUE(w);
    // No load steps ran for this picture-only window.
    EXPECT_TRUE(w->loadLog().empty());
    // F1 does not close it.
    sendKey(w, Qt::Key_F1);
    EXPECT_EQ(Forms::find("HypeCycle"), w);
    sendMouse(w, QEvent::MouseButtonPress, {5, 5}, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(w->dragging());
    // The diagram keeps the size given in its catalogue row.
    EXPECT_EQ(w->diagram().size(), QSize(w->row().diagramWidth, w->row().diagramHeight));
}

TEST_F(ModelWindowTest, KeysAndPressesInTheDescriptionClearTheSelection)
{
    ModelWindow* w = models::showModelWindow("TeamRoles");
    ASSERT_NE(w, nullptr);
    QPlainTextEdit* text = w->Text1();
    // Selects characters 5 to 10, with the anchor at 5 and the caret at 10.
    auto select = [text] {
        QTextCursor c = text->textCursor();
        c.setPosition(5);
        c.setPosition(10, QTextCursor::KeepAnchor);
        text->setTextCursor(c);
    };
    select();
    sendKey(text, Qt::Key_Right);
    EXPECT_FALSE(text->textCursor().hasSelection());
    EXPECT_EQ(text->textCursor().position(), 6);  // the caret stayed at 5, then moved
    select();
    // A right-button press clears the selection too.
    sendMouse(text->viewport(), QEvent::MouseButtonPress, {1, 1}, {0, 0}, Qt::RightButton,
              Qt::RightButton);
    EXPECT_FALSE(text->textCursor().hasSelection());
}

TEST_F(ModelWindowTest, PressOnThePictureDragsTheWindowFromItsLeftEdge)
{
    QPoint cursor;
    geometry::setCursorOverride([&] { return cursor; }, [&](QPoint p) { cursor = p; });
    ModelWindow* w = models::showModelWindow("SashimiWaterfall");  // borderless, 881 x 271
    ASSERT_NE(w, nullptr);
    w->move(100, 100);
    QWidget* picture = w->Picture1();
    // Two pixels right of the window's left edge at x 100.
    cursor = {102, 150};
    sendMouse(picture, QEvent::MouseButtonPress, {2, 50}, cursor, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(w->dragging());
    EXPECT_EQ(cursor, QPoint(100, 150));  // placed on the first pixel column
    sendMouse(picture, QEvent::MouseMove, {0, 50}, {80, 150}, Qt::NoButton, Qt::LeftButton);
    // The cursor moved from x 100 to x 80 and the window's left edge followed it exactly, because
    // the cursor had been put on column 0.
    EXPECT_EQ(geometry::outerRect(w), QRect(80, 100, 901, 271));
    sendMouse(picture, QEvent::MouseButtonRelease, {0, 50}, {80, 150}, Qt::LeftButton,
              Qt::NoButton);
    EXPECT_FALSE(w->dragging());
}

TEST_F(ModelWindowTest, InnerDragMovesAndShowsSizeAllThenHoverShowsZones)
{
    QPoint cursor;
    geometry::setCursorOverride([&] { return cursor; }, [&](QPoint p) { cursor = p; });
    ModelWindow* w = models::showModelWindow("SashimiWaterfall");
    ASSERT_NE(w, nullptr);
    w->move(100, 100);
    cursor = {700, 330};  // bare surface below the description
    sendMouse(w, QEvent::MouseButtonPress, {600, 230}, cursor, Qt::LeftButton, Qt::LeftButton);
    // The cursor moves by (10, 10), so the window goes from (100, 100) to (110, 110).
    sendMouse(w, QEvent::MouseMove, {600, 230}, {710, 340}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w->pos(), QPoint(110, 110));
    EXPECT_EQ(w->MousePointer(), dragresize::kPointerSizeAll);
    sendMouse(w, QEvent::MouseButtonRelease, {600, 230}, {710, 340}, Qt::LeftButton, Qt::NoButton);
    // x 878 of an 881-pixel width is 3 pixels from the right edge, inside the 5-pixel resize zone.
    sendMouse(w, QEvent::MouseMove, {878, 230}, {988, 340}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w->MousePointer(), dragresize::kPointerSizeWE);
    // Back in the interior, the default pointer returns.
    sendMouse(w, QEvent::MouseMove, {600, 230}, {710, 340}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w->MousePointer(), dragresize::kPointerDefault);
    // Hovering over the picture never shows a size cursor, not even at its edges.
    sendMouse(w->Picture1(), QEvent::MouseMove, {1, 1}, {111, 111}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w->MousePointer(), dragresize::kPointerDefault);
}

TEST_F(ModelWindowTest, DragEndsWhenTheWindowClosesOrLosesTheButton)
{
    QPoint cursor;
    geometry::setCursorOverride([&] { return cursor; }, [&](QPoint p) { cursor = p; });
    ModelWindow* w = models::showModelWindow("SashimiWaterfall");
    ASSERT_NE(w, nullptr);
    w->move(100, 100);
    cursor = {700, 330};
    sendMouse(w, QEvent::MouseButtonPress, {600, 230}, cursor, Qt::LeftButton, Qt::LeftButton);
    // A move with no button held ends the drag without moving the window.
    sendMouse(w, QEvent::MouseMove, {600, 230}, {720, 330}, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(w->dragging());  // the release went elsewhere
    EXPECT_EQ(w->pos(), QPoint(100, 100));

    sendMouse(w, QEvent::MouseButtonPress, {600, 230}, cursor, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(w->dragging());
    // F1 ends the drag as it closes the window.
    sendKey(w, Qt::Key_F1);
    EXPECT_FALSE(w->dragging());
    // A later move with the button held no longer moves the closing window.
    sendMouse(w, QEvent::MouseMove, {600, 230}, {750, 380}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w->pos(), QPoint(100, 100));
    // The window is gone only once deferred deletes have been flushed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::find("SashimiWaterfall"), nullptr);
}

TEST_F(ModelWindowTest, MaximisedWindowIsNeitherDraggedNorShrunk)
{
    QPoint cursor{300, 300};
    geometry::setCursorOverride([&] { return cursor; }, [&](QPoint p) { cursor = p; });
    ModelWindow* w = models::showModelWindow("TeamRoles");
    ASSERT_NE(w, nullptr);
    w->showMaximized();
    // A direct mouse-down on the maximised form does not start a drag.
    w->Form_MouseDown(1, 0, 0, 0);
    EXPECT_FALSE(w->dragging());
    w->ShrinkToDiagram();
    // Shrinking a maximised window saves nothing in Tag.
    EXPECT_TRUE(w->Tag().isEmpty());
}

TEST_F(ModelWindowTest, OpenersGiveTheMainCaptionAndTheDescriptionFont)
{
    ModelWindow* w = models::showModelWindow("RACI");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "For Brenlow");
    EXPECT_EQ(w->Text1()->font().pointSizeF(), 10);
    // The window opened by its opener has the main caption, the 10-point description font and an
    // always-on vertical scroll bar.
    EXPECT_EQ(w->Text1()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    ModelWindow* unopened = models::loadModelWindow("SCOR");  // nothing opens it: design caption
    ASSERT_NE(unopened, nullptr);
    EXPECT_EQ(unopened->windowTitle(), "Form1");
    // A window loaded without its opener keeps the design caption and no vertical scroll bar.
    EXPECT_EQ(unopened->Text1()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ModelWindowTest, AKeyTheDescriptionKeptDoesNotSwallowALaterKeyAtTheSameAddress)
{
    // A key the description box consumes never reaches the window. A later key sent to the
    // window itself, built at the same address (as stack events are), must still act.
    ModelWindow* w = models::showModelWindow("TeamRoles");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->KeyPreview());
    // Raw storage for placement new, so that both events are built at the same address.
    alignas(QKeyEvent) unsigned char slot[sizeof(QKeyEvent)];
    auto* typed = new (slot) QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The two events also carry different timestamps.
    typed->setTimestamp(1000);
    QCoreApplication::sendEvent(w->Text1(), typed);
    // Each event is destroyed by hand before the slot is reused.
    typed->~QKeyEvent();
    auto* f1 = new (slot) QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    f1->setTimestamp(2000);
    QCoreApplication::sendEvent(w, f1);
    f1->~QKeyEvent();
    EXPECT_EQ(Forms::find("TeamRoles"), nullptr) << "F1 closed the window";
    testsupport::unloadAllWindows();
}
