/*
 * Keeps properties in a map ordered by a case-insensitive comparison, so keys that differ only in
 * case are one entry. A read falls back to the given default, a write of the default removes the
 * entry, and each entry keeps the key's spelling as last written. Comparison folds ASCII letters
 * in place and hands over to QAnyStringView's case-insensitive compare at the first non-ASCII
 * unit.
 */
#include "platform/PropertyBag.h"

#include <algorithm>

namespace {

// Gives the unit at i as a number: a Latin-1 byte, a UTF-8 byte taken unsigned (so every byte of a
// multibyte sequence is 0x80 or above), or a UTF-16 unit.
template <typename Chars>
char32_t unitAt(Chars s, qsizetype i)
{
    if constexpr (std::is_same_v<Chars, QLatin1StringView>)
        return static_cast<unsigned char>(s[i].toLatin1());
    else if constexpr (std::is_same_v<Chars, QUtf8StringView>)
        return static_cast<unsigned char>(s.data()[i]);
    else
        return s[i].unicode();
}

constexpr char32_t foldAscii(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

template <typename A, typename B>
int foldedCompareOf(A a, B b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t ca = unitAt(a, i), cb = unitAt(b, i);
        if (ca >= 0x80 || cb >= 0x80) {
            // Beyond ASCII the general comparison takes over from here (what came before is
            // equal either way).
            return QAnyStringView::compare(QAnyStringView(a.sliced(i)), QAnyStringView(b.sliced(i)),
                                           Qt::CaseInsensitive);
        }
        const char32_t la = foldAscii(ca), lb = foldAscii(cb);
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    // With an equal prefix the shorter key sorts first: "Back" before "BackColor".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int PropertyBag::foldedCompare(QAnyStringView a, QAnyStringView b)
{
    // The nested visit yields the concrete view types, so foldedCompareOf indexes them without
    // conversion.
    return a.visit([b](auto x) { return b.visit([x](auto y) { return foldedCompareOf(x, y); }); });
}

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
        // Writing "caption" over "Caption" makes keys() return "caption", though the map's own key
        // keeps its first spelling.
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
