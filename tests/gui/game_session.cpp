// game_session.cpp -- the main window on a copy of the bundled scene, its commands, and the real dialogs they open
#include "tests/gui/game_session.h"

#include "app/tu_t_form.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>
#include <wx/window.h>

#include <filesystem>

void CopyBundledScene(const TestScene& scene)
{
    namespace fs = std::filesystem;
    const fs::path target(scene.Path().utf8_string());
    for (const fs::directory_entry& entry : fs::directory_iterator(VEXA_SCENE_DIR)) {
        if (entry.path().filename() != "param.txt") {
            fs::copy_file(entry.path(), target / entry.path().filename(), fs::copy_options::overwrite_existing);
        }
    }
}

void CopyBundledSceneWithItsTuning(const TestScene& scene)
{
    CopyBundledScene(scene);
    std::filesystem::copy_file(std::filesystem::path(VEXA_SCENE_DIR) / "param.txt",
                               std::filesystem::path(scene.ParamPath().utf8_string()),
                               std::filesystem::copy_options::overwrite_existing);
}

TuTForm* OpenGameWindow()
{
    TuTForm* frame = OpenMainWindow();
    EXPECT_TRUE(WaitUntil([frame] { return frame->GetView()->IsSceneLoaded() != 0; })) << "the scene never loaded";
    return frame;
}

void Command(TuTForm* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

bool ShowsCursor(const wxWindow* window, wxStockCursor kind)
{
    return window->GetCursor().GetCursor() == wxCursor(kind).GetCursor();
}

int ChooseFile::OnInvoked(wxFileDialog* dialog) const
{
    EXPECT_TRUE(dialog->GetWildcard().Contains("*.vexa-replay"));
    // The native chooser takes a path in its own time, as it reads the folder.
    dialog->SetPath(m_path);
    EXPECT_TRUE(WaitUntil([this, dialog] { return dialog->GetPath() == m_path; }));
    return wxID_OK;
}
