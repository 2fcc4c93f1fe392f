/*
 * Runs a rewarded ad from loading to payment and ties it to the menu button. RewardedVideoAd moves
 * through loading, loaded, playing and claimed; it asks the back end to start a view before
 * playing and claims that view when the countdown ends. AdsManager listens to its events, shows or
 * hides the shop's busy sign, posts notices and puts the paid balance into DBManager.
 */
#include "game/lobby/AdsManager.h"

#include <cmath>

#include "backend/api/Error.h"
#include "backend/client/Gateway.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/DBManager.h"
#include "game/lobby/LobbyWidgets.h"
#include "game/lobby/ShopManager.h"
#include "game/lobby/WorldConnections.h"

namespace game {

using namespace lobbywidgets;

// ---- the device's ad service ----

void RewardedVideoAd::LoadAd(const std::string&) {
    // One ad at a time: a further call while an ad is loading or loaded does nothing.
    if (m_loaded || m_loading) {
        return;
    }
    backend::client::Gateway* gateway = CurrentGateway();
    if (!gateway || !gateway->IsSignedIn()) {
        OnAdFailedToLoad("no ad without a signed-in player");
        return;
    }
    m_loading = true;
    // The method is called by its name, so this text has to match the entry in Methods.
    Invoke("FinishLoad", LoadSeconds);
}

void RewardedVideoAd::FinishLoad() {
    m_loading = false;
    m_loaded = true;
    OnAdLoaded();
}

void RewardedVideoAd::Show() {
    backend::client::Gateway* gateway = CurrentGateway();
    if (!m_loaded || m_playing || !gateway) {
        return;
    }
    // The loaded ad is used up before the back end answers, so a second click meanwhile cannot
    // start another view.
    m_loaded = false;
    engine::World& world = GetWorld();
    engine::Ref<RewardedVideoAd> self(this);
    // The view is the back end's before the ad plays: only a view it started can be paid.
    gateway->StartAdView(
        [&world, self](const backend::AdView& view) {
            // The answer may come while another world is current, or after this component is gone.
            // The scope makes this world current again, and self is tested before use.
            engine::World::Scope scope(world);
            if (!self) {
                return;
            }
            self->m_view = view.viewId;
            self->m_remaining = static_cast<float>(view.seconds);
            self->m_playing = true;
            self->m_claimed = false;
            // The qualifier is needed because the member Show hides the widget function of that
            // name.
            lobbywidgets::Show(self->Overlay, true);
            self->OnAdOpening();
        },
        [&world, self](const backend::Error& error) {
            engine::World::Scope scope(world);
            BackendManager::OnBackendError(error);
            // m_playing was not set, so the overlay stays hidden and the countdown does not run.
            if (self) {
                self->OnAdFailedToLoad(error.message);
            }
        });
}

void RewardedVideoAd::Update() {
    if (!m_playing || m_claimed) {
        return;
    }
    // Unscaled time keeps the countdown running at normal speed when the game's time scale is
    // changed.
    m_remaining -= engine::Time::UnscaledDeltaTime();
    if (m_remaining > 0) {
        // Rounded up, 2.1 seconds left shows 3 and 0.4 shows 1, so the text does not reach 0
        // before the claim.
        SetText(RemainingText, "REWARD IN " + std::to_string(static_cast<int>(std::ceil(m_remaining))));
        return;
    }
    Claim();
}

void RewardedVideoAd::Claim() {
    // Set before the request, so that the next Update does not claim the same view again.
    m_claimed = true;
    SetText(RemainingText, "");
    backend::client::Gateway* gateway = CurrentGateway();
    if (!gateway) {
        return;
    }
    engine::World& world = GetWorld();
    engine::Ref<RewardedVideoAd> self(this);
    gateway->ClaimAdView(
        {m_view},
        [&world, self](const backend::CurrencyBalance& balance) {
            engine::World::Scope scope(world);
            if (self) {
                // The event carries the balance after the payment, not the amount paid.
                self->OnAdRewarded(balance.balance);
            }
        },
        [&world](const backend::Error& error) {
            engine::World::Scope scope(world);
            BackendManager::OnBackendError(error);
        });
}

void RewardedVideoAd::Close() {
    if (!m_playing) {
        return;
    }
    // This stops Update, so a view closed before its countdown ends is not claimed. A claim
    // already sent still raises OnAdRewarded when its answer comes.
    m_playing = false;
    lobbywidgets::Show(Overlay, false);
    OnAdClosed();
}

// ---- the menu's watch-ad button ----

void AdsManager::Awake() {
    if (!ad) {
        return;
    }
    ad->OnAdLoaded += Slot(&AdsManager::OnAdLoaded);
    ad->OnAdFailedToLoad += Slot(&AdsManager::OnAdFailedToLoad);
    ad->OnAdOpening += Slot(&AdsManager::OnAdOpening);
    ad->OnAdRewarded += Slot(&AdsManager::OnAdRewarded);
    ad->OnAdClosed += Slot(&AdsManager::OnAdClosed);
    m_subscribed = true;
    // Loading comes after the subscriptions because LoadAd can raise OnAdFailedToLoad before it
    // returns.
    LoadAd();
}

void AdsManager::OnDisable() {
    // The flag keeps handlers that were not added, or were already removed, from being removed
    // here.
    if (!m_subscribed || !ad) {
        return;
    }
    ad->OnAdLoaded -= Slot(&AdsManager::OnAdLoaded);
    ad->OnAdFailedToLoad -= Slot(&AdsManager::OnAdFailedToLoad);
    ad->OnAdOpening -= Slot(&AdsManager::OnAdOpening);
    ad->OnAdRewarded -= Slot(&AdsManager::OnAdRewarded);
    ad->OnAdClosed -= Slot(&AdsManager::OnAdClosed);
    m_subscribed = false;
}

void AdsManager::LoadAd() {
    if (ad) {
        ad->LoadAd(unitId);
    }
}

void AdsManager::OnBtnViewAdClicked() {
    if (ad && ad->IsLoaded()) {
        ad->Show();
    } else {
        // With nothing loaded, the click only asks for an ad; the player has to click again to see
        // it.
        LoadAd();
    }
}

// Nothing to do on loading, since the button asks IsLoaded when it is clicked.
void AdsManager::OnAdLoaded() {}

void AdsManager::OnAdFailedToLoad(const std::string&) {
    if (ShopManager* popup = ShopManager::GetInstance()) {
        popup->ShowBusy(false);
    }
    BackendManager::GetInstance()->OnBackendMessageCall("FAILED TO LOAD ADS");
}

void AdsManager::OnAdOpening() {
    if (ShopManager* popup = ShopManager::GetInstance()) {
        // The busy sign goes away again on reward, failure or close, whichever comes first.
        popup->ShowBusy(true);
    }
}

// The back end paid the gold with the claim: the local balance takes its figure, nothing is sent back.
void AdsManager::OnAdRewarded(std::int64_t gold) {
    if (ShopManager* popup = ShopManager::GetInstance()) {
        popup->ShowBusy(false);
    }
    BackendManager::GetInstance()->OnBackendMessageCall("SUCCESSFULLY REWARDED");
    if (DBManager* db = DBManager::GetInstance()) {
        db->SetServerBalance(backend::kGold, gold);
    }
}

void AdsManager::OnAdClosed() {
    if (ShopManager* popup = ShopManager::GetInstance()) {
        popup->ShowBusy(false);
    }
    BackendManager::GetInstance()->OnBackendMessageCall("USER CLOSED THE ADS");
    // The ad was used up by showing it, so the next one is requested now.
    LoadAd();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::RewardedVideoAd, "RewardedVideoAd", 0);
ENGINE_REGISTER_COMPONENT(game::AdsManager, "AdsManager", 0);
