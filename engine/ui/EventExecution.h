#pragma once
// Sending an interface event to the components of an object that take it (see PointerEvents.h).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::ui {

// The enabled components of `object` that take handler H.
template <class H>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (engine::detail::IsA<H>(*c) && c->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The nearest object from `start` up through its parents with an enabled component taking H; null for none.
template <class H>
GameObject* EventHandlerOf(GameObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        if (HasHandler<H>(t->GetGameObject())) {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

// Calls `call(handler)` on every enabled component of `target` taking H; false when there is none. An exception
// from a handler is logged and the others still run.
template <class H, class F>
bool Execute(GameObject* target, const char* what, F&& call) {
    if (!target || !target->ActiveInHierarchy()) {
        return false;
    }
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components()) {
        if (engine::detail::IsA<H>(*c) && c->IsActiveAndEnabled()) {
            handlers.emplace_back(c.get());
        }
    }
    World& world = target->GetWorld();
    for (auto& h : handlers) {
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) {
            world.Guard(*c, what, [&] { call(*dynamic_cast<H*>(c)); });
        }
    }
    return !handlers.empty();
}

// Execute on the nearest handler at or above `start`; returns the object that took it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, const char* what, F&& call) {
    GameObject* target = EventHandlerOf<H>(start);
    if (target) {
        Execute<H>(target, what, std::forward<F>(call));
    }
    return target;
}

}  // namespace engine::ui
