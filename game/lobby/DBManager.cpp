/*
 * Keeps the player's owned amounts in one JSON document and the balances and totals in per-world
 * statics, and passes changes on to the preference store, listeners and BackendManager. Awake
 * claims the world's slot, Start waits for the item catalogue, and Init then loads, cleans and
 * saves the document before reporting it ready. After that, the methods that change a balance or
 * an owned amount alter memory first, call BackendManager where the change must be sent, and end
 * in Save, which writes the document and raises the update event. Balances and totals are not part
 * of the stored document.
 */
#include "game/lobby/DBManager.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "backend/client/CatalogueService.h"
#include "backend/client/Gateway.h"
#include "engine/core/Debug.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/files/Instantiate.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PlayerProperties.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/DocumentCipher.h"
#include "game/lobby/TextFields.h"
#include "game/lobby/WorldConnections.h"

ENGINE_REGISTER_COMPONENT(game::DBManager, "DBManager", -100);

namespace game {

using nlohmann::json;

namespace {

constexpr std::string_view kContent = "Content";
constexpr std::string_view kPlayer = "Player";
constexpr std::string_view kSelected = "Selected";

// Shared by every DBManager of one world. Awake sets first and Init sets instance, so between the
// two the slot is taken while GetInstance still returns null.
struct DatabaseStatics {
    engine::Ref<DBManager> first;     // the copy that keeps the world's database
    engine::Ref<DBManager> instance;  // the copy once it is set up
    std::int32_t kill = 0, death = 0, score = 0, win = 0, lose = 0, credits = 0, gold = 0, games = 0, rank = 0,
                 time = 0;
    DBManager::UpdatedData updated;
};

// Resolved against the current world on each call, so code that runs from a callback must enter
// the right world before it touches any balance, total or the instance.
DatabaseStatics& Statics() {
    return engine::World::Current().Static<DatabaseStatics>();
}

// Callers add in 64 bits and clamp here, so a total sticks at the limit instead of wrapping:
// 2147483647 + 10 stays 2147483647.
std::int32_t Saturate(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < low ? low : value > high ? high : value);
}

bool IsGold(std::string_view currency) {
    return currency == "gold" || currency == backend::kGold;
}

// An owned amount: a text of decimal digits (or a JSON integer) within 32 bits.
std::optional<std::int32_t> WholeNumber(const json& value) {
    // Must come before the signed test, which is also true for unsigned numbers:
    // 18446744073709551615 read as a signed value would turn into -1 and pass as in range.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        return n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                   ? std::optional<std::int32_t>(static_cast<std::int32_t>(n))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        // Clamping leaves a value unchanged exactly when it fits 32 bits, so this doubles as the
        // range check. Negative integers that fit are accepted.
        return Saturate(n) == n ? std::optional<std::int32_t>(static_cast<std::int32_t>(n)) : std::nullopt;
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    return ParseWholeNumber(value.get_ref<const std::string&>());
}

// Decides whether a "Content" entry takes precedence over "Player" in GetPurchase. Null and ""
// count as no value, while "0" does count.
bool HoldsValue(const json& value) {
    return !value.is_null() && !(value.is_string() && value.get_ref<const std::string&>().empty());
}

// A document is an object whose known groups, where present, are objects.
bool IsDocument(const json& document) {
    if (!document.is_object()) {
        return false;
    }
    for (std::string_view group : {kContent, kPlayer, kSelected}) {
        const auto it = document.find(group);
        if (it != document.end() && !it->is_object()) {
            return false;
        }
    }
    return true;
}

// Parsing runs with exceptions off, so malformed text comes back as a discarded value and ends as
// nullopt, the same result as valid JSON of the wrong shape.
std::optional<json> ParseDocument(std::string_view text) {
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !IsDocument(parsed)) {
        return std::nullopt;
    }
    return parsed;
}

// Writes compact text. Invalid UTF-8 in a string is replaced rather than throwing, so one bad id
// or value cannot stop a save.
std::string Dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The installation's cipher key from the world's credential store; none when it holds no usable key.
std::optional<DocumentCipher> InstalledCipher() {
    const std::optional<std::string> key =
        engine::World::Current().Static<engine::CredentialStore>().Get(DBManager::kCipherKeyName);
    if (!key) {
        return std::nullopt;
    }
    std::optional<DocumentCipher> cipher = DocumentCipher::FromKey(*key);
    // A missing key returned quietly above; a key of the wrong length is logged. Both give
    // nullopt, and callers then work with plain text.
    if (!cipher) {
        engine::Debug::LogWarning("The database cipher key '{}' is not {} characters long; it is not used.",
                                  DBManager::kCipherKeyName, DocumentCipher::kKeyLength);
    }
    return cipher;
}

}  // namespace

// Begins as an empty object so that lookups made before Init find no groups and amounts read 0.
DBManager::DBManager() : m_document(std::make_unique<json>(json::object())) {}
// Defined here because the header only forward-declares json, and destroying the unique_ptr needs
// the complete type.
DBManager::~DBManager() = default;

DBManager* DBManager::GetInstance() {
    return Statics().instance.Get();
}

std::int32_t& DBManager::Kill() {
    return Statics().kill;
}
std::int32_t& DBManager::Death() {
    return Statics().death;
}
std::int32_t& DBManager::Score() {
    return Statics().score;
}
std::int32_t& DBManager::Win() {
    return Statics().win;
}
std::int32_t& DBManager::Lose() {
    return Statics().lose;
}
std::int32_t& DBManager::PlayerCurrency() {
    return Statics().credits;
}
std::int32_t& DBManager::GoldCount() {
    return Statics().gold;
}
std::int32_t& DBManager::GamesPlayed() {
    return Statics().games;
}
std::int32_t& DBManager::RankScore() {
    return Statics().rank;
}
std::int32_t& DBManager::TotalTime() {
    return Statics().time;
}
DBManager::UpdatedData& DBManager::updatedDataEvent() {
    return Statics().updated;
}

// The first copy to wake claims the world and survives scene loads. A later copy only marks
// itself, and Start does the removal.
void DBManager::Awake() {
    DatabaseStatics& statics = Statics();
    if (statics.first && statics.first.Get() != this) {
        m_duplicate = true;
        return;
    }
    statics.first = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void DBManager::Start() {
    // Removed here rather than in Awake: an object destroyed while it is being woken up is still walked.
    if (m_duplicate) {
        // The duplicate leaves before m_gateway is set, so its OnDestroy has no listeners to
        // remove.
        engine::Destroy(&GetGameObject());
        return;
    }
    backend::client::Gateway* gateway = CurrentGateway();
    if (!gateway) {
        engine::Debug::LogWarning(
            "DBManager: no back-end gateway; the stored items are kept without a catalogue check.");
        Init(nullptr);
        return;
    }
    // Stored before any listener is added, because the callbacks and OnDestroy reach the catalogue
    // through it.
    m_gateway = gateway;
    backend::client::CatalogueService& catalogue = gateway->Catalogue();
    const engine::Ref<DBManager> self(this);
    m_purchaseListener = catalogue.PurchaseSucceeded.Add([self](const backend::client::PurchaseEvent& purchase) {
        if (DBManager* db = self.Get()) {
            // Statics() and BackendManager are looked up through the current world, so each
            // callback first enters the world of its own database.
            engine::World::Scope scope(db->GetWorld());
            db->OnPurchased(purchase);
        }
    });
    if (catalogue.IsLoaded()) {
        Init(&catalogue);
        return;
    }
    // Set up once, on whichever of the two comes first.
    m_loadedListener = catalogue.Loaded.Add([self] {
        if (DBManager* db = self.Get()) {
            engine::World::Scope scope(db->GetWorld());
            backend::client::CatalogueService& loaded = db->m_gateway->Catalogue();
            // Both set-up listeners go before Init runs, so a later load or failure event cannot
            // run Init again and replace the document with the stored one.
            loaded.Loaded.Remove(db->m_loadedListener);
            loaded.LoadFailed.Remove(db->m_failedListener);
            db->Init(&loaded);
        }
    });
    m_failedListener = catalogue.LoadFailed.Add([self](const backend::Error& error) {
        if (DBManager* db = self.Get()) {
            engine::World::Scope scope(db->GetWorld());
            engine::Debug::LogWarning(
                "DBManager: the item catalogue did not load ({}); the stored items are kept "
                "without a catalogue check.",
                error.message);
            backend::client::CatalogueService& failed = db->m_gateway->Catalogue();
            failed.Loaded.Remove(db->m_loadedListener);
            failed.LoadFailed.Remove(db->m_failedListener);
            // Without a catalogue, Init skips the pruning by product and the currency name check
            // but still loads, converts and saves.
            db->Init(nullptr);
        }
    });
}

void DBManager::OnDestroy() {
    // The world's network (and its gateway) outlives the world's objects.
    if (m_gateway) {
        backend::client::CatalogueService& catalogue = m_gateway->Catalogue();
        catalogue.PurchaseSucceeded.Remove(m_purchaseListener);
        catalogue.Loaded.Remove(m_loadedListener);
        catalogue.LoadFailed.Remove(m_failedListener);
    }
}

// Publishes the instance first, then reads, prunes and converts the document. The save and the
// ready call come last, so both see the cleaned data.
void DBManager::Init(const backend::client::CatalogueService* catalogue) {
    Statics().instance = this;
    *m_document = json::object();
    if (!m_MemoryOnly) {
        ReadStoredDocument();
    }
    // FindGroup rather than Group, so a document without "Content" does not gain an empty one. The
    // pointer stays valid below because only members inside the group change.
    json* content = FindGroup(kContent);
    if (catalogue) {
        if (content) {
            for (auto it = content->begin(); it != content->end();) {
                // Drops products the catalogue no longer knows, and consumables, whose counts are
                // kept under "Player" by IncreasePurchase.
                const bool keep = catalogue->IsKnown(it.key()) && !catalogue->IsConsumable(it.key());
                it = keep ? std::next(it) : content->erase(it);
            }
        }
        for (const std::string& name : catalogue->CurrencyNames()) {
            if (name.empty()) {
                engine::Debug::LogError(
                    "Found Currency in IAP Settings without a name. The database will not know how to save it. "
                    "Cancelling.");
                // Leaves with the instance already published, but without the conversion below,
                // the save or the ready call.
                return;
            }
        }
    }
    // Older documents kept ownership as true or false.
    if (content) {
        // Turns {"a": true, "b": "false"} into {"a": "1"}. A "no" is erased rather than written as
        // "0", because any value here would hide the amount under "Player" from GetPurchase.
        for (auto it = content->begin(); it != content->end();) {
            const bool yes = (it->is_boolean() && it->get<bool>()) || (it->is_string() && *it == "true");
            const bool no = (it->is_boolean() && !it->get<bool>()) || (it->is_string() && *it == "false");
            if (yes) {
                *it = "1";
            }
            it = no ? content->erase(it) : std::next(it);
        }
    }
    Save({});
    BackendManager::GetInstance()->OnDatabaseReady();
}

// Leaves the document empty when nothing is stored, when the stored text is empty or when it
// cannot be parsed.
void DBManager::ReadStoredDocument() {
    if (!engine::PlayerPrefs::HasKey(kDocumentKey)) {
        return;
    }
    const std::string stored = engine::PlayerPrefs::GetString(kDocumentKey);
    if (stored.empty()) {
        return;
    }
    // Starts as the stored text and is replaced only by a successful decipher. With no usable key,
    // or text that does not decipher, the raw text goes to the parser.
    std::string text = stored;
    if (m_Encipher) {
        // A document stored before enciphering was switched on is still read as it is.
        if (std::optional<DocumentCipher> cipher = InstalledCipher()) {
            if (std::optional<std::string> plain = cipher->Decipher(stored)) {
                text = std::move(*plain);
            }
        }
    }
    if (std::optional<json> document = ParseDocument(text)) {
        *m_document = std::move(*document);
        return;
    }
    engine::Debug::LogError(
        "The stored player database could not be read; it is kept under '{}' and the "
        "database starts empty until the next sign-in.",
        kUnreadableKey);
    // Keeps the text exactly as stored, still enciphered if it was. The copy is needed because the
    // save that ends Init writes the new document over the original key.
    engine::PlayerPrefs::SetString(kUnreadableKey, stored);
}

// The store is written before the event, so a listener that reads it sees the new document. In
// memory-only mode the event is still raised.
void DBManager::Save(const std::string& changedId) {
    if (!m_MemoryOnly) {
        std::string text = Dump(*m_document);
        if (m_Encipher) {
            if (std::optional<DocumentCipher> cipher = InstalledCipher()) {
                text = cipher->Encipher(text);
            } else if (!m_warnedNoKey) {
                // Save runs after every change, so the warning is limited to one per instance.
                m_warnedNoKey = true;
                engine::Debug::LogWarning(
                    "DBManager: enciphering is on but the installation has no key under '{}'; "
                    "the document is stored in the clear.",
                    kCipherKeyName);
            }
        }
        engine::PlayerPrefs::SetString(kDocumentKey, std::move(text));
        engine::PlayerPrefs::Save();
    }
    updatedDataEvent()(changedId);
}

json* DBManager::FindGroup(std::string_view group) {
    const auto found = m_document->find(group);
    return found != m_document->end() && found->is_object() ? &*found : nullptr;
}

// Indexing adds a missing group as null, and the check then turns null or any other non-object
// into an empty object, so callers can write members directly.
json& DBManager::Group(std::string_view group) {
    json& found = (*m_document)[std::string(group)];
    if (!found.is_object()) {
        found = json::object();
    }
    return found;
}

// Reads one group only, without the fallback that GetPurchase has. A missing group, a missing id
// and an unreadable amount all give 0.
std::int32_t DBManager::Amount(std::string_view group, const std::string& id) const {
    const auto g = m_document->find(group);
    if (g == m_document->end() || !g->is_object()) {
        return 0;
    }
    const auto member = g->find(id);
    return member == g->end() ? 0 : WholeNumber(*member).value_or(0);
}

std::int32_t DBManager::IncreaseFunds(std::string_view currency, std::int32_t amount) {
    const bool gold = IsGold(currency);
    std::int32_t& balance = gold ? GoldCount() : PlayerCurrency();
    // The local balance may be clamped, yet the back end is sent the full amount: 2147483600 plus
    // 100 gives 2147483647 here, and 100 is passed on.
    balance = Saturate(std::int64_t{balance} + amount);
    BackendManager& gateway = *BackendManager::GetInstance();
    gold ? gateway.GoldUpdate(amount) : gateway.VirtualCurrencyUpdate(amount);
    Save({});
    return balance;
}

std::int32_t DBManager::DecreaseFunds(std::string_view currency, std::int32_t amount) {
    const bool gold = IsGold(currency);
    std::int32_t& balance = gold ? GoldCount() : PlayerCurrency();
    // Nothing here stops at zero: a balance of 30 less 50 becomes -20. CanPurchaseCredit and
    // CanPurchaseGold are the checks to make first.
    balance = Saturate(std::int64_t{balance} - amount);
    BackendManager& gateway = *BackendManager::GetInstance();
    gold ? gateway.DecreaseGoldCurrency(amount) : gateway.DecreaseVirtualCurrency(amount);
    Save({});
    return balance;
}

std::int32_t DBManager::GetFunds(std::string_view currency) const {
    return IsGold(currency) ? GoldCount() : PlayerCurrency();
}

bool DBManager::CanPurchaseCredit(std::int32_t amount) const {
    return PlayerCurrency() >= amount;
}

bool DBManager::CanPurchaseGold(std::int32_t amount) const {
    return GoldCount() >= amount;
}

// Replaces the "Player" amount instead of adding to it. The document is changed before
// SetPlayerData is called, and the event carries this id.
void DBManager::SetPurchase(const std::string& id, std::int32_t amount) {
    Group(kPlayer)[id] = std::to_string(amount);
    BackendManager::GetInstance()->SetPlayerData();
    Save(id);
}

std::int32_t DBManager::IncreasePurchase(const std::string& id, std::int32_t amount) {
    // Builds on the "Player" amount alone, so the result can differ from GetPurchase when
    // "Content" also holds the id. A stored "2" raised by 3 is written as "5" and 5 is returned.
    const std::int32_t owned = Saturate(std::int64_t{Amount(kPlayer, id)} + amount);
    Group(kPlayer)[id] = std::to_string(owned);
    BackendManager::GetInstance()->SetPlayerData();
    Save(id);
    return owned;
}

std::int32_t DBManager::GetPurchase(const std::string& id) const {
    const auto content = m_document->find(kContent);
    if (content != m_document->end() && content->is_object()) {
        const auto member = content->find(id);
        if (member != content->end() && HoldsValue(*member)) {
            // A value that is no whole number reads 0 without falling back: "abc" here with "3"
            // under "Player" gives 0, while "" here gives 3.
            return WholeNumber(*member).value_or(0);
        }
    }
    return Amount(kPlayer, id);
}

bool DBManager::isPurchased(const std::string& id) const {
    return GetPurchase(id) > 0;
}

void DBManager::SaveInfo() {
    const relay::RelayClient* relay = CurrentRelay();
    const relay::Player* local = relay && relay->IsConnected() ? relay->LocalPlayer() : nullptr;
    if (!local) {
        return;
    }
    // The match counters are added in full on each call, so calling twice with the same counters
    // counts them twice.
    Kill() = Saturate(std::int64_t{Kill()} + PlayerProperties::GetKills(*local));
    Death() = Saturate(std::int64_t{Death()} + PlayerProperties::GetDeaths(*local));
    Score() = Saturate(std::int64_t{Score()} + PlayerProperties::GetPlayerScore(*local));
    // "coins" is not a gold name, so the score is paid into credits. IncreaseFunds also notifies
    // the back end and saves.
    IncreaseFunds("coins", PlayerProperties::GetPlayerScore(*local));
    // Whole seconds since RecordTime: a start at 100.0 and a reading of 190.7 add 90. If
    // RecordTime was not called, StartPlayTime is 0 and all the time since startup counts.
    const double played = std::floor(engine::Time::RealtimeSinceStartup() - StartPlayTime);
    TotalTime() = Saturate(std::int64_t{TotalTime()} + static_cast<std::int64_t>(std::max(played, 0.0)));
    // Comes last so that the totals, the credits and the play time are all updated before they are
    // sent.
    BackendManager::GetInstance()->SavePlayerData();
}

// A negative delta lowers the score. The total changes before either call, and the document is
// left alone because it does not hold the rank.
void DBManager::SaveRankingScore(std::int32_t delta) {
    RankScore() = Saturate(std::int64_t{RankScore()} + delta);
    BackendManager& gateway = *BackendManager::GetInstance();
    gateway.SavePlayerData();
    gateway.UpdateRankingScore();
}

void DBManager::RecordTime() {
    StartPlayTime = engine::Time::RealtimeSinceStartup();
}

bool DBManager::Overwrite(std::string_view text) {
    // Parsed into a temporary first, so rejected text leaves the current document intact. An
    // accepted one replaces all groups at once, without the pruning and conversion done in Init.
    std::optional<json> document = ParseDocument(text);
    if (!document) {
        engine::Debug::LogError("The player database was not replaced: the text is not a JSON object of groups.");
        return false;
    }
    *m_document = std::move(*document);
    Save({});
    return true;
}

std::string DBManager::GetJSON(std::string_view group) const {
    const auto found = m_document->find(group);
    return found != m_document->end() && found->is_object() ? Dump(*found) : std::string("{}");
}

void DBManager::SetServerBalance(std::string_view currency, std::int64_t balance) {
    (IsGold(currency) ? GoldCount() : PlayerCurrency()) = Saturate(balance);
    // The document itself has not changed; this save is what tells listeners about the new
    // balance.
    Save({});
}

void DBManager::OnPurchased(const backend::client::PurchaseEvent& purchase) {
    // A purchase the game paid for itself was recorded by its buyer already.
    if (!purchase.throughService || GetInstance() != this) {
        // Comparing with the instance also ignores purchases that arrive before Init has run, when
        // the document is not loaded yet.
        return;
    }
    const std::string& currency = purchase.result.currency;
    // Added to the reported balance so that local changes still pending are not lost: a balance of
    // 500 with -20 pending becomes 480.
    const std::int64_t pending = BackendManager::GetInstance()->PendingCurrencyChange(currency);
    (IsGold(currency) ? GoldCount() : PlayerCurrency()) = Saturate(purchase.result.balance + pending);
    // The local count rises by what the back end granted: a consumable's grant count, a bundle's missing items.
    if (m_gateway->Catalogue().IsConsumable(purchase.productId)) {
        // IncreasePurchase saves and raises the event itself, hence the return before the save
        // below.
        IncreasePurchase(purchase.productId, Saturate(purchase.result.granted));
        return;
    }
    for (const std::string& id : purchase.result.grantedProducts) {
        // Written to "Content", where it takes precedence over any "Player" amount for the same
        // id.
        Group(kContent)[id] = "1";
    }
    // One granted product is named in the event; several or none send an empty id, after a single
    // save for the whole bundle.
    Save(purchase.result.grantedProducts.size() == 1 ? purchase.result.grantedProducts.front() : std::string());
}

}  // namespace game
