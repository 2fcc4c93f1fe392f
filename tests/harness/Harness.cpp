/*
 * Steps a set of worlds in lockstep on a fixed virtual frame time and gathers their log lines in
 * one trace. Step raises the frame number before the worlds run, so what they log during a frame
 * carries that frame's number. RunFor and RunUntil turn seconds into whole frames and go through
 * Step.
 */
#include "Harness.h"

#include <fmt/format.h>
#include <cmath>

namespace harness {

Harness::~Harness() {
    // Done in the body while m_trace still exists: worlds may log as they go, and m_trace,
    // declared after m_worlds, would otherwise be destroyed before them.
    DestroyWorlds();
}

void Harness::DestroyWorlds() {
    while (!m_worlds.empty()) {
        m_worlds.pop_back();
    }
}

engine::World& Harness::AddWorld(const WorldSetup& setup) {
    engine::WorldOptions options;
    options.name = setup.name;
    options.seed = setup.seed;
    options.assetsRoot = setup.assetsRoot;
    options.profileDir = setup.profileDir;
    options.logToConsole = false;
    auto world = std::make_unique<engine::World>(options);
    std::string name = setup.name;
    world->Log().SetSink([this, name](const engine::LogLine& line) {
        m_trace += fmt::format("{:06} {} {}: {}\n", m_frame, name, engine::LogLevelName(line.level), line.text);
    });
    m_worlds.push_back(std::move(world));
    return *m_worlds.back();
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        ++m_frame;
        for (auto& w : m_worlds) {
            w->Step(m_frameTime);
        }
        AfterFrame();
    }
}

void Harness::RunFor(double seconds) {
    // Rounded, because a quotient such as 4.9999999 would lose a frame if it were cut.
    Step(static_cast<int>(std::llround(seconds / m_frameTime)));
}

bool Harness::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    auto limit = static_cast<std::uint64_t>(std::llround(maxSeconds / m_frameTime));
    for (std::uint64_t i = 0; i < limit; ++i) {
        if (done()) {
            return true;
        }
        Step();
    }
    // Checks once more, as the last step may have made the condition true.
    return done();
}

void Harness::Note(const std::string& line) {
    m_trace += fmt::format("{:06} test: {}\n", m_frame, line);
}

}  // namespace harness
