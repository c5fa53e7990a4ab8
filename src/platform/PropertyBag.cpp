#include "platform/PropertyBag.h"

QVariant PropertyBag::read(const QString& key, const QVariant& defaultValue) const
{
    const auto it = m_values.constFind(key.toLower());
    return it == m_values.constEnd() ? defaultValue : it->value;
}

void PropertyBag::write(const QString& key, const QVariant& value, const QVariant& defaultValue)
{
    const QString folded = key.toLower();
    if (value == defaultValue)
        m_values.remove(folded);
    else
        m_values.insert(folded, Entry{key, value});
}

bool PropertyBag::contains(const QString& key) const { return m_values.contains(key.toLower()); }

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const Entry& e : m_values)
        out << e.key;
    return out;
}
