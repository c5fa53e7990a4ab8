#include "platform/PropertyBag.h"

namespace {

// The lower-case form of a key. Keys are nearly always plain ASCII names, which fold without
// the full Unicode tables (the same result, several times faster).
QString folded(const QString& key)
{
    QString out(key.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return key.toLower();
        *to++ = QChar(u >= 'A' && u <= 'Z' ? static_cast<char16_t>(u + ('a' - 'A')) : u);
    }
    return out;
}

} // namespace

QVariant PropertyBag::read(const QString& key, const QVariant& defaultValue) const
{
    const auto it = m_values.constFind(folded(key));
    return it == m_values.constEnd() ? defaultValue : it->value;
}

void PropertyBag::write(const QString& key, const QVariant& value, const QVariant& defaultValue)
{
    const QString lower = folded(key);
    if (value == defaultValue)
        m_values.remove(lower);
    else
        m_values.insert(lower, Entry{key, value});
}

bool PropertyBag::contains(const QString& key) const { return m_values.contains(folded(key)); }

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const Entry& e : m_values)
        out << e.key;
    return out;
}
