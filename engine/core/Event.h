#pragma once
// Static events of the game (kept per world, see World::Static): ordered, duplicates allowed, removal takes the
// last equal listener, a raise with no listener does nothing. A raise calls the listeners as they were when it
// started (one removed meanwhile is still called), except listeners whose object has been destroyed.
//
//     struct HubStatics { engine::Event<const std::string&, int> OnKill; };
//     events.OnKill += Slot(&vx_UIReferences::OnKill);     // inside a component: bound to this
//     events.OnKill -= Slot(&vx_UIReferences::OnKill);
//     events.OnKill("Killed", 50);
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Identity of a listener, for removal: the bound object and the member function (or a free function / key).
struct ListenerKey {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    std::array<unsigned char, 16> bytes{};

    bool operator==(const ListenerKey& o) const {
        return object == o.object && (type == o.type || (type && o.type && *type == *o.type)) && bytes == o.bytes;
    }
    template <class M>
    static ListenerKey Of(const void* object, M member) {
        static_assert(sizeof(M) <= 16, "member pointer too large");
        ListenerKey k;
        k.object = object;
        k.type = &typeid(M);
        std::memcpy(k.bytes.data(), &member, sizeof(M));
        return k;
    }
};

template <class... Args>
class Listener {
public:
    using Function = std::function<void(Args...)>;

    Listener() = default;
    // A free function: identified by its address.
    Listener(void (*fn)(Args...)) : m_call(fn), m_key(ListenerKey::Of(nullptr, fn)) {}
    // Any callable, identified by `key`; `owner` (optional) silences it once destroyed.
    Listener(const void* key, Function call, const Object* owner = nullptr)
        : m_call(std::move(call)), m_key(ListenerKey::Of(key, 0)), m_owner(owner ? owner->Life() : nullptr) {}
    Listener(ListenerKey key, Function call, std::shared_ptr<ObjectLife> owner)
        : m_call(std::move(call)), m_key(key), m_owner(std::move(owner)) {}

    bool operator==(const Listener& o) const { return m_key == o.m_key; }
    bool OwnerGone() const { return m_owner && !m_owner->target; }
    template <class... A>
    void Call(A&&... a) const {
        m_call(std::forward<A>(a)...);
    }

private:
    Function m_call;
    ListenerKey m_key;
    std::shared_ptr<ObjectLife> m_owner;
};

// A member function bound to its object (what Component::Slot returns); converts to any listener whose
// arguments the method accepts.
template <class C, class M>
class MethodSlot {
public:
    MethodSlot(C* self, M method) : m_self(self), m_method(method) {}
    template <class... Args>
    operator Listener<Args...>() const {
        C* self = m_self;
        M method = m_method;
        std::shared_ptr<ObjectLife> owner;
        if constexpr (std::is_base_of_v<Object, C>) {
            owner = static_cast<const Object*>(self)->Life();
        }
        return Listener<Args...>(
            ListenerKey::Of(self, method), [self, method](Args... a) { (self->*method)(a...); }, std::move(owner));
    }

private:
    C* m_self;
    M m_method;
};

template <class C, class M>
MethodSlot<C, M> Bind(C* self, M method) {
    return MethodSlot<C, M>(self, method);
}

template <class... Args>
class Event {
public:
    using ListenerType = Listener<Args...>;

    void Add(ListenerType l) { Writable().push_back(std::move(l)); }
    void Remove(const ListenerType& l) {
        if (!m_list) {
            return;
        }
        for (std::size_t i = m_list->size(); i-- > 0;) {
            if ((*m_list)[i] == l) {
                auto& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    Event& operator+=(ListenerType l) {
        Add(std::move(l));
        return *this;
    }
    Event& operator-=(const ListenerType& l) {
        Remove(l);
        return *this;
    }
    std::size_t Count() const { return m_list ? m_list->size() : 0; }
    void Clear() { m_list.reset(); }

    template <class... A>
    void Raise(A&&... a) const {
        if (!m_list || m_list->empty()) {
            return;
        }
        // Holding the list keeps it unchanged for this raise; changes made meanwhile go to a copy.
        std::shared_ptr<const std::vector<ListenerType>> snapshot = m_list;
        for (const ListenerType& l : *snapshot) {
            if (!l.OwnerGone()) {
                l.Call(a...);
            }
        }
    }
    template <class... A>
    void operator()(A&&... a) const {
        Raise(std::forward<A>(a)...);
    }

private:
    std::vector<ListenerType>& Writable() {
        if (!m_list) {
            m_list = std::make_shared<std::vector<ListenerType>>();
        } else if (m_list.use_count() > 1) {
            m_list = std::make_shared<std::vector<ListenerType>>(*m_list);
        }
        return *m_list;
    }
    std::shared_ptr<std::vector<ListenerType>> m_list;
};

}  // namespace engine
