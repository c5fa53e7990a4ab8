// The calculator window: its controls, the number test on each box, the returns from the grid,
// and "Calculate".
#include "tools/calculator/NPVIRR.h"

#include "platform/Forms.h"
#include "support/CommaLocale.h"
#include "support/TestSupport.h"
#include "tools/calculator/NpvIrrArithmetic.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Members are built in declaration order. m_pointLocale sets the C locale before the dialogs and
// the form are made. TearDown puts the system locale back, so a test that switches to German does
// not carry over.
class NPVIRRTest : public ::testing::Test
{
protected:
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // These are the message texts shown through ScriptedDialogs since the last clear.
    QStringList messages() const { return dialogs.messages(); }

    // The "." locale before the form is made: it writes its hints in the locale it starts in.
    bool m_pointLocale = (QLocale::setDefault(QLocale::c()), true);
    // Declared before form, so it is built before it and destroyed after it.
    ScriptedDialogs dialogs;
    // Held by pointer so a test can destroy it early, as the shared-instance test does.
    std::unique_ptr<NPVIRR> form = std::make_unique<NPVIRR>();
};

// Design positions are in twips, at 15 per pixel, and the division truncates. For example
// twipRect(360, 360, 2655, 615) gives QRect(24, 24, 177, 41).
QRect twipRect(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }

} // namespace

TEST_F(NPVIRRTest, ControlsStandAtTheirDesignPlaces)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
    // The form size is checked in pixels directly, not through twipRect.
    EXPECT_EQ(form->size(), QSize(823, 561));
    EXPECT_EQ(form->Command1()->text(), QStringLiteral("Calculate"));
    EXPECT_EQ(form->Command1()->geometry(), twipRect(360, 360, 2655, 615));
    EXPECT_FALSE(form->Text3()->isEnabled());
    EXPECT_FALSE(form->Text4()->isEnabled());
    EXPECT_EQ(form->Text3()->geometry(), twipRect(3240, 600, 1575, 375));
    EXPECT_EQ(form->Text1(0)->text(), QStringLiteral("-100"));
    EXPECT_EQ(form->Text1(0)->geometry(), twipRect(360, 1560, 1575, 375));
    // These are the x positions in twips of the five yearly return boxes. Year 4, for instance,
    // sits at 8520 / 15 = 568 pixels.
    const int yearX[] = {3240, 5040, 6840, 8520, 10320};
    for (int year = 1; year <= 5; ++year) {
        EXPECT_EQ(form->Text1(year)->text(), QStringLiteral("0"));
        EXPECT_EQ(form->Text1(year)->geometry().x(), yearX[year - 1] / 15) << year;
    }
    EXPECT_EQ(form->Text2()->geometry(), twipRect(360, 2280, 1575, 375));
    // Grid boxes: profit of year 2 is box 6 at the profit row.
    EXPECT_EQ(form->Text5(6)->geometry(), twipRect(5040, 6120, 1575, 375));
    // Box 11 shares year 2's x with box 6, but sits on row 0 (y 3360 / 15 = 224) instead of the
    // profit row (y 6120 / 15 = 408). Box 29 is year 5's profit.
    EXPECT_EQ(form->Text5(11)->geometry(), twipRect(5040, 3360, 1575, 375));
    EXPECT_EQ(form->Text5(29)->geometry(), twipRect(10320, 6120, 1575, 375));
    for (int i = 0; i < npvirr::kGridBoxes; ++i) {
        // Each grid box carries its position as the dynamic property "index", and that property
        // must equal i.
        EXPECT_EQ(form->Text5(i)->property("index").toInt(), i);
        EXPECT_EQ(form->Text5(i)->text(), QStringLiteral("0"));
    }
    // The six Text1 boxes (the investment plus five years) share one object name, as do the eleven
    // Label5 labels.
    EXPECT_EQ(form->findChildren<QLineEdit*>(QStringLiteral("Text1")).size(), 6);
    EXPECT_EQ(form->findChildren<QLabel*>(QStringLiteral("Label5")).size(), 11);
    const QString example = form->Text6()->toPlainText();
    for (const char* head : {"Example:", "Procedures:", "Cost Centres:", "20.27 %", "3.125"})
        EXPECT_TRUE(example.contains(QString::fromLatin1(head))) << head;
    // The example text must be between 695 and 849 characters long (772 ± 77).
    EXPECT_NEAR(QString::fromLatin1(NPVIRR::kExampleText).size(), 772, 77);
}

// Flows of -100, 50, 40, 30, 20, 10 at 3.125 give an IRR of about 20.27 and an NPV of 38.506. The
// IRR is checked only by its leading digits; the NPV text is checked whole.
TEST_F(NPVIRRTest, CalculateOnTheWorkedExample)
{
    const char* flows[] = {"-100", "50", "40", "30", "20", "10"};
    for (int i = 0; i < 6; ++i)
        form->Text1(i)->setText(QString::fromLatin1(flows[i]));
    form->Text2()->setText(QStringLiteral("3.125"));
    QTest::mouseClick(form->Command1(), Qt::LeftButton);
    EXPECT_TRUE(form->Text3()->text().startsWith(QStringLiteral("20.2719693943")));
    EXPECT_EQ(form->Text4()->text(), QStringLiteral("38.5062306721445"));
    EXPECT_TRUE(messages().isEmpty());
}

// A result longer than its box shows its sign and leading digits; the end is cut instead.
TEST_F(NPVIRRTest, LongResultsShowTheirStart)
{
    // The form is shown and exposed so that fontMetrics and contentsRect report real sizes for the
    // width check.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The year-1 return of 1e20 makes both results far wider than their boxes. The ASSERT below
    // confirms this before the scroll position is checked.
    const char* flows[] = {"-7", "100000000000000000000", "0", "0", "0", "-1000000000"};
    for (int i = 0; i < 6; ++i)
        form->Text1(i)->setText(QString::fromLatin1(flows[i]));
    form->Text2()->setText(QStringLiteral("3.125"));
    form->Command1_Click();
    for (QLineEdit* box : {form->Text3(), form->Text4()}) {
        const QString text = box->text();
        ASSERT_GT(box->fontMetrics().horizontalAdvance(text), box->contentsRect().width())
            << text.toStdString() << " is meant to be longer than its box";
        // Cursor at 0, with its rectangle within 8 pixels of the left edge, means the sign and the
        // first digits are the part in view.
        EXPECT_EQ(box->cursorPosition(), 0) << text.toStdString();
        EXPECT_LT(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), box->contentsRect().left() + 8)
            << "the start of " << text.toStdString() << " is scrolled out of sight";
    }
}

// The design values, -100 followed by zeros, have no rate. So Calculate shows the failure with the
// Information icon and writes neither output.
TEST_F(NPVIRRTest, CalculateOnTheDesignValuesShowsTheFailureAndLeavesTheOutputs)
{
    form->Command1_Click();
    ASSERT_EQ(messages(), QStringList{npvirr::calculateFailedMessage()});
    EXPECT_EQ(dialogs.calls.front().icon, Dialogs::Icon::Information);
    EXPECT_TRUE(form->Text3()->text().isEmpty());
    EXPECT_TRUE(form->Text4()->text().isEmpty());
}

TEST_F(NPVIRRTest, CostOfCapitalMinus100UpdatesIrrAndKeepsNpv)
{
    // With -100 and 110 at the design rate of 0, the NPV is the plain sum, 10, and the IRR is 10.
    form->Text1(1)->setText(QStringLiteral("110"));
    form->Command1_Click();
    EXPECT_EQ(form->Text4()->text(), QStringLiteral("10"));
    form->Text2()->setText(QStringLiteral("-100"));
    form->Text1(1)->setText(QStringLiteral("120"));
    // At a rate of -100 the IRR of -100 and 120 is still written as 20. The NPV step divides by
    // zero, so it fails with the message and the old NPV text of 10 is left in place.
    form->Command1_Click();
    EXPECT_EQ(form->Text3()->text(), QStringLiteral("20"));
    EXPECT_EQ(form->Text4()->text(), QStringLiteral("10")) << "NPV stays as it was";
    EXPECT_EQ(messages(), QStringList{npvirr::calculateFailedMessage()});
}

// The cost of capital, all six flow boxes, and the first and last grid boxes are each given "abc".
// Each must show the number message with no icon and fall back to "0".
TEST_F(NPVIRRTest, NumberTestOnEveryInputBox)
{
    std::vector<QLineEdit*> boxes{form->Text2()};
    for (int i = 0; i < 6; ++i)
        boxes.push_back(form->Text1(i));
    boxes.push_back(form->Text5(0));
    boxes.push_back(form->Text5(29));
    for (QLineEdit* box : boxes) {
        // Cleared for each box so that the message checked belongs to that box alone.
        dialogs.calls.clear();
        box->setText(QStringLiteral("abc"));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Error! Not a number. Try again.")})
            << box->objectName().toStdString();
        EXPECT_EQ(box->text(), QStringLiteral("0"));
        EXPECT_EQ(dialogs.calls.front().icon, Dialogs::Icon::None);
    }
}

TEST_F(NPVIRRTest, SignFirstIsUnfinishedButEmptyGetsTheMessage)
{
    // Emptying the box is a text change to "", which counts as no number. So the message is shown
    // and the box is reset to "0".
    form->Text1(0)->clear();
    EXPECT_EQ(messages().size(), 1) << "an emptied box gets the message";
    EXPECT_EQ(form->Text1(0)->text(), QStringLiteral("0"));
    dialogs.calls.clear();
    // Selecting all makes the typed keys replace the "0". The first key, "-", is only an
    // unfinished number and passes without a message.
    form->Text1(0)->setFocus();
    form->Text1(0)->selectAll();
    QTest::keyClicks(form->Text1(0), QStringLiteral("-250"));
    EXPECT_TRUE(messages().isEmpty()) << "typing a negative number sign first";
    EXPECT_EQ(form->Text1(0)->text(), QStringLiteral("-250"));
    // A lone "." is also unfinished, so the box keeps it.
    form->Text2()->setText(QStringLiteral("."));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(form->Text2()->text(), QStringLiteral("."));
}

// Any grid change recomputes every yearly return from its grid column. Year 3's hand-typed 77
// becomes 0 because its column is all zero.
TEST_F(NPVIRRTest, GridChangesRewriteAllFiveReturns)
{
    form->Text1(3)->setText(QStringLiteral("77"));
    form->Text5(npvirr::gridIndex(npvirr::kProfitRow, 1))->setText(QStringLiteral("2000"));
    EXPECT_EQ(form->Text1(1)->text(), QStringLiteral("2000"));
    EXPECT_EQ(form->Text1(3)->text(), QStringLiteral("0")) << "a hand-typed return is replaced";
    // Row 4's cost of 500 is taken from the profit of 2000, giving 1500.
    form->Text5(npvirr::gridIndex(4, 1))->setText(QStringLiteral("500"));
    EXPECT_EQ(form->Text1(1)->text(), QStringLiteral("1500"));
    // Year 2 has no profit, so a row-0 cost of 250.5 gives a return of -250.5.
    form->Text5(npvirr::gridIndex(0, 2))->setText(QStringLiteral("250.5"));
    EXPECT_EQ(form->Text1(2)->text(), QStringLiteral("-250.5"));
    EXPECT_EQ(form->Text1(0)->text(), QStringLiteral("-100")) << "the investment is never touched";
    EXPECT_TRUE(messages().isEmpty());
}

// The fixture's own form is destroyed first, leaving only the shared instance. get returns the
// same form until it is unloaded; after that it builds a fresh one from the design, with Text2 at
// "0", not "7".
TEST_F(NPVIRRTest, OneSharedInstanceStartsAgainFromTheDesign)
{
    form.reset();
    NPVIRR* first = Forms::get<NPVIRR>();
    first->Text2()->setText(QStringLiteral("7"));
    EXPECT_EQ(Forms::get<NPVIRR>(), first);
    Forms::unload(first);
    // Pending deferred deletions are delivered before the next get, so the unloaded form is gone
    // by then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    NPVIRR* second = Forms::get<NPVIRR>();
    EXPECT_EQ(second->Text2()->text(), QStringLiteral("0"));
    Forms::unload(second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// Investment -100, cost of capital 0, profit of year 5 typed as 2.125 in the user's form: the
// returns derived from the grid must read back as written, whatever the user's decimal point.
void calculateDerivedReturnCase(NPVIRR& form)
{
    // At a rate of 0 the NPV is the plain sum: -100 + 2.125 = -97.875, written with the locale's
    // decimal point.
    form.Text1(0)->setText(QStringLiteral("-100"));
    form.Text2()->setText(QStringLiteral("0"));
    // QLocale() is the default locale, so the profit is typed as "2.125" under C and "2,125" under
    // German.
    form.Text5(npvirr::gridIndex(npvirr::kProfitRow, 5))
        ->setText(QStringLiteral("2") + QLocale().decimalPoint() + QStringLiteral("125"));
    QTest::mouseClick(form.Command1(), Qt::LeftButton);
}

} // namespace

TEST_F(NPVIRRTest, DerivedReturnsReadBackInACommaDecimalLocale)
{
    // The default is set before the form is made, because the form takes its number format from
    // the locale it starts in. TearDown restores the system locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto german = std::make_unique<NPVIRR>();
    calculateDerivedReturnCase(*german);
    EXPECT_EQ(german->Text1(5)->text(), QStringLiteral("2,125"));
    EXPECT_EQ(german->Text4()->text(), QStringLiteral("-97,875"));
}

// The calculator in a "," decimal locale: results carry one "," each and read back as written;
// returns typed with "." or "," in the grid give plain returns without a message.
TEST(CommaLocale, CalculatorWritesTheUsersDecimalPointOnce)
{
    // This test has no fixture, so it sets up its own locale guard, dialogs and form. inForce is
    // checked first so the comma assertions rest on a real comma locale.
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    ScriptedDialogs dialogs;
    NPVIRR form;
    const char* flows[] = {"-100", "50", "40", "30", "20", "10"};
    for (int i = 0; i < 6; ++i)
        form.Text1(i)->setText(QString::fromLatin1(flows[i]));
    form.Text2()->setText(QStringLiteral("3,125"));
    QTest::mouseClick(form.Command1(), Qt::LeftButton);
    EXPECT_TRUE(form.Text3()->text().startsWith(QStringLiteral("20,2719693943"))) << form.Text3()->text().toStdString();
    // Exactly one comma means the IRR text is written with the comma as decimal point and no group
    // separator.
    EXPECT_EQ(form.Text3()->text().count(QLatin1Char(',')), 1);
    EXPECT_EQ(form.Text4()->text(), QStringLiteral("38,5062306721445"));

    NPVIRR derived;
    calculateDerivedReturnCase(derived);
    EXPECT_EQ(derived.Text1(5)->text(), QStringLiteral("2,125"));
    EXPECT_EQ(derived.Text4()->text(), QStringLiteral("-97,875"));

    QLineEdit* profit = derived.Text5(npvirr::gridIndex(npvirr::kProfitRow, 2));
    profit->setFocus();
    profit->selectAll();
    // "2," is accepted as typed, and the year-2 return becomes the plain "2" without any message.
    QTest::keyClicks(profit, QStringLiteral("2,"));
    EXPECT_EQ(profit->text(), QStringLiteral("2,"));
    EXPECT_EQ(derived.Text1(2)->text(), QStringLiteral("2"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
}

// Typed key by key in the comma locale: "2,5" in a profit box is a return of 2,5 and IRR and
// NPV follow it; "." is no decimal point here, so "2.125" (or "1.000") gets the number message
// instead of being read as thousands or as another number.
TEST(CommaLocale, AProfitTypedWithTheCommaKeepsItsFraction)
{
    const testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.inForce());
    ScriptedDialogs dialogs;
    NPVIRR form;
    form.show();
    const auto type = [&](QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    // -2 now and 2,5 a year later give an IRR of 25 %. At a rate of 0 the NPV is -2 + 2,5 = 0,5.
    type(form.Text1(0), QStringLiteral("-2"));
    type(form.Text2(), QStringLiteral("0"));
    type(form.Text5(npvirr::gridIndex(npvirr::kProfitRow, 1)), QStringLiteral("2,5"));
    EXPECT_EQ(form.Text1(1)->text(), QStringLiteral("2,5"));
    QTest::mouseClick(form.Command1(), Qt::LeftButton);
    EXPECT_EQ(form.Text3()->text(), QStringLiteral("25")) << "IRR of -2 now and 2,5 in a year";
    EXPECT_EQ(form.Text4()->text(), QStringLiteral("0,5"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();

    QLineEdit* profit = form.Text5(npvirr::gridIndex(npvirr::kProfitRow, 3));
    // Both texts are refused here. "." is not the decimal point in this locale, so it can be read
    // neither as a fraction nor as thousands.
    for (const QString& refused : {QStringLiteral("2.125"), QStringLiteral("1.000")}) {
        // Pasted whole, and typed: the "." key already gets the message.
        dialogs.calls.clear();
        profit->setText(refused);
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromLatin1(npvirr::kNotANumber)}) << refused.toStdString();
        EXPECT_EQ(profit->text(), QStringLiteral("0"));
        EXPECT_EQ(form.Text1(3)->text(), QStringLiteral("0"));
        dialogs.calls.clear();
        // Only the first two keys are typed, such as "2." or "1.". The "." key alone already
        // brings the message and resets the box.
        type(profit, refused.left(2));
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromLatin1(npvirr::kNotANumber)}) << refused.toStdString();
        EXPECT_EQ(profit->text(), QStringLiteral("0"));
    }
    // The hints and the worked example are written as the boxes read numbers here.
    const auto* hint = form.findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_NE(hint, nullptr);
    // The hint, like the example text, writes numbers the way the boxes read them in this locale.
    EXPECT_EQ(hint->text(), QStringLiteral("Cost of Capital (e.g. 3,5)"));
    const QString example = form.Text6()->toPlainText();
    for (const char* part : {"enter 3,125 as the cost of capital", "IRR is 20,27 %", "investment of 100.000 now",
                             "NPV of 38,5.", "its NPV is 38.500."})
        EXPECT_TRUE(example.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(example.contains(QStringLiteral("3.125"))) << "the example must not show what the box refuses";
    dialogs.calls.clear();
    // "3" passes, and "." brings the one message and resets the box to "0". Typing "3,125"
    // afterwards adds no message, so the count stays 1.
    type(form.Text2(), QStringLiteral("3.125"));
    EXPECT_EQ(dialogs.messages(), QStringList{QString::fromLatin1(npvirr::kNotANumber)});
    type(form.Text2(), QStringLiteral("3,125"));
    EXPECT_EQ(dialogs.messages().size(), 1);
}
