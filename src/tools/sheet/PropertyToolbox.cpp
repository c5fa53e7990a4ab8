/*
 * Builds the property toolbox as a child frame of the spreadsheet control and keeps its widgets in
 * step with the control's active cell. Three static tables drive both building and reading back.
 * The style table pairs each B/I/U button with a CellFormat member pointer. The alignment table
 * gives each combo index its alignment. The show/hide table binds each check box to a control
 * setter. When the current cell changes while the panel is visible, refresh copies that cell's
 * format, input and value into the widgets. Changing a style button or the alignment calls
 * applyFormat, which writes a whole CellFormat back to the model.
 */
#include "tools/sheet/PropertyToolbox.h"

#include "tools/sheet/SheetModel.h"
#include "tools/sheet/SpreadsheetControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The index of a row in kStyleRows is also the index of its button in m_styleButtons, and refresh
// and applyFormat rely on that, so the order here fixes both.
struct StyleRow
{
    const char* caption;
    bool CellFormat::*field;
};
const StyleRow kStyleRows[] = {
    {"B", &CellFormat::bold}, {"I", &CellFormat::italic}, {"U", &CellFormat::underline}};

struct AlignmentRow
{
    const char* caption;
    Qt::Alignment alignment;
};
// Combo item i stands for kAlignmentRows[i], and refresh and applyFormat map between them by that
// index alone; "General" holds an empty alignment.
const AlignmentRow kAlignmentRows[] = {{"General", {}},
                                       {"Left", Qt::AlignLeft},
                                       {"Center", Qt::AlignHCenter},
                                       {"Right", Qt::AlignRight}};

struct ShowHideRow
{
    const char* caption;
    void (SpreadsheetControl::*set)(bool);
};
// The boxes built from these rows start checked, and refresh never reads the control's state back
// into them.
const ShowHideRow kShowHideRows[] = {
    {"Title bar", &SpreadsheetControl::setTitleBarVisible},
    {"Formula bar", &SpreadsheetControl::setFormulaBarVisible},
    {"Column headers", &SpreadsheetControl::setColumnHeadersVisible},
    {"Row headers", &SpreadsheetControl::setRowHeadersVisible},
    {"Gridlines", &SpreadsheetControl::setGridlinesVisible}};

} // namespace

PropertyToolbox::PropertyToolbox(SpreadsheetControl* control)
    : QFrame(control)
    , m_control(control)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setAutoFillBackground(true);
    setFixedWidth(190);

    auto* header = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Property Toolbox"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    m_close = new QToolButton(this);
    m_close->setText(QStringLiteral("\u00D7"));
    m_close->setAutoRaise(true);
    m_close->setToolTip(QStringLiteral("Close"));
    header->addWidget(caption, 1);
    header->addWidget(m_close);

    m_sections = new QToolBox(this);
    m_sections->addItem(createFormatSection(), QStringLiteral("Format"));
    m_sections->addItem(createFormulaSection(), QStringLiteral("Formula"));
    m_sections->addItem(createShowHideSection(), QStringLiteral("Show/Hide"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(header);
    layout->addWidget(m_sections, 1);

    // Closing asks the control to stop displaying the toolbox instead of hiding the frame
    // directly.
    connect(m_close, &QToolButton::clicked, this,
            [this] { m_control->setDisplayPropertyToolbox(false); });
    // A hidden panel is not refreshed, so its widgets can show an earlier cell until refresh is
    // called again.
    connect(m_control, &SpreadsheetControl::currentCellChanged, this, [this] {
        if (isVisible())
            refresh();
    });
}

QWidget* PropertyToolbox::createFormatSection()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto* styles = new QHBoxLayout;
    for (const StyleRow& row : kStyleRows) {
        auto* button = new QToolButton(page);
        button->setText(QString::fromLatin1(row.caption));
        button->setCheckable(true);
        QFont f = button->font();
        // Each button previews its own style: only "B" is bold, only "I" italic, only "U"
        // underlined.
        f.setBold(row.field == &CellFormat::bold);
        f.setItalic(row.field == &CellFormat::italic);
        f.setUnderline(row.field == &CellFormat::underline);
        button->setFont(f);
        // toggled also fires when refresh sets a button; applyFormat drops those calls through
        // m_refreshing.
        connect(button, &QToolButton::toggled, this, [this] { applyFormat(); });
        styles->addWidget(button);
        m_styleButtons.push_back(button);
    }
    styles->addStretch(1);
    form->addRow(QStringLiteral("Font:"), styles);
    m_alignment = new QComboBox(page);
    for (const AlignmentRow& row : kAlignmentRows)
        m_alignment->addItem(QString::fromLatin1(row.caption));
    connect(m_alignment, &QComboBox::currentIndexChanged, this, [this] { applyFormat(); });
    form->addRow(QStringLiteral("Align:"), m_alignment);
    return page;
}

QWidget* PropertyToolbox::createFormulaSection()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_address = new QLabel(page);
    m_formula = new QLineEdit(page);
    m_value = new QLabel(page);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QStringLiteral("Cell:"), m_address);
    form->addRow(QStringLiteral("Formula:"), m_formula);
    form->addRow(QStringLiteral("Value:"), m_value);
    // Only Enter commits the typed text to the current cell; editing without Enter changes nothing
    // in the sheet.
    connect(m_formula, &QLineEdit::returnPressed, this,
            [this] { m_control->typeIntoCurrentCell(m_formula->text()); });
    return page;
}

QWidget* PropertyToolbox::createShowHideSection()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    for (const ShowHideRow& row : kShowHideRows) {
        auto* box = new QCheckBox(QString::fromLatin1(row.caption), page);
        box->setChecked(true);
        const auto set = row.set;
        // Calls the table's setter on the control, e.g. unchecking "Gridlines" calls
        // setGridlinesVisible(false).
        connect(box, &QCheckBox::toggled, this, [this, set](bool on) { (m_control->*set)(on); });
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return page;
}

void PropertyToolbox::refresh()
{
    // setChecked and setCurrentIndex emit toggled and currentIndexChanged, and without this flag
    // each would call applyFormat and write a half-updated format back to the cell.
    m_refreshing = true;
    const sheet::CellPos pos = m_control->currentCell();
    const SheetModel* model = m_control->model();
    const CellFormat format = model->format(pos);
    for (std::size_t i = 0; i < m_styleButtons.size(); ++i)
        m_styleButtons[i]->setChecked(format.*(kStyleRows[i].field));
    // Selects the item whose alignment equals the cell's exactly; with no match the combo keeps
    // its previous item.
    for (int i = 0; i < m_alignment->count(); ++i) {
        if (kAlignmentRows[i].alignment == format.horizontal)
            m_alignment->setCurrentIndex(i);
    }
    m_address->setText(sheet::addressText(pos));
    m_formula->setText(model->sheet().input(pos));
    m_value->setText(model->valueText(pos));
    m_refreshing = false;
}

void PropertyToolbox::applyFormat()
{
    if (m_refreshing)
        return;
    // Starts from a default CellFormat, so any field the panel has no widget for is passed to
    // setFormat at its default value.
    CellFormat format;
    for (std::size_t i = 0; i < m_styleButtons.size(); ++i)
        format.*(kStyleRows[i].field) = m_styleButtons[i]->isChecked();
    // std::max turns the -1 the combo reports with no current item into index 0, "General".
    format.horizontal = kAlignmentRows[std::max(0, m_alignment->currentIndex())].alignment;
    m_control->model()->setFormat(m_control->currentCell(), format);
}
