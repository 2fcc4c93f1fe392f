/*
 * Keeps the playback time of a clip by arithmetic on the world's unscaled clock, with no update
 * per frame. Clip progress is m_playedBefore plus the stretch since m_since, scaled by the pitch;
 * Play, Pause, UnPause and SetPitch move these two values. One-shots are kept apart as a list of
 * end times. Record passes the events on to the world's AudioSystem, from which History picks
 * those with this source's id, given in Awake.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Gives 0 both for an empty reference and for a clip that does not load, so callers need one test
// for nothing to play. They open a World::Scope on the source's world first.
float LengthOf(const AssetRef<AudioClip>& clip) {
    if (clip.Empty()) {
        return 0;
    }
    auto loaded = clip.Get();
    return loaded ? loaded->Length() : 0;
}
}  // namespace

void AudioSource::Awake() {
    m_id = GetWorld().Static<AudioSystem>().NextSourceId();
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && !m_clip.Empty()) {
        Play();
    }
}

void AudioSource::OnDisable() {
    if (IsPlaying() || m_state == State::Paused) {
        Stop();
    }
}

double AudioSource::Now() const {
    return GetWorld().Clock().UnscaledTime();
}

double AudioSource::Played() const {
    if (m_state == State::Playing) {
        // With 1 s played before and 3 s since at pitch 2, this gives 1 + 3 * 2 = 7 clip seconds.
        // A negative pitch also counts forward.
        return m_playedBefore + (Now() - m_since) * std::fabs(m_pitch);
    }
    if (m_state == State::Paused) {
        return m_playedBefore;
    }
    return 0;
}

float AudioSource::ClipLength() const {
    World::Scope scope(GetWorld());
    return LengthOf(m_clip);
}

void AudioSource::SetClip(AssetRef<AudioClip> clip) {
    if (m_state != State::Stopped) {
        Stop();
    }
    m_clip = std::move(clip);
}

void AudioSource::Record(SoundEvent event, const std::string& clip, float volume) {
    PlayedSound s;
    s.time = Now();
    s.source = m_id;
    s.object = GetGameObject().Name();
    s.clip = clip;
    s.event = event;
    s.volume = volume;
    s.pitch = m_pitch;
    s.loop = m_loop && event == SoundEvent::Play;
    GetWorld().Static<AudioSystem>().Record(std::move(s));
}

bool AudioSource::CanPlay() const {
    if (IsActiveAndEnabled()) {
        return true;
    }
    GetWorld().Log().Warning("AudioSource on '" + GetGameObject().Name() + "' is disabled and cannot play");
    return false;
}

void AudioSource::Play() {
    World::Scope scope(GetWorld());
    if (!CanPlay()) {
        return;
    }
    if (LengthOf(m_clip) <= 0) {
        GetWorld().Log().Warning("AudioSource on '" + GetGameObject().Name() + "' has no clip to play");
        return;
    }
    // A play restarts the clip from its beginning.
    m_state = State::Playing;
    m_playedBefore = 0;
    m_since = Now();
    Record(SoundEvent::Play, m_clip.name, m_volume);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& clip, float volumeScale) {
    World::Scope scope(GetWorld());
    if (!CanPlay()) {
        return;
    }
    float length = LengthOf(clip);
    if (length <= 0) {
        GetWorld().Log().Warning("AudioSource on '" + GetGameObject().Name() + "': no one-shot clip to play");
        return;
    }
    double now = Now();
    // Ended one-shots are dropped only here and in Stop, so the list may hold past end times;
    // IsPlaying compares each with the clock.
    std::erase_if(m_oneShotsEnd, [now](double end) { return end <= now; });
    if (m_pitch != 0) {
        // The end is fixed with the pitch of this moment: a 3 s clip at pitch 2 ends in 1.5 s,
        // whatever SetPitch does later.
        m_oneShotsEnd.push_back(now + length / std::fabs(m_pitch));
    }
    Record(SoundEvent::OneShot, clip.name, m_volume * volumeScale);
}

void AudioSource::Stop() {
    // Has to be read before the state and the one-shots are cleared, or no Stop would be recorded.
    bool sounding = IsPlaying() || m_state == State::Paused;
    m_state = State::Stopped;
    m_playedBefore = 0;
    m_oneShotsEnd.clear();
    if (sounding) {
        Record(SoundEvent::Stop, m_clip.name, m_volume);
    }
}

void AudioSource::Pause() {
    // A clip that ran out keeps the state Playing, as nothing resets it at its end, so IsPlaying
    // is asked as well.
    if (m_state != State::Playing || !IsPlaying()) {
        return;
    }
    // Must come before the state change: once Paused, Played returns m_playedBefore alone and the
    // running stretch would be lost.
    m_playedBefore = Played();
    m_state = State::Paused;
    Record(SoundEvent::Pause, m_clip.name, m_volume);
}

void AudioSource::UnPause() {
    if (m_state != State::Paused) {
        return;
    }
    m_state = State::Playing;
    // Restarting the stretch here leaves the paused time out of the count.
    m_since = Now();
    Record(SoundEvent::UnPause, m_clip.name, m_volume);
}

void AudioSource::SetPitch(float pitch) {
    if (m_state == State::Playing) {
        // Banks the time so far at the old pitch; otherwise the new pitch would apply to the whole
        // stretch.
        m_playedBefore = Played();
        m_since = Now();
    }
    m_pitch = pitch;
}

bool AudioSource::IsPlaying() const {
    double now = Now();
    for (double end : m_oneShotsEnd) {
        if (end > now) {
            return true;
        }
    }
    if (m_state != State::Playing) {
        return false;
    }
    if (m_loop) {
        return true;
    }
    World::Scope scope(GetWorld());
    return Played() < LengthOf(m_clip);
}

float AudioSource::Time() const {
    if (m_state == State::Stopped) {
        return 0;
    }
    World::Scope scope(GetWorld());
    double length = LengthOf(m_clip);
    if (length <= 0) {
        return 0;
    }
    double played = Played();
    return static_cast<float>(m_loop ? std::fmod(played, length) : std::min(played, length));
}

float AudioSource::Attenuation(float distance) const {
    if (distance <= m_minDistance) {
        return 1;
    }
    if (distance >= m_maxDistance && m_rolloff == AudioRolloff::Linear) {
        return 0;
    }
    if (m_rolloff == AudioRolloff::Linear) {
        // The tests above leave only distances between the two limits, so the divisor is positive.
        // With limits 1 and 5, distance 3 gives 0.5.
        return Mathf::Clamp01(1 - (distance - m_minDistance) / (m_maxDistance - m_minDistance));
    }
    // Falls as the inverse of distance: a minimum of 1 heard from 4 gives 0.25. Past m_maxDistance
    // the level stays constant instead of reaching 0.
    return m_minDistance / std::min(distance, m_maxDistance);
}

float AudioSource::AudibleVolume() const {
    if (m_mute || !IsPlaying()) {
        return 0;
    }
    const AudioSystem& audio = GetWorld().Static<AudioSystem>();
    if (audio.ListenerPaused()) {
        return 0;
    }
    float positional = 0;
    if (const AudioListener* listener = AudioListener::Active(GetWorld())) {
        positional = Attenuation(Vector3::Distance(listener->GetTransform().Position(), GetTransform().Position()));
    }
    // A blend of 0.25 with a positional part of 0.5 gives a factor of 0.75 + 0.125 = 0.875.
    return m_volume * audio.ListenerVolume() * ((1 - m_spatialBlend) + m_spatialBlend * positional);
}

std::vector<PlayedSound> AudioSource::History() const {
    std::vector<PlayedSound> out;
    for (const PlayedSound& s : GetWorld().Static<AudioSystem>().Played()) {
        if (s.source == m_id) {
            out.push_back(s);
        }
    }
    return out;
}

ENGINE_REGISTER_COMPONENT(engine::AudioSource, "AudioSource", 0);

}  // namespace engine
