#pragma once
#include <cstdint>
#include <string_view>

namespace relay {

// Why the server refused a request or dropped a peer; sent as one byte.
enum class ErrorCode : uint8_t {
    Ok,
    InvalidAuthentication,
    InvalidAppId,
    InvalidRegion,
    ServerFull,
    NotAuthenticated,
    AuthenticationTimeout,
    VerifierUnavailable,
    RoomNotFound,
    RoomClosed,
    RoomFull,
    RoomNameTaken,
    WrongPassword,
    AlreadyInRoom,
    NotInRoom,
    TooManyRooms,
    UserAlreadyInRoom,
    StaleProperties,
    Forbidden,
    InvalidRequest,
    NicknameRefused,
    RateLimited,
    SessionReplaced,  // the account signed in again; the older session is closed
    Last = SessionReplaced
};

std::string_view ToString(ErrorCode code);

}  // namespace relay
