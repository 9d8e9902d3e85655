// sound_handoff.cpp -- the tick's sounds go to the effects as the camera ship hears them, then the log starts anew
#include "view/tu_t_form_area.h"

void TuTFormArea::PassOnSounds()
{
    const Matrix4f& listener = m_round.Ships()[m_cameraShip]->GetMatrix();
    if (m_soundEffects != nullptr) {
        m_soundEffects->Play(m_soundEvents, listener, m_cameraShip);
    }
    m_soundEvents.Clear(SoundListener{m_cameraShip, Position(listener)});
}
