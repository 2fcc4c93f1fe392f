/*
 * Appends sound records, dropping the oldest once kMaxRecords are held.
 */
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSystem::Record(PlayedSound sound) {
    if (m_played.size() >= kMaxRecords) {
        m_played.pop_front();
    }
    m_played.push_back(std::move(sound));
}

}  // namespace engine
