#pragma once
// Extension point of a World: physics, navigation, interface routing, animation, audio, network polling and
// rendering plug in here without touching the core.
//
//     class PhysicsFacility : public engine::Facility {
//         engine::PhaseMask Phases() const override { return {engine::FramePhase::FixedStep}; }
//         void OnPhase(engine::FramePhase) override { Simulate(engine::Time::FixedDeltaTime()); }
//         void OnObjectDeactivated(engine::GameObject& go) override { ... }
//     };
//     auto& physics = world.AddFacility<PhysicsFacility>(args...);   // later: world.GetFacility<PhysicsFacility>()
//
// Rules: facilities of one phase run in Order(), then in the order they were added. Notifications arrive for
// every object (pooled ones too) at the moment the change happens: activation after the objects' Awake/OnEnable,
// deactivation after their OnDisable, destruction after their OnDestroy and before the memory goes; scene loaded
// after the new scene's objects are awake, scene unloading before its objects are torn down.
// World::Current() is the facility's world during every call.
#include "engine/core/FramePhase.h"

namespace engine {

class GameObject;
class Scene;

class Facility {
public:
    virtual ~Facility() = default;

    virtual PhaseMask Phases() const { return {}; }
    virtual int Order() const { return 0; }
    virtual void OnPhase(FramePhase /*phase*/) {}

    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnObjectActivated(GameObject& /*object*/) {}
    virtual void OnObjectDeactivated(GameObject& /*object*/) {}
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

}  // namespace engine
