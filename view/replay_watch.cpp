// replay_watch.cpp -- an addition to the game: every round kept in memory, saved on request, and watched again
#include "view/tu_t_form_area.h"

#include "sim/replay_file.h"
#include "sim/scene_digest.h"
#include "view/hud_texts.h"

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <iterator>

namespace {

// ½×, 1×, 2×, 4× and 8×, on the actions ReplaySpeed1 to ReplaySpeed5 (keys 1 to 5).
constexpr float kReplaySpeeds[] = {0.5f, 1.0f, 2.0f, 4.0f, 8.0f};
constexpr int kFirstSpeedAction = static_cast<int>(GameAction::ReplaySpeed1);
static_assert(static_cast<int>(GameAction::ReplaySpeed5) - kFirstSpeedAction + 1 == std::size(kReplaySpeeds),
              "one action for each speed");
constexpr double kSeekSeconds = 10.0;
// A turn plays at most this much wall time's worth of the round, and spends at most this much wall time playing
// it, so that the window keeps answering on a slow machine, and over ticks denser than any machine plays in real
// time (a file may hold millions in a second).
constexpr double kLongestReplayTurnSeconds = 0.25;

}  // namespace

bool TuTFormArea::SaveReplay(const wxString& path) const
{
    if (m_watched != nullptr) {
        return WriteReplayFile(path, *m_watched);
    }
    return m_recorder.HasRound() && WriteReplayFile(path, m_recorder.Recording());
}

SceneDigest TuTFormArea::GetSceneDigest(const GameParameters& params)
{
    if (!m_modelsDigestRead) {
        m_modelsDigest = ModelsDigest(m_scenePath);
        m_modelsDigestRead = true;
    }
    return SceneDigest{TuningDigest(params), m_modelsDigest};
}

wxString TuTFormArea::WatchReplay(const wxString& path, const GameParameters& params)
{
    auto replay = std::make_unique<ReplayRecording>();
    const ReplayReadResult read = ReadReplayFile(path, GetSceneDigest(params), *replay);
    if (read.problem != ReplayFileProblem::None) {
        return DescribeReplayProblem(read);
    }
    if (m_sceneLoaded == 0 || m_round.Ships().empty()) {
        return "The scene is not loaded: a replay cannot be shown.";
    }
    auto player = std::make_unique<ReplayPlayer>(*replay, m_round);
    if (!player->Restart()) {
        return DescribeReplayProblem(
            ReplayReadResult{ReplayFileProblem::Damaged, kReplayFormatVersion, "its first keyframe cannot be loaded"});
    }
    // Watching takes the round over: what was being recorded stays as far as it got.
    m_recorder.Stop();
    m_watched = std::move(replay);
    m_player = std::move(player);
    m_replaySpeed = 1;
    m_replayTarget = m_player->Seconds();
    m_replaySeeking = false;
    m_replayCutShortAt.reset();
    SetPaused(false);
    *m_running = 1;
    m_roundClock->Restart();
    m_renderClock.Restart();
    m_cameraShip = std::min(m_cameraShip, static_cast<int>(m_round.ShipCount()) - 1);
    SetCursor(wxCursor(wxCURSOR_ARROW));
    wxWakeUpIdle();
    ShowReplayOnStatusLine();
    Refresh(false);
    return {};
}

void TuTFormArea::StopWatching()
{
    if (!IsWatching()) {
        return;
    }
    m_player.reset();
    m_replaySeeking = false;
    SetPaused(false);
    *m_running = 0;
    *m_controlMode = kControlModeReal;
    SetCursor(wxCursor(wxCURSOR_ARROW));
    ShowReplayOnStatusLine();
    Refresh(false);
}

float TuTFormArea::GetReplaySpeed() const { return kReplaySpeeds[m_replaySpeed]; }

void TuTFormArea::AdvanceReplay(double wallSeconds)
{
    // The replay's clock runs with the wall's, from where the last turn was to go: a recorded tick longer than a
    // turn is not played once more at each turn. A player who cannot keep up watches in slow motion, rather
    // than ever further behind.
    if (!m_replaySeeking) {
        const double turn = std::min(wallSeconds, kLongestReplayTurnSeconds) * GetReplaySpeed();
        m_replayTarget = std::min(m_replayTarget, m_player->Seconds()) + turn;
    }
    PlayReplayTowardsTarget();
    PassOnSounds();
    if (IsWatching() && (m_player->IsAtEnd() || *m_running == 0)) {
        // A round that ends shows its score box; a recording saved mid-round stops short of it.
        if (*m_running != 0) {
            m_replayCutShortAt = std::min(m_player->Seconds(), m_player->Length());
        }
        StopWatching();
    }
}

void TuTFormArea::SeekReplay(double seconds)
{
    m_player->StartSeek(seconds);
    m_replayTarget = seconds;
    m_replaySeeking = true;
    PlayReplayTowardsTarget();
    wxWakeUpIdle();
}

bool TuTFormArea::PlayReplayTowardsTarget()
{
    // Frames that are not drawn move the ships on OpenGL's stack, as the recorded frames did.
    const ReplayFrameShare frame = [this](float dt) { SimulateFrameWithoutDrawing(dt); };
    const auto onOver = [this] { EndRound(); };
    const bool drifting = m_player->IsDrifting();
    const float drift = m_player->LastDrift();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLongestReplayTurnSeconds);
    const auto playing = [this] {
        return IsWatching() && *m_running != 0 && !m_player->IsAtEnd() && m_player->Seconds() < m_replayTarget;
    };
    while (playing() && std::chrono::steady_clock::now() < deadline) {
        m_player->Next(frame, onOver);
    }
    m_replaySeeking = m_replaySeeking && playing();
    if (IsWatching() && (drifting != m_player->IsDrifting() || drift != m_player->LastDrift())) {
        ShowReplayOnStatusLine();
    }
    return m_replaySeeking;
}

bool TuTFormArea::PressReplayAction(GameAction action)
{
    if (!IsWatching()) {
        return false;
    }
    const int speed = static_cast<int>(action) - kFirstSpeedAction;
    if (speed >= 0 && speed < static_cast<int>(std::size(kReplaySpeeds))) {
        m_replaySpeed = speed;
    } else if (action == GameAction::ReplayBack) {
        SeekReplay(std::max(m_player->Seconds() - kSeekSeconds, 0.0));
    } else if (action == GameAction::ReplayForward) {
        SeekReplay(m_player->Seconds() + kSeekSeconds);
    } else if (action == GameAction::ReplayStart) {
        SeekReplay(0.0);
    } else {
        return false;
    }
    Refresh(false);
    return true;
}

void TuTFormArea::ShowReplayOnStatusLine()
{
    auto* frame = wxDynamicCast(GetParent(), wxFrame);
    if (frame == nullptr || frame->GetStatusBar() == nullptr) {
        return;
    }
    wxString text;
    if (m_replayCutShortAt) {
        text = wxString::Format("The replay ends at %s, before its round does: it was saved mid-round, without scores",
                                FormatClock(*m_replayCutShortAt));
    } else if (IsWatching() && m_player->IsDrifting()) {
        text = "Replay drifted from the recorded fight; the next keyframe brings it back";
    } else if (IsWatching() && m_player->LastDrift() > 0.0f) {
        text = wxString::Format("Replay drifted by %.3g units and was brought back to the recorded fight",
                                m_player->LastDrift());
    } else if (IsWatching() && !m_player->HasCheckpoints()) {
        text = "This replay holds no checkpoint: nothing it plays can be checked";
    }
    frame->SetStatusText(text);
}
