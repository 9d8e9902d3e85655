// game_pads.cpp -- the pads' devices come and go with SDL's device events; their controls are read as they stand
#include "app/game_pads.h"

#include "app/sdl_subsystem.h"
#include "view/pad_mapping.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kAxisFull = 32767.0f;
constexpr float kDeadZone = 0.25f;        // of full deflection: a stick at rest never steers
constexpr Sint16 kAxisPressed = 16384;  // half of full deflection, for an axis used as a button
constexpr int kEventBatch = 16;

// 0 inside the dead zone, rising from there to 1 at the stop.
float Deflection(Sint16 raw)
{
    const float value = std::max(-1.0f, raw / kAxisFull);  // -32768 lies one step beyond the stop
    const float size = std::fabs(value);
    if (size <= kDeadZone) {
        return 0.0f;
    }
    return std::copysign((size - kDeadZone) / (1.0f - kDeadZone), value);
}

// Turns SDL's downward and rightward axis into the game's nose up or turn left; the largest deflection
// wins, so that a pad at rest does not hold back another one in use.
void Steer(PadState& state, int axis, Sint16 raw)
{
    const float deflection = -Deflection(raw);
    if (std::fabs(deflection) > std::fabs(state.steer[axis])) {
        state.steer[axis] = deflection;
    }
}

bool IsHeld(SDL_GameController* controller, const PadControl& control)
{
    switch (control.kind) {
    case PadControl::kButton:
        return SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(control.index)) != 0;
    case PadControl::kAxisNegative:
        return SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(control.index)) <
               -kAxisPressed;
    case PadControl::kAxisPositive:
        return SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(control.index)) >
               kAxisPressed;
    }
    return false;
}

void ReadController(SDL_GameController* controller, PadState& state)
{
    for (int axis = 0; axis < 2; ++axis) {
        Steer(state, axis, SDL_GameControllerGetAxis(controller, kControllerStick[axis]));
    }
    state.fire = state.fire || IsHeld(controller, kPadFireAxis);
    for (std::size_t row = 0; row < std::size(kPadAxisKeys); ++row) {
        if (IsHeld(controller, kPadAxisKeys[row].control)) {
            state.keys |= 1u << row;
        }
    }
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
        if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)) != 0) {
            state.buttons |= 1u << button;
        }
    }
}

// Only the controls the joystick has: SDL would note an error for each missing one.
void ReadJoystick(SDL_Joystick* joystick, PadState& state)
{
    for (int axis = 0; axis < 2; ++axis) {
        if (kJoystickStick[axis] < SDL_JoystickNumAxes(joystick)) {
            Steer(state, axis, SDL_JoystickGetAxis(joystick, kJoystickStick[axis]));
        }
    }
    if (kJoystickFireButton < SDL_JoystickNumButtons(joystick)) {
        state.fire = state.fire || SDL_JoystickGetButton(joystick, kJoystickFireButton) != 0;
    }
}

}  // namespace

GamePads::GamePads()
{
    m_started = StartSdlSubsystem(SDL_INIT_GAMECONTROLLER);
    if (m_started) {
        OpenNewDevices();
    }
}

GamePads::~GamePads()
{
    if (!m_started) {
        return;
    }
    while (!m_pads.empty()) {
        Close(m_pads.back().id);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

PadState GamePads::Poll()
{
    PadState state;
    if (!m_started) {
        return state;
    }
    SDL_JoystickUpdate();  // reads the devices and notices those plugged in or out
    TakeDeviceEvents();
    for (const Pad& pad : m_pads) {
        if (pad.controller != nullptr) {
            ReadController(pad.controller, state);
        } else {
            ReadJoystick(pad.joystick, state);
        }
    }
    return state;
}

// Every joystick and controller event leaves SDL's queue here, so that it never fills; the controls are read
// as they stand, so only plugging and unplugging matter.
void GamePads::TakeDeviceEvents()
{
    SDL_Event events[kEventBatch];
    int count;
    while ((count = SDL_PeepEvents(events, kEventBatch, SDL_GETEVENT, SDL_JOYAXISMOTION,
                                   SDL_CONTROLLERSENSORUPDATE)) > 0) {
        for (int i = 0; i < count; ++i) {
            if (events[i].type == SDL_JOYDEVICEADDED) {
                OpenNewDevices();
            } else if (events[i].type == SDL_JOYDEVICEREMOVED) {
                Close(events[i].jdevice.which);
            }
        }
    }
}

// By instance rather than by the event's device index, which an unplugging in between may have shifted.
void GamePads::OpenNewDevices()
{
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        const bool open = std::any_of(m_pads.begin(), m_pads.end(), [id](const Pad& pad) { return pad.id == id; });
        if (id < 0 || open) {
            continue;
        }
        Pad pad{nullptr, nullptr, id};
        if (SDL_IsGameController(index)) {
            pad.controller = SDL_GameControllerOpen(index);
            pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
        } else {
            pad.joystick = SDL_JoystickOpen(index);
        }
        if (pad.joystick != nullptr) {
            m_pads.push_back(pad);
        }
    }
}

void GamePads::Close(SDL_JoystickID id)
{
    const auto pad = std::find_if(m_pads.begin(), m_pads.end(), [id](const Pad& p) { return p.id == id; });
    if (pad == m_pads.end()) {
        return;
    }
    if (pad->controller != nullptr) {
        SDL_GameControllerClose(pad->controller);
    } else {
        SDL_JoystickClose(pad->joystick);
    }
    m_pads.erase(pad);
}
