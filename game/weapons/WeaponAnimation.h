#pragma once
// The animator driver of a first-person weapon model. The gun asks it to draw, fire, aim, reload (whole
// magazine, shell by shell, launcher), switch the under-barrel launcher, run, sprint and vault; the clips' lengths
// time the gun's waits, and the shell-by-shell reload hands its shells to the gun one by one.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/files/AssetRef.h"
#include "game/weapons/GunType.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class vx_Gun;

class WeaponAnimation : public engine::Component {
public:
    using Clip = engine::AssetRef<engine::AnimationClip>;

    Clip DrawAnim;
    float DrawSpeed = 1;
    Clip FireAnim;
    float FireSpeed = 1;  // fire, aimed fire, knife and placing
    Clip ReloadAnim;
    std::vector<Clip> KnifeFireAnim;
    Clip QuickMeleeAnim;
    float UBSpeed = 1;
    Clip IdleToUBAnim;
    Clip UBToIdleAnim;
    Clip LauncherFireAnim;
    Clip LauncherReloadAnim;
    Clip AimFireAnim;
    float AimSpeed = 1;
    Clip ReloadStartAnim;
    Clip ReloadLoopAnim;
    Clip ReloadEndAnim;
    float InsertSpeed = 1;
    Clip PinOffAnim;
    float PinOffSpeed = 1;
    Clip PlaceBombAnim;
    Clip VaultAnim;
    engine::Ref<engine::Transform> m_LeftHandRoot;
    engine::Ref<engine::Transform> m_RightHandRoot;
    engine::Ref<engine::Transform> m_LeftParentRoot;
    engine::Ref<engine::Transform> m_RightParentRoot;
    std::vector<engine::Ref<engine::Transform>> WeaponRoots;
    engine::Ref<engine::Transform> m_LeftWeaponRoot;
    engine::Ref<vx_Gun> ParentGun;
    bool WasSprinting = false;
    engine::Ref<engine::Animator> m_Animator;

    template <class V>
    void Fields(V& v) {
        v("DrawAnim", DrawAnim);
        v("DrawSpeed", DrawSpeed);
        v("FireAnim", FireAnim);
        v("FireSpeed", FireSpeed);
        v("ReloadAnim", ReloadAnim);
        v("KnifeFireAnim", KnifeFireAnim);
        v("QuickMeleeAnim", QuickMeleeAnim);
        v("UBSpeed", UBSpeed);
        v("IdleToUBAnim", IdleToUBAnim);
        v("UBToIdleAnim", UBToIdleAnim);
        v("LauncherFireAnim", LauncherFireAnim);
        v("LauncherReloadAnim", LauncherReloadAnim);
        v("AimFireAnim", AimFireAnim);
        v("AimSpeed", AimSpeed);
        v("ReloadStartAnim", ReloadStartAnim);
        v("ReloadLoopAnim", ReloadLoopAnim);
        v("ReloadEndAnim", ReloadEndAnim);
        v("InsertSpeed", InsertSpeed);
        v("PinOffAnim", PinOffAnim);
        v("PinOffSpeed", PinOffSpeed);
        v("PlaceBombAnim", PlaceBombAnim);
        v("VaultAnim", VaultAnim);
        v("m_LeftHandRoot", m_LeftHandRoot);
        v("m_RightHandRoot", m_RightHandRoot);
        v("m_LeftParentRoot", m_LeftParentRoot);
        v("m_RightParentRoot", m_RightParentRoot);
        v("WeaponRoots", WeaponRoots);
        v("m_LeftWeaponRoot", m_LeftWeaponRoot);
        v("m_Animator", m_Animator);
    }
    template <class M>
    static void Methods(M& m) {
        m("ShotgunReloadRoutine", &WeaponAnimation::ShotgunReloadRoutine);
        m("VaultRoutine", &WeaponAnimation::VaultRoutine);
    }

    void DrawWeapon();
    void Fire();
    void AimFire();
    void KnifeFire();
    void QuickKnifeFire();
    void DoPlaceBomb();
    void FireUnderBarrel();
    void PinOff();
    void PlayIdleAnim(bool underBarrel);
    void PlayRunningAnimation(bool running);
    // The weapon goes onto the hand rig when a sprint starts and leaves it when the sprint stops.
    void PlaySprintAnim(bool sprinting);
    void OnActiveUnderBarrel(bool active);
    void SetWeaponType(GunType type);
    void OnAimWeapon(bool active);
    // Runs the reload clip so that it lasts `reloadTime`.
    void Reload(float reloadTime);
    void LauncherReload();
    // Start, one insertion per shell (each hands the gun a round), end; the reload time is not used.
    void ShotgunReload(float reloadTime, std::int32_t shells);
    // Cuts the shell-by-shell reload short: the shells inserted so far stay.
    void StopShotGunReload();
    void OnVault();
    void Reset();

    // The weapon cannot fire or reload while vaulting or in a sprint pose.
    bool CanNotInteractWeapon() const;

    float GetFireLength() const { return GetAnimLength(FireAnim, FireSpeed); }
    float GetDrawLength() const { return GetAnimLength(DrawAnim, DrawSpeed); }
    float GetPlaceLength() const { return GetAnimLength(PlaceBombAnim, FireSpeed); }
    // The clip's length at that speed; 0 without the clip.
    static float GetAnimLength(const Clip& clip, float speed);

private:
    engine::Routine ShotgunReloadRoutine(std::int32_t shells);
    engine::Routine VaultRoutine();
    // Plays a state from its start with the given speed, when the clip exists.
    bool PlayClip(const Clip& clip, std::string_view state, float speed);
    void SetCommonWeaponRig(bool on);
};

}  // namespace game
