#include "backend/client/Gateway.h"

#include <sodium.h>
#include "backend/api/Json.h"
#include "backend/api/Operations.h"
#include "backend/client/CatalogueService.h"
#include "backend/client/ReplyBatch.h"

namespace backend::client {

using nlohmann::json;
namespace op = operations;

namespace {

std::string Body(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

template <class Res>
ReplyHandler Decoder(Handler<Res> ok, ErrorHandler err) {
    return [ok = std::move(ok), err = std::move(err)](const RawReply& reply) {
        if (!reply.ok) {
            if (err) {
                err(reply.error);
            }
            return;
        }
        Res value;
        try {
            value = json::parse(reply.body).get<Res>();
        } catch (const json::exception& e) {
            if (err) {
                err(Error::Make(ErrorCode::ServiceUnavailable, std::string("unreadable answer: ") + e.what()));
            }
            return;
        }
        if (ok) {
            ok(value);
        }
    };
}

}  // namespace

Gateway::Gateway(std::unique_ptr<Transport> transport) : m_transport(std::move(transport)) {}

// The transport goes with the gateway, so no handler runs after this.
Gateway::~Gateway() = default;

void Gateway::Poll() {
    std::deque<std::function<void()>> deferred;
    deferred.swap(m_deferred);
    DeliverBatch(
        deferred, [](std::function<void()>& fn) { fn(); },
        [this](std::deque<std::function<void()>>& rest) { Requeue(m_deferred, rest); });
    m_transport->Poll();
}

std::size_t Gateway::Pending() const {
    return m_transport->Pending() + m_deferred.size();
}

void Gateway::ForgetSession() {
    m_ticket.clear();
    m_accountId.clear();
}

DeviceCredential Gateway::NewDeviceCredential() {
    auto hex = [](std::size_t bytes) {
        std::vector<unsigned char> raw(bytes);
        randombytes_buf(raw.data(), raw.size());
        std::string text(bytes * 2 + 1, '\0');
        sodium_bin2hex(text.data(), text.size(), raw.data(), raw.size());
        text.pop_back();
        return text;
    };
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium failed to start");
    }
    return {hex(16), hex(32)};
}

CatalogueService& Gateway::Catalogue() {
    if (!m_catalogue) {
        m_catalogue = std::make_unique<CatalogueService>(*this);
    }
    return *m_catalogue;
}

void Gateway::Defer(std::function<void()> fn) {
    m_deferred.push_back(std::move(fn));
}

template <class Op>
void Gateway::Send(const typename Op::Request& request, const std::string& ticket, Handler<typename Op::Result> ok,
                   ErrorHandler err) {
    m_transport->Send(std::string(Op::kName), Body(json(request)), ticket,
                      Decoder<typename Op::Result>(std::move(ok), std::move(err)));
}

template <class Op>
void Gateway::Call(const typename Op::Request& request, Handler<typename Op::Result> ok, ErrorHandler err) {
    Send<Op>(request, m_ticket, std::move(ok), std::move(err));
}

template <class Op>
void Gateway::SignIn(const typename Op::Request& request, Handler<SignInResult> ok, ErrorHandler err) {
    Handler<SignInResult> keep = [this, ok = std::move(ok)](const SignInResult& result) {
        m_ticket = result.sessionTicket;
        m_accountId = result.accountId;
        if (ok) {
            ok(result);
        }
    };
    // A sign-in goes out without the session it may replace.
    Send<Op>(request, "", std::move(keep), std::move(err));
}

void Gateway::RegisterWithEmail(const RegisterRequest& r, Handler<SignInResult> ok, ErrorHandler err) {
    SignIn<op::RegisterWithEmail>(r, std::move(ok), std::move(err));
}
void Gateway::SignInWithEmail(const EmailSignInRequest& r, Handler<SignInResult> ok, ErrorHandler err) {
    SignIn<op::SignInWithEmail>(r, std::move(ok), std::move(err));
}
void Gateway::SignInWithDevice(const DeviceSignInRequest& r, Handler<SignInResult> ok, ErrorHandler err) {
    SignIn<op::SignInWithDevice>(r, std::move(ok), std::move(err));
}
void Gateway::SignInWithSocial(const SocialSignInRequest& r, Handler<SignInResult> ok, ErrorHandler err) {
    SignIn<op::SignInWithSocial>(r, std::move(ok), std::move(err));
}
void Gateway::SendRecoveryMail(const RecoveryMailRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::SendRecoveryMail>(r, std::move(ok), std::move(err));
}
void Gateway::ResetPassword(const ResetPasswordRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::ResetPassword>(r, std::move(ok), std::move(err));
}
void Gateway::SignOut(Handler<Empty> ok, ErrorHandler err) {
    Call<op::SignOut>(Empty{}, std::move(ok), std::move(err));
    ForgetSession();
}
void Gateway::CheckSession(const SessionCheckRequest& r, Handler<SessionInfo> ok, ErrorHandler err) {
    Call<op::CheckSession>(r, std::move(ok), std::move(err));
}
void Gateway::GetCatalogue(Handler<CatalogueListing> ok, ErrorHandler err) {
    Call<op::GetCatalogue>(Empty{}, std::move(ok), std::move(err));
}
void Gateway::GetTitleData(const TitleDataRequest& r, Handler<TextMap> ok, ErrorHandler err) {
    Call<op::GetTitleData>(r, std::move(ok), std::move(err));
}
void Gateway::LookupAccount(const LookupRequest& r, Handler<AccountInfo> ok, ErrorHandler err) {
    Call<op::LookupAccount>(r, std::move(ok), std::move(err));
}
void Gateway::GetProfile(const ProfileRequest& r, Handler<Profile> ok, ErrorHandler err) {
    Call<op::GetProfile>(r, std::move(ok), std::move(err));
}
void Gateway::SetDisplayName(const DisplayNameRequest& r, Handler<DisplayNameRequest> ok, ErrorHandler err) {
    Call<op::SetDisplayName>(r, std::move(ok), std::move(err));
}
void Gateway::SetCountry(const CountryRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::SetCountry>(r, std::move(ok), std::move(err));
}
void Gateway::GetPlayerData(const PlayerDataRequest& r, Handler<TextMap> ok, ErrorHandler err) {
    Call<op::GetPlayerData>(r, std::move(ok), std::move(err));
}
void Gateway::UpdatePlayerData(const UpdatePlayerDataRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::UpdatePlayerData>(r, std::move(ok), std::move(err));
}
void Gateway::UpdateStatistics(const UpdateStatisticsRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::UpdateStatistics>(r, std::move(ok), std::move(err));
}
void Gateway::GetLeaderboard(const LeaderboardRequest& r, Handler<std::vector<LeaderboardEntry>> ok, ErrorHandler err) {
    Call<op::GetLeaderboard>(r, std::move(ok), std::move(err));
}
void Gateway::AddCurrency(const CurrencyChangeRequest& r, Handler<CurrencyBalance> ok, ErrorHandler err) {
    Call<op::AddCurrency>(r, std::move(ok), std::move(err));
}
void Gateway::SubtractCurrency(const CurrencyChangeRequest& r, Handler<CurrencyBalance> ok, ErrorHandler err) {
    Call<op::SubtractCurrency>(r, std::move(ok), std::move(err));
}
void Gateway::GetInventory(Handler<InventoryResult> ok, ErrorHandler err) {
    Call<op::GetInventory>(Empty{}, std::move(ok), std::move(err));
}
void Gateway::Purchase(const PurchaseRequest& r, Handler<PurchaseResult> ok, ErrorHandler err) {
    Call<op::Purchase>(r, std::move(ok), std::move(err));
}

void Gateway::StartAdView(Handler<AdView> ok, ErrorHandler err) {
    Call<op::StartAdView>(Empty{}, std::move(ok), std::move(err));
}

void Gateway::ClaimAdView(const AdViewRequest& r, Handler<CurrencyBalance> ok, ErrorHandler err) {
    Call<op::ClaimAdView>(r, std::move(ok), std::move(err));
}
void Gateway::AddFriend(const AddFriendRequest& r, Handler<AccountInfo> ok, ErrorHandler err) {
    Call<op::AddFriend>(r, std::move(ok), std::move(err));
}
void Gateway::RemoveFriend(const AccountRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::RemoveFriend>(r, std::move(ok), std::move(err));
}
void Gateway::GetFriends(Handler<std::vector<FriendInfo>> ok, ErrorHandler err) {
    Call<op::GetFriends>(Empty{}, std::move(ok), std::move(err));
}
void Gateway::ReportPlayer(const ReportRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::ReportPlayer>(r, std::move(ok), std::move(err));
}
void Gateway::CreateGroup(const CreateGroupRequest& r, Handler<GroupInfo> ok, ErrorHandler err) {
    Call<op::CreateGroup>(r, std::move(ok), std::move(err));
}
void Gateway::GetGroup(const FindGroupRequest& r, Handler<GroupInfo> ok, ErrorHandler err) {
    Call<op::GetGroup>(r, std::move(ok), std::move(err));
}
void Gateway::RenameGroup(const RenameGroupRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::RenameGroup>(r, std::move(ok), std::move(err));
}
void Gateway::DeleteGroup(const GroupRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::DeleteGroup>(r, std::move(ok), std::move(err));
}
void Gateway::ListGroupMembers(const GroupRequest& r, Handler<std::vector<RoleBlock>> ok, ErrorHandler err) {
    Call<op::ListGroupMembers>(r, std::move(ok), std::move(err));
}
void Gateway::ChangeMemberRole(const ChangeRoleRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::ChangeMemberRole>(r, std::move(ok), std::move(err));
}
void Gateway::RemoveGroupMember(const GroupMemberRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::RemoveGroupMember>(r, std::move(ok), std::move(err));
}
void Gateway::LeaveGroup(const GroupRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::LeaveGroup>(r, std::move(ok), std::move(err));
}
void Gateway::ApplyToGroup(const GroupRequest& r, Handler<GroupApplication> ok, ErrorHandler err) {
    Call<op::ApplyToGroup>(r, std::move(ok), std::move(err));
}
void Gateway::ListGroupApplications(const GroupRequest& r, Handler<std::vector<GroupApplication>> ok,
                                    ErrorHandler err) {
    Call<op::ListGroupApplications>(r, std::move(ok), std::move(err));
}
void Gateway::AcceptGroupApplication(const GroupMemberRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::AcceptGroupApplication>(r, std::move(ok), std::move(err));
}
void Gateway::DeclineGroupApplication(const GroupMemberRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::DeclineGroupApplication>(r, std::move(ok), std::move(err));
}
void Gateway::InviteToGroup(const GroupMemberRequest& r, Handler<GroupInvitation> ok, ErrorHandler err) {
    Call<op::InviteToGroup>(r, std::move(ok), std::move(err));
}
void Gateway::ListGroupInvitations(const GroupRequest& r, Handler<std::vector<GroupInvitation>> ok, ErrorHandler err) {
    Call<op::ListGroupInvitations>(r, std::move(ok), std::move(err));
}
void Gateway::AcceptGroupInvitation(const GroupRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::AcceptGroupInvitation>(r, std::move(ok), std::move(err));
}
void Gateway::DeclineGroupInvitation(const GroupMemberRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call<op::DeclineGroupInvitation>(r, std::move(ok), std::move(err));
}
void Gateway::ListMemberships(Handler<std::vector<GroupInfo>> ok, ErrorHandler err) {
    Call<op::ListMemberships>(Empty{}, std::move(ok), std::move(err));
}
void Gateway::ListMembershipOpportunities(Handler<Opportunities> ok, ErrorHandler err) {
    Call<op::ListMembershipOpportunities>(Empty{}, std::move(ok), std::move(err));
}
void Gateway::GetGroupObjects(const GroupRequest& r, Handler<std::vector<GroupObject>> ok, ErrorHandler err) {
    Call<op::GetGroupObjects>(r, std::move(ok), std::move(err));
}
void Gateway::SetGroupObject(const SetGroupObjectRequest& r, Handler<GroupObjectVersion> ok, ErrorHandler err) {
    Call<op::SetGroupObject>(r, std::move(ok), std::move(err));
}

}  // namespace backend::client
