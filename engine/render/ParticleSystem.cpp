/*
 * Derives playback from the world's frame time instead of advancing it each frame. Pause and
 * SetSimulationSpeed bank the seconds simulated so far in m_elapsedBefore, and Elapsed adds the
 * time since m_since to them. A play without looping that has run out therefore still has
 * State::Playing, and IsPlaying tells it apart by its elapsed time.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Registration.h"
#include "engine/core/World.h"

namespace engine {

double ParticleSystem::Now() const {
    return GetWorld().Clock().FrameTime();
}

double ParticleSystem::Elapsed() const {
    if (m_state == State::Playing) {
        // With 2 seconds banked, m_since 10, now 13 and speed 0.5, this gives 2 + 3 * 0.5 = 3.5.
        return m_elapsedBefore + (Now() - m_since) * m_speed;
    }
    if (m_state == State::Paused) {
        return m_elapsedBefore;
    }
    return 0;
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& act) {
    if (!withChildren) {
        act(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>()) {
        act(*p);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // The state alone is not enough: a play that ran out is still marked Playing and must be
        // able to restart.
        if (p.m_state == State::Playing && p.IsPlaying()) {
            return;
        }
        if (p.m_state != State::Paused) {
            p.m_elapsedBefore = 0;  // a new play starts from the beginning
        }
        p.m_since = p.Now();
        p.m_fadeUntil = -1;
        p.m_state = State::Playing;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.m_state != State::Playing) {
            return;
        }
        // Read before the state changes, since Elapsed leaves out the running part once paused.
        p.m_elapsedBefore = p.Elapsed();
        p.m_state = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& p) {
        if (p.m_state == State::Stopped) {
            if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
                p.m_fadeUntil = -1;
            }
            return;
        }
        // Also read before the state changes, because IsEmitting is false once stopped.
        bool emitting = p.IsEmitting() || p.m_state == State::Paused;
        p.m_state = State::Stopped;
        p.m_elapsedBefore = 0;
        // Lifetime is in simulated seconds: 5 at speed 2, stopped at time 20, fades until 22.5.
        // The speed check also prevents division by zero.
        p.m_fadeUntil = behavior == ParticleSystemStopBehavior::StopEmitting && emitting && p.m_speed > 0
                            ? p.Now() + p.m_startLifetime / p.m_speed
                            : -1;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.m_fadeUntil = -1; });
}

bool ParticleSystem::IsPlaying() const {
    return m_state == State::Playing && (m_loop || Elapsed() < m_duration + m_startLifetime);
}

bool ParticleSystem::IsEmitting() const {
    return m_state == State::Playing && (m_loop || Elapsed() < m_duration);
}

bool ParticleSystem::IsAlive() const {
    return IsPlaying() || m_state == State::Paused || (m_fadeUntil >= 0 && Now() < m_fadeUntil);
}

float ParticleSystem::Time() const {
    if (m_state == State::Stopped || m_duration <= 0) {
        return 0;
    }
    double t = Elapsed();
    // With duration 5 and 12 seconds elapsed, a looping system reads 2 and a single play reads 5.
    return static_cast<float>(m_loop ? std::fmod(t, static_cast<double>(m_duration)) : std::min<double>(t, m_duration));
}

void ParticleSystem::SetSimulationSpeed(float speed) {
    if (m_state == State::Playing) {
        // Banks past time at the old speed; otherwise the new speed would rescale seconds already
        // played.
        m_elapsedBefore = Elapsed();
        m_since = Now();
    }
    m_speed = speed < 0 ? 0 : speed;
}

void ParticleSystem::OnEnable() {
    if (m_playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

ENGINE_REGISTER_COMPONENT(engine::ParticleSystem, "ParticleSystem", 0);

}  // namespace engine
