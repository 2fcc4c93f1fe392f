/*
 * Tests a table against a filter and turns values into readable text. Both reach into nested
 * values: the filter through Value's own equality, the text by ToDebugString calling itself for
 * the elements that Join strings together.
 */
#include "relay/wire/Value.h"

#include <fmt/format.h>

namespace relay {

// An empty filter matches any table, and keys found only in content are ignored. That holds for
// the top level alone: a nested table must be equal as a whole, so a filter of {a: {x: 1}} doesn't
// match {a: {x: 1, y: 2}}. Types count too: an int32 1 differs from an int64 1.
bool TableContains(const Table& content, const Table& filter) {
    for (const auto& [key, expected] : filter) {
        auto it = content.find(key);
        if (it == content.end() || !(it->second == expected)) {
            return false;
        }
    }
    return true;
}

namespace {

template <class Seq, class Fn>
std::string Join(const Seq& seq, Fn fn) {
    std::string out;
    for (const auto& e : seq) {
        // An empty out stands for the first element, so fn must never return empty text, or a
        // separator would go missing.
        if (!out.empty()) {
            out += ", ";
        }
        out += fn(e);
    }
    return out;
}

}  // namespace

std::string ToDebugString(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, uint8_t>) {
                // The suffix keeps the integer types apart: 5b is a byte, 5 an int32 and 5L an
                // int64.
                return fmt::format("{}b", v);
            } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return fmt::format("{}", v);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return fmt::format("{}L", v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return fmt::format("\"{}\"", v);
            } else if constexpr (std::is_same_v<T, Vector3>) {
                return fmt::format("({}, {}, {})", v.x, v.y, v.z);
            } else if constexpr (std::is_same_v<T, Quaternion>) {
                return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
            } else if constexpr (std::is_same_v<T, PlayerRef>) {
                return fmt::format("player#{}", v.actorNumber);
            } else if constexpr (std::is_same_v<T, ValueArray>) {
                return fmt::format("[{}]", Join(v, [](const Value& e) { return ToDebugString(e); }));
            } else if constexpr (std::is_same_v<T, IntArray> || std::is_same_v<T, ByteArray>) {
                // Elements of a byte array print as bare numbers, without the b.
                return fmt::format("[{}]", Join(v, [](auto e) { return fmt::format("{}", e); }));
            } else if constexpr (std::is_same_v<T, StringArray>) {
                return fmt::format("[{}]", Join(v, [](const std::string& e) { return fmt::format("\"{}\"", e); }));
            } else {
                // Both table types end up here. Doubled braces print as single ones around the
                // entries, as in {hp: 5b}; string keys carry no quotes.
                return fmt::format("{{{}}}", Join(v, [](const auto& kv) {
                                       return fmt::format("{}: {}", kv.first, ToDebugString(kv.second));
                                   }));
            }
        },
        value.Raw());
}

}  // namespace relay
