#pragma once
// A volume outside the battle zone: the local player who walks in is warned with a countdown and dies when it
// runs out; leaving in time cancels it. The warning is the hub's kill-zone panel, when the hub has one.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/vx_NetworkHelper.h"

namespace game {

class vx_UIReferences;

class vx_DeathZone : public vx_NetworkHelper {
public:
    std::int32_t TimeToDeath = 5;
    bool mOn = false;
    engine::Ref<vx_UIReferences> UI;
    std::int32_t CountDown = 5;

    template <class V>
    void Fields(V& v) {
        v("TimeToDeath", TimeToDeath);
    }
    template <class M>
    static void Methods(M& m) {
        m("regressive", &vx_DeathZone::regressive);
    }

    void regressive();
    // "RETURN TO THE BATTLE ZONE!" over the seconds left, two digits.
    static std::string WarningText(std::int32_t seconds);

private:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void ShowWarning(bool shown);
    void Stop();
};

}  // namespace game
