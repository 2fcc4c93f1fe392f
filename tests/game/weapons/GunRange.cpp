/*
 * Builds a small shooting range for weapon tests: one world with a player, a camera and a gun
 * manager, into which tests put guns and targets. The constructor picks a networked room or a
 * plain world, and stepping later follows the same choice. Guns are made under the manager and set
 * up while switched off; enabling one draws it, so clips that the draw needs must be given before
 * that.
 */
#include "GunRange.h"

#include "../GameTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/files/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/player/vx_BodyPart.h"
#include "game/weapons/WeaponAnimation.h"
#include "game/weapons/WeaponData.h"

namespace weapontest {

GunRange::GunRange(std::optional<std::string> gameMode) {
    if (gameMode) {
        m_net = std::make_unique<harness::NetHarness>();
        m_world = &m_net->AddClient("Shooter");
        relay::RoomOptions room;
        room.props[std::string(game::PropertiesKeys::GameModeKey)] = relay::Value(*gameMode);
        // The room is only tried after a successful sign-in. Either failure throws, so a test
        // never runs without the game mode it asked for.
        if (!m_net->SignInAndConnect(*m_world, "Shooter") || !m_net->CreateRoom(*m_world, "Range", room)) {
            throw std::runtime_error("the range's room could not be made");
        }
    } else {
        m_plain = std::make_unique<engine::World>(gametest::QuietWorld());
        m_world = m_plain.get();
    }
    // Makes this world the current one, so it comes before the static calls here and in the tests
    // that work on the current world.
    m_scope = std::make_unique<engine::World::Scope>(*m_world);
    game::vx_UtilityHelper::LockCursor(true);
    engine::GameObject& player = m_world->CreateGameObject("Player");
    engine::GameObject& camera = m_world->CreateGameObject("Camera", &player.GetTransform());
    m_manager = &player.AddComponent<game::vx_GunManager>();
    m_manager->CameraRoot = &camera.GetTransform();
    m_manager->HitMask = engine::Physics::DefaultRaycastLayers;
}

GunRange::~GunRange() {
    // The scope refers to the world, so it is ended before the members that own the world are
    // destroyed.
    m_scope.reset();
}

game::vx_Gun& GunRange::MakeGun(std::int32_t weaponId, bool draw) {
    const game::WeaponData* table = game::WeaponData::Instance();
    const game::vx_GunInfo& record = table->GetWeapon(weaponId);
    engine::GameObject& object = m_world->CreateGameObject(record.Name, &m_manager->GetTransform());
    // Kept off until the record, ID and manager are set and InitWeapon has run; otherwise the gun
    // could be enabled half set up.
    object.SetActive(false);
    game::vx_Gun& gun = object.AddComponent<game::vx_Gun>();
    gun.Info = record;
    gun.GunID = weaponId;
    gun.GManager = m_manager;
    gun.InitWeapon(true);
    if (draw) {
        object.SetActive(true);
    }
    return gun;
}

game::vx_Gun& GunRange::MakeModel(const std::string& model) {
    engine::GameObject* object = engine::Instantiate(engine::TemplateRef{model}, &m_manager->GetTransform());
    // Covers both a template that gives no object and one whose object has no gun on it.
    if (!object || !object->GetComponent<game::vx_Gun>()) {
        throw std::runtime_error("no gun model " + model);
    }
    object->SetActive(false);
    game::vx_Gun& gun = *object->GetComponent<game::vx_Gun>();
    gun.GManager = m_manager;
    gun.InitWeapon(true);
    // The gun keeps the model's own record and is returned switched off, so the caller decides
    // when to draw it.
    return gun;
}

game::WeaponAnimation& GunRange::GiveClips(game::vx_Gun& gun, const std::string& family) {
    game::WeaponAnimation& anim = gun.GetGameObject().AddComponent<game::WeaponAnimation>();
    // Clip names are joined from the parts: "Rifle" and "Draw" give "animation/Rifle_Draw".
    auto clip = [&](const char* part) { return game::WeaponAnimation::Clip{"animation/" + family + "_" + part}; };
    anim.DrawAnim = clip("Draw");
    anim.FireAnim = clip("Fire");
    anim.ReloadAnim = clip("Reload");
    anim.ReloadStartAnim = clip("ReloadStart");
    anim.ReloadLoopAnim = clip("ReloadLoop");
    anim.ReloadEndAnim = clip("ReloadEnd");
    gun.Animat = &anim;
    anim.ParentGun = &gun;
    return anim;
}

engine::GameObject& GunRange::Box(const std::string& name, float z, const std::string& layer, const std::string& tag,
                                  float depth) {
    engine::GameObject& object = m_world->CreateGameObject(name);
    object.SetLayer(std::string_view(layer));
    object.SetTag(tag);
    // `z` is the near face, not the centre: a box at 10 with depth 2 is centred at 11, so a ray
    // along the axis meets it at 10.
    object.GetTransform().SetPosition({0, 0, z + depth / 2});
    object.AddComponent<engine::BoxCollider>().SetSize({4, 4, depth});
    return object;
}

engine::GameObject& GunRange::HitBox(const std::string& name, float z, bool head, bool leg) {
    engine::GameObject& box = Box(name, z, "HitBox", "BodyPart", 0.4f);
    game::vx_BodyPart& part = box.AddComponent<game::vx_BodyPart>();
    part.TakeHeatShot = head;
    part.isLeg = leg;
    return box;
}

void GunRange::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (m_net) {
            m_net->Step(1);
        } else {
            m_world->Step(1.0 / 60);
        }
    }
}

void GunRange::RunFor(float seconds) {
    // Rounds to the nearest whole frame at 60 per second: 0.85 s gives 51 frames. A plain cast
    // could lose a frame when the product falls just short of a whole number.
    Step(static_cast<int>(seconds * 60 + 0.5f));
}

}  // namespace weapontest
