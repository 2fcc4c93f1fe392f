#pragma once
// Image effects of a camera, as state: each is a component on the camera's object, switched by its enabled
// flag and set by the few values below. The windowed renderer draws them; headless, tests read them.
//
// Scene types and fields:
//   ColorGrading   "LookupTexture" (the grading's look-up texture name), "Intensity"
//   MotionBlur     "Amount"
//   PostProcessor  "Bloom", "BloomIntensity", "ChromaticAberration", "Vignette", "VignetteIntensity"
//   NightVision    "Tint", "Gain"
//   HeatVision     "Intensity"
//   ScanEffect     "Speed", "Range"
//   GlitchEffect   "Intensity"
//   Exposure       "Value" (exposure compensation, stops)
#include <string>

#include "engine/core/Component.h"
#include "engine/tools/Color.h"

namespace engine {

// An effect with one strength, 0..1.
class IntensityEffect : public Component {
public:
    float Intensity() const { return m_intensity; }
    void SetIntensity(float v) { m_intensity = Mathf::Clamp01(v); }
    template <class V>
    void Fields(V& v) {
        v("Intensity", m_intensity);
    }

private:
    float m_intensity = 1;
};

class ColorGrading : public IntensityEffect {
public:
    const std::string& LookupTexture() const { return m_lookup; }
    void SetLookupTexture(std::string texture) { m_lookup = std::move(texture); }
    template <class V>
    void Fields(V& v) {
        IntensityEffect::Fields(v);
        v("LookupTexture", m_lookup);
    }

private:
    std::string m_lookup;
};

class MotionBlur : public Component {
public:
    float Amount() const { return m_amount; }
    void SetAmount(float v) { m_amount = Mathf::Clamp01(v); }
    template <class V>
    void Fields(V& v) {
        v("Amount", m_amount);
    }

private:
    float m_amount = 0.5f;
};

// One pass with three switches of its own.
class PostProcessor : public Component {
public:
    bool Bloom() const { return m_bloom; }
    void SetBloom(bool on) { m_bloom = on; }
    float BloomIntensity() const { return m_bloomIntensity; }
    void SetBloomIntensity(float v) { m_bloomIntensity = v < 0 ? 0 : v; }
    bool ChromaticAberration() const { return m_chromatic; }
    void SetChromaticAberration(bool on) { m_chromatic = on; }
    bool Vignette() const { return m_vignette; }
    void SetVignette(bool on) { m_vignette = on; }
    float VignetteIntensity() const { return m_vignetteIntensity; }
    void SetVignetteIntensity(float v) { m_vignetteIntensity = Mathf::Clamp01(v); }
    template <class V>
    void Fields(V& v) {
        v("Bloom", m_bloom);
        v("BloomIntensity", m_bloomIntensity);
        v("ChromaticAberration", m_chromatic);
        v("Vignette", m_vignette);
        v("VignetteIntensity", m_vignetteIntensity);
    }

private:
    bool m_bloom = false;
    float m_bloomIntensity = 1;
    bool m_chromatic = false;
    bool m_vignette = false;
    float m_vignetteIntensity = 0.3f;
};

class NightVision : public Component {
public:
    Color Tint() const { return m_tint; }
    void SetTint(Color c) { m_tint = c; }
    float Gain() const { return m_gain; }
    void SetGain(float v) { m_gain = v < 0 ? 0 : v; }
    template <class V>
    void Fields(V& v) {
        v("Tint", m_tint);
        v("Gain", m_gain);
    }

private:
    Color m_tint{0.2f, 1, 0.2f, 1};
    float m_gain = 2;
};

class HeatVision : public IntensityEffect {};

class ScanEffect : public Component {
public:
    float Speed() const { return m_speed; }
    void SetSpeed(float v) { m_speed = v; }
    float Range() const { return m_range; }
    void SetRange(float v) { m_range = v; }
    template <class V>
    void Fields(V& v) {
        v("Speed", m_speed);
        v("Range", m_range);
    }

private:
    float m_speed = 10;
    float m_range = 50;
};

class GlitchEffect : public IntensityEffect {};

class Exposure : public Component {
public:
    float Value() const { return m_value; }
    void SetValue(float stops) { m_value = stops; }
    template <class V>
    void Fields(V& v) {
        v("Value", m_value);
    }

private:
    float m_value = 0;
};

}  // namespace engine
