#pragma once
// What the engine knows of a component class: its file name, execution order, factory, field declaration and
// methods by name. Filled once per class, before main (see Registration.h); the registry is code, not state.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Methods.h"

namespace engine {

class Component;
class FieldReader;
class FieldCollector;
class FieldAssigner;
class FieldRemapper;

// Which per-frame callbacks a class overrides; a class that overrides none costs nothing per frame.
struct FrameCallbacks {
    bool fixedUpdate = true;
    bool update = true;
    bool lateUpdate = true;
    bool animatorMove = true;  // OnAnimatorMove and OnAnimatorIK, called by an animator of the object each frame
    bool animatorIK = true;
    // The physics' notices, some of which come every fixed step while a contact or an overlap lasts.
    bool triggerEnter = true, triggerStay = true, triggerExit = true;
    bool collisionEnter = true, collisionStay = true, collisionExit = true;
    bool controllerColliderHit = true;
};

struct ComponentType {
    std::string name;
    const std::type_info* cppType = nullptr;
    std::size_t index = 0;  // dense, in the order the records were made
    int executionOrder = 0;
    bool registered = false;  // known by name to files and to AddComponent(name)
    FrameCallbacks callbacks;
    std::function<std::unique_ptr<Component>()> create;
    void (*readFields)(Component&, FieldReader&) = nullptr;
    void (*collectFields)(Component&, FieldCollector&) = nullptr;
    void (*assignFields)(Component&, FieldAssigner&) = nullptr;
    void (*remapFields)(Component&, FieldRemapper&) = nullptr;
    MethodTable methods;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    using Factory = std::function<std::unique_ptr<Component>()>;

    // The record of a C++ class, made on first use (unregistered classes get their C++ name).
    ComponentType& ForClass(const std::type_info& type, FrameCallbacks callbacks, Factory factory);
    // Makes the class known by `name`; a second registration of the same name is a programming error.
    ComponentType& Register(const std::type_info& type, FrameCallbacks callbacks, Factory factory, std::string name);
    const ComponentType* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::type_index, std::unique_ptr<ComponentType>> m_byClass;
    std::map<std::string, ComponentType*, std::less<>> m_byName;
};

std::string DemangledName(const std::type_info& type);

}  // namespace engine
