// gl_call_recorder.h -- records the program's glBegin, glEnd and glBindTexture calls for tests
#pragma once

#include <string>
#include <vector>

// While a recorder lives, every glBegin, glEnd and glBindTexture of the test program is
// noted ("glBegin", "glEnd", "glBindTexture <name>") and still passed on to OpenGL.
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
