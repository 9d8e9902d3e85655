// findings.h -- what the checker found, printed as it is found in the way compilers print
#pragma once

#include <wx/string.h>

class Findings {
public:
    // place is "path:line" or "path" (see ProblemPlace).
    void Error(const wxString& place, const wxString& message);
    void Warning(const wxString& place, const wxString& message);

    int ErrorCount() const { return m_errors; }
    // "2 errors, 1 warning"
    wxString Summary() const;

private:
    void Print(const wxString& place, const char* severity, const wxString& message) const;

    int m_errors = 0;
    int m_warnings = 0;
};
