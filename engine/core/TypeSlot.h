#pragma once
// A small number for each type that asks for one, the same in the whole program: the index of a world's
// per-type tables (statics, facilities), so that finding one is an index and not a search by type name.
#include <cstddef>

namespace engine {

std::size_t NewTypeSlot();

template <class T>
std::size_t TypeSlot() {
    static const std::size_t slot = NewTypeSlot();
    return slot;
}

}  // namespace engine
