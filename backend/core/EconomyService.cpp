/*
 * Moves credits and gold in and out of an account's balances and sells catalogue products for
 * them. The writing methods check the request first, then open a transaction; each balance update
 * goes through Change, which runs inside its caller's transaction and reports a refusal through
 * Fail. Fail throws out of the transaction body, so earlier work in that body, such as the day's
 * count in AddCurrency or the grant in Purchase, is undone together with the balance change.
 * Limits and catalogue come from the settings in the shared context.
 */
#include "backend/core/EconomyService.h"

#include <algorithm>

#include "backend/core/NameRules.h"
#include "backend/core/Queries.h"

namespace backend {

namespace {

// Runs before any balance query, so an unknown code is reported as InvalidRequest; inside Change
// it would match no row and come out as AccountNotFound.
void CheckCurrency(const std::string& currency) {
    if (currency != kCredits && currency != kGold) {
        Fail(ErrorCode::InvalidRequest, "the currency is CO or GO");
    }
}

}  // namespace

// Expects the caller's open transaction and returns the balance after the change. With a ceiling
// of 1000, a delta of 100 matches only a balance up to 900, and a delta of -30 only a balance of
// 30 or more.
CurrencyBalance EconomyService::Change(storage::Transaction& tx, const std::string& accountId,
                                       const std::string& currency, std::int64_t delta) {
    // One conditional statement each way, so concurrent changes can neither overdraw nor be lost.
    const auto rows = delta >= 0
                          ? tx.Query(
                                "UPDATE currencies SET amount = amount + ? WHERE account_id = ? AND code = ? AND "
                                "amount <= ? RETURNING amount",
                                {delta, accountId, currency, m_ctx.settings.limits.maxBalance - delta})
                          : tx.Query(
                                "UPDATE currencies SET amount = amount - ? WHERE account_id = ? AND code = ? AND "
                                "amount >= ? RETURNING amount",
                                {-delta, accountId, currency, -delta});
    if (!rows.empty()) {
        return CurrencyBalance{currency, rows.front().Int(0)};
    }
    // The update returns nothing both when the row is absent and when its condition refused the
    // change; this read tells the two apart and supplies the balance for the error.
    const auto current =
        tx.Query("SELECT amount FROM currencies WHERE account_id = ? AND code = ?", {accountId, currency});
    if (current.empty()) {
        Fail(ErrorCode::AccountNotFound, "no account has this id");
    }
    const std::string balance = std::to_string(current.front().Int(0));
    // The sign of delta tells which of the two conditions was at work: the ceiling for an
    // addition, the funds for a subtraction.
    if (delta >= 0) {
        Fail(ErrorCode::LimitReached, "the balance would pass its ceiling", {{"Balance", {balance}}});
    }
    Fail(ErrorCode::InsufficientFunds, "not enough " + currency, {{"Balance", {balance}}});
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
        // The day's limit has to be tested here as well: the condition in the statement below
        // applies only when the day's row already exists, so the first add of a day is inserted
        // unchecked.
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
            // No row comes back when the day's sum would pass the limit. The wait runs to the
            // start of the next day: for day 20000, with 86400 seconds a day and now at
            // 1728086100, it is 1728086400 - 1728086100 = 300.
            if (counted.empty()) {
                Fail(ErrorCode::LimitReached, "the credits a client may add today are used up",
                     {{"RetryAfterSeconds", {std::to_string((day + 1) * kSecondsPerDay - now)}}});
            }
            // Shares the transaction with the day's count, so an add refused at the balance
            // ceiling does not use up any of the day's allowance.
            balance = Change(tx, caller.accountId, request.currency, request.amount);
        });
        return balance;
    });
}

Result<CurrencyBalance> EconomyService::SubtractCurrency(const Caller& caller, const CurrencyChangeRequest& request) {
    return Guard([&]() -> CurrencyBalance {
        CheckCurrency(request.currency);
        // The amount must be positive because it is negated below; a negative one would turn the
        // subtraction into an addition, past the client limits and the ban on gold.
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
        // Bounding the change on both sides keeps the negation and the subtraction from the
        // ceiling in Change within range.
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
            // Without a chosen currency, credits win when the product has a credit price or is
            // free. Prices of 100 CO and 50 GO give CO, 0 and 50 give GO, 0 and 0 give CO.
            currency = item->creditPrice > 0 || item->goldPrice == 0 ? kCredits : kGold;
        }
        CheckCurrency(currency);
        const std::int64_t price = currency == kCredits ? item->creditPrice : item->goldPrice;
        const bool free = item->creditPrice == 0 && item->goldPrice == 0;
        // A zero price alone means the product is not sold for this currency; only when both
        // prices are zero is it free.
        if (price == 0 && !free) {
            Fail(ErrorCode::NotAllowed, item->productId + " is not sold for " + currency);
        }
        // A negative expectedPrice skips this check; zero or more must equal the current price, so
        // the buyer is not charged a price other than the one shown.
        if (request.expectedPrice >= 0 && request.expectedPrice != price) {
            Fail(ErrorCode::Conflict, "the price has changed", {{"Price", {std::to_string(price)}}});
        }

        PurchaseResult result{item->productId, currency, price, 0, 0};
        m_ctx.db.Transact([&](storage::Transaction& tx) {
            if (item->consumable) {
                result.ownedAmount =
                    tx.Query(
                          "INSERT INTO inventory (account_id, product_id, amount) VALUES (?, ?, 1) ON CONFLICT "
                          "(account_id, product_id) DO UPDATE SET amount = inventory.amount + 1 RETURNING amount",
                          {caller.accountId, item->productId})
                        .front()
                        .Int(0);
            } else {
                // The existing row makes the insert affect nothing, which is how a second purchase
                // is detected without a separate lookup that a concurrent purchase could slip
                // past.
                if (tx.Execute("INSERT INTO inventory (account_id, product_id, amount) VALUES (?, ?, 1) ON CONFLICT "
                               "(account_id, product_id) DO NOTHING",
                               {caller.accountId, item->productId}) == 0) {
                    Fail(ErrorCode::AlreadyOwned, "you already own " + item->productId);
                }
                result.ownedAmount = 1;
            }
            // A refused charge throws, which rolls the grant above back with it.
            result.balance = price > 0 ? Change(tx, caller.accountId, currency, -price).balance
                                       : ReadCurrencies(tx, caller.accountId)[currency];
        });
        return result;
    });
}

}  // namespace backend
