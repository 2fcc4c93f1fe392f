#pragma once
// A change of one player's balance inside a transaction of the caller's, shared by every service that charges.
#include <cstdint>
#include <string>

#include "backend/api/Types.h"
#include "backend/core/Settings.h"
#include "backend/storage/Database.h"

namespace backend {

// Adds (delta > 0) or takes (delta < 0) within the balance's bounds in one conditional statement; throws
// InsufficientFunds or LimitReached (with the "Balance" detail) past them, AccountNotFound without an account.
CurrencyBalance ChangeBalance(storage::Transaction& tx, const Limits& limits, const std::string& accountId,
                              const std::string& currency, std::int64_t delta);

}  // namespace backend
