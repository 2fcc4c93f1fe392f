#pragma once
// Making objects from live objects and templates, and destroying them; the operations game code calls as
// free functions.
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/files/TemplateRef.h"

namespace engine {

// Copies a live object with its children and component fields into the original's world; references inside
// the copy point into the copy, references outside stay. The copy is named "<name>(Clone)" and goes under
// `parent` or to the root of the active scene. Null when the original is not alive.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Makes a template of World::Current() (see TemplateLibrary); null with a log line when it cannot be made.
GameObject* Instantiate(const TemplateRef& source, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& source, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* InstantiateTemplate(World& world, std::string_view name, const Vector3* position,
                                const Quaternion* rotation, Transform* parent);

// Copies the object of a component and gives the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, Vector3 position, Quaternion rotation,
                                                        Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original.GetGameObject(), position, rotation, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

// Object or component; the destruction happens at the end of the frame, or after `delay` seconds.
void Destroy(Object* target, float delay = 0.f);
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
