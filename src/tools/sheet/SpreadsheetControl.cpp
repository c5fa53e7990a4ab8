/*
 * Builds the component in three steps: createControls makes the model, title band, formula bar,
 * grid with its delegate and commands, toolbox and layouts; connectEvents wires changes to the
 * formula bar; applyWorkbook sets the template's selection and scroll. The formula bar mirrors the
 * current cell's input through showCurrentInput. Return in the bar writes its text into the model,
 * moves down and hands focus back to the grid. The order matters: the view's selection model and
 * delegate, which connectEvents uses, exist only once createControls has run.
 */
#include "tools/sheet/SpreadsheetControl.h"

#include "tools/sheet/PropertyToolbox.h"
#include "tools/sheet/SheetCommands.h"
#include "tools/sheet/SheetDelegate.h"
#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SheetView.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The model and the grid both take this font, so measured and drawn text agree.
QFont sheetFont(const GridWorkbookTemplate& w)
{
    QFont f(w.fontName);
    f.setPointSizeF(w.fontSize);
    return f;
}

} // namespace

SpreadsheetControl::SpreadsheetControl(const GridWorkbookTemplate& workbook, QWidget* parent)
    : QWidget(parent)
    , m_workbook(workbook)
{
    // The component draws in the system's colours, whatever its host window's background.
    QPalette system = QGuiApplication::palette();
    // Setting every bit of the resolve mask marks each role as set here, so the parent's palette
    // never overrides them.
    system.setResolveMask(~QPalette::ResolveMask(0));  // every role set here, none inherited
    setPalette(system);
    setAutoFillBackground(true);
    createControls();
    connectEvents();
    applyWorkbook();
    // Keys typed when the window opens go into the active cell, not the formula bar.
    m_view->setFocus();
}

void SpreadsheetControl::createControls()
{
    // Parented to the component, so the model is deleted with it.
    m_model = new SheetModel(m_workbook.sheetName, sheetFont(m_workbook), this);

    m_title = new QLabel(m_workbook.titleCaption, this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setAutoFillBackground(true);
    QPalette titlePal = m_title->palette();
    // The title keeps these fixed colours, while the rest of the component follows the system
    // palette.
    titlePal.setColor(QPalette::Window, QColor(0x3A, 0x5F, 0x96));
    titlePal.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(titlePal);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(10);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setContentsMargins(4, 3, 4, 3);

    m_formulaBar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(m_formulaBar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    m_address = new QLabel(m_formulaBar);
    m_address->setMinimumWidth(48);
    m_address->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_formulaEdit = new QLineEdit(m_formulaBar);
    barLayout->addWidget(m_address);
    barLayout->addWidget(new QLabel(QStringLiteral("fx"), m_formulaBar));
    // Stretch 1 gives the edit all the width the address label and the "fx" label leave.
    barLayout->addWidget(m_formulaEdit, 1);

    // Kept as a SheetView* because SheetCommands needs it, while m_view holds only a QTableView*.
    auto* view = new SheetView(this);
    m_view = view;
    m_view->setModel(m_model);
    auto* delegate = new SheetDelegate(m_view);
    // Enter in a cell's editor moves down, as Return in the formula bar does.
    delegate->enterPressed = [this] { moveDown(); };
    // What is typed into a cell shows in the formula bar as it is typed.
    delegate->editorTextChanged = [this](const QString& text) { showInFormulaBar(text); };
    m_view->setItemDelegate(delegate);
    m_commands = new SheetCommands(view, m_model);
    m_view->setFont(sheetFont(m_workbook));
    m_view->horizontalHeader()->setDefaultSectionSize(72);
    m_view->verticalHeader()->setDefaultSectionSize(17);
    m_view->verticalHeader()->setMinimumSectionSize(14);
    // One range at a time; SheetView's handling of Ctrl with Shift relies on the contiguous
    // selection.
    m_view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // AnyKeyPressed lets typing on a selected cell open its editor with the typed key.
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);

    m_toolbox = new PropertyToolbox(this);
    // Hidden until setDisplayPropertyToolbox(true).
    m_toolbox->hide();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    body->addWidget(m_view, 1);
    body->addWidget(m_toolbox);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_formulaBar);
    layout->addLayout(body, 1);
}

void SpreadsheetControl::connectEvents()
{
    // The selection model exists only after setModel, which createControls has called.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        showCurrentInput();
        emit currentCellChanged();
    });
    // A change to the cells may change the current cell's input while the cell stays current, so
    // the bar is refreshed here too.
    connect(m_model, &SheetModel::cellsChanged, this, [this] {
        showCurrentInput();
        emit currentCellChanged();
    });
    // An editor closed without its text (Escape) leaves the cell's input in the formula bar.
    connect(m_view->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { showCurrentInput(); });
    connect(m_formulaEdit, &QLineEdit::returnPressed, this, [this] {
        typeIntoCurrentCell(m_formulaEdit->text());
        moveDown();
        m_view->setFocus();
    });
}

// The template's sheet settings: the selection and the first row and column in view.
void SpreadsheetControl::applyWorkbook()
{
    // Selecting the cell must not scroll it into view when the grid first shows.
    m_view->setAutoScroll(false);
    // setCurrentCell may emit no currentChanged when the cell was already current; the explicit
    // showCurrentInput below covers that.
    setCurrentCell(m_workbook.selection);
    m_view->setAutoScroll(true);
    // Set after the selection, so selecting cannot move the view off the template's first row and
    // column.
    m_view->verticalScrollBar()->setValue(m_workbook.topRowVisible);
    m_view->horizontalScrollBar()->setValue(m_workbook.leftColumnVisible);
    showCurrentInput();
}

void SpreadsheetControl::showCurrentInput()
{
    const sheet::CellPos pos = currentCell();
    m_address->setText(sheet::addressText(pos));
    showInFormulaBar(m_model->sheet().input(pos));
}

void SpreadsheetControl::showInFormulaBar(const QString& text)
{
    m_formulaEdit->setText(text);
    m_formulaEdit->setCursorPosition(0);
}

// isVisibleTo(this) reports the property even while the component itself is not shown.
bool SpreadsheetControl::DisplayPropertyToolbox() const { return m_toolbox->isVisibleTo(this); }

void SpreadsheetControl::setDisplayPropertyToolbox(bool shown)
{
    m_toolbox->setVisible(shown);
    // The toolbox is refreshed only when shown, so it reflects the component's state at that
    // moment.
    if (shown)
        m_toolbox->refresh();
}

QString SpreadsheetControl::shownText(const sheet::CellPos& pos) const
{
    const QModelIndex index = m_model->index(pos.row, pos.column);
    QStyleOptionViewItem option;
    // Builds the option the view would paint with, so the delegate picks the form that fits the
    // cell's present width.
    option.initFrom(m_view->viewport());
    option.widget = m_view;
    option.font = m_view->font();
    option.rect = m_view->visualRect(index);
    // Relies on the delegate being the SheetDelegate installed in createControls.
    return static_cast<const SheetDelegate*>(m_view->itemDelegate())->shownText(option, index);
}

sheet::CellPos SpreadsheetControl::currentCell() const
{
    const QModelIndex i = m_view->currentIndex();
    // With no valid current index, the template's selection stands in as the active cell.
    return i.isValid() ? sheet::CellPos{i.row(), i.column()} : m_workbook.selection;
}

void SpreadsheetControl::setCurrentCell(const sheet::CellPos& pos)
{
    m_view->setCurrentIndex(m_model->index(pos.row, pos.column));
}

void SpreadsheetControl::moveDown()
{
    const sheet::CellPos pos = currentCell();
    // On the last row nothing moves: with 100 rows, row 99 + 1 is not below 100.
    if (pos.row + 1 < m_model->rowCount())
        setCurrentCell({pos.row + 1, pos.column});
}

void SpreadsheetControl::typeIntoCurrentCell(const QString& text)
{
    m_model->setInput(currentCell(), text);
}

void SpreadsheetControl::setTitleBarVisible(bool shown) { m_title->setVisible(shown); }
void SpreadsheetControl::setFormulaBarVisible(bool shown) { m_formulaBar->setVisible(shown); }
void SpreadsheetControl::setColumnHeadersVisible(bool shown) { m_view->horizontalHeader()->setVisible(shown); }
void SpreadsheetControl::setRowHeadersVisible(bool shown) { m_view->verticalHeader()->setVisible(shown); }
// With the grid off, SheetView's gridLineWidth() becomes 0, and so does the run-on text's line
// allowance.
void SpreadsheetControl::setGridlinesVisible(bool shown) { m_view->setShowGrid(shown); }
