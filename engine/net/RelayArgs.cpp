/*
 * Converts the values of a remote call, by argument index, to the types a method asks for. A
 * getter yields nothing when the index is past the values or the value does not convert, which
 * lets the caller see that the method does not fit. Kinds without a getter of their own go through
 * GetOther, which picks the conversion by the parameter's type_info.
 */
#include "engine/net/RelayArgs.h"

#include "engine/net/Values.h"

namespace engine::net {

namespace {

// A null pointer stands for an index past the end, so callers can pass the result of At unchecked.
template <class T>
std::optional<T> Read(const relay::Value* value) {
    T out{};
    if (!value || !FromValue(*value, out)) {
        return std::nullopt;
    }
    return out;
}

// Copies the value into *out when `type` is T and the value holds a T.
template <class T>
bool CopyIf(const std::type_info& type, const relay::Value& value, void* out) {
    // The type must match exactly, since `out` is then written as a T; it is left untouched when
    // the conversion fails.
    if (type != typeid(T)) {
        return false;
    }
    const std::optional<T> read = Read<T>(&value);
    if (read) {
        *static_cast<T*>(out) = *read;
    }
    return read.has_value();
}

}  // namespace

std::optional<bool> RelayArgs::GetBool(std::size_t i) const {
    return Read<bool>(At(i));
}

std::optional<std::int64_t> RelayArgs::GetInt(std::size_t i) const {
    const relay::Value* v = At(i);
    return v ? IntegerOf(*v) : std::nullopt;
}

std::optional<double> RelayArgs::GetNumber(std::size_t i) const {
    const relay::Value* v = At(i);
    return v ? NumberOf(*v) : std::nullopt;
}

std::optional<std::string> RelayArgs::GetText(std::size_t i) const {
    return Read<std::string>(At(i));
}

std::optional<Vector3> RelayArgs::GetVector3(std::size_t i) const {
    return Read<Vector3>(At(i));
}

std::optional<Quaternion> RelayArgs::GetQuaternion(std::size_t i) const {
    return Read<Quaternion>(At(i));
}

bool RelayArgs::GetOther(std::size_t i, const std::type_info& type, void* out) const {
    // The MessageInfo sits one past the values: with 2 values it is index 2. The other getters
    // find nothing there, because At stops at the values.
    if (m_info && i == m_values.size()) {
        if (type != typeid(MessageInfo)) {
            return false;
        }
        *static_cast<MessageInfo*>(out) = *m_info;
        return true;
    }
    const relay::Value* v = At(i);
    if (!v) {
        return false;
    }
    if (type == typeid(const relay::Player*)) {
        // A reference to a player who has gone still makes the call, with no player.
        if (!v->As<relay::PlayerRef>()) {
            return false;
        }
        *static_cast<const relay::Player**>(out) = ToPlayer(*v, m_client);
        return true;
    }
    // The chain ends at the first type that matches and converts; a type not listed here gives
    // false.
    return CopyIf<relay::Value>(type, *v, out) || CopyIf<relay::Table>(type, *v, out) ||
           CopyIf<relay::IntTable>(type, *v, out) || CopyIf<relay::ValueArray>(type, *v, out) ||
           CopyIf<relay::IntArray>(type, *v, out) || CopyIf<relay::StringArray>(type, *v, out) ||
           CopyIf<relay::ByteArray>(type, *v, out) || CopyIf<relay::PlayerRef>(type, *v, out);
}

}  // namespace engine::net
