#pragma once
// Shakes its own object (put it between a camera and its parent): each shake moves and turns the object by
// smooth noise whose strength rises over the fade-in and dies over the fade-out. Shakes add up and end at the
// rest pose. Runs on scaled time, as a LateUpdate late among the frame's
// components acts (execution order 1000); while nothing shakes the object is left alone. Every shake started is
// recorded with its start time.
//
//     shake->Shake(CameraShake::Preset("Explosion"));
//     shake->ShakeOnce(2.5f, 4, 0.1f, 0.75f);
//
// Scene fields: "Presets" (shapes of its own, added to or replacing the built-in ones by name), "RestPosition",
// "RestRotation" (local, Euler degrees).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct ShakePreset {
    std::string Name;
    float Magnitude = 1;  // strength at full fade
    float Roughness = 1;  // how fast the noise changes
    float FadeIn = 0.1f;  // seconds
    float FadeOut = 1;    // seconds
    Vector3 PositionInfluence{0.25f, 0.25f, 0.25f};
    Vector3 RotationInfluence{1, 1, 1};

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("Magnitude", Magnitude);
        v("Roughness", Roughness);
        v("FadeIn", FadeIn);
        v("FadeOut", FadeOut);
        v("PositionInfluence", PositionInfluence);
        v("RotationInfluence", RotationInfluence);
    }
};

struct PlayedShake {
    std::string name;  // preset name, or "ShakeOnce"
    double time = 0;   // scaled world time when it started
    float magnitude = 0;
};

class CameraShake : public Component {
public:
    // The built-in shapes: "Explosion", "Bump", "Earthquake", "Vibration", "HandheldCamera".
    static const std::vector<ShakePreset>& BuiltInPresets();
    // A built-in shape by name; a gentle default for an unknown name.
    static ShakePreset Preset(std::string_view name);
    // This shaker's shape by name: its own presets first, then the built-in ones.
    ShakePreset FindPreset(std::string_view name) const;

    void Shake(const ShakePreset& preset);
    void Shake(std::string_view presetName) { Shake(FindPreset(presetName)); }
    void ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut);
    // Every running shake fades out over `fadeOut` seconds (0: at once).
    void StopAll(float fadeOut = 0);

    int ActiveShakes() const { return static_cast<int>(m_shakes.size()); }
    const std::vector<PlayedShake>& History() const { return m_history; }
    Vector3 CurrentPositionOffset() const { return m_positionOffset; }
    Vector3 CurrentRotationOffset() const { return m_rotationOffset; }

    template <class V>
    void Fields(V& v) {
        v("Presets", m_presets);
        v("RestPosition", m_restPosition);
        v("RestRotation", m_restRotation);
    }

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Running {
        ShakePreset shape;
        float seed = 0;
        float tick = 0;
        float fade = 0;         // 0..1
        float fadeOutTime = 0;  // seconds left of a fade-out, when fading out
        bool fadingIn = true;
    };
    void Start(const ShakePreset& shape, std::string name);

    static constexpr std::size_t kMaxHistory = 256;
    static constexpr std::size_t kMaxRunning = 64;
    std::vector<ShakePreset> m_presets;
    Vector3 m_restPosition;
    Vector3 m_restRotation;
    std::vector<Running> m_shakes;
    std::vector<PlayedShake> m_history;
    Vector3 m_positionOffset, m_rotationOffset;
    bool m_wasShaking = false;
};

}  // namespace engine
