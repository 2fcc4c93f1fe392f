#pragma once
// Methods by name. A component type declares its invocable methods once:
//
//     template <class M> void Methods(M& m) {
//         m("StartRound", &vx_RoundTime::StartRound);          // void()
//         m("SyncDamage", &vx_PlayerSync::SyncDamage);         // void(int, std::string, Vector3, bool)
//         m("Count", &CustomPoolAfter::Count);                 // a routine, started when called
//     }
//
// The one table serves timers (Invoke), routines started by name, action lists bound in files and calls that
// arrive from outside (animation events, remote calls). Arguments come from an ArgSource, which each caller
// implements over its own values; a call whose arguments do not decode is not made.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

class Component;

// Positional arguments of a call. Each getter gives nothing when argument i is absent or of another kind.
class ArgSource {
public:
    virtual ~ArgSource() = default;
    virtual std::size_t Count() const = 0;
    virtual std::optional<bool> GetBool(std::size_t) const { return {}; }
    virtual std::optional<std::int64_t> GetInt(std::size_t) const { return {}; }
    // Floating-point arguments; integers are accepted here too.
    virtual std::optional<double> GetNumber(std::size_t i) const {
        auto v = GetInt(i);
        return v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt;
    }
    virtual std::optional<std::string> GetText(std::size_t) const { return {}; }
    virtual std::optional<Vector2> GetVector2(std::size_t) const { return {}; }
    virtual std::optional<Vector3> GetVector3(std::size_t) const { return {}; }
    virtual std::optional<Quaternion> GetQuaternion(std::size_t) const { return {}; }
    // Any other parameter type (a relay table, an array): fill *out, which points to a T with typeid(T) == type.
    virtual bool GetOther(std::size_t, const std::type_info&, void*) const { return false; }
};

using ArgValue = std::variant<bool, std::int64_t, double, std::string, Vector2, Vector3, Quaternion>;

// Arguments held by value: for calls made from code and from files.
class Args final : public ArgSource {
public:
    Args() = default;
    explicit Args(std::vector<ArgValue> values) : m_values(std::move(values)) {}
    template <class... A>
    static Args Of(A&&... a) {
        std::vector<ArgValue> v;
        (v.push_back(ToValue(std::forward<A>(a))), ...);
        return Args(std::move(v));
    }

    std::size_t Count() const override { return m_values.size(); }
    std::optional<bool> GetBool(std::size_t i) const override { return Get<bool>(i); }
    std::optional<std::int64_t> GetInt(std::size_t i) const override { return Get<std::int64_t>(i); }
    std::optional<double> GetNumber(std::size_t i) const override {
        if (auto d = Get<double>(i)) {
            return d;
        }
        return ArgSource::GetNumber(i);
    }
    std::optional<std::string> GetText(std::size_t i) const override { return Get<std::string>(i); }
    std::optional<Vector2> GetVector2(std::size_t i) const override { return Get<Vector2>(i); }
    std::optional<Vector3> GetVector3(std::size_t i) const override { return Get<Vector3>(i); }
    std::optional<Quaternion> GetQuaternion(std::size_t i) const override { return Get<Quaternion>(i); }
    const std::vector<ArgValue>& Values() const { return m_values; }

private:
    template <class T>
    std::optional<T> Get(std::size_t i) const {
        if (i >= m_values.size()) {
            return {};
        }
        if (auto* p = std::get_if<T>(&m_values[i])) {
            return *p;
        }
        return {};
    }
    template <class A>
    static ArgValue ToValue(A&& a) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, bool>) {
            return a;
        } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
            return static_cast<std::int64_t>(a);
        } else if constexpr (std::is_floating_point_v<D>) {
            return static_cast<double>(a);
        } else if constexpr (std::is_convertible_v<A, std::string>) {
            return std::string(std::forward<A>(a));
        } else {
            return D(std::forward<A>(a));
        }
    }
    std::vector<ArgValue> m_values;
};

// Reads argument i as T; nothing when it is absent, of another kind or out of T's range.
template <class T>
std::optional<std::decay_t<T>> DecodeArg(const ArgSource& args, std::size_t i) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return args.GetBool(i);
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        auto v = args.GetInt(i);
        if (!v) {
            return {};
        }
        using I = typename std::conditional_t<std::is_enum_v<D>, std::underlying_type<D>, std::type_identity<D>>::type;
        if (*v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            (*v > 0 && static_cast<std::uint64_t>(*v) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))) {
            return {};
        }
        return static_cast<D>(*v);
    } else if constexpr (std::is_floating_point_v<D>) {
        auto v = args.GetNumber(i);
        return v ? std::optional<D>(static_cast<D>(*v)) : std::nullopt;
    } else if constexpr (std::is_same_v<D, std::string>) {
        return args.GetText(i);
    } else if constexpr (std::is_same_v<D, Vector2>) {
        return args.GetVector2(i);
    } else if constexpr (std::is_same_v<D, Vector3>) {
        return args.GetVector3(i);
    } else if constexpr (std::is_same_v<D, Quaternion>) {
        return args.GetQuaternion(i);
    } else {
        D value{};
        if (i >= args.Count() || !args.GetOther(i, typeid(D), &value)) {
            return {};
        }
        return value;
    }
}

// What calling a method produced: whether a method of that name took these arguments, and the routine it
// returned, if it is a routine (the caller starts it on the component).
struct MethodResult {
    bool called = false;
    std::optional<Routine> routine;
};

class MethodTable {
public:
    using Invoker = std::function<MethodResult(Component&, const ArgSource&)>;

    void Add(std::string name, std::size_t arity, Invoker invoker) {
        m_methods[std::move(name)].push_back({arity, std::move(invoker)});
    }
    bool Has(std::string_view name) const { return m_methods.find(name) != m_methods.end(); }
    bool Has(std::string_view name, std::size_t arity) const;
    // The first method of that name whose parameters fit the arguments.
    MethodResult Call(Component& target, std::string_view name, const ArgSource& args) const;
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::size_t arity;
        Invoker invoke;
    };
    std::map<std::string, std::vector<Entry>, std::less<>> m_methods;
};

// The M of Methods(M&): adds each member function of T (or of a base of T) under a name.
template <class T>
class MethodTableBuilder {
public:
    explicit MethodTableBuilder(MethodTable& table) : m_table(table) {}

    template <class C, class R, class... A>
    void operator()(std::string_view name, R (C::*method)(A...)) {
        Add<C, R, A...>(name, [method](C& self, A... a) -> R { return (self.*method)(a...); });
    }
    template <class C, class R, class... A>
    void operator()(std::string_view name, R (C::*method)(A...) const) {
        Add<C, R, A...>(name, [method](C& self, A... a) -> R { return (self.*method)(a...); });
    }

private:
    template <class C, class R, class... A, class F>
    void Add(std::string_view name, F call) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the component type or a base of it");
        m_table.Add(std::string(name), sizeof...(A), [call](Component& c, const ArgSource& args) -> MethodResult {
            return Invoke<C, R, A...>(static_cast<T&>(c), call, args, std::index_sequence_for<A...>{});
        });
    }
    template <class C, class R, class... A, class F, std::size_t... I>
    static MethodResult Invoke(C& self, const F& call, const ArgSource& args, std::index_sequence<I...>) {
        if (args.Count() != sizeof...(A)) {
            return {};
        }
        std::tuple<std::optional<std::decay_t<A>>...> decoded{DecodeArg<A>(args, I)...};
        if (!(std::get<I>(decoded).has_value() && ...)) {
            return {};
        }
        MethodResult result;
        result.called = true;
        if constexpr (std::is_same_v<R, Routine>) {
            result.routine.emplace(call(self, *std::get<I>(decoded)...));
        } else {
            call(self, *std::get<I>(decoded)...);
        }
        return result;
    }
    MethodTable& m_table;
};

}  // namespace engine
