/*
 * Sends the collected events in order through GameObject::SendMessage, each inside a World::Guard,
 * and checks before each one that the player and its object can still receive it.
 */
#include "engine/anim/AnimationEvents.h"

#include "engine/core/World.h"

namespace engine {

void SendAnimationEvents(Component& player, const std::vector<FiredEvent>& events,
                         const std::function<void(const std::string&)>& noReceiver) {
    Ref<Component> self(&player);
    GameObject& go = player.GetGameObject();
    World& world = player.GetWorld();
    for (const FiredEvent& e : events) {
        // go is read only while self shows that the player still exists.
        if (!self || !go.ActiveInHierarchy()) {
            return;
        }
        int taken = 0;
        world.Guard(player, "animation event", [&] {
            taken = e.argument == AnimationEvent::kNoInt
                        ? go.SendMessage(e.function)
                        : go.SendMessage(e.function, Args::Of(static_cast<int>(e.argument)));
        });
        // The callback may use the player, as the Animator's does.
        if (taken == 0 && self) {
            noReceiver(e.function);
        }
    }
}

}  // namespace engine
