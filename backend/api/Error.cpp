/*
 * Gives error codes their text names and builds Error values from them. Make derives number and
 * name from the same code, so the two agree in what it builds, while Error::Is compares the number
 * alone.
 */
#include "backend/api/Error.h"

namespace backend {

const char* ErrorName(ErrorCode code) {
    // Has no default branch, so a compiler can warn when a new code is missing here. A number
    // outside the enum, cast to ErrorCode, falls through to "Unknown"; the result is never null
    // and, being a literal, needs no freeing.
    switch (code) {
        case ErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ErrorCode::AccountNotFound:
            return "AccountNotFound";
        case ErrorCode::AccountBanned:
            return "AccountBanned";
        case ErrorCode::InvalidCredentials:
            return "InvalidCredentials";
        case ErrorCode::NotSignedIn:
            return "NotSignedIn";
        case ErrorCode::NotAllowed:
            return "NotAllowed";
        case ErrorCode::NameTaken:
            return "NameTaken";
        case ErrorCode::NameNotAvailable:
            return "NameNotAvailable";
        case ErrorCode::InsufficientFunds:
            return "InsufficientFunds";
        case ErrorCode::AlreadyOwned:
            return "AlreadyOwned";
        case ErrorCode::ItemNotFound:
            return "ItemNotFound";
        case ErrorCode::GroupNotFound:
            return "GroupNotFound";
        case ErrorCode::VersionConflict:
            return "VersionConflict";
        case ErrorCode::NotFound:
            return "NotFound";
        case ErrorCode::RateLimited:
            return "RateLimited";
        case ErrorCode::RequestTooLarge:
            return "RequestTooLarge";
        case ErrorCode::UnknownOperation:
            return "UnknownOperation";
        case ErrorCode::ServiceUnavailable:
            return "ServiceUnavailable";
        case ErrorCode::Expired:
            return "Expired";
        case ErrorCode::Conflict:
            return "Conflict";
        case ErrorCode::ConnectionFailed:
            return "ConnectionFailed";
        case ErrorCode::LimitReached:
            return "LimitReached";
    }
    return "Unknown";
}

Error Error::Make(ErrorCode code, std::string message, std::map<std::string, std::vector<std::string>> details) {
    // The values are matched to the members by position, so this line depends on the order code,
    // name, message, details in Error.
    return Error{static_cast<int>(code), ErrorName(code), std::move(message), std::move(details)};
}

}  // namespace backend
