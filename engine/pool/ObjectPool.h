#pragma once
// The object-pool facility of one world: named templates spawned at a pose and despawned for reuse.
//
// Pools are configured by scene data (a PoolSettings component: template name, preloaded count, limit) or by
// code (Configure). Spawn takes an idle object of that template (or makes one while under the limit),
// deactivates it, places it (under `parent`, or at the scene root: outside the facility's own parent) and
// activates it again, so its enable-time behaviour restarts. Despawn deactivates the object and puts it back
// under the facility's parent, not keeping its own. Neither ever raises; failures are a null result and a
// log line. An object the facility did not make is destroyed when it is despawned.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/files/TemplateRef.h"
#include "engine/math/Quaternion.h"

namespace engine {

class GameObject;
class Transform;
class World;

struct PoolItem {
    TemplateRef Template;
    int Preload = 0;
    int Limit = 0;  // most objects made; 0 for no limit

    template <class V>
    void Fields(V& v) {
        v("Template", Template);
        v("Preload", Preload);
        v("Limit", Limit);
    }
};

class ObjectPool {
public:
    explicit ObjectPool(World& world) : m_world(world) {}

    // Idle objects wait under `root` (inactive). Items of a template already pooled change its limit only.
    void Configure(Transform* root, const std::vector<PoolItem>& items) noexcept;
    bool Has(std::string_view templateName) const;
    GameObject* Spawn(std::string_view templateName, Vector3 position, Quaternion rotation,
                      Transform* parent = nullptr) noexcept;
    void Despawn(GameObject* object) noexcept;
    bool IsSpawned(const GameObject* object) const;
    int IdleCount(std::string_view templateName) const;
    int MadeCount(std::string_view templateName) const;

private:
    struct Pool {
        std::string name;
        int limit = 0;
        std::vector<Ref<GameObject>> made;
        std::vector<Ref<GameObject>> idle;
        void Prune();
    };
    Pool* Find(std::string_view name);
    const Pool* Find(std::string_view name) const;
    Pool* Owner(const GameObject* object);
    GameObject* Make(Pool& pool);
    void Park(GameObject& object);

    World& m_world;
    Ref<Transform> m_root;
    std::vector<Pool> m_pools;
};

}  // namespace engine
