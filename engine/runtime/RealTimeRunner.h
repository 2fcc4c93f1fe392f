#pragma once
// Steps a world in real time: real frame times, paced to a target frame rate, until the world asks to quit,
// the process gets SIGINT or SIGTERM (after InstallStopSignals), Stop is called, or a limit is reached.
#include <atomic>
#include <cstdint>
#include <optional>

namespace engine {

class World;

struct RunLimits {
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;  // of real time
};

class RealTimeRunner {
public:
    // `defaultFps` applies while the world's own target frame rate is not set (<= 0).
    RealTimeRunner(World& world, int defaultFps);

    // Returns the number of frames run. Frame times above 1/3 s (a stall) count as 1/3 s.
    std::uint64_t Run(const RunLimits& limits = {});
    // From any thread.
    void Stop() { m_stop = true; }

    // SIGINT and SIGTERM stop every runner of the process after its current frame.
    static void InstallStopSignals();
    static bool StopSignalled();

private:
    World& m_world;
    int m_defaultFps;
    std::atomic<bool> m_stop{false};
};

}  // namespace engine
