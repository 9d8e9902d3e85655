// gl_call_recorder.cpp -- the test program's own glBegin, glEnd and glBindTexture, forwarding to OpenGL
//
// Definitions in the executable take the place of the library's for every caller in it; the
// library's functions are found behind them with dlsym(RTLD_NEXT).
#include "tests/gui/gl_call_recorder.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>

namespace {

std::vector<std::string>* g_calls = nullptr;

template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void Note(const std::string& call)
{
    if (g_calls) {
        g_calls->push_back(call);
    }
}

}  // namespace

extern "C" {

void glBegin(GLenum mode)
{
    static const auto next = Next<void (*)(GLenum)>("glBegin");
    Note("glBegin");
    next(mode);
}

void glEnd()
{
    static const auto next = Next<void (*)()>("glEnd");
    Note("glEnd");
    next();
}

void glBindTexture(GLenum target, GLuint texture)
{
    static const auto next = Next<void (*)(GLenum, GLuint)>("glBindTexture");
    Note("glBindTexture " + std::to_string(texture));
    next(target, texture);
}

}  // extern "C"

GlCallRecorder::GlCallRecorder()
{
    g_calls = &m_calls;
}

GlCallRecorder::~GlCallRecorder()
{
    g_calls = nullptr;
}

int GlCallRecorder::Count(const std::string& prefix) const
{
    return int(std::count_if(m_calls.begin(), m_calls.end(),
                             [&](const std::string& call) { return call.compare(0, prefix.size(), prefix) == 0; }));
}
