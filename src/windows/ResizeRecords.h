#pragma once
// The proportional re-layout's records and arithmetic, without widgets. The first re-layout of a
// window records its inner size and the geometry and font size of each of its controls; every
// re-layout places each control at its recorded geometry scaled by whole percentages of the
// window's inner width and height. Records are kept per window name for the whole run.
#include <QList>
#include <QString>

namespace resize {

struct FormRecord
{
    QString name;
    int top = 0, left = 0, height = 0, width = 0;
    int scaleHeight = 0, scaleWidth = 0;  // inner size when recorded
};

struct ControlRecord
{
    QString name;
    int index = 0;       // index in its control array; 0 when not in one
    QString parent;      // the window's name
    int top = 0, left = 0, height = 0, width = 0;  // for a line: Y1, X1, Y2, X2
    int fontSize = 0;    // whole points; 0 for a line or a control without a font
};

// A control hidden by moving it 75000 units to the left is recorded where it shows when
// brought back.
constexpr int kParkOffset = 75000;
inline int UnhideOffset(int value) { return value < 0 ? value + kParkOffset : value; }

// Whole percentage of current against recorded (current * 100 / recorded, truncated);
// -1 when the recorded size is 0 (nothing can be scaled against it).
int Percent(int current, int recorded);

struct Placement
{
    int left = 0, top = 0, width = 0, height = 0;
    int fontSize = 0;
};

// Where a recorded control goes at w% x h%. `parkedNow` tells whether its current left (or X1)
// is negative, so a parked control stays parked; `parkedX2Now` the same for a line's X2.
Placement Scale(const ControlRecord& r, int w, int h, bool parkedNow, bool parkedX2Now = false);

// A control's recorded size along one axis (pixels) and the size its content needs there.
struct Need
{
    int recorded = 0;
    int needed = 0;
};

// The smallest inner size along that axis, from 1 up to `recordedInner`, at which Scale still
// gives every control at least what it needs: below it the proportional layout cuts one of
// them. `recordedInner` itself when no smaller size keeps them all (or one is cut even there).
int SmallestInnerSize(int recordedInner, const QList<Need>& controls);

class Registry
{
public:
    int findForm(const QString& name) const;
    int addForm(const FormRecord& record);
    int findControl(const QString& name, int index, bool inArray, const QString& parent) const;
    int addControl(const ControlRecord& record);
    const FormRecord& form(int i) const { return m_forms[i]; }
    const ControlRecord& control(int i) const { return m_controls[i]; }
    int formCount() const { return static_cast<int>(m_forms.size()); }
    int controlCount() const { return static_cast<int>(m_controls.size()); }
    void clear();

private:
    QList<FormRecord> m_forms;
    QList<ControlRecord> m_controls;
};

} // namespace resize
