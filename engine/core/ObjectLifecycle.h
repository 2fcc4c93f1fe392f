#pragma once
// The life cycle of objects and components in one world: Awake/OnEnable in execution order, SetActive
// propagation, enabling, deferred and immediate destruction.
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class World;
class Component;
class GameObject;

class ObjectLifecycle {
public:
    explicit ObjectLifecycle(World& world) : m_world(world) {}

    // Awake (once) and OnEnable of each component whose object is active, in execution order, then
    // the activation notice of their objects.
    void AwakeAndEnable(std::vector<Component*> components);
    // After a change of activeSelf or of parent: brings the subtree's activeInHierarchy up to date.
    void PropagateActive(GameObject& root);
    void SetEnabled(Component& c, bool enabled);
    void Attached(Component& c);

    // Into the per-frame lists its class takes part in (once started and enabled).
    void AddToLists(Component& c);

    void QueueDestroy(Object* target, double delay);
    // Deferred destroys that are due at scaled time `now`; repeats for destroys asked for meanwhile.
    void ProcessDestroys(double now);
    void DestroyNow(GameObject& root);
    void DestroyNow(Component& c);

private:
    void Enable(Component& c);
    void Disable(Component& c);
    void RemoveFromLists(Component& c);
    void StopActivity(Component& c);
    void Kill(Component& c);
    static void QueueComponent(Component& c);
    static void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);

    World& m_world;
    std::vector<Ref<Object>> m_queue;
    std::multimap<std::pair<double, std::uint64_t>, Ref<Object>> m_delayed;
    std::uint64_t m_delayedSequence = 0;
};

}  // namespace engine
