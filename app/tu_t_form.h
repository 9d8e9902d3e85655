// tu_t_form.h -- the main window: menus, status line, music, game parameters and the game view
#pragma once

#include "app/game_parameters.h"
#include "view/new_game_settings.h"
#include "dialogs/player_settings.h"
#include "sim/game_clock.h"

#include <wx/frame.h>

#include <cstdint>
#include <memory>

class GameAudio;
class GamePads;
class TuTFormArea;

// Menu ids. The two control-mode ids are the values OnControlMode stores.
enum {
    ID_ABOUT = 0,
    ID_HELP = 1,
    ID_CONTROL_REAL = 2,
    ID_CONTROL_ARCADE = 3,
    ID_PROGRAM_SETTINGS = 7,
    ID_NEW_GAME = 8,
    ID_FULL_SCREEN = 9,
    ID_EXIT = 10,
    // Additions beyond the rules, clear of the rules' ids.
    ID_SAVE_REPLAY = 20,
    ID_WATCH_REPLAY = 21,
};

class TuTForm : public wxFrame {
public:
    TuTForm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
            long style);
    ~TuTForm() override;

    // Reads param.txt into the parameters; a missing or versionless file is reported in a box.
    void LoadGameParameters(const wxString& path);

    TuTFormArea* GetView() const { return m_view; }
    int GetControlMode() const { return m_controlMode; }
    int IsRunning() const { return m_running; }
    const wxString& GetScenePath() const { return m_scenePath; }
    const GameParameters& GetParameters() const { return m_params; }
    const PlayerSettings& GetPlayerSettings() const { return m_playerSettings; }

    // Puts the player's settings into effect at once: the loudness and mute of the sound, the steering's feel.
    void ApplyPlayerSettings(const PlayerSettings& settings);

private:
    void CreateMenus();
    // M in the game view: every sound silenced or heard again, and kept for the next start.
    void SetMuted(bool muted);
    // A pad button pressed since the last call, for the settings' Keys page; kNoPadButton when none.
    int ReadNewPadButton();

    void OnExit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnControlMode(wxCommandEvent& event);
    void OnProgramSettings(wxCommandEvent& event);
    void OnNewGame(wxCommandEvent& event);
    void OnFullScreen(wxCommandEvent& event);
    void OnIconize(wxIconizeEvent& event);
    void OnSaveReplay(wxCommandEvent& event);
    void OnWatchReplay(wxCommandEvent& event);
    void OnUpdateSaveReplay(wxUpdateUIEvent& event);

    TuTFormArea* m_view = nullptr;  // child window; the toolkit destroys it with the frame
    int m_controlMode = 2;          // 1 mouse control in a game, 2 Control Real, 3 Control Arcade
    GameClock m_roundClock;
    int m_running = 1;
    wxString m_scenePath;
    GameParameters m_params;
    NewGameSettings m_newGameSettings;
    std::unique_ptr<GameAudio> m_audio;  // kept for the frame's life so that the music goes on
    std::unique_ptr<GamePads> m_pads;
    PlayerSettings m_playerSettings;
    std::uint32_t m_padButtonsHeld = 0;

    wxDECLARE_EVENT_TABLE();
};
