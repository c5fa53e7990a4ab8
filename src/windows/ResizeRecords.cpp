/*
 * Widget-free arithmetic and storage for the proportional layout. Percent turns a present size
 * into a whole percentage, scaled applies it with truncation, and Scale maps one record to a
 * placement. SmallestInnerSize searches for the lowest size that keeps every control whole. The
 * Registry keeps forms and controls in append order, finds them by linear search and hands them
 * out by index.
 */
#include "windows/ResizeRecords.h"

#include <algorithm>
#include <cstdint>

namespace resize {

int Percent(int current, int recorded)
{
    if (recorded == 0)
        return -1;
    // A 64-bit product avoids overflow; for example, Percent(250, 400) = 62 (62.5 truncated toward
    // zero).
    return static_cast<int>(static_cast<std::int64_t>(current) * 100 / recorded);
}

static int scaled(int value, int percent)
{
    // A 64-bit product, so that a large window cannot overflow.
    return static_cast<int>(static_cast<std::int64_t>(value) * percent / 100);
}

Placement Scale(const ControlRecord& r, int w, int h, bool parkedNow, bool parkedX2Now)
{
    Placement p;
    // For example, a left of 200 at 62% gives 124, and a parked control then takes 75000 off.
    p.left = scaled(r.left, w) - (parkedNow ? kParkOffset : 0);
    p.top = scaled(r.top, h);
    p.width = scaled(r.width, w) - (parkedX2Now ? kParkOffset : 0);
    p.height = scaled(r.height, h);
    // The font follows the width percentage only.
    p.fontSize = scaled(r.fontSize, w);
    return p;
}

int SmallestInnerSize(int recordedInner, const QList<Need>& controls)
{
    // Whole percentages make the scaled sizes step, not grow smoothly: every size is tried.
    for (int inner = 1; inner < recordedInner; ++inner) {
        // For example, with recordedInner 400 and one control recorded at 100 that needs 60, size
        // 239 gives 59% and 59, which is too small, while 240 gives 60% and 60, so the answer is
        // 240.
        const int percent = Percent(inner, recordedInner);
        bool keepsAll = true;
        for (const Need& c : controls)
            keepsAll = keepsAll && scaled(c.recorded, percent) >= c.needed;
        if (keepsAll)
            return inner;
    }
    // A recordedInner of 1 or less skips the loop, and a negative one gives 0.
    return std::max(recordedInner, 0);
}

int Registry::findForm(const QString& name) const
{
    for (int i = 0; i < m_forms.size(); ++i) {
        if (m_forms[i].name == name)
            return i;
    }
    return -1;
}

int Registry::addForm(const FormRecord& record)
{
    m_forms.append(record);
    // The returned index stays valid until clear(), since nothing else removes records.
    return static_cast<int>(m_forms.size()) - 1;
}

int Registry::findControl(const QString& name, int index, bool inArray, const QString& parent) const
{
    for (int i = 0; i < m_controls.size(); ++i) {
        const ControlRecord& r = m_controls[i];
        // With inArray false, the first record with that name and parent matches whatever its
        // index.
        if (r.parent == parent && r.name == name && (!inArray || r.index == index))
            return i;
    }
    return -1;
}

int Registry::addControl(const ControlRecord& record)
{
    m_controls.append(record);
    return static_cast<int>(m_controls.size()) - 1;
}

void Registry::clear()
{
    m_forms.clear();
    m_controls.clear();
}

} // namespace resize
