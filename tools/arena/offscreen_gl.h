// offscreen_gl.h -- an OpenGL context with no window and no display, for composing motion as the game does
#pragma once

#include <string>

// Mesa's surfaceless platform through EGL: needs no X server, no DISPLAY and no GPU. The game composes each
// frame's motion on OpenGL's stack (rounding as the OpenGL implementation rounds), so a program that plays or
// records the game's fights without a window composes it there too, to the same bits.
class OffscreenGlContext {
public:
    OffscreenGlContext();
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    // Made current on this thread; false when no context could be made (Problem() says why).
    bool MakeCurrent();
    const std::string& Problem() const { return m_problem; }

private:
    void* m_display = nullptr;
    void* m_context = nullptr;
    std::string m_problem;
};
