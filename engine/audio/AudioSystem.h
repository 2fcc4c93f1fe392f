#pragma once
// The audio of one world (world.Static<AudioSystem>()): the listener's master volume and pause, and the record
// of what played, when (unscaled seconds) and how loud. The windowed client plays from it; tests read it.
#include <cstdint>
#include <deque>
#include <string>

namespace engine {

enum class SoundEvent { Play, OneShot, Stop, Pause, UnPause };

struct PlayedSound {
    double time = 0;           // unscaled world time
    std::uint64_t source = 0;  // the AudioSource's id
    std::string object;        // the source's object name
    std::string clip;          // the clip's asset name
    SoundEvent event = SoundEvent::Play;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

class AudioSystem {
public:
    static constexpr std::size_t kMaxRecords = 4096;

    float ListenerVolume() const { return m_volume; }
    void SetListenerVolume(float volume) { m_volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
    bool ListenerPaused() const { return m_paused; }
    void SetListenerPaused(bool paused) { m_paused = paused; }

    // The most recent records, oldest first.
    const std::deque<PlayedSound>& Played() const { return m_played; }
    void Record(PlayedSound sound);
    std::uint64_t NextSourceId() { return ++m_lastSource; }

private:
    float m_volume = 1;
    bool m_paused = false;
    std::deque<PlayedSound> m_played;
    std::uint64_t m_lastSource = 0;
};

}  // namespace engine
