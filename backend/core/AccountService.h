#pragma once
// Accounts, sign-in of every kind, sessions, recovery, profiles, lookups and display names.
#include <string>

#include "backend/api/Result.h"
#include "backend/api/Types.h"
#include "backend/core/ServiceContext.h"

namespace backend {

class AccountService {
public:
    explicit AccountService(ServiceContext& context);

    // clientAddress: where the request came from, for the per-address limits; empty in-process.
    Result<SignInResult> Register(const RegisterRequest& request, const std::string& clientAddress);
    Result<SignInResult> SignInWithEmail(const EmailSignInRequest& request, const std::string& clientAddress);
    Result<SignInResult> SignInWithDevice(const DeviceSignInRequest& request, const std::string& clientAddress);
    Result<SignInResult> SignInWithSocial(const SocialSignInRequest& request, const std::string& clientAddress);
    // Always answers success, so that no one learns which addresses have accounts.
    Result<Empty> SendRecoveryMail(const RecoveryMailRequest& request, const std::string& clientAddress);
    Result<Empty> ResetPassword(const ResetPasswordRequest& request);
    Result<Empty> SignOut(const std::string& ticket);

    // The ticket's player, or NotSignedIn (unknown or expired ticket) or AccountBanned.
    Result<Caller> Authenticate(const std::string& ticket);
    // The relay's and chat's check: account id and current display name.
    Result<SessionInfo> CheckSession(const std::string& ticket);

    Result<AccountInfo> Lookup(const LookupRequest& request);
    Result<Profile> GetProfile(const Caller& caller, const ProfileRequest& request);
    // The first name is free; a later one takes the rename's gold with it, or is refused with InsufficientFunds.
    Result<DisplayNameRequest> SetDisplayName(const Caller& caller, const DisplayNameRequest& request);
    Result<Empty> SetCountry(const Caller& caller, const CountryRequest& request);

    // Operator only: may give a reserved staff name (never a bot's).
    Result<DisplayNameRequest> GrantDisplayName(const std::string& accountId, const std::string& displayName);

private:
    struct NewAccount {
        std::string userName;
        std::string displayName;
        std::string email;
        std::string passwordHash;
    };
    std::string CreateAccount(storage::Transaction& tx, const NewAccount& account);
    std::string GeneratedUserName(storage::Transaction& tx);
    SignInResult FinishSignIn(storage::Transaction& tx, const std::string& accountId, bool created,
                              const InfoRequest& info);
    // `charged`: an account that has a display name already pays the rename's gold in the same transaction.
    Result<DisplayNameRequest> WriteDisplayName(const std::string& accountId, const std::string& displayName,
                                                bool charged);

    ServiceContext& m_ctx;
    std::string m_dummyHash;  // verified against for unknown e-mails, so both answers take the same time
};

}  // namespace backend
