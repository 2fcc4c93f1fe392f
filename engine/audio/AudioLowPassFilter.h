#pragma once
// A low-pass filter on the sound heard through its object (a camera's listener, a source), as state: switched
// by its enabled flag. Scene fields: "CutoffFrequency" (Hz, 10 to 22000), "Resonance" (1 to 10).
#include "engine/core/Component.h"

namespace engine {

class AudioLowPassFilter : public Component {
public:
    float CutoffFrequency() const { return m_cutoff; }
    void SetCutoffFrequency(float hz) { m_cutoff = Mathf::Clamp(hz, 10.f, 22000.f); }
    float Resonance() const { return m_resonance; }
    void SetResonance(float q) { m_resonance = Mathf::Clamp(q, 1.f, 10.f); }

    template <class V>
    void Fields(V& v) {
        v("CutoffFrequency", m_cutoff);
        v("Resonance", m_resonance);
    }

private:
    float m_cutoff = 5000;
    float m_resonance = 1;
};

}  // namespace engine
