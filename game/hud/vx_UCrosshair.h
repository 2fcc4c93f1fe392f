#pragma once
// The dynamic crosshair in the middle of the match screen and the hit marker over it. One of several authored
// styles is shown; it kicks out when the player fires, draws in while crouching, moving or aiming, takes the drawn
// weapon's extra size, fades while aiming and takes the colour of what it points at. The hit marker flashes,
// tilts and sounds on the local player's hits, bigger on a kill; the kill sound of the chosen set plays here too.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tools/Color.h"

namespace engine {
class Animation;
class AudioSource;
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine

namespace game {

class vx_UCrosshair;
class vx_UIReferences;

// One style of the crosshair, on its own object under the crosshair's root.
class vx_UCrosshairInfo : public engine::Component {
public:
    bool isStatic = false;  // never changes size nor fades
    float NormalScaleAmount = 50;
    float OnFireScaleAmount = 75;
    float OnAimScaleAmount = 35;
    std::vector<engine::Ref<engine::Graphic>> m_Graphics;  // the coloured pieces
    engine::Ref<vx_UCrosshair> Manager;

    template <class V>
    void Fields(V& v) {
        v("isStatic", isStatic);
        v("NormalScaleAmount", NormalScaleAmount);
        v("OnFireScaleAmount", OnFireScaleAmount);
        v("OnAimScaleAmount", OnAimScaleAmount);
        v("m_Graphics", m_Graphics);
        v("Manager", Manager);
    }

    // Every piece fades to the colour over `seconds` of unscaled time, alpha included.
    void SetColor(engine::Color color, float seconds);
    void SetDefaultColors(float seconds);
};

class vx_UCrosshair : public engine::Component {
public:
    float ScaleLerp = 5;
    float OnFireScaleRate = 0.1f;  // seconds between two fire kicks
    float OnCrouchReduce = 8;
    float OnMoveIncrease = 8;  // taken off while moving, like crouching
    std::vector<engine::Color> SpotColor{engine::Color::white, engine::Color::green, engine::Color::red};  // 0 neutral, 1 mate, 2 enemy
    engine::Ref<engine::RectTransform> HitMarkerRoot;
    engine::Ref<engine::CanvasGroup> m_HitAlpha;
    engine::Ref<engine::CanvasGroup> m_HitAlphaBig;
    engine::Ref<engine::Animation> HitMarkAnim;  // clips "OnHit" and "OnHitBig"
    float RandomHitMarkerRotation = 2;           // degrees either way
    float HitAmount = 25;
    float HideSpeed = 5;
    engine::Ref<engine::AudioSource> aSource;
    std::vector<engine::Ref<vx_UCrosshairInfo>> Crosshairs;  // by style id
    engine::Ref<engine::RectTransform> RootContent;
    engine::Ref<engine::CanvasGroup> CrossAlpha;
    engine::Ref<vx_UIReferences> m_UI;

    bool isAim = false;
    bool isCrouch = false;  // the gun halves its spread by it
    bool isMoving = false;
    std::int32_t currentCross = 0;
    float lastTimeFire = 0;
    float hitDuration = 0;
    float hitDurationBig = 0;
    engine::Vector2 m_NormalScale{1, 1};
    std::int32_t CurrentGunSize = 0;
    std::int32_t m_CurrentKillAudio = 0;
    std::int32_t m_CurrentHitMarker = 0;

    template <class V>
    void Fields(V& v) {
        v("ScaleLerp", ScaleLerp);
        v("OnFireScaleRate", OnFireScaleRate);
        v("OnCrouchReduce", OnCrouchReduce);
        v("OnMoveIncrease", OnMoveIncrease);
        v("SpotColor", SpotColor);
        v("HitMarkerRoot", HitMarkerRoot);
        v("m_HitAlpha", m_HitAlpha);
        v("m_HitAlphaBig", m_HitAlphaBig);
        v("HitMarkAnim", HitMarkAnim);
        v("RandomHitMarkerRotation", RandomHitMarkerRotation);
        v("HitAmount", HitAmount);
        v("HideSpeed", HideSpeed);
        v("aSource", aSource);
        v("Crosshairs", Crosshairs);
        v("RootContent", RootContent);
        v("CrossAlpha", CrossAlpha);
        v("m_UI", m_UI);
    }
    template <class M>
    static void Methods(M& m) {
        m("HideHitMarker", &vx_UCrosshair::HideHitMarker);
        m("HideHitMarkerBig", &vx_UCrosshair::HideHitMarkerBig);
        m("ResetHitMarkerRotation", &vx_UCrosshair::ResetHitMarkerRotation);
    }

    // Shows or hides the crosshair's root, unless blocked.
    void Show(bool show);
    bool Block() const { return m_block; }
    void SetBlock(bool block) { m_block = block; }
    // Makes a style current; an id past the last style changes nothing.
    void Change(std::int32_t style);
    void Reset();
    void OnFire();
    void OnAim(bool aiming);
    void OnCrouch(bool crouching);
    void OnMove(bool moving);
    void OnChangeWeapon(std::int32_t size);
    // 0 nothing under the crosshair, 1 a team-mate, 2 an enemy; anything else is ignored.
    void ChangeTargetColor(std::int32_t kind);
    void ChangeColor(engine::Color color, float seconds);
    void OnHit(bool killed);
    void OnHitMetal();
    void PlayHitMarkerAnim(bool killed);
    void PlayKillSound(engine::AudioSource* source, std::int32_t killType);
    void ChangeKillAudio(std::int32_t set) { m_CurrentKillAudio = set; }
    void ChangeHitMarker(std::int32_t set) { m_CurrentHitMarker = set; }

    engine::Vector2 InitSizeDelta() const { return m_initSizeDelta; }
    vx_UCrosshairInfo* Current() const;

    // The crosshair options of the settings menu, kept in the preference store.
    static float CrosshairSizeOption();
    static bool IsForceCrosshairStatic();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLocalPlayerDeath();
    void TiltHitMarker();
    engine::Routine HideHitMarker();
    engine::Routine HideHitMarkerBig();
    engine::Routine FadeMarker(float& value, engine::CanvasGroup* group);
    engine::Routine ResetHitMarkerRotation();

    // The marker's looks draw on their own numbers: a hit's feedback leaves the match's random sequence (and so
    // the next shot's spread) as it was.
    std::minstd_rand m_looks{0x5eed};
    bool m_block = false;
    engine::Vector2 m_initSizeDelta{50, 50};
    engine::Vector3 m_initialRotation;
};

}  // namespace game
