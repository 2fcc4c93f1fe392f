#pragma once
// An error as the game reads it: a numeric code, a message and a detail table (key -> texts).
#include <map>
#include <string>
#include <vector>

namespace backend {

enum class ErrorCode : int {
    InvalidRequest = 1000,
    AccountNotFound = 1001,
    AccountBanned = 1002,
    InvalidCredentials = 1003,
    NotSignedIn = 1004,
    NotAllowed = 1005,
    NameTaken = 1006,
    NameNotAvailable = 1007,
    InsufficientFunds = 1008,
    AlreadyOwned = 1009,
    ItemNotFound = 1010,
    GroupNotFound = 1011,
    VersionConflict = 1012,
    NotFound = 1013,
    RateLimited = 1014,
    RequestTooLarge = 1015,
    UnknownOperation = 1016,
    ServiceUnavailable = 1017,
    Expired = 1018,
    Conflict = 1019,
    ConnectionFailed = 1020,
    LimitReached = 1021,
};

// The stable name of a code ("AccountNotFound"), sent beside the number.
const char* ErrorName(ErrorCode code);

struct Error {
    int code = 0;
    std::string name;
    std::string message;
    std::map<std::string, std::vector<std::string>> details;

    static Error Make(ErrorCode code, std::string message,
                      std::map<std::string, std::vector<std::string>> details = {});
    bool Is(ErrorCode c) const { return code == static_cast<int>(c); }
};

}  // namespace backend
