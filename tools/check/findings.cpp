// findings.cpp -- one line per finding on standard output, counted for the summary and kept for a list
#include "tools/check/findings.h"

#include <cstdio>
#include <utility>

namespace {

// Error and Warning each count a finding and pass it to Add, which keeps it and, unless the echo
// is quiet, prints it at once; Summary puts the two counts into words.
wxString Counted(int count, const char* what)
{
    return wxString::Format("%d %s%s", count, what, count == 1 ? "" : "s");
}

}  // namespace

void Findings::Error(const wxString& place, const wxString& message, std::vector<int> lines)
{
    ++m_errors;
    Add(Finding::Severity::Error, place, message, std::move(lines));
}

void Findings::Warning(const wxString& place, const wxString& message)
{
    ++m_warnings;
    Add(Finding::Severity::Warning, place, message, {});
}

wxString Findings::Summary() const
{
    return Counted(m_errors, "error") + ", " + Counted(m_warnings, "warning");
}

void Findings::Add(Finding::Severity severity, const wxString& place, const wxString& message,
                   std::vector<int> lines)
{
    // Kept whatever the echo setting. Only lines is moved from; place and message are copied, as
    // the printing below still needs them.
    m_list.push_back({severity, place, message, std::move(lines)});
    if (m_echo == Echo::Print) {
        const char* word = severity == Finding::Severity::Error ? "error" : "warning";
        std::printf("%s: %s: %s\n", place.utf8_str().data(), word, message.utf8_str().data());
    }
}
