#pragma once
// The match's object pools, filled in the map scene: ring pools of rigid bodies (shell casings), handed out in
// turn, and free-list pools of local objects (hands rig, smoke, level-up effect) that grow up to a limit.
//
//     CustomPoolManager::Instance()->SpawnNetworkPool("Smoke", position, rotation);
//     CustomPoolManager::Instance()->DespawnObject(*smoke);           // back to the pool of its name
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/files/TemplateRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/RingPool.h"

namespace game {

class CustomPoolManager;
class vx_Blast;
class vx_DamageArea;
class vx_Grenade;

// A ring pool of ready-made components of one kind under one name.
template <class T>
struct PoolRingObject {
    std::string Name;
    RingPool<T> m_Current;

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        m_Current.Fields(v);
    }
};
using PoolExplosionObject = PoolRingObject<vx_Blast>;
using PoolGrenadeObject = PoolRingObject<vx_Grenade>;
using PoolDamageAreaObject = PoolRingObject<vx_DamageArea>;

// A ring pool of rigid bodies under one name.
struct PoolRigidBodyObject {
    std::string Name;
    RingPool<engine::Rigidbody> m_CurrentRigidBody;

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        m_CurrentRigidBody.Fields(v);
    }
};

// A free-list pool: instances of one template, made lazily up to a limit; every object of it carries m_Name.
struct PoolObject {
    std::string m_Name;
    engine::TemplateRef m_Template;
    std::int32_t MaxInstanceCount = 1;
    bool ReUseInstance = false;  // at the limit, a spawn takes the oldest object still in use
    std::vector<engine::Ref<engine::GameObject>> AllPoolList;  // in order of making
    std::vector<engine::Ref<engine::GameObject>> NotInUse;     // the free list
    std::vector<engine::Ref<engine::GameObject>> InUse;        // oldest first
    engine::Ref<CustomPoolManager> m_Manager;

    template <class V>
    void Fields(V& v) {
        v("m_Name", m_Name);
        v("m_Template", m_Template);
        v("MaxInstanceCount", MaxInstanceCount);
        v("ReUseInstance", ReUseInstance);
        v("m_Manager", m_Manager);
    }

    engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation);
    void Despawn(engine::GameObject& object);
};

class CustomPoolManager : public engine::Component {
public:
    std::vector<PoolObject> NetworkPool;
    engine::Ref<engine::Transform> PoolingRoot;  // parent of every idle free-list object
    std::vector<PoolExplosionObject> ExplosionPooled;
    std::vector<PoolGrenadeObject> GrenadePooled;
    std::vector<PoolDamageAreaObject> DamageAreaPooled;
    std::vector<PoolRigidBodyObject> RigidBodyPool;

    template <class V>
    void Fields(V& v) {
        v("NetworkPool", NetworkPool);
        v("PoolingRoot", PoolingRoot);
        v("ExplosionPooled", ExplosionPooled);
        v("GrenadePooled", GrenadePooled);
        v("DamageAreaPooled", DamageAreaPooled);
        v("RigidBodyPool", RigidBodyPool);
    }

    // The manager made last in this world.
    static CustomPoolManager* Instance();

    // The next body of the named ring, placed with its velocity zeroed before it is switched on again; null when
    // no ring has that name.
    engine::Rigidbody* SpawnRigidBodyPool(std::string_view objname, const engine::Vector3& Pos,
                                          const engine::Quaternion& rot);
    // The next blast of the named ring, placed; `setup` runs on it while it is off, so it starts with what the
    // caller gave it. Null when no ring has that name.
    vx_Blast* SpawnExplosionPool(std::string_view objname, const engine::Vector3& Pos, const engine::Quaternion& rot,
                                 const std::function<void(vx_Blast&)>& setup = {});
    // The next projectile of the named ring, placed; null when no ring has that name.
    vx_Grenade* SpawnGrenadePool(std::string_view objname, const engine::Vector3& Pos, const engine::Quaternion& rot);
    // The next damage zone of the named ring, placed; `setup` runs on it while it is off. Null for no such ring.
    vx_DamageArea* SpawnDamageAreaPool(std::string_view objname, const engine::Vector3& Pos,
                                       const engine::Quaternion& rot,
                                       const std::function<void(vx_DamageArea&)>& setup = {});
    // An object of the named free-list pool, placed and switched on; null when no pool has the name or the pool
    // is at its limit without reuse.
    engine::GameObject* SpawnNetworkPool(std::string_view objname, const engine::Vector3& Pos,
                                         const engine::Quaternion& rot);
    // Back to the named ring: moved to the origin and switched off; a body the ring does not hold keeps the new
    // pose and stays on.
    void DespawnObject(std::string_view objname, engine::Rigidbody& item);
    void DespawnObject(std::string_view objname, vx_Blast& item);
    void DespawnObject(std::string_view objname, vx_Grenade& item);
    void DespawnObject(std::string_view objname, vx_DamageArea& item);
    // Back to the free-list pool of its name; switched off in place when no pool has that name. A second return
    // of the same object does not free it twice.
    void DespawnObject(engine::GameObject& object);

private:
    void Awake() override;
};

}  // namespace game
