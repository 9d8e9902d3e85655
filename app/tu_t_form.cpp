// tu_t_form.cpp -- building the main window in its start-up order, and its menu commands
#include "app/tu_t_form.h"

#include "app/game_audio.h"
#include "app/game_pads.h"
#include "app/main_window_size.h"
#include "app/program_info.h"
#include "model/scene_files.h"
#include "sim/replay_file.h"
#include "dialogs/config_store.h"
#include "dialogs/new_game_dlg.h"
#include "dialogs/prg_settings.h"
#include "model/scene_problem.h"
#include "view/tu_t_form_area.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

#include <cerrno>

namespace {

const char* const kHelpText =
    "Keys\nUP\nDOWN\nLEFT\nRIGHT\nW (full speed)\nS (50% speed)\nC (change camera)\nX (reset camera)\n"
    "Q (change gun mode)";

const wxString kReplayWildcard =
    wxString::Format("Vexa replays (*.%s)|*.%s|All files|*", kReplayExtension, kReplayExtension);

// The user's documents, or home where there are none.
wxString ReplayDirectory()
{
    // The toolkit only names this directory, so whether it exists is checked before a file dialog
    // opens there.
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    return wxFileName::DirExists(documents) ? documents : wxFileName::GetHomeDir();
}

// A name typed without the replay's extension gets it.
wxString WithReplayExtension(const wxString& path)
{
    // Only the exact extension counts, without its dot. Another one stays part of the name: if the
    // replay's extension were "x", "a.b" would become "a.b.x".
    return wxFileName(path).GetExt() == kReplayExtension ? path : path + "." + kReplayExtension;
}

// A box about a file names it first.
wxString AboutFile(const wxString& path, const wxString& text)
{
    return path + "\n\n" + text;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TuTForm, wxFrame)
    EVT_MENU(ID_EXIT, TuTForm::OnExit)
    EVT_MENU(ID_ABOUT, TuTForm::OnAbout)
    EVT_MENU(ID_HELP, TuTForm::OnHelp)
    EVT_MENU(ID_CONTROL_REAL, TuTForm::OnControlMode)
    EVT_MENU(ID_CONTROL_ARCADE, TuTForm::OnControlMode)
    EVT_MENU(ID_PROGRAM_SETTINGS, TuTForm::OnProgramSettings)
    EVT_MENU(ID_NEW_GAME, TuTForm::OnNewGame)
    EVT_MENU(ID_FULL_SCREEN, TuTForm::OnFullScreen)
    EVT_ICONIZE(TuTForm::OnIconize)
    EVT_MENU(ID_SAVE_REPLAY, TuTForm::OnSaveReplay)
    EVT_MENU(ID_WATCH_REPLAY, TuTForm::OnWatchReplay)
    EVT_UPDATE_UI(ID_SAVE_REPLAY, TuTForm::OnUpdateSaveReplay)
wxEND_EVENT_TABLE()
// clang-format on

TuTForm::TuTForm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                 long style)
    : wxFrame(parent, id, title, pos, size == wxDefaultSize ? DefaultWindowSize() : size, style)
{
    m_roundClock.Restart();
    // The sounds, the parameters and the view below all take this path, so it is read before them.
    m_scenePath = ReadGameScenePath();
    CreateMenus();
    CreateStatusBar(1, wxST_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
    m_controlMode = kControlModeReal;
    m_running = 1;
    m_audio = std::make_unique<GameAudio>(m_scenePath);
    m_playerSettings = ReadPlayerSettings();
    m_audio->SetVolumes(m_playerSettings);  // before the music starts, which may be muted
    m_audio->Music().Play();
    // A bad file shows its box at this point, while m_view is still null.
    LoadGameParameters(m_scenePath + "/" + kParamFileName);
    // The view is handed the addresses of the control mode, the clock and the running flag, not
    // their values, so they are set before this line.
    m_view = new TuTFormArea(this, -1, &m_controlMode, &m_roundClock, &m_running, m_scenePath, wxDefaultPosition,
                             wxDefaultSize, 0, "TestGLCanvas");
    // The view gets a plain pointer; m_audio keeps the ownership, as m_pads does for the pads
    // below.
    m_view->SetSoundEffects(&m_audio->Effects());
    m_pads = std::make_unique<GamePads>();
    m_view->SetPads(m_pads.get());
    // This uses both m_audio and m_view, so it can't move above the making of either. The volumes
    // are set a second time here, to the same values.
    ApplyPlayerSettings(m_playerSettings);
    m_view->SetMuteSwitch(m_playerSettings.muted, [this](bool muted) { SetMuted(muted); });
}

// Defined here because the header only declares GameAudio and GamePads, and unique_ptr needs the
// whole types to delete them.
TuTForm::~TuTForm() = default;

void TuTForm::CreateMenus()
{
    auto* fileMenu = new wxMenu;
    fileMenu->Append(ID_NEW_GAME, "&New Game", "&New Game");
    fileMenu->Append(ID_SAVE_REPLAY, "Save &Replay...", "Save the round on screen, played or watched, as a replay");
    fileMenu->Append(ID_WATCH_REPLAY, "&Watch Replay...", "Watch a saved round again");
    fileMenu->Append(ID_PROGRAM_SETTINGS, "&Program Settings...", "&Program Settings...");
    fileMenu->Append(ID_EXIT, "E&xit\tAlt-X", "Quit this program");

    auto* viewMenu = new wxMenu;
    // Neighbouring radio items form one group, and the toolkit checks the first of them. Control
    // Real therefore has to stay first to agree with the mode the constructor sets.
    viewMenu->AppendRadioItem(ID_CONTROL_REAL, "Control &Real", "Control Real");
    viewMenu->AppendRadioItem(ID_CONTROL_ARCADE, "Control &Arcade", "Control Arcade");
    viewMenu->Append(ID_FULL_SCREEN, "Full &screen\tF12", "");

    auto* aboutMenu = new wxMenu;
    aboutMenu->Append(ID_HELP, "&Help...", "Show help dialog");
    aboutMenu->Append(ID_ABOUT, "&About...\tF1", "Show about dialog");

    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(viewMenu, "&View");
    menuBar->Append(aboutMenu, "&About");
    SetMenuBar(menuBar);
}

// Needs m_audio and m_view to exist, and stores nothing in the configuration. A mouse sensitivity
// of 100 becomes a factor of 1.0, and 50 becomes 0.5.
void TuTForm::ApplyPlayerSettings(const PlayerSettings& settings)
{
    m_playerSettings = settings;
    m_audio->SetVolumes(settings);
    m_view->SetSteeringFeel(SteeringFeel{settings.mouseSensitivity / 100.0f, settings.invertPitch});
    m_view->SetKeyBindings(settings.keys);
    m_view->SetFrameCap(settings.framesPerSecond);
    m_view->SetHudSizePercent(settings.hudSize);
}

int TuTForm::ReadNewPadButton()
{
    const std::uint32_t held = m_pads->Poll().buttons;
    // Keeps the buttons that are down now and were up at the last call: with 0100 held before and
    // 0110 now, 0010 is left and button 1 is returned. A button already down at the very first
    // call counts as new, since the remembered state starts at 0.
    const std::uint32_t pressed = held & ~m_padButtonsHeld;
    m_padButtonsHeld = held;
    // When several buttons go down between two calls the lowest number wins. The others are
    // already remembered as held, so they aren't reported until released and pressed again.
    for (int button = 0; button < 32; ++button) {
        if (pressed & (1u << button)) {
            return button;
        }
    }
    return kNoPadButton;
}

void TuTForm::SetMuted(bool muted)
{
    PlayerSettings settings = m_playerSettings;
    settings.muted = muted;
    // The write comes before ApplyPlayerSettings because it stores only what differs from
    // m_playerSettings. In the other order both sides would be equal and the mute would not be
    // kept for the next start.
    WritePlayerSettings(settings, m_playerSettings);
    ApplyPlayerSettings(settings);
}

void TuTForm::LoadGameParameters(const wxString& path)
{
    // Read into a copy: when the file is missing, the box comes first and the values after it.
    GameParameters loaded = m_params;
    const auto report = [&path](int lineNumber, const wxString& problem) { PrintProblem(path, lineNumber, problem); };
    switch (ReadGameParameters(path, loaded, report)) {
        case ParamFileStatus::NotOpened:
            wxMessageBox("Open failed", "param.txt not found", wxOK | wxICON_ERROR, nullptr);
            break;
        case ParamFileStatus::NoVersion:
            wxMessageBox("Open failed", "Fatal error", wxOK | wxICON_ERROR, nullptr);
            break;
        // These two outcomes show no box here; single lines with a problem go through report while
        // the file is read.
        case ParamFileStatus::OtherVersion:
        case ParamFileStatus::Loaded:
            break;
    }
    // Done for every status, which only chooses the box. Since the copy began as the current
    // parameters, whatever the reader left alone keeps its value.
    m_params = loaded;
}

void TuTForm::OnExit(wxCommandEvent&)
{
    // True forces the close, so a close handler can't veto it.
    Close(true);
}

void TuTForm::OnAbout(wxCommandEvent&)
{
    wxMessageBox(wxString(kProgramName) + "\n" + kMakerAddress, "About", wxOK | wxICON_INFORMATION, this);
}

void TuTForm::OnHelp(wxCommandEvent&)
{
    wxMessageBox(kHelpText, "Help", wxOK | wxICON_INFORMATION, this);
}

// Serves both radio items, told apart by the event's id.
void TuTForm::OnControlMode(wxCommandEvent& event)
{
    m_controlMode = event.GetId() == ID_CONTROL_ARCADE ? kControlModeArcade : kControlModeReal;
}

void TuTForm::OnProgramSettings(wxCommandEvent&)
{
    // The dialog gets two ways back into this window: one puts settings into effect, the other is
    // asked for newly pressed pad buttons.
    auto* dialog = new PrgSettings(
        this, -1, "Settings", ChooseDirectoryWithDialog,
        [this](const PlayerSettings& settings) { ApplyPlayerSettings(settings); }, [this] { return ReadNewPadButton(); });
    dialog->ShowModal();
    // ShowModal only hides the dialog when it ends, so it has to be destroyed explicitly. Its
    // result isn't looked at, and the parameters are read again after Cancel too.
    dialog->Destroy();
    // A new scene directory counts from the next start; this reads the current scene's file again.
    LoadGameParameters(m_scenePath + "/" + kParamFileName);
}

void TuTForm::OnNewGame(wxCommandEvent&)
{
    // The dialog works on the frame's own m_newGameSettings, which is how a choice lasts from one
    // opening to the next.
    auto* dialog = new NewGameDlg(this, -1, "New Game", &m_newGameSettings, wxDefaultPosition, wxDefaultSize,
                                  kNewGameDlgStyle);
    dialog->ShowModal();
    dialog->Destroy();
    // Cancel starts a game too, with the choice of the last OK (the dialog's initial values before any).
    if (m_view) {
        m_view->StartNewGame(m_newGameSettings, m_params);
    }
}

void TuTForm::OnFullScreen(wxCommandEvent&)
{
    ShowFullScreen(!IsFullScreen(), wxFULLSCREEN_ALL);
}

// A minimised window shows no frames, so its round stops until the player resumes it with P.
void TuTForm::OnIconize(wxIconizeEvent& event)
{
    // The event also comes when the window is restored; nothing is done then, and the pause stays.
    if (event.IsIconized()) {
        m_view->SetPaused(true);
    }
    // Passes the event on, so that the toolkit's own handling still runs.
    event.Skip();
}

// The toolkit sends this event repeatedly to refresh the menu item, which is greyed while there is
// no round to save.
void TuTForm::OnUpdateSaveReplay(wxUpdateUIEvent& event)
{
    event.Enable(m_view != nullptr && m_view->HasRecordedRound());
}

void TuTForm::OnSaveReplay(wxCommandEvent&)
{
    // The item's enabled state is only as fresh as the last update event, so the command tests the
    // same condition again.
    if (m_view == nullptr || !m_view->HasRecordedRound()) {
        return;
    }
    wxFileDialog dialog(this, "Save Replay", ReplayDirectory(), wxString("round.") + kReplayExtension,
                        kReplayWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    const wxString path = WithReplayExtension(dialog.GetPath());
    // The dialog asked about the name as typed; a name given the extension here may be taken too.
    if (path != dialog.GetPath() && wxFileName::Exists(path) &&
        wxMessageBox(AboutFile(path, "A file of this name exists. Replace it?"), "Save Replay",
                     wxYES_NO | wxICON_QUESTION, this) != wxYES) {
        return;
    }
    // Stays empty when the save succeeds, so it also serves as the sign of failure below.
    wxString reason;
    {
        // The game's box says what failed; the toolkit's own would be a second one.
        const wxLogNull quiet;
        // Cleared first, so that a value left by an earlier call isn't shown as the cause. If the
        // save fails and errno is still 0, the general wording is used.
        errno = 0;
        if (!m_view->SaveReplay(path)) {
            reason = errno != 0 ? wxSysErrorMsgStr(errno) : wxString("the write failed");
        }
    }
    if (!reason.empty()) {
        wxMessageBox(AboutFile(path, "The replay could not be written: " + reason + "."), "Save Replay",
                     wxOK | wxICON_ERROR, this);
    }
}

void TuTForm::OnWatchReplay(wxCommandEvent&)
{
    if (m_view == nullptr) {
        return;
    }
    wxFileDialog dialog(this, "Watch Replay", ReplayDirectory(), wxEmptyString, kReplayWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    wxString problem;
    {
        // Silences the toolkit's log only until the end of this block.
        const wxLogNull quiet;
        // An empty text means the replay was accepted. The current parameters go along, as they do
        // for a new game.
        problem = m_view->WatchReplay(dialog.GetPath(), m_params);
    }
    if (!problem.empty()) {
        wxMessageBox(AboutFile(dialog.GetPath(), problem), "Watch Replay", wxOK | wxICON_ERROR, this);
    }
}
