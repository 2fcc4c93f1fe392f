/*
 * Turns a list of running shakes into one pose offset per frame. Shake and ShakeOnce go through
 * Start, which records the shake and appends it to the running list; LateUpdate then advances each
 * entry's fade and noise position, sums the offsets and writes rest pose plus sum to the
 * transform. Since the pose is rebuilt from the rest fields, offsets do not pile up in the
 * transform from frame to frame.
 */
#include "engine/render/CameraShake.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"

namespace engine {

const std::vector<ShakePreset>& CameraShake::BuiltInPresets() {
    static const std::vector<ShakePreset> presets = {
        {"Explosion", 5, 10, 0, 1.5f, {0.25f, 0.25f, 0.25f}, {4, 1, 1}},
        {"Bump", 2.5f, 4, 0.1f, 0.75f, {0.15f, 0.15f, 0.15f}, {1, 1, 1}},
        {"Earthquake", 0.6f, 3.5f, 2, 10, {0.25f, 0.25f, 0.25f}, {1, 1, 4}},
        {"Vibration", 0.4f, 20, 2, 2, {0, 0.15f, 0}, {1.25f, 0, 4}},
        {"HandheldCamera", 1, 0.25f, 5, 10, {0, 0, 0}, {1, 0.5f, 0.5f}},
    };
    return presets;
}

ShakePreset CameraShake::Preset(std::string_view name) {
    for (const ShakePreset& p : BuiltInPresets()) {
        if (p.Name == name) {
            return p;
        }
    }
    // An unknown name is no error: the result has the struct's default shape but keeps the
    // requested name, which Shake then writes to the history.
    ShakePreset gentle;
    gentle.Name = std::string(name);
    return gentle;
}

ShakePreset CameraShake::FindPreset(std::string_view name) const {
    for (const ShakePreset& p : m_presets) {
        if (p.Name == name) {
            return p;
        }
    }
    return Preset(name);
}

void CameraShake::Start(const ShakePreset& shape, std::string name) {
    // Both lists stay bounded by dropping their oldest entry before adding: the 257th start
    // removes the first record.
    if (m_history.size() >= kMaxHistory) {
        m_history.erase(m_history.begin());
    }
    m_history.push_back({std::move(name), GetWorld().Clock().FrameTime(), shape.Magnitude});
    if (m_shakes.size() >= kMaxRunning) {
        m_shakes.erase(m_shakes.begin());
    }
    Running r;
    r.shape = shape;
    // A random starting point makes shakes of the same shape read different stretches of noise, so
    // they do not move in step.
    r.seed = GetWorld().Rng().Range(-100.f, 100.f);
    r.tick = r.seed;
    // LateUpdate sets fadeOutTime only when a fade-in ends, so a shake without one needs it set
    // here.
    if (shape.FadeIn <= 0) {
        r.fade = 1;
        r.fadingIn = false;
        r.fadeOutTime = shape.FadeOut;
    }
    m_shakes.push_back(r);
}

void CameraShake::Shake(const ShakePreset& preset) {
    Start(preset, preset.Name);
}

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
    ShakePreset shape;
    shape.Name = "ShakeOnce";
    shape.Magnitude = magnitude;
    shape.Roughness = roughness;
    shape.FadeIn = fadeIn;
    shape.FadeOut = fadeOut;
    Start(shape, "ShakeOnce");
}

void CameraShake::StopAll(float fadeOut) {
    if (fadeOut <= 0) {
        // The transform is left as it is; m_wasShaking makes the next LateUpdate write the rest
        // pose.
        m_shakes.clear();
        return;
    }
    for (Running& r : m_shakes) {
        r.fadingIn = false;
        r.shape.FadeOut = fadeOut;
        // Scaling by the current fade avoids a jump in strength: at fade 0.5 with fadeOut 2, 1
        // second is left, and LateUpdate continues from 1 / 2 = 0.5.
        r.fadeOutTime = fadeOut * r.fade;
    }
}

void CameraShake::LateUpdate() {
    float dt = static_cast<float>(GetWorld().Clock().DeltaTime());
    m_positionOffset = {};
    m_rotationOffset = {};
    for (Running& r : m_shakes) {
        if (r.fadingIn) {
            r.fade = r.shape.FadeIn > 0 ? r.fade + dt / r.shape.FadeIn : 1;
            if (r.fade >= 1) {
                r.fade = 1;
                r.fadingIn = false;
                r.fadeOutTime = r.shape.FadeOut;
            }
        } else {
            r.fadeOutTime -= dt;
            r.fade = r.shape.FadeOut > 0 ? Mathf::Max(0.f, r.fadeOutTime / r.shape.FadeOut) : 0;
        }
        r.tick += dt * r.shape.Roughness;
        // Noise in -1..1 on three axes, scaled by the strength of the moment.
        Vector3 noise((Mathf::PerlinNoise(r.tick, 0) - 0.5f) * 2, (Mathf::PerlinNoise(0, r.tick) - 0.5f) * 2,
                      (Mathf::PerlinNoise(r.tick, r.tick) - 0.5f) * 2);
        Vector3 amount = noise * (r.shape.Magnitude * r.fade);
        m_positionOffset += Vector3::Scale(amount, r.shape.PositionInfluence);
        m_rotationOffset += Vector3::Scale(amount, r.shape.RotationInfluence);
    }
    // A shake at fade 0 added nothing to this frame's sums, so removing it after the loop changes
    // no offset.
    std::erase_if(m_shakes, [](const Running& r) { return !r.fadingIn && r.fade <= 0; });
    // At rest the object is left alone; the frame after the last shake puts it back at its rest pose.
    bool shaking = !m_shakes.empty();
    if (!shaking && !m_wasShaking) {
        return;
    }
    m_wasShaking = shaking;
    Transform& t = GetTransform();
    t.SetLocalPosition(m_restPosition + m_positionOffset);
    t.SetLocalRotation(Quaternion::Euler(m_restRotation + m_rotationOffset));
}

void CameraShake::OnDisable() {
    m_shakes.clear();
    m_positionOffset = m_rotationOffset = {};
    GetTransform().SetLocalPosition(m_restPosition);
    GetTransform().SetLocalRotation(Quaternion::Euler(m_restRotation));
}

ENGINE_REGISTER_COMPONENT(engine::CameraShake, "CameraShake", 1000);

}  // namespace engine
