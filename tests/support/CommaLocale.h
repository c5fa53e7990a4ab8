#pragma once
// A "," decimal locale ("." grouping) for the tests of numbers written and read in it.
//
// Under ctest's comma-locale entries (LC_ALL=de_DE.UTF-8 and BRENLOW_COMMA_LOCALE=1) the process
// must already be in it from its environment, the C library (localeconv) and Qt alike: the test
// fails when it is not. In the ordinary runs the test switches the C library and Qt's default
// locale to de_DE.UTF-8 for its own time. Either way a missing locale fails the test (scripts/
// install-deps generates it); it never passes on the "." locale.
#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

class CommaLocale
{
public:
    static constexpr const char* kName = "de_DE.UTF-8";

    CommaLocale()
    {
        if (qEnvironmentVariable("BRENLOW_COMMA_LOCALE") == QLatin1String("1")) {
            EXPECT_EQ(cDecimalPoint(), ",")
                << "the C library's locale is not the comma locale; run under LC_ALL=" << kName
                << " with the locale generated (scripts/install-deps)";
            EXPECT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","))
                << "Qt's system locale is not the comma locale";
        } else {
            m_before = std::setlocale(LC_ALL, nullptr);
            m_switched = true;
            EXPECT_NE(std::setlocale(LC_ALL, kName), nullptr)
                << "locale " << kName << " is missing: scripts/install-deps generates it";
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        }
        m_inForce = cDecimalPoint() == "," && QLocale().decimalPoint() == QStringLiteral(",");
        EXPECT_TRUE(m_inForce) << "the comma locale is not in force";
    }
    ~CommaLocale()
    {
        if (m_switched) {
            std::setlocale(LC_ALL, m_before.c_str());
            QLocale::setDefault(QLocale::system());
        }
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool inForce() const { return m_inForce; }
    static std::string cDecimalPoint() { return std::localeconv()->decimal_point; }

private:
    std::string m_before;
    bool m_switched = false;
    bool m_inForce = false;
};

} // namespace testsupport
