#pragma once
// A scene object: name, tag, layer, active flag, a Transform and an ordered list of components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return *m_world; }
    Transform& GetTransform() const { return *m_transform; }
    Scene* GetScene() const { return m_scene; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    // Unknown tags are refused with a log line; the tag stays as it was.
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);  // 0..31; others are refused with a log line
    bool SetLayer(std::string_view layerName);
    const std::string& LayerName() const;

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Runs OnDisable / OnEnable (and Awake on first activation) of the affected objects before returning.
    void SetActive(bool active);
    // Survives scene loads (root objects only; a child is moved to the root first).
    void SetPersistent();
    bool IsPersistent() const;
    // Destroy has been asked for and the end of the frame has not come yet.
    bool IsDestroyQueued() const { return m_destroyQueued; }

    template <class T, class... A>
    T& AddComponent(A&&... args);
    // A registered component type by its file name; null when unknown.
    Component* AddComponent(std::string_view typeName);
    // A component of a known type record; null when the type cannot be made without arguments.
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    // Moves on whenever a component is added, queued for destruction or removed: what a cache of the
    // object's components compares with.
    std::uint64_t ComponentsVersion() const { return m_componentsVersion; }

    // Calls `method` on every component of this object that has it (see Methods.h), in component order;
    // returns how many took the call. Routines returned are started on their component.
    int SendMessage(std::string_view method, const ArgSource& args = Args());

private:
    friend class World;
    friend class Transform;
    friend class ObjectLifecycle;
    friend class ObjectBuilder;

    Component& Attach(std::unique_ptr<Component> component, const ComponentType& type);
    void ChangeLayer(int layer);
    // For the templates below, which must not need Transform's definition.
    const std::vector<Transform*>& ChildTransforms() const;
    static GameObject& OwnerOf(Transform* t);
    static Transform* ParentOf(Transform* t);

    World* m_world;
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;  // true once the object lives in the world and its chain is active
    bool m_live = false;               // created in the world (false while a load is still being checked)
    bool m_destroyQueued = false;
    bool m_tearingDown = false;  // its components are being disabled and destroyed: nothing enables again
    std::uint64_t m_sequence = 0;
    std::uint64_t m_componentsVersion = 0;
    std::vector<std::unique_ptr<Component>> m_components;
};

// ---- templates ----

namespace detail {
// Whether components of c's class are T's, learnt from the first one asked about: a dynamic_cast walks the class
// tree comparing type names, and component look-ups are frequent.
template <class T>
bool IsA(const Component& c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;
    } else {
        thread_local std::vector<signed char> known;  // by class record: 0 not asked yet, 1 a T, -1 not
        const std::size_t at = c.Type().index;
        if (at >= known.size()) {
            known.resize(at + 1, 0);
        }
        if (known[at] == 0) {
            known[at] = dynamic_cast<const T*>(&c) ? 1 : -1;
        }
        return known[at] > 0;
    }
}

template <class T>
T* As(Component& c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(&c);
    } else {
        return dynamic_cast<T*>(&c);
    }
}
}  // namespace detail

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<A>(args)...), ComponentTypeOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (!c->m_destroyQueued && detail::IsA<T>(*c)) {
            return detail::As<T>(*c);
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components) {
        if (!c->m_destroyQueued && detail::IsA<T>(*c)) {
            out.push_back(detail::As<T>(*c));
        }
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (Transform* child : ChildTransforms()) {
        if (T* t = OwnerOf(child).template GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = m_transform; t; t = ParentOf(t)) {
        if (T* c = OwnerOf(t).template GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !m_activeInHierarchy) {
        return out;
    }
    for (T* t : GetComponents<T>()) {
        out.push_back(t);
    }
    for (Transform* child : ChildTransforms()) {
        for (T* t : OwnerOf(child).template GetComponentsInChildren<T>(includeInactive)) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return m_gameObject->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
