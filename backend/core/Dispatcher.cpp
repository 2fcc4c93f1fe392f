/*
 * Turns an operation's name and JSON text into a typed service call, and the result back into JSON
 * text. The constructor fills a table from each name to its access rule and handler; afterwards
 * the table is only read. Admit finds the entry and, for a signed-in operation, exchanges the
 * ticket for an account id. Run parses the body, calls the handler as that account and writes out
 * the answer, and Call does both in turn. Refusals travel as Result values, while a body that does
 * not fit its request type throws inside the handler and is turned into an error in Run.
 */
#include "backend/core/Dispatcher.h"

#include <functional>
#include <stdexcept>
#include <type_traits>

#include "backend/api/Json.h"
#include "backend/api/Operations.h"
#include "backend/core/Service.h"

namespace backend {

using nlohmann::json;
namespace op = operations;

// One row of the table. The handler speaks JSON on both sides, so operations with different
// request and result types can share one map.
struct DispatchEntry {
    op::Access access = op::Access::Public;
    // The caller is filled for the signed-in operations.
    std::function<Result<json>(const json&, const Caller&, const CallContext&)> run;
};

namespace {

// Every number of the API is whole: a fraction, or a number too large for 64 bits (which the parser keeps as a
// fraction), is refused rather than rounded. Iterative, so deep nesting cannot exhaust the stack.
bool HasFraction(const json& root) {
    // Holds pointers into root rather than copies, so root must stay unchanged during the walk.
    std::vector<const json*> pending{&root};
    while (!pending.empty()) {
        const json* value = pending.back();
        pending.pop_back();
        // This goes by how the number was written, not by its value: 5 passes, but 5.0 and 5e0 are
        // refused because the parser stores them as floating point.
        if (value->is_number_float()) {
            return true;
        }
        // Arrays and objects both count as structured; iterating an object yields its values, not
        // its keys.
        if (value->is_structured()) {
            for (const json& child : *value) {
                pending.push_back(&child);
            }
        }
    }
    return false;
}

// The name comes from the caller and may be of any length, so only its first kMaxNameLength
// characters are echoed back.
Error Unknown(std::string_view operation) {
    return Error::Make(ErrorCode::UnknownOperation,
                       "there is no operation " + std::string(operation.substr(0, Dispatcher::kMaxNameLength)));
}

}  // namespace

Dispatcher::Dispatcher(Service& service) : m_service(service) {
    // The handlers keep a reference to the service itself, not to this local name, so they stay
    // valid after the constructor returns. The service must outlive the dispatcher.
    Service& s = m_service;
    // A public operation is fn(request, context); a signed-in one fn(caller, request), or
    // fn(caller, request, context) when it needs more than its player. The types come from the operation, so a
    // handler of the wrong request or result does not compile.
    auto serve = [this]<class Op, class Fn>(Op, Fn fn) {
        // fn is captured by value because the entry outlives this call of serve.
        DispatchEntry entry{
            Op::kAccess, [fn](const json& body, const Caller& caller, const CallContext& context) -> Result<json> {
                using Request = typename Op::Request;
                // The inner lambda runs at once; it lets the three call forms be chosen at compile
                // time while the error and JSON handling below is written once. get throws a json
                // exception when the body does not fit Request, which Run catches.
                const Result<typename Op::Result> result = [&] {
                    if constexpr (Op::kAccess == op::Access::Public) {
                        return fn(body.get<Request>(), context);
                    } else if constexpr (std::is_invocable_v<Fn, const Caller&, const Request&, const CallContext&>) {
                        // Chosen when the handler accepts a third argument. SignOut's does and
                        // gets the context; LookupAccount's takes two and falls to the last form.
                        return fn(caller, body.get<Request>(), context);
                    } else {
                        return fn(caller, body.get<Request>());
                    }
                }();
                if (!result) {
                    return result.GetError();
                }
                return json(result.Value());
            }};
        // emplace keeps an existing entry and reports false, so serving one name twice stops
        // construction instead of silently dropping the second handler.
        if (!m_entries.emplace(std::string(Op::kName), std::move(entry)).second) {
            throw std::logic_error("the operation " + std::string(Op::kName) + " is served twice");
        }
    };

    // The sign-in and recovery mail operations take the client address from the context, not from
    // the request body, so a request cannot state its own.
    serve(op::RegisterWithEmail{},
          [&s](const RegisterRequest& r, const CallContext& c) { return s.Accounts().Register(r, c.clientAddress); });
    serve(op::SignInWithEmail{}, [&s](const EmailSignInRequest& r, const CallContext& c) {
        return s.Accounts().SignInWithEmail(r, c.clientAddress);
    });
    serve(op::SignInWithDevice{}, [&s](const DeviceSignInRequest& r, const CallContext& c) {
        return s.Accounts().SignInWithDevice(r, c.clientAddress);
    });
    serve(op::SignInWithSocial{}, [&s](const SocialSignInRequest& r, const CallContext& c) {
        return s.Accounts().SignInWithSocial(r, c.clientAddress);
    });
    serve(op::SendRecoveryMail{}, [&s](const RecoveryMailRequest& r, const CallContext& c) {
        return s.Accounts().SendRecoveryMail(r, c.clientAddress);
    });
    serve(op::ResetPassword{},
          [&s](const ResetPasswordRequest& r, const CallContext&) { return s.Accounts().ResetPassword(r); });
    serve(op::CheckSession{},
          [&s](const SessionCheckRequest& r, const CallContext&) { return s.Accounts().CheckSession(r.ticket); });
    // The listing is wrapped by hand because serve expects a Result from each handler.
    serve(op::GetCatalogue{},
          [&s](const Empty&, const CallContext&) { return Result<CatalogueListing>(s.Economy().GetCatalogue()); });
    serve(op::GetTitleData{},
          [&s](const TitleDataRequest& r, const CallContext&) { return s.Players().GetTitleData(r); });
    // Signing out needs the ticket itself, not only its player.
    serve(op::SignOut{},
          [&s](const Caller&, const Empty&, const CallContext& c) { return s.Accounts().SignOut(c.ticket); });

    // An unnamed Caller means that a valid ticket is required but the handler does not look at who
    // is asking. The leaderboard and several group reads below do the same.
    serve(op::LookupAccount{}, [&s](const Caller&, const LookupRequest& r) { return s.Accounts().Lookup(r); });
    serve(op::GetProfile{}, [&s](const Caller& c, const ProfileRequest& r) { return s.Accounts().GetProfile(c, r); });
    serve(op::SetDisplayName{},
          [&s](const Caller& c, const DisplayNameRequest& r) { return s.Accounts().SetDisplayName(c, r); });
    serve(op::SetCountry{}, [&s](const Caller& c, const CountryRequest& r) { return s.Accounts().SetCountry(c, r); });
    serve(op::GetPlayerData{},
          [&s](const Caller& c, const PlayerDataRequest& r) { return s.Players().GetPlayerData(c, r); });
    serve(op::UpdatePlayerData{},
          [&s](const Caller& c, const UpdatePlayerDataRequest& r) { return s.Players().UpdatePlayerData(c, r); });
    serve(op::UpdateStatistics{},
          [&s](const Caller& c, const UpdateStatisticsRequest& r) { return s.Players().UpdateStatistics(c, r); });
    serve(op::GetLeaderboard{},
          [&s](const Caller&, const LeaderboardRequest& r) { return s.Players().GetLeaderboard(r); });
    serve(op::AddCurrency{},
          [&s](const Caller& c, const CurrencyChangeRequest& r) { return s.Economy().AddCurrency(c, r); });
    serve(op::SubtractCurrency{},
          [&s](const Caller& c, const CurrencyChangeRequest& r) { return s.Economy().SubtractCurrency(c, r); });
    serve(op::GetInventory{}, [&s](const Caller& c, const Empty&) { return s.Economy().GetInventory(c); });
    serve(op::Purchase{}, [&s](const Caller& c, const PurchaseRequest& r) { return s.Economy().Purchase(c, r); });
    serve(op::StartAdView{}, [&s](const Caller& c, const Empty&) { return s.Economy().StartAdView(c); });
    serve(op::ClaimAdView{}, [&s](const Caller& c, const AdViewRequest& r) { return s.Economy().ClaimAdView(c, r); });
    serve(op::AddFriend{}, [&s](const Caller& c, const AddFriendRequest& r) { return s.Social().AddFriend(c, r); });
    serve(op::RemoveFriend{}, [&s](const Caller& c, const AccountRequest& r) { return s.Social().RemoveFriend(c, r); });
    serve(op::GetFriends{}, [&s](const Caller& c, const Empty&) { return s.Social().GetFriends(c); });
    serve(op::ReportPlayer{}, [&s](const Caller& c, const ReportRequest& r) { return s.Social().ReportPlayer(c, r); });
    serve(op::CreateGroup{},
          [&s](const Caller& c, const CreateGroupRequest& r) { return s.Groups().CreateGroup(c, r); });
    serve(op::GetGroup{}, [&s](const Caller&, const FindGroupRequest& r) { return s.Groups().GetGroup(r); });
    serve(op::RenameGroup{},
          [&s](const Caller& c, const RenameGroupRequest& r) { return s.Groups().RenameGroup(c, r); });
    serve(op::DeleteGroup{}, [&s](const Caller& c, const GroupRequest& r) { return s.Groups().DeleteGroup(c, r); });
    serve(op::ListGroupMembers{}, [&s](const Caller&, const GroupRequest& r) { return s.Groups().ListMembers(r); });
    serve(op::ChangeMemberRole{},
          [&s](const Caller& c, const ChangeRoleRequest& r) { return s.Groups().ChangeMemberRole(c, r); });
    serve(op::RemoveGroupMember{},
          [&s](const Caller& c, const GroupMemberRequest& r) { return s.Groups().RemoveMember(c, r); });
    serve(op::LeaveGroup{}, [&s](const Caller& c, const GroupRequest& r) { return s.Groups().LeaveGroup(c, r); });
    serve(op::ApplyToGroup{}, [&s](const Caller& c, const GroupRequest& r) { return s.Groups().ApplyToGroup(c, r); });
    serve(op::ListGroupApplications{},
          [&s](const Caller& c, const GroupRequest& r) { return s.Groups().ListApplications(c, r); });
    serve(op::AcceptGroupApplication{},
          [&s](const Caller& c, const GroupMemberRequest& r) { return s.Groups().AcceptApplication(c, r); });
    serve(op::DeclineGroupApplication{},
          [&s](const Caller& c, const GroupMemberRequest& r) { return s.Groups().DeclineApplication(c, r); });
    serve(op::InviteToGroup{},
          [&s](const Caller& c, const GroupMemberRequest& r) { return s.Groups().InviteToGroup(c, r); });
    serve(op::ListGroupInvitations{},
          [&s](const Caller& c, const GroupRequest& r) { return s.Groups().ListInvitations(c, r); });
    serve(op::AcceptGroupInvitation{},
          [&s](const Caller& c, const GroupRequest& r) { return s.Groups().AcceptInvitation(c, r); });
    serve(op::DeclineGroupInvitation{},
          [&s](const Caller& c, const GroupMemberRequest& r) { return s.Groups().DeclineInvitation(c, r); });
    serve(op::ListMemberships{}, [&s](const Caller& c, const Empty&) { return s.Groups().ListMemberships(c); });
    serve(op::ListMembershipOpportunities{},
          [&s](const Caller& c, const Empty&) { return s.Groups().ListOpportunities(c); });
    serve(op::GetGroupObjects{}, [&s](const Caller&, const GroupRequest& r) { return s.Groups().GetObjects(r); });
    serve(op::SetGroupObject{},
          [&s](const Caller& c, const SetGroupObjectRequest& r) { return s.Groups().SetObject(c, r); });

    // The compiler cannot notice an operation that is listed but never served. This check makes it
    // fail at start-up instead of at the first call, so a new operation needs both its listing and
    // a serve line.
    for (const op::Listed& listed : op::kAll) {
        if (!Knows(listed.name)) {
            throw std::logic_error("the operation " + std::string(listed.name) + " has no entry");
        }
    }
}

// Defined here because DispatchEntry is complete only in this source file, and destroying the
// table needs the complete type.
Dispatcher::~Dispatcher() = default;

bool Dispatcher::Knows(std::string_view operation) const {
    return m_entries.find(operation) != m_entries.end();
}

// False for an unknown name as well as for a public operation, so it does not prove that the
// operation exists; Knows or Admit tells that.
bool Dispatcher::NeedsTicket(std::string_view operation) const {
    const auto it = m_entries.find(operation);
    return it != m_entries.end() && it->second.access == op::Access::SignedIn;
}

std::vector<std::string> Dispatcher::Operations() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_entries) {
        names.push_back(name);
    }
    return names;
}

// Needs no body, so a call can be refused before any of its JSON is parsed. The Admission points
// at the entry in this dispatcher's table and must not outlive it.
Result<Admission> Dispatcher::Admit(std::string_view operation, const CallContext& context) const {
    const auto it = m_entries.find(operation);
    if (it == m_entries.end()) {
        return Unknown(operation);
    }
    // A ticket sent along with a public operation is not looked at, so even an expired one does
    // not hinder signing in again. The account id stays empty.
    if (it->second.access == op::Access::Public) {
        return Admission(&it->second, "");
    }
    // A missing ticket is refused here without asking the account service.
    if (context.ticket.empty()) {
        return Error::Make(ErrorCode::NotSignedIn, "this operation needs a session ticket");
    }
    // Authenticate's own error is passed on unchanged, so the caller can tell a banned account
    // from a ticket that is no longer valid.
    Result<Caller> found = m_service.Accounts().Authenticate(context.ticket);
    if (!found) {
        return found.GetError();
    }
    // Moves the id out of found, which must not be read after this.
    return Admission(&it->second, std::move(found).Value().accountId);
}

Result<std::string> Dispatcher::Run(const Admission& admission, std::string_view body,
                                    const CallContext& context) const {
    // An empty body counts as {}, so operations without parameters can be called with no body. The
    // last argument makes the parser return a discarded value on bad syntax instead of throwing.
    const json request = body.empty() ? json::object() : json::parse(body, nullptr, false);
    if (request.is_discarded()) {
        return Error::Make(ErrorCode::InvalidRequest, "the request body is not valid JSON");
    }
    // Valid JSON such as [] or null ends here, so handlers see only objects.
    if (!request.is_object()) {
        return Error::Make(ErrorCode::InvalidRequest, "the request body is not a JSON object");
    }
    // Must come before the handler runs, since converting to an integer member would quietly cut
    // 2.7 down to 2.
    if (HasFraction(request)) {
        return Error::Make(ErrorCode::InvalidRequest, "numbers in a request are whole and fit in 64 bits");
    }
    // Only JSON exceptions are turned into an error here; anything else a handler throws passes on
    // to the caller of Run.
    try {
        // The player comes from the admission, never from the body. For a public operation the id
        // is empty, and its handler is not given the caller.
        const Result<json> result = admission.m_entry->run(request, Caller{admission.AccountId()}, context);
        if (!result) {
            return result.GetError();
        }
        // Compact output with UTF-8 left as it is. With replace, invalid bytes in stored text
        // become the replacement character; the default handler would throw, and a finished call
        // would be answered as a bad request.
        return result.Value().dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const json::exception& e) {
        // Members of the wrong type.
        return Error::Make(ErrorCode::InvalidRequest,
                           std::string("the request does not fit the operation: ") + e.what());
    }
}

// Both steps must get the same context: Admit checks its ticket, and a handler such as SignOut's
// reads that ticket again during Run.
Result<std::string> Dispatcher::Call(std::string_view operation, std::string_view body,
                                     const CallContext& context) const {
    const Result<Admission> admission = Admit(operation, context);
    if (!admission) {
        return admission.GetError();
    }
    return Run(admission.Value(), body, context);
}

}  // namespace backend
