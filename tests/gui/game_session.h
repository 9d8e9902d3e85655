// game_session.h -- the main window on a copy of the bundled scene, its commands, and the real dialogs they open
#pragma once

#include "tests/gui/gui_test_support.h"
#include "tests/gui/main_window_fixture.h"

#include <wx/cursor.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/testing.h>

#include <functional>
#include <utility>

class TuTForm;
class wxWindow;

// Copies the generated scene into the test's scene directory, over its stand-in files; param.txt is kept.
void CopyBundledScene(const TestScene& scene);
// The same, with the bundled tuning too: the game as it is installed.
void CopyBundledSceneWithItsTuning(const TestScene& scene);

// Opens the main window and waits until its game view has loaded the scene.
TuTForm* OpenGameWindow();

// Sends a menu command to the main window as choosing the item does, and returns when it is done.
void Command(TuTForm* frame, int id);

// Whether the window shows the stock cursor. The toolkit shares one native cursor per stock kind and display.
bool ShowsCursor(const wxWindow* window, wxStockCursor kind);

// While it lives, every dialog of kind T that is shown modally runs its own modal loop for real,
// with `steps` run inside it; the steps must end the loop. Other dialogs go on to the other hooks.
template <typename T>
class RunShownDialog : public wxModalDialogHook {
public:
    explicit RunShownDialog(std::function<void(T*)> steps) : m_steps(std::move(steps)) { Register(); }
    ~RunShownDialog() override { Unregister(); }
    RunShownDialog(const RunShownDialog&) = delete;
    RunShownDialog& operator=(const RunShownDialog&) = delete;

    int ShownCount() const { return m_shownCount; }

protected:
    int Enter(wxDialog* dialog) override
    {
        T* typed = dynamic_cast<T*>(dialog);
        // The dialog's own ShowModal below comes here once more and must go through.
        if (typed == nullptr || typed == m_running) {
            return wxID_NONE;
        }
        ++m_shownCount;
        m_running = typed;
        const int result = RunModal(dialog, [this, typed] { m_steps(typed); });
        m_running = nullptr;
        return result;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(T*)> m_steps;
    T* m_running = nullptr;
    int m_shownCount = 0;
};

// The toolkit's file dialog of Save Replay or Watch Replay, answered with a path as if the user had chosen or
// typed it.
class ChooseFile : public wxExpectModalBase<wxFileDialog, ChooseFile> {
public:
    explicit ChooseFile(const wxString& path) : m_path(path) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override;

private:
    wxString m_path;
};
