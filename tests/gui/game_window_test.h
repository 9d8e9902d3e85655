// game_window_test.h -- a test of the main window on a copy of the bundled scene with its tuning, as installed,
// its game view on screen with the keyboard's focus
#pragma once

#include "app/tu_t_form.h"
#include "tests/gui/game_session.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>

class GameWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        CopyBundledSceneWithItsTuning(m_scene);
        m_frame = OpenGameWindow();
        m_view = m_frame->GetView();
        m_frame->Raise();
        ASSERT_TRUE(WaitUntil([this] { return wxWindow::FindFocus() == m_view; }));
    }
    void TearDown() override { CloseMainWindow(m_frame); }

    wxString ReplayPath() const { return m_scene.Path() + "/round.vexa-replay"; }

    TestScene m_scene;
    TuTForm* m_frame = nullptr;
    TuTFormArea* m_view = nullptr;
};
