#pragma once
// Base class of every behaviour attached to a GameObject. Override the callbacks you need; the engine calls
// them in the frame order documented in World.h. Facilities (physics, animation, rendering) call the contact,
// animation and visibility callbacks on the components of the objects they manage.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Methods.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
// Defined by the physics facility.
class Collider;
class Collision;
class ControllerColliderHit;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;
    const ComponentType& Type() const { return *m_type; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Timers by method name (see Methods.h). They run on scaled time, go on while the object is inactive and
    // end only when cancelled or when the component is destroyed.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);  // every timer of that name
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Routines (see Routine.h). Start runs the routine at once up to its first wait; an inactive object
    // starts nothing.
    RoutineHandle StartCoroutine(Routine routine);
    RoutineHandle StartCoroutine(std::string_view method, const ArgSource& args = Args());
    template <class A>
    requires(!std::is_base_of_v<ArgSource, std::decay_t<A>>) RoutineHandle
        StartCoroutine(std::string_view method, A&& arg) {
        return StartCoroutine(method, Args::Of(std::forward<A>(arg)));
    }
    void StopCoroutine(std::string_view method);  // those started by that name
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    // Calls a method of this component by name; false when it has no such method for these arguments.
    bool CallMethod(std::string_view method, const ArgSource& args = Args());

    // A member function of this component as an event listener, silenced once the component is destroyed.
    template <class C, class R, class... A>
    MethodSlot<C, R (C::*)(A...)> Slot(R (C::*method)(A...)) {
        return MethodSlot<C, R (C::*)(A...)>(static_cast<C*>(this), method);
    }
    template <class C, class R, class... A>
    MethodSlot<C, R (C::*)(A...) const> Slot(R (C::*method)(A...) const) {
        return MethodSlot<C, R (C::*)(A...) const>(static_cast<C*>(this), method);
    }

    // Life cycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics (called by the physics facility).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
    // Animation and rendering (called by those facilities).
    virtual void OnAnimatorMove() {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

private:
    friend class GameObject;
    friend class World;
    friend class ObjectLifecycle;
    friend class UpdateList;
    friend class TimerScheduler;
    friend class RoutineScheduler;
    friend bool ActsBefore(const Component* a, const Component* b);

    GameObject* m_gameObject = nullptr;
    const ComponentType* m_type = nullptr;
    std::uint64_t m_sequence = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enabledState = false;  // OnEnable called and OnDisable not yet
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyQueued = false;
    bool m_inUpdateLists = false;
    int m_timerCount = 0;
    int m_routineCount = 0;
};

// Which frame callbacks T overrides, decided at compile time. A callback that cannot be looked at from here
// (declared private or protected) counts as overridden.
template <class T>
constexpr FrameCallbacks FrameCallbacksOf() {
    FrameCallbacks c;
    if constexpr (requires { &T::Update; }) {
        c.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
        c.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        c.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    }
    if constexpr (requires { &T::OnAnimatorMove; }) {
        c.animatorMove = !std::is_same_v<decltype(&T::OnAnimatorMove), void (Component::*)()>;
    }
    if constexpr (requires { &T::OnAnimatorIK; }) {
        c.animatorIK = !std::is_same_v<decltype(&T::OnAnimatorIK), void (Component::*)(int)>;
    }
    using OnTrigger = void (Component::*)(Collider&);
    using OnCollision = void (Component::*)(const Collision&);
    if constexpr (requires { &T::OnTriggerEnter; }) {
        c.triggerEnter = !std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>;
    }
    if constexpr (requires { &T::OnTriggerStay; }) {
        c.triggerStay = !std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>;
    }
    if constexpr (requires { &T::OnTriggerExit; }) {
        c.triggerExit = !std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>;
    }
    if constexpr (requires { &T::OnCollisionEnter; }) {
        c.collisionEnter = !std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>;
    }
    if constexpr (requires { &T::OnCollisionStay; }) {
        c.collisionStay = !std::is_same_v<decltype(&T::OnCollisionStay), OnCollision>;
    }
    if constexpr (requires { &T::OnCollisionExit; }) {
        c.collisionExit = !std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>;
    }
    if constexpr (requires { &T::OnControllerColliderHit; }) {
        c.controllerColliderHit =
            !std::is_same_v<decltype(&T::OnControllerColliderHit), void (Component::*)(const ControllerColliderHit&)>;
    }
    return c;
}

// The record of class T (registered or not).
template <class T>
ComponentRegistry::Factory FactoryOf() {
    if constexpr (std::is_default_constructible_v<T>) {
        return [] { return std::unique_ptr<Component>(new T()); };
    } else {
        return {};
    }
}

template <class T>
const ComponentType& ComponentTypeOf() {
    static ComponentType& type =
        ComponentRegistry::Instance().ForClass(typeid(T), FrameCallbacksOf<T>(), FactoryOf<T>());
    return type;
}

}  // namespace engine

#include "engine/core/GameObject.h"
