#pragma once
// Draws the cells of the spreadsheet's grid and edits them.
//
// A number shows in the form that fits its column (sheet::fitNumber), with the decimal sign of
// the sheet's locale; a typed percent shows as one ("12,5%"). A text shows from its first character on one line: in a SheetView, a cell
// draws the part of the text that covers it (its own, or a longer text's from the left that
// runs on over it), cut where the run ends. Enter in a cell's editor commits and goes to the
// cell below, so a column can be typed with Enter. What is typed into the editor is told as it
// changes (the formula bar shows it).
#include "tools/sheet/SheetView.h"

#include <QStyledItemDelegate>
#include <functional>

class SheetDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    std::function<void()> enterPressed;
    // The editor's text, each time it changes (the cell's input when the editor opens).
    std::function<void(const QString&)> editorTextChanged;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

    // The text a cell shows when it is drawn in `option`'s rectangle.
    QString shownText(QStyleOptionViewItem option, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The font a cell's text is drawn in: its own (bold, italic, underline), else `fallback`.
    static QFont cellFont(const QModelIndex& index, const QFont& fallback);
    // The room in pixels between a cell's text and the cell's left and right edges.
    static int textMargin(const QWidget* view);
    // A cell's text as it shows on one line (line breaks and tabs as spaces), as far as it can
    // show in `pixels`: no glyph is narrower than a quarter of a pixel, so the rest of a long
    // text is never laid out.
    static QString lineToShow(const QString& text, int pixels);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void paintTextCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                       const SheetView& view, const SheetView::TextRun& run) const;
    void paintRunText(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index,
                      const SheetView& view, const SheetView::TextRun& run) const;
};
