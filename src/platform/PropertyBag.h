#pragma once
// The hosting window's property store for a control's design-time state: one key per property
// under the property's own name (compared without regard to case), each with one default; a
// missing key reads as its default and a value equal to its default is not stored.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class PropertyBag
{
public:
    QVariant read(const QString& key, const QVariant& defaultValue) const;
    // Stores value under key, or removes the key when value equals defaultValue.
    void write(const QString& key, const QVariant& value, const QVariant& defaultValue);
    bool contains(const QString& key) const;
    QStringList keys() const;  // as first written, in key order (case-folded)
    int size() const { return static_cast<int>(m_values.size()); }
    void clear() { m_values.clear(); }

private:
    struct Entry
    {
        QString key;
        QVariant value;
    };
    QMap<QString, Entry> m_values;  // keyed by the lower-case key
};
