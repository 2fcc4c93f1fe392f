#include "backend/core/Dispatcher.h"

#include "backend/api/Json.h"
#include "backend/core/Service.h"

namespace backend {

using nlohmann::json;

struct Dispatcher::Entry {
    bool needsTicket = false;
    // The caller is filled when needsTicket.
    std::function<Result<json>(const json&, const Caller&, const CallContext&)> run;
};

namespace {

// The argument types of a two-argument lambda.
template <class F>
struct Arguments : Arguments<decltype(&F::operator())> {};
template <class C, class R, class A, class B>
struct Arguments<R (C::*)(A, B) const> {
    using First = std::decay_t<A>;
    using Second = std::decay_t<B>;
};

// Every number of the API is whole: a fraction, or a number too large for 64 bits (which the parser keeps as a
// fraction), is refused rather than rounded. Iterative, so deep nesting cannot exhaust the stack.
bool HasFraction(const json& root) {
    std::vector<const json*> pending{&root};
    while (!pending.empty()) {
        const json* value = pending.back();
        pending.pop_back();
        if (value->is_number_float()) {
            return true;
        }
        if (value->is_structured()) {
            for (const json& child : *value) {
                pending.push_back(&child);
            }
        }
    }
    return false;
}

template <class T>
Result<json> Encoded(const Result<T>& result) {
    if (!result) {
        return result.GetError();
    }
    return json(result.Value());
}

}  // namespace

Dispatcher::Dispatcher(Service& service) : m_service(service) {
    Service& s = m_service;
    // A public operation: fn(request, context).
    auto open = [&](const char* name, auto fn) {
        m_entries[name] = Entry{false, [fn](const json& body, const Caller&, const CallContext& context) {
                                    using Request = typename Arguments<decltype(fn)>::First;
                                    return Encoded(fn(body.get<Request>(), context));
                                }};
    };
    // A signed-in operation: fn(caller, request).
    auto signedIn = [&](const char* name, auto fn) {
        m_entries[name] = Entry{true, [fn](const json& body, const Caller& caller, const CallContext&) {
                                    using Request = typename Arguments<decltype(fn)>::Second;
                                    return Encoded(fn(caller, body.get<Request>()));
                                }};
    };

    open("RegisterWithEmail",
         [&s](const RegisterRequest& r, const CallContext& c) { return s.Accounts().Register(r, c.clientAddress); });
    open("SignInWithEmail", [&s](const EmailSignInRequest& r, const CallContext& c) {
        return s.Accounts().SignInWithEmail(r, c.clientAddress);
    });
    open("SignInWithDevice", [&s](const DeviceSignInRequest& r, const CallContext& c) {
        return s.Accounts().SignInWithDevice(r, c.clientAddress);
    });
    open("SignInWithSocial", [&s](const SocialSignInRequest& r, const CallContext& c) {
        return s.Accounts().SignInWithSocial(r, c.clientAddress);
    });
    open("SendRecoveryMail", [&s](const RecoveryMailRequest& r, const CallContext& c) {
        return s.Accounts().SendRecoveryMail(r, c.clientAddress);
    });
    open("ResetPassword",
         [&s](const ResetPasswordRequest& r, const CallContext&) { return s.Accounts().ResetPassword(r); });
    open("CheckSession",
         [&s](const SessionCheckRequest& r, const CallContext&) { return s.Accounts().CheckSession(r.ticket); });
    open("GetCatalogue",
         [&s](const Empty&, const CallContext&) { return Result<CatalogueListing>(s.Economy().GetCatalogue()); });
    open("GetTitleData", [&s](const TitleDataRequest& r, const CallContext&) { return s.Players().GetTitleData(r); });
    // Signing out needs the ticket itself, not only its player.
    m_entries["SignOut"] = Entry{true, [&s](const json&, const Caller&, const CallContext& c) {
                                     return Encoded(s.Accounts().SignOut(c.ticket));
                                 }};

    signedIn("LookupAccount", [&s](const Caller&, const LookupRequest& r) { return s.Accounts().Lookup(r); });
    signedIn("GetProfile", [&s](const Caller& c, const ProfileRequest& r) { return s.Accounts().GetProfile(c, r); });
    signedIn("SetDisplayName",
             [&s](const Caller& c, const DisplayNameRequest& r) { return s.Accounts().SetDisplayName(c, r); });
    signedIn("SetCountry", [&s](const Caller& c, const CountryRequest& r) { return s.Accounts().SetCountry(c, r); });
    signedIn("GetPlayerData",
             [&s](const Caller& c, const PlayerDataRequest& r) { return s.Players().GetPlayerData(c, r); });
    signedIn("UpdatePlayerData",
             [&s](const Caller& c, const UpdatePlayerDataRequest& r) { return s.Players().UpdatePlayerData(c, r); });
    signedIn("UpdateStatistics",
             [&s](const Caller& c, const UpdateStatisticsRequest& r) { return s.Players().UpdateStatistics(c, r); });
    signedIn("GetLeaderboard",
             [&s](const Caller&, const LeaderboardRequest& r) { return s.Players().GetLeaderboard(r); });
    signedIn("AddCurrency",
             [&s](const Caller& c, const CurrencyChangeRequest& r) { return s.Economy().AddCurrency(c, r); });
    signedIn("SubtractCurrency",
             [&s](const Caller& c, const CurrencyChangeRequest& r) { return s.Economy().SubtractCurrency(c, r); });
    signedIn("GetInventory", [&s](const Caller& c, const Empty&) { return s.Economy().GetInventory(c); });
    signedIn("Purchase", [&s](const Caller& c, const PurchaseRequest& r) { return s.Economy().Purchase(c, r); });
    signedIn("AddFriend", [&s](const Caller& c, const AddFriendRequest& r) { return s.Social().AddFriend(c, r); });
    signedIn("RemoveFriend", [&s](const Caller& c, const AccountRequest& r) { return s.Social().RemoveFriend(c, r); });
    signedIn("GetFriends", [&s](const Caller& c, const Empty&) { return s.Social().GetFriends(c); });
    signedIn("ReportPlayer", [&s](const Caller& c, const ReportRequest& r) { return s.Social().ReportPlayer(c, r); });
    signedIn("CreateGroup",
             [&s](const Caller& c, const CreateGroupRequest& r) { return s.Groups().CreateGroup(c, r); });
    signedIn("GetGroup", [&s](const Caller&, const FindGroupRequest& r) { return s.Groups().GetGroup(r); });
    signedIn("RenameGroup",
             [&s](const Caller& c, const RenameGroupRequest& r) { return s.Groups().RenameGroup(c, r); });
    signedIn("DeleteGroup", [&s](const Caller& c, const GroupRequest& r) { return s.Groups().DeleteGroup(c, r); });
    signedIn("ListGroupMembers", [&s](const Caller&, const GroupRequest& r) { return s.Groups().ListMembers(r); });
    signedIn("ChangeMemberRole",
             [&s](const Caller& c, const ChangeRoleRequest& r) { return s.Groups().ChangeMemberRole(c, r); });
    signedIn("RemoveGroupMember",
             [&s](const Caller& c, const GroupMemberRequest& r) { return s.Groups().RemoveMember(c, r); });
    signedIn("LeaveGroup", [&s](const Caller& c, const GroupRequest& r) { return s.Groups().LeaveGroup(c, r); });
    signedIn("ApplyToGroup", [&s](const Caller& c, const GroupRequest& r) { return s.Groups().ApplyToGroup(c, r); });
    signedIn("ListGroupApplications",
             [&s](const Caller& c, const GroupRequest& r) { return s.Groups().ListApplications(c, r); });
    signedIn("AcceptGroupApplication",
             [&s](const Caller& c, const GroupMemberRequest& r) { return s.Groups().AcceptApplication(c, r); });
    signedIn("DeclineGroupApplication",
             [&s](const Caller& c, const GroupMemberRequest& r) { return s.Groups().DeclineApplication(c, r); });
    signedIn("InviteToGroup",
             [&s](const Caller& c, const GroupMemberRequest& r) { return s.Groups().InviteToGroup(c, r); });
    signedIn("ListGroupInvitations",
             [&s](const Caller& c, const GroupRequest& r) { return s.Groups().ListInvitations(c, r); });
    signedIn("AcceptGroupInvitation",
             [&s](const Caller& c, const GroupRequest& r) { return s.Groups().AcceptInvitation(c, r); });
    signedIn("DeclineGroupInvitation",
             [&s](const Caller& c, const GroupMemberRequest& r) { return s.Groups().DeclineInvitation(c, r); });
    signedIn("ListMemberships", [&s](const Caller& c, const Empty&) { return s.Groups().ListMemberships(c); });
    signedIn("ListMembershipOpportunities",
             [&s](const Caller& c, const Empty&) { return s.Groups().ListOpportunities(c); });
    signedIn("GetGroupObjects", [&s](const Caller&, const GroupRequest& r) { return s.Groups().GetObjects(r); });
    signedIn("SetGroupObject",
             [&s](const Caller& c, const SetGroupObjectRequest& r) { return s.Groups().SetObject(c, r); });
}

Dispatcher::~Dispatcher() = default;

bool Dispatcher::Knows(std::string_view operation) const {
    return m_entries.find(operation) != m_entries.end();
}

std::vector<std::string> Dispatcher::Operations() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_entries) {
        names.push_back(name);
    }
    return names;
}

Result<std::string> Dispatcher::Call(std::string_view operation, std::string_view body,
                                     const CallContext& context) const {
    const auto it = m_entries.find(operation);
    if (it == m_entries.end()) {
        return Error::Make(ErrorCode::UnknownOperation,
                           "there is no operation " + std::string(operation.substr(0, kMaxNameLength)));
    }
    const json request = body.empty() ? json::object() : json::parse(body, nullptr, false);
    if (request.is_discarded()) {
        return Error::Make(ErrorCode::InvalidRequest, "the request body is not valid JSON");
    }
    if (!request.is_object()) {
        return Error::Make(ErrorCode::InvalidRequest, "the request body is not a JSON object");
    }
    if (HasFraction(request)) {
        return Error::Make(ErrorCode::InvalidRequest, "numbers in a request are whole and fit in 64 bits");
    }

    Caller caller;
    if (it->second.needsTicket) {
        if (context.ticket.empty()) {
            return Error::Make(ErrorCode::NotSignedIn, "this operation needs a session ticket");
        }
        Result<Caller> found = m_service.Accounts().Authenticate(context.ticket);
        if (!found) {
            return found.GetError();
        }
        caller = found.Value();
    }
    try {
        const Result<json> result = it->second.run(request, caller, context);
        if (!result) {
            return result.GetError();
        }
        return result.Value().dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const json::exception& e) {
        // Members of the wrong type.
        return Error::Make(ErrorCode::InvalidRequest,
                           std::string("the request does not fit the operation: ") + e.what());
    }
}

}  // namespace backend
