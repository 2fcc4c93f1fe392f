#pragma once
// A firing range for one gun: a world with the shipped project settings, the input held by the match, a gun
// manager whose camera looks down +z from the origin, and colliders placed along that line. With a game mode
// the world is a client of the embedded services inside a room of that mode, so the mode rules apply.
#include <memory>
#include <optional>
#include <string>

#include "NetHarness.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace weapontest {

class GunRange {
public:
    // No mode: a plain world (team death match rules).
    explicit GunRange(std::optional<std::string> gameMode = std::nullopt);
    ~GunRange();

    engine::World& World() { return *m_world; }
    game::vx_GunManager& Manager() { return *m_manager; }

    // A gun of the weapon table's record, made hidden under the manager and initialised; shown when `draw`.
    game::vx_Gun& MakeGun(std::int32_t weaponId, bool draw = true);
    // A gun made from a shipped first-person model, hidden under the manager and initialised.
    game::vx_Gun& MakeModel(const std::string& model);
    // The gun's animation driver, with the named clips (family prefix, e.g. "Shotgun") and no animator.
    game::WeaponAnimation& GiveClips(game::vx_Gun& gun, const std::string& family);

    // A box on the shot's line whose near face is at `z`, of the named layer and tag.
    engine::GameObject& Box(const std::string& name, float z, const std::string& layer,
                            const std::string& tag = "Untagged", float depth = 0.2f);
    // A player's hit box (a box on the hit-box layer tagged "BodyPart").
    engine::GameObject& HitBox(const std::string& name, float z, bool head = false, bool leg = false);

    // Frames of 1/60 s.
    void Step(int frames = 1);
    void RunFor(float seconds);

private:
    std::unique_ptr<harness::NetHarness> m_net;
    std::unique_ptr<engine::World> m_plain;
    engine::World* m_world = nullptr;
    std::unique_ptr<engine::World::Scope> m_scope;
    game::vx_GunManager* m_manager = nullptr;
};

}  // namespace weapontest
