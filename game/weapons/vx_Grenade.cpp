/*
 * Flies a pooled projectile from launch to its return to the ring. SetUp stores the launch values,
 * throws the body forward and picks what ends the flight by m_Type: a timer for timed and smoke, a
 * contact or a removal timer for impact, and whoever steps in for a mine. Collisions and triggers
 * lead to Explode, which spawns the pooled blast, and then to Remove, which returns the object and
 * clears its registry entries. Because objects are reused, SetUp rewrites the state of the last
 * use and OnDisable stops its timers. AISetUp has to follow SetUp, which resets the bot fields.
 */
#include "game/weapons/vx_Grenade.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/hud/vx_UCrosshair.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/InteractibleItem.h"
#include "game/modes/vx_ItemManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/vx_Blast.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace game {

namespace {
// OnTriggerEnter tests an impact round against this layer; vx_Gun.cpp keeps a constant of the same
// value for its hitscan, so a change to one needs the other.
constexpr int kHitBoxLayer = 10;

// Gives null as soon as one link is absent: no hub, no manager, or no spawned player. Callers test
// the one result instead of each step.
vx_PlayerSync* LocalPlayer(MatchReferences* hub) {
    vx_GameManager* manager = hub ? hub->m_Manager.Get() : nullptr;
    engine::GameObject* player = manager ? manager->OurPlayer.Get() : nullptr;
    return player ? player->GetComponent<vx_PlayerSync>() : nullptr;
}
}  // namespace

// The reference set on the template wins; the global instance is the fallback when it is empty.
MatchReferences* vx_Grenade::Hub() const {
    return m_MatchRef ? m_MatchRef.Get() : MatchReferences::Instance();
}

vx_ItemManager* vx_Grenade::Items() const {
    MatchReferences* hub = Hub();
    return hub ? hub->ItemManager.Get() : nullptr;
}

// The transform must already hold the launch position and rotation, since the velocity is taken
// from its forward axis here.
void vx_Grenade::SetUp(const vx_BulletSettings& s, std::int32_t weaponId, const std::string& owner,
                       std::int32_t ownerActor) {
    damage = s.Damage;
    speed = s.Speed;
    mName = s.WeaponName;
    isNetwork = s.isNetwork;
    AIViewID = vx_GameManager::m_view();
    velocity = GetTransform().Forward() * speed;
    // Clears what a bot's throw may have left on this pooled object; a bot's launcher sets it
    // again through AISetUp, so that call must come second.
    AIFrom = false;
    WeaponID = weaponId;
    UserID = ownerActor;
    // The last use may have ended as a stuck mine, with a kinematic body and a trigger collider.
    // The body is released before it gets its velocity, and the collider is made solid so that it
    // reports collisions again.
    if (rigid) {
        rigid->SetIsKinematic(false);
        rigid->SetVelocity(velocity);
    }
    if (m_Col) {
        m_Col->SetIsTrigger(false);
    }
    switch (m_Type) {
        case ProjectileType::Impact:
            StartCoroutine("RemoveTimer");
            break;
        // A mine starts no timer: it lies until somebody sets it off or it is removed. The damage
        // record is built now, while the owner is known, and is handed over unchanged apart from
        // mDirection, which is filled in when the mine sticks.
        case ProjectileType::Mine:
            cacheInformation = {};
            cacheInformation.mFrom = owner;
            cacheInformation.mWeapon = mName;
            cacheInformation.mDamage = damage;
            if (vx_ItemManager* items = Items(); items && m_InteractItem) {
                items->SetSceneGadget(UserID, weaponId, *m_InteractItem);
            }
            break;
        case ProjectileType::Timed:
        case ProjectileType::Smoke:
            StartCoroutine("DetonateCounter");
            break;
    }
    if (isNetwork) {
        OnLocalPlayerSpawn();
    }
}

void vx_Grenade::AISetUp(std::int32_t viewId, Team team) {
    AIFrom = true;
    AIViewID = viewId;
    AITeam = team;
}

engine::Routine vx_Grenade::DetonateCounter() {
    co_await engine::WaitForSeconds(static_cast<float>(TimeToExplode));
    // With AreaDamage set the countdown spawns no blast and merely ends the object's life.
    if (!AreaDamage) {
        Explode(GetTransform().Position());
    }
    Remove();
}

engine::Routine vx_Grenade::RemoveTimer() {
    co_await engine::WaitForSeconds(static_cast<float>(TimeToHide));
    Remove();
}

// A kinematic body is the mark of a stuck mine; there is no separate flag, so whatever changes the
// body's kinematic state also arms or disarms the mine.
bool vx_Grenade::IsStuck() const {
    return m_Type == ProjectileType::Mine && rigid && rigid->IsKinematic();
}

bool vx_Grenade::IsInLayerMask(const engine::GameObject& object) const {
    return m_HitMask.Contains(object.Layer());
}

void vx_Grenade::OnCollisionEnter(const engine::Collision& collision) {
    if (m_GrenadeSource) {
        m_GrenadeSource->Play();
    }
    // The code below reads the first contact, so a collision reported without one ends after the
    // sound.
    if (collision.contacts.empty()) {
        return;
    }
    const engine::ContactPoint& contact = collision.contacts.front();
    if (m_Type == ProjectileType::Impact) {
        // Impact rounds fired close together would otherwise set each other off.
        if (collision.GetGameObject().CompareTag("Projectile")) {
            return;
        }
        GetTransform().SetPosition(contact.point);
        // The round freezes where it hit and its fuse starts now. The removal timer has to stop:
        // with the default 10 s fuse and 15 s hide time, a hit 8 s after launch detonates at 18 s,
        // but the old timer would take the object away at 15 s.
        if (StartTimerWhenHit) {
            if (rigid) {
                rigid->SetIsKinematic(true);
            }
            StartCoroutine("DetonateCounter");
            StopCoroutine("RemoveTimer");
        } else {
            Explode(contact.point);
            Remove();
        }
        return;
    }
    // Sticks once: after the first accepted surface the body is kinematic and this test fails. The
    // mine's up axis is turned to the surface normal, so it lies flat on floors and walls alike,
    // and its collider becomes a trigger to notice who steps in.
    if (m_Type == ProjectileType::Mine && rigid && !rigid->IsKinematic() && IsInLayerMask(collision.GetGameObject())) {
        GetTransform().SetPosition(contact.point);
        GetTransform().SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up, contact.normal));
        rigid->SetIsKinematic(true);
        if (m_Col) {
            m_Col->SetIsTrigger(true);
        }
        // mDirection holds the mine's position here, not a heading.
        cacheInformation.mDirection = GetTransform().Position();
    }
}

void vx_Grenade::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entering = other.GetGameObject();
    if (m_Type == ProjectileType::Impact) {
        if (entering.Layer() == kHitBoxLayer) {
            Explode(other.GetTransform().Position());
            Remove();
        }
        return;
    }
    // A mine still in flight ignores whoever it passes.
    if (!IsStuck()) {
        return;
    }
    MatchReferences* hub = Hub();
    vx_GameManager* manager = hub ? hub->m_Manager.Get() : nullptr;
    if (entering.CompareTag("Player")) {
        vx_PlayerSync* local = LocalPlayer(hub);
        // Each device hurts just its own player: the mine must be a copy, the collider must belong
        // to the local player's root object, and the owner must not be friendly. On the owner's
        // device isNetwork is false, so the owner's own mine does nothing to them.
        if (isNetwork && manager && local && &entering.GetTransform().Root() == &local->GetTransform() &&
            !manager->IsFriendly(cacheInformation.mFrom) && local->PDM) {
            local->PDM->DoRepeatingDamage(kMineInterval, cacheInformation, *this, true);
            Remove();
        }
        return;
    }
    // Bots are the reverse of players: the device that owns the mine applies their damage, so
    // copies of it do not add the same damage again.
    if (entering.CompareTag("AI") && !isNetwork) {
        vx_AIShooterAgent* agent = entering.GetTransform().Root().GetGameObject().GetComponent<vx_AIShooterAgent>();
        if (agent && manager && agent->AITeam != manager->LocalPlayerTeam) {
            agent->DoRepeatingDamage(cacheInformation);
        }
        Remove();
    }
}

void vx_Grenade::Explode(engine::Vector3 position) {
    MatchReferences* hub = Hub();
    CustomPoolManager* pools = hub && hub->m_PoolManager ? hub->m_PoolManager.Get() : CustomPoolManager::Instance();
    if (!pools) {
        return;
    }
    // Smoke carries no damage or owner, so it is spawned without the set-up step.
    if (m_Type == ProjectileType::Smoke) {
        pools->SpawnNetworkPool(explosion.name, position, engine::Quaternion::identity);
        return;
    }
    // The callback fills in the blast's cause, damage and copy flag. For a bot's throw AISetUp
    // comes after SetUp, the same order this class needs.
    pools->SpawnExplosionPool(explosion.name, position, engine::Quaternion::identity, [&](vx_Blast& blast) {
        blast.SetUp(mName, damage, isNetwork);
        if (AIFrom) {
            blast.AISetUp(AIViewID, AITeam);
        }
    });
}

// The scene gadget entry exists for mines alone, under the same weapon and user ids that SetUp
// registered; UserID and WeaponID must therefore not change in between.
void vx_Grenade::LeaveRegistry() {
    vx_ItemManager* items = Items();
    if (!items || !m_InteractItem) {
        return;
    }
    items->RemoveInteractibleItem(*m_InteractItem);
    if (m_Type == ProjectileType::Mine) {
        items->RemoveSceneGadget(WeaponID, UserID, *m_InteractItem);
    }
}

void vx_Grenade::ReturnToPool() {
    MatchReferences* hub = Hub();
    if (CustomPoolManager* pools =
            hub && hub->m_PoolManager ? hub->m_PoolManager.Get() : CustomPoolManager::Instance()) {
        pools->DespawnObject(GetGameObject().Name(), *this);
    }
}

void vx_Grenade::Remove() {
    ReturnToPool();
    LeaveRegistry();
}

// Leaves out the RemoveSceneGadget step that Remove takes for a mine.
void vx_Grenade::NetRemove() {
    ReturnToPool();
    if (vx_ItemManager* items = Items(); items && m_InteractItem) {
        items->RemoveInteractibleItem(*m_InteractItem);
    }
}

void vx_Grenade::OnPickUp() {
    MatchReferences* hub = Hub();
    vx_PlayerSync* local = LocalPlayer(hub);
    vx_GunManager* guns = local ? local->GetGameObject().GetComponentInChildren<vx_GunManager>(true) : nullptr;
    // The round goes back to the gun it came from if the player still carries it; otherwise the
    // projectile is removed with no refund.
    if (vx_Gun* gun = guns ? guns->GetEquipedWeapon(WeaponID) : nullptr) {
        ++gun->bulletsLeft;
    }
    Remove();
}

void vx_Grenade::OnHit() {
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        crosshair->OnHitMetal();
    }
    Remove();
}

// Undoes the stuck state and goes straight back to the ring, without the registry steps of Remove.
void vx_Grenade::Reset() {
    AIFrom = false;
    if (rigid) {
        rigid->SetIsKinematic(false);
    }
    if (m_Col) {
        m_Col->SetIsTrigger(false);
    }
    ReturnToPool();
}

void vx_Grenade::OnLocalPlayerSpawn() {
    vx_PlayerSync* local = LocalPlayer(Hub());
    if (isNetwork && m_Col && local && local->m_CController) {
        engine::Physics::IgnoreCollision(*m_Col, *local->m_CController, false);
    }
}

void vx_Grenade::OnEnable() {
    vx_EventHandler::OnLocalPlayerSpawn() += Slot(&vx_Grenade::OnLocalPlayerSpawn);
}

// Runs when the object is switched off. Unsubscribing pairs with OnEnable, so reuse does not add a
// second subscription, and stopping the coroutines keeps an old fuse from detonating the next
// throw.
void vx_Grenade::OnDisable() {
    vx_EventHandler::OnLocalPlayerSpawn() -= Slot(&vx_Grenade::OnLocalPlayerSpawn);
    StopAllCoroutines();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_Grenade, "vx_Grenade", 0);
