/*
 * Hands out pooled objects by name and takes them back, so that a match reuses instances. Two
 * schemes live side by side: ring pools, where a spawn takes the ring's next item and a return
 * merely parks and switches it off, and free-list pools, which move objects between an idle and an
 * in-use list and make new ones up to a limit. Requests enter through the manager, which searches
 * its pools in order and uses the first one whose name matches. Free-list objects find their way
 * back by their own object name, so that name must stay unchanged while they are out.
 */
#include "game/core/CustomPoolManager.h"

#include <algorithm>

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/files/Instantiate.h"
#include "game/player/vx_DamageArea.h"
#include "game/weapons/vx_Blast.h"
#include "game/weapons/vx_Grenade.h"

namespace game {

namespace {
// Kept per world through World::Static, so two worlds in one process each have their own manager.
struct PoolStatics {
    engine::Ref<CustomPoolManager> Instance;
};

PoolStatics& Statics() {
    return engine::World::Current().Static<PoolStatics>();
}

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

bool Holds(const ObjectList& list, const engine::GameObject* object) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == object; });
}

void RemoveFirst(ObjectList& list, const engine::GameObject* object) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == object; });
    if (it != list.end()) {
        list.erase(it);
    }
}

// The first ring with the name wins, so a duplicate further down is never reached. The result
// points into the vector and dangles once that vector grows or shrinks.
template <class T>
PoolRingObject<T>* FindRing(std::vector<PoolRingObject<T>>& pools, std::string_view name) {
    for (PoolRingObject<T>& pool : pools) {
        if (pool.Name == name) {
            return &pool;
        }
    }
    return nullptr;
}

// Take picks the item and runs the lambda on it. The pose is written before setup, so a caller's
// setup can already read the final position and rotation.
template <class T, class Setup>
T* SpawnFromRing(std::vector<PoolRingObject<T>>& pools, std::string_view name, const engine::Vector3& position,
                 const engine::Quaternion& rotation, Setup&& setup) {
    PoolRingObject<T>* pool = FindRing(pools, name);
    return pool ? pool->m_Current.Take([&](T& item) {
        item.GetTransform().SetPosition(position);
        item.GetTransform().SetRotation(rotation);
        setup(item);
    })
                : nullptr;
}

// Back to the origin and off; an item the ring does not hold keeps its new pose and stays on.
template <class T>
void DespawnToRing(std::vector<PoolRingObject<T>>& pools, std::string_view name, T& item) {
    PoolRingObject<T>* pool = FindRing(pools, name);
    if (!pool) {
        return;
    }
    item.GetTransform().SetPosition(engine::Vector3::zero);
    item.GetTransform().SetRotation(engine::Quaternion::identity);
    // The item is switched off through the ring's own entry, which is why an item from elsewhere
    // is left on.
    if (T* entry = pool->m_Current.Find(&item)) {
        entry->GetGameObject().SetActive(false);
    }
}

// Destroyed objects leave the lists: a pool never hands out an object that is gone.
void Prune(ObjectList& list) {
    std::erase_if(list, [](const auto& entry) { return !entry; });
}
}  // namespace

// Tries three sources in order: an idle object, a new instance, then the oldest one in use if
// reuse is allowed. With MaxInstanceCount 2 and nothing returned, the first two calls instantiate;
// the third gives the first object again when ReUseInstance is set, and null otherwise.
engine::GameObject* PoolObject::Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) {
    // All three lists are pruned before any is consulted. This also gives room back: with a limit
    // of 2 and one of two objects destroyed, AllPoolList shrinks to 1 and the pool may instantiate
    // again.
    Prune(NotInUse);
    Prune(InUse);
    Prune(AllPoolList);
    engine::GameObject* object = nullptr;
    if (!NotInUse.empty()) {
        // Taken from the back, so the object returned last goes out first and erasing costs no
        // shifting.
        object = NotInUse.back().Get();
        NotInUse.pop_back();
        InUse.emplace_back(object);
    } else if (static_cast<std::int32_t>(AllPoolList.size()) < MaxInstanceCount) {
        engine::Transform* root = m_Manager ? m_Manager->PoolingRoot.Get() : nullptr;
        object = engine::Instantiate(m_Template, root);
        // A failed instantiation leaves every list untouched, so a later call can try again.
        if (!object) {
            return nullptr;
        }
        AllPoolList.emplace_back(object);
        InUse.emplace_back(object);
    } else if (ReUseInstance && !InUse.empty()) {
        object = InUse.front().Get();  // stays first: every further reuse takes it again until it comes back
    } else {
        return nullptr;
    }
    // A reused object is still on at this point. Switching it off before the move and on again at
    // the end makes it start afresh at its new pose, as an idle one does.
    object->SetActive(false);
    engine::Transform& t = object->GetTransform();
    t.SetParent(nullptr, true);
    t.SetPosition(position);
    t.SetRotation(rotation);
    // DespawnObject looks the pool up by this name, so an instance must carry the pool's name and
    // not its template's.
    object->SetName(m_Name);
    object->SetActive(true);
    return object;
}

// Only does the list work and parks the object under the pooling root; switching it off is left to
// the caller, which does so beforehand.
void PoolObject::Despawn(engine::GameObject& object) {
    // The check keeps a repeated return from listing the object twice, which would let two later
    // spawns hand out the same instance.
    if (!Holds(NotInUse, &object)) {
        NotInUse.emplace_back(&object);
    }
    RemoveFirst(InUse, &object);
    if (!Holds(AllPoolList, &object)) {
        return;
    }
    engine::Transform& t = object.GetTransform();
    t.SetPosition(engine::Vector3::zero);
    t.SetRotation(engine::Quaternion::identity);
    object.SetName(m_Name);
    t.SetParent(m_Manager ? m_Manager->PoolingRoot.Get() : nullptr, true);
}

void CustomPoolManager::Awake() {
    // A later manager replaces an earlier one, so callers of Instance reach whichever awoke last.
    Statics().Instance = this;
}

CustomPoolManager* CustomPoolManager::Instance() {
    return Statics().Instance.Get();
}

engine::Rigidbody* CustomPoolManager::SpawnRigidBodyPool(std::string_view objname, const engine::Vector3& Pos,
                                                         const engine::Quaternion& rot) {
    for (PoolRigidBodyObject& pool : RigidBodyPool) {
        if (pool.Name == objname) {
            return pool.m_CurrentRigidBody.Take([&](engine::Rigidbody& body) {
                body.GetTransform().SetPosition(Pos);
                body.GetTransform().SetRotation(rot);
                // A body keeps the velocity of its previous use, so without this a reused one
                // would fly on from its new place.
                body.SetVelocity(engine::Vector3::zero);
            });
        }
    }
    return nullptr;
}

vx_Blast* CustomPoolManager::SpawnExplosionPool(std::string_view objname, const engine::Vector3& Pos,
                                                const engine::Quaternion& rot,
                                                const std::function<void(vx_Blast&)>& setup) {
    return SpawnFromRing(ExplosionPooled, objname, Pos, rot, [&](vx_Blast& blast) {
        // The header's default for setup is an empty function, and calling an empty std::function
        // throws.
        if (setup) {
            setup(blast);
        }
    });
}

vx_Grenade* CustomPoolManager::SpawnGrenadePool(std::string_view objname, const engine::Vector3& Pos,
                                                const engine::Quaternion& rot) {
    return SpawnFromRing(GrenadePooled, objname, Pos, rot, [](vx_Grenade&) {});
}

vx_DamageArea* CustomPoolManager::SpawnDamageAreaPool(std::string_view objname, const engine::Vector3& Pos,
                                                      const engine::Quaternion& rot,
                                                      const std::function<void(vx_DamageArea&)>& setup) {
    return SpawnFromRing(DamageAreaPooled, objname, Pos, rot, [&](vx_DamageArea& area) {
        if (setup) {
            setup(area);
        }
    });
}

void CustomPoolManager::DespawnObject(std::string_view objname, vx_DamageArea& item) {
    DespawnToRing(DamageAreaPooled, objname, item);
}

void CustomPoolManager::DespawnObject(std::string_view objname, vx_Blast& item) {
    DespawnToRing(ExplosionPooled, objname, item);
}

void CustomPoolManager::DespawnObject(std::string_view objname, vx_Grenade& item) {
    DespawnToRing(GrenadePooled, objname, item);
}

engine::GameObject* CustomPoolManager::SpawnNetworkPool(std::string_view objname, const engine::Vector3& Pos,
                                                        const engine::Quaternion& rot) {
    for (PoolObject& pool : NetworkPool) {
        if (pool.m_Name == objname) {
            // The search ends at the first name match even when that pool is exhausted, so its
            // null goes straight to the caller.
            return pool.Spawn(Pos, rot);
        }
    }
    return nullptr;
}

void CustomPoolManager::DespawnObject(std::string_view objname, engine::Rigidbody& item) {
    for (PoolRigidBodyObject& pool : RigidBodyPool) {
        if (pool.Name == objname) {
            item.GetTransform().SetPosition(engine::Vector3::zero);
            item.GetTransform().SetRotation(engine::Quaternion::identity);
            if (engine::Rigidbody* entry = pool.m_CurrentRigidBody.Find(&item)) {
                entry->GetGameObject().SetActive(false);
            }
            return;
        }
    }
}

void CustomPoolManager::DespawnObject(engine::GameObject& object) {
    // Done before the search, so an object whose name fits no pool still disappears from play.
    object.SetActive(false);
    for (PoolObject& pool : NetworkPool) {
        if (pool.m_Name == object.Name()) {
            pool.Despawn(object);
            return;
        }
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CustomPoolManager, "CustomPoolManager", -50);
