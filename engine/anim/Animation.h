#pragma once
// A simple clip player: plays its clips by name (the last part of the clip's asset name, "animation/OnHit"
// plays as "OnHit"), one at a time or cross-fading, each with its own speed and time; fires the clips' events
// like the Animator does. A clip that does not loop stops at its end and rewinds; advanced on scaled time by
// the world's AnimationSystem after the frame's Update callbacks.
//
// Scene fields: "Clip" (the default clip), "Clips", "PlayAutomatically" (play the default clip when enabled).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/files/AssetRef.h"

namespace engine {

enum class WrapMode { Default, Once, Loop, ClampForever };

constexpr std::array<std::pair<WrapMode, std::string_view>, 4> EnumNames(WrapMode) {
    return {{{WrapMode::Default, "Default"},
             {WrapMode::Once, "Once"},
             {WrapMode::Loop, "Loop"},
             {WrapMode::ClampForever, "ClampForever"}}};
}

// One clip of a player, with its own play state.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    float time = 0;  // seconds, unwrapped
    float weight = 0;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;

    float Length() const { return clip ? clip->Length() : 0; }
    float NormalizedTime() const { return Length() > 0 ? time / Length() : 0; }
    bool Loops() const { return wrapMode == WrapMode::Loop || (wrapMode == WrapMode::Default && clip && clip->Loop()); }

private:
    friend class Animation;
    float m_fadeTarget = 1, m_fadeSpeed = 0;  // weight per second toward the target; 0 when not fading
    bool m_entered = true;
};

class Animation : public Component {
public:
    // The default clip; false when there is none.
    bool Play();
    // Stops every other clip and plays this one (from the start unless it is playing); false when unknown.
    bool Play(std::string_view name);
    // Fades this clip in and every other out over `fadeLength` seconds.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // A clip's state by name; null when the player has no such clip.
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(m_states.size()); }

    void Advance(float deltaTime);

    template <class V>
    void Fields(V& v) {
        v("Clip", m_defaultClip);
        v("Clips", m_clips);
        v("PlayAutomatically", m_playAutomatically);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::string ClipName(std::string_view assetName);
    static void Rewind(AnimationState& s);

    AssetRef<AnimationClip> m_defaultClip;
    std::vector<AssetRef<AnimationClip>> m_clips;
    bool m_playAutomatically = true;
    std::vector<AnimationState> m_states;
    std::string m_defaultName;
    bool m_warnedNoReceiver = false;
};

}  // namespace engine
