// offscreen_gl.cpp -- an OpenGL context with no window and no display, for composing motion as the game does
#include "tools/arena/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace {

// Makes an OpenGL context on Mesa's surfaceless EGL platform when constructed and gives it back
// when destroyed. Construction stops at the first step that fails, with the reason and EGL's error
// code in m_problem and m_context still null, which makes MakeCurrent return false. The destructor
// reads the same two pointers to undo only what was made.
std::string EglProblem(const char* what) { return std::string(what) + " (EGL error " + std::to_string(eglGetError()) + ")"; }

}  // namespace

OffscreenGlContext::OffscreenGlContext()
{
    const auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display =
        platformDisplay != nullptr ? platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                                   : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        m_problem = EglProblem("Mesa's surfaceless EGL platform is not available");
        return;
    }
    // Kept only once eglInitialize has succeeded, so the destructor's eglTerminate has a display
    // to end even if a later step fails.
    m_display = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        m_problem = EglProblem("EGL offers no desktop OpenGL");
        return;
    }
    // No surface: the motion needs only the matrix stack.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        m_problem = EglProblem("no OpenGL context could be made");
        return;
    }
    m_context = context;
}

OffscreenGlContext::~OffscreenGlContext()
{
    if (m_display == nullptr) {
        return;
    }
    // EGL puts off destroying a context that is still current, so it is released from this thread
    // first.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != nullptr) {
        eglDestroyContext(m_display, m_context);
    }
    eglTerminate(m_display);
}

bool OffscreenGlContext::MakeCurrent()
{
    if (m_context == nullptr) {
        return false;
    }
    if (!eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context)) {
        m_problem = EglProblem("the OpenGL context could not be made current");
        return false;
    }
    return true;
}
