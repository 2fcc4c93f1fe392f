/*
 * Runs the frame loop of a world against the steady clock. Each pass checks the stop conditions
 * and limits, steps the world, sleeps until the next due time and measures the real time for the
 * next step. Stop requests are thus noticed between frames, not during one.
 */
#include "engine/runtime/RealTimeRunner.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/World.h"

namespace engine {

namespace {
// A signal can only reach a flag of the process.
volatile std::sig_atomic_t g_stopSignal = 0;
// Only sets the flag, because little else is allowed inside a signal handler. Nothing here clears
// it, so later runs in the process end at once too.
extern "C" void OnStopSignal(int) {
    g_stopSignal = 1;
}
}  // namespace

void RealTimeRunner::InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool RealTimeRunner::StopSignalled() {
    return g_stopSignal != 0;
}

RealTimeRunner::RealTimeRunner(World& world, int defaultFps)
    : m_world(world), m_defaultFps(defaultFps > 0 ? defaultFps : 60) {
    m_world.Clock().SetMaximumDeltaTime(1.0 / 3.0);
}

std::uint64_t RealTimeRunner::Run(const RunLimits& limits) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    auto last = start;
    auto next = start;
    std::uint64_t frames = 0;
    // The first frame has no time of its own.
    double dt = 0;
    while (!m_stop && !StopSignalled() && !m_world.QuitRequested() && !m_world.IsShutDown()) {
        // Tested before stepping, so a limit of 0 runs no frame.
        if (limits.frames && frames >= *limits.frames) {
            break;
        }
        if (limits.seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *limits.seconds) {
            break;
        }
        m_world.Step(dt);
        ++frames;
        int fps = m_world.TargetFrameRate() > 0 ? m_world.TargetFrameRate() : m_defaultFps;
        // Due times advance from the previous due time, not from now, so small oversleeps do not
        // add up. At 50 fps they lie 20 ms apart.
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        auto now = Clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else {
            next = now;  // behind: do not try to catch up with a burst of frames
        }
        // Read again after the sleep, so dt covers the whole frame including the wait.
        now = Clock::now();
        dt = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    return frames;
}

}  // namespace engine
