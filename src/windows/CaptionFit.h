#pragma once
// No caption of ours is cut: the width a button's, option's or check box's caption needs in its
// font, the check that finds those narrower than that, and the mend where the design width
// falls short by a little (the control grows to the right when that covers no other control).
#include <QList>

class QAbstractButton;
class QTabBar;
class QWidget;

namespace captionfit {

// Pixels the control needs to show its whole caption: the text in the control's font plus the
// indicator and its spacing (options, check boxes) or a 2-pixel margin each side (buttons).
int neededWidth(const QAbstractButton* button);
// Pixels tab `index` of `bar` needs to show its whole caption.
int neededTabWidth(const QTabBar* bar, int index);

// The visible buttons, options and check boxes with a caption below `root` that are narrower
// than their caption needs.
QList<QAbstractButton*> clippedButtons(const QWidget* root);
// The tabs of `bar` narrower than their caption needs.
QList<int> clippedTabs(const QTabBar* bar);

// Grows every clipped control below `root` to the width its caption needs where the wider
// control stays inside its parent and covers no visible sibling.
void growToFit(QWidget* root);

} // namespace captionfit
