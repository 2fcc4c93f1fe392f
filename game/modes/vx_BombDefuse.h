#pragma once
// One bomb site of bomb defuse with its plant zone (BombTrigger), and the trigger on the device (DefuserTrigger).
// The local player's collider carries the tag "Player"; other players' colliders do not wake the triggers.
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/core/vx_NetworkHelper.h"

namespace game {

class BombDefuseManager;
class vx_Hud;

class vx_BombDefuse : public vx_NetworkHelper {
public:
    std::int32_t ID = 0;                         // the index in the manager's AllBomb
    engine::Ref<engine::GameObject> BombObject;  // the armed bomb at the site
    engine::Ref<vx_Hud> m_HUD;
    engine::Ref<BombDefuseManager> m_Manager;
    bool IsVisibleSent = false;     // spotted this round
    bool isBusy = false;            // somebody holds a plant or defuse here
    bool IsDesactive = false;       // off: the bomb is planted at the other site
    std::int32_t m_BusyActor = -1;  // who made it busy: the hold ends with that player's leave

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("BombObject", BombObject);
        v("m_HUD", m_HUD);
        v("m_Manager", m_Manager);
    }
    template <class M>
    static void Methods(M& m) {
        m("OnVisibleTarget", &vx_BombDefuse::OnVisibleTarget);
    }

    // The local camera sighted the site (its culling's event): once per round.
    void OnVisibleTarget();
    // Message 3: the site spotted by `sender`'s team.
    void OnVisible(const relay::Player& sender);
    void Reset();

private:
    void Awake() override;
};

class BombTrigger : public engine::Component {
public:
    engine::Ref<vx_BombDefuse> m_BombDefuse;

    template <class V>
    void Fields(V& v) {
        v("m_BombDefuse", m_BombDefuse);
    }

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

class DefuserTrigger : public engine::Component {
public:
    engine::Ref<BombDefuseManager> m_Manager;

    template <class V>
    void Fields(V& v) {
        v("m_Manager", m_Manager);
    }

private:
    void OnTriggerEnter(engine::Collider& other) override;
    // Walking away from the planted device ends a Delta player's defuse.
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
