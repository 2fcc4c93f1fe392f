/*
 * Hands out type indexes from one atomic counter, starting at zero.
 */
#include "engine/core/TypeSlot.h"

#include <atomic>

namespace engine {

std::size_t NewTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

}  // namespace engine
