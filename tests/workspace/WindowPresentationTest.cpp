/*
 * Checks two presentation helpers on windows loaded through Forms. UnloadFormsExcept must unload
 * every loaded window, shown or hidden, except the one whose name matches exactly, visiting them
 * in load order even when one window's close unloads another. MakeFormTopmost and
 * MakeFormNotTopmost must switch topmost without moving or unmaximizing the window;
 * MakeFormTopmost also sets the caption and restyles a single Text1 box but leaves a numbered
 * Text1 set alone. Every unload is finished by sending the deferred deletes before Forms::loaded()
 * is read.
 */
#include "windows/WindowPresentation.h"

#include "platform/Forms.h"
#include "platform/WindowGeometry.h"
#include "support/TestSupport.h"

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Forms::get builds the window with the factory only when none of that name is loaded; the
// optional Text1 starts in a 14.25 pt serif so a test can see MakeFormTopmost replace it.
QWidget* makeWindow(const QString& name, bool withText1 = false)
{
    return Forms::get(name, [withText1] {
        auto* w = new QWidget;
        w->resize(300, 200);
        if (withText1) {
            auto* t = new QPlainTextEdit(w);
            t->setObjectName(QStringLiteral("Text1"));
            QFont f(QStringLiteral("Liberation Serif"));
            f.setPointSizeF(14.25);
            t->setFont(f);
        }
        return w;
    });
}

// Unloads window C when the window it watches closes, as a window's own unload handler might.
struct CloseC : QObject
{
    using QObject::QObject;
    // Returning false lets A's close go on after C has been unloaded.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            Forms::unload(Forms::find(QStringLiteral("C")));
        return false;
    }
};

// Unloaded windows are deleted later, so this runs the pending deletions before loaded() or the
// destroyed signals are checked.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

TEST(UnloadFormsExcept, KeepsOnlyTheExactName)
{
    for (const char* n : {"Tab1", "Visuals", "SideBar"})
        makeWindow(QString::fromLatin1(n))->show();
    makeWindow(QStringLiteral("Hidden"));  // loaded but never shown: unloaded as well
    presentation::UnloadFormsExcept(QStringLiteral("Tab1"));
    flushDeletes();
    QStringList left;
    for (QWidget* w : Forms::loaded())
        left << w->objectName();
    EXPECT_EQ(left, QStringList{QStringLiteral("Tab1")});
    presentation::UnloadFormsExcept(QStringLiteral("tab1"));  // case-sensitive: keeps nothing
    flushDeletes();
    EXPECT_TRUE(Forms::loaded().isEmpty());
}

TEST(UnloadFormsExcept, VisitsInLoadOrderAndSurvivesCloseHandlersThatUnloadOthers)
{
    QStringList order;
    QWidget* a = makeWindow(QStringLiteral("A"));
    QWidget* b = makeWindow(QStringLiteral("B"));
    makeWindow(QStringLiteral("C"));
    // Only A and B report their destruction: C, unloaded from A's close, must neither be visited
    // afterwards nor upset the order A then B.
    QObject::connect(a, &QObject::destroyed, [&] { order << QStringLiteral("A"); });
    QObject::connect(b, &QObject::destroyed, [&] { order << QStringLiteral("B"); });
    // A's close also unloads C, as a window's own unload handler might.
    a->installEventFilter(new CloseC(a));
    // An empty name matches no window, so every window is unloaded.
    presentation::UnloadFormsExcept(QString());
    flushDeletes();
    EXPECT_EQ(order, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(Forms::loaded().isEmpty());
}

TEST(MakeFormTopmost, KeepsPlaceAndSetsCaptionAndDescriptionFont)
{
    QWidget* w = makeWindow(QStringLiteral("WithText"), true);
    w->setWindowTitle(QStringLiteral("design"));
    w->move(123, 77);
    w->show();
    const QRect before = w->geometry();
    QList<std::pair<QWidget*, bool>> calls;
    // The recorder sees each topmost request; it is cleared before the checks so nothing later
    // writes into the captured list, and one recorded call means a single request.
    geometry::setTopmostRecorder([&](QWidget* win, bool on) { calls.append({win, on}); });
    presentation::MakeFormTopmost(w);
    geometry::setTopmostRecorder({});
    EXPECT_EQ(calls.size(), 1);
    EXPECT_TRUE(geometry::isTopmost(w));
    EXPECT_EQ(w->geometry(), before);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("For Brenlow"));
    auto* text1 = w->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    EXPECT_EQ(text1->font().family().toLower(), QStringLiteral("arial"));
    EXPECT_EQ(text1->font().pointSizeF(), 10);
    EXPECT_EQ(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    presentation::MakeFormNotTopmost(w);
    EXPECT_FALSE(geometry::isTopmost(w));
    EXPECT_EQ(w->geometry(), before);
    Forms::unload(w);
    flushDeletes();
}

TEST(MakeFormTopmost, MaximizedStaysMaximizedAndNoText1IsFine)
{
    QWidget* w = makeWindow(QStringLiteral("Plain"));
    w->showMaximized();
    presentation::MakeFormTopmost(w);
    // A maximized window keeps its state, and having no Text1 causes no failure.
    EXPECT_TRUE(w->isMaximized());
    EXPECT_TRUE(geometry::isTopmost(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("For Brenlow"));
    Forms::unload(w);
    flushDeletes();
}

TEST(MakeFormTopmost, NumberedText1SetIsLeftAlone)
{
    QWidget* w = makeWindow(QStringLiteral("Calc"));
    for (int i = 0; i < 2; ++i) {
        auto* t = new QPlainTextEdit(w);
        t->setObjectName(QStringLiteral("Text1"));
        // Two Text1 boxes told apart by "index" form a numbered set, and their 12 pt font must
        // survive MakeFormTopmost.
        t->setProperty("index", i);
        t->setFont(QFont(QStringLiteral("Liberation Mono"), 12));
    }
    presentation::MakeFormTopmost(w);
    for (auto* t : w->findChildren<QPlainTextEdit*>(QStringLiteral("Text1")))
        EXPECT_EQ(t->font().pointSize(), 12);
    Forms::unload(w);
    flushDeletes();
}
