#pragma once
// The game's one gateway to the back end, its data side: the player data, statistics and currency changes the
// game writes, the player data and title data it reads, the display-name change, player lookups and reports,
// and the notice channel that carries user-facing texts to the windows.
//
// Writes have no success handling; a failed one is logged (OnBackendError) and never reported as done. The back
// end owns the currencies: the local database changes a balance first and this gateway tells the back end the
// change; when the back end refuses it, the local balance is brought back to the back end's.
//
// One per world (never null inside one); every handler runs in the gateway's Poll, on the world's thread.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "backend/api/Types.h"
#include "engine/core/Event.h"

namespace backend {
struct Error;
}
namespace engine {
class World;
}

namespace game {

class BackendManager {
public:
    using BackendCall = engine::Event<const std::string&>;
    using Notice = engine::Event<>;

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
    template <class Send>
    void Write(std::string_view what, const Done& done, Send&& send);

    engine::World& m_world;
    std::map<std::uint64_t, PendingChange> m_pendingChanges;
    std::uint64_t m_lastChange = 0;
};

}  // namespace game
