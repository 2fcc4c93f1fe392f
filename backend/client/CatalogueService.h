#pragma once
// The item catalogue and purchase service the game talks to: product entries with their title, icon and price
// list (entry 0 credits, entry 1 gold), purchases through the back end and purchases the game paid for itself.
// Events are raised inside the gateway's Poll().
#include <map>
#include <string>
#include <vector>

#include "backend/api/Error.h"
#include "backend/api/Types.h"
#include "backend/client/Signal.h"

namespace backend::client {

class Gateway;

struct CatalogueEntry {
    std::string productId;
    std::string title;
    std::string icon;
    std::vector<std::int64_t> prices;  // [credits "CO", gold "GO"]
    bool consumable = false;
};

struct PurchaseEvent {
    std::string productId;
    // True when the back end charged and granted it (then result holds the charge); false for a purchase the
    // game reported after paying for it itself.
    bool throughService = false;
    PurchaseResult result;
};

class CatalogueService {
public:
    // Starts loading the catalogue at once (Loaded is raised when it arrives, LoadFailed when it cannot).
    explicit CatalogueService(Gateway& gateway);

    void Reload();
    bool IsLoaded() const { return m_loaded; }
    bool IsKnown(const std::string& productId) const { return m_entries.count(productId) > 0; }
    bool IsConsumable(const std::string& productId) const;
    // "CO" and "GO" once loaded.
    const std::vector<std::string>& CurrencyNames() const { return m_currencies; }
    // Null when the product is unknown (or the catalogue not loaded yet).
    const CatalogueEntry* GetEntry(const std::string& productId) const;

    // Buys through the back end, which charges the price and grants the item in one step. currency empty:
    // credits when the item has a credit price, else gold.
    void Buy(const std::string& productId, const std::string& currency = "");
    void Buy(const CatalogueEntry& entry, const std::string& currency = "") { Buy(entry.productId, currency); }
    // A purchase the game paid for itself (with its own currency calls): only raises PurchaseSucceeded.
    void ReportPurchase(const std::string& productId);

    Signal<const PurchaseEvent&> PurchaseSucceeded;
    // The product id and the reason, with the error's message as the text to show.
    Signal<const std::string&, const Error&> PurchaseFailed;
    Signal<> Loaded;
    Signal<const Error&> LoadFailed;

private:
    Gateway& m_gateway;
    bool m_loaded = false;
    std::vector<std::string> m_currencies;
    std::map<std::string, CatalogueEntry> m_entries;
};

}  // namespace backend::client
