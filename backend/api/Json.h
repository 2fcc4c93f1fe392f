/*
 * Gives the request, result and error records their JSON forms, as to_json and from_json overloads
 * in the records' own namespace, where nlohmann::json finds them by argument-dependent lookup. For
 * most records a macro generates the pair from a list of members; the few that need other handling
 * have overloads of their own, declared at the end. One pair serves both directions, so a record
 * can be read back from what was written. The member lists are thus the wire format, and renaming
 * a member renames its JSON key.
 */
#pragma once
// JSON forms of the back end's records. Heavy: include only from .cpp files.
// Missing members read as their defaults; a member of the wrong type throws nlohmann::json::exception.
#include <nlohmann/json.hpp>

#include "backend/api/Error.h"
#include "backend/api/Result.h"
#include "backend/api/Types.h"

namespace backend {

// A member left out of its list is neither written nor read, and the compiler does not complain.
// Absent keys take the initialisers from Types.h: a PurchaseRequest read from {"productId":"x"}
// gets an empty currency and expectedPrice -1, which means no price check. Keep records that are
// used inside others first, as EntityKey is before AccountInfo and GroupInfo, so that the
// conversions of a member's type are declared before the code generated for its holder.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EntityKey, id, type)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InfoRequest, inventory, currencies, playerDataKeys)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemInstance, productId, amount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CombinedInfo, inventory, currencies, playerData)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RegisterRequest, email, userName, password, displayName)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EmailSignInRequest, email, password, info)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DeviceSignInRequest, deviceId, deviceSecret, createAccount, info)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SocialSignInRequest, accessToken, createAccount, info)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RecoveryMailRequest, email)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ResetPasswordRequest, recoveryToken, newPassword)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SessionCheckRequest, ticket)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SessionInfo, accountId, displayName, expires)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LookupRequest, accountId, userName, displayName)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AccountInfo, accountId, userName, displayName, created, entity)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ProfileRequest, accountId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Profile, accountId, displayName, lastLogin, created, country,
                                                statistics)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DisplayNameRequest, displayName)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CountryRequest, country)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlayerDataRequest, accountId, keys)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UpdatePlayerDataRequest, accountId, data, removeKeys)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UpdateStatisticsRequest, accountId, statistics)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LeaderboardRequest, statistic, start, maxCount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LeaderboardEntry, position, accountId, displayName, value)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CurrencyChangeRequest, currency, amount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CurrencyBalance, currency, balance)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CatalogueItem, productId, title, icon, creditPrice, goldPrice,
                                                consumable, creditGrant, goldGrant, bundle)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CatalogueListing, currencies, items)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PurchaseRequest, productId, currency, expectedPrice)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PurchaseResult, productId, currency, price, balance, ownedAmount,
                                                granted, grantedProducts)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdView, viewId, seconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdViewRequest, viewId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InventoryResult, items, currencies)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TitleDataRequest, keys)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AddFriendRequest, displayName)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AccountRequest, accountId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FriendInfo, accountId, displayName, lastLogin, country, statistics)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ReportRequest, accountId, comment)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GroupInfo, groupId, name, entity, created, roles)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CreateGroupRequest, name)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GroupRequest, groupId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FindGroupRequest, groupId, name)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RenameGroupRequest, groupId, name)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GroupMemberRequest, groupId, accountId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChangeRoleRequest, groupId, accountId, originRole, destinationRole)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MemberEntity, key, lineage)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleBlock, roleId, roleName, members)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GroupApplication, group, entity, expires)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GroupInvitation, group, invited, invitedBy, expires)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Opportunities, applications, invitations)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GroupObjectVersion, version)
inline void to_json(nlohmann::json& j, const Empty&) {
    // A fresh json value is null, so without this line an Empty record would be written as null
    // instead of {}.
    j = nlohmann::json::object();
}
// Ignores whatever arrives, so extra members or even a non-object raise no error here. The
// overload must still exist, or generic code that reads a record by its type would not compile for
// Empty.
inline void from_json(const nlohmann::json&, Empty&) {}

// The sign-in result carries its combined information only when there is some.
void to_json(nlohmann::json& j, const SignInResult& v);
// The macro writes each listed member every time, which would not let the optional info drop out,
// hence a pair outside the macro. An absent info and a present one with empty lists say different
// things: the first means that the request asked for nothing.
void from_json(const nlohmann::json& j, SignInResult& v);
// A group object's data travels as a JSON object, not as quoted text.
void to_json(nlohmann::json& j, const GroupObject& v);
// The record itself keeps the data as text in dataJson. Through the macro, the text {"a":1} would
// go out as a quoted string with its inner quotes escaped, and the receiver would have to parse
// twice.
void from_json(const nlohmann::json& j, GroupObject& v);
void to_json(nlohmann::json& j, const SetGroupObjectRequest& v);
// In a fresh record expectedVersion is -1, no check, while 0 demands that the object does not
// exist yet. Leaving the version unset and setting it to 0 are therefore different requests.
void from_json(const nlohmann::json& j, SetGroupObjectRequest& v);
// A Result holds either its record or an Error, so a failure needs a JSON form as much as the
// records do.
void to_json(nlohmann::json& j, const Error& v);
void from_json(const nlohmann::json& j, Error& v);

}  // namespace backend
