#pragma once
// Why a peer's incoming message was dropped, and a count per reason: the server logs a peer's counts when it
// goes, and each client library keeps its own.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace relay {

enum class DropReason : uint8_t {
    TooShort,     // the message ends inside a field
    UnknownKind,  // a message or value kind this side does not know
    BadLength,    // a length or count that the rest does not hold, or bytes after the end
    OverLimit,    // past a size, count, depth or value limit
    BadValue,     // a field outside its values (a flag, an enumeration, a repeated table key)
    Forbidden,    // well formed, but not the sender's to send
    RateLimited,  // over the sender's message rate
    Last = RateLimited
};
inline constexpr size_t kDropReasons = static_cast<size_t>(DropReason::Last) + 1;

// "too short", "unknown kind", ...
std::string_view ToString(DropReason reason);

class DropCounts {
public:
    void Add(DropReason reason) { ++m_counts[static_cast<size_t>(reason)]; }
    DropCounts& operator+=(const DropCounts& other) {
        for (size_t i = 0; i < kDropReasons; ++i) {
            m_counts[i] += other.m_counts[i];
        }
        return *this;
    }
    uint64_t operator[](DropReason reason) const { return m_counts[static_cast<size_t>(reason)]; }
    uint64_t Total() const;
    // "too short 2, over a limit 1"; empty when nothing was dropped.
    std::string Summary() const;

private:
    std::array<uint64_t, kDropReasons> m_counts{};
};

}  // namespace relay
