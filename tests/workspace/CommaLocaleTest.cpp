// The workspace in a "," decimal locale: the W/H boxes show a node's size with the user's decimal
// comma and read it back the same way for the default size.
#include "support/CommaLocale.h"
#include "support/TestSupport.h"
#include "app/Startup.h"
#include "platform/Forms.h"
#include "platform/VbNumber.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The main window shown in the comma locale, with scripted boxes.
class CommaLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(comma.inForce());
        main.reset(startup::createMainWindow());
        main->show();
    }
    void TearDown() override
    {
        main.reset();
        Forms::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const testsupport::CommaLocale comma;
    ScriptedDialogs dialogs;
    std::unique_ptr<FlowChart> main;
};

} // namespace

// The W/H boxes write and read the user's decimal comma, as the calculator does: a size typed
// with real keys is taken as typed, one typed with "." is refused with the number message (and
// the box shows the size the node kept), and a size wider than the box keeps the box's font.
TEST_F(CommaLocale, SizeBoxesShowAndReadTheUsersDecimalComma)
{
    ChartEditor* editor = ChartEditor::of(main.get());
    ASSERT_NE(editor, nullptr);
    QLineEdit* const w = main->ui().text1[0];
    QLineEdit* const h = main->ui().text1[1];
    const QFont boxFont = w->font();
    editor->CoolerBar1_Click(3);
    const int i = editor->model().lastShape;
    editor->FlowShape1_MouseDown(i, 1, 0, 5, 5);
    EXPECT_EQ(w->text(), QStringLiteral("71"));
    EXPECT_EQ(h->text(), QStringLiteral("34"));
    main->ui().command3[0]->click();
    EXPECT_EQ(w->text(), QStringLiteral("91"));
    editor->model().node(i).width = 110.05f;
    editor->model().node(i).height = 2.5f;
    editor->FlowShape1_MouseDown(i, 1, 0, 5, 5);
    EXPECT_EQ(h->text(), QStringLiteral("2,5"));
    // 110,05 is wider than the box: its own font, as many decimals as fit, clear of the edge.
    EXPECT_EQ(w->font(), boxFont);
    const auto shown = vb::readUserNumber(w->text());
    ASSERT_TRUE(shown.has_value()) << w->text().toStdString();
    EXPECT_NEAR(*shown, 110.05, 0.5) << w->text().toStdString();
    const QMargins m = w->textMargins();
    EXPECT_LT(QFontMetricsF(w->font()).horizontalAdvance(w->text()), w->width() - m.left() - m.right() - 4)
        << w->text().toStdString();

    const auto type = [](QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    type(w, QStringLiteral("80,5"));
    type(h, QStringLiteral("40"));
    main->ui().check2->setChecked(true);
    editor->CoolerBar1_Click(3);
    const int j = editor->model().lastShape;
    EXPECT_FLOAT_EQ(editor->model().node(j).width, 80.5f);
    EXPECT_FLOAT_EQ(editor->model().node(j).height, 40.0f);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();

    type(w, QStringLiteral("80.5"));
    editor->CoolerBar1_Click(3);
    const int k = editor->model().lastShape;
    EXPECT_FLOAT_EQ(editor->model().node(k).width, 71.0f) << "the refused width is not taken";
    EXPECT_FLOAT_EQ(editor->model().node(k).height, 40.0f);
    EXPECT_EQ(dialogs.messages(), QStringList{QString::fromLatin1(vb::kNotANumber)});
    EXPECT_EQ(w->text(), QStringLiteral("71")) << "the box shows the width the node kept";
}

// A size longer than its box, typed with real keys: once Tab leaves the box, the box shows the
// value's start (its first digit, not its end scrolled into view), and the value reads as typed.
TEST_F(CommaLocale, LongSizeTypedInItsBoxShowsItsStartAfterTab)
{
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QLineEdit* const w = main->ui().text1[0];
    w->setFocus();
    w->selectAll();
    QTest::keyClicks(w, QStringLiteral("110,05"));
    ASSERT_EQ(w->text(), QStringLiteral("110,05"));
    ASSERT_GT(QFontMetricsF(w->font()).horizontalAdvance(w->text()), w->width())
        << "the value fits its box: nothing to scroll";
    QTest::keyClick(w, Qt::Key_Tab);
    EXPECT_FALSE(w->hasFocus());
    EXPECT_EQ(w->cursorPosition(), 0) << "the box shows the end of 110,05";
    EXPECT_EQ(vb::readUserNumber(w->text()), 110.05);
}
