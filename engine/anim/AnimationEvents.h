#pragma once
// Sending the clip events of one update to the components of the animated object.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Component;

struct FiredEvent {
    std::string function;
    std::int64_t argument = AnimationEvent::kNoInt;
};

// Calls each event's method on the components of `player`'s object (with its int argument when it has one),
// in order; `noReceiver` hears each event no component took. An event may switch the object off or destroy
// it: the rest then lapse. Exceptions are logged against `player`.
void SendAnimationEvents(Component& player, const std::vector<FiredEvent>& events,
                         const std::function<void(const std::string&)>& noReceiver);

}  // namespace engine
