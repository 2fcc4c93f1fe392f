#pragma once
// The loading screen through which the login scene loads the menu and the lobby loads a map: it fades its screen
// in, loads the next scene in the background while a progress bar fills and tips rotate, holds the new scene at
// 90 % until a black layer has faded in, and only then lets it replace the current one.
//
//     if (vx_SceneLoader* loader = vx_SceneLoaderUtils::GetLoader()) loader->LoadLevel("MainMenu");
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One scene a loader can load.
struct vx_SceneLoaderInfo {
    std::string SceneName;    // the engine's scene name
    std::string DisplayName;  // shown on the loading screen
    std::string Background;   // the picture behind it

    template <class V>
    void Fields(V& v) {
        v("SceneName", SceneName);
        v("DisplayName", DisplayName);
        v("Background", Background);
    }
};

class vx_SceneLoader : public engine::Component {
public:
    float SceneSmoothLoad = 3;  // smoothing rate of the bar, per second
    float FadeInSpeed = 2;      // alpha per second of the screen's and the black layer's fade-in
    float FadeOutSpeed = 2;     // alpha per second of the black layer's fade-out at scene start
    bool useTimeScale = false;  // fades and bar on scaled time
    bool RandomTips = false;
    float TimePerTip = 5;  // seconds a tip stays fully shown
    float FadeTipsSpeed = 2;
    engine::Ref<engine::Text> SceneNameText;
    engine::Ref<engine::Text> TipText;  // without it there are no tips
    engine::Ref<engine::Image> BackgroundImage;
    engine::Ref<engine::Image> FilledImage;  // the progress bar
    engine::Ref<engine::GameObject> RootUI;
    engine::Ref<engine::CanvasGroup> FadeImageCanvas;  // the black layer
    std::vector<vx_SceneLoaderInfo> SceneList;
    std::vector<std::string> TipsList;

    template <class V>
    void Fields(V& v) {
        v("SceneSmoothLoad", SceneSmoothLoad);
        v("FadeInSpeed", FadeInSpeed);
        v("FadeOutSpeed", FadeOutSpeed);
        v("useTimeScale", useTimeScale);
        v("RandomTips", RandomTips);
        v("TimePerTip", TimePerTip);
        v("FadeTipsSpeed", FadeTipsSpeed);
        v("SceneNameText", SceneNameText);
        v("TipText", TipText);
        v("BackgroundImage", BackgroundImage);
        v("FilledImage", FilledImage);
        v("RootUI", RootUI);
        v("FadeImageCanvas", FadeImageCanvas);
        v("SceneList", SceneList);
        v("TipsList", TipsList);
    }
    template <class M>
    static void Methods(M& m) {
        m("LoadLevel", &vx_SceneLoader::LoadLevel);
        m("OnFinish", &vx_SceneLoader::OnFinish);
        m("LoadNextScene", &vx_SceneLoader::LoadNextScene);
    }

    // Loads the scene named `level` through the loading screen; false (logged, nothing shown) for a name the list
    // lacks, or while the load of another scene runs.
    bool LoadLevel(const std::string& level);
    // The list's entry of a scene; null (logged) when it has none.
    const vx_SceneLoaderInfo* GetSceneInfo(const std::string& scene) const;
    // Start the final fade at once (a control on the loading screen).
    void OnFinish();
    void LoadNextScene();

    // What the screen is doing, for the headless transcript and tests.
    bool IsLoading() const { return m_loading; }
    float lerpValue = 0;      // the shown progress
    bool FinishLoad = false;  // the final fade has started
    bool isTipFadeOut = false;
    std::int32_t CurrentTip = 0;
    const std::shared_ptr<engine::AsyncOperation>& Operation() const { return async; }

private:
    void Awake() override;

    float FrameTime() const;
    engine::Routine FadeOutBlackLayer();
    engine::Routine LoadRoutine(std::string scene);
    engine::Routine FinalFade();
    engine::Routine TipRoutine();
    engine::Routine WaitNextTip(float seconds);
    void ShowTip();

    std::shared_ptr<engine::AsyncOperation> async;
    engine::Ref<engine::CanvasGroup> RootAlpha;
    bool m_loading = false;
    std::string m_scene;  // the one being loaded
    bool m_finalFadeStarted = false;
};

class vx_SceneLoaderUtils {
public:
    vx_SceneLoaderUtils() = delete;
    // The first scene loader of the loaded scenes; null, with a warning, when there is none.
    static vx_SceneLoader* GetLoader();
};

}  // namespace game
