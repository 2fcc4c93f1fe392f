/*
 * Keeps one ComponentType record per C++ class and indexes the registered ones by name. ForClass
 * makes a record on first request, and Register adds the name that Find looks up. Records are held
 * by unique_ptr, so references handed out stay valid as the maps grow.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Component.h"

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    // __cxa_demangle allocates with malloc, hence free; on failure the pointer is null, which free
    // accepts.
    std::free(name);
    return result;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::ForClass(const std::type_info& type, FrameCallbacks callbacks, Factory factory) {
    std::lock_guard lock(m_mutex);
    auto& slot = m_byClass[std::type_index(type)];
    if (!slot) {
        slot = std::make_unique<ComponentType>();
        slot->name = DemangledName(type);
        slot->cppType = &type;
        // operator[] has already inserted the empty slot, so the first class gets 1 - 1 = 0.
        slot->index = m_byClass.size() - 1;
        slot->callbacks = callbacks;
        slot->create = std::move(factory);
    }
    return *slot;
}

ComponentType& ComponentRegistry::Register(const std::type_info& type, FrameCallbacks callbacks, Factory factory,
                                           std::string name) {
    // Must come before the lock: ForClass takes the same non-recursive mutex.
    ComponentType& t = ForClass(type, callbacks, std::move(factory));
    std::lock_guard lock(m_mutex);
    auto [it, inserted] = m_byName.emplace(name, &t);
    // Repeating a name for the same class is accepted.
    if (!inserted && it->second != &t) {
        throw std::logic_error("two component types registered as '" + name + "'");
    }
    t.name = std::move(name);
    t.registered = true;
    return t;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& [name, t] : m_byName) {
        out.push_back(name);
    }
    return out;
}

}  // namespace engine
