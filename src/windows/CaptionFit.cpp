/*
 * Measures the width a button's or tab's caption needs in its own font and finds or widens
 * controls that are too narrow. shownText removes mnemonic markers before measuring, so the
 * measured string matches the drawn one. clippedButtons and clippedTabs only report. growToFit
 * widens a control to the right by exactly its shortfall, and only when coversASibling finds the
 * gained strip inside the parent and free of visible siblings.
 */
#include "windows/CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>

namespace captionfit {
namespace {

// Example: "A&&B &C" becomes "A\x01B &C", then "A\x01B C", then "A&B C".
QString shownText(QString text)
{
    // "&&" shows one ampersand; a single "&" marks the mnemonic and is not drawn.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Whether widening `w` to `width` would cover another control or leave its parent. Only the
// strip it would gain counts: a design overlap it already has is none of its growing's doing.
bool coversASibling(const QWidget* w, int width)
{
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return false;
    const QRect now = w->geometry();
    // Only the strip to the right that widening adds is tested. For example, a control 100 pixels
    // wide at x 10 that grows to 120 gains a strip at x 110 that is 20 pixels wide.
    const QRect gained(now.right() + 1, now.top(), width - now.width(), now.height());
    // The whole strip must lie inside the parent's own rectangle, or the control would stick out.
    if (!parent->rect().contains(gained))
        return true;
    // Only siblings visible within the parent count, and child top-level windows are ignored.
    for (const QObject* o : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(o);
        if (sibling && sibling != w && !sibling->isWindow() && sibling->isVisibleTo(parent)
            && sibling->geometry().intersects(gained))
            return true;
    }
    return false;
}

} // namespace

int neededWidth(const QAbstractButton* button)
{
    const int text = QFontMetrics(button->font()).horizontalAdvance(shownText(button->text()));
    const QStyle* style = button->style();
    if (qobject_cast<const QRadioButton*>(button))
        return text + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
               + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    if (qobject_cast<const QCheckBox*>(button))
        return text + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
               + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
    // Plain buttons get 4 pixels beyond the text, which is 2 on each side.
    return text + 4;
}

int neededTabWidth(const QTabBar* bar, int index)
{
    return QFontMetrics(bar->font()).horizontalAdvance(shownText(bar->tabText(index)))
           + bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
}

QList<QAbstractButton*> clippedButtons(const QWidget* root)
{
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        // Buttons without a caption, buttons hidden below root, and children named with the "qt_"
        // prefix are skipped.
        if (b->text().isEmpty() || !b->isVisibleTo(root) || b->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (b->width() < neededWidth(b))
            out << b;
    }
    return out;
}

QList<int> clippedTabs(const QTabBar* bar)
{
    QList<int> out;
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->isTabVisible(i) && bar->tabRect(i).width() < neededTabWidth(bar, i))
            out << i;
    }
    return out;
}

void growToFit(QWidget* root)
{
    // Each test reads the siblings' current geometry, so a button widened earlier in this loop can
    // stop a later one from growing.
    for (QAbstractButton* b : clippedButtons(root)) {
        const int width = neededWidth(b);
        if (!coversASibling(b, width))
            b->resize(width, b->height());
    }
}

} // namespace captionfit
