#include "backend/client/Gateway.h"

#include <sodium.h>
#include "backend/api/Json.h"
#include "backend/client/CatalogueService.h"
#include "backend/client/ReplyBatch.h"

namespace backend::client {

using nlohmann::json;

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
    DeliverBatch(deferred, [](std::function<void()>& fn) { fn(); },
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

template <class Res, class Req>
void Gateway::Call(const char* operation, const Req& request, Handler<Res> ok, ErrorHandler err) {
    m_transport->Send(operation, Body(json(request)), m_ticket, Decoder<Res>(std::move(ok), std::move(err)));
}

void Gateway::SignIn(const char* operation, std::string body, Handler<SignInResult> ok, ErrorHandler err) {
    Handler<SignInResult> keep = [this, ok = std::move(ok)](const SignInResult& result) {
        m_ticket = result.sessionTicket;
        m_accountId = result.accountId;
        if (ok) {
            ok(result);
        }
    };
    m_transport->Send(operation, std::move(body), "", Decoder<SignInResult>(std::move(keep), std::move(err)));
}

void Gateway::RegisterWithEmail(const RegisterRequest& r, Handler<SignInResult> ok, ErrorHandler err) {
    SignIn("RegisterWithEmail", Body(json(r)), std::move(ok), std::move(err));
}
void Gateway::SignInWithEmail(const EmailSignInRequest& r, Handler<SignInResult> ok, ErrorHandler err) {
    SignIn("SignInWithEmail", Body(json(r)), std::move(ok), std::move(err));
}
void Gateway::SignInWithDevice(const DeviceSignInRequest& r, Handler<SignInResult> ok, ErrorHandler err) {
    SignIn("SignInWithDevice", Body(json(r)), std::move(ok), std::move(err));
}
void Gateway::SignInWithSocial(const SocialSignInRequest& r, Handler<SignInResult> ok, ErrorHandler err) {
    SignIn("SignInWithSocial", Body(json(r)), std::move(ok), std::move(err));
}
void Gateway::SendRecoveryMail(const RecoveryMailRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("SendRecoveryMail", r, std::move(ok), std::move(err));
}
void Gateway::ResetPassword(const ResetPasswordRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("ResetPassword", r, std::move(ok), std::move(err));
}
void Gateway::SignOut(Handler<Empty> ok, ErrorHandler err) {
    Call("SignOut", Empty{}, std::move(ok), std::move(err));
    ForgetSession();
}
void Gateway::CheckSession(const SessionCheckRequest& r, Handler<SessionInfo> ok, ErrorHandler err) {
    Call("CheckSession", r, std::move(ok), std::move(err));
}
void Gateway::GetCatalogue(Handler<CatalogueListing> ok, ErrorHandler err) {
    Call("GetCatalogue", Empty{}, std::move(ok), std::move(err));
}
void Gateway::GetTitleData(const TitleDataRequest& r, Handler<TextMap> ok, ErrorHandler err) {
    Call("GetTitleData", r, std::move(ok), std::move(err));
}
void Gateway::LookupAccount(const LookupRequest& r, Handler<AccountInfo> ok, ErrorHandler err) {
    Call("LookupAccount", r, std::move(ok), std::move(err));
}
void Gateway::GetProfile(const ProfileRequest& r, Handler<Profile> ok, ErrorHandler err) {
    Call("GetProfile", r, std::move(ok), std::move(err));
}
void Gateway::SetDisplayName(const DisplayNameRequest& r, Handler<DisplayNameRequest> ok, ErrorHandler err) {
    Call("SetDisplayName", r, std::move(ok), std::move(err));
}
void Gateway::SetCountry(const CountryRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("SetCountry", r, std::move(ok), std::move(err));
}
void Gateway::GetPlayerData(const PlayerDataRequest& r, Handler<TextMap> ok, ErrorHandler err) {
    Call("GetPlayerData", r, std::move(ok), std::move(err));
}
void Gateway::UpdatePlayerData(const UpdatePlayerDataRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("UpdatePlayerData", r, std::move(ok), std::move(err));
}
void Gateway::UpdateStatistics(const UpdateStatisticsRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("UpdateStatistics", r, std::move(ok), std::move(err));
}
void Gateway::GetLeaderboard(const LeaderboardRequest& r, Handler<std::vector<LeaderboardEntry>> ok, ErrorHandler err) {
    Call("GetLeaderboard", r, std::move(ok), std::move(err));
}
void Gateway::AddCurrency(const CurrencyChangeRequest& r, Handler<CurrencyBalance> ok, ErrorHandler err) {
    Call("AddCurrency", r, std::move(ok), std::move(err));
}
void Gateway::SubtractCurrency(const CurrencyChangeRequest& r, Handler<CurrencyBalance> ok, ErrorHandler err) {
    Call("SubtractCurrency", r, std::move(ok), std::move(err));
}
void Gateway::GetInventory(Handler<InventoryResult> ok, ErrorHandler err) {
    Call("GetInventory", Empty{}, std::move(ok), std::move(err));
}
void Gateway::Purchase(const PurchaseRequest& r, Handler<PurchaseResult> ok, ErrorHandler err) {
    Call("Purchase", r, std::move(ok), std::move(err));
}
void Gateway::AddFriend(const AddFriendRequest& r, Handler<AccountInfo> ok, ErrorHandler err) {
    Call("AddFriend", r, std::move(ok), std::move(err));
}
void Gateway::RemoveFriend(const AccountRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("RemoveFriend", r, std::move(ok), std::move(err));
}
void Gateway::GetFriends(Handler<std::vector<FriendInfo>> ok, ErrorHandler err) {
    Call("GetFriends", Empty{}, std::move(ok), std::move(err));
}
void Gateway::ReportPlayer(const ReportRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("ReportPlayer", r, std::move(ok), std::move(err));
}
void Gateway::CreateGroup(const CreateGroupRequest& r, Handler<GroupInfo> ok, ErrorHandler err) {
    Call("CreateGroup", r, std::move(ok), std::move(err));
}
void Gateway::GetGroup(const FindGroupRequest& r, Handler<GroupInfo> ok, ErrorHandler err) {
    Call("GetGroup", r, std::move(ok), std::move(err));
}
void Gateway::RenameGroup(const RenameGroupRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("RenameGroup", r, std::move(ok), std::move(err));
}
void Gateway::DeleteGroup(const GroupRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("DeleteGroup", r, std::move(ok), std::move(err));
}
void Gateway::ListGroupMembers(const GroupRequest& r, Handler<std::vector<RoleBlock>> ok, ErrorHandler err) {
    Call("ListGroupMembers", r, std::move(ok), std::move(err));
}
void Gateway::ChangeMemberRole(const ChangeRoleRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("ChangeMemberRole", r, std::move(ok), std::move(err));
}
void Gateway::RemoveGroupMember(const GroupMemberRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("RemoveGroupMember", r, std::move(ok), std::move(err));
}
void Gateway::LeaveGroup(const GroupRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("LeaveGroup", r, std::move(ok), std::move(err));
}
void Gateway::ApplyToGroup(const GroupRequest& r, Handler<GroupApplication> ok, ErrorHandler err) {
    Call("ApplyToGroup", r, std::move(ok), std::move(err));
}
void Gateway::ListGroupApplications(const GroupRequest& r, Handler<std::vector<GroupApplication>> ok,
                                    ErrorHandler err) {
    Call("ListGroupApplications", r, std::move(ok), std::move(err));
}
void Gateway::AcceptGroupApplication(const GroupMemberRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("AcceptGroupApplication", r, std::move(ok), std::move(err));
}
void Gateway::DeclineGroupApplication(const GroupMemberRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("DeclineGroupApplication", r, std::move(ok), std::move(err));
}
void Gateway::InviteToGroup(const GroupMemberRequest& r, Handler<GroupInvitation> ok, ErrorHandler err) {
    Call("InviteToGroup", r, std::move(ok), std::move(err));
}
void Gateway::ListGroupInvitations(const GroupRequest& r, Handler<std::vector<GroupInvitation>> ok, ErrorHandler err) {
    Call("ListGroupInvitations", r, std::move(ok), std::move(err));
}
void Gateway::AcceptGroupInvitation(const GroupRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("AcceptGroupInvitation", r, std::move(ok), std::move(err));
}
void Gateway::DeclineGroupInvitation(const GroupMemberRequest& r, Handler<Empty> ok, ErrorHandler err) {
    Call("DeclineGroupInvitation", r, std::move(ok), std::move(err));
}
void Gateway::ListMemberships(Handler<std::vector<GroupInfo>> ok, ErrorHandler err) {
    Call("ListMemberships", Empty{}, std::move(ok), std::move(err));
}
void Gateway::ListMembershipOpportunities(Handler<Opportunities> ok, ErrorHandler err) {
    Call("ListMembershipOpportunities", Empty{}, std::move(ok), std::move(err));
}
void Gateway::GetGroupObjects(const GroupRequest& r, Handler<std::vector<GroupObject>> ok, ErrorHandler err) {
    Call("GetGroupObjects", r, std::move(ok), std::move(err));
}
void Gateway::SetGroupObject(const SetGroupObjectRequest& r, Handler<GroupObjectVersion> ok, ErrorHandler err) {
    Call("SetGroupObject", r, std::move(ok), std::move(err));
}

}  // namespace backend::client
