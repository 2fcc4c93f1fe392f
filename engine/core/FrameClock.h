#pragma once
// The clocks of one world. Virtual: they advance only by the frame times given to World::Step.
#include <cstdint>
#include <limits>

namespace engine {

class FrameClock {
public:
    static constexpr double kDefaultFixedDeltaTime = 0.02;
    // Deadlines within this of the clock count as reached: game code gives delays as floats, and 0.1f is a
    // little more than the 0.1 a frame adds.
    static constexpr double kDeadlineSlack = 1e-6;
    bool Reached(double deadline, double now) const { return now + kDeadlineSlack >= deadline; }

    // Starts a frame of `unscaledDt` seconds (0 is a legal frame) and returns the number of fixed steps due.
    int BeginFrame(double unscaledDt);
    void BeginFixedStep();
    void EndFixedStep();
    void MarkLevelLoaded() { m_levelLoadTime = m_time; }

    // While a fixed step runs, DeltaTime is the fixed step and Time the fixed time, as game code expects.
    double DeltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    double Time() const { return m_inFixedStep ? m_fixedTime : m_time; }
    double UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    double UnscaledTime() const { return m_unscaledTime; }
    double FrameTime() const { return m_time; }  // scaled time of this frame, also inside a fixed step
    double FixedTime() const { return m_fixedTime; }
    double FixedDeltaTime() const { return m_fixedDeltaTime; }
    void SetFixedDeltaTime(double dt) { m_fixedDeltaTime = dt > 1e-4 ? dt : 1e-4; }
    double TimeScale() const { return m_timeScale; }
    void SetTimeScale(double s) { m_timeScale = s >= 0 ? s : 0; }
    double TimeSinceLevelLoad() const { return m_time - m_levelLoadTime; }
    std::uint64_t FrameCount() const { return m_frameCount; }
    bool InFixedStep() const { return m_inFixedStep; }
    // Frame times above this are cut down to it (infinite unless set; the real-time runner sets it).
    void SetMaximumDeltaTime(double dt) { m_maximumDeltaTime = dt; }

private:
    double m_time = 0, m_unscaledTime = 0, m_deltaTime = 0, m_unscaledDeltaTime = 0;
    double m_fixedTime = 0, m_fixedDeltaTime = kDefaultFixedDeltaTime, m_accumulator = 0;
    double m_timeScale = 1, m_levelLoadTime = 0;
    double m_maximumDeltaTime = std::numeric_limits<double>::infinity();
    std::uint64_t m_frameCount = 0;
    bool m_inFixedStep = false;
};

}  // namespace engine
