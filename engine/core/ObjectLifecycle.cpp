/*
 * Takes components through Awake, OnEnable, OnDisable and OnDestroy, and objects through
 * activation and destruction. Activity changes first settle the flags of a whole branch and then
 * run callbacks, while destruction goes through m_queue, which ProcessDestroys empties. In a
 * component, m_enabled is the requested state and m_enabledState the one its callbacks have been
 * told of. Callbacks can change or destroy what is being walked, so the loops that call them
 * mostly hold Ref handles and check again after each step.
 */
#include "engine/core/ObjectLifecycle.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

// Appends parents before their children, an order that DestroyNow reverses to erase children
// first.
void ObjectLifecycle::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) {
        CollectSubtree(child->GetGameObject(), out);
    }
}

void ObjectLifecycle::AddToLists(Component& c) {
    // The flag keeps a component from being listed twice. Add and remove test the same type
    // callbacks, so they touch the same lists.
    if (c.m_inUpdateLists) {
        return;
    }
    c.m_inUpdateLists = true;
    const FrameCallbacks& cb = c.Type().callbacks;
    if (cb.fixedUpdate) {
        m_world.m_fixedUpdates.Add(&c);
    }
    if (cb.update) {
        m_world.m_updates.Add(&c);
    }
    if (cb.lateUpdate) {
        m_world.m_lateUpdates.Add(&c);
    }
}

void ObjectLifecycle::RemoveFromLists(Component& c) {
    if (!c.m_inUpdateLists) {
        return;
    }
    c.m_inUpdateLists = false;
    const FrameCallbacks& cb = c.Type().callbacks;
    if (cb.fixedUpdate) {
        m_world.m_fixedUpdates.Remove(&c);
    }
    if (cb.update) {
        m_world.m_updates.Remove(&c);
    }
    if (cb.lateUpdate) {
        m_world.m_lateUpdates.Remove(&c);
    }
}

void ObjectLifecycle::Enable(Component& c) {
    // Set before the callback, so that a SetEnabled(false) made inside OnEnable finds the
    // component enabled and runs Disable.
    c.m_enabledState = true;
    m_world.Guard(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.m_enabledState) {
        return;  // disabled again inside OnEnable
    }
    if (c.m_started) {
        AddToLists(c);
    } else if (!c.m_startQueued) {
        // An unstarted component waits in m_pendingStart instead of the update lists. Disable
        // leaves the entry there, and this flag stops a second one when the component is enabled
        // again.
        c.m_startQueued = true;
        m_world.m_pendingStart.push_back(&c);
    }
}

void ObjectLifecycle::Disable(Component& c) {
    c.m_enabledState = false;
    RemoveFromLists(c);
    m_world.Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void ObjectLifecycle::AwakeAndEnable(std::vector<Component*> components) {
    // Stable, so components of equal order keep the sequence they came in: orders 0, -5, 0 run as
    // the -5 one, then the two zeros as given. Each component gets both Awake and OnEnable before
    // the next one gets Awake.
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        return a->Type().executionOrder < b->Type().executionOrder;
    });
    std::vector<Ref<Component>> handles(components.begin(), components.end());
    for (auto& h : handles) {
        Component* c = h.Get();
        if (!c || c->m_destroyQueued) {
            continue;
        }
        GameObject& go = c->GetGameObject();
        if (!go.m_activeInHierarchy || go.m_tearingDown) {
            continue;
        }
        if (!c->m_awoken) {
            // Set before the call, so a nested activation cannot run Awake a second time. A
            // disabled component is awoken too; only its OnEnable waits.
            c->m_awoken = true;
            m_world.Guard(*c, "Awake", [&] { c->Awake(); });
        }
        // Everything is tested again because Awake may have disabled the component, deactivated
        // its object, or already enabled the component through SetEnabled.
        if (c->m_enabled && !c->m_enabledState && go.m_activeInHierarchy && c->IsAlive()) {
            Enable(*c);
        }
    }
    // One notice per object, in hierarchy order.
    std::vector<GameObject*> objects;
    for (auto& h : handles) {
        if (Component* c = h.Get();
            c && std::find(objects.begin(), objects.end(), &c->GetGameObject()) == objects.end()) {
            objects.push_back(&c->GetGameObject());
        }
    }
    std::vector<Ref<GameObject>> objectHandles(objects.begin(), objects.end());
    for (auto& o : objectHandles) {
        if (GameObject* go = o.Get(); go && go->m_activeInHierarchy) {
            m_world.ForEachFacility([&](Facility& f) { f.OnObjectActivated(*go); });
        }
    }
}

void ObjectLifecycle::PropagateActive(GameObject& root) {
    if (!root.m_live) {
        return;
    }
    Transform* parent = root.GetTransform().Parent();
    bool parentActive = parent ? parent->GetGameObject().m_activeInHierarchy : true;

    // Objects whose state changes, in hierarchy order; a subtree whose root keeps its state keeps it too.
    std::vector<GameObject*> changed;
    // Flags are not written during the walk, so the new state of the parent is handed down as
    // `above`. If a parent turns active, a child with m_activeSelf false computes false, equals
    // its old state and ends that branch.
    std::function<void(GameObject&, bool)> walk = [&](GameObject& go, bool above) {
        bool now = above && go.m_activeSelf;
        if (now == go.m_activeInHierarchy) {
            return;
        }
        changed.push_back(&go);
        for (Transform* child : go.GetTransform().Children()) {
            walk(child->GetGameObject(), now);
        }
    };
    walk(root, parentActive);
    if (changed.empty()) {
        return;
    }
    // The changed objects all switch the same way, so the first one tells the direction. The flags
    // are flipped before any callback, which therefore sees the whole branch in its new state.
    bool activating = !changed.front()->m_activeInHierarchy;
    for (GameObject* go : changed) {
        go->m_activeInHierarchy = activating;
    }

    if (activating) {
        std::vector<Component*> components;
        for (GameObject* go : changed) {
            for (auto& c : go->m_components) {
                components.push_back(c.get());
            }
        }
        AwakeAndEnable(std::move(components));
        return;
    }
    std::vector<Ref<GameObject>> handles(changed.begin(), changed.end());
    for (auto& h : handles) {
        GameObject* go = h.Get();
        if (!go) {
            continue;
        }
        // Copied as handles because OnDisable may change the object's component list.
        std::vector<Ref<Component>> components(go->m_components.size());
        for (std::size_t i = 0; i < go->m_components.size(); ++i) {
            components[i] = go->m_components[i].get();
        }
        for (auto& ch : components) {
            Component* c = ch.Get();
            if (!c) {
                continue;
            }
            if (c->m_enabledState) {
                Disable(*c);
            }
            // Routines end with their object's activity; timers go on.
            m_world.m_routines.StopAll(*c);
        }
        // A callback may have destroyed the object, so the handle is asked again before `go` is
        // used.
        if (h.Get()) {
            m_world.ForEachFacility([&](Facility& f) { f.OnObjectDeactivated(*go); });
        }
    }
}

void ObjectLifecycle::SetEnabled(Component& c, bool enabled) {
    if (c.m_enabled == enabled) {
        return;
    }
    // The request is kept even when nothing can run now; AwakeAndEnable reads it when the object
    // becomes active.
    c.m_enabled = enabled;
    GameObject& go = c.GetGameObject();
    if (!go.m_live || !go.m_activeInHierarchy || !c.m_awoken || c.m_destroyQueued || go.m_tearingDown) {
        return;
    }
    if (enabled && !c.m_enabledState) {
        Enable(c);
    }
    if (!enabled && c.m_enabledState) {
        Disable(c);
    }
}

void ObjectLifecycle::Attached(Component& c) {
    GameObject& go = c.GetGameObject();
    // On an inactive object the component just waits: PropagateActive gathers it on activation.
    if (go.m_live && go.m_activeInHierarchy) {
        AwakeAndEnable({&c});
    }
}

void ObjectLifecycle::QueueDestroy(Object* target, double delay) {
    if (!IsAlive(target)) {
        return;
    }
    if (auto* t = dynamic_cast<Transform*>(target)) {
        m_world.Log().Error("Destroying the transform of '" + t->Name() + "' is not allowed; destroy its object.");
        return;
    }
    if (delay > 0) {
        // The key pairs the deadline with a running number, so equal deadlines keep the order of
        // the requests: at frame time 10, two delays of 2.5 both give 12.5 and differ only in the
        // number. The target is not marked yet, so look-ups still find it until the deadline.
        m_delayed.emplace(std::pair{m_world.Clock().FrameTime() + delay, m_delayedSequence++}, Ref<Object>(target));
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->m_destroyQueued) {
            return;
        }
        go->m_destroyQueued = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->m_destroyQueued) {
            return;
        }
        QueueComponent(*c);
    }
    m_queue.emplace_back(target);
    // Outside a frame nothing would come to the end of one: destroy at once, unless a callback asked for it,
    // whose caller may still hold the object; then it goes at the end of the next frame.
    if (!m_world.InFrame() && !m_world.InCallback()) {
        ProcessDestroys(m_world.Clock().FrameTime());
    }
}

void ObjectLifecycle::ProcessDestroys(double now) {
    // Stops at the first entry that is not due, relying on m_delayed being ordered by time. A
    // deadline up to kDeadlineSlack after `now` already counts as reached.
    while (!m_delayed.empty() && now + FrameClock::kDeadlineSlack >= m_delayed.begin()->first.first) {
        Ref<Object> target = m_delayed.begin()->second;
        m_delayed.erase(m_delayed.begin());
        if (Object* o = target.Get()) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                // A target that was meanwhile queued by a direct request is not queued twice.
                if (!go->m_destroyQueued) {
                    go->m_destroyQueued = true;
                    m_queue.emplace_back(o);
                }
            } else if (auto* c = dynamic_cast<Component*>(o); c && !c->m_destroyQueued) {
                QueueComponent(*c);
                m_queue.emplace_back(o);
            }
        }
    }
    // OnDestroy may destroy more; those go in the same frame.
    for (int round = 0; round < 64 && !m_queue.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        // The swap lets OnDestroy append to m_queue while the batch is being walked. After 64
        // rounds, whatever is still queued stays for the next call.
        batch.swap(m_queue);
        for (auto& target : batch) {
            Object* o = target.Get();
            if (!o) {
                continue;
            }
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyNow(*c);
            }
        }
    }
}

void ObjectLifecycle::StopActivity(Component& c) {
    m_world.m_routines.StopAll(c);
    m_world.m_timers.Cancel(c);
}

void ObjectLifecycle::Kill(Component& c) {
    // The update lists and m_pendingStart hold plain pointers, so the component must leave them
    // before its memory is released.
    RemoveFromLists(c);
    StopActivity(c);
    if (c.m_startQueued) {
        auto& pending = m_world.m_pendingStart;
        pending.erase(std::remove(pending.begin(), pending.end(), &c), pending.end());
        c.m_startQueued = false;
    }
    c.MarkDestroyed();
}

void ObjectLifecycle::DestroyNow(Component& c) {
    if (!c.IsAlive()) {
        return;
    }
    QueueComponent(c);
    GameObject& go = c.GetGameObject();
    if (c.m_enabledState) {
        Disable(c);
    }
    // Stopped here and again in Kill, because OnDestroy may start new routines or timers.
    StopActivity(c);
    // A component that never had Awake gets no OnDestroy.
    if (c.m_awoken) {
        m_world.Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    Kill(c);
    auto& list = go.m_components;
    // This frees the component, so `c` must not be used afterwards; `go` was fetched earlier for
    // that reason.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
    ++go.m_componentsVersion;
}

void ObjectLifecycle::QueueComponent(Component& c) {
    c.m_destroyQueued = true;
    ++c.GetGameObject().m_componentsVersion;  // the object's component lookups leave it out from now on
}

void ObjectLifecycle::DestroyNow(GameObject& root) {
    if (!root.IsAlive()) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        go->m_destroyQueued = true;
        // SetEnabled and AwakeAndEnable check this flag, so callbacks cannot enable a component of
        // the dying branch again.
        go->m_tearingDown = true;
    }

    std::vector<Ref<Component>> components;
    for (GameObject* go : subtree) {
        for (auto& c : go->m_components) {
            components.emplace_back(c.get());
        }
    }
    // Each phase covers the whole branch before the next begins: all components are disabled
    // before the first OnDestroy runs.
    for (auto& h : components) {
        if (Component* c = h.Get()) {
            if (c->m_enabledState) {
                Disable(*c);
            }
            StopActivity(*c);
        }
    }
    for (auto& h : components) {
        if (Component* c = h.Get(); c && c->m_awoken) {
            m_world.Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    for (GameObject* go : subtree) {
        if (go->IsAlive()) {
            m_world.ForEachFacility([&](Facility& f) { f.OnObjectDestroyed(*go); });
        }
    }

    // Whatever the callbacks hung under the dying objects goes with them.
    subtree.clear();
    CollectSubtree(root, subtree);
    Transform& rt = root.GetTransform();
    rt.DetachFromSiblings();
    // All components and objects are marked destroyed before any is erased, so handles between
    // them already read as gone during the erasing.
    for (GameObject* go : subtree) {
        for (auto& c : go->m_components) {
            Kill(*c);
        }
        go->MarkDestroyed();
        go->m_live = false;
    }
    // Backwards, so children go before parents: R with children A and B is collected as R, A, B
    // and erased as B, A, R. A parent's child list then holds pointers to erased objects and is
    // cleared without following them.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        (*it)->GetTransform().m_children.clear();
        m_world.m_objects.erase((*it)->m_sequence);
    }
}

}  // namespace engine
