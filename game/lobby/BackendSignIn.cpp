// The gateway's sign-in side: the three sign-ins, registration, recovery, Reset, and what a sign-in loads (the
// profile, the player data, the friends, the title data and the leaderboard).
#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "backend/api/Error.h"
#include "backend/client/CatalogueService.h"
#include "backend/client/Gateway.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/prefs/CredentialStore.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/DBManager.h"
#include "game/lobby/WorldConnections.h"

namespace game {

namespace {

// The combined information of every sign-in: inventory, balances and the two player-data groups, nothing else.
backend::InfoRequest CombinedInfoRequest() {
    return backend::InfoRequest{true, true, {"Player", "Selected"}};
}

// Month, day and year are written without padding, so 5 March 2024 becomes "3.5.2024".
std::string LastLoginText(backend::Timestamp lastLogin) {
    const backend::CivilDate date = backend::ToCivilDate(lastLogin);
    return fmt::format("{}.{}.{}", date.month, date.day, date.year);
}

// A statistic the account has never had reads as 0, so a friend row cannot tell a missing "Emblem"
// from one set to 0. The signed-in player's own EmblemID keeps that difference by staying empty.
std::int32_t Statistic(const backend::StatisticMap& statistics, const char* name) {
    const auto it = statistics.find(name);
    return it == statistics.end() ? 0 : it->second;
}

}  // namespace

// Shared entry check of the sign-ins, the registration and the recovery mail. On null the
// listeners of loginFailedEvent have already been told, so a caller just returns; raising the
// event again would show the failure twice. The argument opens the log line, as in "The device
// sign-in was not sent: ...".
backend::client::Gateway* BackendManager::SignInGateway(std::string_view what) {
    backend::client::Gateway* gateway = CurrentGateway();
    if (!gateway) {
        engine::Debug::LogError("{} was not sent: this world has no back-end gateway.", what);
        loginFailedEvent("No connection to the server");
    }
    return gateway;
}

// Returns the stored pair when both halves are there. If either is missing, a whole new pair is
// made, since an id is only useful with the secret made for it. From then on the device signs in
// with the new pair.
std::optional<backend::client::DeviceCredential> BackendManager::DeviceAccount() {
    engine::CredentialStore& store = m_world.Static<engine::CredentialStore>();
    std::optional<std::string> id = store.Get(kDeviceIdKey), secret = store.Get(kDeviceSecretKey);
    if (id && secret) {
        return backend::client::DeviceCredential{*id, *secret};
    }
    backend::client::DeviceCredential made = backend::client::Gateway::NewDeviceCredential();
    // The new pair is handed out only after both writes succeeded. Otherwise the device could sign
    // in with an account whose credential is gone at the next start. The || stops at a failed
    // secret, so the id is then not written.
    if (!store.Set(kDeviceSecretKey, made.deviceSecret) || !store.Set(kDeviceIdKey, made.deviceId)) {
        return std::nullopt;
    }
    return made;
}

// Only looks: unlike DeviceAccount it never makes a credential, so asking has no effect on the
// store. One half alone counts as no account.
bool BackendManager::HasDeviceAccount() const {
    engine::CredentialStore& store = m_world.Static<engine::CredentialStore>();
    return store.Get(kDeviceIdKey) && store.Get(kDeviceSecretKey);
}

// The credential is fetched before the gateway is looked up, so a first call can store a new pair
// even when nothing is sent. Each early return has raised loginFailedEvent exactly once.
void BackendManager::LoginAccountNative() {
    // The device's own account stands in for the game platform's: its id and secret never leave the device
    // but to the back end.
    const std::optional<backend::client::DeviceCredential> device = DeviceAccount();
    if (!device) {
        loginFailedEvent("Platform Failed to Authorize your login");
        return;
    }
    backend::client::Gateway* gateway = SignInGateway("The device sign-in");
    if (!gateway) {
        return;
    }
    gateway->SignInWithDevice(
        backend::DeviceSignInRequest{device->deviceId, device->deviceSecret, true, CombinedInfoRequest()},
        InWorld([this](const backend::SignInResult& result) { OnLoggedIn(result); }),
        InWorld([this](const backend::Error& error) { OnLoginError(error); }));
}

void BackendManager::LoginWithSocial(const std::string& accessToken) {
    backend::client::Gateway* gateway = SignInGateway("The social sign-in");
    if (!gateway) {
        return;
    }
    gateway->SignInWithSocial(backend::SocialSignInRequest{accessToken, true, CombinedInfoRequest()},
                              InWorld([this](const backend::SignInResult& result) { OnLoggedIn(result); }),
                              InWorld([this](const backend::Error& error) { OnLoginError(error); }));
}

void BackendManager::LoginWithEmail(const std::string& email, const std::string& password) {
    // Set before anything is sent, so the address stays available after a refused sign-in, until
    // Reset or the next attempt replaces it.
    LoginEmail = email;
    backend::client::Gateway* gateway = SignInGateway("The e-mail sign-in");
    if (!gateway) {
        return;
    }
    gateway->SignInWithEmail(backend::EmailSignInRequest{email, password, CombinedInfoRequest()},
                             InWorld([this](const backend::SignInResult& result) { OnLoggedIn(result); }),
                             InWorld([this](const backend::Error& error) { OnLoginError(error); }));
}

void BackendManager::RegisterAccount(const std::string& email, const std::string& userName,
                                     const std::string& password) {
    LoginEmail = email;
    backend::client::Gateway* gateway = SignInGateway("The registration");
    if (!gateway) {
        return;
    }
    // Two calls in a row: the registration reply carries no items, so the inventory is asked for
    // before OnLoggedIn runs. Until then userId and m_signIn are untouched, and a failure of
    // either call ends in OnLoginError. The handlers use InWorld rather than ForThisSignIn because
    // the new sign-in has no number yet.
    gateway->RegisterWithEmail(
        backend::RegisterRequest{email, userName, password, userName},
        InWorld([this, gateway](const backend::SignInResult& registered) {
            // A registration is a sign-in of the new account: its inventory and balances replace the local ones.
            gateway->GetInventory(InWorld([this, registered](const backend::InventoryResult& inventory) {
                                      backend::SignInResult result = registered;
                                      // The player-data part is left empty: only items and
                                      // balances are handed on for a newly registered account.
                                      result.info = backend::CombinedInfo{inventory.items, inventory.currencies, {}};
                                      OnLoggedIn(result);
                                  }),
                                  InWorld([this](const backend::Error& error) { OnLoginError(error); }));
        }),
        InWorld([this](const backend::Error& error) { OnLoginError(error); }));
}

void BackendManager::ForgotPassword(const std::string& email) {
    backend::client::Gateway* gateway = SignInGateway("The recovery mail");
    if (!gateway) {
        return;
    }
    gateway->SendRecoveryMail(backend::RecoveryMailRequest{email}, InWorld([this](const backend::Empty&) {
                                  loginFailedEvent("Recovery Email sent. Please check your inbox.");
                              }),
                              InWorld([this](const backend::Error& error) { OnLoginError(error); }));
}

// Common end of every successful sign-in and registration. It stores the identity, sends the reads
// and hands the items to the local database, all before loginSucceededEvent.
void BackendManager::OnLoggedIn(const backend::SignInResult& result) {
    // Must come before the reads below: ForThisSignIn remembers the number at sending time, so a
    // read sent earlier would have its reply dropped.
    ++m_signIn;
    userId = result.accountId;
    username = result.displayName;
    IsNewPlayer = result.newlyCreated;
    // An entity without an id is stored as no entity, so callers need to test only the optional.
    entityKey = result.entity.id.empty() ? std::nullopt : std::optional<backend::EntityKey>(result.entity);
    GetPlayerProfile(userId);
    ServerGetTitleData();
    GetLeaderBoardData();
    // Replaces items still waiting from an earlier sign-in, so the database never receives those
    // of the previous player.
    m_pendingInfo = result.info;
    // The local database takes the back end's items once it is set up; nothing is written before.
    if (m_pendingInfo && DBManager::GetInstance()) {
        ApplyPendingInfo();
    }
    if (backend::client::Gateway* gateway = CurrentGateway()) {
        gateway->Catalogue();
    }
    // The replies to the reads above arrive in a later Poll, so listeners cannot count on the
    // profile, friends or leaderboard here; OnProfileLoaded, OnPlayerDataReady and
    // OnLeaderboardLoaded tell of those.
    loginSucceededEvent();
}

// Covers the order in which the sign-in came before the database. In the other order OnLoggedIn
// has applied the items itself and this does nothing.
void BackendManager::OnDatabaseReady() {
    if (m_pendingInfo) {
        ApplyPendingInfo();
    }
}

// The caller must have checked that m_pendingInfo holds a value. It is emptied before
// ReplaceLocalDatabase runs, so the same items are not applied a second time if that call leads
// back to OnDatabaseReady.
void BackendManager::ApplyPendingInfo() {
    const backend::CombinedInfo info = std::move(*m_pendingInfo);
    m_pendingInfo.reset();
    ReplaceLocalDatabase(info);
}

void BackendManager::OnLoginError(const backend::Error& error) {
    std::string message = error.message;
    for (const auto& [key, texts] : error.details) {
        // Adds the first text of each detail on its own line: message "Refused" with one detail
        // {"too short", "no digit"} gives "Refused" and then "too short". A detail without texts
        // adds an empty line.
        message += "\n" + (texts.empty() ? std::string() : texts.front());
    }
    if (error.Is(backend::ErrorCode::AccountBanned)) {
        // The refusal itself carries the ban, told only to the player whose credentials passed.
        const auto first = [&error](const char* key) {
            const auto it = error.details.find(key);
            return it == error.details.end() || it->second.empty() ? std::string() : it->second.front();
        };
        const std::string expires = first("BanExpires");
        // BanNotice expresses a ban without end as an empty expiry, so the back end's word "never"
        // is translated here. loginFailedEvent still follows, so a banned player's refusal raises
        // both events.
        OnShowBanUI(first("BanReason"), expires == "never" ? std::string() : expires);
    }
    loginFailedEvent(message);
}

// Clears the session first, then the values kept here, then the totals and balances in DBManager.
// No event is raised, so a window showing these values has to be refreshed by the caller.
void BackendManager::Reset() {
    ++m_signIn;  // replies of the forgotten sign-in are dropped
    if (backend::client::Gateway* gateway = CurrentGateway(); gateway && gateway->IsSignedIn()) {
        gateway->SignOut();
    }
    friendkey.clear();
    userId.clear();
    username.clear();
    LoadOutKey.clear();
    LoginEmail.clear();
    entityKey.reset();
    IsReady = false;
    IsNewPlayer = false;
    Leaderboardlist.clear();
    AllFriendInfo.clear();
    m_pendingInfo.reset();
    EmblemID.reset();
    // Totals and balances of the signed-out player are shown to nobody else.
    for (std::int32_t* value : {&DBManager::Kill(), &DBManager::Death(), &DBManager::Score(), &DBManager::Win(),
                                &DBManager::Lose(), &DBManager::PlayerCurrency(), &DBManager::GoldCount(),
                                &DBManager::GamesPlayed(), &DBManager::RankScore(), &DBManager::TotalTime()}) {
        *value = 0;
    }
}

// The number is copied when the request is sent and compared when the reply comes. A read sent
// under sign-in 3 is dropped silently once Reset has made it 4. The return type is deduced, so
// this definition has to stay above its first use in GetPlayerProfile.
template <class F>
auto BackendManager::ForThisSignIn(F&& handler) {
    return InWorld([this, signIn = m_signIn, handler = std::forward<F>(handler)](const auto&... reply) {
        if (signIn == m_signIn) {
            handler(reply...);
        }
    });
}

// Sends three independent reads whose replies may come in any order. They fill the signed-in
// player's own fields, so the id passed should be userId. Error handlers use plain InWorld: a late
// failure is still logged, as that changes no player state.
void BackendManager::GetPlayerProfile(const std::string& accountId) {
    backend::client::Gateway* gateway = CurrentGateway();
    if (!gateway) {
        return;
    }
    gateway->GetProfile(backend::ProfileRequest{accountId},
                        ForThisSignIn([this](const backend::Profile& profile) { OnGetAccountInfoSuccess(profile); }),
                        InWorld([](const backend::Error& error) { OnBackendError(error); }));
    gateway->GetPlayerData(backend::PlayerDataRequest{"", {}},
                           ForThisSignIn([this](const backend::TextMap& data) { OnGetUserDataSuccess(data); }),
                           InWorld([](const backend::Error& error) { OnBackendError(error); }));
    GetFriendList();
}

void BackendManager::OnGetAccountInfoSuccess(const backend::Profile& profile) {
    username = profile.displayName;
    // Without the statistic EmblemID keeps its value, which is empty after a Reset.
    if (const auto it = profile.statistics.find("Emblem"); it != profile.statistics.end()) {
        EmblemID = it->second;
    }
    // An account without a display name gets one at the name entry panel of the menu: the relay takes no other.
    OnProfileLoaded();
}

void BackendManager::GetFriendList() {
    backend::client::Gateway* gateway = CurrentGateway();
    if (!gateway) {
        return;
    }
    gateway->GetFriends(ForThisSignIn([this](const std::vector<backend::FriendInfo>& friends) {
                            for (const backend::FriendInfo& f : friends) {
                                PlayerInfo info;
                                info.UserName = f.displayName;
                                info.BackendID = f.accountId;
                                info.m_LastLogin = LastLoginText(f.lastLogin);
                                info.RankingScore = Statistic(f.statistics, "RankingScore");
                                info.EmblemID = Statistic(f.statistics, "Emblem");
                                info.ClanID = Statistic(f.statistics, "MainClanID");
                                info.RegionCode = f.country;
                                // Rows are added to what AllFriendInfo already holds; Reset is
                                // what empties it.
                                AllFriendInfo.push_back(std::move(info));
                            }
                        }),
                        InWorld([](const backend::Error& error) { OnBackendError(error); }));
}

void BackendManager::GetLeaderBoardData() {
    backend::client::Gateway* gateway = CurrentGateway();
    if (!gateway) {
        return;
    }
    gateway->GetLeaderboard(backend::LeaderboardRequest{"RankingScore", 0, kLeaderboardEntries},
                            ForThisSignIn([this](const std::vector<backend::LeaderboardEntry>& entries) {
                                Leaderboardlist = entries;
                                // Stable, so equal scores keep the order they arrived in: 50, 80,
                                // 50 becomes 80, then the first 50, then the second. Sorting
                                // precedes the event because listeners read the list highest
                                // first.
                                std::stable_sort(Leaderboardlist.begin(), Leaderboardlist.end(),
                                                 [](const auto& a, const auto& b) { return a.value > b.value; });
                                OnLeaderboardLoaded();
                            }),
                            InWorld([](const backend::Error& error) { OnBackendError(error); }));
}

}  // namespace game
