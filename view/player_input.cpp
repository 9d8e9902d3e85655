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
    if (!PressToggleKey(event.GetKeyCode())) {
        PressKey(event.GetKeyCode());
    }
    event.Skip();
}

// Letting go acts also while paused, so that no control stays held across the pause.
void TuTFormArea::OnKeyUp(wxKeyEvent& event)
{
    ReleaseToggleKey(event.GetKeyCode());
    ReleaseKey(event.GetKeyCode());
    event.Skip();
}

// A key let go in another window (a box that came up while it was held) sends its key-up there.
void TuTFormArea::OnKillFocus(wxFocusEvent& event)
{
    m_heldToggleKey = 0;
    event.Skip();
}

void TuTFormArea::OnLeftDown(wxMouseEvent& event)
{
    if (MouseFliesPlayer() && !m_paused) {
        m_round.Ships()[0]->SetTrigger(1);
    }
    event.Skip();
}

void TuTFormArea::OnLeftUp(wxMouseEvent& event)
{
    if (MouseFliesPlayer()) {
        m_round.Ships()[0]->SetTrigger(0);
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

void TuTFormArea::PressKey(int keyCode)
{
    if (PressReplayKey(keyCode)) {
        return;
    }
    // What the camera or the gun mode changes shows at once, also while paused or between rounds, when no
    // tick asks for a frame.
    switch (keyCode) {
    case 'C':
        NextCamera();
        Refresh(false);
        return;
    case 'X':
        m_cameraShip = 0;
        Refresh(false);
        return;
    default:
        break;
    }
    // The camera keys work while paused and while a replay is watched; nothing else flies or fires then.
    if (m_round.Ships().empty() || m_paused || IsWatching()) {
        return;
    }
    Ship& player = *m_round.Ships()[0];
    switch (keyCode) {
    case WXK_UP:
        HoldControl(player, kPitch, kArrowInput);
        break;
    case WXK_DOWN:
        HoldControl(player, kPitch, -kArrowInput);
        break;
    case WXK_LEFT:
        HoldControl(player, kYaw, kArrowInput);
        break;
    case WXK_RIGHT:
        HoldControl(player, kYaw, -kArrowInput);
        break;
    case 'W':
        HoldControl(player, kThrust, m_fullThrottle);
        break;
    case 'S':
        HoldControl(player, kThrust, 0.5f * m_fullThrottle);
        break;
    case 'Q':
        player.SetGunMode(player.GetGunMode() + 1);
        Refresh(false);
        break;
    default:
        break;
    }
}

void TuTFormArea::ReleaseKey(int keyCode)
{
    if (m_round.Ships().empty() || IsWatching()) {
        return;
    }
    Ship& player = *m_round.Ships()[0];
    switch (keyCode) {
    case WXK_UP:
    case WXK_DOWN:
        ReleaseControl(player, kPitch);
        break;
    case WXK_LEFT:
    case WXK_RIGHT:
        ReleaseControl(player, kYaw);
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
