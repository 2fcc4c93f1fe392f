#pragma once
// The game's one gateway to the back end, its data side: the player data, statistics and currency changes the
// game writes, the player data and title data it reads, the display-name change, player lookups and reports,
// and the notice channel that carries user-facing texts to the windows.
//
// Writes have no success handling; a failed one is logged (OnBackendError) and never reported as done. The back
// end owns the currencies: the local database changes a balance first and this gateway tells the back end the
// change; when the back end refuses it, the local balance is brought back to the back end's.
//
// The sign-in side (BackendSignIn.cpp): the device account (standing in for the game platform's), social and
// e-mail sign-ins, registration, the recovery mail, Reset, and what a sign-in loads: profile, player data,
// friends, title data, leaderboard. A ban is told by the sign-in's own refusal, to that player only.
//
// One per world (never null inside one); every handler runs in the gateway's Poll, on the world's thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/api/Types.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "game/core/PlayerInfo.h"

namespace backend {
struct Error;
}
namespace backend::client {
class Gateway;
struct DeviceCredential;
}  // namespace backend::client
namespace engine {
class World;
}

namespace game {

class BackendManager {
public:
    using BackendCall = engine::Event<const std::string&>;
    using Notice = engine::Event<>;
    using BanNotice = engine::Event<const std::string&, const std::string&>;

    explicit BackendManager(engine::World& world);

    static BackendManager* GetInstance();

    // The signed-in player (the sign-in fills both).
    std::string userId;
    std::string username;
    bool IsReady = false;       // this sign-in's player data has arrived
    std::string LoadOutKey;     // player data "LoadoutInfo"
    std::string friendkey;      // player data "friendinfo"
    std::string BundleID;       // title data: the application version the game must run
    std::string PromoteKey;     // title data: the promotion text
    std::string PopUpPlayerId;  // account id found by the last GetPlayerInfo
    bool IsNewPlayer = false;   // the back end made the account at this sign-in
    std::optional<backend::EntityKey> entityKey;
    std::string LoginEmail;                                  // of the last e-mail sign-in or registration
    std::vector<backend::LeaderboardEntry> Leaderboardlist;  // highest first
    std::vector<PlayerInfo> AllFriendInfo;
    std::optional<std::int32_t> EmblemID;  // the profile's "Emblem" statistic, when it has one

    static constexpr std::int32_t kLeaderboardEntries = 16;
    // Where the device account lives in the credential store.
    static constexpr const char* kDeviceIdKey = "device.id";
    static constexpr const char* kDeviceSecretKey = "device.secret";

    Notice loginSucceededEvent;    // a sign-in or registration succeeded and its immediate work is done
    BackendCall loginFailedEvent;  // a sign-in failed, or a recovery mail was sent
    BanNotice OnShowBanUI;         // reason and expiry (empty: never) of a refused banned account
    Notice OnProfileLoaded;        // the signed-in player's profile arrived (username is the display name)
    Notice OnLeaderboardLoaded;
    BackendCall OnBackendCall;       // a user-facing notice
    Notice OnConfirmLoadSceneEvent;  // the title data arrived
    // The player data of this sign-in arrived: the loadout store and the lobby set themselves up.
    Notice OnPlayerDataReady;
    // A rename or a statistics reset has finished (also a rename refused because another account has the name):
    // the lobby redraws the profile with the current name, the popup service hides its busy overlay.
    Notice OnProfileRequestDone;

    // ---- writes ----
    // "PlayerData" = kills%deaths%score%play time%wins%losses%games%ranking score, from the local totals.
    void SavePlayerData();
    // One more win or loss, then "Win/Lose" = "wins-losses".
    void UpdateWinLoseStats(bool won);
    // Kills, deaths, wins and losses back to 0, sent with the ranking score; the notice tells whether the back
    // end took both.
    void ResetPlayerData();
    void UpdateLoadOutData();  // "LoadoutInfo" = LoadOutKey
    void SetPlayerData();      // "Player" = the local database's "Player" group
    void UploadFriendsInfo(const std::string& text);
    void UpdateRankingScore();                        // statistic "RankingScore"
    void UpdateEmblemID(std::int32_t CurrentEmblem);  // statistic "Emblem"

    // Currency changes as the local database made them: "CO" credits, "GO" gold.
    void VirtualCurrencyUpdate(std::int32_t amount);
    void DecreaseVirtualCurrency(std::int32_t amount);
    void GoldUpdate(std::int32_t amount);
    void DecreaseGoldCurrency(std::int32_t amount);
    // The sum of the changes of a currency sent and not answered yet.
    std::int64_t PendingCurrencyChange(std::string_view currency) const;

    // ---- reads ----
    // All of the player's data, into OnGetUserDataSuccess.
    void LoadPlayerData();
    void OnGetUserDataSuccess(const backend::TextMap& data);
    // "BundleID" and "PromoteKey", then OnConfirmLoadSceneEvent.
    void ServerGetTitleData();
    // The sign-in's combined information becomes the local database: the non-consumable catalogue items of the
    // inventory in "Content", the balances, and the player data "Player" and "Selected".
    void ReplaceLocalDatabase(const backend::CombinedInfo& info);

    // ---- sign-in ----
    void LoginAccountNative();
    void LoginWithSocial(const std::string& accessToken);
    void LoginWithEmail(const std::string& email, const std::string& password);
    void RegisterAccount(const std::string& email, const std::string& userName, const std::string& password);
    void ForgotPassword(const std::string& email);
    // Forgets the signed-in player (a failed sign-in, a log-out): the session, its values, friends, leaderboard,
    // totals and balances; replies still on the way for it are dropped.
    void Reset();
    // The local database is set up: a sign-in's items waiting for it are taken now.
    void OnDatabaseReady();
    // The device account in the credential store, made on first use; none when the store cannot keep it.
    std::optional<backend::client::DeviceCredential> DeviceAccount();
    bool HasDeviceAccount() const;
    void OnLoggedIn(const backend::SignInResult& result);
    void OnLoginError(const backend::Error& error);
    void GetPlayerProfile(const std::string& accountId);
    void OnGetAccountInfoSuccess(const backend::Profile& profile);
    void GetFriendList();
    void GetLeaderBoardData();

    // ---- accounts ----
    void ChangeUsername(const std::string& newName);  // charges 1000 gold once the back end has taken it
    void UpdateUsername(const std::string& name, bool charged);
    void GetPlayerInfo(const std::string& displayName);  // PopUpPlayerId
    void ReportPlayer(const std::string& accountId, const std::string& comment);

    // ---- notices and errors ----
    void OnBackendMessageCall(const std::string& text);
    // "Error: <code>, <message>" in the log, then "<key>: <first text>" per detail.
    static void OnBackendError(const backend::Error& error);

    static constexpr std::int32_t kRenameGold = 1000;

private:
    struct PendingChange {
        std::string currency;
        std::int64_t delta = 0;
    };

    using Done = std::function<void(bool succeeded)>;

    void ChangeCurrency(const char* currency, std::int64_t delta);
    void SettleRefusedChange(const PendingChange& change, const backend::Error& error);
    void WriteData(const char* key, std::string value, const Done& done = {});
    void WriteStatistic(const char* name, std::int64_t value, const Done& done = {});
    template <class F>
    auto InWorld(F&& handler);
    // A reply handler that runs only while the sign-in it was sent for is the current one.
    template <class F>
    auto ForThisSignIn(F&& handler);
    backend::client::Gateway* SignInGateway(std::string_view what);
    void ApplyPendingInfo();
    template <class Send>
    void Write(std::string_view what, const Done& done, Send&& send);

    engine::World& m_world;
    std::map<std::uint64_t, PendingChange> m_pendingChanges;
    std::uint64_t m_lastChange = 0;
    std::uint64_t m_signIn = 0;
    std::optional<backend::CombinedInfo> m_pendingInfo;  // a sign-in's items, until the local database is set up
};

// Replies arrive in the gateway's Poll, wherever its owner calls it: each runs with its own world current.
template <class F>
auto BackendManager::InWorld(F&& handler) {
    return [this, handler = std::forward<F>(handler)](const auto&... reply) {
        engine::World::Scope scope(m_world);
        handler(reply...);
    };
}

}  // namespace game
