// looped_music.cpp -- the whole file, in the mixer's format, played round and round on the music channel
#include "app/looped_music.h"

#include "app/audio_mixer.h"

#include <SDL_mixer.h>

namespace {

constexpr int kForever = -1;

}  // namespace

LoopedMusic::LoopedMusic(AudioMixer& mixer, const wxString& wavPath)
{
    auto loop = std::make_unique<MixerChunk>(mixer, ReadForMixer(wavPath));
    if (loop->Get() != nullptr) {
        m_loop = std::move(loop);
    }
}

LoopedMusic::~LoopedMusic() = default;

void LoopedMusic::SetVolume(int volume)
{
    if (m_loop) {
        m_loop->SetVolume(volume);
    }
}

bool LoopedMusic::Play()
{
    if (!m_loop) {
        return false;
    }
    Mix_PlayChannel(AudioMixer::kMusicChannel, m_loop->Get(), kForever);
    return true;
}
