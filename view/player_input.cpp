// player_input.cpp -- keys and mouse become ship 0's inputs, trigger and gun mode, and the camera choice
#include "view/tu_t_form_area.h"


namespace {

constexpr float kArrowInput = 380.0f;
constexpr float kPointerInputScale = 10000.0f;  // input per view width (yaw) or height (pitch) of pointer offset

void HoldControl(Ship& ship, int axis, float input)
{
    ship.SetInput(axis, input);
    ship.SelectDamping(axis, 0);
}

void ReleaseControl(Ship& ship, int axis)
{
    ship.SetInput(axis, 0.0f);
    ship.SelectDamping(axis, 1);
}

}  // namespace

// Every key goes on to the toolkit, so that the main window's accelerators work while the view has the focus.
void TuTFormArea::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const std::optional<GameAction> action = m_keyBindings.ForKey(code, event.GetModifiers());
    // The switches act once per press, not on the key's auto-repeat.
    if (action && IsSwitch(*action)) {
        if (code != m_heldToggleKey) {
            m_heldToggleKey = code;
            PressAction(*action);
        }
    } else if (action) {
        PressAction(*action);
    }
    event.Skip();
}

// Letting go acts also while paused, so that no control stays held across the pause.
void TuTFormArea::OnKeyUp(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == m_heldToggleKey) {
        m_heldToggleKey = 0;
    }
    for (const ActionRow& row : kActionTable) {
        if (m_keyBindings.HasKeyCode(row.action, code)) {
            ReleaseAction(row.action);
        }
    }
    event.Skip();
}

// A key let go in another window (a box that came up while it was held) sends its key-up there.
void TuTFormArea::OnKillFocus(wxFocusEvent& event)
{
    m_heldToggleKey = 0;
    event.Skip();
}

void TuTFormArea::OnMouseDown(wxMouseEvent& event)
{
    if (const std::optional<GameAction> action = m_keyBindings.ForMouse(event.GetButton())) {
        PressAction(*action);
    }
    event.Skip();
}

void TuTFormArea::OnMouseUp(wxMouseEvent& event)
{
    if (const std::optional<GameAction> action = m_keyBindings.ForMouse(event.GetButton())) {
        ReleaseAction(*action);
    }
    event.Skip();
}

void TuTFormArea::OnMouseMotion(wxMouseEvent& event)
{
    if (MouseFliesPlayer() && !m_paused) {
        SteerByPointer(event.GetX(), event.GetY());
    }
    event.Skip();
}

bool TuTFormArea::IsSwitch(GameAction action)
{
    return action == GameAction::Pause || action == GameAction::Hud || action == GameAction::Mute;
}

void TuTFormArea::PressAction(GameAction action)
{
    if (PressReplayAction(action)) {
        return;
    }
    // What the camera or the gun mode changes shows at once, also while paused or between rounds, when no
    // tick asks for a frame. The camera and the switches work while paused and while a replay is watched.
    switch (action) {
    case GameAction::NextCamera:
        NextCamera();
        Refresh(false);
        return;
    case GameAction::OwnCamera:
        m_cameraShip = 0;
        Refresh(false);
        return;
    case GameAction::Pause:
        SetPaused(!m_paused);
        return;
    case GameAction::Hud:
        ShowHud(!m_hudShown);
        return;
    case GameAction::Mute:
        ToggleMute();
        return;
    case GameAction::Fire:
        // Firing belongs to the mouse's control, whatever button or key fires.
        if (MouseFliesPlayer() && !m_paused) {
            m_round.Ships()[0]->SetTrigger(1);
        }
        return;
    default:
        break;
    }
    if (m_round.Ships().empty() || m_paused || IsWatching()) {
        return;
    }
    Ship& player = *m_round.Ships()[0];
    switch (action) {
    case GameAction::PitchUp:
        HoldControl(player, kPitch, kArrowInput);
        break;
    case GameAction::PitchDown:
        HoldControl(player, kPitch, -kArrowInput);
        break;
    case GameAction::TurnLeft:
        HoldControl(player, kYaw, kArrowInput);
        break;
    case GameAction::TurnRight:
        HoldControl(player, kYaw, -kArrowInput);
        break;
    case GameAction::FullSpeed:
        HoldControl(player, kThrust, m_fullThrottle);
        break;
    case GameAction::HalfSpeed:
        HoldControl(player, kThrust, 0.5f * m_fullThrottle);
        break;
    case GameAction::NextGunMode:
        player.SetGunMode(player.GetGunMode() + 1);
        Refresh(false);
        break;
    default:
        break;
    }
}

// Only steering and firing are held; letting go of another action does nothing.
void TuTFormArea::ReleaseAction(GameAction action)
{
    if (action == GameAction::Fire) {
        if (MouseFliesPlayer()) {
            m_round.Ships()[0]->SetTrigger(0);
        }
        return;
    }
    if (m_round.Ships().empty() || IsWatching()) {
        return;
    }
    switch (action) {
    case GameAction::PitchUp:
    case GameAction::PitchDown:
        ReleaseControl(*m_round.Ships()[0], kPitch);
        break;
    case GameAction::TurnLeft:
    case GameAction::TurnRight:
        ReleaseControl(*m_round.Ships()[0], kYaw);
        break;
    default:
        break;
    }
}

void TuTFormArea::HoldStick(int axis, float deflection)
{
    if (m_round.Ships().empty() || IsWatching()) {
        return;
    }
    // Full deflection steers as an arrow key does; like the pointer, the stick keeps the steering timeout off.
    Ship& player = *m_round.Ships()[0];
    HoldControl(player, axis, FeltInput(m_steeringFeel, axis, deflection * kArrowInput));
    player.RestartSteerTimeout();
}

void TuTFormArea::ReleaseStick(int axis)
{
    if (!m_round.Ships().empty() && !IsWatching()) {
        ReleaseControl(*m_round.Ships()[0], axis);
    }
}

void TuTFormArea::NextCamera()
{
    // Wraps at the last ship taking part, or at once when the camera is on a ship beyond it.
    if (m_cameraShip >= static_cast<int>(m_round.ShipCount()) - 1) {
        m_cameraShip = 0;
    } else {
        ++m_cameraShip;
    }
}

bool TuTFormArea::MouseFliesPlayer() const
{
    return m_round.PlayerKind() == kHumanFliesShip0 && *m_controlMode == kControlModeMouse &&
           !m_round.Ships().empty() && !IsWatching();
}

void TuTFormArea::SteerByPointer(int x, int y)
{
    const wxSize size = GetClientSize();
    const int width = size.x;
    const int height = size.y;
    if (width <= 0 || height <= 0) {
        return;
    }
    // Left of the centre turns left, above it raises the nose.
    const wxPoint centre = PointerCentre();
    const int dx = centre.x - x;
    const int dy = centre.y - y;
    Ship& player = *m_round.Ships()[0];
    if (dx != 0) {
        HoldControl(player, kYaw, FeltInput(m_steeringFeel, kYaw, dx * kPointerInputScale / width));
    }
    if (dy != 0) {
        HoldControl(player, kPitch, FeltInput(m_steeringFeel, kPitch, dy * kPointerInputScale / height));
    }
    if (dx != 0 || dy != 0) {
        player.RestartSteerTimeout();
        // Each motion event then carries only the movement since the previous one.
        WarpPointer(centre.x, centre.y);
    }
}

wxPoint TuTFormArea::PointerCentre() const
{
    // Logical pixels, as the pointer's events and WarpPointer have them, so that steering feels the same at
    // any scale of the desktop.
    const wxSize size = GetClientSize();
    return wxPoint(size.x / 2, size.y / 2);
}
