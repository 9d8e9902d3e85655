// gl_call_recorder.cpp -- the test program's own glBegin, glEnd, glBindTexture and texture uploads, forwarding
// to OpenGL
//
// Definitions in the executable take the place of the library's for every caller in it; the
// library's functions are found behind them with dlsym(RTLD_NEXT).
#include "tests/gui/gl_call_recorder.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>

namespace {

// Borrowed from the living recorder, which owns the vector; null while there is none.
std::vector<std::string>* g_calls = nullptr;

template <typename Function>
Function Next(const char* name)
{
    // RTLD_NEXT starts the search behind the object this code is in. A plain lookup by name could
    // find the wrapper itself, which would then call itself without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void Note(const std::string& call)
{
    // Without a recorder the wrappers only forward.
    if (g_calls) {
        g_calls->push_back(call);
    }
}

}  // namespace

extern "C" {

void glBegin(GLenum mode)
{
    // Looked up at the first call and kept. The cast checks nothing, so the type given here has to
    // match the real function's signature.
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
    // The texture's name follows in decimal, so a prefix can pick out one kind of call or one
    // texture.
    Note("glBindTexture " + std::to_string(texture));
    next(target, texture);
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels)
{
    static const auto next =
        Next<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>("glTexImage2D");
    Note("glTexImage2D");
    next(target, level, internalFormat, width, height, border, format, type, pixels);
}

void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                     GLenum type, const void* pixels)
{
    static const auto next =
        Next<void (*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>("glTexSubImage2D");
    Note("glTexSubImage2D");
    next(target, level, x, y, width, height, format, type, pixels);
}

}  // extern "C"

GlCallRecorder::GlCallRecorder()
{
    g_calls = &m_calls;
}

GlCallRecorder::~GlCallRecorder()
{
    // Runs before m_calls is destroyed, so no wrapper is left with a dangling pointer.
    g_calls = nullptr;
}

int GlCallRecorder::Count(const std::string& prefix) const
{
    // Plain prefix matching: "glBindTexture 7" also counts "glBindTexture 70".
    return int(std::count_if(m_calls.begin(), m_calls.end(),
                             [&](const std::string& call) { return call.compare(0, prefix.size(), prefix) == 0; }));
}
