#pragma once
#include <cstdint>
#include <initializer_list>

namespace engine {

// Named points of a frame where facilities run, in frame order. Components' own callbacks run between them:
//   Deliver, Input -> per fixed step: FixedUpdate, FixedStep -> Update, Update phase -> timers, routines ->
//   LateUpdate, LateUpdate phase -> end-of-frame routines, deferred destroys, scene switches -> EndOfFrame ->
//   Render -> Flush
enum class FramePhase : std::uint8_t {
    Deliver,     // network, back-end and chat results
    Input,       // pointer and touch routing
    FixedStep,   // once per fixed step, after FixedUpdate (physics simulation, triggers, contacts)
    Update,      // after every Update (navigation agents)
    LateUpdate,  // after every LateUpdate (animation, camera)
    EndOfFrame,  // after destroys and scene switches of the frame
    Render,
    Flush,  // outgoing network
    Count
};

class PhaseMask {
public:
    constexpr PhaseMask() = default;
    constexpr PhaseMask(std::initializer_list<FramePhase> phases) {
        for (FramePhase p : phases) {
            m_bits |= Bit(p);
        }
    }
    constexpr bool Has(FramePhase p) const { return (m_bits & Bit(p)) != 0; }

private:
    static constexpr std::uint32_t Bit(FramePhase p) { return 1u << static_cast<unsigned>(p); }
    std::uint32_t m_bits = 0;
};

}  // namespace engine
