#pragma once
// Everything the service can be tuned by. No secret has a built-in value: social sign-in stays off until the
// operator gives a secret.
#include <cstdint>
#include <string>

#include "backend/core/Catalogue.h"
#include "backend/core/PasswordHasher.h"
#include "backend/core/ReservedNames.h"

namespace backend {

struct Limits {
    std::size_t maxPlayerDataKeys = 100;  // keys one player may hold
    std::size_t maxKeysPerRequest = 32;   // keys one write or read may name
    std::size_t maxDataValueBytes = std::size_t{16} * 1024;
    std::size_t maxFriends = 100;
    std::int32_t maxLeaderboardCount = 100;
    std::size_t maxGroupObjects = 8;
    std::size_t maxGroupObjectBytes = std::size_t{8} * 1024;
    std::size_t maxMembershipsPerPlayer = 20;
    std::size_t maxMembersPerGroup = 100;
    std::size_t maxCommentBytes = 1000;
    // Credits a player's own client may add. Per call, the largest single grant the game makes: a match at the
    // largest kill limit (200) of headshot kills (75 each) scores 15,000, paid as (15,000 / 2 + 500) x 2 = 16,000
    // with a level-up and the booster; the rest is room for the objective and spotting bonuses. Per account and
    // UTC day, a long day of play. Gold never comes from a client.
    std::int64_t maxClientCreditsPerCall = 20'000;
    std::int64_t maxClientCreditsPerDay = 200'000;
    std::int64_t maxBalance = 2'147'483'647;  // balances stay within the game's 32-bit counters
    // Sign-in throttling in each window: failures of one account from one address, failures of one account from
    // all addresses together, and attempts of any outcome from one address.
    int signInFailuresPerAccountAddress = 10;
    int signInFailuresPerAccount = 50;
    int signInsPerAddress = 60;
    Timestamp signInWindowSeconds = 300;
    int recoveryMailsPerAddress = 5;
    std::int64_t maxAdRewardsPerDay = 10;  // rewarded ad views one account is paid for per UTC day
};

struct ServiceSettings {
    PasswordCost passwordCost = PasswordCost::Interactive();
    Timestamp sessionLifetime = Timestamp{24} * 3600;
    Timestamp applicationLifetime = Timestamp{7} * 24 * 3600;
    Timestamp invitationLifetime = Timestamp{7} * 24 * 3600;
    Timestamp recoveryLifetime = 3600;
    std::string socialTokenSecret;   // empty: social sign-in is refused
    std::int64_t renameGold = 1000;  // a rename's charge once the account has a display name
    Timestamp adSeconds = 30;        // a rewarded ad's length: no claim of a view before it
    std::int64_t adRewardGold = 1;
    Limits limits;
    ReservedNames reservedNames;
    Catalogue catalogue;
};

}  // namespace backend
