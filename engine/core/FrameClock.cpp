#include "engine/core/FrameClock.h"

#include <cmath>

namespace engine {

int FrameClock::BeginFrame(double unscaledDt) {
    if (!std::isfinite(unscaledDt) || unscaledDt < 0) {
        unscaledDt = 0;
    }
    if (unscaledDt > m_maximumDeltaTime) {
        unscaledDt = m_maximumDeltaTime;
    }
    ++m_frameCount;
    m_unscaledDeltaTime = unscaledDt;
    m_unscaledTime += unscaledDt;
    m_deltaTime = unscaledDt * m_timeScale;
    m_time += m_deltaTime;
    m_accumulator += m_deltaTime;
    // A small tolerance so that frames of exactly one step do not miss it to rounding.
    int steps = 0;
    while (m_accumulator + 1e-9 >= m_fixedDeltaTime) {
        m_accumulator -= m_fixedDeltaTime;
        ++steps;
    }
    if (m_accumulator < 0) {
        m_accumulator = 0;
    }
    return steps;
}

void FrameClock::BeginFixedStep() {
    m_fixedTime += m_fixedDeltaTime;
    m_inFixedStep = true;
}

void FrameClock::EndFixedStep() {
    m_inFixedStep = false;
}

}  // namespace engine
