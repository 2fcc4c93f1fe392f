/*
 * Hands out objects made from named templates and takes them back for reuse. Each pool holds two
 * lists: made has the objects it created, idle those among them that wait, so an object in made
 * but not in idle is spawned. Looking up a pool by name first drops references to destroyed
 * objects, and the counts and the limit go by what is left. Configure, Spawn and Despawn work
 * within a World::Scope and turn standard exceptions into log lines.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/files/Instantiate.h"

namespace engine {

// A destroyed object leaves both lists and so frees its place under the limit.
void ObjectPool::Pool::Prune() {
    auto dead = [](const Ref<GameObject>& r) { return !r; };
    made.erase(std::remove_if(made.begin(), made.end(), dead), made.end());
    idle.erase(std::remove_if(idle.begin(), idle.end(), dead), idle.end());
}

// The pointer leads into m_pools, so it must not be kept past the adding of another pool.
ObjectPool::Pool* ObjectPool::Find(std::string_view name) {
    for (Pool& p : m_pools) {
        if (p.name == name) {
            p.Prune();
            return &p;
        }
    }
    return nullptr;
}

const ObjectPool::Pool* ObjectPool::Find(std::string_view name) const {
    // The const lookup prunes as well, so even Has and the counts may shorten the lists.
    return const_cast<ObjectPool*>(this)->Find(name);
}

ObjectPool::Pool* ObjectPool::Owner(const GameObject* object) {
    for (Pool& p : m_pools) {
        for (const auto& r : p.made) {
            if (r.Get() == object) {
                return &p;
            }
        }
    }
    return nullptr;
}

void ObjectPool::Park(GameObject& object) {
    object.SetActive(false);
    Transform& t = object.GetTransform();
    t.SetParent(m_root.Get(), false);
    t.SetLocalPosition(Vector3::zero);
    t.SetLocalRotation(Quaternion::identity);
}

GameObject* ObjectPool::Make(Pool& pool) {
    GameObject* go = InstantiateTemplate(m_world, pool.name, nullptr, nullptr, m_root.Get());
    if (!go) {
        return nullptr;
    }
    go->SetName(pool.name);
    pool.made.emplace_back(go);
    return go;
}

void ObjectPool::Configure(Transform* root, const std::vector<PoolItem>& items) noexcept {
    try {
        World::Scope scope(m_world);
        m_root = root;
        for (const PoolItem& item : items) {
            if (item.Template.Empty()) {
                continue;
            }
            Pool* pool = Find(item.Template.name);
            if (!pool) {
                m_pools.push_back(Pool{item.Template.name, item.Limit, {}, {}});
                pool = &m_pools.back();
            }
            // A negative limit becomes 0, which means none. The limit also caps the preload:
            // Preload 10 with Limit 4 makes 4 objects, with Limit 0 all 10.
            pool->limit = std::max(0, item.Limit);
            int preload = pool->limit > 0 ? std::min(item.Preload, pool->limit) : item.Preload;
            // Objects now spawned count too, so configuring a template again only tops it up. A
            // failed Make must end the loop, as the count would not grow.
            while (static_cast<int>(pool->made.size()) < preload) {
                GameObject* go = Make(*pool);
                if (!go) {
                    break;
                }
                Park(*go);
                pool->idle.emplace_back(go);
            }
        }
    } catch (const std::exception& e) {
        m_world.Log().Error(std::string("ObjectPool: ") + e.what());
    }
}

bool ObjectPool::Has(std::string_view templateName) const {
    return Find(templateName) != nullptr;
}

GameObject* ObjectPool::Spawn(std::string_view templateName, Vector3 position, Quaternion rotation,
                              Transform* parent) noexcept {
    try {
        World::Scope scope(m_world);
        Pool* pool = Find(templateName);
        if (!pool) {
            m_world.Log().Warning("ObjectPool: no pool for '" + std::string(templateName) + "'");
            return nullptr;
        }
        GameObject* go = nullptr;
        // The object parked last goes out first. With none idle and the limit reached, go stays
        // null and so does the result.
        if (!pool->idle.empty()) {
            go = pool->idle.back().Get();
            pool->idle.pop_back();
        } else if (pool->limit == 0 || static_cast<int>(pool->made.size()) < pool->limit) {
            go = Make(*pool);
        }
        if (!go) {
            return nullptr;
        }
        // A fresh object may be active already; switching it off first makes the activation below
        // a real change, made once parent and pose are set.
        go->SetActive(false);
        go->GetTransform().SetParent(parent, false);
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetRotation(rotation);
        go->SetName(pool->name);
        go->SetActive(true);
        return go;
    } catch (const std::exception& e) {
        m_world.Log().Error(std::string("ObjectPool: ") + e.what());
        return nullptr;
    }
}

void ObjectPool::Despawn(GameObject* object) noexcept {
    try {
        if (!IsAlive(object)) {
            return;
        }
        World::Scope scope(m_world);
        Pool* pool = Owner(object);
        if (!pool) {
            m_world.Destroy(object);
            return;
        }
        Park(*object);
        // Despawning an idle object again must not list it twice, or two spawns would receive the
        // same object.
        if (std::none_of(pool->idle.begin(), pool->idle.end(), [&](const Ref<GameObject>& r) { return r == object; })) {
            pool->idle.emplace_back(object);
        }
    } catch (const std::exception& e) {
        m_world.Log().Error(std::string("ObjectPool: ") + e.what());
    }
}

bool ObjectPool::IsSpawned(const GameObject* object) const {
    for (const Pool& p : m_pools) {
        bool made = std::any_of(p.made.begin(), p.made.end(), [&](const Ref<GameObject>& r) { return r == object; });
        bool idle = std::any_of(p.idle.begin(), p.idle.end(), [&](const Ref<GameObject>& r) { return r == object; });
        if (made) {
            return !idle;
        }
    }
    return false;
}

int ObjectPool::IdleCount(std::string_view templateName) const {
    const Pool* p = Find(templateName);
    return p ? static_cast<int>(p->idle.size()) : 0;
}

// Idle objects are included as well as spawned ones; an unknown template gives 0.
int ObjectPool::MadeCount(std::string_view templateName) const {
    const Pool* p = Find(templateName);
    return p ? static_cast<int>(p->made.size()) : 0;
}

}  // namespace engine
