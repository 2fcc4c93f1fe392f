#pragma once
// The client side of the back end: every operation returns at once and later calls its result handler or its
// error handler (either may be empty) from inside Poll(), which the owner calls once per frame on its own thread.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/api/Error.h"
#include "backend/api/Result.h"
#include "backend/api/Types.h"
#include "backend/client/Transport.h"

namespace backend::client {

class CatalogueService;

template <class T>
using Handler = std::function<void(const T&)>;
using ErrorHandler = std::function<void(const Error&)>;

struct DeviceCredential {
    std::string deviceId;
    std::string deviceSecret;
};

class Gateway {
public:
    explicit Gateway(std::unique_ptr<Transport> transport);
    ~Gateway();
    Gateway(const Gateway&) = delete;
    Gateway& operator=(const Gateway&) = delete;

    // Runs the handlers of every reply that has arrived and of the gateway's own deferred events.
    void Poll();
    // Calls whose handlers have not run yet.
    std::size_t Pending() const;

    // The session of the last successful sign-in or registration; cleared by SignOut and ForgetSession.
    bool IsSignedIn() const { return !m_ticket.empty(); }
    const std::string& AccountId() const { return m_accountId; }
    const std::string& Ticket() const { return m_ticket; }
    void ForgetSession();

    // A fresh random device account credential for the client's protected credential store.
    static DeviceCredential NewDeviceCredential();

    // The catalogue and purchase service of this gateway, created (and its catalogue loaded) on first use.
    CatalogueService& Catalogue();

    // Runs fn inside the next Poll().
    void Defer(std::function<void()> fn);

    // Sign-in. On success the gateway keeps the session before the handler runs.
    void RegisterWithEmail(const RegisterRequest& r, Handler<SignInResult> ok, ErrorHandler err = {});
    void SignInWithEmail(const EmailSignInRequest& r, Handler<SignInResult> ok, ErrorHandler err = {});
    void SignInWithDevice(const DeviceSignInRequest& r, Handler<SignInResult> ok, ErrorHandler err = {});
    void SignInWithSocial(const SocialSignInRequest& r, Handler<SignInResult> ok, ErrorHandler err = {});
    void SendRecoveryMail(const RecoveryMailRequest& r, Handler<Empty> ok, ErrorHandler err = {});
    void ResetPassword(const ResetPasswordRequest& r, Handler<Empty> ok, ErrorHandler err = {});
    void SignOut(Handler<Empty> ok = {}, ErrorHandler err = {});
    void CheckSession(const SessionCheckRequest& r, Handler<SessionInfo> ok, ErrorHandler err = {});

    // Public data.
    void GetCatalogue(Handler<CatalogueListing> ok, ErrorHandler err = {});
    void GetTitleData(const TitleDataRequest& r, Handler<TextMap> ok, ErrorHandler err = {});

    // Accounts and profiles.
    void LookupAccount(const LookupRequest& r, Handler<AccountInfo> ok, ErrorHandler err = {});
    void GetProfile(const ProfileRequest& r, Handler<Profile> ok, ErrorHandler err = {});
    void SetDisplayName(const DisplayNameRequest& r, Handler<DisplayNameRequest> ok, ErrorHandler err = {});
    void SetCountry(const CountryRequest& r, Handler<Empty> ok, ErrorHandler err = {});

    // Player data, statistics, leaderboards.
    void GetPlayerData(const PlayerDataRequest& r, Handler<TextMap> ok, ErrorHandler err = {});
    void UpdatePlayerData(const UpdatePlayerDataRequest& r, Handler<Empty> ok = {}, ErrorHandler err = {});
    void UpdateStatistics(const UpdateStatisticsRequest& r, Handler<Empty> ok = {}, ErrorHandler err = {});
    void GetLeaderboard(const LeaderboardRequest& r, Handler<std::vector<LeaderboardEntry>> ok, ErrorHandler err = {});

    // Currencies, inventory, purchases.
    void AddCurrency(const CurrencyChangeRequest& r, Handler<CurrencyBalance> ok = {}, ErrorHandler err = {});
    void SubtractCurrency(const CurrencyChangeRequest& r, Handler<CurrencyBalance> ok = {}, ErrorHandler err = {});
    void GetInventory(Handler<InventoryResult> ok, ErrorHandler err = {});
    void Purchase(const PurchaseRequest& r, Handler<PurchaseResult> ok, ErrorHandler err = {});
    void StartAdView(Handler<AdView> ok, ErrorHandler err = {});
    void ClaimAdView(const AdViewRequest& r, Handler<CurrencyBalance> ok, ErrorHandler err = {});

    // Friends and reports.
    void AddFriend(const AddFriendRequest& r, Handler<AccountInfo> ok, ErrorHandler err = {});
    void RemoveFriend(const AccountRequest& r, Handler<Empty> ok, ErrorHandler err = {});
    void GetFriends(Handler<std::vector<FriendInfo>> ok, ErrorHandler err = {});
    void ReportPlayer(const ReportRequest& r, Handler<Empty> ok, ErrorHandler err = {});

    // Groups.
    void CreateGroup(const CreateGroupRequest& r, Handler<GroupInfo> ok, ErrorHandler err = {});
    void GetGroup(const FindGroupRequest& r, Handler<GroupInfo> ok, ErrorHandler err = {});
    void RenameGroup(const RenameGroupRequest& r, Handler<Empty> ok, ErrorHandler err = {});
    void DeleteGroup(const GroupRequest& r, Handler<Empty> ok, ErrorHandler err = {});
    void ListGroupMembers(const GroupRequest& r, Handler<std::vector<RoleBlock>> ok, ErrorHandler err = {});
    void ChangeMemberRole(const ChangeRoleRequest& r, Handler<Empty> ok, ErrorHandler err = {});
    void RemoveGroupMember(const GroupMemberRequest& r, Handler<Empty> ok, ErrorHandler err = {});
    void LeaveGroup(const GroupRequest& r, Handler<Empty> ok, ErrorHandler err = {});
    void ApplyToGroup(const GroupRequest& r, Handler<GroupApplication> ok, ErrorHandler err = {});
    void ListGroupApplications(const GroupRequest& r, Handler<std::vector<GroupApplication>> ok, ErrorHandler err = {});
    void AcceptGroupApplication(const GroupMemberRequest& r, Handler<Empty> ok, ErrorHandler err = {});
    void DeclineGroupApplication(const GroupMemberRequest& r, Handler<Empty> ok, ErrorHandler err = {});
    void InviteToGroup(const GroupMemberRequest& r, Handler<GroupInvitation> ok, ErrorHandler err = {});
    void ListGroupInvitations(const GroupRequest& r, Handler<std::vector<GroupInvitation>> ok, ErrorHandler err = {});
    void AcceptGroupInvitation(const GroupRequest& r, Handler<Empty> ok, ErrorHandler err = {});
    void DeclineGroupInvitation(const GroupMemberRequest& r, Handler<Empty> ok, ErrorHandler err = {});
    void ListMemberships(Handler<std::vector<GroupInfo>> ok, ErrorHandler err = {});
    void ListMembershipOpportunities(Handler<Opportunities> ok, ErrorHandler err = {});
    void GetGroupObjects(const GroupRequest& r, Handler<std::vector<GroupObject>> ok, ErrorHandler err = {});
    void SetGroupObject(const SetGroupObjectRequest& r, Handler<GroupObjectVersion> ok, ErrorHandler err = {});

private:
    // Op: one of backend/api/Operations.h.
    template <class Op>
    void Send(const typename Op::Request& request, const std::string& ticket, Handler<typename Op::Result> ok,
              ErrorHandler err);
    template <class Op>
    void Call(const typename Op::Request& request, Handler<typename Op::Result> ok, ErrorHandler err);
    template <class Op>
    void SignIn(const typename Op::Request& request, Handler<SignInResult> ok, ErrorHandler err);

    std::unique_ptr<Transport> m_transport;
    std::string m_ticket;
    std::string m_accountId;
    std::deque<std::function<void()>> m_deferred;
    std::unique_ptr<CatalogueService> m_catalogue;
};

}  // namespace backend::client
