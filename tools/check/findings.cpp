// findings.cpp -- one line per finding on standard output, counted for the summary
#include "tools/check/findings.h"

#include <cstdio>

namespace {

wxString Counted(int count, const char* what)
{
    return wxString::Format("%d %s%s", count, what, count == 1 ? "" : "s");
}

}  // namespace

void Findings::Error(const wxString& place, const wxString& message)
{
    ++m_errors;
    Print(place, "error", message);
}

void Findings::Warning(const wxString& place, const wxString& message)
{
    ++m_warnings;
    Print(place, "warning", message);
}

wxString Findings::Summary() const
{
    return Counted(m_errors, "error") + ", " + Counted(m_warnings, "warning");
}

void Findings::Print(const wxString& place, const char* severity, const wxString& message) const
{
    std::printf("%s: %s: %s\n", place.utf8_str().data(), severity, message.utf8_str().data());
}
