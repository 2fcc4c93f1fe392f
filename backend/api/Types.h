#pragma once
// The records the back end's operations take and give, shared by the service, its HTTP door and the client
// gateway. Times are Unix seconds (UTC). Optional request fields are empty strings, empty lists or -1 where said.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace backend {

using Timestamp = std::int64_t;
using TextMap = std::map<std::string, std::string>;
using StatisticMap = std::map<std::string, std::int32_t>;

inline constexpr const char* kCredits = "CO";
inline constexpr const char* kGold = "GO";
inline constexpr const char* kRoleAdmins = "admins";
inline constexpr const char* kRoleMembers = "members";
inline constexpr const char* kPlayerEntityType = "title_player_account";
inline constexpr const char* kGroupEntityType = "group";
inline constexpr const char* kLineageAccount = "master_player_account";

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};
CivilDate ToCivilDate(Timestamp t);

struct EntityKey {
    std::string id;
    std::string type;
    bool operator==(const EntityKey&) const = default;
};

// ---- sign-in ------------------------------------------------------------------------------------------------

// What a sign-in should bring back besides the session ("combined information").
struct InfoRequest {
    bool inventory = false;
    bool currencies = false;
    std::vector<std::string> playerDataKeys;
};

struct ItemInstance {
    std::string productId;
    std::int64_t amount = 0;
};

struct CombinedInfo {
    std::vector<ItemInstance> inventory;
    std::map<std::string, std::int64_t> currencies;
    TextMap playerData;
};

struct SignInResult {
    std::string accountId;
    std::string sessionTicket;
    Timestamp ticketExpires = 0;
    bool newlyCreated = false;
    std::string displayName;
    EntityKey entity;
    std::optional<CombinedInfo> info;  // present only when the request asked for something
};

struct RegisterRequest {
    std::string email;
    std::string userName;
    std::string password;
    std::string displayName;  // empty: the user name
};

struct EmailSignInRequest {
    std::string email;
    std::string password;
    InfoRequest info;
};

struct DeviceSignInRequest {
    std::string deviceId;
    std::string deviceSecret;
    bool createAccount = true;
    InfoRequest info;
};

struct SocialSignInRequest {
    std::string accessToken;
    bool createAccount = true;
    InfoRequest info;
};

struct RecoveryMailRequest {
    std::string email;
};

struct ResetPasswordRequest {
    std::string recoveryToken;
    std::string newPassword;
};

// The relay's and chat's check of a ticket.
struct SessionCheckRequest {
    std::string ticket;
};

struct SessionInfo {
    std::string accountId;
    std::string displayName;
    Timestamp expires = 0;
};

// ---- accounts and profiles ----------------------------------------------------------------------------------

// Exactly one of the three is set.
struct LookupRequest {
    std::string accountId;
    std::string userName;
    std::string displayName;
};

struct AccountInfo {
    std::string accountId;
    std::string userName;
    std::string displayName;
    Timestamp created = 0;
    EntityKey entity;
};

struct ProfileRequest {
    std::string accountId;  // empty: the caller
};

struct Profile {
    std::string accountId;
    std::string displayName;
    Timestamp lastLogin = 0;
    Timestamp created = 0;
    std::string country;  // ISO 3166 alpha-2, empty when unknown
    StatisticMap statistics;
};

struct DisplayNameRequest {
    std::string displayName;
};

struct CountryRequest {
    std::string country;
};

// ---- player data, statistics, leaderboards ----------------------------------------------------------------

struct PlayerDataRequest {
    std::string accountId;          // empty: the caller
    std::vector<std::string> keys;  // empty: all keys
};

struct UpdatePlayerDataRequest {
    std::string accountId;  // empty or the caller: only owners write their data
    TextMap data;
    std::vector<std::string> removeKeys;
};

struct UpdateStatisticsRequest {
    std::string accountId;                           // empty or the caller
    std::map<std::string, std::int64_t> statistics;  // each value within 32 bits
};

struct LeaderboardRequest {
    std::string statistic;
    std::int64_t start = 0;
    std::int64_t maxCount = 16;
};

struct LeaderboardEntry {
    std::int32_t position = 0;
    std::string accountId;
    std::string displayName;
    std::int32_t value = 0;
};

// ---- currencies, catalogue, purchases ------------------------------------------------------------------------

struct CurrencyChangeRequest {
    std::string currency;  // "CO" or "GO"
    std::int64_t amount = 0;
};

struct CurrencyBalance {
    std::string currency;
    std::int64_t balance = 0;
};

struct CatalogueItem {
    std::string productId;
    std::string title;
    std::string icon;
    std::int64_t creditPrice = 0;  // "CO"; 0: not sold for credits
    std::int64_t goldPrice = 0;    // "GO"; 0: not sold for gold
    bool consumable = false;
    // How many of a consumable one purchase grants, paid with credits or with gold.
    std::int64_t creditGrant = 1;
    std::int64_t goldGrant = 1;
    // A bundle: the products a purchase of it grants (those not owned yet); the bundle itself is never owned.
    std::vector<std::string> bundle;
};

struct CatalogueListing {
    std::vector<std::string> currencies;
    std::vector<CatalogueItem> items;
};

struct PurchaseRequest {
    std::string productId;
    std::string currency;             // empty: credits when the item has a credit price, else gold
    std::int64_t expectedPrice = -1;  // -1: no check; otherwise refused when the price differs
};

struct PurchaseResult {
    std::string productId;
    std::string currency;
    std::int64_t price = 0;
    std::int64_t balance = 0;      // of that currency, after the charge
    std::int64_t ownedAmount = 0;  // of that product, after the grant (a bundle: how many of its products)
    std::int64_t granted = 0;      // how many this purchase granted
    std::vector<std::string> grantedProducts;
};

// A rewarded ad's view: started before the ad plays, claimed once it has played for `seconds`.
struct AdView {
    std::string viewId;
    std::int64_t seconds = 0;
};

struct AdViewRequest {
    std::string viewId;
};

struct InventoryResult {
    std::vector<ItemInstance> items;
    std::map<std::string, std::int64_t> currencies;
};

struct TitleDataRequest {
    std::vector<std::string> keys;  // empty: all
};

// ---- friends and reports ------------------------------------------------------------------------------------

struct AddFriendRequest {
    std::string displayName;
};

struct AccountRequest {
    std::string accountId;
};

struct FriendInfo {
    std::string accountId;
    std::string displayName;
    Timestamp lastLogin = 0;
    std::string country;
    StatisticMap statistics;
};

struct ReportRequest {
    std::string accountId;
    std::string comment;
};

// ---- groups -------------------------------------------------------------------------------------------------

struct GroupInfo {
    std::string groupId;
    std::string name;
    EntityKey entity;
    Timestamp created = 0;
    std::vector<std::string> roles;  // in a membership listing: the caller's roles
};

struct CreateGroupRequest {
    std::string name;
};

struct GroupRequest {
    std::string groupId;
};

// Exactly one of the two is set.
struct FindGroupRequest {
    std::string groupId;
    std::string name;
};

struct RenameGroupRequest {
    std::string groupId;
    std::string name;
};

struct GroupMemberRequest {
    std::string groupId;
    std::string accountId;
};

struct ChangeRoleRequest {
    std::string groupId;
    std::string accountId;
    std::string originRole;  // empty: whatever role the member has
    std::string destinationRole;
};

struct MemberEntity {
    EntityKey key;
    std::map<std::string, EntityKey> lineage;  // "master_player_account" -> the account
};

struct RoleBlock {
    std::string roleId;
    std::string roleName;
    std::vector<MemberEntity> members;
};

struct GroupApplication {
    EntityKey group;
    MemberEntity entity;
    Timestamp expires = 0;
};

struct GroupInvitation {
    EntityKey group;
    MemberEntity invited;
    MemberEntity invitedBy;
    Timestamp expires = 0;
};

struct Opportunities {
    std::vector<GroupApplication> applications;
    std::vector<GroupInvitation> invitations;
};

struct GroupObject {
    std::string name;
    std::string dataJson;  // a JSON object, carried as text
    std::int64_t version = 0;
};

struct SetGroupObjectRequest {
    std::string groupId;
    std::string name;
    std::string dataJson;
    std::int64_t expectedVersion = -1;  // -1: no check (admins only); 0: the object must not exist yet
};

struct GroupObjectVersion {
    std::int64_t version = 0;
};

// ---- operator ------------------------------------------------------------------------------------------------

struct BanRecord {
    std::string accountId;
    std::string reason;
    Timestamp created = 0;
    Timestamp expires = 0;  // 0: permanent
};

struct ReportRecord {
    std::int64_t id = 0;
    std::string reporterId;
    std::string reportedId;
    std::string comment;
    Timestamp created = 0;
};

struct MailRecord {
    std::int64_t id = 0;
    std::string recipient;
    std::string subject;
    std::string body;
    Timestamp created = 0;
};

}  // namespace backend
