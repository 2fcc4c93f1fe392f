#pragma once
// An animation clip as the game needs it: its length, whether it loops, its events and its root motion.
// Authored as an asset (assets/animation/<Name>.json):
//
//     {"Length": 0.8, "Loop": false,
//      "Events": [{"Function": "EjectShell", "Time": 0.05}, {"Function": "Play", "Time": 0.3, "Int": 2}],
//      "RootMotion": {"Position": [0, 0, 1.2], "Rotation": 0}}
//
// An event calls the method named "Function" on the components of the animated object when the clip's time
// passes "Time" (seconds from the clip's start), with the int argument when "Int" is given and with none
// otherwise. Root motion is the object's movement over one play of the clip, in its own space (metres), and its
// turn about its up axis (degrees).
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

struct AnimationEvent {
    static constexpr std::int64_t kNoInt = std::numeric_limits<std::int64_t>::min();

    std::string Function;
    float Time = 0;
    std::int64_t Int = kNoInt;

    bool HasInt() const { return Int != kNoInt; }
    template <class V>
    void Fields(V& v) {
        v("Function", Function);
        v("Time", Time);
        v("Int", Int);
    }
};

struct RootMotion {
    Vector3 Position;
    float Rotation = 0;
    template <class V>
    void Fields(V& v) {
        v("Position", Position);
        v("Rotation", Rotation);
    }
};

class AnimationClip {
public:
    static constexpr std::size_t kMaxEventsPerStep = 256;
    static constexpr double kTimeSlack = 1e-5;  // seconds

    float Length() const { return m_length; }
    bool Loop() const { return m_loop; }
    const std::vector<AnimationEvent>& Events() const { return m_events; }
    const RootMotion& Motion() const { return m_rootMotion; }
    bool HasRootMotion() const { return m_rootMotion.Position != Vector3::zero || m_rootMotion.Rotation != 0; }

    // The events whose time the play passes going from `from` to `to` (unwrapped seconds since the play began;
    // a looping clip passes each event once per loop), in the order they are passed. With `includeStart` an
    // event exactly at `from` counts (the first step after entering the clip). At most kMaxEventsPerStep.
    std::vector<const AnimationEvent*> EventsBetween(double from, double to, bool loop, bool includeStart) const;

    template <class V>
    void Fields(V& v) {
        v("Length", m_length);
        v("Loop", m_loop);
        v("Events", m_events);
        v("RootMotion", m_rootMotion);
        if constexpr (requires { v.Context(); }) {
            SortEvents();
            Check(v.Context());
        }
    }

private:
    template <class C>
    void Check(C& ctx) const {
        if (!(m_length > 0 && m_length <= 3600)) {
            ctx.Error("Length: a clip lasts more than 0 and at most 3600 seconds");
        }
        for (const AnimationEvent& e : m_events) {
            if (e.Function.empty()) {
                ctx.Error("Events: an event needs a Function name");
            }
            if (!(e.Time >= 0 && e.Time <= m_length)) {
                ctx.Error("Events: the event '" + e.Function + "' is not within the clip's length");
            }
            if (e.HasInt() && (e.Int < std::numeric_limits<int>::min() || e.Int > std::numeric_limits<int>::max())) {
                ctx.Error("Events: the Int of '" + e.Function + "' does not fit 32 bits");
            }
        }
    }

    void SortEvents();

    float m_length = 1;
    bool m_loop = false;
    std::vector<AnimationEvent> m_events;
    RootMotion m_rootMotion;
};

}  // namespace engine
