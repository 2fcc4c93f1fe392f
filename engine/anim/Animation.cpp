/*
 * Turns the configured clip references into a list of named play states and moves those states
 * forward step by step. Awake builds the list, and playing, fading and stopping only change flags,
 * weights and times in it. Advance then does the timed work: it moves each enabled state, collects
 * the events it passed, and rewinds states that faded out or ended. Enabling registers the
 * component with the world's AnimationSystem, and disabling removes it and rewinds every state.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

namespace engine {

std::string Animation::ClipName(std::string_view assetName) {
    std::size_t slash = assetName.rfind('/');
    return std::string(slash == std::string_view::npos ? assetName : assetName.substr(slash + 1));
}

void Animation::Rewind(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.m_fadeSpeed = 0;
    // Lets the next run's first step include events at its starting time; Advance clears the flag
    // after one step.
    s.m_entered = true;
}

void Animation::Awake() {
    // Only Awake resizes this list, so pointers from GetState stay valid until it runs again.
    m_states.clear();
    auto add = [&](const AssetRef<AnimationClip>& ref) {
        // The first clip with a given short name wins: after "a/Hit", a reference to "b/Hit" is
        // skipped. This also drops the default clip when it is listed again among the clips.
        if (ref.Empty() || GetState(ClipName(ref.name))) {
            return;
        }
        AnimationState s;
        s.name = ClipName(ref.name);
        s.clip = ref.Get();
        m_states.push_back(std::move(s));
    };
    add(m_defaultClip);
    for (const auto& ref : m_clips) {
        add(ref);
    }
    m_defaultName = m_defaultClip.Empty() ? std::string() : ClipName(m_defaultClip.name);
}

void Animation::OnEnable() {
    AnimationSystem::Of(GetWorld()).Add(*this);
    if (m_playAutomatically && !m_defaultName.empty()) {
        Play();
    }
}

void Animation::OnDisable() {
    AnimationSystem::Of(GetWorld()).Remove(*this);
    Stop();
}

AnimationState* Animation::GetState(std::string_view name) {
    for (AnimationState& s : m_states) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
    for (const AnimationState& s : m_states) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

bool Animation::Play() {
    return !m_defaultName.empty() && Play(m_defaultName);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (!target) {
        GetWorld().Log().Warning("Animation on '" + GetGameObject().Name() + "': no clip '" + std::string(name) + "'");
        return false;
    }
    for (AnimationState& s : m_states) {
        if (&s != target) {
            Rewind(s);
        }
    }
    // A target already running keeps its time, so repeated calls don't restart it; one that was
    // fading out jumps back to full weight.
    if (!target->enabled) {
        target->time = 0;
        target->m_entered = true;
    }
    target->enabled = true;
    target->weight = 1;
    target->m_fadeSpeed = 0;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    if (fadeLength <= 0) {
        Play(name);
        return;
    }
    AnimationState* target = GetState(name);
    if (!target) {
        GetWorld().Log().Warning("Animation on '" + GetGameObject().Name() + "': no clip '" + std::string(name) + "'");
        return;
    }
    for (AnimationState& s : m_states) {
        if (!s.enabled && &s != target) {
            continue;
        }
        if (&s == target && !s.enabled) {
            s.time = 0;
            s.weight = 0;
            s.m_entered = true;
            s.enabled = true;
        }
        s.m_fadeTarget = &s == target ? 1.f : 0.f;
        // The speed is for a full 0 to 1 change: with a length of 0.5 it is 2 per second, so a
        // clip at weight 0.5 is gone after 0.25 seconds.
        s.m_fadeSpeed = 1 / fadeLength;
    }
}

void Animation::Stop() {
    for (AnimationState& s : m_states) {
        Rewind(s);
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        Rewind(*s);
    }
}

bool Animation::IsPlaying() const {
    for (const AnimationState& s : m_states) {
        if (s.enabled) {
            return true;
        }
    }
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = GetState(name);
    return s && s->enabled;
}

void Animation::Advance(float deltaTime) {
    // Events are copied and sent only after the loop, so a receiver that calls Play or Stop
    // doesn't change states in mid-iteration. The cap is shared by all states in the step.
    std::vector<FiredEvent> events;
    for (AnimationState& s : m_states) {
        if (!s.enabled) {
            continue;
        }
        float before = s.time;
        s.time += deltaTime * s.speed;
        bool loops = s.Loops();
        if (s.clip) {
            for (const AnimationEvent* e : s.clip->EventsBetween(before, s.time, loops, s.m_entered)) {
                if (events.size() < AnimationClip::kMaxEventsPerStep) {
                    events.push_back({e->Function, e->Int});
                }
            }
        }
        s.m_entered = false;
        if (s.m_fadeSpeed > 0) {
            s.weight = Mathf::MoveTowards(s.weight, s.m_fadeTarget, s.m_fadeSpeed * deltaTime);
            if (s.weight == s.m_fadeTarget) {
                s.m_fadeSpeed = 0;
                if (s.m_fadeTarget == 0) {
                    // A finished fade-out ends the clip even if it loops.
                    Rewind(s);
                    continue;
                }
            }
        }
        // Playing backwards ends at 0 instead of at the length. A state without a clip has length
        // 0, so played forwards under the default wrap mode it ends on its first step.
        bool ended = s.speed >= 0 ? s.time >= s.Length() : s.time <= 0;
        if (!loops && s.wrapMode != WrapMode::ClampForever && ended) {
            Rewind(s);
        }
    }
    SendAnimationEvents(*this, events, [this](const std::string& f) {
        // One warning per component, whichever event lacks a receiver first.
        if (m_warnedNoReceiver) {
            return;
        }
        m_warnedNoReceiver = true;
        GetWorld().Log().Warning("Animation on '" + GetGameObject().Name() + "': the animation event '" + f +
                                 "' has no receiver");
    });
}

ENGINE_REGISTER_COMPONENT(engine::Animation, "Animation", 0);

}  // namespace engine
