// decimal_comma_locale.h -- runs a test in a German locale, whose numbers have a decimal comma, as a
// desktop in that language gives the program
#pragma once

#include "tools/harness/temp_dir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace decimal_comma {

// The locale is built once per test program into a private directory, so that the machine need not
// have it installed; only localedef and the locale sources (Debian's locales package) are needed.
class BuiltLocale {
public:
    BuiltLocale()
    {
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + m_directory.File("de_DE.UTF-8") + "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());
    }

    std::string Directory() const { return m_directory.String(); }

private:
    TempDir m_directory;
};

class DecimalCommaTest : public testing::Test {
protected:
    void SetUp() override
    {
        static const BuiltLocale built;
        setenv("LOCPATH", built.Directory().c_str(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "no German locale: localedef or the locales package is missing";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }

    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
};

}  // namespace decimal_comma
