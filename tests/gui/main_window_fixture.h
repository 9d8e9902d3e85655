// main_window_fixture.h -- a scene directory of the test's own and the main window opened on it
#pragma once

#include "tests/gui/wait_until.h"
#include "tools/harness/temp_dir.h"

#include <wx/string.h>

#include <functional>
#include <optional>
#include <string>

class TuTForm;

// A param.txt whose every value differs from the built-in ones.
extern const char* const kTestParamText;

// A temporary scene directory. While the object lives, the configuration names it as the scene directory.
class TestScene {
public:
    explicit TestScene(const std::optional<std::string>& paramText = std::string(kTestParamText));
    ~TestScene();
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;

    wxString Path() const { return wxString::FromUTF8(m_dir.String()); }
    wxString ParamPath() const { return Path() + "/param.txt"; }
    void WriteParamFile(const std::string& text) const;
    void RemoveParamFile() const;

private:
    TempDir m_dir;
    std::optional<wxString> m_previousKey;
};

// Opens the main window as the program does and waits until its game view is on screen.
TuTForm* OpenMainWindow();

// Destroys the window, unless it is already on its way out, and waits until it is gone.
void CloseMainWindow(TuTForm* frame);
