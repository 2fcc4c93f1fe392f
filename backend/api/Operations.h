/*
 * Turns one table of operations into a type for each row, carrying its request and result records,
 * its name and its access level, and into the list kAll for code that walks the operations at run
 * time. Code that is handed a row's type can read the records from it, so sender and server agree
 * on them at compile time. A new operation is one more row, and both expansions pick it up.
 * Nothing here enforces access; the table only states the level for other code to act on.
 */
#pragma once
// The back end's operations, written once: the client gateway sends them and the dispatcher serves them by these
// types, so a misspelt name does not compile and an operation without a server entry fails at the dispatcher's
// construction. Each one names its request record, its result record and whether it needs a signed-in player.
#include <array>
#include <string_view>
#include <vector>

#include "backend/api/Result.h"
#include "backend/api/Types.h"

namespace backend::operations {

// Public rows are what a caller can use before holding a session: registering, signing in,
// password recovery, checking a ticket, the catalogue and title data. The macro below pastes a
// row's word after Access::, so any word other than these two fails to compile.
enum class Access { Public, SignedIn };

// X(name, access, request record, result record)
#define FIRETEAM_BACKEND_OPERATIONS(X)                                              \
    X(RegisterWithEmail, Public, RegisterRequest, SignInResult)                     \
    X(SignInWithEmail, Public, EmailSignInRequest, SignInResult)                    \
    X(SignInWithDevice, Public, DeviceSignInRequest, SignInResult)                  \
    X(SignInWithSocial, Public, SocialSignInRequest, SignInResult)                  \
    X(SendRecoveryMail, Public, RecoveryMailRequest, Empty)                         \
    X(ResetPassword, Public, ResetPasswordRequest, Empty)                           \
    X(CheckSession, Public, SessionCheckRequest, SessionInfo)                       \
    X(GetCatalogue, Public, Empty, CatalogueListing)                                \
    X(GetTitleData, Public, TitleDataRequest, TextMap)                              \
    X(SignOut, SignedIn, Empty, Empty)                                              \
    X(LookupAccount, SignedIn, LookupRequest, AccountInfo)                          \
    X(GetProfile, SignedIn, ProfileRequest, Profile)                                \
    X(SetDisplayName, SignedIn, DisplayNameRequest, DisplayNameRequest)             \
    X(SetCountry, SignedIn, CountryRequest, Empty)                                  \
    X(GetPlayerData, SignedIn, PlayerDataRequest, TextMap)                          \
    X(UpdatePlayerData, SignedIn, UpdatePlayerDataRequest, Empty)                   \
    X(UpdateStatistics, SignedIn, UpdateStatisticsRequest, Empty)                   \
    X(GetLeaderboard, SignedIn, LeaderboardRequest, std::vector<LeaderboardEntry>)  \
    X(AddCurrency, SignedIn, CurrencyChangeRequest, CurrencyBalance)                \
    X(SubtractCurrency, SignedIn, CurrencyChangeRequest, CurrencyBalance)           \
    X(GetInventory, SignedIn, Empty, InventoryResult)                               \
    X(Purchase, SignedIn, PurchaseRequest, PurchaseResult)                          \
    X(StartAdView, SignedIn, Empty, AdView)                                         \
    X(ClaimAdView, SignedIn, AdViewRequest, CurrencyBalance)                        \
    X(AddFriend, SignedIn, AddFriendRequest, AccountInfo)                           \
    X(RemoveFriend, SignedIn, AccountRequest, Empty)                                \
    X(GetFriends, SignedIn, Empty, std::vector<FriendInfo>)                         \
    X(ReportPlayer, SignedIn, ReportRequest, Empty)                                 \
    X(CreateGroup, SignedIn, CreateGroupRequest, GroupInfo)                         \
    X(GetGroup, SignedIn, FindGroupRequest, GroupInfo)                              \
    X(RenameGroup, SignedIn, RenameGroupRequest, Empty)                             \
    X(DeleteGroup, SignedIn, GroupRequest, Empty)                                   \
    X(ListGroupMembers, SignedIn, GroupRequest, std::vector<RoleBlock>)             \
    X(ChangeMemberRole, SignedIn, ChangeRoleRequest, Empty)                         \
    X(RemoveGroupMember, SignedIn, GroupMemberRequest, Empty)                       \
    X(LeaveGroup, SignedIn, GroupRequest, Empty)                                    \
    X(ApplyToGroup, SignedIn, GroupRequest, GroupApplication)                       \
    X(ListGroupApplications, SignedIn, GroupRequest, std::vector<GroupApplication>) \
    X(AcceptGroupApplication, SignedIn, GroupMemberRequest, Empty)                  \
    X(DeclineGroupApplication, SignedIn, GroupMemberRequest, Empty)                 \
    X(InviteToGroup, SignedIn, GroupMemberRequest, GroupInvitation)                 \
    X(ListGroupInvitations, SignedIn, GroupRequest, std::vector<GroupInvitation>)   \
    X(AcceptGroupInvitation, SignedIn, GroupRequest, Empty)                         \
    X(DeclineGroupInvitation, SignedIn, GroupMemberRequest, Empty)                  \
    X(ListMemberships, SignedIn, Empty, std::vector<GroupInfo>)                     \
    X(ListMembershipOpportunities, SignedIn, Empty, Opportunities)                  \
    X(GetGroupObjects, SignedIn, GroupRequest, std::vector<GroupObject>)            \
    X(SetGroupObject, SignedIn, SetGroupObjectRequest, GroupObjectVersion)

// The struct has no data members; it is a tag to pass as a template argument. For the row
// CheckSession the # operator makes kName "CheckSession", so renaming a row also changes the text
// in kName and kAll. The alias Result is the plain success record, not the backend::Result
// template that can wrap it. A record type with a comma of its own, such as a std::map with two
// arguments, would be split by the preprocessor, so a row has to use an alias like TextMap.
#define FIRETEAM_BACKEND_OPERATION_TYPE(name_, access_, Request_, Result_) \
    struct name_ {                                                         \
        using Request = Request_;                                          \
        using Result = Result_;                                            \
        static constexpr std::string_view kName = #name_;                  \
        static constexpr Access kAccess = Access::access_;                 \
    };
// Two rows with the same name would define one struct twice and stop the build, so names stay
// unique. The structs land in this namespace, where one named like a record in backend would hide
// that record from the rows after it.
FIRETEAM_BACKEND_OPERATIONS(FIRETEAM_BACKEND_OPERATION_TYPE)
#undef FIRETEAM_BACKEND_OPERATION_TYPE

struct Listed {
    // Views the string literal behind kName, which lives as long as the program, so copies of the
    // view stay valid.
    std::string_view name;
    // Taken from the row's kAccess, so list and type cannot disagree. The length of kAll is
    // deduced from the rows, which leaves no count to keep by hand.
    Access access;
};

// Every operation, in the order above.
inline constexpr std::array kAll = {
#define FIRETEAM_BACKEND_OPERATION_LISTED(name_, ...) Listed{name_::kName, name_::kAccess},
    FIRETEAM_BACKEND_OPERATIONS(FIRETEAM_BACKEND_OPERATION_LISTED)
#undef FIRETEAM_BACKEND_OPERATION_LISTED
};

}  // namespace backend::operations
