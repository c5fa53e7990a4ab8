// Post-it notes: the window, its text box's keys and clicks, the sizing handles, the drag and
// edge resize, the ten slots of the main window, and the older note window.
#include "tools/notes/TextInput2.h"

#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/SettingsStore.h"
#include "platform/WindowGeometry.h"
#include "support/FakeMainWindow.h"
#include "support/TestSupport.h"
#include "workspace/FlowChart.h"
#include "workspace/SideWindows.h"
#include "app/Startup.h"
#include "windows/MainWindowServices.h"
#include "windows/WindowPresentation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void sendMouse(QWidget* target, QEvent::Type type, QPoint local, QPoint global,
               Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // Local and global positions are set independently, so a test can press at one point of the
    // widget and report any screen point; the drags below rely on the global point, e.g. a move to
    // global {800, 400} from a note at (100, 100) sizes it to 700 by 300.
    QMouseEvent event(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void sendKey(QWidget* target, int qtKey)
{
    // The press goes straight to the given widget, past focus and any parent's key preview, so F1
    // sent to the note window itself never reaches its text box.
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Each test sees the platform cursor as the `cursor` field and starts with no note windows left
// from another test.
class NoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The getter reads and the setter writes `cursor`, so a pointer the code moves shows up
        // here: the edge press at {717, 363} leaves it at {717, 365}.
        geometry::setCursorOverride([this] { return cursor; }, [this](QPoint p) { cursor = p; });
    }
    void TearDown() override
    {
        // The override is cleared before the windows go, because its lambdas capture this fixture,
        // which is destroyed after TearDown.
        geometry::setCursorOverride({});
        testsupport::unloadAllWindows();
    }

    TextInput2* openNote()
    {
        // The cast assumes newNote returns a TextInput2; making it topmost is what the first test
        // checks with isTopmost.
        auto* note = static_cast<TextInput2*>(sidewindows::newNote());
        note->show();
        presentation::MakeFormTopmost(note);
        return note;
    }

    static int visibleHandles(const TextInput2* note)
    {
        int n = 0;
        // Indices 0 to 8 are the nine handles; before the first right press only handle 0 exists,
        // so the null check keeps the count from dereferencing a missing one.
        for (int i = 0; i < 9; ++i)
            n += note->handle(i) && note->handle(i)->isVisible();
        return n;
    }

    // Tests set its fill to stand for the main window's fill swatch at the moment of a double
    // click.
    testsupport::FakeMainWindow& services = testsupport::mainWindowFake();
    QPoint cursor;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(NoteTest, NewNoteShowsTheDesignTextInArial12OnYellow)
{
    TextInput2* note = openNote();
    EXPECT_EQ(note->objectName(), QStringLiteral("TextInput2"));
    EXPECT_TRUE(note->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(note->windowFlags().testFlag(Qt::Tool)) << "not in the taskbar";
    EXPECT_EQ(note->size(), QSize(619, 265));
    QPlainTextEdit* box = note->TextInput();
    EXPECT_EQ(box->geometry(), QRect(8, 8, 597, 241));
    EXPECT_EQ(box->toPlainText(), QStringLiteral(
        "Click the \"Readme\" button above to learn how to manipulate this note.\n"));
    EXPECT_EQ(box->font().family().toLower(), QStringLiteral("arial"));
    EXPECT_EQ(box->font().pointSizeF(), 12);
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(note->windowTitle(), QStringLiteral("For Brenlow"));
    EXPECT_TRUE(geometry::isTopmost(note));
    EXPECT_EQ(note->fields().ResizeZoneX, 75);
    ASSERT_NE(note->handle(0), nullptr);
    EXPECT_FALSE(note->handle(0)->isVisible());
    // Before any right press the one handle sits at y 284, below the 265-pixel note, and is
    // hidden.
    EXPECT_EQ(note->handle(0)->geometry(), QRect(4, 284, 6, 6));
    EXPECT_EQ(note->handleCount(), 1);
}

TEST_F(NoteTest, F1InTheTextClosesOnlyThatNoteAndF2DoesNothing)
{
    TextInput2* a = openNote();
    TextInput2* b = openNote();
    sendKey(b->TextInput(), Qt::Key_F2);
    EXPECT_TRUE(b->isVisible());
    // F1 reaches a's text box only, so b, opened after it, stays shown.
    sendKey(a->TextInput(), Qt::Key_F1);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    // Taken before the deferred deletes run, so the pointer going null proves the closed note is
    // destroyed, not just hidden.
    QPointer<TextInput2> gone(a);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    sendKey(b, Qt::Key_F1);
    EXPECT_TRUE(b->isVisible()) << "F1 on the note window itself (no key preview) does nothing";
}

TEST_F(NoteTest, DoubleClickTakesTheFillSwatchColourOfThatMoment)
{
    TextInput2* a = openNote();
    TextInput2* b = openNote();
    const QColor design = a->TextInput()->palette().color(QPalette::Base);
    QTest::mouseDClick(a->TextInput()->viewport(), Qt::LeftButton);
    EXPECT_EQ(a->TextInput()->palette().color(QPalette::Base), design) << "unchanged swatch";
    // The swatch is read at each double click, not when the note opens, so changing it between
    // clicks is what makes the second click recolour.
    services.fill = QColor(0, 0, 255);
    QTest::mouseDClick(a->TextInput()->viewport(), Qt::LeftButton);
    EXPECT_EQ(a->TextInput()->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(b->TextInput()->palette().color(QPalette::Base), design) << "other notes keep theirs";
    EXPECT_EQ(a->palette().color(QPalette::Window), QColor(Qt::white)) << "the margin stays white";
}

TEST_F(NoteTest, RightPressShowsNineHandlesLeftPressHidesMiddleLeavesThem)
{
    TextInput2* note = openNote();
    QWidget* viewport = note->TextInput()->viewport();
    note->HideHandles();  // never right-clicked: nothing happens
    EXPECT_EQ(visibleHandles(note), 0);

    // The handles frame the box (8, 8, 597, 241) clockwise from the top left, with handle 8 in the
    // centre: the left column sits at x 2, six pixels left of the box, the right at 605 (8 + 597),
    // the bottom row at 249 (8 + 241).
    QTest::mousePress(viewport, Qt::RightButton, {}, {20, 20});
    EXPECT_EQ(visibleHandles(note), 9);
    const QPoint expected[9] = {{2, 2},     {304, 2},   {605, 2},   {605, 126}, {605, 249},
                                {304, 249}, {2, 249},   {2, 126},   {304, 126}};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(note->handle(i)->pos(), expected[i]) << i;
    EXPECT_EQ(note->handle(4)->cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(note->handle(8)->cursor().shape(), Qt::SizeAllCursor);

    QTest::mousePress(viewport, Qt::RightButton, {}, {30, 30});
    // A second right press reuses the nine handles found by the name "handle" instead of adding
    // more.
    EXPECT_EQ(note->findChildren<QWidget*>(QStringLiteral("handle")).size(), 9) << "no copies added";
    QTextCursor c = note->TextInput()->textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    note->TextInput()->setTextCursor(c);
    // A middle press drops the text selection made just above but keeps the handles; only the left
    // press hides them.
    QTest::mousePress(viewport, Qt::MiddleButton, {}, {30, 30});
    EXPECT_EQ(visibleHandles(note), 9);
    EXPECT_FALSE(note->TextInput()->textCursor().hasSelection());
    QTest::mousePress(viewport, Qt::LeftButton, {}, {30, 30});
    EXPECT_EQ(visibleHandles(note), 0);
}

TEST_F(NoteTest, DraggingHandlesReshapesTheTextBoxAndFollows)
{
    TextInput2* note = openNote();
    QPlainTextEdit* box = note->TextInput();
    // Shows the handles without a real click, as the nine visible handles checked after the drags
    // confirm.
    note->TextInput_MouseDown(2);
    QWidget* corner = note->handle(4);
    // Grab the bottom-right handle at its centre and pull it 20 right and 10 down.
    sendMouse(corner, QEvent::MouseButtonPress, {3, 3}, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(corner, QEvent::MouseMove, {23, 13}, {0, 0}, Qt::NoButton, Qt::LeftButton);
    // The 20 by 10 pull is added to the box's size: 597 + 20 = 617 and 241 + 10 = 251, and the
    // corner handle moves to (605 + 20, 249 + 10).
    EXPECT_EQ(box->geometry(), QRect(8, 8, 617, 251));
    EXPECT_EQ(corner->pos(), QPoint(625, 259)) << "the handle follows the corner";
    sendMouse(corner, QEvent::MouseMove, {13, 13}, {0, 0}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(box->geometry(), QRect(8, 8, 617, 251)) << "the right button changes nothing";

    QWidget* centre = note->handle(8);
    sendMouse(centre, QEvent::MouseButtonPress, {3, 3}, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(centre, QEvent::MouseMove, {8, -2}, {0, 0}, Qt::NoButton, Qt::LeftButton);
    // From the press at (3, 3) to (8, -2) is +5, -5, so the box moves from (8, 8) to (13, 3) with
    // its size kept.
    EXPECT_EQ(box->geometry(), QRect(13, 3, 617, 251)) << "handle 8 moves without resizing";
    EXPECT_EQ(visibleHandles(note), 9);

    note->handle_MouseDown(7, 1, 0, 0);
    note->handle_MouseMove(7, 1, 700, 5);
    // Dragging the left edge 700 to the right puts it at 713, past the right edge at 630; the box
    // then shifts whole, keeping its width of 617.
    EXPECT_EQ(box->geometry(), QRect(713, 3, 617, 251)) << "left edge past the right: it shifts";
}

TEST_F(NoteTest, EachNoteKeepsItsOwnSelection)
{
    TextInput2* a = openNote();
    TextInput2* b = openNote();
    a->TextInput_MouseDown(2);
    b->TextInput_MouseDown(2);
    const QRect bBox = b->TextInput()->geometry();
    a->handle_MouseDown(4, 1, 3, 3);
    a->handle_MouseMove(4, 1, 13, 23);
    // The press at (3, 3) and move to (13, 23) add 10 and 20: 597 + 10 = 607, 241 + 20 = 261.
    EXPECT_EQ(a->TextInput()->geometry(), QRect(8, 8, 607, 261));
    EXPECT_EQ(b->TextInput()->geometry(), bBox) << "a drag in one note never reshapes another";
    EXPECT_EQ(visibleHandles(b), 9) << "B's handles stay visible";
}

TEST_F(NoteTest, EdgeZoneResizesTheNoteAndTheTextBoxStays)
{
    TextInput2* note = openNote();
    note->move(100, 100);
    const QRect box = note->TextInput()->geometry();
    cursor = {100 + 617, 100 + 263};  // inside the bottom-right zones
    // The press lies in the bottom-right zones, so it starts a resize; the cursor's y goes from
    // 363 to 365, the note's top 100 plus its height 265.
    sendMouse(note, QEvent::MouseButtonPress, {617, 263}, cursor, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(note->dragging());
    EXPECT_EQ(cursor, QPoint(100 + 617, 100 + 265)) << "snapped onto the right, then the bottom edge";
    sendMouse(note, QEvent::MouseMove, {700, 300}, {800, 400}, Qt::NoButton, Qt::LeftButton);
    // The global point minus the note's top-left gives the new size: 800 - 100 = 700, 400 - 100 =
    // 300; the text box keeps its geometry.
    EXPECT_EQ(geometry::outerRect(note), QRect(100, 100, 700, 300));
    EXPECT_EQ(note->TextInput()->geometry(), box);
    sendMouse(note, QEvent::MouseButtonRelease, {700, 300}, {800, 400}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(note->dragging());

    cursor = {100 + 6, 100 + 6};  // the margin, outside the zones: a move
    sendMouse(note, QEvent::MouseButtonPress, {6, 6}, cursor, Qt::LeftButton, Qt::LeftButton);
    // A press in the margin outside the zones moves the note by the global offset: 106 to 126 and
    // 106 to 146 give (120, 140).
    sendMouse(note, QEvent::MouseMove, {6, 6}, {126, 146}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(note->pos(), QPoint(120, 140));
    EXPECT_EQ(note->MousePointer(), 15);
    sendMouse(note, QEvent::MouseButtonRelease, {6, 6}, {126, 146}, Qt::LeftButton, Qt::NoButton);
    sendMouse(note, QEvent::MouseMove, {2, 150}, {122, 290}, Qt::NoButton, Qt::NoButton);
    // With no button held, hovering over the left zone only changes the pointer, from 15 during
    // the move to 9.
    EXPECT_EQ(note->MousePointer(), 9) << "size cursor over the left zone";
}

TEST_F(NoteTest, TenNotesInTenSlots)
{
    // A fresh settings folder makes the main window load without notes from an earlier run.
    settings::useFolder(testsupport::freshFolder(QStringLiteral("notes-settings")));
    std::unique_ptr<FlowChart> main(startup::createMainWindow());
    main->load(QString());
    // Eleven clicks on ten slots: the ten slots must end up holding ten distinct visible notes.
    for (int i = 0; i < 11; ++i)
        main->Text4_Click();
    QSet<QWidget*> notes;
    for (int i = 0; i < FlowChart::kNoteSlots; ++i) {
        auto* note = qobject_cast<TextInput2*>(main->noteSlot(i));
        ASSERT_NE(note, nullptr) << i;
        EXPECT_TRUE(note->isVisible()) << i;
        notes.insert(note);
    }
    EXPECT_EQ(notes.size(), 10);
    auto* third = static_cast<TextInput2*>(main->noteSlot(2));
    sendKey(third->TextInput(), Qt::Key_F1);
    // The closed note is destroyed here, so the next click finds slot 2 empty and fills it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->Text4_Click();
    ASSERT_NE(main->noteSlot(2), nullptr);
    EXPECT_TRUE(main->noteSlot(2)->isVisible()) << "the closed slot gets a new note";
    // The main window goes before TearDown unloads the remaining windows.
    main.reset();
}

TEST_F(NoteTest, OlderNoteWindowHasNoTextHandlers)
{
    // The window class and its text box share the name: reach the box through the base.
    NoteWindow* old = Forms::get<TextInput>();
    // The older window answers neither a double click nor F1 and has no handles, but it still
    // resizes from its edge zone.
    old->show();
    EXPECT_EQ(old->size(), QSize(334, 193));
    EXPECT_EQ(old->TextInput()->geometry(), QRect(16, 16, 297, 161));
    EXPECT_EQ(old->TextInput()->font().pointSizeF(), 12);
    services.fill = QColor(0, 0, 255);
    QTest::mouseDClick(old->TextInput()->viewport(), Qt::LeftButton);
    EXPECT_EQ(old->TextInput()->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    sendKey(old->TextInput(), Qt::Key_F1);
    EXPECT_TRUE(old->isVisible());
    EXPECT_TRUE(old->findChildren<QWidget*>(QStringLiteral("handle")).isEmpty());
    old->move(50, 50);
    cursor = {50 + 330, 50 + 100};  // the right zone
    old->Form_MouseDown(1, 0, 0, 0);
    old->dragTo({50 + 400, 50 + 100});
    // The cursor at x 380 lies in the right zone, so dragging to x 450 sets the width to 450 - 50
    // = 400.
    EXPECT_EQ(geometry::outerRect(old).width(), 400);
}
