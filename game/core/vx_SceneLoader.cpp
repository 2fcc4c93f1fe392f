/*
 * Runs a scene change as a chain of coroutines behind a loading screen. LoadLevel fills in the
 * screen, then starts LoadRoutine and, if there are tips, the tip cycle, which run side by side.
 * LoadRoutine fades the screen in, starts the background load and polls its progress; at the hold
 * it hands over to FinalFade, which blackens the view and releases the activation. The routines
 * share the load operation and a few flags, and those flags keep a second load or a second final
 * fade from starting. Each UI reference is tested before use, so a scene may leave parts of the
 * screen out.
 */
#include "game/core/vx_SceneLoader.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/files/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/tools/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// The engine holds a background load at this progress until its activation is allowed.
constexpr float kHeldProgress = 0.9f;
// Pause between two tips. WaitNextTip sets the new text before this wait, while the text is still
// transparent, so the change of words is not seen.
constexpr float kTipHiddenSeconds = 0.75f;
}  // namespace

// RootAlpha comes from RootUI here; if either is missing, LoadRoutine skips the fade-in and begins
// loading at once.
void vx_SceneLoader::Awake() {
    if (RootUI) {
        RootUI->SetActive(false);
        RootAlpha = RootUI->GetComponent<engine::CanvasGroup>();
    }
    if (FadeImageCanvas) {
        // The layer starts opaque and clears itself, so the scene appears out of black; at a speed
        // of 2 that takes about half a second.
        FadeImageCanvas->SetAlpha(1);
        StartCoroutine(FadeOutBlackLayer());
    }
    if (FilledImage) {
        FilledImage->SetType(engine::ImageType::Filled);
        FilledImage->SetFillAmount(0);
    }
    GetTransform().SetAsLastSibling();
}

// With the default unscaled time the loading screen keeps moving even when the game's time scale
// is 0.
float vx_SceneLoader::FrameTime() const {
    return useTimeScale ? engine::Time::DeltaTime() : engine::Time::UnscaledDeltaTime();
}

engine::Routine vx_SceneLoader::FadeOutBlackLayer() {
    // The final fade raises the same alpha that this loop lowers. At equal speeds the two would
    // cancel out and the layer would never turn opaque, so this one gives way.
    while (FadeImageCanvas && FadeImageCanvas->Alpha() > 0 && !m_finalFadeStarted) {
        FadeImageCanvas->SetAlpha(FadeImageCanvas->Alpha() - FrameTime() * FadeOutSpeed);
        co_await engine::NextFrame();
    }
}

// The name must match exactly, and the first entry wins among duplicates. The pointer refers into
// SceneList, so it holds only while that list is unchanged.
const vx_SceneLoaderInfo* vx_SceneLoader::GetSceneInfo(const std::string& scene) const {
    const auto it = std::find_if(SceneList.begin(), SceneList.end(),
                                 [&scene](const vx_SceneLoaderInfo& info) { return info.SceneName == scene; });
    if (it == SceneList.end()) {
        engine::Debug::LogWarning("Not found any scene with this name: {}", scene);
        return nullptr;
    }
    return &*it;
}

bool vx_SceneLoader::LoadLevel(const std::string& level) {
    const vx_SceneLoaderInfo* info = GetSceneInfo(level);
    // One load per loader: the scene it loads replaces this one. Asked again for the same scene, it is on its way.
    if (!info || m_loading) {
        return info && m_loading && level == m_scene;
    }
    m_loading = true;
    m_scene = level;
    if (BackgroundImage) {
        BackgroundImage->SetSprite(info->Background);
        BackgroundImage->SetColor(engine::Color::white);
    }
    if (SceneNameText) {
        SceneNameText->SetText(info->DisplayName);
    }
    if (TipText && !TipsList.empty()) {
        CurrentTip = RandomTips ? engine::Random::Range(0, static_cast<int>(TipsList.size())) : 0;
        ShowTip();
        StartCoroutine(TipRoutine());
    }
    // Cleared before the root is activated, so the screen does not show at full strength before
    // its fade.
    if (RootAlpha) {
        RootAlpha->SetAlpha(0);
    }
    if (RootUI) {
        RootUI->SetActive(true);
    }
    StartCoroutine(LoadRoutine(info->SceneName));
    return true;
}

// The name is taken by value because the coroutine runs on after LoadLevel has returned.
engine::Routine vx_SceneLoader::LoadRoutine(std::string scene) {
    while (RootAlpha && RootAlpha->Alpha() < 1) {
        RootAlpha->SetAlpha(RootAlpha->Alpha() + FrameTime() * FadeInSpeed);
        co_await engine::NextFrame();
    }
    async = engine::SceneManager::LoadSceneAsync(scene);
    if (async->Failed()) {
        // Lets LoadLevel accept a request again after a failed load.
        m_loading = false;
        co_return;
    }
    // Must be set before the polling below, or the new scene could take over without the black
    // fade.
    async->SetAllowSceneActivation(false);
    while (true) {
        if (async->Progress() >= kHeldProgress && !async->IsDone()) {
            if (!FinishLoad) {
                FinishLoad = true;
                StartCoroutine(FinalFade());
            }
            co_return;
        }
        // The 0.1 makes the held progress of 0.9 aim at a full bar. Each frame closes part of the
        // gap: at 60 frames per second and a rate of 3 that is 0.05 of it, so from 0 with a
        // progress of 0.4 the bar moves to 0.025.
        lerpValue = engine::Mathf::Lerp(lerpValue, async->Progress() + 0.1f, FrameTime() * SceneSmoothLoad);
        if (FilledImage) {
            FilledImage->SetFillAmount(lerpValue);
        }
        co_await engine::NextFrame();
    }
}

void vx_SceneLoader::OnFinish() {
    FinishLoad = true;
    StartCoroutine(FinalFade());
}

void vx_SceneLoader::LoadNextScene() {
    StartCoroutine(FinalFade());
}

// Without a black layer there is nothing to wait for: the scene replaces this one at the hold.
engine::Routine vx_SceneLoader::FinalFade() {
    // LoadRoutine, OnFinish and LoadNextScene can each start this routine; the first run wins and
    // later ones end here.
    if (m_finalFadeStarted) {
        co_return;
    }
    m_finalFadeStarted = true;
    if (FadeImageCanvas) {
        // The opening fade may have stopped part way, so the layer restarts from clear.
        FadeImageCanvas->SetAlpha(0);
        while (FadeImageCanvas->Alpha() < 1) {
            FadeImageCanvas->SetAlpha(FadeImageCanvas->Alpha() + FrameTime() * FadeInSpeed);
            co_await engine::NextFrame();
        }
    }
    if (async) {
        // Comes after the fade loop so that the switch of scenes happens behind an opaque layer.
        async->SetAllowSceneActivation(true);
    }
}

void vx_SceneLoader::ShowTip() {
    if (TipText && CurrentTip >= 0 && CurrentTip < static_cast<std::int32_t>(TipsList.size())) {
        TipText->SetText(TipsList[static_cast<std::size_t>(CurrentTip)]);
    }
}

// TipRoutine and WaitNextTip start each other in turn. While isTipFadeOut is false the text fades
// out, and while it is true the text fades in. With the default speed and time one cycle is about
// 0.5 s out, 0.75 s hidden, 0.5 s in and 5 s shown.
engine::Routine vx_SceneLoader::TipRoutine() {
    if (!TipText) {
        co_return;
    }
    engine::Color color = TipText->GetColor();
    if (!isTipFadeOut) {
        while (color.a > 0) {
            color.a -= FrameTime() * FadeTipsSpeed;
            TipText->SetColor(color);
            co_await engine::NextFrame();
        }
        StartCoroutine(WaitNextTip(kTipHiddenSeconds));
    } else {
        while (color.a < 1) {
            color.a += FrameTime() * FadeTipsSpeed;
            TipText->SetColor(color);
            co_await engine::NextFrame();
        }
        StartCoroutine(WaitNextTip(TimePerTip));
    }
}

engine::Routine vx_SceneLoader::WaitNextTip(float seconds) {
    isTipFadeOut = !isTipFadeOut;
    if (isTipFadeOut) {
        const auto count = static_cast<std::int32_t>(TipsList.size());
        if (!RandomTips) {
            // Wraps to the first tip: with three tips, 2 is followed by 0. The count must not be
            // 0, which LoadLevel ensures by starting the cycle only for a filled list.
            CurrentTip = (CurrentTip + 1) % count;
        } else if (count > 1) {
            // A single tip has no other to draw: it stays.
            const std::int32_t previous = CurrentTip;
            while (CurrentTip == previous) {
                CurrentTip = engine::Random::Range(0, count);
                if (CurrentTip == previous) {
                    // A repeated draw waits a frame before the next try, so the search never spins
                    // within one frame.
                    co_await engine::NextFrame();
                }
            }
        }
        ShowTip();
    }
    if (useTimeScale) {
        co_await engine::WaitForSeconds(seconds);
    } else {
        co_await engine::WaitForSecondsRealtime(seconds);
    }
    StartCoroutine(TipRoutine());
}

vx_SceneLoader* vx_SceneLoaderUtils::GetLoader() {
    vx_SceneLoader* loader = engine::FindObjectOfType<vx_SceneLoader>();
    if (!loader) {
        engine::Debug::LogWarning("Don't have any scene loader in this scene.");
    }
    return loader;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_SceneLoader, "vx_SceneLoader", 0);
