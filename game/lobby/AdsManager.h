#pragma once
// Rewarded video ads. RewardedVideoAd is this device's ad service, a stand-in of our own: it loads an ad, shows
// it as a timed overlay with a close button, and raises the five events; each view is started at the back end
// before it plays and claimed there once it has played to its end, so the back end pays the gold (once per view,
// within its daily limit) and no client adds any. AdsManager is the menu's watch-ad button on top of it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class RewardedVideoAd : public engine::Component {
public:
    engine::Ref<engine::GameObject> Overlay;  // the video: shown while it plays, with its close button
    engine::Ref<engine::Text> RemainingText;
    float LoadSeconds = 1;

    template <class V>
    void Fields(V& v) {
        v("Overlay", Overlay);
        v("RemainingText", RemainingText);
        v("LoadSeconds", LoadSeconds);
    }
    template <class M>
    static void Methods(M& m) {
        m("Close", &RewardedVideoAd::Close);
        m("FinishLoad", &RewardedVideoAd::FinishLoad);
    }

    engine::Event<> OnAdLoaded;
    engine::Event<const std::string&> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<std::int64_t> OnAdRewarded;  // the gold balance the back end has after paying
    engine::Event<> OnAdClosed;

    void LoadAd(const std::string& unitId);
    bool IsLoaded() const { return m_loaded; }
    void Show();
    // The overlay's close button: early, the view pays nothing.
    void Close();

private:
    void Update() override;
    void FinishLoad();
    void Claim();

    bool m_loading = false;
    bool m_loaded = false;
    bool m_playing = false;
    bool m_claimed = false;
    float m_remaining = 0;
    std::string m_view;
};

class AdsManager : public engine::Component {
public:
    engine::Ref<RewardedVideoAd> ad;
    std::string unitId = "rewarded-gold";

    template <class V>
    void Fields(V& v) {
        v("ad", ad);
        v("unitId", unitId);
    }
    template <class M>
    static void Methods(M& m) {
        m("OnBtnViewAdClicked", &AdsManager::OnBtnViewAdClicked);
    }

    void LoadAd();
    void OnBtnViewAdClicked();

private:
    void Awake() override;
    void OnDisable() override;
    void OnAdLoaded();
    void OnAdFailedToLoad(const std::string& message);
    void OnAdOpening();
    void OnAdRewarded(std::int64_t gold);
    void OnAdClosed();

    bool m_subscribed = false;
};

}  // namespace game
