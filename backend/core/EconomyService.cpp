#include "backend/core/EconomyService.h"

#include "backend/core/Balances.h"

#include <algorithm>

#include "backend/core/NameRules.h"
#include "backend/core/Queries.h"

namespace backend {

namespace {

void CheckCurrency(const std::string& currency) {
    if (currency != kCredits && currency != kGold) {
        Fail(ErrorCode::InvalidRequest, "the currency is CO or GO");
    }
}

}  // namespace

CurrencyBalance EconomyService::Change(storage::Transaction& tx, const std::string& accountId,
                                       const std::string& currency, std::int64_t delta) {
    return ChangeBalance(tx, m_ctx.settings.limits, accountId, currency, delta);
}

Result<CurrencyBalance> EconomyService::AddCurrency(const Caller& caller, const CurrencyChangeRequest& request) {
    return Guard([&]() -> CurrencyBalance {
        CheckCurrency(request.currency);
        if (request.currency == kGold) {
            Fail(ErrorCode::NotAllowed, "gold is never added by a client");
        }
        if (request.amount < 1) {
            Fail(ErrorCode::InvalidRequest, "an amount is a positive number");
        }
        const Limits& limits = m_ctx.settings.limits;
        if (request.amount > limits.maxClientCreditsPerCall || request.amount > limits.maxClientCreditsPerDay) {
            Fail(ErrorCode::LimitReached,
                 "a client adds at most " +
                     std::to_string(std::min(limits.maxClientCreditsPerCall, limits.maxClientCreditsPerDay)) +
                     " credits at once");
        }
        const Timestamp now = m_ctx.clock.Now();
        const std::int64_t day = DayNumber(now);
        CurrencyBalance balance;
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            // One conditional statement, so concurrent adds cannot pass the day's ceiling together.
            const auto counted = tx.Query(
                "INSERT INTO client_credits (account_id, day, amount) VALUES (?, ?, ?) ON CONFLICT (account_id, day) "
                "DO UPDATE SET amount = client_credits.amount + excluded.amount WHERE client_credits.amount + "
                "excluded.amount <= ? RETURNING amount",
                {caller.accountId, day, request.amount, limits.maxClientCreditsPerDay});
            if (counted.empty()) {
                Fail(ErrorCode::LimitReached, "the credits a client may add today are used up",
                     {{"RetryAfterSeconds", {std::to_string((day + 1) * kSecondsPerDay - now)}}});
            }
            balance = Change(tx, caller.accountId, request.currency, request.amount);
        });
        return balance;
    });
}

Result<CurrencyBalance> EconomyService::SubtractCurrency(const Caller& caller, const CurrencyChangeRequest& request) {
    return Guard([&]() -> CurrencyBalance {
        CheckCurrency(request.currency);
        if (request.amount < 1 || request.amount > m_ctx.settings.limits.maxBalance) {
            Fail(ErrorCode::InvalidRequest, "an amount is a positive number");
        }
        CurrencyBalance balance;
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            balance = Change(tx, caller.accountId, request.currency, -request.amount);
        });
        return balance;
    });
}

Result<CurrencyBalance> EconomyService::AdjustCurrency(const std::string& accountId, const std::string& currency,
                                                       std::int64_t delta) {
    return Guard([&]() -> CurrencyBalance {
        FailIf(CheckId("account id", accountId));
        CheckCurrency(currency);
        if (delta == 0 || delta > m_ctx.settings.limits.maxBalance || delta < -m_ctx.settings.limits.maxBalance) {
            Fail(ErrorCode::InvalidRequest, "the change is out of range");
        }
        CurrencyBalance balance;
        m_ctx.db.Transact([&](storage::Transaction& tx) { balance = Change(tx, accountId, currency, delta); });
        return balance;
    });
}

Result<InventoryResult> EconomyService::GetInventory(const Caller& caller) {
    return Guard([&]() -> InventoryResult {
        InventoryResult result;
        m_ctx.db.Read([&](storage::Transaction& tx) {
            result.items = ReadInventory(tx, caller.accountId);
            result.currencies = ReadCurrencies(tx, caller.accountId);
        });
        return result;
    });
}

Result<PurchaseResult> EconomyService::Purchase(const Caller& caller, const PurchaseRequest& request) {
    return Guard([&]() -> PurchaseResult {
        const CatalogueItem* item = m_ctx.settings.catalogue.Find(request.productId);
        if (!item) {
            Fail(ErrorCode::ItemNotFound, "the catalogue has no product " + request.productId.substr(0, 64));
        }
        std::string currency = request.currency;
        if (currency.empty()) {
            currency = item->creditPrice > 0 || item->goldPrice == 0 ? kCredits : kGold;
        }
        CheckCurrency(currency);
        const std::int64_t price = currency == kCredits ? item->creditPrice : item->goldPrice;
        const bool free = item->creditPrice == 0 && item->goldPrice == 0;
        if (price == 0 && !free) {
            Fail(ErrorCode::NotAllowed, item->productId + " is not sold for " + currency);
        }
        if (request.expectedPrice >= 0 && request.expectedPrice != price) {
            Fail(ErrorCode::Conflict, "the price has changed", {{"Price", {std::to_string(price)}}});
        }

        PurchaseResult result{item->productId, currency, price, 0, 0, 0, {}};
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            const auto grant = [&](const std::string& productId, std::int64_t amount) {
                return tx
                    .Query(
                        "INSERT INTO inventory (account_id, product_id, amount) VALUES (?, ?, ?) ON CONFLICT "
                        "(account_id, product_id) DO UPDATE SET amount = inventory.amount + excluded.amount "
                        "RETURNING amount",
                        {caller.accountId, productId, amount})
                    .front()
                    .Int(0);
            };
            const auto owned = [&](const std::string& productId) {
                return !tx.Query("SELECT 1 FROM inventory WHERE account_id = ? AND product_id = ? AND amount > 0",
                                 {caller.accountId, productId})
                            .empty();
            };
            if (!item->bundle.empty()) {
                // A bundle grants what of it is not owned yet, for its one price.
                for (const std::string& productId : item->bundle) {
                    if (!owned(productId)) {
                        grant(productId, 1);
                        result.grantedProducts.push_back(productId);
                    }
                }
                if (result.grantedProducts.empty()) {
                    Fail(ErrorCode::AlreadyOwned, "you already own everything in " + item->productId);
                }
                result.granted = static_cast<std::int64_t>(result.grantedProducts.size());
                result.ownedAmount = static_cast<std::int64_t>(item->bundle.size());
            } else if (item->consumable) {
                result.granted = currency == kGold ? item->goldGrant : item->creditGrant;
                result.ownedAmount = grant(item->productId, result.granted);
                result.grantedProducts = {item->productId};
            } else {
                if (tx.Execute("INSERT INTO inventory (account_id, product_id, amount) VALUES (?, ?, 1) ON CONFLICT "
                               "(account_id, product_id) DO NOTHING",
                               {caller.accountId, item->productId}) == 0) {
                    Fail(ErrorCode::AlreadyOwned, "you already own " + item->productId);
                }
                result.granted = 1;
                result.ownedAmount = 1;
                result.grantedProducts = {item->productId};
            }
            // A refused charge throws, which rolls the grants above back with it.
            result.balance = price > 0 ? Change(tx, caller.accountId, currency, -price).balance
                                       : ReadCurrencies(tx, caller.accountId)[currency];
        });
        return result;
    });
}

Result<AdView> EconomyService::StartAdView(const Caller& caller) {
    return Guard([&]() -> AdView {
        const Timestamp now = m_ctx.clock.Now();
        AdView view{m_ctx.random.Hex(16), m_ctx.settings.adSeconds};
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            // Unclaimed views of earlier days are of no use any more.
            tx.Execute("DELETE FROM ad_views WHERE account_id = ? AND claimed = 0 AND started_at < ?",
                       {caller.accountId, now - kSecondsPerDay});
            tx.Execute("INSERT INTO ad_views (id, account_id, started_at, claimed, day) VALUES (?, ?, ?, 0, 0)",
                       {view.viewId, caller.accountId, now});
        });
        return view;
    });
}

Result<CurrencyBalance> EconomyService::ClaimAdView(const Caller& caller, const AdViewRequest& request) {
    return Guard([&]() -> CurrencyBalance {
        FailIf(CheckId("view id", request.viewId));
        const Timestamp now = m_ctx.clock.Now();
        const std::int64_t day = DayNumber(now);
        CurrencyBalance balance;
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            const auto view = tx.Query("SELECT started_at, claimed FROM ad_views WHERE id = ? AND account_id = ?",
                                       {request.viewId, caller.accountId});
            if (view.empty()) {
                Fail(ErrorCode::NotFound, "no such ad view of yours");
            }
            if (view.front().Int(1) != 0) {
                Fail(ErrorCode::Conflict, "this ad view was rewarded already");
            }
            if (now < view.front().Int(0) + m_ctx.settings.adSeconds) {
                Fail(ErrorCode::NotAllowed, "the ad has not played to its end");
            }
            const auto today =
                tx.Query("SELECT COUNT(*) FROM ad_views WHERE account_id = ? AND claimed = 1 AND day = ?",
                         {caller.accountId, day});
            if (today.front().Int(0) >= m_ctx.settings.limits.maxAdRewardsPerDay) {
                Fail(ErrorCode::LimitReached, "the ads rewarded today are used up",
                     {{"RetryAfterSeconds", {std::to_string((day + 1) * kSecondsPerDay - now)}}});
            }
            // Claimed only once: a second claim of the same view finds it taken.
            if (tx.Execute("UPDATE ad_views SET claimed = 1, day = ? WHERE id = ? AND claimed = 0",
                           {day, request.viewId}) == 0) {
                Fail(ErrorCode::Conflict, "this ad view was rewarded already");
            }
            balance = Change(tx, caller.accountId, kGold, m_ctx.settings.adRewardGold);
        });
        return balance;
    });
}

}  // namespace backend
