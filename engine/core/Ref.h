#pragma once
// A handle to an object or component that reads as absent once its target is destroyed.
// Use it for every reference that can outlive its target (fields, caches, listeners).
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_life(target ? static_cast<const Object*>(target)->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (!m_life || !m_life->target) {
            return nullptr;
        }
        return static_cast<T*>(m_life->target);
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { m_life.reset(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    requires std::is_convertible_v<U*, const T*>
    bool operator==(U* other) const { return Get() == other; }

private:
    std::shared_ptr<ObjectLife> m_life;
};

}  // namespace engine
