/*
 * Sorts relay values by the kind they hold, for FromValue and for player lookups. Each helper
 * probes the possible kinds in turn and reports a mismatch as an empty result.
 */
#include "engine/net/Values.h"

#include "relay/client/RelayClient.h"

namespace engine::net {

std::optional<std::int64_t> IntegerOf(const relay::Value& value) {
    if (const auto* b = value.As<std::uint8_t>()) {
        return *b;
    }
    if (const auto* i = value.As<std::int32_t>()) {
        return *i;
    }
    if (const auto* l = value.As<std::int64_t>()) {
        return *l;
    }
    return std::nullopt;
}

std::optional<double> NumberOf(const relay::Value& value) {
    if (const auto* f = value.As<float>()) {
        return *f;
    }
    if (const auto* d = value.As<double>()) {
        return *d;
    }
    // Integers come last and widen to double, which is exact up to 2^53; 9007199254740993 would
    // become 9007199254740992.
    if (const std::optional<std::int64_t> i = IntegerOf(value)) {
        return static_cast<double>(*i);
    }
    return std::nullopt;
}

const relay::Player* ToPlayer(const relay::Value& value, const relay::RelayClient& client) {
    const auto* ref = value.As<relay::PlayerRef>();
    return ref ? client.FindPlayer(*ref) : nullptr;
}

}  // namespace engine::net
