/*
 * Carries player records, statistics, currency changes and account requests to the back-end
 * gateway and takes the answers into DBManager and its own fields. Data and statistics go through
 * Write, which reports the outcome to an optional Done callback. Currency changes are held as
 * pending until answered, so that a refusal can be settled against those still under way. Player
 * data and title data are stored before their events are raised, because listeners read the stored
 * values. A request made in a world without a gateway ends in a log line.
 */
#include "game/lobby/BackendManager.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "backend/api/Error.h"
#include "backend/client/CatalogueService.h"
#include "backend/client/Gateway.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/lobby/DBManager.h"
#include "game/lobby/TextFields.h"
#include "game/lobby/WorldConnections.h"

namespace game {

using nlohmann::json;

namespace {

// These are the keys of stored records, so renaming one would leave its old record unread.
// "Player" and "Selected" also name groups in the document ReplaceLocalDatabase builds.
constexpr const char* kPlayerDataKey = "PlayerData";
constexpr const char* kWinLoseKey = "Win/Lose";
constexpr const char* kLoadoutKey = "LoadoutInfo";
constexpr const char* kFriendKey = "friendinfo";
constexpr const char* kPlayerGroupKey = "Player";
constexpr const char* kSelectedKey = "Selected";

// The order has to match the totals array in ReadTotals. "12%7%340%3600%5%2%7%900" stands for Kill
// 12, Death 7, Score 340, TotalTime 3600, Win 5, Lose 2, GamesPlayed 7 and RankScore 900.
std::string PlayerDataText() {
    return fmt::format("{}%{}%{}%{}%{}%{}%{}%{}", DBManager::Kill(), DBManager::Death(), DBManager::Score(),
                       DBManager::TotalTime(), DBManager::Win(), DBManager::Lose(), DBManager::GamesPlayed(),
                       DBManager::RankScore());
}

// A balance of 3,000,000,000 becomes 2,147,483,647, where a bare cast would give a negative
// number.
std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// "PlayerData" as SavePlayerData writes it; anything else leaves the totals as they are.
void ReadTotals(std::string_view text) {
    const std::vector<std::string_view> fields = SplitFields(text, '%');
    // A text with no separator counts as no record and is passed over without a warning.
    if (fields.size() <= 1) {
        return;
    }
    std::int32_t* totals[] = {&DBManager::Kill(),        &DBManager::Death(),    &DBManager::Score(),
                              &DBManager::TotalTime(),   &DBManager::Win(),      &DBManager::Lose(),
                              &DBManager::GamesPlayed(), &DBManager::RankScore()};
    // The fields are parsed before a total is written, so a damaged text cannot leave a mix of old
    // and new totals. If one of eight fields is "x", seven values are left and none is taken.
    std::vector<std::int32_t> values;
    for (std::string_view field : fields) {
        if (std::optional<std::int32_t> value = ParseWholeNumber(field)) {
            values.push_back(*value);
        }
    }
    // Requiring exactly eight fields also keeps the loop below inside the totals array.
    if (fields.size() != std::size(totals) || values.size() != fields.size()) {
        engine::Debug::LogWarning("The player data '{}' is not eight whole numbers; the totals stay as they were.",
                                  kPlayerDataKey);
        return;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        *totals[i] = values[i];
    }
}

// A member of the player data "Player" or "Selected" as the local document keeps it: arrays as lists of texts,
// anything else as its text.
json AsDocumentValue(const json& value) {
    // A string is taken without its JSON quotes, which dump would add; other values become their
    // JSON text. The number 3 becomes "3", and [1, "a"] becomes ["1", "a"].
    const auto text = [](const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
    if (!value.is_array()) {
        return text(value);
    }
    json list = json::array();
    for (const json& item : value) {
        list.push_back(text(item));
    }
    return list;
}

// The world's gateway; null, with a log line naming what was not sent, when the world has none.
backend::client::Gateway* GatewayFor(std::string_view what) {
    // Callers still have to test for null, since each decides what the player is told.
    backend::client::Gateway* gateway = CurrentGateway();
    if (!gateway) {
        engine::Debug::LogError("{} was not sent: this world has no back-end gateway.", what);
    }
    return gateway;
}

}  // namespace

BackendManager::BackendManager(engine::World& world) : m_world(world) {}

BackendManager* BackendManager::GetInstance() {
    // The instance belongs to the world that is current at the call, so code running in a late
    // answer needs its own world current first, as the ad callbacks arrange with World::Scope.
    return &engine::World::Current().Static<BackendManager>();
}

// ---- writes ----

template <class Send>
void BackendManager::Write(std::string_view what, const Done& done, Send&& send) {
    // Without a gateway, done(false) runs before Write returns; otherwise it waits for the answer.
    // Code passing a callback has to allow for both.
    backend::client::Gateway* gateway = GatewayFor(what);
    if (!gateway) {
        if (done) {
            done(false);
        }
        return;
    }
    // Both handlers hold a copy of done, because the answer can come after the caller's own object
    // is gone.
    send(*gateway, InWorld([done](const backend::Empty&) {
        if (done) {
            done(true);
        }
    }),
         InWorld([done](const backend::Error& error) {
             OnBackendError(error);
             if (done) {
                 done(false);
             }
         }));
}

void BackendManager::WriteData(const char* key, std::string value, const Done& done) {
    // Capturing by reference and moving value out work here because Write calls this lambda at
    // most once and before it returns.
    Write(fmt::format("The player data '{}'", key), done, [&](backend::client::Gateway& gateway, auto ok, auto err) {
        gateway.UpdatePlayerData(backend::UpdatePlayerDataRequest{"", {{key, std::move(value)}}, {}}, std::move(ok),
                                 std::move(err));
    });
}

void BackendManager::WriteStatistic(const char* name, std::int64_t value, const Done& done) {
    Write(fmt::format("The statistic '{}'", name), done, [&](backend::client::Gateway& gateway, auto ok, auto err) {
        gateway.UpdateStatistics(backend::UpdateStatisticsRequest{"", {{name, value}}}, std::move(ok), std::move(err));
    });
}

void BackendManager::SavePlayerData() {
    WriteData(kPlayerDataKey, PlayerDataText());
}

// A win at 5 wins and 2 losses sends "6-2". The counts taken at the next load come from the
// "PlayerData" record, not from this one.
void BackendManager::UpdateWinLoseStats(bool won) {
    std::int32_t& count = won ? DBManager::Win() : DBManager::Lose();
    // The count stops at the largest 32-bit value, since adding to it would overflow.
    if (count < std::numeric_limits<std::int32_t>::max()) {
        ++count;
    }
    WriteData(kWinLoseKey, fmt::format("{}-{}", DBManager::Win(), DBManager::Lose()));
}

// Only Kill, Death, Win and Lose are set to 0; the other four totals are sent with the values they
// have.
void BackendManager::ResetPlayerData() {
    DBManager::Kill() = 0;
    DBManager::Death() = 0;
    DBManager::Win() = 0;
    DBManager::Lose() = 0;
    // The notice waits for both answers, so a reset the back end did not take is never shown as done.
    struct Outcome {
        int waiting = 2;
        bool failed = false;
    };
    // Both writes get a copy of done, and the shared outcome lets the copies count together and
    // outlives this call.
    auto outcome = std::make_shared<Outcome>();
    const Done done = [this, outcome](bool succeeded) {
        // One failure is enough: true followed by false ends in "FAILED TO OPERATE". Without a
        // gateway both calls come during the writes below, and the second one shows that notice.
        outcome->failed = outcome->failed || !succeeded;
        if (--outcome->waiting == 0) {
            OnProfileRequestDone();
            OnBackendMessageCall(outcome->failed ? "FAILED TO OPERATE" : "SUCCESSFULLY DONE");
        }
    };
    WriteData(kPlayerDataKey, PlayerDataText(), done);
    WriteStatistic("RankingScore", DBManager::RankScore(), done);
}

void BackendManager::UpdateLoadOutData() {
    WriteData(kLoadoutKey, LoadOutKey);
}

void BackendManager::SetPlayerData() {
    const DBManager* db = DBManager::GetInstance();
    if (!db) {
        engine::Debug::LogError("The player data '{}' was not sent: the local database is not set up.",
                                kPlayerGroupKey);
        return;
    }
    WriteData(kPlayerGroupKey, db->GetJSON(kPlayerGroupKey));
}

void BackendManager::UploadFriendsInfo(const std::string& text) {
    // The local copy changes at once and does not wait for the back end's answer.
    friendkey = text;
    WriteData(kFriendKey, text);
}

void BackendManager::UpdateRankingScore() {
    WriteStatistic("RankingScore", DBManager::RankScore());
}

void BackendManager::UpdateEmblemID(std::int32_t CurrentEmblem) {
    WriteStatistic("Emblem", CurrentEmblem);
}

// ---- currencies ----

void BackendManager::VirtualCurrencyUpdate(std::int32_t amount) {
    ChangeCurrency(backend::kCredits, amount);
}

void BackendManager::DecreaseVirtualCurrency(std::int32_t amount) {
    // The amount is widened before it is negated, because the smallest 32-bit value has no
    // positive counterpart in 32 bits.
    ChangeCurrency(backend::kCredits, -std::int64_t{amount});
}

void BackendManager::GoldUpdate(std::int32_t amount) {
    ChangeCurrency(backend::kGold, amount);
}

void BackendManager::DecreaseGoldCurrency(std::int32_t amount) {
    ChangeCurrency(backend::kGold, -std::int64_t{amount});
}

// Adds up the unanswered changes of one currency: -500 and +100 give -400, and none pending gives
// 0.
std::int64_t BackendManager::PendingCurrencyChange(std::string_view currency) const {
    std::int64_t sum = 0;
    for (const auto& [id, change] : m_pendingChanges) {
        if (change.currency == currency) {
            sum += change.delta;
        }
    }
    return sum;
}

// The local balance is not touched here. Settling a refusal assumes that it already includes the
// change, so the caller has to have applied it.
void BackendManager::ChangeCurrency(const char* currency, std::int64_t delta) {
    if (delta == 0) {
        return;
    }
    backend::client::Gateway* gateway = GatewayFor(fmt::format("The change of {} by {}", currency, delta));
    if (!gateway) {
        return;
    }
    const std::uint64_t id = ++m_lastChange;
    // Recorded before the request goes out, so that an answer arriving during the call finds its
    // entry.
    m_pendingChanges[id] = PendingChange{currency, delta};
    // The request holds only the size; the direction lies in the method called below. A delta of
    // -30 becomes SubtractCurrency with 30.
    const backend::CurrencyChangeRequest request{currency, delta > 0 ? delta : -delta};
    auto taken = InWorld([this, id](const backend::CurrencyBalance&) { m_pendingChanges.erase(id); });
    auto refused = InWorld([this, id](const backend::Error& error) {
        const auto it = m_pendingChanges.find(id);
        if (it == m_pendingChanges.end()) {
            return;
        }
        // The change is copied because erasing destroys the entry. It is erased before settling,
        // or the refused amount would still be counted as pending.
        const PendingChange change = it->second;
        m_pendingChanges.erase(it);
        OnBackendError(error);
        SettleRefusedChange(change, error);
    });
    if (delta > 0) {
        gateway->AddCurrency(request, std::move(taken), std::move(refused));
    } else {
        gateway->SubtractCurrency(request, std::move(taken), std::move(refused));
    }
}

// The gateway answers in the order it was asked (one worker over HTTP, call order in process): when a refusal
// arrives every earlier change has been answered, and the later ones still pending are not in the balance the
// back end reports with it.
void BackendManager::SettleRefusedChange(const PendingChange& change, const backend::Error& error) {
    DBManager* db = DBManager::GetInstance();
    if (!db) {
        return;
    }
    // Stays empty when the error has no "Balance" detail or its first text is not a whole number;
    // both lead to the plain undo below.
    std::optional<std::int32_t> reported;
    if (const auto balance = error.details.find("Balance");
        balance != error.details.end() && !balance->second.empty()) {
        reported = ParseWholeNumber(balance->second.front());
    }
    // Without the back end's balance the change is simply taken back: the back end did not make it.
    const std::int64_t settled =
        reported ? *reported + PendingCurrencyChange(change.currency) : db->GetFunds(change.currency) - change.delta;
    // Suppose -500 is refused with a reported balance of 300 while a later +100 is pending: the
    // result is 400. Without a report, a local 500 that already includes the -500 goes back to
    // 1000.
    db->SetServerBalance(change.currency, settled);
    engine::Debug::LogWarning("The back end refused the change of {} by {}; the local balance is {} again.",
                              change.currency, change.delta, db->GetFunds(change.currency));
}

// ---- reads ----

void BackendManager::LoadPlayerData() {
    backend::client::Gateway* gateway = GatewayFor("The request for the player data");
    if (!gateway) {
        return;
    }
    // A failure is only logged: IsReady keeps its value and OnPlayerDataReady is not raised.
    gateway->GetPlayerData(backend::PlayerDataRequest{"", {}},
                           InWorld([this](const backend::TextMap& data) { OnGetUserDataSuccess(data); }),
                           InWorld([](const backend::Error& error) { OnBackendError(error); }));
}

void BackendManager::OnGetUserDataSuccess(const backend::TextMap& data) {
    // A record missing from the answer leaves its value as it was. If LoadOutKey is still empty
    // afterwards, vx_ClassManager saves its current loadout as the first text.
    if (const auto it = data.find(kPlayerDataKey); it != data.end()) {
        ReadTotals(it->second);
    }
    if (const auto it = data.find(kFriendKey); it != data.end()) {
        friendkey = it->second;
    }
    if (const auto it = data.find(kLoadoutKey); it != data.end()) {
        LoadOutKey = it->second;
    }
    // The flag and the texts are set before the event, because vx_ClassManager reads LoadOutKey in
    // its handler, and a store waking later relies on IsReady instead of the event.
    IsReady = true;
    OnPlayerDataReady();
}

void BackendManager::ServerGetTitleData() {
    backend::client::Gateway* gateway = GatewayFor("The request for the title data");
    if (!gateway) {
        return;
    }
    gateway->GetTitleData(backend::TitleDataRequest{}, InWorld([this](const backend::TextMap& data) {
                              // A key the title data does not hold reads as an empty text, which
                              // replaces the earlier value.
                              const auto text = [&data](const char* key) {
                                  const auto it = data.find(key);
                                  return it == data.end() ? std::string() : it->second;
                              };
                              BundleID = text("BundleID");
                              PromoteKey = text("PromoteKey");
                              // Raised after both values are in place; a failed request does not
                              // raise it.
                              OnConfirmLoadSceneEvent();
                          }),
                          InWorld([](const backend::Error& error) { OnBackendError(error); }));
}

void BackendManager::ReplaceLocalDatabase(const backend::CombinedInfo& info) {
    DBManager* db = DBManager::GetInstance();
    if (!db) {
        engine::Debug::LogError("The back end's items were not taken: the local database is not set up.");
        return;
    }
    // The groups start empty, so an item or member the back end no longer lists is not carried
    // over from the old document.
    json document = {{"Content", json::object()}, {kPlayerGroupKey, json::object()}, {kSelectedKey, json::object()}};
    backend::client::Gateway* gateway = CurrentGateway();
    const backend::client::CatalogueService* catalogue = gateway ? &gateway->Catalogue() : nullptr;
    for (const backend::ItemInstance& item : info.inventory) {
        // Consumables and unknown products are left out, and without a gateway there is no
        // catalogue, so "Content" stays empty. Several instances of one product end as a single
        // entry.
        if (catalogue && catalogue->IsKnown(item.productId) && !catalogue->IsConsumable(item.productId)) {
            document["Content"][item.productId] = "1";
        }
    }
    // An empty currency map leaves both balances alone, while a map that lacks just one of the two
    // sets that one to 0.
    if (!info.currencies.empty()) {
        const auto balance = [&info](const char* code) {
            const auto it = info.currencies.find(code);
            return it == info.currencies.end() ? std::int64_t{0} : it->second;
        };
        // The balances are not part of the document; its Overwrite below reports the change.
        DBManager::PlayerCurrency() = ClampToInt32(balance(backend::kCredits));
        DBManager::GoldCount() = ClampToInt32(balance(backend::kGold));
    }
    for (const char* key : {kPlayerGroupKey, kSelectedKey}) {
        const auto it = info.playerData.find(key);
        if (it == info.playerData.end() || it->second.empty()) {
            continue;
        }
        // Parsing without exceptions turns broken JSON into a discarded value, which is no object
        // and so meets the same check as a list or a number.
        const json group = json::parse(it->second, nullptr, false);
        if (!group.is_object()) {
            engine::Debug::LogWarning("The player data '{}' is not a JSON object; it is not taken.", key);
            continue;
        }
        for (const auto& [member, value] : group.items()) {
            document[key][member] = AsDocumentValue(value);
        }
    }
    // Bytes that are not valid UTF-8 are replaced in the output; the default handler would throw
    // on them.
    db->Overwrite(document.dump(-1, ' ', false, json::error_handler_t::replace));
}

// ---- accounts ----

void BackendManager::ChangeUsername(const std::string& newName) {
    backend::client::Gateway* gateway = GatewayFor("The rename");
    if (!gateway) {
        OnBackendMessageCall("Failed To Change");
        return;
    }
    // The lookup asks whether the name is in use, so "account not found" is the answer that lets
    // the rename go on.
    gateway->LookupAccount(backend::LookupRequest{"", newName, ""},
                           InWorld([this, newName](const backend::AccountInfo& account) {
                               // A name found on the player's own account does not block the
                               // rename.
                               if (account.accountId == userId) {
                                   UpdateUsername(newName, true);
                                   return;
                               }
                               OnBackendMessageCall("There's an User That Using this name!");
                               OnProfileRequestDone();
                           }),
                           InWorld([this, newName](const backend::Error& error) {
                               // Other errors say nothing about whether the name is free, so the
                               // rename stops there.
                               if (error.Is(backend::ErrorCode::AccountNotFound)) {
                                   UpdateUsername(newName, true);
                                   return;
                               }
                               OnBackendError(error);
                               OnBackendMessageCall("Failed To Change");
                           }));
}

void BackendManager::UpdateUsername(const std::string& name, bool charged) {
    backend::client::Gateway* gateway = GatewayFor("The display name");
    if (!gateway) {
        OnBackendMessageCall("Failed To Update UserName");
        return;
    }
    // The back end takes the rename's gold with the name; the client charges nothing itself and takes the balance
    // the back end has after it.
    gateway->SetDisplayName(
        backend::DisplayNameRequest{name}, InWorld([this, name, charged, gateway](const backend::DisplayNameRequest&) {
            // An uncharged update ends here on success, with no notice, no new username and no
            // balance request.
            if (!charged) {
                return;
            }
            OnBackendMessageCall("Successfully Updated");
            username = name;
            // The new balance is fetched because the answer to the rename does not carry it. If
            // this fetch fails, the rename still stands and the local gold keeps its old figure.
            gateway->GetInventory(InWorld([](const backend::InventoryResult& inventory) {
                                      DBManager* db = DBManager::GetInstance();
                                      const auto gold = inventory.currencies.find(backend::kGold);
                                      if (db && gold != inventory.currencies.end()) {
                                          db->SetServerBalance(backend::kGold, gold->second);
                                      }
                                  }),
                                  InWorld([](const backend::Error& error) { OnBackendError(error); }));
            OnProfileRequestDone();
        }),
        InWorld([this](const backend::Error& error) {
            OnBackendError(error);
            // Someone else can take the name between ChangeUsername's lookup and this request, so
            // a taken name has to be handled here as well.
            OnBackendMessageCall(error.Is(backend::ErrorCode::NameTaken) ? "There's an User That Using this name!"
                                                                         : "Failed To Update UserName");
            OnProfileRequestDone();
        }));
}

void BackendManager::GetPlayerInfo(const std::string& displayName) {
    backend::client::Gateway* gateway = GatewayFor("The player lookup");
    if (!gateway) {
        OnBackendMessageCall("Failed To Receive Player Info");
        return;
    }
    // The display name goes in the third field, while ChangeUsername fills the second.
    // PopUpPlayerId holds the previous id until the answer comes, and keeps it on failure.
    gateway->LookupAccount(backend::LookupRequest{"", "", displayName},
                           InWorld([this](const backend::AccountInfo& account) { PopUpPlayerId = account.accountId; }),
                           InWorld([this](const backend::Error& error) {
                               OnBackendError(error);
                               OnBackendMessageCall("Failed To Receive Player Info");
                           }));
}

void BackendManager::ReportPlayer(const std::string& accountId, const std::string& comment) {
    backend::client::Gateway* gateway = GatewayFor("The report");
    if (!gateway) {
        return;
    }
    // The player sees a notice only when the report was taken; a refusal goes to the log.
    gateway->ReportPlayer(backend::ReportRequest{accountId, comment},
                          InWorld([this](const backend::Empty&) { OnBackendMessageCall("Reported"); }),
                          InWorld([](const backend::Error& error) { OnBackendError(error); }));
}

// ---- notices and errors ----

void BackendManager::OnBackendMessageCall(const std::string& text) {
    OnBackendCall(text);
}

// Handlers call this without holding an instance, so it cannot use the manager's state. Of each
// detail only the first text is logged, and an empty list logs as an empty text.
void BackendManager::OnBackendError(const backend::Error& error) {
    engine::Debug::LogError("Error: {}, {}", error.code, error.message);
    for (const auto& [key, texts] : error.details) {
        engine::Debug::LogError("{}: {}", key, texts.empty() ? std::string() : texts.front());
    }
}

}  // namespace game
