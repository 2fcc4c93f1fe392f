#pragma once
// The armed bomb's red lights and beep: the lights swell and fade once per cycle and the manager's beep plays at
// the end of each; from half the detonation time on, the cycle shortens toward 0.1 s as the bomb runs down.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

namespace game {

class BombDefuseManager;

class BombActiveEffect : public engine::Component {
public:
    float SequenceRate = 2;  // seconds per cycle while more than half the time is left
    float MaxIntensity = 4;
    std::vector<engine::Ref<engine::Light>> RedLight;
    engine::Ref<BombDefuseManager> m_BombDefuse;

    template <class V>
    void Fields(V& v) {
        v("SequenceRate", SequenceRate);
        v("MaxIntensity", MaxIntensity);
        v("RedLight", RedLight);
        v("m_BombDefuse", m_BombDefuse);
    }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float d = 0;  // the cycle, 0..1
};

}  // namespace game
