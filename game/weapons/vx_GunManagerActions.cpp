// The gun manager as the player's action hub: the gadget bar (quick melee, heal, lean) and the press button that
// revives a knocked team-mate. Most actions put the weapon away, play a clip on the hands rig, wait, and give the
// weapon back; at most one runs at a time, as each needs switching allowed and takes it away while it runs.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_RoomMenu.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/HeadManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/HandAnim.h"
#include "game/weapons/vx_Gun.h"
#include "game/weapons/vx_GunManager.h"

namespace game {

namespace {
// Handed to the target only when a revive runs its full time; one cut short gives no health.
constexpr std::int32_t kReviveHealth = 50;

// These values are the ids callers pass to OnUseGadget, so renumbering one breaks its button. The
// gaps are deliberate: an id without a case here falls through to the default and does nothing.
enum GadgetBar : std::int32_t {
    kQuickGrenade = 0,
    kQuickMelee = 4,
    kHeal = 5,
    kLeanLeft = 6,
    kLeanRight = 7,
    kNightVision = 9
};
}  // namespace

void vx_GunManager::ShowHands(bool shown) {
    if (Hand) {
        Hand->GetGameObject().SetActive(shown);
    }
}

// Opens a hands clip and is paired with EndHands. The current gun is disabled while its object is
// still active, and only then are all loadout slots switched off, so no gun model shows beside the
// hands.
void vx_GunManager::PrepareHands() {
    CanSwich = false;
    if (vx_Gun* gun = GetCurrentWeapon()) {
        gun->DisableWeapon();
    }
    for (const engine::Ref<vx_Gun>& gun : PlayerEquip) {
        if (gun) {
            gun->GetGameObject().SetActive(false);
        }
    }
    ShowHands(true);
}

void vx_GunManager::EndHands() {
    ShowHands(false);
    if (vx_Gun* gun = GetCurrentWeapon()) {
        TakeWeapon(*gun);
    }
}

// The checks here are the actions' preconditions: QuickGrenade and QuickMelee use Grenade and
// Melee without testing them again.
void vx_GunManager::OnUseGadget(std::int32_t id) {
    switch (id) {
        case kQuickGrenade:
            if (CanSwitchWeapon() && !IsKnocked() && Grenade && !IsShown(Grenade) && Grenade->bulletsLeft > 0) {
                QuickGrenade();
            }
            break;
        case kQuickMelee:
            if (CanSwitchWeapon() && Melee && !IsShown(Melee) && !IsKnocked()) {
                QuickMelee();
            }
            break;
        case kHeal: {
            const vx_PlayerDamageManager* damage = OwnDamage();
            // Refused at full health, during the cooldown, or while the hands rig is already
            // showing.
            if (!IsKnocked() && IsHealReady() && CanSwitchWeapon() && !HandsShown() && damage &&
                damage->health < static_cast<float>(damage->MaxHealth)) {
                // Stopping by name first keeps a single instance running.
                StopCoroutine("HealPlayer");
                StartCoroutine("HealPlayer");
            }
            break;
        }
        case kLeanLeft:
        case kLeanRight:
            if (!IsKnocked() && HeadAnim) {
                // Leaning leaves the weapon out, so it doesn't ask whether switching is allowed.
                // Id 6 passes true for left, id 7 passes false for right.
                HeadAnim->OnLean(id == kLeanLeft);
            }
            break;
        case kNightVision:
            if (!IsKnocked() && CanSwitchWeapon()) {
                StopCoroutine("OnActiveNightVision");
                StartCoroutine("OnActiveNightVision");
            }
            break;
        default:
            // The drone, camera viewer and ability ids come with their gadgets; 1 and 8 belong to the
            // in-match menu and the bomb mode.
            break;
    }
}

void vx_GunManager::QuickGrenade() {
    Grenade->GetGameObject().SetActive(true);
    if (vx_Gun* gun = GetCurrentWeapon()) {
        gun->GetGameObject().SetActive(false);
    }
    CanSwich = false;
    Grenade->FastGrenadeFire([this] { OnReturnWeapon(); });
}

void vx_GunManager::QuickMelee() {
    vx_Gun* gun = GetCurrentWeapon();
    // A shield stays in hand: it strikes itself with the melee weapon's range and rate. Nothing
    // was hidden and CanSwich was not touched, so there is no callback to bring a weapon back.
    if (gun && gun->Info.Type == GunType::Shield) {
        gun->FastKnifeFire(Melee->Info.Range, Melee->Info.FireRate, nullptr);
        return;
    }
    Melee->GetGameObject().SetActive(true);
    if (gun) {
        gun->GetGameObject().SetActive(false);
    }
    CanSwich = false;
    Melee->FastKnifeFire(Melee->Info.Range, Melee->Info.FireRate, [this] { OnReturnWeapon(); });
}

engine::Routine vx_GunManager::HealPlayer() {
    if (PlayerSync) {
        PlayerSync->OnRadioVoice(vx_PlayerSync::kRadioHeal);
    }
    PrepareHands();
    // Zeroing the timer makes IsHealReady false at once. It starts to refill only after the clip,
    // so two heals are at least the clip length plus 10 seconds apart.
    HealTimer = 0;
    float length = 0;
    if (Hand) {
        Hand->PlayAnim(Hand->Heal, 1);
        length = Hand->GetAnimLenght(Hand->Heal);
    }
    // Without a hands rig the length stays 0, and the steps below still run.
    co_await engine::WaitForSeconds(length);
    EndHands();
    // Two fill loops at once would each add the frame time and halve the cooldown.
    StopCoroutine("FillHealTimer");
    StartCoroutine("FillHealTimer");
}

engine::Routine vx_GunManager::OnActiveNightVision() {
    PrepareHands();
    float length = 0;
    if (Hand) {
        Hand->PlayAnim(Hand->GoggleActivate, 1);
        length = Hand->GetAnimLenght(Hand->GoggleActivate);
    }
    co_await engine::WaitForSeconds(length);
    ShowHands(false);
    if (MatchReferences* hub = m_MatchRef(); hub && hub->RoomMenu) {
        hub->RoomMenu->OnUseNightVision();
    }
    EndHands();
}

engine::Routine vx_GunManager::FillHealTimer() {
    while (HealTimer < kHealCooldown) {
        HealTimer += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The last step usually overshoots, for example 9.99 + 0.02 = 10.01. IsHealReady compares with
    // ==, so the timer must end on exactly 10.
    HealTimer = kHealCooldown;
}

// ---------------------------------------------------------------------------------------------------------------
// Revive

void vx_GunManager::UpdateReviveTarget() {
    // The knocked team-mate has left reach. WasReviveTarget makes this clean-up run once per
    // target rather than on every call.
    if (!RangeKnocked && WasReviveTarget) {
        WasReviveTarget = false;
        if (IsReviving) {
            IsReviving = false;
            // A stopped coroutine never reaches its own closing steps, so this branch ends the
            // revive on the target, returns the weapon and hides the bar in its place.
            StopCoroutine("RevivePlayer");
            if (m_CacheReviveTarget) {
                m_CacheReviveTarget->OnReviveStart(false);
            }
            OnReturnWeapon();
        }
        m_CacheReviveTarget = nullptr;
        if (vx_UIReferences* ui = UIReferences(); ui && ui->ActiveBar) {
            ui->ActiveBar->GetGameObject().SetActive(false);
        }
        return;
    }
    if (RangeKnocked && !WasReviveTarget && RangeKnocked->m_PlayerSync) {
        vx_PlayerDamageManager* target = RangeKnocked->m_PlayerSync->PDM.Get();
        // A target whose revive has already started is passed over, but WasReviveTarget stays
        // false, so a later call can still take it.
        if (target && target->Knocked && !target->IsReviveStarted) {
            m_CacheReviveTarget = target;
            WasReviveTarget = true;
        }
    }
}

void vx_GunManager::ResetReviveTarget() {
    if (m_CacheReviveTarget) {
        m_CacheReviveTarget->OnReviveStart(false);
    }
    m_CacheReviveTarget = nullptr;
}

void vx_GunManager::OnInteract(bool pressed) {
    if (!CanSwitchWeapon() || IsKnocked()) {
        return;
    }
    if (pressed) {
        if (m_CacheReviveTarget) {
            StopCoroutine("RevivePlayer");
            StartCoroutine("RevivePlayer");
        }
        return;
    }
    // A release while switching is allowed: nothing runs that could be stopped, as a revive takes switching away.
}

void vx_GunManager::PlayReviveAnim() {
    ShowHands(true);
    if (vx_Gun* gun = GetCurrentWeapon()) {
        gun->GetGameObject().SetActive(false);
    }
    if (Hand && ReviveTime > 0) {
        // The playback speed fits the clip to the revive: a 5 second clip with a ReviveTime of 2.5
        // plays at speed 2 and ends with the bar. The check above prevents a division by zero.
        Hand->PlayAnim(Hand->Revive, Hand->GetAnimLenght(Hand->Revive) / ReviveTime);
    }
}

engine::Routine vx_GunManager::RevivePlayer() {
    vx_PlayerDamageManager* target = m_CacheReviveTarget.Get();
    if (!target || target->dead) {
        // Leaves before CanSwich or IsReviving change, so there is nothing to undo.
        co_return;
    }
    if (PlayerSync) {
        PlayerSync->OnRadioVoice(vx_PlayerSync::kRadioReviving);
        PlayerSync->PlayerHealAnim();
    }
    CanSwich = false;
    IsReviving = true;
    vx_UIReferences* ui = UIReferences();
    if (ui && ui->ActiveBar) {
        ui->ActiveBar->GetGameObject().SetActive(true);
        ui->ActiveBar->SetMaxValue(ReviveTime);
    }
    m_ReviveTimer = 0;
    PlayReviveAnim();
    target->OnReviveStart(true);
    // Reads the cached target afresh on each call instead of the local pointer, because
    // ResetReviveTarget can clear it between frames.
    auto stillKnocked = [this] {
        vx_PlayerDamageManager* t = m_CacheReviveTarget.Get();
        return t && !t->dead && t->Knocked;
    };
    // Ends when the time is full or the target is lost, dead or no longer knocked.
    while (m_ReviveTimer < ReviveTime && stillKnocked()) {
        m_ReviveTimer += engine::Time::DeltaTime();
        if (ui && ui->ActiveBar) {
            ui->ActiveBar->SetValue(m_ReviveTimer);
        }
        co_await engine::NextFrame();
    }
    IsReviving = false;
    if (m_CacheReviveTarget) {
        m_CacheReviveTarget->OnReviveStart(false);
    }
    if (ui && ui->ActiveBar) {
        ui->ActiveBar->GetGameObject().SetActive(false);
    }
    ShowHands(false);
    // The loop stops early only when this test fails, so passing it here means the full time has
    // run.
    if (stillKnocked()) {
        m_CacheReviveTarget->RevivePlayer(kReviveHealth);
        // WasReviveTarget stays true, so UpdateReviveTarget takes no new target until RangeKnocked
        // has been empty once.
        m_CacheReviveTarget = nullptr;
        if (vx_Gun* gun = GetCurrentWeapon()) {
            TakeWeapon(*gun);
        }
    }
    OnReturnWeapon();
}

}  // namespace game
