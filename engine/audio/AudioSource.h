#pragma once
// A sound source as state. Headless it plays nothing aloud but keeps exact time: a clip plays for its length
// divided by the pitch, in unscaled time (a time scale does not slow sounds), and every play, one-shot, pause
// and stop is recorded in the world's AudioSystem. A source plays its clip when enabled ("PlayOnAwake"), stops
// when disabled, and cannot be played while disabled.
//
// Scene fields: "Clip" (an AudioClip asset), "Volume", "Pitch", "Loop", "PlayOnAwake", "Mute", "SpatialBlend"
// (0 flat, 1 fully positional), "MinDistance", "MaxDistance", "Rolloff" (Logarithmic, Linear).
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/files/AssetRef.h"

namespace engine {

enum class AudioRolloff { Logarithmic, Linear };

constexpr std::array<std::pair<AudioRolloff, std::string_view>, 2> EnumNames(AudioRolloff) {
    return {{{AudioRolloff::Logarithmic, "Logarithmic"}, {AudioRolloff::Linear, "Linear"}}};
}

class AudioSource : public Component {
public:
    const AssetRef<AudioClip>& Clip() const { return m_clip; }
    void SetClip(AssetRef<AudioClip> clip);
    // Length of the clip in seconds; 0 without a clip that loads.
    float ClipLength() const;

    void Play();
    void PlayOneShot(const AssetRef<AudioClip>& clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    // The clip, or a one-shot, is sounding now.
    bool IsPlaying() const;
    // Seconds into the clip (within the loop for a looping clip); 0 when stopped.
    float Time() const;

    float Volume() const { return m_volume; }
    void SetVolume(float v) { m_volume = Mathf::Clamp01(v); }
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool Mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }
    float SpatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend) { m_spatialBlend = Mathf::Clamp01(blend); }
    float MinDistance() const { return m_minDistance; }
    void SetMinDistance(float d) { m_minDistance = d > 0 ? d : 0.01f; }
    float MaxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float d) { m_maxDistance = d; }
    AudioRolloff Rolloff() const { return m_rolloff; }
    void SetRolloff(AudioRolloff r) { m_rolloff = r; }

    // How loud it is heard: volume, mute and the listener's volume, and for its positional part the distance to
    // the world's enabled AudioListener (none: the positional part is not heard).
    float AudibleVolume() const;
    float Attenuation(float distance) const;

    // What this source played, oldest first.
    std::vector<PlayedSound> History() const;

    template <class V>
    void Fields(V& v) {
        v("Clip", m_clip);
        v("Volume", m_volume);
        v("Pitch", m_pitch);
        v("Loop", m_loop);
        v("PlayOnAwake", m_playOnAwake);
        v("Mute", m_mute);
        v("SpatialBlend", m_spatialBlend);
        v("MinDistance", m_minDistance);
        v("MaxDistance", m_maxDistance);
        v("Rolloff", m_rolloff);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    double Now() const;
    // Only an enabled source on an active object plays (logged otherwise).
    bool CanPlay() const;
    // Seconds of the clip played so far, unwrapped.
    double Played() const;
    void Record(SoundEvent event, const std::string& clip, float volume);

    AssetRef<AudioClip> m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_mute = false;
    float m_spatialBlend = 0;
    float m_minDistance = 1;
    float m_maxDistance = 500;
    AudioRolloff m_rolloff = AudioRolloff::Logarithmic;

    std::uint64_t m_id = 0;
    enum class State { Stopped, Playing, Paused } m_state = State::Stopped;
    double m_playedBefore = 0;  // clip seconds up to m_since
    double m_since = 0;         // unscaled time of the last start, resume or pitch change
    std::vector<double> m_oneShotsEnd;
};

}  // namespace engine
