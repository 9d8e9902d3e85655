// tu_t_form_area.h -- the game view: the OpenGL canvas that owns the scene, the ships and the round
#pragma once

#include "model/geometry.h"
#include "model/model.h"
#include "model/object_array.h"
#include "sim/game_clock.h"
#include "sim/game_round.h"
#include "sim/replay_player.h"
#include "sim/round_recorder.h"
#include "sim/ship.h"
#include "view/frame_pacer.h"
#include "view/key_bindings.h"
#include "view/control_mode.h"
#include "view/object_draw.h"
#include "view/pad_focus_latch.h"
#include "view/pad_source.h"
#include "view/pad_state.h"
#include "view/sound_output.h"
#include "view/steering_feel.h"
#include "view/view_frustum.h"

#include <wx/cursor.h>
#include <wx/glcanvas.h>
#include <wx/timer.h>
#include <functional>
#include <memory>
#include <optional>

class Hud;
struct GameParameters;
struct NewGameSettings;

class TuTFormArea : public wxGLCanvas {
public:
    // The three pointers go into the parent (the main window), which outlives the view.
    TuTFormArea(wxWindow* parent, wxWindowID id, int* controlMode, GameClock* roundClock, int* running,
                const wxString& scenePath, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name);
    ~TuTFormArea() override;

    // Makes the view's context current; false while there is none that can be used, which is
    // the case until the canvas is on screen.
    bool MakeContextCurrent();

    // Loads the pictures and models of the scene directory, creates the ships and sets the fixed
    // OpenGL state. Does nothing without a usable context or once the scene is loaded.
    void LoadScene();
    int IsSceneLoaded() const { return m_sceneLoaded; }

    // Starts a round from the New Game choice, handing every ship taking part the tuning values.
    void StartNewGame(const NewGameSettings& settings, const GameParameters& params);

    // One game tick of dt seconds: the round's minutes, then every ship taking part (in sub-steps when dt is
    // long). The idle handler passes the round clock's lap since the previous idle turn. False, with nothing
    // done, while the game does not run.
    bool Tick(float dt);

    // Reads the game controllers and acts on what changed since the last read, as the keys and the mouse
    // button would. The idle handler calls it on every turn, whether the game runs or not.
    void PollPads();

    // The effects that hear each tick's shots, hits and explosions (the main window's); none while null.
    void SetSoundEffects(SoundOutput* effects) { m_soundEffects = effects; }
    // The game controllers (the main window's); every read is neutral while null.
    void SetPads(PadSource* pads) { m_pads = pads; }

    // Draws the frame into the back buffer, dt seconds after the previous one; the paint handler then
    // swaps the buffers. False, with nothing drawn, without a usable context.
    bool DrawFrame(float dt);
    // The least a frame draws: the background and the cockpit over it, with no ship, radar or HUD. The game
    // never draws it alone; the bench weighs whole frames against it.
    void DrawBackgroundAndCockpit();

    // The state of the round, for the main window, tests and tools.
    Ship& GetShip(int index) { return m_round.GetShip(index); }
    unsigned GetShipCount() const { return m_round.ShipCount(); }
    int GetCameraShip() const { return m_cameraShip; }
    int GetPlayerKind() const { return m_round.PlayerKind(); }
    int IsAiEnabled() const { return m_round.IsAiEnabled(); }
    int GetTimeLimit() const { return m_round.TimeLimit(); }
    int GetMinuteCount() const { return m_round.MinuteCount(); }
    // Tick time counted since the round began: the minutes counted and the seconds since the last one.
    double GetRoundSeconds() const { return m_round.Seconds(); }
    float GetFullThrottle() const { return m_fullThrottle; }
    float GetShipRadius() const { return m_round.ShipRadius(); }
    int GetTextureCount() const { return m_textureCount; }
    int IsRunning() const { return *m_running; }
    // False in the start-up game, which runs before the first New Game and never runs out of time.
    bool HasRoundStarted() const { return m_round.HasStarted(); }
    double GetSecondsLeft() const { return m_round.SecondsLeft(); }
    bool IsHumanFlown(int ship) const;

    // Additions beyond the game's rules (pause_and_hud.cpp). A paused round runs no tick and its clock stops;
    // the keys and the pointer that fly and fire, and the pads, act on nothing; the effect sounds wait and the
    // idle loop rests. Only a running game can be paused; New Game resumes it.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    // The HUD, drawn over each frame while shown; shown from the start.
    void ShowHud(bool shown);
    bool IsHudShown() const { return m_hudShown; }
    // Frames a second (frame_cap.cpp): kFrameCapOff, the game's own loop of one tick per idle turn; the
    // display's rate (kFrameCapDisplayRate), with the buffer swap kept to its refresh where the driver offers it;
    // or that many. Capped, the idle loop waits for each frame's time; game time stays wall time.
    void SetFrameCap(int framesPerSecond);
    int GetFrameCap() const { return m_frameCap; }
    // The HUD's text as a percentage of its own size.
    void SetHudSizePercent(int percent)
    {
        m_hudSizePercent = percent;
        Refresh(false);
    }
    int GetHudSizePercent() const { return m_hudSizePercent; }
    // Which key, mouse button and pad button does what; the game's own by default. Acts from the next press.
    void SetKeyBindings(const KeyBindings& bindings) { m_keyBindings = bindings; }
    const KeyBindings& GetKeyBindings() const { return m_keyBindings; }
    const Hud& GetHud() const { return *m_hud; }
    // The pointer's and the pads' steering as the player has set it; the rules' own by default.
    void SetSteeringFeel(const SteeringFeel& feel) { m_steeringFeel = feel; }
    const SteeringFeel& GetSteeringFeel() const { return m_steeringFeel; }
    // M mutes and unmutes all sound: the view shows "Muted" on its HUD while muted and hands every change to
    // `onChange`, which silences the program's sound. Unmuted, with nothing to tell, until this is called.
    void SetMuteSwitch(bool muted, std::function<void(bool muted)> onChange);
    bool IsMuted() const { return m_muted; }

    // Replays, an addition beyond the rules (replay_watch.cpp). Every round is recorded in memory from New Game
    // to its end; nothing is written unless the player saves it.
    // A round is on screen that can be saved: the last one played, or the replay watched since.
    bool HasRecordedRound() const { return m_watched != nullptr || m_recorder.HasRound(); }
    const ReplayRecording& GetRecording() const { return m_recorder.Recording(); }
    // Saves the round on screen: the replay watched (to its end and after it, until New Game), else the round
    // played.
    bool SaveReplay(const wxString& path) const;
    // Plays the replay in this window from its New Game, if it was recorded with these tuning values and this
    // scene's models; the reason, with nothing changed, when it cannot.
    wxString WatchReplay(const wxString& path, const GameParameters& params);
    // Back to the stopped state of the rules; New Game and the replay's end do it too.
    void StopWatching();
    bool IsWatching() const { return m_player != nullptr; }
    // Only while watching.
    const ReplayPlayer& GetReplayPlayer() const { return *m_player; }
    float GetReplaySpeed() const;
    // Where the replay last watched stopped, when its recording ended before its round did (it was saved
    // mid-round); nothing once another replay or New Game starts.
    std::optional<double> GetReplayCutShortAt() const { return m_replayCutShortAt; }

private:
    static constexpr int kShipModel = 2;  // the one entry of m_shipModels that is loaded
    static constexpr int kHitExplosion = 0;
    static constexpr int kShipExplosion = 1;
    static constexpr int kRadarTexture = 1;
    static constexpr int kCockpitTexture = 2;

    void SetViewportAndProjection(const wxSize& logicalSize);

    // Scene loading (scene_loading.cpp)
    void LoadSceneAssets();
    void CreateShips();
    void PlaceFirstShips();

    // The frame (scene_render.cpp)
    void DrawBackground(FrameTextures& textures);
    void DrawLasers(Ship& ship, const CameraView& camera, FrameTextures& textures);
    void DrawOtherShips(const CameraView& camera, FrameTextures& textures);
    void DrawTranslucentStage(const CameraView& camera, float dt, FrameTextures& textures);
    void DrawShipExplosion(Ship& ship, const Matrix4f& inEye, FrameTextures& textures);
    void DrawHitSparks(Ship& ship, const Matrix4f& inEye, FrameTextures& textures);
    void DrawOverlays(int viewWidth, int viewHeight);
    void BeginOverlays();
    void EndOverlays(int viewWidth, int viewHeight);
    void DrawHud(float dt);  // pause_and_hud.cpp

    void ToggleMute();  // pause_and_hud.cpp

    // The end of a round (end_round.cpp)
    void EndRound();
    void PassOnSounds();  // sound_handoff.cpp

    // Keys, mouse buttons and pad buttons act through their bindings (player_input.cpp). Pause, HUD and Mute
    // are switches: a key's auto-repeat does not switch them again.
    static bool IsSwitch(GameAction action);
    void PressAction(GameAction action);
    void ReleaseAction(GameAction action);
    void NextCamera();
    bool MouseFliesPlayer() const;
    void SteerByPointer(int x, int y);
    // The view's centre, where the pointer steers from.
    wxPoint PointerCentre() const;
    // Axis 0 pitch or 1 yaw, deflection a fraction of the stick's full travel.
    void HoldStick(int axis, float deflection);
    void ReleaseStick(int axis);

    // Replays (replay_watch.cpp)
    void AdvanceReplay(double wallSeconds);
    // A seek plays on over the turns that follow until it reaches its time, the game paused or not.
    void SeekReplay(double seconds);
    // Plays towards m_replayTarget for at most a turn's share of wall time; true while a seek is not there yet.
    bool PlayReplayTowardsTarget();
    bool PressReplayAction(GameAction action);
    void ShowReplayOnStatusLine();
    SceneDigest GetSceneDigest(const GameParameters& params);

    // The game ticks: it runs and its scene is loaded.
    bool IsTicking() const;
    // Plays the frame's share of the simulation when the desktop has drawn no frame for a while (game_tick.cpp).
    void StandInForMissingFrames(float dt);
    // A frame's share of the simulation, dt seconds after the last, without drawing it.
    void SimulateFrameWithoutDrawing(float dt);

    // The frame cap (frame_cap.cpp)
    double DisplayRate() const;
    void SyncSwapWithDisplay();
    // True when the frame is not due yet; the timer then wakes the loop for it.
    bool WaitingForFrame();
    void WakeForNextFrame();
    void OnFrameTimer(wxTimerEvent& event);
    // A frame missing for longer than this is played by the tick (StandInForMissingFrames).
    float StandInSeconds() const;

    // Game controllers (pad_input.cpp)
    void SteerByPad(const PadState& now);
    static std::uint32_t ActionBit(GameAction action);
    std::uint32_t PadActions(const PadState& state) const;
    void WatchPadsWhileStopped(bool ticking);
    void OnPadTimer(wxTimerEvent& event);
    static constexpr int kStoppedPadReadMilliseconds = 50;
    enum { kPadTimerId = 1, kFrameTimerId = 2 };

    // A new game (new_game_setup.cpp)
    void RestartRound(const NewGameSettings& settings);

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    std::unique_ptr<wxGLContext> m_context;  // the program's only OpenGL context

    GameRound m_round;  // the ships, the round's minutes and its pilots
    wxString m_scenePath;
    float m_fullThrottle = 100.0f;
    int m_cameraShip = 0;
    int* m_controlMode = nullptr;  // these three point into the main window, which outlives the view
    int* m_running = nullptr;
    GameClock* m_roundClock = nullptr;
    GameClock m_renderClock;
    float m_sinceFrame = 0.0f;  // tick time played since a frame last moved the ships
    Matrix4f m_shipMatrix = Matrix4f::Identity();  // only its translation changes: explosions face the camera
    int m_sceneLoaded = 0;
    GLuint m_textureIds[kTextureTableSize] = {};  // entry 0 is 0: no texture
    int m_textureCount = 0;
    Model m_background;
    Model m_explosionModels[2];  // 0 hit explosion, 1 ship explosion
    Model m_shipModels[10];      // kept by name and size; only entry 2 holds a model
    Model m_laserModel;
    PadSource* m_pads = nullptr;
    PadState m_padState;  // what acted at the last read
    std::uint32_t m_padActions = 0;  // the actions the pads held at the last read, by ActionBit
    PadFocusLatch m_padLatch;
    wxTimer m_padTimer;  // reads the pads while the game is stopped
    int m_frameCap = kFrameCapOff;
    FramePacer m_framePacer;
    wxTimer m_frameTimer;  // wakes the idle loop for the next frame while capped
    int m_swapIntervalWanted = -1;  // -1 as the driver has it: the game leaves it alone until the cap asks
    int m_swapIntervalSet = -1;
    int m_hudSizePercent = 100;
    // How far the ship's hulls and the laser bolt reach from their origins: a frame skips what lies
    // wholly outside the view.
    float m_shipReach = 0.0f;
    float m_laserReach = 0.0f;
    SoundEventLog m_soundEvents;  // every ship notes its sounds here; the tick passes them on
    SoundOutput* m_soundEffects = nullptr;
    bool m_paused = false;
    wxCursor m_cursorBeforePause;
    bool m_hudShown = true;
    std::unique_ptr<Hud> m_hud;
    int m_heldToggleKey = 0;  // the key of a switch held down, 0 when none
    KeyBindings m_keyBindings;
    SteeringFeel m_steeringFeel;
    bool m_muted = false;
    std::function<void(bool muted)> m_onMuteChange;
    RoundRecorder m_recorder;
    std::unique_ptr<ReplayRecording> m_watched;  // the replay being watched, with its player, kept until New Game
    std::unique_ptr<ReplayPlayer> m_player;
    int m_replaySpeed = 1;  // an index of the replay speeds
    double m_replayTarget = 0.0;  // the replay time being played towards
    bool m_replaySeeking = false;  // m_replayTarget is a seek's, not yet reached
    std::optional<double> m_replayCutShortAt;
    bool m_frameSimulates = true;  // the frame being drawn runs its share of the simulation
    uint64_t m_modelsDigest = 0;  // read once: the models are loaded once
    bool m_modelsDigestRead = false;

    wxDECLARE_EVENT_TABLE();
};
