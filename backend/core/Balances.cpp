/*
 * Changes a balance with one guarded UPDATE, and reads the row again only when that matched
 * nothing, to tell why it was refused. With a ceiling of 1000, a delta of 50 matches only rows
 * holding 950 or less; a delta of -50 only rows holding 50 or more.
 */
#include "backend/core/Balances.h"

#include "backend/core/ServiceContext.h"

namespace backend {

CurrencyBalance ChangeBalance(storage::Transaction& tx, const Limits& limits, const std::string& accountId,
                              const std::string& currency, std::int64_t delta) {
    // One conditional statement each way, so concurrent changes can neither overdraw nor be lost.
    const auto rows = delta >= 0
                          ? tx.Query(
                                "UPDATE currencies SET amount = amount + ? WHERE account_id = ? AND code = ? AND "
                                "amount <= ? RETURNING amount",
                                {delta, accountId, currency, limits.maxBalance - delta})
                          : tx.Query(
                                "UPDATE currencies SET amount = amount - ? WHERE account_id = ? AND code = ? AND "
                                "amount >= ? RETURNING amount",
                                {-delta, accountId, currency, -delta});
    if (!rows.empty()) {
        // RETURNING gives the amount after the change, so no second read is needed.
        return CurrencyBalance{currency, rows.front().Int(0)};
    }
    const auto current =
        tx.Query("SELECT amount FROM currencies WHERE account_id = ? AND code = ?", {accountId, currency});
    // No row at all means the bounds were not the cause.
    if (current.empty()) {
        Fail(ErrorCode::AccountNotFound, "no account has this id");
    }
    const std::string balance = std::to_string(current.front().Int(0));
    // The row exists, so its bound refused the change; the sign of delta tells which one.
    if (delta >= 0) {
        Fail(ErrorCode::LimitReached, "the balance would pass its ceiling", {{"Balance", {balance}}});
    }
    Fail(ErrorCode::InsufficientFunds, "not enough " + currency, {{"Balance", {balance}}});
}

}  // namespace backend
