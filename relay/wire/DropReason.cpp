/*
 * Names the drop reasons and sums up the counts kept for them. Summary takes its words from
 * ToString and follows the order of the enumeration.
 */
#include "relay/wire/DropReason.h"

#include <fmt/format.h>

namespace relay {

std::string_view ToString(DropReason reason) {
    switch (reason) {
        case DropReason::TooShort:
            return "too short";
        case DropReason::UnknownKind:
            return "unknown kind";
        case DropReason::BadLength:
            return "bad length";
        case DropReason::OverLimit:
            return "over a limit";
        case DropReason::BadValue:
            return "bad value";
        case DropReason::Forbidden:
            return "forbidden";
        case DropReason::RateLimited:
            return "rate limited";
    }
    // Reached by a number outside the enumeration.
    return "unknown";
}

uint64_t DropCounts::Total() const {
    uint64_t total = 0;
    for (uint64_t n : m_counts) {
        total += n;
    }
    return total;
}

std::string DropCounts::Summary() const {
    std::string out;
    // The index doubles as the enumerator's number, so Last has to name the highest reason.
    for (size_t i = 0; i < kDropReasons; ++i) {
        if (m_counts[i] == 0) {
            continue;
        }
        // Tests the text, not the index, because leading reasons may have been skipped.
        if (!out.empty()) {
            out += ", ";
        }
        out += fmt::format("{} {}", ToString(static_cast<DropReason>(i)), m_counts[i]);
    }
    return out;
}

}  // namespace relay
