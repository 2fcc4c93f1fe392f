#pragma once
// The arguments of a remote call as the engine's methods by name read them (see engine/core/Methods.h).
// Besides the engine's kinds, a method may take relay values, tables and arrays as they are, a room player
// (`const relay::Player*`: null when the player has left) and, as one more last argument, the MessageInfo.
#include "engine/core/Methods.h"
#include "engine/net/MessageInfo.h"
#include "relay/wire/Value.h"

namespace engine::net {

class RelayArgs final : public ArgSource {
public:
    // With `info`, the call has one argument more than `values`: the MessageInfo, last.
    RelayArgs(const relay::ValueArray& values, const relay::RelayClient& client, const MessageInfo* info = nullptr)
        : m_values(values), m_client(client), m_info(info) {}

    std::size_t Count() const override { return m_values.size() + (m_info ? 1 : 0); }
    std::optional<bool> GetBool(std::size_t i) const override;
    std::optional<std::int64_t> GetInt(std::size_t i) const override;
    std::optional<double> GetNumber(std::size_t i) const override;
    std::optional<std::string> GetText(std::size_t i) const override;
    std::optional<Vector3> GetVector3(std::size_t i) const override;
    std::optional<Quaternion> GetQuaternion(std::size_t i) const override;
    bool GetOther(std::size_t i, const std::type_info& type, void* out) const override;

private:
    const relay::Value* At(std::size_t i) const { return i < m_values.size() ? &m_values[i] : nullptr; }

    const relay::ValueArray& m_values;
    const relay::RelayClient& m_client;
    const MessageInfo* m_info;
};

}  // namespace engine::net
