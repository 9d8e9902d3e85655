// gl_call_recorder.h -- records the program's glBegin, glEnd, glBindTexture and texture uploads for tests
#pragma once

#include <string>
#include <vector>

// While a recorder lives, every glBegin, glEnd, glBindTexture, glTexImage2D and glTexSubImage2D of the
// test program is noted ("glBegin", "glEnd", "glBindTexture <name>", "glTexImage2D", "glTexSubImage2D")
// and still passed on to OpenGL.
// One recorder at a time.
class GlCallRecorder {
public:
    GlCallRecorder();
    ~GlCallRecorder();
    GlCallRecorder(const GlCallRecorder&) = delete;
    GlCallRecorder& operator=(const GlCallRecorder&) = delete;

    const std::vector<std::string>& Calls() const { return m_calls; }
    int Count(const std::string& prefix) const;

private:
    std::vector<std::string> m_calls;
};
