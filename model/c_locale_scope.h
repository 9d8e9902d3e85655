// c_locale_scope.h -- numbers of the scene's text files read with a point as the decimal separator
#pragma once

#include <locale.h>

// While it lives, this thread's C library reads and writes numbers in the C locale, whatever the
// desktop's language made the program's locale (a decimal comma would change what a file means).
class CLocaleScope {
public:
    CLocaleScope() : m_previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return c;
    }
    locale_t m_previous;
};
