/*
 * Subtracts a monotonic reading taken at construction, so time starts near zero and ignores
 * changes to the system's date.
 */
#include "relay/transport/Clock.h"

#include <chrono>

namespace relay {

namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SteadyClock::SteadyClock() : m_start(SteadySeconds()) {}

double SteadyClock::Now() const {
    return SteadySeconds() - m_start;
}

}  // namespace relay
