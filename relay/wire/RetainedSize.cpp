/*
 * Adds up the heap that a decoded value keeps alive, following strings, arrays and tables down to
 * their last element. Each overload counts just what its argument owns outside its own object,
 * since the object's own bytes are already part of the map node, vector buffer or Value that holds
 * it.
 */
#include "relay/wire/RetainedSize.h"

#include <algorithm>

namespace relay {

// With an 8-byte size_t, 24 bytes take (24 + 8 + 15) & ~15 = 32, and 25 take 48.
size_t AllocationBytes(size_t bytes) {
    if (bytes == 0) {
        return 0;
    }
    // As the C library's allocator takes it: one header word, 16-byte steps, 32 bytes at least.
    return std::max<size_t>(32, (bytes + sizeof(size_t) + 15) & ~size_t{15});
}

size_t HeapBytes(const std::string& text) {
    // A short text lives inside the string object itself.
    const char* object = reinterpret_cast<const char*>(&text);
    const bool heldInside = text.data() >= object && text.data() < object + sizeof(text);
    // The extra byte is the terminating zero, which capacity() leaves out.
    return heldInside ? 0 : AllocationBytes(text.capacity() + 1);
}

size_t HeapBytes(const Table& table) {
    size_t bytes = 0;
    for (const auto& [key, value] : table) {
        bytes += MapNodeBytes<Table>() + HeapBytes(key) + HeapBytes(value);
    }
    return bytes;
}

size_t HeapBytes(const Value& value) {
    return std::visit(
        [](const auto& v) -> size_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Table> || std::is_same_v<T, ValueArray> ||
                          std::is_same_v<T, IntArray> || std::is_same_v<T, StringArray> ||
                          std::is_same_v<T, ByteArray>) {
                return HeapBytes(v);
            } else if constexpr (std::is_same_v<T, IntTable>) {
                size_t bytes = 0;
                for (const auto& [key, item] : v) {
                    bytes += MapNodeBytes<IntTable>() + HeapBytes(item);
                }
                return bytes;
            } else {
                return 0;  // held inside the Value
            }
        },
        value.Raw());
}

}  // namespace relay
