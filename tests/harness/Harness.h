#pragma once
// Several worlds in one process, stepped side by side on virtual time. Every line a world logs goes into one
// trace, stamped with the frame and the world's name, so that two runs can be compared byte for byte:
//
//     harness::Harness h;                          // 60 frames per second of virtual time
//     engine::World& a = h.AddWorld({"a", 1});
//     engine::World& b = h.AddWorld({"b", 2});
//     h.RunFor(2.0);                               // each world steps one frame in turn
//     EXPECT_EQ(h.Trace(), expected);
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace harness {

struct WorldSetup {
    std::string name;
    std::uint64_t seed = 1;
    std::filesystem::path assetsRoot = "assets";
    std::filesystem::path profileDir;  // empty: preferences in memory
};

class Harness {
public:
    explicit Harness(double frameTime = 1.0 / 60.0) : m_frameTime(frameTime) {}
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::World& AddWorld(const WorldSetup& setup);
    engine::World& operator[](std::size_t i) { return *m_worlds[i]; }
    std::size_t WorldCount() const { return m_worlds.size(); }

    // One frame of every world, in the order they were added (then AfterFrame).
    void Step(int frames = 1);
    void RunFor(double seconds);
    // Steps until `done` holds (checked after each round of frames) or `maxSeconds` of virtual time pass.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    std::uint64_t Frame() const { return m_frame; }
    double Time() const { return static_cast<double>(m_frame) * m_frameTime; }

    // A line of the test's own, in the trace.
    void Note(const std::string& line);
    const std::string& Trace() const { return m_trace; }
    double FrameTime() const { return m_frameTime; }

protected:
    // Runs after every world has stepped one frame (services that serve the worlds step here).
    virtual void AfterFrame() {}
    // Newest first, so that a world made later to talk to an earlier one goes before it.
    void DestroyWorlds();

private:
    double m_frameTime;
    std::uint64_t m_frame = 0;
    std::vector<std::unique_ptr<engine::World>> m_worlds;
    std::string m_trace;
};

}  // namespace harness
