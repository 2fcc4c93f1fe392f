#pragma once
// Registering a component class, once, in its .cpp file:
//
//     ENGINE_REGISTER_COMPONENT(game::vx_RoundTime, "vx_RoundTime", 0);
//
// The name is the one scene and template files use. The execution order makes a class act earlier (lower) or
// later (higher) than others in every callback; equal orders act in creation order. The class may declare
//     template <class V> void Fields(V& v);          // serialized fields (see engine/files/Fields.h)
//     template <class M> static void Methods(M& m);  // methods by name (see Methods.h); non-static works too
// A class that declares them calls its base class's own first (Base::Fields(v); Base::Methods(m);).
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/files/FieldVisitors.h"

namespace engine {

template <class T>
const ComponentType& RegisterComponent(std::string_view name, int executionOrder = 0) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    ComponentType& t =
        ComponentRegistry::Instance().Register(typeid(T), FrameCallbacksOf<T>(), FactoryOf<T>(), std::string(name));
    t.executionOrder = executionOrder;
    MethodTableBuilder<T> methods(t.methods);
    if constexpr (requires { T::template Methods<MethodTableBuilder<T>>(methods); }) {
        T::template Methods<MethodTableBuilder<T>>(methods);
    } else if constexpr (requires(T & c) { c.template Methods<MethodTableBuilder<T>>(methods); }) {
        T probe;
        probe.template Methods<MethodTableBuilder<T>>(methods);
    }
    if constexpr (requires(T & c, FieldReader & r) { c.template Fields<FieldReader>(r); }) {
        t.readFields = [](Component& c, FieldReader& v) { static_cast<T&>(c).template Fields<FieldReader>(v); };
        t.collectFields = [](Component& c, FieldCollector& v) {
            static_cast<T&>(c).template Fields<FieldCollector>(v);
        };
        t.assignFields = [](Component& c, FieldAssigner& v) { static_cast<T&>(c).template Fields<FieldAssigner>(v); };
        t.remapFields = [](Component& c, FieldRemapper& v) { static_cast<T&>(c).template Fields<FieldRemapper>(v); };
    }
    return t;
}

}  // namespace engine

#define ENGINE_REGISTER_CAT2(a, b) a##b
#define ENGINE_REGISTER_CAT(a, b) ENGINE_REGISTER_CAT2(a, b)
#define ENGINE_REGISTER_COMPONENT(Type, Name, Order)                                                               \
    [[maybe_unused]] static const ::engine::ComponentType& ENGINE_REGISTER_CAT(engineRegistration_, __COUNTER__) = \
        ::engine::RegisterComponent<Type>(Name, Order)
