// scene_problem.cpp -- scene problems as compiler-style lines on standard error
#include "model/scene_problem.h"

#include <cstdio>

wxString ProblemPlace(const wxString& path, int lineNumber)
{
    return lineNumber > 0 ? wxString::Format("%s:%d", path, lineNumber) : path;
}

void PrintProblem(const wxString& path, int lineNumber, const wxString& problem)
{
    std::fprintf(stderr, "%s: %s\n", ProblemPlace(path, lineNumber).utf8_str().data(), problem.utf8_str().data());
}
