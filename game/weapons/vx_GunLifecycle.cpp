// The gun's life around its firing: initialisation and attachments, drawing and hiding, aim and poses, reloads
// (whole magazine, shell by shell, under-barrel), reserve ammunition, the match end and the vault.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameMode.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_RoomMenu.h"
#include "game/hud/vx_UIReferences.h"
#include "game/loadout/vx_ReadCustom.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"
#include "game/weapons/WeaponAnimation.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace game {

namespace {
// Carries a gun from its one-time initialisation through repeated drawing and hiding, with aiming,
// posing and reloading in between. Enabling the object resets the gun and starts DrawWeapon, which
// opens CanFire and CanAim; disabling it ends the coroutines and clears the firing flags. Touch
// codes and events change isAimed, WasAim, isReloading and previousState, and the two bookkeeping
// methods turn those into pose blends, spread and field-of-view targets. The targets go to the gun
// manager, whose Update moves the cameras toward them using this gun's LerpTime.
constexpr float kAimedWeaponFog = 55;

// A reload hides the crosshair for its length.
void ShowCrosshair(bool show) {
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        crosshair->Show(show);
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Initialisation and attachments

void vx_Gun::InitWeapon(bool /*initial*/) {
    // Must run once per gun, after GManager is set: the operator given to the readers comes from
    // it, and a second run would multiply the reserve and add the attachment changes again.
    CurrentSiz = DefaultSize;
    if (reader) {
        reader->Read(GManager ? GManager->CurrentOperator() : 0);
        ReadCustomizerData();
    }
    if (reader1) {
        reader1->Read(GManager ? GManager->CurrentOperator() : 0);
    }
    // Filled after the readers, so a magazine attachment decides both the first load and the size
    // of the reserve.
    bulletsLeft = Info.BulletsPerClip;
    // The reserve starts as a number of magazines and is held in rounds from here on: 3 magazines
    // of 30 become 90.
    numberOfClips *= Info.BulletsPerClip;
    if (UseUnderBarrel) {
        UBbulletsLeft = UBAmmoPerClip;
    }
    if (Animat) {
        Animat->ParentGun = this;
    }
}

// Folds the attachment totals into this gun's own figures. Damage, fire rate and magazine size
// replace the base value when above zero, so zero means unchanged; spread, range, recoil and
// handling are added or subtracted.
void vx_Gun::ReadCustomizerData() {
    if (!reader) {
        return;
    }
    const vx_AttachInfoMin& total = reader->m_TotalInfo();
    const AttachWeaponStats& stats = total.m_WeaponStats;
    if (!total.FireSound.Empty()) {
        FireSound = total.FireSound;
    }
    if (stats.DamageValue > 0) {
        Info.Damage = stats.DamageValue;
    }
    if (stats.FireRateValue > 0) {
        Info.FireRate = stats.FireRateValue;
    }
    if (stats.MagValue > 0) {
        Info.BulletsPerClip = stats.MagValue;
        bulletsLeft = stats.MagValue;
    }
    Info.BaseSpread -= stats.HipFireValue;
    Info.MaxSpread -= stats.HipFireValue;
    Info.MinRange += stats.DamageRangeValue;
    Info.Range += static_cast<float>(stats.DamageRangeValue);
    // Recoil stays within -10 to 0, so an attachment can cancel it but not turn it round: -2 with
    // a change of 3 stops at 0, not at 1.
    Info.recoilPerShotMin.x = std::clamp(Info.recoilPerShotMin.x + stats.RecoilVerValue, -10.f, 0.f);
    Info.recoilPerShotMax.x = std::clamp(Info.recoilPerShotMax.x + stats.RecoilVerValue, -10.f, 0.f);
    Info.recoilPerShotMin.y = std::clamp(Info.recoilPerShotMin.y + stats.RecoilHoriValue, -10.f, 0.f);
    Info.recoilPerShotMax.y = std::clamp(Info.recoilPerShotMax.y + stats.RecoilHoriValue, -10.f, 0.f);
    Info.KickBackAmount = std::clamp(Info.KickBackAmount + stats.KickUpValue, 0.f, 30.f);
    Info.ShakeAmount = std::clamp(Info.ShakeAmount - stats.KickValue, 0.f, 30.f);
    Info.Weight += stats.MovementValue;
    CanIgnoreNVG = total.CanIgnoreNVGAim;
    if (total.HasCustomAimInfo) {
        AimFog = stats.AimFog;
        AimPos = total.AimPosition;
        AimRot = total.AimRot;
        AimSize = total.AimSize;
    }
    // The two signs differ: a positive SprintToFireValue shortens its time, a positive ADSValue
    // lengthens the aim time. The floor of 0.1 s keeps both above zero, where MoveToPos would skip
    // the blend.
    SprintToDefaultTime = std::clamp(SprintToDefaultTime - stats.SprintToFireValue, 0.1f, 5.f);
    AimTime = std::clamp(AimTime + stats.ADSValue, 0.1f, 5.f);
    if (stats.SetBurst) {
        Info.Type = GunType::Burst;
    }
    // Tested after the burst change, so it sees the final type. In NightOps the attachment laser
    // gives way to NVG_Laser, and CanDoNVGAim opens the separate aim pose that CanDoNVGADS
    // chooses.
    if (Info.IsWeapon() && Info.Type != GunType::Pistol && GetGameMode() == GameMode::NightOps) {
        reader->DisableLaser();
        CanDoNVGAim = true;
        if (NVG_Laser) {
            NVG_Laser->SetActive(true);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Drawing and hiding

void vx_Gun::OnEnable() {
    if (GManager && GManager->Source) {
        GManager->Source->SetLoop(false);
    }
    // SetUp closes CanFire and CanAim through ResetWeapon and DrawWeapon opens them after its
    // animation, so the two must stay in this order.
    SetUp();
    StartCoroutine("DrawWeapon");
    // Subscribed while enabled, so pick-ups and touch codes reach the gun that is out and not the
    // hidden ones. OnDisable must remove the same three slots.
    vx_EventHandler::OnKitAmmo() += Slot(&vx_Gun::OnPickUpAmmo);
    vx_EventHandler::OnRoundEnd() += Slot(&vx_Gun::OnRoundEnd);
    vx_TouchHelper::OnWeaponInteract() += Slot(&vx_Gun::OnInteractWeapon);
}

void vx_Gun::OnDisable() {
    vx_EventHandler::OnKitAmmo() -= Slot(&vx_Gun::OnPickUpAmmo);
    vx_EventHandler::OnRoundEnd() -= Slot(&vx_Gun::OnRoundEnd);
    vx_TouchHelper::OnWeaponInteract() -= Slot(&vx_Gun::OnInteractWeapon);
    DisableWeapon();
}

void vx_Gun::SetUp() {
    if (vx_FirstPersonController* controller = Controller()) {
        controller->SetWeaponWeight(*this);
    }
    // A weapon just made is enabled for a moment before it is the player's: only a held one sets the crosshair.
    if (GManager) {
        ChangeCrosshair();
    }
    UpdateDisplay();
    ResetWeapon();
}

void vx_Gun::ChangeCrosshair() {
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        crosshair->Change(CrosshairStyle());
        crosshair->Show(true);
        crosshair->OnChangeWeapon(CrosshairSize);
    }
}

// The launcher's style wins over the gun's own type; a full-body shield shares style 1 with
// knives, grenades and C4.
std::int32_t vx_Gun::CrosshairStyle() const {
    if (ActiveUnderBarrel) {
        return 3;
    }
    switch (Info.Type) {
        case GunType::Shotgun:
            return 2;
        case GunType::Knife:
        case GunType::Grenade:
        case GunType::C4:
            return 1;
        case GunType::Sniper:
        case GunType::Flamer:
            return 4;
        default:
            return IsFullBodyShield ? 1 : 0;
    }
}

engine::Routine vx_Gun::DrawWeapon() {
    if (GManager && GManager->SecondSource) {
        GManager->SecondSource->PlayOneShot(TakeSound);
    }
    float drawLength = 0;
    if (Animat) {
        Animat->DrawWeapon();
        if (Info.Type == GunType::Shield) {
            Animat->SetWeaponType(Info.Type);
        }
        drawLength = Animat->GetDrawLength();
    }
    co_await engine::WaitForSeconds(drawLength);
    // OnRoundEnd clears m_enable, so a gun still being drawn when the round ends stays unable to
    // fire or aim.
    if (!m_enable) {
        co_return;
    }
    UpdateDisplay();
    CanFire = true;
    CanAim = true;
    if (GManager && GManager->IsLeaning()) {
        OnMoveToPos();
    }
    // An empty gun reloads as soon as it is out. With no reserve, ReloadWeapon goes straight to
    // its closing lines and just restores the flags.
    if (bulletsLeft <= 0) {
        Reload();
    }
}

// Reached from HideWeapon directly and again from OnDisable when the object is switched off, so it
// has to bear running twice in a row.
void vx_Gun::DisableWeapon(bool /*flag*/) {
    ResetWeapon();
    // The next draw starts on the main barrel; the launcher keeps its rounds.
    ActiveUnderBarrel = false;
    if (Info.Type == GunType::Flamer) {
        if (muzzleFlash && muzzleFlash->IsPlaying()) {
            muzzleFlash->Stop();
        }
        if (GManager && GManager->Source && GManager->Source->IsPlaying()) {
            GManager->Source->SetLoop(false);
            GManager->Source->Stop();
        }
    }
    if (GManager) {
        GManager->CurrentFog = GManager->DefaultFog;
    }
    // Ends a draw, pose blend, reload or barrel switch in progress. None of them reaches its
    // closing lines, so the flags they would have put back are cleared here and in ResetWeapon.
    StopAllCoroutines();
    IsMoving = false;
    // A burst, a throw or a reload cut short by hiding the gun must not keep the gun from firing when it is drawn
    // again; a reload cut short adds nothing and starts again on the next draw with an empty magazine.
    isBursting = false;
    grenadeFired = false;
    alreadyKnife = false;
    isFiring = false;
}

// Puts the gun into the closed, unaimed default state at once, without a blend. It stays closed
// until a draw, a finished reload or a barrel switch opens it.
void vx_Gun::ResetWeapon() {
    if (GManager) {
        GManager->CurrentFog = GManager->DefaultFog;
        GManager->CurrentWCFog = GManager->DefaultWCFog;
    }
    if (vx_PlayerSync* sync = PlayerSync()) {
        sync->WeaponState = 0;
    }
    IsMoving = false;
    CanFire = false;
    WasAim = false;
    isAimed = false;
    CanAim = false;
    isReloading = false;
    // Taken after both aim flags are cleared, as GetTargetTime answers with AimTime while they
    // differ.
    m_TargetTime = GetTargetTime();
    previousState = PlayerState::Idle;
    engine::Transform& model = GetTransform();
    model.SetLocalPosition(DefaultPos);
    model.SetLocalRotation(engine::Quaternion::Euler(DefaultRot));
    model.SetLocalScale(DefaultSize);
    if (Animat) {
        Animat->Reset();
    }
}

void vx_Gun::OnRoundEnd() {
    // With m_enable false, a draw in progress ends without opening the gun, and AddBullet ignores
    // rounds that a shell-by-shell reload still delivers.
    m_enable = false;
    ResetWeapon();
}

void vx_Gun::OnParkour() {
    if (Info.Type != GunType::C4 && Info.Type != GunType::DeployGadget && Info.Type != GunType::Grenade && Animat) {
        Animat->OnVault();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Touch hub codes and aim

void vx_Gun::OnInteractWeapon(std::int32_t code) {
    switch (code) {
        case 0:
            if (UseSingle) {
                FireWeapon();
            }
            break;
        case 1:
            OnAim();
            break;
        case 2:
            OnReload();
            break;
        case 3:
            OnFireModeChanged();
            break;
        default:
            break;
    }
}

void vx_Gun::OnReload() {
    if (m_CanReload()) {
        Reload();
    }
}

void vx_Gun::OnFireModeChanged() {
    if (CanChangeFireMode) {
        UseSingle = !UseSingle;
    }
}

void vx_Gun::OnAim() {
    if (CanAim && CanDoAim && !isReloading && !IsSliding() && IsGrounded()) {
        // WasAim takes the old value, so PoseBookkeeping sees the flags differ in either direction
        // and starts one blend.
        WasAim = isAimed;
        isAimed = !isAimed;
        if (GManager && GManager->SecondSource) {
            GManager->SecondSource->PlayOneShot(GManager->ADSSound);
        }
        return;
    }
    // A refused press also drops the aim. WasAim is left alone, so an aimed gun is still seen as
    // leaving its aim and blends back.
    isAimed = false;
}

// Sets spread and field-of-view targets for the present aim state; the cameras themselves move in
// the gun manager's Update. Reloading counts as not aiming.
void vx_Gun::AimBookkeeping() {
    vx_GunManager* manager = GManager.Get();
    if (!isAimed || isReloading) {
        if (manager) {
            manager->CurrentFog = manager->DefaultFog;
            manager->CurrentWCFog = manager->DefaultWCFog;
        }
        baseSpread = Info.BaseSpread;
        maxSpread = Info.MaxSpread;
        CurrentSiz = DefaultSize;
        return;
    }
    CurrentSiz = CanDoNVGADS() ? NVGAimSize : AimSize;
    if (manager) {
        manager->CurrentFog = AimFog;
        manager->CurrentWCFog = kAimedWeaponFog;
    }
    // Aiming leaves a sniper almost no spread, a shotgun its full spread and the rest a tenth: a
    // base of 1 and a maximum of 4 become 0.1 and 0.4.
    if (Info.Type == GunType::Sniper) {
        baseSpread = maxSpread = 0.01f;
    } else if (Info.Type == GunType::Shotgun) {
        baseSpread = Info.BaseSpread;
        maxSpread = Info.MaxSpread;
    } else {
        baseSpread = Info.BaseSpread / 10;
        maxSpread = Info.MaxSpread / 10;
    }
}

// Called by name through Invoke, half the aim time after aiming starts, so a rename must also
// change the strings in PoseBookkeeping.
void vx_Gun::AimTransitionDelay() {
    IsAimTransition = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Poses

void vx_Gun::PoseBookkeeping() {
    if (IsGadget()) {
        return;
    }
    // previousState is the last movement state a pose was chosen for, and the code below acts on
    // the difference. Aim changes are handled first and return without updating it.
    const PlayerState s = MovementState();
    const PlayerState p = previousState;
    if (isAimed && !WasAim) {
        if (Info.Type == GunType::Shield && Animat) {
            Animat->OnAimWeapon(true);
        }
        IsMoving = false;
        // GetTargetTime gives AimTime only while isAimed and WasAim differ, so the blend is
        // started before WasAim follows.
        OnMoveToPos();
        WasAim = true;
        if (Animat) {
            Animat->PlayRunningAnimation(false);
        }
        Invoke("AimTransitionDelay", AimTime / 2);
        return;
    }
    if (!isAimed && WasAim) {
        if (Info.Type == GunType::Shield && Animat) {
            Animat->OnAimWeapon(false);
        }
        IsMoving = false;
        IsAimTransition = false;
        OnMoveToPos();
        // Without this, a quick tap in and out would let the earlier delayed call arrive in the
        // middle of the next aim.
        CancelInvoke("AimTransitionDelay");
        WasAim = false;
        return;
    }
    if (isAimed || isReloading || !CanFire) {
        return;
    }
    if (Animat) {
        Animat->PlaySprintAnim(s == PlayerState::Sprinting);
    }
    if (Info.Type == GunType::Shield) {
        if (Animat) {
            Animat->PlayRunningAnimation(s == PlayerState::Running);
        }
        return;
    }
    const bool firing = isFiring;
    const auto running = PlayerState::Running;
    const auto sliding = PlayerState::Sliding;
    const auto prone = PlayerState::Proning;
    if (!firing && s == running && p != running) {
        // A gun with a running animation is carried by it, and one without blends to RunPos; the
        // two ways exclude each other.
        if (HasRunningAnim && Animat) {
            Animat->PlayRunningAnimation(true);
        } else if (!HasRunningAnim) {
            IsMoving = false;
            OnMoveToPos();
        }
        previousState = s;
    } else if ((p == running && s != running) || (firing && s == running) || ((p == sliding) != (s == sliding))) {
        // The sliding comparison holds on entering and on leaving a slide, but not during it.
        if (HasRunningAnim && Animat) {
            Animat->PlayRunningAnimation(false);
        } else if (!HasRunningAnim) {
            IsMoving = false;
            OnMoveToPos();
        }
        previousState = s;
    } else if (!firing && s == prone && p != prone) {
        // Going prone from idle while firing misses this branch and leaves previousState as it
        // was, so the prone pose is taken once firing ends.
        IsMoving = false;
        OnMoveToPos();
        previousState = s;
    } else if (s == prone) {
        // stays prone: nothing
    } else if (p == prone) {
        OnMoveToPos();
        previousState = s;
    }
}

// Restarts the blend from wherever the model is now. Stopping the old routine first keeps two of
// them from writing the same transform.
void vx_Gun::OnMoveToPos() {
    StopCoroutine("MoveToPos");
    StartCoroutine("MoveToPos");
}

// Progress of the current blend, also read by the gun manager for its cameras. With a 0.2 s blend
// and 0.15 s left it is 1 - 0.75 = 0.25. The last step can pass 1, so both users clamp it.
float vx_Gun::LerpTime() const {
    if (m_TargetTime <= 0) {
        return 1;
    }
    return 1 - (EndTime - CurrentTime) / m_TargetTime;
}

// Each step blends from the model's present pose, not from where it began, so it moves faster than
// a straight interpolation. The target is read anew every frame and may change on the way.
engine::Routine vx_Gun::MoveToPos() {
    IsMoving = true;
    CurrentTime = engine::Time::CurrentTime();
    m_TargetTime = GetTargetTime();
    EndTime = CurrentTime + m_TargetTime;
    if (m_TargetTime > 0) {
        engine::Transform& model = GetTransform();
        // CurrentTime is refreshed inside the loop, so the last pass sees a time at or past
        // EndTime, gets t = 1 and lands exactly on the target.
        while (CurrentTime < EndTime) {
            CurrentTime = engine::Time::CurrentTime();
            const float t = engine::Mathf::Clamp01(LerpTime());
            const auto [position, rotation] = TargetPose();
            model.SetLocalPosition(engine::Vector3::Lerp(model.LocalPosition(), position, t));
            model.SetLocalRotation(
                engine::Quaternion::Slerp(model.LocalRotation(), engine::Quaternion::Euler(rotation), t));
            model.SetLocalScale(engine::Vector3::Lerp(model.LocalScale(), CurrentSiz, t));
            co_await engine::NextFrame();
        }
    }
    IsMoving = false;
}

bool vx_Gun::CanDoNVGADS() const {
    const MatchReferences* hub = MatchReferences::Instance();
    return CanDoNVGAim && !CanIgnoreNVG && hub && hub->RoomMenu && hub->RoomMenu->IsNVGOn;
}

// Aim comes before the movement poses and holds while firing. Firing without aiming uses the
// default pose, even when running, sliding or prone.
std::pair<engine::Vector3, engine::Vector3> vx_Gun::TargetPose() const {
    const PlayerState s = MovementState();
    if (isAimed) {
        return CanDoNVGADS() ? std::pair{NVGAimPos, NVGAimRot} : std::pair{AimPos, AimRot};
    }
    if (!isFiring && s == PlayerState::Running) {
        return {RunPos, RunRot};
    }
    if (!isFiring && s == PlayerState::Sliding) {
        return {SlidePos, SlideRot};
    }
    if (!isFiring && s == PlayerState::Proning) {
        return {PronePos, ProneRot};
    }
    return {DefaultPos, DefaultRot};
}

// The order decides: an aim change wins over a movement change, and running into a slide takes
// SlideTime, not SprintToDefaultTime. Remaining changes, such as idle to prone, take one second.
float vx_Gun::GetTargetTime() const {
    const PlayerState s = MovementState();
    const PlayerState p = previousState;
    if (isAimed != WasAim) {
        return AimTime;
    }
    if (s == PlayerState::Running && p != PlayerState::Running) {
        return DefaultToSprintTime;
    }
    if (s == PlayerState::Sliding && p != PlayerState::Sliding) {
        return SlideTime;
    }
    if (p == PlayerState::Running && s != PlayerState::Running && s != PlayerState::Sliding) {
        return SprintToDefaultTime;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------------------------
// Reloads and ammunition

bool vx_Gun::m_CanReload() const {
    return Info.Type != GunType::Knife && !IsFullBodyShield && bulletsLeft < Info.BulletsPerClip && numberOfClips > 0 &&
           !isReloading && !(Animat && Animat->CanNotInteractWeapon());
}

void vx_Gun::Reload() {
    if (!isReloading) {
        StartCoroutine("ReloadWeapon");
    }
}

float vx_Gun::GetReloadTime() const {
    if (ActiveUnderBarrel) {
        return Animat ? WeaponAnimation::GetAnimLength(Animat->LauncherReloadAnim, 1) : 0;
    }
    return Info.ReloadTime;
}

engine::Routine vx_Gun::ReloadWeapon() {
    isAimed = false;
    CanFire = false;
    CanAim = false;
    UpdateDisplay();
    // Each barrel has its own reserve. When the one in use is empty, the gun is closed and opened
    // again without new rounds or a wait.
    const bool canRefill = ActiveUnderBarrel ? UnderBarrelAmmo >= 1 : numberOfClips >= 1;
    if (canRefill) {
        isReloading = true;
        ShowCrosshair(false);
        if (Info.Type != GunType::Grenade && GManager && GManager->PlayerSync) {
            GManager->PlayerSync->OnRadioVoice(vx_PlayerSync::kRadioReload);
        }
        OnMoveToPos();
        if (Animat && SplitReloadAnimation) {
            // Shell by shell, the routine ends here with isReloading set and the gun still closed.
            // AddBullet loads the rounds, and FinishReload has to follow to open the gun and show
            // the crosshair.
            Animat->ShotgunReload(GetReloadTime(), std::min(numberOfClips, Info.BulletsPerClip - bulletsLeft));
            co_return;
        }
        if (Animat) {
            if (ActiveUnderBarrel) {
                Animat->LauncherReload();
            } else {
                Animat->Reload(GetReloadTime());
            }
        }
        co_await engine::WaitForSeconds(GetReloadTime());
        if (ActiveUnderBarrel) {
            // Only what the launcher misses, and never more than its reserve holds.
            const std::int32_t n = std::clamp(UBAmmoPerClip - UBbulletsLeft, 0, UnderBarrelAmmo);
            UBbulletsLeft += n;
            UnderBarrelAmmo -= n;
        } else {
            // Takes what fits or what is left: 12 of 30 loaded with 10 in reserve gives n = 10 and
            // 22 loaded. Outside round modes the reserve limits n but is not reduced.
            const std::int32_t n = std::min(numberOfClips, Info.BulletsPerClip - bulletsLeft);
            bulletsLeft += n;
            if (IsObjectiveMatch()) {
                numberOfClips -= n;
            }
        }
        if (Animat) {
            Animat->PlayIdleAnim(ActiveUnderBarrel);
        }
    }
    // Idle makes a player who is still running or prone count as a new change, so PoseBookkeeping
    // puts the gun back into that pose.
    previousState = PlayerState::Idle;
    ShowCrosshair(true);
    UpdateDisplay();
    isReloading = false;
    CanAim = true;
    CanFire = true;
}

// Does not check the magazine size. The count that ReloadWeapon gives the animation is already
// limited by space and reserve, and the sum of these calls must keep to it.
void vx_Gun::AddBullet(std::int32_t rounds) {
    if (!m_enable) {
        return;
    }
    if (IsObjectiveMatch()) {
        numberOfClips -= rounds;
    }
    bulletsLeft += rounds;
    UpdateDisplay();
}

void vx_Gun::FinishReload() {
    previousState = PlayerState::Idle;
    isReloading = false;
    CanAim = true;
    CanFire = true;
    ShowCrosshair(true);
}

void vx_Gun::OnActiveUnderBarrel() {
    // ActiveUB closes both flags for its length, so a second press during the switch is ignored,
    // as is one during the draw.
    if (UseUnderBarrel && !isReloading && (CanAim || CanFire)) {
        StopCoroutine("ActiveUB");
        StartCoroutine("ActiveUB");
    }
}

engine::Routine vx_Gun::ActiveUB() {
    CanAim = false;
    CanFire = false;
    // Toggled first, because the animation, its length and the crosshair below are chosen by the
    // new value.
    ActiveUnderBarrel = !ActiveUnderBarrel;
    float wait = 0;
    if (Animat) {
        Animat->OnActiveUnderBarrel(ActiveUnderBarrel);
        wait = WeaponAnimation::GetAnimLength(ActiveUnderBarrel ? Animat->IdleToUBAnim : Animat->UBToIdleAnim,
                                              Animat->UBSpeed);
    }
    co_await engine::WaitForSeconds(wait);
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        crosshair->Change(ActiveUnderBarrel ? CrosshairStyle() : 0);
    }
    CanAim = true;
    CanFire = true;
    UpdateDisplay();
    if (UBbulletsLeft <= 0 && UnderBarrelAmmo > 0) {
        Reload();
    }
}

// Clips become rounds: 2 clips for a 30-round magazine add 60.
void vx_Gun::OnPickUpAmmo(std::int32_t clips) {
    numberOfClips += clips * Info.BulletsPerClip;
}

// Whole magazines in reserve, rounded down: 95 rounds at 30 give 3. A weapon without a magazine
// gives 0 instead of dividing by zero.
std::int32_t vx_Gun::GetCompactClips() const {
    return Info.BulletsPerClip == 0 ? 0 : numberOfClips / Info.BulletsPerClip;
}

bool vx_Gun::IsObjectiveMatch() {
    return IsRoundMode(GetGameMode());
}

bool vx_Gun::isHardCore() {
    return IsHardCore(GetGameMode());
}

MatchReferences* vx_Gun::m_MatchRef() {
    if (m_CacheMatchRef) {
        return m_CacheMatchRef.Get();
    }
    MatchReferences* hub = GManager ? GManager->m_MatchRef() : nullptr;
    // A null result leaves the cache empty, so the next call searches again.
    m_CacheMatchRef = hub ? hub : MatchReferences::Instance();
    return m_CacheMatchRef.Get();
}

}  // namespace game
