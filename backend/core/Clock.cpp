/*
 * Reads the system clock as whole seconds since its epoch, dropping the fraction.
 */
#include "backend/core/Clock.h"

#include <chrono>

namespace backend {

Timestamp SystemClock::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace backend
