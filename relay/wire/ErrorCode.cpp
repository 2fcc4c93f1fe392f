/*
 * Gives each error code a text that is spelled like its enumerator. The views point at string
 * literals, so they stay valid for the whole run and the caller has nothing to free.
 */
#include "relay/wire/ErrorCode.h"

namespace relay {

std::string_view ToString(ErrorCode code) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a code is added. The order of the cases is free: the number sent comes from the
    // declaration.
    switch (code) {
        case ErrorCode::Ok:
            return "Ok";
        case ErrorCode::InvalidAuthentication:
            return "InvalidAuthentication";
        case ErrorCode::InvalidAppId:
            return "InvalidAppId";
        case ErrorCode::InvalidRegion:
            return "InvalidRegion";
        case ErrorCode::ServerFull:
            return "ServerFull";
        case ErrorCode::NotAuthenticated:
            return "NotAuthenticated";
        case ErrorCode::AuthenticationTimeout:
            return "AuthenticationTimeout";
        case ErrorCode::VerifierUnavailable:
            return "VerifierUnavailable";
        case ErrorCode::RoomNotFound:
            return "RoomNotFound";
        case ErrorCode::RoomClosed:
            return "RoomClosed";
        case ErrorCode::RoomFull:
            return "RoomFull";
        case ErrorCode::RoomNameTaken:
            return "RoomNameTaken";
        case ErrorCode::WrongPassword:
            return "WrongPassword";
        case ErrorCode::AlreadyInRoom:
            return "AlreadyInRoom";
        case ErrorCode::NotInRoom:
            return "NotInRoom";
        case ErrorCode::TooManyRooms:
            return "TooManyRooms";
        case ErrorCode::UserAlreadyInRoom:
            return "UserAlreadyInRoom";
        case ErrorCode::StaleProperties:
            return "StaleProperties";
        case ErrorCode::Forbidden:
            return "Forbidden";
        case ErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ErrorCode::NicknameRefused:
            return "NicknameRefused";
        case ErrorCode::RateLimited:
            return "RateLimited";
        case ErrorCode::SessionReplaced:
            return "SessionReplaced";
    }
    // An enum with a fixed underlying type can hold any byte, so a cast of 200 ends here.
    // FieldReader refuses numbers above Last before they become codes in a message.
    return "Unknown";
}

}  // namespace relay
