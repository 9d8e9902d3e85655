// findings.h -- what the checker found, printed as it is found in the way compilers print, and kept in order
#pragma once

#include <wx/string.h>

#include <vector>

struct Finding {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    wxString place;  // "path:line" or "path" (see ProblemPlace)
    wxString message;
    // Every line of the place's file that the finding is about, its own line first; empty when it is
    // about that one line, or the whole file.
    std::vector<int> lines;
};

class Findings {
public:
    // Printing is for the command line; a window lists the kept findings instead.
    enum class Echo { Print, Quiet };
    explicit Findings(Echo echo = Echo::Print) : m_echo(echo) {}

    // place is "path:line" or "path" (see ProblemPlace).
    void Error(const wxString& place, const wxString& message, std::vector<int> lines = {});
    void Warning(const wxString& place, const wxString& message);

    int ErrorCount() const { return m_errors; }
    // "2 errors, 1 warning"
    wxString Summary() const;
    // Every finding, in the order found.
    const std::vector<Finding>& List() const { return m_list; }

private:
    void Add(Finding::Severity severity, const wxString& place, const wxString& message, std::vector<int> lines);

    Echo m_echo;
    int m_errors = 0;
    int m_warnings = 0;
    std::vector<Finding> m_list;
};
