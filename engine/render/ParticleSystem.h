#pragma once
// A particle system as state: playing, paused or stopped, and its time. It emits for "Duration" seconds of
// scaled time (for ever with "Loop") and is alive until its last particle, "StartLifetime" later, is gone.
// Play, Pause and Stop act on the systems of the child objects too unless told otherwise. A system plays when
// its object is enabled ("PlayOnAwake") and stops and clears when it is disabled.
//
// Scene fields: "Duration", "Loop", "PlayOnAwake", "StartLifetime", "SimulationSpeed".
#include "engine/core/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);

    // Playing: started and not paused, with particles still alive (or still emitting).
    bool IsPlaying() const;
    bool IsPaused() const { return m_state == State::Paused; }
    bool IsStopped() const { return !IsPlaying() && !IsPaused(); }
    bool IsEmitting() const;
    // Particles are still around (playing, paused, or fading after a stop that did not clear).
    bool IsAlive() const;
    // Seconds since it started, looping within Duration.
    float Time() const;

    float Duration() const { return m_duration; }
    float StartLifetime() const { return m_startLifetime; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float SimulationSpeed() const { return m_speed; }
    void SetSimulationSpeed(float speed);

    template <class V>
    void Fields(V& v) {
        v("Duration", m_duration);
        v("Loop", m_loop);
        v("PlayOnAwake", m_playOnAwake);
        v("StartLifetime", m_startLifetime);
        v("SimulationSpeed", m_speed);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEach(bool withChildren, F&& act);
    // Simulated seconds of the running (or paused) play.
    double Elapsed() const;
    double Now() const;

    float m_duration = 5;
    bool m_loop = true;
    bool m_playOnAwake = true;
    float m_startLifetime = 5;
    float m_speed = 1;

    State m_state = State::Stopped;
    double m_elapsedBefore = 0;  // simulated seconds up to m_since
    double m_since = 0;          // world time of the last start or resume
    double m_fadeUntil = -1;     // world time until which the particles of a stop without clearing live
};

}  // namespace engine
