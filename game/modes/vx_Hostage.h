#pragma once
// The hostage of hostage rescue, whose trigger is its reach, and its hit boxes (HostageBodyPart). Bleeding runs on
// every client; only the master turns zero health into a state change.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/GameModeMessage.h"
#include "game/core/ObjectiveModes.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class Animator;
}

namespace game {

class CustomCulling;
class HostageRescueManager;
class vx_Hud;

class vx_Hostage : public vx_NetworkHelper {
public:
    static constexpr float kFullHealth = 100;
    static constexpr float kBleedDamage = 15;
    static constexpr float kBleedSeconds = 3;

    HostageState m_Status = HostageState::Dropped;
    float HostageHealth = kFullHealth;
    engine::Ref<vx_Hud> m_Icon;
    engine::Ref<engine::Animator> m_Anim;  // integer "State", floats "Vertical" and "Horizontal"
    engine::Ref<CustomCulling> CullingManager;
    engine::Ref<HostageRescueManager> Manager;
    bool IsBusy = false;   // somebody holds an interaction
    std::string m_Killer;  // held responsible: the injurer, then the last damager
    engine::Vector3 velocity;
    float vertical = 0;
    engine::Vector3 lastPosition;

    template <class V>
    void Fields(V& v) {
        v("m_Icon", m_Icon);
        v("m_Anim", m_Anim);
        v("CullingManager", CullingManager);
        v("Manager", Manager);
    }
    template <class M>
    static void Methods(M& m) {
        m("Bleeding", &vx_Hostage::Bleeding);
    }

    // Damage from `from` (a nickname), on every client.
    void ApplyDamage(float damage, const std::string& from);
    void StartBleeding();
    void StopBleeding();
    // Health full, nobody busy, nobody held responsible, bleeding stopped.
    void Stop();
    void Reset();
    void SetAnimState(std::int32_t state);

private:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Bleeding();
};

class HostageBodyPart : public HostageHitBox {
public:
    bool IsHead = false;
    engine::Ref<HostageRescueManager> m_Manager;

    template <class V>
    void Fields(V& v) {
        v("IsHead", IsHead);
        v("m_Manager", m_Manager);
    }

    // A bullet of the local player: 100 on the head, the weapon's damage elsewhere; nothing on a dead hostage.
    void OnHit(float damage) override;
};

}  // namespace game
