#pragma once
// Engine values and relay values: what remote calls, events, properties and streams carry.
//
//     relay::ValueArray args = engine::net::ValuesOf(12, "bob", transform.Position(), true);
//     relay::Table content{{"mt", 3}, {"pos", engine::net::ToValue(position)}};
//     int kills = 0; engine::net::FromValue(changed.at("Kills"), kills);
//
// A room player travels as a reference (its actor number) and arrives as the receiver's record of that
// player, or none once the player has left (ToPlayer).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "relay/client/Records.h"
#include "relay/wire/Value.h"

namespace relay {
class RelayClient;
}

namespace engine::net {

inline relay::Vector3 ToRelay(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline relay::Quaternion ToRelay(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 ToEngine(const relay::Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Quaternion ToEngine(const relay::Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

// A C++ value as a relay value: bool, integers (32 bits, 64 bits for wider ones, a byte for uint8_t), enums
// (as their 32-bit number), float, double, texts, engine vectors and rotations, room players (as references),
// and relay values, tables and arrays as they are.
template <class T>
relay::Value ToValue(T&& value);

template <class... A>
relay::ValueArray ValuesOf(A&&... values) {
    relay::ValueArray out;
    out.reserve(sizeof...(A));
    (out.push_back(ToValue(std::forward<A>(values))), ...);
    return out;
}

// An integer of any width (byte, 32 or 64 bits); nothing for other kinds.
std::optional<std::int64_t> IntegerOf(const relay::Value& value);
// A float or double, or an integer; nothing for other kinds.
std::optional<double> NumberOf(const relay::Value& value);

// Reads `value` into `out` when it holds that kind (integers within out's range, numbers into floating
// types, vectors and rotations into the engine's); false, and `out` unchanged, otherwise.
template <class T>
bool FromValue(const relay::Value& value, T& out);

// The room player a reference names, as `client`'s room knows it; null when the value is no reference or the
// player is not (or no longer) in the room.
const relay::Player* ToPlayer(const relay::Value& value, const relay::RelayClient& client);

// ---- templates ----

template <class T>
relay::Value ToValue(T&& value) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, relay::Value>) {
        return std::forward<T>(value);
    } else if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, std::uint8_t> || std::is_same_v<D, float> ||
                         std::is_same_v<D, double>) {
        return relay::Value(value);
    } else if constexpr (std::is_enum_v<D>) {
        return relay::Value(static_cast<std::int32_t>(value));
    } else if constexpr (std::is_integral_v<D>) {
        if constexpr (sizeof(D) < 4 || (sizeof(D) == 4 && std::is_signed_v<D>)) {
            return relay::Value(static_cast<std::int32_t>(value));
        } else {
            return relay::Value(static_cast<std::int64_t>(value));
        }
    } else if constexpr (std::is_same_v<D, Vector3> || std::is_same_v<D, Quaternion>) {
        return relay::Value(ToRelay(value));
    } else if constexpr (std::is_same_v<D, relay::Player>) {
        return relay::Value(relay::PlayerRef{value.actorNumber});
    } else if constexpr (std::is_same_v<D, const relay::Player*> || std::is_same_v<D, relay::Player*>) {
        return value ? relay::Value(relay::PlayerRef{value->actorNumber}) : relay::Value();
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return relay::Value(std::string_view(value));
    } else {
        return relay::Value(std::forward<T>(value));
    }
}

template <class T>
bool FromValue(const relay::Value& value, T& out) {
    if constexpr (std::is_same_v<T, relay::Value>) {
        out = value;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        const bool* b = value.As<bool>();
        if (b) {
            out = *b;
        }
        return b != nullptr;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using I = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        const std::optional<std::int64_t> v = IntegerOf(value);
        if (!v || !std::in_range<I>(*v)) {
            return false;
        }
        out = static_cast<T>(*v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        const std::optional<double> v = NumberOf(value);
        if (v) {
            out = static_cast<T>(*v);
        }
        return v.has_value();
    } else if constexpr (std::is_same_v<T, Vector3>) {
        const relay::Vector3* v = value.As<relay::Vector3>();
        if (v) {
            out = ToEngine(*v);
        }
        return v != nullptr;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        const relay::Quaternion* q = value.As<relay::Quaternion>();
        if (q) {
            out = ToEngine(*q);
        }
        return q != nullptr;
    } else {
        const T* held = value.As<T>();
        if (held) {
            out = *held;
        }
        return held != nullptr;
    }
}

}  // namespace engine::net
