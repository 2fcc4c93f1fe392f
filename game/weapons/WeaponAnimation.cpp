/*
 * Turns the gun's requests into animator states on the base layer and moves the weapon's parts
 * between its own transform and the hands. Playback speed belongs to the whole animator, so most
 * requests set it before they start a state. Clip references mainly gate requests and supply
 * lengths; the states themselves are chosen by name. Two named coroutines, the shell reload and
 * the vault, wait on those lengths, and the reload calls back into ParentGun as it goes.
 */
#include "game/weapons/WeaponAnimation.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/tools/Random.h"
#include "game/weapons/vx_Gun.h"

ENGINE_REGISTER_COMPONENT(game::WeaponAnimation, "WeaponAnimation", 0);

namespace game {

namespace {
constexpr int kBaseLayer = 0;
}

// A 2 second clip at speed 2 gives 1 second. A missing clip or a speed of 0 or less gives 0, so
// the division is never by zero and a routine waiting on it waits for 0 seconds.
float WeaponAnimation::GetAnimLength(const Clip& clip, float speed) {
    if (clip.Empty() || speed <= 0) {
        return 0;
    }
    std::shared_ptr<engine::AnimationClip> c = clip.Get();
    return c ? c->Length() / speed : 0;
}

// The return value says whether a state was requested, which lets AimFire fall back to the plain
// fire state.
bool WeaponAnimation::PlayClip(const Clip& clip, std::string_view state, float speed) {
    if (clip.Empty() || !m_Animator) {
        return false;
    }
    m_Animator->SetSpeed(speed);
    m_Animator->Play(state, kBaseLayer, 0);
    return true;
}

void WeaponAnimation::DrawWeapon() {
    if (DrawAnim.Empty() || !m_Animator) {
        return;
    }
    m_Animator->SetSpeed(DrawSpeed);
    m_Animator->Play("Draw", kBaseLayer, 0);
    // Clears the flag a previous OnActiveUnderBarrel(true) may have left, so a drawn weapon starts
    // in its main mode.
    m_Animator->SetBool("UnderBarrel", false);
}

void WeaponAnimation::Fire() {
    PlayClip(FireAnim, "Fire", FireSpeed);
}

void WeaponAnimation::AimFire() {
    if (!PlayClip(AimFireAnim, "AimFire", FireSpeed)) {
        Fire();
    }
}

void WeaponAnimation::KnifeFire() {
    if (!m_Animator) {
        return;
    }
    m_Animator->SetSpeed(FireSpeed);
    // The parts come off the hand rig before the swing, except in a vault or super sprint pose,
    // where they stay as they are.
    if (!CanNotInteractWeapon()) {
        SetCommonWeaponRig(false);
    }
    // An empty list counts as one clip, so the draw becomes Range(1, 2) and never an empty
    // Range(1, 1).
    const int count = std::max<int>(1, static_cast<int>(KnifeFireAnim.size()));
    m_Animator->Play("Melee" + std::to_string(engine::Random::Range(1, count + 1)), kBaseLayer, 0);
}

void WeaponAnimation::QuickKnifeFire() {
    if (!m_Animator) {
        return;
    }
    m_Animator->SetSpeed(FireSpeed);
    m_Animator->CrossFade("FastMelee", 0.25f, kBaseLayer);
}

void WeaponAnimation::DoPlaceBomb() {
    PlayClip(PlaceBombAnim, "Place", FireSpeed);
}

void WeaponAnimation::FireUnderBarrel() {
    PlayClip(LauncherFireAnim, "UBFire", FireSpeed);
}

void WeaponAnimation::PinOff() {
    if (!m_Animator) {
        return;
    }
    m_Animator->SetSpeed(PinOffSpeed);
    m_Animator->Play("PinOff", kBaseLayer, 0);
}

void WeaponAnimation::PlayIdleAnim(bool underBarrel) {
    if (m_Animator) {
        m_Animator->CrossFade(underBarrel ? "UBIdle" : "Idle", 0.2f, kBaseLayer);
    }
}

// Speed goes back to 1 because a preceding shot or draw may have left its own speed on the
// animator.
void WeaponAnimation::PlayRunningAnimation(bool running) {
    if (m_Animator) {
        m_Animator->SetSpeed(1);
        m_Animator->SetBool("Running", running);
    }
}

// The rig moves only when the value changes, so repeated calls with the same value do not reparent
// anything. WasSprinting must therefore be written last, after both comparisons.
void WeaponAnimation::PlaySprintAnim(bool sprinting) {
    if (sprinting && !WasSprinting) {
        SetCommonWeaponRig(true);
    } else if (!sprinting && WasSprinting) {
        SetCommonWeaponRig(false);
    }
    if (m_Animator) {
        m_Animator->SetSpeed(1);
        m_Animator->SetBool("Sprinting", sprinting);
    }
    WasSprinting = sprinting;
}

void WeaponAnimation::OnActiveUnderBarrel(bool active) {
    if (m_Animator) {
        m_Animator->SetSpeed(UBSpeed);
        m_Animator->SetBool("UnderBarrel", active);
    }
}

void WeaponAnimation::SetWeaponType(GunType type) {
    if (m_Animator) {
        m_Animator->SetInteger("GunType", static_cast<int>(type));
    }
}

void WeaponAnimation::OnAimWeapon(bool active) {
    // Aim states share the base layer with the reload, so a cross-fade here would replace the
    // reload while the gun is still waiting for it.
    if (ParentGun && ParentGun->isReloading) {
        return;
    }
    if (m_Animator) {
        m_Animator->SetSpeed(AimSpeed);
        m_Animator->CrossFade(active ? "Start_Aim" : "End_Aim", 0.3f, kBaseLayer);
    }
    SetCommonWeaponRig(false);
}

// The speed is clip length over wanted time: a 2 second clip with a reloadTime of 4 plays at 0.5.
// A missing clip or a time of 0 or less leaves the animator untouched.
void WeaponAnimation::Reload(float reloadTime) {
    const float length = GetAnimLength(ReloadAnim, 1);
    if (length <= 0 || !m_Animator || reloadTime <= 0) {
        return;
    }
    m_Animator->SetSpeed(length / reloadTime);
    m_Animator->Play("Reload", kBaseLayer, 0);
}

void WeaponAnimation::LauncherReload() {
    PlayClip(LauncherReloadAnim, "UBReload", 1);
}

void WeaponAnimation::ShotgunReload(float /*reloadTime*/, std::int32_t shells) {
    // Stops a reload still under way; two running together would both add shells to the gun.
    StopCoroutine("ShotgunReloadRoutine");
    StartCoroutine("ShotgunReloadRoutine", shells);
}

// Neither the ReloadEnd state nor FinishReload is reached after this, so the caller has to settle
// the gun's reload state itself.
void WeaponAnimation::StopShotGunReload() {
    StopCoroutine("ShotgunReloadRoutine");
}

// Three shells mean three insertions and three AddBullet calls, then one FinishReload. With 0
// shells the loop is skipped, but the start, the end and FinishReload still run.
engine::Routine WeaponAnimation::ShotgunReloadRoutine(std::int32_t shells) {
    if (m_Animator) {
        m_Animator->SetSpeed(1);
        m_Animator->CrossFade("ReloadStart", 0.2f, kBaseLayer);
    }
    co_await engine::WaitForSeconds(GetAnimLength(ReloadStartAnim, 1));
    for (std::int32_t inserted = 0; inserted < shells;) {
        if (m_Animator) {
            m_Animator->SetSpeed(InsertSpeed);
            m_Animator->CrossFade("ReloadLoop", 0.2f, kBaseLayer);
        }
        co_await engine::WaitForSeconds(GetAnimLength(ReloadLoopAnim, InsertSpeed));
        // The round is added after the insertion's wait, so a reload stopped halfway through an
        // insertion does not count that shell.
        if (ParentGun) {
            ParentGun->AddBullet(1);
        }
        ++inserted;
    }
    if (m_Animator) {
        m_Animator->SetSpeed(1);
        m_Animator->CrossFade("ReloadEnd", 0.2f, kBaseLayer);
    }
    co_await engine::WaitForSeconds(GetAnimLength(ReloadEndAnim, 1));
    if (m_Animator) {
        m_Animator->CrossFade("Idle", 0.2f, kBaseLayer);
    }
    if (ParentGun) {
        ParentGun->FinishReload();
    }
}

void WeaponAnimation::OnVault() {
    StopCoroutine("VaultRoutine");
    StartCoroutine("VaultRoutine");
}

// The rig is held for the vault clip's length; without that clip the wait is 0 seconds.
engine::Routine WeaponAnimation::VaultRoutine() {
    if (m_Animator) {
        m_Animator->SetSpeed(1);
        m_Animator->CrossFade("Vault", 0.2f, kBaseLayer);
    }
    SetCommonWeaponRig(true);
    co_await engine::WaitForSeconds(GetAnimLength(VaultAnim, 1));
    SetCommonWeaponRig(false);
}

void WeaponAnimation::Reset() {
    SetCommonWeaponRig(false);
    // Forgetting the sprint makes the next PlaySprintAnim(true) count as a fresh start and put the
    // weapon back on the rig.
    WasSprinting = false;
}

bool WeaponAnimation::CanNotInteractWeapon() const {
    if (!m_Animator) {
        return false;
    }
    const engine::AnimatorStateInfo state = m_Animator->GetCurrentAnimatorStateInfo(kBaseLayer);
    return state.IsName("Vault") || state.IsName("Super_Sprint");
}

// Turning the rig on hangs the parts on the parent roots and those roots on the hands. Turning it
// off brings only the parts back under this transform; the parent roots stay where they are. Both
// directions can be repeated.
void WeaponAnimation::SetCommonWeaponRig(bool on) {
    engine::Transform& own = GetTransform();
    if (on) {
        if (m_LeftWeaponRoot && m_LeftParentRoot) {
            m_LeftWeaponRoot->SetParent(m_LeftParentRoot.Get(), true);
            if (m_LeftHandRoot) {
                m_LeftParentRoot->SetParent(m_LeftHandRoot.Get(), true);
            }
        }
        if (m_RightParentRoot) {
            for (const engine::Ref<engine::Transform>& part : WeaponRoots) {
                if (part) {
                    part->SetParent(m_RightParentRoot.Get(), true);
                }
            }
            if (m_RightHandRoot) {
                m_RightParentRoot->SetParent(m_RightHandRoot.Get(), true);
            }
        }
        return;
    }
    if (m_LeftWeaponRoot) {
        m_LeftWeaponRoot->SetParent(&own, true);
    }
    // The same condition as when the rig goes on: without a right parent root the parts were never
    // moved.
    if (m_RightParentRoot) {
        for (const engine::Ref<engine::Transform>& part : WeaponRoots) {
            if (part) {
                part->SetParent(&own, true);
            }
        }
    }
}

}  // namespace game
