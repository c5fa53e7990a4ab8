#pragma once
// The hosting window's property store for a control's design-time state: one key per property
// under the property's own name (compared without regard to case), each with one default; a
// missing key reads as its default and a value equal to its default is not stored.
#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>

class PropertyBag
{
public:
    // A key may be any string (a literal "BackColor" as well): it is looked up as it stands,
    // without a folded copy.
    QVariant read(QAnyStringView key, const QVariant& defaultValue) const;
    // Stores value under key, or removes the key when value equals defaultValue.
    void write(const QString& key, const QVariant& value, const QVariant& defaultValue);
    bool contains(QAnyStringView key) const;
    QStringList keys() const;  // as last written, in key order (case-folded)
    int size() const { return static_cast<int>(m_values.size()); }
    void clear() { m_values.clear(); }

private:
    // Orders keys as their case-folded forms would be ordered, so that "Caption" and "caption"
    // are one key; any string type may be looked up.
    struct FoldedLess
    {
        using is_transparent = void;
        bool operator()(QAnyStringView a, QAnyStringView b) const { return foldedCompare(a, b) < 0; }
    };
    // QAnyStringView::compare without regard to case, with keys of plain ASCII letters (all the
    // controls' keys) compared at once: a node's thirty keys are looked up for every node made.
    static int foldedCompare(QAnyStringView a, QAnyStringView b);
    struct Entry
    {
        QString key;  // as last written
        QVariant value;
    };
    std::map<QString, Entry, FoldedLess> m_values;
};
