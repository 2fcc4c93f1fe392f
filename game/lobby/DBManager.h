#pragma once
// The local player database: the owned amount of every product id in one JSON document kept in the preference
// store under "data", the two currency balances (credits and gold) and the player's running totals. Every change
// of a balance or of an owned amount is mirrored to the back end through the gateway, which owns the currencies:
// a change it refuses brings the local balance back to the back end's (BackendManager).
//
// The document's groups: "Content" (the back end's inventory, put in at sign-in), "Player" (items the game paid
// for and consumable counts, sent to the back end after every change), "Selected" (selections carried from the
// back end). Amounts are strings of decimal digits; a missing amount, or one that is not a whole number, reads 0.
//
// One instance per world, set up once the item catalogue has loaded; it survives every scene load, and a later
// copy removes its own object at once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace backend::client {
class CatalogueService;
class Gateway;
struct PurchaseEvent;
}  // namespace backend::client

namespace game {

class DBManager : public engine::Component {
public:
    using UpdatedData = engine::Event<const std::string&>;

    // The preference key of the stored document, and the credential-store entry that holds the installation's
    // 8-character cipher key (without one the document is stored in the clear).
    static constexpr std::string_view kDocumentKey = "data";
    static constexpr std::string_view kUnreadableKey = "data-unreadable";
    static constexpr std::string_view kCipherKeyName = "DatabaseCipherKey";

    DBManager();
    ~DBManager() override;

    // Scene settings: never read or write the preference store; encipher the stored document.
    bool m_MemoryOnly = false;
    bool m_Encipher = false;

    // Engine time (seconds) when the current match started.
    double StartPlayTime = 0;

    template <class V>
    void Fields(V& v) {
        v("m_MemoryOnly", m_MemoryOnly);
        v("m_Encipher", m_Encipher);
    }

    // The world's set-up database; null until its set-up has run.
    static DBManager* GetInstance();

    // The world's totals and balances, 0 at first; the sign-in fills them.
    static std::int32_t& Kill();
    static std::int32_t& Death();
    static std::int32_t& Score();
    static std::int32_t& Win();
    static std::int32_t& Lose();
    static std::int32_t& PlayerCurrency();  // credits
    static std::int32_t& GoldCount();
    static std::int32_t& GamesPlayed();
    static std::int32_t& RankScore();
    static std::int32_t& TotalTime();  // whole seconds of play
    // Raised after every save with the changed product id (empty when several or none changed).
    static UpdatedData& updatedDataEvent();

    // "gold" or "GO" names gold, any other name credits. Callers check the balance before they spend.
    std::int32_t IncreaseFunds(std::string_view currency, std::int32_t amount);
    std::int32_t DecreaseFunds(std::string_view currency, std::int32_t amount);
    std::int32_t GetFunds(std::string_view currency) const;
    bool CanPurchaseCredit(std::int32_t amount) const;
    bool CanPurchaseGold(std::int32_t amount) const;

    void SetPurchase(const std::string& id, std::int32_t amount);
    std::int32_t IncreasePurchase(const std::string& id, std::int32_t amount);
    // "Content"[id] when it holds a value, else "Player"[id], else 0.
    std::int32_t GetPurchase(const std::string& id) const;
    bool isPurchased(const std::string& id) const;

    // Adds the local player's match counters to the totals, pays the match score out as credits, adds the play
    // time and sends the totals; nothing without a connected relay and a local player.
    void SaveInfo();
    void SaveRankingScore(std::int32_t delta);
    void RecordTime();
    // Replaces the document with a JSON object of groups; false (logged, nothing changed) for any other text.
    bool Overwrite(std::string_view json);
    // The JSON text of a group; "{}" when the document has none.
    std::string GetJSON(std::string_view group) const;

    // Takes the back end's balance of "CO" or "GO" as the local one, sending nothing back.
    void SetServerBalance(std::string_view currency, std::int64_t balance);

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init(const backend::client::CatalogueService* catalogue);
    void ReadStoredDocument();
    void Save(const std::string& changedId);
    void OnPurchased(const backend::client::PurchaseEvent& purchase);
    std::int32_t Amount(std::string_view group, const std::string& id) const;
    // The group, or null when the document has none; Group makes it when missing.
    nlohmann::json* FindGroup(std::string_view group);
    nlohmann::json& Group(std::string_view group);

    std::unique_ptr<nlohmann::json> m_document;
    backend::client::Gateway* m_gateway = nullptr;  // the world's gateway, whose catalogue this database hears
    int m_loadedListener = 0;
    int m_failedListener = 0;
    int m_purchaseListener = 0;
    bool m_warnedNoKey = false;
    bool m_duplicate = false;  // another copy keeps the world's database
};

}  // namespace game
