#pragma once
// Components that give their own object back to a pool a fixed time after it is switched on; the wait starts
// again each time the object is enabled and stops when it is disabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CustomPoolManager;
class MatchReferences;

// Back to the object-pool facility.
class PoolAfter : public engine::Component {
public:
    float seconds = 0;

    template <class V>
    void Fields(V& v) {
        v("seconds", seconds);
    }

private:
    void OnEnable() override;
    engine::Routine ReturnAfter();
};

// Back to the match's free-list pool of its name, through the reference hub.
class CustomPoolAfter : public engine::Component {
public:
    float seconds = 0;
    engine::Ref<MatchReferences> m_MatchRef;

    template <class V>
    void Fields(V& v) {
        v("seconds", seconds);
        v("m_MatchRef", m_MatchRef);
    }
    template <class M>
    static void Methods(M& m) {
        m("Count", &CustomPoolAfter::Count);
    }

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Count();
};

// Back to the rigid-body ring of its object's name.
class RigidBodyPooler : public engine::Component {
public:
    float Seconds = 0;
    engine::Ref<engine::Rigidbody> m_Rigid;
    engine::Ref<CustomPoolManager> m_Pooler;

    template <class V>
    void Fields(V& v) {
        v("Seconds", Seconds);
        v("m_Rigid", m_Rigid);
        v("m_Pooler", m_Pooler);
    }

private:
    void OnEnable() override;
    engine::Routine ReturnAfter();
};

}  // namespace game
