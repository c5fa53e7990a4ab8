// The chart as program text in the main window: "Switch View" (F4) cycles the diagram, the
// BASIC text and the Pascal text in txtCode, which stands in Picture2 in Picture3's place.
#include "workspace/CodeView.h"

#include "app/Startup.h"
#include "controls/CodeBox.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "workspace/ChartEditor.h"
#include "workspace/FlowChart.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <gtest/gtest.h>

namespace {

class CodeViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings::useFolder(testsupport::freshFolder(QStringLiteral("codeview-settings")));
        m_main.reset(startup::createMainWindow());
        m_switch = m_main->findChild<QAction*>(QStringLiteral("mnuSwitchView"));
        ASSERT_NE(m_switch, nullptr);
    }
    void TearDown() override
    {
        m_main.reset();
        testsupport::unloadAllWindows();
    }

    workspacemodel::WorkspaceModel& model() { return ChartEditor::of(m_main.get())->model(); }
    CodeBox& txtCode() { return *m_main->txtCode(); }
    QStringList lines(int from, int to)
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << txtCode().TextboxLine(i);
        return out;
    }
    // Nodes 1..n joined by exit 1, the first titled "Start" and the last "Stop".
    void addChain(const QList<std::pair<QString, QString>>& titlesAndCaptions, const QString& declarations)
    {
        for (int i = 0; i < titlesAndCaptions.size(); ++i) {
            const int k = model().createNode();
            model().node(k).title = titlesAndCaptions[i].first;
            model().node(k).caption = titlesAndCaptions[i].second;
            if (i > 0)
                model().setNextShape(k - 1, 1, k);
        }
        model().node(1).controlData = declarations;
    }
    bool showsText() { return !m_main->ui().picture2->isHidden() && m_main->ui().picture3->isHidden(); }

    ScriptedDialogs dialogs;
    std::unique_ptr<FlowChart> m_main;
    QAction* m_switch = nullptr;
};

TEST_F(CodeViewTest, SwitchViewCyclesBasicPascalAndTheDiagram)
{
    addChain({{"Start", ""}, {"Input", "a"}, {"Process", "b = a * 2"}, {"Output", "b"}, {"Stop", ""}},
             QStringLiteral("Dim a, b"));
    model().node(2).controlData = QStringLiteral("Number?");
    EXPECT_EQ(m_switch->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_FALSE(showsText());

    m_switch->trigger();
    EXPECT_TRUE(showsText());
    EXPECT_EQ(lines(0, 6), (QStringList{"Dim a, b\r\n", "Sub Main()\r\n", "   a = Inputbox(Number?)\r\n",
                                        "   b = a * 2\r\n", "   MsgBox b\r\n", "End Sub", ""}));

    m_switch->trigger();
    EXPECT_TRUE(showsText());
    EXPECT_EQ(lines(0, 8), (QStringList{"Program PascalFlow;", "Var a; b", "Begin \r\n", "    Write(Number?);",
                                        "    Readln(a);\r\n", "    b := a * 2;\r\n", "    Writeln(b);\r\n", "End.", ""}));

    m_switch->trigger();
    EXPECT_FALSE(showsText());
    EXPECT_FALSE(m_main->ui().picture3->isHidden());
    // Lines 1..30 are cleared; line 0 keeps what it held.
    EXPECT_EQ(lines(0, 2), (QStringList{"Program PascalFlow;", "", ""}));
}

// A view shows exactly the generated program of the open chart: no line of a longer text
// before it, whether that text was the other language or another chart.
TEST_F(CodeViewTest, TextIsBuiltAfreshWithNothingOfAnEarlierText)
{
    QList<std::pair<QString, QString>> chain = {{"Start", ""}};
    for (int i = 1; i <= 40; ++i)
        chain.append({QStringLiteral("Process"), QStringLiteral("x = %1").arg(i)});
    chain.append({QStringLiteral("Stop"), QString()});
    addChain(chain, QString());
    m_switch->trigger();  // BASIC: nodes on lines 2..41, "End Sub" on 42
    EXPECT_EQ(txtCode().TextboxLine(35), QStringLiteral("   x = 34\r\n"));
    EXPECT_EQ(txtCode().TextboxLine(42), QStringLiteral("End Sub"));
    m_switch->trigger();  // Pascal: "End." on 43
    EXPECT_EQ(txtCode().TextboxLine(43), QStringLiteral("End."));
    m_switch->trigger();  // the diagram
    m_switch->trigger();  // BASIC again: no stray "End." under "End Sub"
    EXPECT_EQ(txtCode().TextboxLine(42), QStringLiteral("End Sub"));
    EXPECT_EQ(lines(43, 45), (QStringList{"", "", ""}));

    // A shorter chart in its place.
    m_switch->trigger();
    m_switch->trigger();  // back to the diagram
    model().setNextShape(3, 1, model().nodeCount());  // Start, two statements, Stop
    m_switch->trigger();  // BASIC
    EXPECT_EQ(lines(2, 5), (QStringList{"   x = 1\r\n", "   x = 2\r\n", "End Sub", ""}));
    m_switch->trigger();  // Pascal
    EXPECT_EQ(lines(3, 6), (QStringList{"    x := 1;\r\n", "    x := 2;\r\n", "End.", ""}));
    for (int i = 6; i <= codebox::kLastIndex; ++i)
        ASSERT_EQ(txtCode().TextboxLine(i), QString()) << "line " << i << " is left from an earlier text";
}

TEST_F(CodeViewTest, TxtCodeHasItsDesignValuesAndFillsThePanel)
{
    CodeBox& box = txtCode();
    EXPECT_EQ(box.parentWidget(), m_main->ui().picture2);
    EXPECT_EQ(box.BackColor(), 0xFFFFFFu);
    // The design position (1000, 639) gives way to where the fill of row 39 ended when the
    // saved lines were drawn.
    EXPECT_EQ(box.CurrentX(), 1000.0f);
    EXPECT_EQ(box.CurrentY(), 40.0f * box.rowHeightPixels() - 1);
    EXPECT_EQ(box.Interval(), 0);  // still until the main window loads
    EXPECT_EQ(box.Font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(box.IsKeyword(QStringLiteral("writeln")));
    EXPECT_TRUE(box.IsKeyword(QStringLiteral("End.")));
    EXPECT_TRUE(box.IsKeyword(QStringLiteral("Sub")));
    EXPECT_EQ(box.Keywords().split(QLatin1Char(',')).size(), 122);

    m_main->load(QString());
    EXPECT_EQ(box.Interval(), 400);
    const QWidget* panel = m_main->ui().picture2;
    EXPECT_EQ(panel->geometry(), m_main->ui().picture3->geometry());
    EXPECT_EQ(box.geometry(), QRect(0, 0, panel->width() - 4, panel->height() - 4));
}

// The code view is made when first needed; made after start-up it is the code view that
// start-up would have left: same place, blink, fonts and pixels.
TEST_F(CodeViewTest, ACodeViewMadeAfterStartUpIsTheOneStartUpWouldHaveLeft)
{
    struct Seen
    {
        QRect geometry;
        int interval = 0;
        QFont widgetFont;
        QString surfaceFamily;
        float currentX = 0, currentY = 0;
        QImage pixels;
    };
    auto seen = [](CodeBox& box) {
        return Seen{box.geometry(), box.Interval(), static_cast<QWidget&>(box).font(), box.Font().family(),
                    box.CurrentX(), box.CurrentY(), box.textArea().image()};
    };
    txtCode();  // made before start-up, as it once always was
    m_main->load(QString());
    const Seen before = seen(txtCode());
    TearDown();
    SetUp();

    m_main->load(QString());
    EXPECT_EQ(m_main->ui().txtCode, nullptr) << "start-up does not make it";
    const Seen after = seen(txtCode());
    EXPECT_EQ(after.geometry, before.geometry);
    EXPECT_EQ(after.interval, 400);
    EXPECT_EQ(after.interval, before.interval);
    EXPECT_EQ(after.widgetFont, before.widgetFont);
    EXPECT_EQ(after.surfaceFamily, before.surfaceFamily);
    EXPECT_EQ(after.currentX, before.currentX);
    EXPECT_EQ(after.currentY, before.currentY);
    EXPECT_EQ(after.pixels, before.pixels);
    m_switch->trigger();
    EXPECT_TRUE(showsText());
}

TEST_F(CodeViewTest, BasicKeywordsAreDrawnInBlue)
{
    addChain({{"Start", ""}, {"Stop", ""}}, QString());
    m_switch->trigger();
    const int h = txtCode().rowHeightPixels();
    const QImage row = txtCode().textArea().image().copy(0, 2 * h, 200, h);  // "End Sub"
    int blue = 0;
    for (int y = 0; y < row.height(); ++y)
        for (int x = 0; x < row.width(); ++x) {
            const QColor c(row.pixel(x, y));
            blue += c.blue() > 200 && c.red() < 80 && c.green() < 80;
        }
    EXPECT_GT(blue, 20);
}

TEST(CodeViewCountWords, CountsAndReportsFailures)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("countwords"));
    const QString path = folder + QStringLiteral("/words.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("one two\r\nthree");
    file.close();
    const codeview::CountWordsResult counted = codeview::CountWords(path);
    EXPECT_TRUE(counted.ok());
    EXPECT_EQ(counted.count, 2);

    const codeview::CountWordsResult missing = codeview::CountWords(folder + QStringLiteral("/none.txt"));
    EXPECT_EQ(missing.error, 53);
    EXPECT_EQ(missing.description, QStringLiteral("Error form Functions.CountWords File not found"));
}

} // namespace
