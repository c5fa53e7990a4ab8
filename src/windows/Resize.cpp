/*
 * Records each window the first time ResizeControls sees it and rescales its controls on every
 * later call. ResizeControls calls ensureForm, which records the window's inner size and its
 * controls once. scaleOf then turns the present size into percentages, and place puts each
 * recorded control at Scale's result. AddControl puts late controls into the same registry. s_busy
 * keeps the two entry points from running inside a pass.
 */
#include "windows/Resize.h"

#include "platform/VbNumber.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace resize {

namespace {

// True while a pass runs; any ResizeControls or AddControl call made meanwhile, for example from
// resize events caused by placing controls, returns at once.
bool s_busy = false;

bool isControl(const QWidget* w)
{
    const QString name = w->objectName();
    // Unnamed widgets, Qt's qt_-prefixed internals and widgets whose resizeSkip property is true
    // are not controls.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"))
           && !w->property("resizeSkip").toBool();
}

QList<QWidget*> controlsOf(QWidget* window)
{
    QList<QWidget*> out;
    const auto all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        // findChildren is recursive, so controls inside group boxes count too, each placed in its
        // own parent's coordinates; separate windows among the children are left out.
        if (isControl(w) && !w->isWindow())
            out << w;
    }
    return out;
}

bool hasTextFont(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QComboBox*>(w);
}

int indexOf(const QWidget* w, bool* inArray)
{
    const QVariant v = w->property("index");
    *inArray = v.isValid();
    // A control outside an array gets index 0 with inArray false, and findControl then matches it
    // by name alone.
    return v.isValid() ? v.toInt() : 0;
}

ControlRecord recordOf(const QWidget* control, const QString& parent)
{
    bool inArray = false;
    ControlRecord r;
    r.name = control->objectName();
    r.index = indexOf(control, &inArray);
    r.parent = parent;
    const QRect g = control->geometry();
    r.top = g.top();
    // A parked control is recorded where it will show; for example, a left of -74900 is recorded
    // as 100.
    r.left = UnhideOffset(g.left());
    r.height = g.height();
    r.width = g.width();
    r.fontSize = vbRound(control->font().pointSizeF());
    return r;
}

int ensureForm(QWidget* window)
{
    Registry& reg = records();
    const QString name = window->objectName();
    // Records are keyed by objectName, so windows sharing a name share one record, and the first
    // one seen sets the design size.
    int i = reg.findForm(name);
    if (i >= 0)
        return i;
    FormRecord f;
    f.name = name;
    f.top = window->y();
    f.left = window->x();
    f.height = window->frameGeometry().height();
    f.width = window->frameGeometry().width();
    // The inner size, not the frame size, is what Percent later compares the window against.
    f.scaleHeight = window->height();
    f.scaleWidth = window->width();
    i = reg.addForm(f);
    for (QWidget* c : controlsOf(window)) {
        bool inArray = false;
        const int index = indexOf(c, &inArray);
        // Controls already recorded under this window name are not recorded again.
        if (reg.findControl(c->objectName(), index, inArray, name) < 0)
            reg.addControl(recordOf(c, name));
    }
    return i;
}

void place(QWidget* control, const ControlRecord& r, int w, int h)
{
    // Scale gets the recorded unparked left, plus whether the control is parked now, so a parked
    // control stays off-screen.
    const Placement p = Scale(r, w, h, control->x() < 0);
    if (qobject_cast<QListView*>(control)) {
        // A list view's font is replaced outright with bold Courier New at the scaled size.
        QFont f(QStringLiteral("Courier New"));
        f.setBold(true);
        f.setPointSize(qMax(1, p.fontSize));
        control->setFont(f);
    } else if (hasTextFont(control) && r.fontSize > 0) {
        QFont f = control->font();
        f.setPointSize(qMax(1, p.fontSize));
        control->setFont(f);
    }
    // A combo box keeps its own height; only its position and width scale.
    if (qobject_cast<QComboBox*>(control))
        control->setGeometry(p.left, p.top, qMax(0, p.width), control->height());
    else
        control->setGeometry(p.left, p.top, qMax(0, p.width), qMax(0, p.height));
}

// The window's present size in percent of its design size, false when there is nothing to
// scale against (a minimized or empty window, or a design size that gives no percentage).
bool scaleOf(const QWidget* window, const FormRecord& form, int& w, int& h)
{
    if (window->isMinimized() || window->width() <= 0 || window->height() <= 0)
        return false;
    // For example, a window 600 wide with 400 recorded gives 150; a recorded size of 0 gives -1,
    // and this returns false.
    w = Percent(window->width(), form.scaleWidth);
    h = Percent(window->height(), form.scaleHeight);
    return w >= 0 && h >= 0;
}

} // namespace

Registry& records()
{
    static Registry registry;
    return registry;
}

void ResizeControls(QWidget* window)
{
    if (!window || s_busy)
        return;
    // A minimized or empty window has nothing to scale against: neither record nor lay out.
    if (window->isMinimized() || window->width() <= 0 || window->height() <= 0)
        return;
    s_busy = true;
    Registry& reg = records();
    // On the first call the window is recorded at its present size, so Percent gives 100 and each
    // control is placed at its recorded geometry.
    const FormRecord form = reg.form(ensureForm(window));
    int w = 0, h = 0;
    if (scaleOf(window, form, w, h)) {
        for (QWidget* c : controlsOf(window)) {
            bool inArray = false;
            const int index = indexOf(c, &inArray);
            const int ri = reg.findControl(c->objectName(), index, inArray, form.name);
            if (ri >= 0)  // a control the window gained later stays where it is
                place(c, reg.control(ri), w, h);
        }
    }
    s_busy = false;
}

void AddControl(QWidget* window, QWidget* control)
{
    if (!window || !control || s_busy || !isControl(control))
        return;
    Registry& reg = records();
    const int f = reg.findForm(window->objectName());
    // A window that is not recorded yet is left alone; its first ResizeControls records this
    // control with the rest.
    if (f < 0)
        return;
    const FormRecord form = reg.form(f);
    bool inArray = false;
    const int index = indexOf(control, &inArray);
    int ri = reg.findControl(control->objectName(), index, inArray, form.name);
    // A control already known by name, index and window keeps its earlier record, not its present
    // geometry.
    if (ri < 0)
        ri = reg.addControl(recordOf(control, form.name));
    int w = 0, h = 0;
    if (scaleOf(window, form, w, h))
        place(control, reg.control(ri), w, h);
}

} // namespace resize
