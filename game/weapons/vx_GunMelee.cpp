// The attacks that cast no bullet: melee strikes (knife, quick melee, full-body shield) and flame ticks. Both take
// their targets from the gun manager's enemies in reach, then cast one short ray for props and items.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "game/bots/vx_AIShooterAgent.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/InteractibleItem.h"
#include "game/player/PlayerManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/WeaponAnimation.h"
#include "game/weapons/WeaponOptions.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace game {

namespace {
constexpr float kMeleePlayerDamage = 200;
constexpr std::int32_t kMeleeBotDamage = 100;
// Health must be above this for a take-down; at 10 or less the ordinary strike is used.
constexpr float kTakeDownMinHealth = 10;
// Largest angle between the two facing directions, which means both look roughly the same way.
constexpr float kTakeDownMaxAngle = 65;
constexpr int kHitBoxLayer = 10;
constexpr int kStopBulletLayer = 15;
constexpr float kStrikeReset = 0.5f;

// Layers 17 to 19, both ends included, can hold an item that reacts to a strike.
bool IsItemLayer(int layer) {
    return layer >= 17 && layer <= 19;
}
}  // namespace

// Falls back to Team::None when the gun has no manager or the manager has no match, so callers can
// pass the result on unchecked.
Team vx_Gun::LocalTeam() const {
    const vx_GameManager* manager = GManager ? GManager->m_Manager() : nullptr;
    return manager ? manager->LocalPlayerTeam : Team::None;
}

// Compares where the two are facing, not where they stand. An attacker and a victim turned 30
// degrees apart qualify; face to face is 180 degrees and does not.
bool vx_Gun::IsTakeDownTarget(float health, bool knocked, engine::Vector3 attackerForward,
                              engine::Vector3 victimForward) {
    return health > kTakeDownMinHealth && !knocked &&
           engine::Vector3::Angle(attackerForward, victimForward) < kTakeDownMaxAngle;
}

// Narrows the manager's list to this weapon's own range. That list was made at the last scan with
// a fixed reach of 10, so a larger Info.Range brings in nobody further away.
void vx_Gun::GetRangeEnemies() {
    // Cleared before the manager test, so a gun without a manager strikes nobody rather than the
    // targets of its last attack.
    RangeEnemies.clear();
    if (!GManager) {
        return;
    }
    engine::Transform* body = PlayerBody();
    for (const engine::Ref<PlayerManager>& actor : GManager->RangeEnemies) {
        if (!actor || !body) {
            continue;
        }
        // Measured again because the players may have moved since the scan.
        const float d = vx_UtilityHelper::GetDistance(body->Position(), actor->GetTransform().Position());
        if (d < Info.Range && std::find(RangeEnemies.begin(), RangeEnemies.end(), actor) == RangeEnemies.end()) {
            RangeEnemies.push_back(actor);
        }
    }
}

// One strike, from the cooldown test to the sound and animation. It works on the list that
// GetRangeEnemies fills, so several enemies in range are hit at once, each for the full damage.
void vx_Gun::Knife_Fire(float range, float fireRate, bool quick) {
    // The comparison is strict: with nextFireTime at 5.0 a strike at 5.0 is refused and one at
    // 5.01 goes through. A quick strike ignores the cooldown but still sets a new one below.
    if (!(nextFireTime < engine::Time::CurrentTime()) && !quick) {
        return;
    }
    isFiring = true;
    alreadyKnife = true;
    StartCoroutine("KnifeSendFire");
    GetRangeEnemies();
    isHit = false;
    const engine::Vector3 from = PlayerBody() ? PlayerBody()->Position() : GetTransform().Position();
    const engine::Vector3 attackerForward = PlayerBody() ? PlayerBody()->Forward() : GetTransform().Forward();
    for (const engine::Ref<PlayerManager>& target : RangeEnemies) {
        if (!target) {
            continue;
        }
        // A target is either a synchronised player or a bot. One that is neither is passed over
        // without damage, blood or a hit sound.
        if (vx_PlayerSync* victim = target->m_PlayerSync.Get()) {
            vx_PlayerDamageManager* damage = victim->PDM.Get();
            if (!damage) {
                continue;
            }
            const engine::Vector3 victimForward = victim->GetTransform().Forward();
            if (IsTakeDownTarget(damage->health, damage->Knocked, attackerForward, victimForward)) {
                // Both sides are told of the take-down; the second flag is false for the attacker
                // and true for the victim.
                if (vx_PlayerSync* own = PlayerSync()) {
                    own->SetTakeDownInfo(LocalName(), Info.Name, victim);
                    own->OnTakeDownAttacker(true, false);
                }
                victim->OnTakeDownAttacker(true, true);
                // The weapon is hidden for the take-down. The continue skips damage and blood and
                // leaves isHit alone, so a strike that only starts a take-down plays FireSound.
                GetGameObject().SetActive(false);
                continue;
            }
            damage->GetDamage(kMeleePlayerDamage, LocalName(), Info.Name, from);
            isHit = true;
        } else if (vx_AIShooterAgent* bot = target->m_AI.Get()) {
            bot->DoDamage(kMeleeBotDamage, Info.Name, from, vx_GameManager::m_view(), false, LocalTeam());
            isHit = true;
        } else {
            continue;
        }
        if (GManager && WeaponOptions::ShowBlood() && !GManager->bloodParticle.Empty()) {
            engine::World::Current().Static<engine::ObjectPool>().Spawn(
                GManager->bloodParticle.name, target->m_CenterPos().Position(), engine::Quaternion());
        }
    }
    // Runs after the players are dealt with and does not change isHit, so the sound chosen next
    // depends on enemies alone.
    StrikeProps(range, /*propDamage=*/30, /*impact=*/true);
    if (GManager && GManager->Source) {
        GManager->Source->SetClip(isHit ? KnifeHitSound : FireSound);
        GManager->Source->Play();
    }
    if (Animat) {
        if (quick) {
            Animat->QuickKnifeFire();
        } else {
            Animat->KnifeFire();
        }
    }
    nextFireTime = engine::Time::CurrentTime() + fireRate;
    alreadyKnife = false;
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        crosshair->OnFire();
    }
    isFiring = false;
}

// Casts one ray from the shot origin and lets an item react to it. With impact set it also leaves
// a particle at the hit point, which the flame does without.
void vx_Gun::StrikeProps(float range, std::int32_t propDamage, bool impact) {
    engine::Transform* camera = ShotOrigin();
    if (!camera) {
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->Position(), camera->Forward(), hit, range, ShotMask())) {
        return;
    }
    const int layer = hit.Layer();
    // Hit boxes belong to the targets already handled through RangeEnemies, so nothing more
    // happens to them here.
    if (layer == kHitBoxLayer) {
        return;
    }
    if (hit.Tag() != "BulletProof" && IsItemLayer(layer)) {
        InteractibleItem* item = hit.GetGameObject().GetComponent<InteractibleItem>();
        if (item && item->CanHit) {
            item->OnHit();
        }
    }
    // Props take propDamage once they are built.
    (void)propDamage;
    if (impact && layer != kStopBulletLayer && GManager) {
        SpawnEffect(GManager->genericParticle, hit.point, hit.normal);
    }
}

// Waits half a second after the strike before previousState returns to Idle.
engine::Routine vx_Gun::KnifeSendFire() {
    co_await engine::WaitForSeconds(kStrikeReset);
    previousState = PlayerState::Idle;
    isFiring = false;
    alreadyKnife = false;
}

void vx_Gun::FastKnifeFire(float range, float fireRate, std::function<void()> callback) {
    // The callback is moved into the routine's own parameter, so it outlives this call while the
    // routine waits.
    StartCoroutine(IEFastKnife(range, fireRate, std::move(callback)));
}

engine::Routine vx_Gun::IEFastKnife(float range, float fireRate, std::function<void()> callback) {
    Knife_Fire(range, fireRate, true);
    // Waits out the quick melee animation at its playing speed, or for no time without an
    // animator, so that the weapon is not put away in mid-swing.
    co_await engine::WaitForSeconds(Animat ? WeaponAnimation::GetAnimLength(Animat->QuickMeleeAnim, Animat->FireSpeed)
                                           : 0);
    if (callback) {
        vx_PlayerSync* own = PlayerSync();
        // During a take-down the callback is held back, but the weapon is still hidden. Without a
        // callback neither happens and the weapon stays out.
        if (!(own && own->TakeDown)) {
            callback();
        }
        GetGameObject().SetActive(false);
    }
}

// One flame tick. Each enemy in range takes the full Info.Damage; it is not shared out among them.
void vx_Gun::Flamer_Fire() {
    if (!(nextFireTime < engine::Time::CurrentTime())) {
        return;
    }
    // Taken off without a test for zero, so the caller has to know there is fuel left. A tick
    // costs one unit whether or not it hits.
    --bulletsLeft;
    nextFireTime = engine::Time::CurrentTime() + Info.FireRate;
    GetRangeEnemies();
    isHit = false;
    const engine::Vector3 from = PlayerBody() ? PlayerBody()->Position() : GetTransform().Position();
    for (const engine::Ref<PlayerManager>& target : RangeEnemies) {
        vx_PlayerSync* victim = target ? target->m_PlayerSync.Get() : nullptr;
        vx_PlayerDamageManager* damage = victim ? victim->PDM.Get() : nullptr;
        vx_AIShooterAgent* bot = target ? target->m_AI.Get() : nullptr;
        // A player's damage manager goes first, then a bot; a target with neither is skipped
        // before isHit is set.
        if (damage) {
            damage->GetDamage(static_cast<float>(Info.Damage), LocalName(), Info.Name, from);
        } else if (bot) {
            bot->DoDamage(Info.Damage, Info.Name, from, vx_GameManager::m_view(), false, LocalTeam());
        } else {
            continue;
        }
        isHit = true;
        if (GManager && WeaponOptions::ShowBlood() && !GManager->bloodParticle.Empty()) {
            engine::World::Current().Static<engine::ObjectPool>().Spawn(
                GManager->bloodParticle.name, target->m_CenterPos().Position(), engine::Quaternion());
        }
    }
    StrikeProps(Info.Range, /*propDamage=*/20, /*impact=*/false);
    UpdateDisplay();
    // Comes last, when bulletsLeft already counts this tick.
    AutoReloadCheck();
}

}  // namespace game
