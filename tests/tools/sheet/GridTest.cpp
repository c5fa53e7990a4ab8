// The spreadsheet window: its controls, the workbook it starts from, typing formulas into the
// grid, "Tools" and the property toolbox, re-layout and a fresh start after closing.
#include "tools/sheet/Grid.h"

#include "platform/Forms.h"
#include "platform/VbNumber.h"
#include "support/FormulaSyntax.h"
#include "support/TestSupport.h"
#include "tools/sheet/PropertyToolbox.h"
#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SpreadsheetControl.h"
#include "windows/WindowPresentation.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test opens the Grid form afresh; TearDown unloads every window, so the next Forms::get
// builds a new one.
class GridTest : public ::testing::Test
{
protected:
    // Without this, the next test would meet the previous test's window with its size, inputs and
    // checked option.
    void TearDown() override
    {
        testsupport::unloadAllWindows();
    }

    // Forms::get returns the loaded instance while one exists, and a new one after unload, as the
    // last test checks. The form is shown and made topmost before tests read its geometry or click
    // it.
    static Grid* open()
    {
        Grid* g = Forms::get<Grid>();
        g->show();
        presentation::MakeFormTopmost(g);
        return g;
    }

    ScriptedDialogs dialogs;
};

} // namespace

// The design geometry before any resize. The resize test scales its expectations from these
// rectangles.
TEST_F(GridTest, WindowAndControlsAtTheirDesignPlaces)
{
    Grid* g = open();
    EXPECT_EQ(g->windowTitle(), QStringLiteral("For Brenlow"));
    EXPECT_TRUE(g->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(g->size(), QSize(792, 626));
    EXPECT_EQ(g->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(g->Gridf()->geometry(), QRect(24, 40, 711, 513));
    EXPECT_EQ(g->Option1()->text(), QStringLiteral("Tools"));
    EXPECT_FALSE(g->Option1()->isChecked());
    EXPECT_EQ(g->Option1()->geometry(), QRect(24, 560, 105, 17));
    EXPECT_EQ(g->Option1()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(g->Label1()->text(), QStringLiteral("Expand the arrows on the corners to expand."));
    EXPECT_EQ(g->Label1()->geometry(), QRect(560, 600, 225, 17));
}

// CellPos is 0-based: {19, 9} is J20, which matches horizontal header 9 reading "J".
TEST_F(GridTest, StartsFromTheWorkbookTemplate)
{
    SpreadsheetControl* sheet = open()->Gridf();
    EXPECT_EQ(sheet->model()->sheet().name(), QStringLiteral("Sheet1"));
    EXPECT_FALSE(sheet->workbookTabsVisible());
    EXPECT_EQ(sheet->titleBar()->text(), QStringLiteral("For brenlow."));
    EXPECT_EQ(sheet->currentCell(), (sheet::CellPos{19, 9}));
    const QFont font = sheet->view()->font();
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(font.pointSizeF(), 10);
    EXPECT_EQ(sheet->model()->headerData(9, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("J"));
    EXPECT_EQ(sheet->model()->rowCount(), 262144);
    EXPECT_FALSE(sheet->DisplayPropertyToolbox());
}

// Each input is typed through the view's own editor. Numbers go through vb::userNumberText, so in
// the "," locale "12.5" is typed as that locale writes it. Formulas are typed unchanged.
TEST_F(GridTest, TypedFormulasCalculateInTheGrid)
{
    SpreadsheetControl* sheet = open()->Gridf();
    QTableView* view = sheet->view();
    SheetModel* model = sheet->model();
    // Numbers typed as the user writes them (this test runs in the "," locale too); formulas
    // have one syntax.
    const char* inputs[][2] = {{"A1", "10"}, {"A2", "20"}, {"A3", "12.5"}, {"B1", "=SUM(A1:A3)"},
                               {"B2", "=C9*2"}, {"B3", "=1/0"}, {"B4", "=AVERAGE(A1:A3)"},
                               {"C10", "=B13*2"}, {"C11", "=B13+1"}, {"B13", "abc"}, {"C12", "=B13/2"}};
    for (const auto& [address, text] : inputs) {
        const auto pos = sheet::parseAddress(QString::fromLatin1(address));
        sheet->setCurrentCell(*pos);
        view->edit(view->currentIndex());
        const auto editors = view->findChildren<QLineEdit*>();
        // A leftover editor from the previous cell would make this two, which is why the loop
        // flushes deferred deletes.
        ASSERT_EQ(editors.size(), 1) << address;
        const QString typed = QString::fromLatin1(text);
        editors.front()->setText(typed.startsWith(QLatin1Char('=')) ? typed : vb::userNumberText(typed));
        QTest::keyClick(editors.front(), Qt::Key_Return);
        QCoreApplication::processEvents();  // the delegate commits and closes its editor later
        // The closed editor is deleted later. Flushing DeferredDelete here keeps it out of the
        // next findChildren.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    auto shown = [model](const char* address) {
        const auto pos = *sheet::parseAddress(QString::fromLatin1(address));
        return model->data(model->index(pos.row, pos.column), Qt::DisplayRole).toString();
    };
    // 10 + 20 + 12.5 = 42.5, shown in the user's number form.
    EXPECT_EQ(shown("B1"), vb::userNumberText(QStringLiteral("42.5")));
    EXPECT_EQ(shown("B2"), QStringLiteral("0")) << "a reference to an empty cell";
    EXPECT_EQ(shown("B3"), QStringLiteral("#DIV/0!"));
    // 42.5 / 3 = 14.1666…, rounded to ten significant digits in the grid.
    EXPECT_EQ(shown("B4"), vb::userNumberText(QStringLiteral("14.16666667"))) << "ten digits in the grid";
    // B13 is typed after C10 and C11 but before C12. Both orders must end in #VALUE!, so
    // dependents recalculate when a referenced cell changes later.
    for (const char* address : {"C10", "C11", "C12"})
        EXPECT_EQ(shown(address), QStringLiteral("#VALUE!")) << address << ": text in arithmetic";
    // Row 0, column 1 is B1. EditRole gives the formula as typed, DisplayRole the value, and a
    // numeric value is right-aligned.
    const QModelIndex b1 = model->index(0, 1);
    EXPECT_EQ(model->data(b1, Qt::EditRole).toString(), QStringLiteral("=SUM(A1:A3)"));
    EXPECT_TRUE(model->data(b1, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // The formula bar shows the active cell's input; Enter there changes the cell.
    sheet->setCurrentCell({0, 0});
    EXPECT_EQ(sheet->formulaEdit()->text(), QStringLiteral("10"));
    // A1 goes from 10 to 110, so B1 becomes 110 + 20 + 12.5 = 142.5, which shows the formula bar
    // edit reaching the dependents.
    sheet->formulaEdit()->setText(QStringLiteral("110"));
    QTest::keyClick(sheet->formulaEdit(), Qt::Key_Return);
    EXPECT_EQ(shown("B1"), vb::userNumberText(QStringLiteral("142.5")));
}

TEST_F(GridTest, ToolsShowsThePropertyToolboxAndStaysSelected)
{
    Grid* g = open();
    // The point (8, 8) lies inside the 105x17 option button, on its indicator side.
    QTest::mouseClick(g->Option1(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(g->Option1()->isChecked());
    SpreadsheetControl* sheet = g->Gridf();
    EXPECT_TRUE(sheet->DisplayPropertyToolbox());
    PropertyToolbox* box = sheet->toolbox();
    EXPECT_EQ(box->sections()->count(), 3);
    EXPECT_EQ(box->sections()->itemText(0), QStringLiteral("Format"));

    // The toolbox follows the active cell and edits it.
    sheet->model()->setInput({0, 0}, QStringLiteral("=2+3"));
    sheet->setCurrentCell({0, 0});
    EXPECT_EQ(box->formulaEdit()->text(), QStringLiteral("=2+3"));
    EXPECT_EQ(box->valueLabel()->text(), QStringLiteral("5"));
    box->formulaEdit()->setText(testsupport::inUserSyntax(QStringLiteral("=MAX(4,9)")));
    QTest::keyClick(box->formulaEdit(), Qt::Key_Return);
    EXPECT_EQ(box->valueLabel()->text(), QStringLiteral("9"));

    // Closing the toolbox leaves the option checked. Clicking a checked option button does not
    // toggle it, so the handler is called directly to show the toolbox again.
    box->closeButton()->click();
    EXPECT_FALSE(sheet->DisplayPropertyToolbox());
    EXPECT_TRUE(g->Option1()->isChecked()) << "the only option button stays selected";
    g->Option1_Click();
    EXPECT_TRUE(sheet->DisplayPropertyToolbox());
}

// "Tools" and the note stand clear of the spreadsheet and its scroll bars at every window size.
TEST_F(GridTest, NoControlCoversTheSpreadsheetAtAnySize)
{
    Grid* g = open();
    const QSize design = g->size();
    // The sizes are the design, 200 % wide and 150 % high, smaller, wide but short, and narrow but
    // tall. processEvents lets the re-layout run before geometry is read.
    for (const QSize size : {design, QSize(1584, 939), QSize(400, 300), QSize(1000, 450), QSize(560, 1200)}) {
        g->resize(size);
        QCoreApplication::processEvents();
        const QRect sheet = g->Gridf()->geometry();
        // Label1 is found by its object name, so the loop also checks that the name is set.
        for (QWidget* control : {static_cast<QWidget*>(g->Option1()), g->findChild<QWidget*>(QStringLiteral("Label1"))}) {
            ASSERT_NE(control, nullptr);
            EXPECT_FALSE(control->geometry().intersects(sheet))
                << control->objectName().toStdString() << " over the spreadsheet at "
                << size.width() << "x" << size.height();
        }
    }
}

// However short the window is made, the spreadsheet keeps its title band and formula bar whole
// and inside the window, with the property toolbox shown as well, and "Tools" and the note stay
// as tall as their text (at no less than its design size where the window is not narrower than
// designed): the window stops at the height where the proportional layout would cut them.
TEST_F(GridTest, AShortWindowCutsNeitherTheBandNorTheLabels)
{
    Grid* g = open();
    SpreadsheetControl* sheet = g->Gridf();
    const QSize design = g->size();
    for (const bool toolbox : {false, true}) {
        sheet->setDisplayPropertyToolbox(toolbox);
        // 792x1 is the extreme case: the band and label checks hold only if the window stops
        // shrinking well above that height.
        for (const QSize size : {design, QSize(792, 120), QSize(400, 300), QSize(1584, 200),
                                 QSize(792, 1)}) {
            SCOPED_TRACE(testing::Message() << "resized to " << size.width() << "x" << size.height()
                                            << (toolbox ? " with the toolbox" : ""));
            g->resize(size);
            QCoreApplication::processEvents();
            EXPECT_TRUE(g->rect().contains(sheet->geometry()));
            for (QWidget* band : {static_cast<QWidget*>(sheet->titleBar()), sheet->formulaBar()}) {
                EXPECT_GE(band->height(), band->minimumSizeHint().height()) << "band cut";
                EXPECT_TRUE(sheet->rect().contains(band->geometry()));
            }
            for (const QWidget* label : {static_cast<QWidget*>(g->Option1()),
                                         static_cast<QWidget*>(g->Label1())}) {
                const std::string name = label->objectName().toStdString();
                EXPECT_GE(label->height(), QFontMetrics(label->font()).height())
                    << name << "'s text cut";
                EXPECT_TRUE(g->rect().contains(label->geometry())) << name;
                // Below the design width the text may shrink under 8 points, so the size floor
                // applies only at design width or wider.
                if (g->width() >= design.width()) {
                    EXPECT_GE(label->font().pointSize(), 8) << name << "'s text below design size";
                }
            }
        }
    }
}

TEST_F(GridTest, ResizeScalesTheControlsAndClosingStartsAgain)
{
    Grid* g = open();
    // 792 * 2 = 1584 and 626 * 3 / 2 = 939.
    g->resize(g->width() * 2, g->height() * 3 / 2);  // 200 % wide, 150 % high
    QCoreApplication::processEvents();
    ASSERT_EQ(g->size(), QSize(1584, 939));
    const QRect gridf = g->Gridf()->geometry();
    // Positions scale with the window: 24 * 2 = 48 and 40 * 1.5 = 60; the width is 711 * 2 = 1422;
    // "Tools" sits at 24 * 2 = 48 and 560 * 1.5 = 840.
    EXPECT_EQ(gridf.topLeft(), QPoint(48, 60));
    EXPECT_EQ(gridf.width(), 1422);
    EXPECT_EQ(g->Option1()->geometry().topLeft(), QPoint(48, 840));

    // An input and the same form instance are kept while the window is loaded. After unload and a
    // flush of deferred deletes, opening again builds a new form with no inputs, the template's
    // current cell and the option unchecked.
    g->Gridf()->model()->setInput({0, 0}, QStringLiteral("kept while open"));
    EXPECT_EQ(Forms::get<Grid>(), g);
    Forms::unload(g);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Grid* again = open();
    EXPECT_EQ(again->Gridf()->model()->sheet().inputCount(), 0);
    EXPECT_EQ(again->Gridf()->currentCell(), (sheet::CellPos{19, 9}));
    EXPECT_FALSE(again->Option1()->isChecked());
}
