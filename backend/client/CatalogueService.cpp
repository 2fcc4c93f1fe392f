#include "backend/client/CatalogueService.h"

#include "backend/client/Gateway.h"

namespace backend::client {

CatalogueService::CatalogueService(Gateway& gateway) : m_gateway(gateway) {
    Reload();
}

void CatalogueService::Reload() {
    m_gateway.GetCatalogue(
        [this](const CatalogueListing& listing) {
            m_currencies = listing.currencies;
            m_entries.clear();
            for (const CatalogueItem& item : listing.items) {
                m_entries[item.productId] = CatalogueEntry{
                    item.productId, item.title, item.icon, {item.creditPrice, item.goldPrice}, item.consumable};
            }
            m_loaded = true;
            Loaded.Raise();
        },
        [this](const Error& error) { LoadFailed.Raise(error); });
}

bool CatalogueService::IsConsumable(const std::string& productId) const {
    const CatalogueEntry* entry = GetEntry(productId);
    return entry && entry->consumable;
}

const CatalogueEntry* CatalogueService::GetEntry(const std::string& productId) const {
    const auto it = m_entries.find(productId);
    return it == m_entries.end() ? nullptr : &it->second;
}

void CatalogueService::Buy(const std::string& productId, const std::string& currency) {
    m_gateway.Purchase(
        PurchaseRequest{productId, currency, -1},
        [this](const PurchaseResult& result) {
            PurchaseSucceeded.Raise(PurchaseEvent{result.productId, true, result});
        },
        [this, productId](const Error& error) { PurchaseFailed.Raise(productId, error); });
}

void CatalogueService::ReportPurchase(const std::string& productId) {
    m_gateway.Defer([this, productId] {
        PurchaseResult result;
        result.productId = productId;
        PurchaseSucceeded.Raise(PurchaseEvent{productId, false, result});
    });
}

}  // namespace backend::client
