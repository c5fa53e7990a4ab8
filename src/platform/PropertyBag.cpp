#include "platform/PropertyBag.h"

QVariant PropertyBag::read(QAnyStringView key, const QVariant& defaultValue) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second.value;
}

void PropertyBag::write(const QString& key, const QVariant& value, const QVariant& defaultValue)
{
    const auto it = m_values.find(key);
    if (value == defaultValue) {
        if (it != m_values.end())
            m_values.erase(it);
    } else if (it != m_values.end()) {
        it->second = Entry{key, value};
    } else {
        m_values.emplace(key, Entry{key, value});
    }
}

bool PropertyBag::contains(QAnyStringView key) const { return m_values.find(key) != m_values.end(); }

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const auto& [folded, e] : m_values)
        out << e.key;
    return out;
}
