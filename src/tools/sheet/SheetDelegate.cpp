/*
 * Draws the grid's cells and hooks their editors. initStyleOption swaps a number's text for the
 * form sheet::fitNumber finds fitting the cell's width less its margins, so shownText and the
 * style's own painting both get it. paint gives a cell covered by a text cell's run to
 * paintTextCell, which draws the bare cell, then paintRunText's slice of the owner's text, then
 * the focus frame; every other cell is drawn by the base class. createEditor and eventFilter call
 * the two callbacks, the editor's text as it changes and Enter after the editor has committed and
 * closed.
 */
#include "tools/sheet/SheetDelegate.h"

#include "tools/sheet/SheetCellText.h"
#include "tools/sheet/SheetModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

namespace {

// The colour of a cell's text: as the style draws an item's text in the cell's state.
QColor textColour(const QStyleOptionViewItem& cell)
{
    // A disabled cell stays Disabled; an enabled one is Inactive when its window is not active.
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    return cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                          : QPalette::Text);
}

} // namespace

// `option` is a copy, so the caller's option is left as it was.
QString SheetDelegate::shownText(QStyleOptionViewItem option, const QModelIndex& index) const
{
    initStyleOption(&option, index);
    return option.text;
}

QFont SheetDelegate::cellFont(const QModelIndex& index, const QFont& fallback)
{
    const QVariant font = index.data(Qt::FontRole);
    return font.canConvert<QFont>() ? font.value<QFont>() : fallback;
}

int SheetDelegate::textMargin(const QWidget* view)
{
    const QStyle* style = view ? view->style() : QApplication::style();
    // One pixel past the style's focus frame margin; with no widget the application's style
    // decides.
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

QString SheetDelegate::lineToShow(const QString& text, int pixels)
{
    // At most four characters a pixel: 100 pixels keep 400 characters; zero or negative pixels
    // keep none.
    QString line = text.left(4 * std::max(0, pixels));
    // A cut between the halves of a surrogate pair would leave half a character.
    if (line.size() < text.size() && !line.isEmpty() && line.back().isHighSurrogate())
        line.chop(1);
    // Each character is replaced one for one, so the length stays as cut.
    for (QChar& c : line) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return line;
}

void SheetDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto* model = qobject_cast<const SheetModel*>(index.model());
    if (!model)
        return;
    // Only a cell the sheet shows as a number is refitted; any other keeps the base class's text.
    const std::optional<Sheet::ShownNumber> number = model->sheet().shownNumber({index.row(), index.column()});
    if (!number)
        return;
    // A typed percent is fitted together with its sign; "###" stands alone.
    const int room = option->rect.width() - 2 * textMargin(option->widget);
    const QFontMetrics fm(option->font);
    // Each candidate is measured as written with its sign, so "12,5%" must fit whole.
    const QString text = sheet::fitNumber(
        number->value, [&](const QString& digits) { return fm.horizontalAdvance(number->written(digits)) <= room; },
        model->sheet().locale());
    option->text = text.startsWith(QLatin1Char('#')) ? text : number->written(text);
    // The fitted text must not be elided with an ellipsis by the style.
    option->textElideMode = Qt::ElideNone;
}

void SheetDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* view = qobject_cast<const SheetView*>(option.widget);
    const auto* model = qobject_cast<const SheetModel*>(index.model());
    if (view && model) {
        const SheetView::TextRun run = view->runAt(index.row(), index.column());
        // A negative owner means no run covers the cell; a run is drawn only while its owner holds
        // text.
        if (run.owner >= 0 && model->isText({index.row(), run.owner})) {
            paintTextCell(painter, option, index, *view, run);
            return;
        }
    }
    // Numbers, errors and empty cells as the style draws them.
    QStyledItemDelegate::paint(painter, option, index);
}

// The cell as the style draws it without text (its background, the selection), the text that
// covers it, then the frame of the current cell over the text.
void SheetDelegate::paintTextCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                  const SheetView& view, const SheetView::TextRun& run) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Kept with its focus state, so the frame can be drawn after the text.
    const QStyleOptionViewItem withFocus = cell;
    // Without focus and text, the style draws only the background and the selection.
    cell.state &= ~QStyle::State_HasFocus;
    cell.text.clear();
    const QStyle* style = view.style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, &view);

    paintRunText(painter, cell, index, view, run);

    if (withFocus.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect frame;
        // Takes the rectangle, state and palette of the cell.
        frame.QStyleOption::operator=(withFocus);
        frame.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &withFocus, &view);
        frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group =
            withFocus.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        frame.backgroundColor = withFocus.palette.color(
            group, withFocus.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, &view);
    }
}

// The part of the run's text inside this cell's rectangle, in this cell's colours: the text
// stands where its own cell puts it (aligned as set while it fits that cell, else from its
// first character) and is cut at the run's end. Positions are taken relative to `cell.rect`,
// so the cell paints the same wherever the view draws it.
void SheetDelegate::paintRunText(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index,
                                 const SheetView& view, const SheetView::TextRun& run) const
{
    const QModelIndex owner = index.siblingAtColumn(run.owner);
    const int here = view.columnViewportPosition(index.column());
    const int grid = view.gridLineWidth();
    // From this cell's left edge: a cell at viewport 200 whose run's owner stands at 100 puts the
    // text 100 pixels to its left.
    const int start = cell.rect.left() + view.columnViewportPosition(run.owner) - here;
    // The run ends at its last column's right edge, short of the grid line.
    const int end = cell.rect.left() + view.columnViewportPosition(run.last) + view.columnWidth(run.last) - grid - here;
    // As far as it can show up to this cell's right edge.
    const QString text = lineToShow(owner.data(Qt::DisplayRole).toString(),
                                    std::min(end, cell.rect.right() + 1) - start);
    if (text.isEmpty())
        return;
    const int margin = textMargin(&view);
    // The text is laid out in the owner's cell, whichever cell of the run paints it.
    const QRect room(start + margin, cell.rect.top(), view.columnWidth(run.owner) - grid - 2 * margin,
                     cell.rect.height());

    const QFont font = cellFont(owner, cell.font);
    const int width = QFontMetrics(font).horizontalAdvance(text);
    const auto set = owner.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    const bool fits = width <= room.width();
    Qt::Alignment horizontal = set & Qt::AlignHorizontal_Mask;
    // Text wider than its cell starts at its first character, whatever alignment was set.
    if (!fits || !horizontal)
        horizontal = Qt::AlignLeft;
    Qt::Alignment vertical = set & Qt::AlignVertical_Mask;
    if (!vertical)
        vertical = Qt::AlignBottom;
    // A text that does not fit gets its full width, so it is neither wrapped nor cut by drawText;
    // the clip below cuts it.
    const QRect textRect = fits ? room : QRect(room.left(), room.top(), width, room.height());

    painter->save();
    // Clipped to the run's span within this cell, so each cell paints only its own part.
    painter->setClipRect(QRect(start, cell.rect.top(), end - start, cell.rect.height()) & cell.rect,
                         Qt::IntersectClip);
    painter->setFont(font);
    painter->setPen(textColour(cell));
    painter->drawText(textRect, int(horizontal | vertical) | Qt::TextSingleLine, text);
    painter->restore();
}

QWidget* SheetDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Connected only for a QLineEdit and a set callback; the editor is the receiver, so the
    // connection ends with it.
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && editorTextChanged)
        connect(line, &QLineEdit::textChanged, line, editorTextChanged);
    return editor;
}

bool SheetDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Without an enterPressed callback Enter goes to the base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && enterPressed) {
            if (auto* editor = qobject_cast<QWidget*>(object)) {
                // The input is written before the editor closes, and enterPressed runs only once
                // both are done.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                enterPressed();
                // Handled here, so the base class does not act on the same Enter again.
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
