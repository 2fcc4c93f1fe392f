/*
 * Drives the crosshair's size, colour and fade, and the hit marker's flash, tilt and sound. OnAim,
 * OnCrouch, OnMove and OnChangeWeapon store state; Update turns it into a target size and eases
 * the root toward it, while OnFire jumps straight to a kicked size that Update then draws back.
 * Hits add to a decaying value that the fade routines turn into the marker's alpha. Awake reads
 * the stored colours and sound sets, and Change picks the style that Current returns.
 */
#include "game/hud/vx_UCrosshair.h"

#include <random>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameData.h"
#include "game/hud/vx_UIReferences.h"

namespace game {

namespace {

constexpr float kTargetColorSeconds = 0.1f;
constexpr float kAimFadeRate = 8;
constexpr float kTiltReturnRate = 10;

// The clips of a sound set; none for a set out of range.
const std::vector<std::string>* ClipsOf(const std::vector<AudioLibrary>& sets, std::int32_t set) {
    return set >= 0 && set < static_cast<std::int32_t>(sets.size()) ? &sets[static_cast<std::size_t>(set)].m_Clips
                                                                      : nullptr;
}

// A clip of a set by index; nothing when it is out of range.
const std::string* ClipAt(const std::vector<std::string>* clips, std::int32_t clip) {
    return clips && clip >= 0 && clip < static_cast<std::int32_t>(clips->size()) ? &(*clips)[static_cast<std::size_t>(clip)]
                                                                                  : nullptr;
}

void PlayClip(engine::AudioSource* source, const std::string* clip) {
    // A missing source, a failed lookup or an empty clip name plays nothing, so callers can pass
    // their lookups on unchecked.
    if (source && clip && !clip->empty()) {
        source->PlayOneShot(engine::AssetRef<engine::AudioClip>{*clip});
    }
}

}  // namespace

void vx_UCrosshairInfo::SetColor(engine::Color color, float seconds) {
    for (const engine::Ref<engine::Graphic>& graphic : m_Graphics) {
        if (engine::Graphic* g = graphic.Get()) {
            g->CrossFadeColor(color, seconds, true, true);
        }
    }
}

// Uses the neutral colour, the first of the manager's; without a manager or colours the pieces
// keep what they have.
void vx_UCrosshairInfo::SetDefaultColors(float seconds) {
    if (const vx_UCrosshair* manager = Manager.Get(); manager && !manager->SpotColor.empty()) {
        SetColor(manager->SpotColor.front(), seconds);
    }
}

float vx_UCrosshair::CrosshairSizeOption() {
    return engine::PlayerPrefs::GetFloat("mobile.settings.crosshair-size", 50);
}

bool vx_UCrosshair::IsForceCrosshairStatic() {
    return engine::PlayerPrefs::GetInt("mobile.settings.crosshair-static", 0) == 1;
}

void vx_UCrosshair::Awake() {
    if (engine::RectTransform* root = RootContent.Get()) {
        // The authored size becomes the resting size Update returns to, and the authored rotation
        // the one Reset restores.
        m_initSizeDelta = root->SizeDelta();
        m_initialRotation = root->GetTransform().LocalEulerAngles();
    }
    // The settings menu hands the crosshair its stored choices; until it is on this screen they come from the
    // store itself.
    for (std::size_t slot = 0; slot < SpotColor.size(); ++slot) {
        const std::string key = "mobile.settings.crosshair.color-" + std::to_string(slot);
        // A stored value that does not parse as a colour leaves the slot's authored one.
        if (auto color = engine::Color::FromHex(engine::PlayerPrefs::GetString(key))) {
            SpotColor[slot] = *color;
        }
    }
    m_CurrentHitMarker = engine::PlayerPrefs::GetInt("mobile.settings.hitmarker", 0);
    m_CurrentKillAudio = engine::PlayerPrefs::GetInt("mobile.settings.killsound", 0);
}

void vx_UCrosshair::OnEnable() {
    if (engine::CanvasGroup* group = m_HitAlpha.Get()) {
        group->SetAlpha(0);
    }
    vx_EventHandler::OnLocalPlayerDeath() += Slot(&vx_UCrosshair::OnLocalPlayerDeath);
}

void vx_UCrosshair::OnDisable() {
    vx_EventHandler::OnLocalPlayerDeath() -= Slot(&vx_UCrosshair::OnLocalPlayerDeath);
}

// Clears the stances, so the next life does not begin with a drawn-in or faded crosshair.
void vx_UCrosshair::OnLocalPlayerDeath() {
    isMoving = false;
    isAim = false;
    isCrouch = false;
}

// Null when the id is out of range or its slot is empty, so callers check before use.
vx_UCrosshairInfo* vx_UCrosshair::Current() const {
    return currentCross >= 0 && currentCross < static_cast<std::int32_t>(Crosshairs.size())
               ? Crosshairs[static_cast<std::size_t>(currentCross)].Get()
               : nullptr;
}

void vx_UCrosshair::Update() {
    const vx_UCrosshairInfo* style = Current();
    if (!style || style->isStatic) {
        return;
    }
    engine::RectTransform* root = RootContent.Get();
    if (root && !IsForceCrosshairStatic()) {
        // Aiming replaces the resting size; the other terms apply on top of either. With the
        // default scale and reductions, a resting size of 50, crouching, moving and a gun size of
        // 4 give 50 - 8 - 8 + 4 = 38 on both axes.
        engine::Vector2 target = isAim ? engine::Vector2{style->OnAimScaleAmount, style->OnAimScaleAmount} : m_initSizeDelta;
        if (isCrouch) {
            target -= m_NormalScale * OnCrouchReduce;
        }
        if (isMoving) {
            target -= m_NormalScale * OnMoveIncrease;
        }
        target += m_NormalScale * static_cast<float>(CurrentGunSize);
        // Covers a share of the remaining gap: with ScaleLerp 5 and a frame of 0.02 seconds, a
        // tenth of it. Unscaled time keeps the pace when game time is slowed.
        root->SetSizeDelta(engine::Vector2::Lerp(root->SizeDelta(), target, engine::Time::UnscaledDeltaTime() * ScaleLerp));
    }
    if (engine::CanvasGroup* alpha = CrossAlpha.Get()) {
        // Outside the size block on purpose of the option: a forced static size still fades while
        // aiming, whereas a static style has already returned above.
        alpha->SetAlpha(engine::Mathf::Lerp(alpha->Alpha(), isAim ? 0.f : 1.f, engine::Time::DeltaTime() * kAimFadeRate));
    }
}

void vx_UCrosshair::Show(bool show) {
    if (!m_block && RootContent) {
        RootContent->GetGameObject().SetActive(show);
    }
}

void vx_UCrosshair::Change(std::int32_t style) {
    if (style < 0 || style > static_cast<std::int32_t>(Crosshairs.size()) - 1) {
        return;
    }
    currentCross = style;
    // Everything goes off before the chosen style goes on, so two styles are not shown together. A
    // valid id with an empty slot leaves them all off.
    for (const engine::Ref<vx_UCrosshairInfo>& info : Crosshairs) {
        if (info) {
            info->GetGameObject().SetActive(false);
        }
    }
    vx_UCrosshairInfo* current = Current();
    if (!current) {
        return;
    }
    current->GetGameObject().SetActive(true);
    // Update skips static styles, so their size has to be set once here.
    if (current->isStatic) {
        Reset();
    }
}

void vx_UCrosshair::Reset() {
    engine::RectTransform* root = RootContent.Get();
    const vx_UCrosshairInfo* style = Current();
    if (!root) {
        return;
    }
    // The player's forced static size wins over the style's own normal size.
    if (IsForceCrosshairStatic()) {
        const float size = CrosshairSizeOption();
        root->SetSizeDelta({size, size});
    } else if (style) {
        root->SetSizeDelta({style->NormalScaleAmount, style->NormalScaleAmount});
    }
    root->SetAnchoredPosition({0, 0});
    root->GetTransform().SetLocalEulerAngles(m_initialRotation);
}

void vx_UCrosshair::OnFire() {
    engine::RectTransform* root = RootContent.Get();
    const vx_UCrosshairInfo* style = Current();
    const float now = engine::Time::CurrentTime();
    // lastTimeFire holds the earliest time of the next kick, not the last shot: a kick at 10.0
    // with a rate of 0.1 turns away further ones until 10.1.
    if (!root || !style || style->isStatic || IsForceCrosshairStatic() || now < lastTimeFire) {
        return;
    }
    // The kick is set without easing. With the defaults, crouching with a gun size of 4 gives 75 -
    // 8 + 4 = 71, from which Update eases back.
    engine::Vector2 size{style->OnFireScaleAmount, style->OnFireScaleAmount};
    if (isCrouch) {
        size -= m_NormalScale * OnCrouchReduce;
    }
    size += m_NormalScale * static_cast<float>(CurrentGunSize);
    if (isMoving) {
        size -= m_NormalScale * OnMoveIncrease;
    }
    root->SetSizeDelta(size);
    lastTimeFire = now + OnFireScaleRate;
}

void vx_UCrosshair::OnAim(bool aiming) {
    if (RootContent) {
        isAim = aiming;
    }
}

void vx_UCrosshair::OnCrouch(bool crouching) {
    if (RootContent) {
        isCrouch = crouching;
    }
}

void vx_UCrosshair::OnMove(bool moving) {
    if (RootContent) {
        isMoving = moving;
    }
}

void vx_UCrosshair::OnChangeWeapon(std::int32_t size) {
    if (RootContent) {
        CurrentGunSize = size;
    }
}

void vx_UCrosshair::ChangeTargetColor(std::int32_t kind) {
    // SpotColor is authored and may hold fewer than three colours, hence the size check beside the
    // range of kinds.
    if (kind >= 0 && kind <= 2 && kind < static_cast<std::int32_t>(SpotColor.size())) {
        ChangeColor(SpotColor[static_cast<std::size_t>(kind)], kTargetColorSeconds);
    }
}

void vx_UCrosshair::ChangeColor(engine::Color color, float seconds) {
    if (!RootContent) {
        return;
    }
    if (vx_UCrosshairInfo* style = Current()) {
        style->SetColor(color, seconds);
    }
}

void vx_UCrosshair::OnHit(bool killed) {
    const vx_GameData* data = vx_GameData::Instance();
    const std::vector<std::string>* clips = data ? ClipsOf(data->HitMarkerSounds, m_CurrentHitMarker) : nullptr;
    if (clips && !clips->empty()) {
        // Both bounds are inclusive, so the last index is the size less one; the check for an
        // empty set keeps that from falling below the lower bound.
        std::uniform_int_distribution<std::int32_t> pick(0, static_cast<std::int32_t>(clips->size()) - 1);
        PlayClip(aSource.Get(), ClipAt(clips, pick(m_looks)));
    }
    TiltHitMarker();
    PlayHitMarkerAnim(killed);
}

// Metal has one sound of its own, outside the chosen set, and shows the small marker.
void vx_UCrosshair::OnHitMetal() {
    if (const vx_GameData* data = vx_GameData::Instance()) {
        PlayClip(aSource.Get(), &data->HitMarkMetalSound);
    }
    TiltHitMarker();
    PlayHitMarkerAnim(false);
}

void vx_UCrosshair::TiltHitMarker() {
    if (engine::RectTransform* marker = HitMarkerRoot.Get()) {
        std::uniform_real_distribution<float> tilt(-RandomHitMarkerRotation, RandomHitMarkerRotation);
        const float angle = tilt(m_looks);
        marker->GetTransform().SetLocalEulerAngles({0, 0, angle});
    }
}

// Plain hits and kills keep separate values, clips and fades. The amount is added, not set, so
// quick hits build up and keep the marker visible longer.
void vx_UCrosshair::PlayHitMarkerAnim(bool killed) {
    (killed ? hitDurationBig : hitDuration) += HitAmount;
    if (engine::Animation* clip = HitMarkAnim.Get()) {
        clip->Play(killed ? "OnHitBig" : "OnHit");
    }
    const char* fade = killed ? "HideHitMarkerBig" : "HideHitMarker";
    // Stopping the running fade first leaves one per value; two at once would decay it twice as
    // fast.
    StopCoroutine(fade);
    StartCoroutine(fade);
    StartCoroutine("ResetHitMarkerRotation");
}

engine::Routine vx_UCrosshair::HideHitMarker() {
    return FadeMarker(hitDuration, m_HitAlpha.Get());
}

engine::Routine vx_UCrosshair::HideHitMarkerBig() {
    return FadeMarker(hitDurationBig, m_HitAlphaBig.Get());
}

// The reference is to hitDuration or hitDurationBig itself, so what a stopped fade leaves over
// carries into the next hit.
engine::Routine vx_UCrosshair::FadeMarker(float& value, engine::CanvasGroup* group) {
    // The group clamps: a value above 1 shows fully opaque until it has decayed below 1.
    if (group) {
        group->SetAlpha(value);
    }
    while (value > 0) {
        // Decay is proportional: with HideSpeed 5 and frames of 0.02 seconds, 25 becomes 22.5,
        // then 20.25.
        value = engine::Mathf::Lerp(value, 0, engine::Time::DeltaTime() * HideSpeed);
        if (group) {
            group->SetAlpha(value);
        }
        if (value <= 0) {
            break;
        }
        co_await engine::NextFrame();
    }
    value = 0;
    if (group) {
        group->SetAlpha(0);
    }
}

// Turns the tilted marker back upright, by a share of the remaining rotation per frame.
engine::Routine vx_UCrosshair::ResetHitMarkerRotation() {
    engine::RectTransform* marker = HitMarkerRoot.Get();
    if (!marker) {
        co_return;
    }
    engine::Transform& t = marker->GetTransform();
    while (!(t.LocalRotation() == engine::Quaternion::identity)) {
        t.SetLocalRotation(
            engine::Quaternion::Lerp(t.LocalRotation(), engine::Quaternion::identity, engine::Time::DeltaTime() * kTiltReturnRate));
        co_await engine::NextFrame();
    }
    t.SetLocalRotation(engine::Quaternion::identity);
}

// The chosen set gives the list and killType the clip in it; either one out of range plays
// nothing.
void vx_UCrosshair::PlayKillSound(engine::AudioSource* source, std::int32_t killType) {
    if (const vx_GameData* data = vx_GameData::Instance()) {
        PlayClip(source, ClipAt(ClipsOf(data->KillSounds, m_CurrentKillAudio), killType));
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_UCrosshairInfo, "vx_UCrosshairInfo", 0);
ENGINE_REGISTER_COMPONENT(game::vx_UCrosshair, "vx_UCrosshair", 0);
