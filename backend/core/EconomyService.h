#pragma once
// The two currencies ("CO" credits, "GO" gold), owned by the server, the catalogue and purchases.
#include "backend/api/Result.h"
#include "backend/api/Types.h"
#include "backend/core/ServiceContext.h"

namespace backend {

class EconomyService {
public:
    explicit EconomyService(ServiceContext& context) : m_ctx(context) {}

    // A player's own client may add credits (match rewards, the tutorial grant) up to the limits per call and per
    // day and the balance ceiling; never gold. A refusal changes nothing.
    Result<CurrencyBalance> AddCurrency(const Caller& caller, const CurrencyChangeRequest& request);
    // Refused with InsufficientFunds, balance unchanged, when it would go below zero.
    Result<CurrencyBalance> SubtractCurrency(const Caller& caller, const CurrencyChangeRequest& request);
    Result<InventoryResult> GetInventory(const Caller& caller);
    const CatalogueListing& GetCatalogue() const { return m_ctx.settings.catalogue.Listing(); }
    // Charges the price and grants the item in one transaction: a refusal changes neither. A consumable is granted
    // by its grant count of the currency paid; a bundle grants those of its products not owned yet, and is refused
    // when all of them are.
    Result<PurchaseResult> Purchase(const Caller& caller, const PurchaseRequest& request);
    // A rewarded ad: a view is started before the ad plays and claimed after it; the claim pays the reward in gold
    // once per view, not before the ad's length, within the day's limit of rewarded views.
    Result<AdView> StartAdView(const Caller& caller);
    Result<CurrencyBalance> ClaimAdView(const Caller& caller, const AdViewRequest& request);

    // Operator: grants or takes currency without the client limits.
    Result<CurrencyBalance> AdjustCurrency(const std::string& accountId, const std::string& currency,
                                           std::int64_t delta);

private:
    CurrencyBalance Change(storage::Transaction& tx, const std::string& accountId, const std::string& currency,
                           std::int64_t delta);

    ServiceContext& m_ctx;
};

}  // namespace backend
