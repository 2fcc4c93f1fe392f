// What the local player sees and hears of its damage: the health bar, the blood, low-health, toxic, flash, dirt
// and suppression overlays, the ringing ears and the shield's knock. Each effect is one routine started by name;
// a new trigger stops the running one of its kind first, so triggers never stack two of a kind.
#include <algorithm>

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tools/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/CameraEffect.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameData.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/vx_CameraShaker.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/SwayGunManager.h"
#include "game/weapons/WeaponOptions.h"
#include "game/weapons/vx_GunManager.h"

namespace game {
namespace {

// Null when there is no match hub or no interface. Effects below then skip their drawing, so
// callers need no check of their own before starting them.
vx_UIReferences* Interface() {
    MatchReferences* hub = MatchReferences::Instance();
    return hub ? hub->UIReferences.Get() : nullptr;
}

engine::AudioLowPassFilter* RingingFilter() {
    MatchReferences* hub = MatchReferences::Instance();
    CameraEffect* effects = hub ? hub->m_PostEffect() : nullptr;
    return effects ? effects->m_LowPassFiler.Get() : nullptr;
}

void PlayRandom(engine::AudioSource* source, const std::vector<engine::AssetRef<engine::AudioClip>>& clips) {
    if (source && !clips.empty()) {
        source->SetClip(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
        source->Play();
    }
}

using Overlay = engine::Ref<engine::CanvasGroup> vx_UIReferences::*;

// Looks the overlay up again on each call, so a fade that spans many frames does not hold on to a
// group from an earlier frame.
engine::CanvasGroup* OverlayOf(Overlay overlay) {
    vx_UIReferences* ui = Interface();
    return ui ? (ui->*overlay).Get() : nullptr;
}

float Opacity(Overlay overlay) {
    engine::CanvasGroup* group = OverlayOf(overlay);
    return group ? group->Alpha() : 0;
}

void SetOpacity(Overlay overlay, float alpha) {
    if (engine::CanvasGroup* group = OverlayOf(overlay)) {
        group->SetAlpha(alpha);
    }
}

// One frame of an overlay's fade toward `target` by the frame time; false once it is there (and set exactly).
bool FadeStep(Overlay overlay, float target) {
    const float now = Opacity(overlay);
    // Also ends when the overlay is missing, since its opacity would read as 0 forever and a fade
    // toward 1 would never finish.
    if (!OverlayOf(overlay) || (target > now ? now >= target : now <= target)) {
        SetOpacity(overlay, target);
        return false;
    }
    // One unit of opacity per second: a fade from 0.4 to 0 takes 0.4 s. A step past the target is
    // corrected by the next call, which sets it exactly.
    const float step = engine::Time::DeltaTime();
    SetOpacity(overlay, target > now ? now + step : now - step);
    return true;
}

}  // namespace

// ---- health bar ----

void vx_PlayerDamageManager::UpdateHealthBar() {
    vx_UIReferences* ui = isMine() ? Interface() : nullptr;
    if (!ui) {
        return;
    }
    // The knocked bar counts health out of a fixed 100, the normal bar out of MaxHealth. With 40
    // health and a MaxHealth of 200 they show 0.4 and 0.2.
    if (Knocked && ui->KnockedBar) {
        ui->KnockedBar->SetFillAmount(health * 0.01f);
    }
    if (ui->HealthBar && MaxHealth > 0) {
        ui->HealthBar->SetFillAmount(health / static_cast<float>(MaxHealth));
    }
}

void vx_PlayerDamageManager::OnUpdateHealthAlpha() {
    // Refills the level, so repeated changes keep the bar up instead of letting it fade between
    // them.
    m_healthbaralpha = kHealthBarShowLevel;
    StopCoroutine("HealthBarVisibility");
    StartCoroutine("HealthBarVisibility");
    OnUpdateHealthBarColor();
    UpdateHealthBar();
}

engine::Routine vx_PlayerDamageManager::HealthBarVisibility() {
    while (m_healthbaralpha > 0) {
        // The level drops by 1 per second, and the part above 1 still shows as fully opaque, so it
        // acts as holding time. A level of 3 would hold the bar for two seconds and fade it during
        // the third.
        m_healthbaralpha -= engine::Time::DeltaTime();
        SetOpacity(&vx_UIReferences::BarAlpha, m_healthbaralpha);
        co_await engine::NextFrame();
    }
    m_healthbaralpha = 0;
    SetOpacity(&vx_UIReferences::BarAlpha, 0);
}

void vx_PlayerDamageManager::OnUpdateHealthBarColor() {
    const vx_GameData* data = vx_GameData::Instance();
    // Regeneration overrides the gradient with green. Without game data the previous target stays.
    TargetColor = HealthRegeneration ? engine::Color::green
                  : data             ? data->HealthColorGradient.Evaluate(health)
                                     : TargetColor;
    // Nothing is started when the bar already has the wanted colour.
    if (!(CurColor == TargetColor)) {
        StopCoroutine("HealthBarColor");
        StartCoroutine("HealthBarColor");
    }
}

engine::Routine vx_PlayerDamageManager::HealthBarColor() {
    while (!(CurColor == TargetColor)) {
        CurColor = engine::Color::Lerp(CurColor, TargetColor, 8 * engine::Time::DeltaTime());
        if (vx_UIReferences* ui = Interface(); ui && ui->HealthBar) {
            ui->HealthBar->SetColor(CurColor);
        }
        co_await engine::NextFrame();
    }
    if (vx_UIReferences* ui = Interface(); ui && ui->HealthBar) {
        ui->HealthBar->SetColor(TargetColor);
    }
}

// ---- blood and low health ----

void vx_PlayerDamageManager::OnBloodEffect() {
    StopCoroutine("BloodFade");
    StartCoroutine("BloodFade");
    // Needs the health after the change. The 0.1 limit keeps further hits from restarting a
    // warning that is already up; the second branch fades it out once health is back at kLowHealth
    // or more, and does nothing if it is not showing.
    if (health < kLowHealth && m_lowalpha < 0.1f) {
        StopCoroutine("LowHealthFade");
        StartCoroutine("LowHealthFade", true);
    } else if (health >= kLowHealth && m_lowalpha > 0) {
        StopCoroutine("LowHealthFade");
        StartCoroutine("LowHealthFade", false);
    }
}

engine::Routine vx_PlayerDamageManager::BloodFade() {
    while (m_alpha > 0) {
        // Removes a share of what is left, so strong blood fades quickly at first and then slowly.
        // With a speed of 2 and a 0.02 s frame, each frame takes off 4 percent.
        m_alpha = engine::Mathf::Lerp(m_alpha, 0, engine::Time::DeltaTime() * m_FadeSpeed);
        SetOpacity(&vx_UIReferences::BloodScreen, m_alpha);
        // The easing never reaches 0 by itself.
        if (m_alpha < 0.001f) {
            m_alpha = 0;
        }
        co_await engine::NextFrame();
    }
    m_alpha = 0;
    SetOpacity(&vx_UIReferences::BloodScreen, 0);
}

// Keeps its level in m_lowalpha instead of reading the overlay, because OnBloodEffect decides by
// that value. A fade that replaces another continues from the level reached.
engine::Routine vx_PlayerDamageManager::LowHealthFade(bool show) {
    const float target = show ? 1.0f : 0.0f;
    while (show ? m_lowalpha < 1 : m_lowalpha > 0) {
        m_lowalpha += show ? engine::Time::DeltaTime() : -engine::Time::DeltaTime();
        SetOpacity(&vx_UIReferences::LowHealth, m_lowalpha);
        co_await engine::NextFrame();
    }
    // The last step can overshoot, for instance to -0.01 or 1.01; the exact value keeps the tests
    // in OnBloodEffect reliable.
    m_lowalpha = target;
    SetOpacity(&vx_UIReferences::LowHealth, target);
}

// ---- toxic, flash, dirt and ringing ----

void vx_PlayerDamageManager::OnToxicEffect(bool Show) {
    // Show and hide share one routine name, so a hide replaces a show in progress and the two
    // never pull against each other.
    StopCoroutine("ToxicFade");
    StartCoroutine("ToxicFade", Show);
}

engine::Routine vx_PlayerDamageManager::ToxicFade(bool show) {
    // From wherever the overlay stands, so a hide that interrupts a show fades from there.
    while (FadeStep(&vx_UIReferences::ToxicScreen, show ? 1.0f : 0.0f)) {
        co_await engine::NextFrame();
    }
}

void vx_PlayerDamageManager::FlashBang(std::int32_t damage) {
    if (!isMine()) {
        return;
    }
    // Adds to what remains of an earlier flash, so a second one prolongs the blindness.
    m_Flashalpha += m_UIIntensity * static_cast<float>(damage);
    StopCoroutine("FlashFade");
    StartCoroutine("FlashFade");
}

engine::Routine vx_PlayerDamageManager::FlashFade() {
    if (FlashSound) {
        FlashSound->SetVolume(std::clamp(m_Flashalpha, 0.0f, 1.0f));
        FlashSound->Play();
    }
    while (m_Flashalpha > 0) {
        // The level falls by 5 per second and opacity is a tenth of it. A damage of 100 at an
        // intensity of 0.2 gives 20: fully white for 2 s, until the level is 10, then 2 s of
        // fading.
        m_Flashalpha -= 5 * engine::Time::DeltaTime();
        SetOpacity(&vx_UIReferences::Flash, m_Flashalpha / 10);
        if (FlashSound) {
            FlashSound->SetVolume(m_Flashalpha / 10);
        }
        co_await engine::NextFrame();
    }
    if (FlashSound) {
        // The clip may be longer than the flash, so it is stopped here along with the fade.
        FlashSound->Stop();
        FlashSound->SetVolume(0);
    }
    m_Flashalpha = 0;
    SetOpacity(&vx_UIReferences::Flash, 0);
}

void vx_PlayerDamageManager::OnDirtEffect() {
    if (!isMine()) {
        return;
    }
    StopCoroutine("DirtFade");
    StartCoroutine("DirtFade");
}

// The toolkit keeps opacities within 0..1, so the dirt's 3 and the suppression's 2 both fade over one second.
engine::Routine vx_PlayerDamageManager::DirtFade() {
    SetOpacity(&vx_UIReferences::DirtScreen, 3);
    while (FadeStep(&vx_UIReferences::DirtScreen, 0)) {
        co_await engine::NextFrame();
    }
}

void vx_PlayerDamageManager::OnEyeRinging() {
    if (!isMine()) {
        return;
    }
    StopCoroutine("EarRinging");
    StartCoroutine("EarRinging");
}

engine::Routine vx_PlayerDamageManager::EarRinging() {
    engine::AudioLowPassFilter* filter = RingingFilter();
    if (!filter) {
        co_return;
    }
    filter->SetEnabled(true);
    // A new blast starts again from the most muffled point, even if the previous ringing had
    // nearly cleared.
    filter->SetCutoffFrequency(kEarRingingStart);
    // Hearing returns as the cutoff rises, taking the frequency range divided by EyeRingingSpeed:
    // 4500 Hz at 1500 per second is 3 s. The speed test matters because a speed of 0 or less would
    // never reach the end.
    while (filter->CutoffFrequency() < kEarRingingEnd && EyeRingingSpeed > 0) {
        filter->SetCutoffFrequency(filter->CutoffFrequency() + engine::Time::DeltaTime() * EyeRingingSpeed);
        co_await engine::NextFrame();
    }
    filter->SetEnabled(false);
}

// ---- near misses and the shield ----

void vx_PlayerDamageManager::OnBulletFly() {
    if (!isMine()) {
        return;
    }
    PlayRandom(FlySource.Get(), m_BulletFly);
    vx_GunManager* guns = PlayerSync && PlayerSync->Controller ? PlayerSync->Controller->GunManager() : nullptr;
    // The controller, gun manager and shaker can each be absent; the sound and the overlay do not
    // depend on them.
    if (vx_CameraShaker* shaker = guns ? guns->Shaker.Get() : nullptr) {
        shaker->CameraShake(5, 5, 0);
    }
    StopCoroutine("SuppressionFade");
    StartCoroutine("SuppressionFade");
}

engine::Routine vx_PlayerDamageManager::SuppressionFade() {
    SetOpacity(&vx_UIReferences::SuppressFire, 2);
    while (FadeStep(&vx_UIReferences::SuppressFire, 0)) {
        co_await engine::NextFrame();
    }
}

void vx_PlayerDamageManager::OnShieldHit() {
    PlayRandom(ShieldSource.Get(), m_ShieldHit);
    vx_GunManager* guns = PlayerSync && PlayerSync->Controller ? PlayerSync->Controller->GunManager() : nullptr;
    // The kick and the shake are looked up separately, so a missing one does not suppress the
    // other.
    if (SwayGunManager* sway = guns ? guns->SwayGun.Get() : nullptr) {
        sway->WeaponKick(10, 10);
    }
    if (vx_CameraShaker* shaker = guns ? guns->Shaker.Get() : nullptr) {
        shaker->OnDamageShake();
    }
}

// ---- the owner's hit ----

void vx_PlayerDamageManager::ApplyOwnerHit(float damage) {
    // Regeneration stops before the bar is refreshed, because the bar's colour is chosen from
    // HealthRegeneration. This method does not subtract the damage: the bar and the low-health
    // tests read health, so it must already hold the value after the hit.
    StopRegeneration();
    // Raised before OnBloodEffect, whose BloodFade runs only while m_alpha is above 0. It adds up,
    // so quick hits deepen the blood.
    m_alpha += m_UIIntensity * damage;
    OnUpdateHealthAlpha();
    OnBloodEffect();
    vx_GunManager* guns = PlayerSync && PlayerSync->Controller ? PlayerSync->Controller->GunManager() : nullptr;
    if (vx_CameraShaker* shaker = guns ? guns->Shaker.Get() : nullptr) {
        shaker->OnDamageShake();
    }
    vx_UIReferences* ui = Interface();
    if (ui) {
        ui->PlayScreenEffect(0);
    }
    // The particles need the player's blood setting, an assigned effect and a place to appear; the
    // screen overlay above does not depend on that setting.
    if (WeaponOptions::ShowBlood() && !BloodParticle.Empty() && DamagePos) {
        GetWorld().Static<engine::ObjectPool>().Spawn(BloodParticle.name, DamagePos->Position(), DamagePos->Rotation());
    }
    if (health < kLowHealth) {
        // m_LastLowHealthTime holds the moment until which the line is blocked, not when it was
        // last spoken. With an interval of 10 s, a line at 50 s keeps further hits silent through
        // 60 s.
        if (const float now = engine::Time::CurrentTime(); now > m_LastLowHealthTime) {
            m_LastLowHealthTime = now + kLowHealthRadioInterval;
            RadioLine(2);
        }
        // Breathing that is already playing goes on undisturbed instead of starting over at each
        // hit.
        if (BreathSource && !BreathSource->IsPlaying()) {
            BreathSource->Play();
        }
    }
}

void vx_PlayerDamageManager::RadioLine(std::int32_t index) const {
    if (PlayerSync && isMine()) {
        PlayerSync->OnRadioVoice(index);
    }
}

void vx_PlayerDamageManager::ResetFeedback() {
    // Besides preparing the next life, zero levels make running blood, flash and bar visibility
    // routines leave their loops when they next resume, and each then clears its own overlay.
    m_alpha = m_Flashalpha = m_healthbaralpha = m_lowalpha = 0;
    CurColor = TargetColor = engine::Color::white;
    // The filter belongs to the match's shared camera effects and not to this player, so resetting
    // another player's body must not cut short the local player's ringing.
    if (isMine()) {
        if (engine::AudioLowPassFilter* filter = RingingFilter()) {
            filter->SetEnabled(false);
        }
    }
    if (BreathSource) {
        BreathSource->Stop();
    }
    if (FlashSound) {
        FlashSound->SetVolume(0);
    }
}

}  // namespace game
