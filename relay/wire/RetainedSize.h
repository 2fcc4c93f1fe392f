#pragma once
// What decoded values hold in memory. A server bounds what it keeps (cached events and calls, properties,
// chat history) in these bytes, not in wire bytes: a one-byte null decodes to a whole Value, a table entry to a
// tree node, so a few wire bytes can hold a hundred times more.
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "relay/wire/Value.h"

namespace relay {

// The heap taken by one allocation of `bytes`, the allocator's own header and rounding included.
size_t AllocationBytes(size_t bytes);

// One entry of an ordered map or set as allocated: the tree's colour and three links, then the entry.
template <class Map>
size_t MapNodeBytes() {
    return AllocationBytes(4 * sizeof(void*) + sizeof(typename Map::value_type));
}

// What a string, a vector or a value owns beyond the object itself.
size_t HeapBytes(const std::string& text);
size_t HeapBytes(const Value& value);
size_t HeapBytes(const Table& table);
template <class T>
size_t HeapBytes(const std::vector<T>& items) {
    size_t bytes = AllocationBytes(items.capacity() * sizeof(T));
    if constexpr (!std::is_trivially_copyable_v<T>) {
        for (const T& item : items) {
            bytes += HeapBytes(item);
        }
    }
    return bytes;
}

// A value with everything it owns.
inline size_t RetainedBytes(const Value& value) {
    return sizeof(Value) + HeapBytes(value);
}

}  // namespace relay
