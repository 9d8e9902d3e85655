// fuzz_check.h -- a property that must hold for every input; a violation is a crash the fuzzer keeps
#pragma once

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzCheckFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

#define FUZZ_CHECK(condition) ((condition) ? (void)0 : FuzzCheckFailed(#condition, __FILE__, __LINE__))

// A toolkit assert is a finding too: in the game it would stop play with an assert box.
inline void AbortOnToolkitAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                                 const wxString& message)
{
    std::fprintf(stderr, "%s:%d: toolkit assert in %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                 static_cast<const char*>(function.utf8_str()), static_cast<const char*>(condition.utf8_str()),
                 static_cast<const char*>(message.utf8_str()));
    std::abort();
}
