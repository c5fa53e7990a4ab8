// The real message box (QtDialogs, not the scripted fake): its answers to real key presses on
// the active modal widget, and its size on the screen with a very long path in its text.
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

// Once the box is up, `look` sees it, then `keys` are pressed on the widget that has the focus
// in it. A box still up seconds later is closed, so a test never blocks.
class BoxDriver
{
public:
    BoxDriver(QList<Qt::Key> keys, std::function<void(QMessageBox&)> look = {})
        : m_keys(std::move(keys)), m_look(std::move(look))
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }

    bool sawBox() const { return m_saw; }
    bool hadToClose() const { return m_closed; }

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (m_saw) {
            // The keys were pressed 10 ms ago and the box is still up: wait, then give up.
            if (++m_waited > 500) {
                m_closed = true;
                box->done(-1);
            }
            return;
        }
        m_saw = true;
        if (m_look)
            m_look(*box);
        for (Qt::Key key : m_keys) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            QTest::keyClick(target, key);
        }
    }

    QList<Qt::Key> m_keys;
    std::function<void(QMessageBox&)> m_look;
    QTimer m_poll;
    bool m_saw = false;
    bool m_closed = false;
    int m_waited = 0;
};

struct KeyCase
{
    const char* name;
    Dialogs::Buttons buttons;
    QList<Qt::Key> keys;
    Dialogs::Answer expected;
    std::optional<Dialogs::Answer> defaultAnswer = {};  // another default button than the first
};

} // namespace

TEST(MessageBox, KeysPressedOnTheRealBoxGiveItsAnswers)
{
    QtDialogs qtDialogs;
    Dialogs& dialogs = qtDialogs;
    const KeyCase cases[] = {
        {"OK: Enter", Dialogs::Buttons::Ok, {Qt::Key_Return}, Dialogs::Answer::Ok},
        {"OK: Esc", Dialogs::Buttons::Ok, {Qt::Key_Escape}, Dialogs::Answer::Ok},
        {"OK/Cancel: Enter", Dialogs::Buttons::OkCancel, {Qt::Key_Return}, Dialogs::Answer::Ok},
        {"OK/Cancel: Esc", Dialogs::Buttons::OkCancel, {Qt::Key_Escape}, Dialogs::Answer::Cancel},
        {"OK/Cancel: Tab, Space", Dialogs::Buttons::OkCancel, {Qt::Key_Tab, Qt::Key_Space},
         Dialogs::Answer::Cancel},
        {"Yes/No: Enter", Dialogs::Buttons::YesNo, {Qt::Key_Return}, Dialogs::Answer::Yes},
        {"Yes/No: Esc", Dialogs::Buttons::YesNo, {Qt::Key_Escape}, Dialogs::Answer::No},
        {"Yes/No/Cancel: Esc", Dialogs::Buttons::YesNoCancel, {Qt::Key_Escape},
         Dialogs::Answer::Cancel},
        {"Yes/No/Cancel: Tab, Space", Dialogs::Buttons::YesNoCancel, {Qt::Key_Tab, Qt::Key_Space},
         Dialogs::Answer::No},
        {"Yes/No, No the default: Enter", Dialogs::Buttons::YesNo, {Qt::Key_Return},
         Dialogs::Answer::No, Dialogs::Answer::No},
        {"Yes/No, No the default: Esc", Dialogs::Buttons::YesNo, {Qt::Key_Escape},
         Dialogs::Answer::No, Dialogs::Answer::No},
        {"Yes/No/Cancel, Cancel the default: Enter", Dialogs::Buttons::YesNoCancel,
         {Qt::Key_Return}, Dialogs::Answer::Cancel, Dialogs::Answer::Cancel},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoxDriver driver(c.keys);
        const QString text = QStringLiteral("Go on?");
        const Dialogs::Answer answer =
            c.defaultAnswer ? dialogs.messageWithDefault(nullptr, text, c.buttons, Dialogs::Icon::Question,
                                                         QString(), *c.defaultAnswer)
                            : dialogs.message(nullptr, text, c.buttons, Dialogs::Icon::Question);
        EXPECT_TRUE(driver.sawBox());
        EXPECT_FALSE(driver.hadToClose()) << "the keys did not close the box";
        EXPECT_EQ(int(answer), int(c.expected));
    }
}

// A report path of 100 KB: the box, its text and its OK button stay on the screen; the text
// keeps both ends of the path, can be selected, and is in full in the details.
TEST(MessageBox, AVeryLongPathFitsOnTheScreen)
{
    QtDialogs qtDialogs;
    Dialogs& dialogs = qtDialogs;
    const QString path = QStringLiteral("/home/user/") + QString(100 * 1024, QLatin1Char('d'))
                         + QStringLiteral("/report.txt");
    const QString text = QStringLiteral("The report file ") + path
                         + QStringLiteral(" could not be written.\r\nThe disk is full.");
    QRect screen, box, ok;
    QString shown, details;
    Qt::TextInteractionFlags flags;
    BoxDriver driver({Qt::Key_Return}, [&](QMessageBox& b) {
        screen = b.screen()->availableGeometry();
        box = b.frameGeometry();
        const QAbstractButton* button = b.button(QMessageBox::Ok);
        ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        shown = b.text();
        details = b.detailedText();
        flags = b.textInteractionFlags();
    });
    const Dialogs::Answer answer = dialogs.message(nullptr, text, Dialogs::Buttons::Ok,
                                                   Dialogs::Icon::Warning);
    ASSERT_TRUE(driver.sawBox());
    EXPECT_EQ(int(answer), int(Dialogs::Answer::Ok));
    EXPECT_TRUE(screen.contains(box)) << box.width() << "x" << box.height();
    EXPECT_TRUE(screen.contains(ok));
    ASSERT_LT(shown.size(), 1000);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("The report file /home/user/ddd"))) << qPrintable(shown.left(80));
    EXPECT_TRUE(shown.contains(QStringLiteral("/report.txt could not be written.\nThe disk is full.")))
        << qPrintable(shown.right(80));
    EXPECT_TRUE(details == QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
        << "details of " << details.size() << " characters";
    EXPECT_TRUE(flags & Qt::TextSelectableByMouse);
}

// A text of many lines keeps the box on the screen too; a short one is shown as it is.
TEST(MessageBox, ManyLinesAreCutAndAShortTextIsShownWhole)
{
    QtDialogs qtDialogs;
    Dialogs& dialogs = qtDialogs;
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("Line %1 of a long list of words").arg(i);
    for (const QString& text : {lines.join(QLatin1Char('\n')), lines.join(QLatin1Char(' '))}) {
        QRect screen, box;
        BoxDriver driver({Qt::Key_Return}, [&](QMessageBox& b) {
            screen = b.screen()->availableGeometry();
            box = b.frameGeometry();
        });
        dialogs.message(nullptr, text, Dialogs::Buttons::OkCancel, Dialogs::Icon::None);
        EXPECT_TRUE(screen.contains(box)) << box.width() << "x" << box.height();
    }
    QString shown, details;
    Qt::TextFormat format = Qt::AutoText;
    BoxDriver driver({Qt::Key_Escape}, [&](QMessageBox& b) {
        shown = b.text();
        details = b.detailedText();
        format = b.textFormat();
    });
    dialogs.message(nullptr, QStringLiteral("Saved to /tmp/<b>chart</b>.flc."));
    EXPECT_EQ(shown, QStringLiteral("Saved to /tmp/<b>chart</b>.flc."));
    EXPECT_TRUE(details.isEmpty());
    EXPECT_EQ(format, Qt::PlainText) << "a path is never read as markup";
}

namespace {

// Where the centre of a real box opened over `window` is while it is up.
QPoint boxCentreOver(QWidget& window, const QString& text)
{
    QtDialogs qtDialogs;
    Dialogs& dialogs = qtDialogs;
    QPoint centre;
    BoxDriver driver({Qt::Key_Return}, [&](QMessageBox& b) { centre = b.geometry().center(); });
    dialogs.message(&window, text, Dialogs::Buttons::YesNo, Dialogs::Icon::None);
    EXPECT_TRUE(driver.sawBox());
    return centre;
}

const QString kShortText = QStringLiteral("The flowchart /tmp/missing.flc could not be opened.");

// The homepage question with an address longer than the box is wide: the box takes its final
// width from such a text only as it shows.
QString longAddressQuestion()
{
    QString address = QStringLiteral("https://brenlow.example");
    for (int i = 0; i < 6; ++i)
        address += QStringLiteral("/section-of-a-long-address-%1").arg(i);
    return QStringLiteral("The homepage location is ") + address
           + QStringLiteral("/index.html - would you like to go there?");
}

} // namespace

// Under a real window manager a window shown maximized is maximized a moment later. A box
// opened over it at once (start-up's "could not be opened") is centred on the screen's work area,
// where the window is about to lie, not over the window's size before.
TEST(MessageBoxPlacementUnderWindowManager, ABoxOverAWindowJustShownMaximizedIsCentredOnTheWorkArea)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a window manager";
    QWidget maximized;
    maximized.setGeometry(40, 60, 600, 400);
    maximized.showMaximized();
    const QPoint centre = boxCentreOver(maximized, kShortText);
    const QRect area = maximized.screen()->availableGeometry();
    EXPECT_LE((centre - area.center()).manhattanLength(), 40)
        << centre.x() << "," << centre.y() << " for a work area centred at " << area.center().x()
        << "," << area.center().y();
}

// A box stands centred over the window it was opened over, whatever the length of its text:
// over a maximized window that is the work area's centre. Offscreen, where no window manager
// moves it (up to the window frame Qt allows for where the platform draws none: 10 by 40
// pixels).
TEST(MessageBox, ABoxIsCentredOverItsWindowWhateverTheLengthOfItsText)
{
    const struct
    {
        const char* name;
        bool maximized;
        QString text;
    } cases[] = {
        {"plain window, short text", false, kShortText},
        {"plain window, long address", false, longAddressQuestion()},
        {"maximized window, short text", true, kShortText},
        {"maximized window, long address", true, longAddressQuestion()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setGeometry(100, 150, 500, 300);
        if (c.maximized)
            window.showMaximized();
        else
            window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
        const QPoint expected = c.maximized ? window.screen()->availableGeometry().center()
                                            : window.geometry().center();
        const QPoint centre = boxCentreOver(window, c.text);
        EXPECT_LE((centre - expected).manhattanLength(), 60)
            << centre.x() << "," << centre.y() << " for a window centred at " << expected.x()
            << "," << expected.y();
    }
}
