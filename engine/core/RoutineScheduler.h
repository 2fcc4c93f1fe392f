#pragma once
// The routines of one world, resumed in start order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class FrameClock;
class WorldLog;

enum class RoutinePass { Frame, FixedUpdate, EndOfFrame };

class RoutineScheduler {
public:
    RoutineScheduler(const FrameClock& clock, WorldLog& log) : m_clock(clock), m_log(log) {}
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine, std::string name);
    void Stop(const RoutineHandle& handle);
    void Stop(Component& owner, std::string_view name);
    void StopAll(Component& owner);
    void Resume(RoutinePass pass);
    std::size_t Count() const;

    // For the waits of Routine.h.
    const FrameClock& Clock() const { return m_clock; }
    std::uint64_t CurrentPass() const { return m_pass; }

private:
    bool Ready(const RoutineState& s, RoutinePass pass) const;
    void Run(const std::shared_ptr<RoutineState>& s);
    void End(RoutineState& s);
    void Compact();

    const FrameClock& m_clock;
    WorldLog& m_log;
    std::vector<std::shared_ptr<RoutineState>> m_routines;
    std::uint64_t m_next = 0;
    std::uint64_t m_pass = 1;
    int m_resuming = 0;
};

}  // namespace engine
