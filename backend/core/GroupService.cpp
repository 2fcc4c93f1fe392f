/*
 * Keeps player groups, their members, applications, invitations and stored objects, and decides
 * who may change them. A typical method checks the ids and texts it was given, opens a
 * transaction, tests the caller's role inside it and only then writes, so the test and the write
 * belong together. Accepting an application or an invitation ends in Join, and leaving or being
 * removed ends in RemoveMembership. Creating, joining, leaving and changing roles run
 * Serializable, because the membership limits and the rule about the last admin rest on counts
 * that concurrent changes could make stale.
 */
#include "backend/core/GroupService.h"

#include <nlohmann/json.hpp>

#include "backend/core/NameRules.h"
#include "backend/core/Queries.h"

namespace backend {

namespace {

using storage::Isolation;
using storage::Transaction;

// An empty result means no membership row, whether the group lacks this player or does not exist;
// callers that must tell these apart call RequireGroup first. It therefore also serves as the
// plain membership test.
std::optional<std::string> RoleOf(Transaction& tx, const std::string& groupId, const std::string& accountId) {
    const auto rows =
        tx.Query("SELECT role FROM group_members WHERE group_id = ? AND account_id = ?", {groupId, accountId});
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front().Text(0);
}

// Several callers drop the result and use this only to report a missing group as GroupNotFound.
// The list of roles is left empty, as no particular player is looked at here.
GroupInfo RequireGroup(Transaction& tx, const std::string& groupId) {
    const auto rows = tx.Query("SELECT id, name, created_at FROM player_groups WHERE id = ?", {groupId});
    if (rows.empty()) {
        Fail(ErrorCode::GroupNotFound, "no group has this id");
    }
    return GroupInfo{rows.front().Text(0), rows.front().Text(1), GroupEntity(groupId), rows.front().Int(2), {}};
}

void RequireAdmin(Transaction& tx, const std::string& groupId, const Caller& caller) {
    RequireGroup(tx, groupId);
    // A player who is not a member yields an empty optional, which also differs from the admin
    // role, so strangers and ordinary members are refused by the same comparison.
    if (RoleOf(tx, groupId, caller.accountId) != std::optional<std::string>(kRoleAdmins)) {
        Fail(ErrorCode::NotAllowed, "only the group's admins may do this");
    }
}

// The statement must return a row even when nothing matches, as SELECT COUNT(*) does, because the
// first row is read without a test.
std::int64_t Count(Transaction& tx, std::string_view sql, const storage::Params& params) {
    return tx.Query(sql, params).front().Int(0);
}

std::int64_t AdminCount(Transaction& tx, const std::string& groupId) {
    return Count(tx, "SELECT COUNT(*) FROM group_members WHERE group_id = ? AND role = ?",
                 {groupId, std::string(kRoleAdmins)});
}

// AdminCount and ListMembers look members up by these exact strings; a member stored with another
// role would appear in neither block of the member list.
void CheckRole(const std::string& role) {
    if (role != kRoleAdmins && role != kRoleMembers) {
        Fail(ErrorCode::InvalidRequest, "a role is admins or members");
    }
}

void CheckIds(const std::string& groupId, const std::string& accountId) {
    FailIf(CheckId("group id", groupId));
    FailIf(CheckId("account id", accountId));
}

// Fails unless the application or invitation that sql finds (by group and account) is still open.
void RequireUnexpired(Transaction& tx, std::string_view sql, const std::string& groupId, const std::string& accountId,
                      Timestamp now, const std::string& what) {
    const auto rows = tx.Query(sql, {groupId, accountId});
    if (rows.empty()) {
        Fail(ErrorCode::NotFound, "there is no such " + what);
    }
    // The moment of expiry already counts as expired: with expires_at 1000, a now of 999 passes
    // and 1000 fails. The list queries use expires_at > now and so agree with this.
    if (rows.front().Int(0) <= now) {
        Fail(ErrorCode::Expired, "the " + what + " has expired");
    }
}

// Adds accountId as a member, within the limits of the group and of the player; clears what led there.
void Join(Transaction& tx, const Limits& limits, const std::string& groupId, const std::string& accountId,
          Timestamp now) {
    // Must run inside a Serializable transaction, as both accepting methods arrange: otherwise two
    // joins could each count the same free place and together pass a limit.
    if (RoleOf(tx, groupId, accountId)) {
        Fail(ErrorCode::Conflict, "the player is already a member");
    }
    // The count is taken before the insert, hence >=: with a limit of 50, a group of 49 takes one
    // more and a group of 50 is full.
    if (Count(tx, "SELECT COUNT(*) FROM group_members WHERE group_id = ?", {groupId}) >=
        static_cast<std::int64_t>(limits.maxMembersPerGroup)) {
        Fail(ErrorCode::LimitReached, "the group is full");
    }
    if (Count(tx, "SELECT COUNT(*) FROM group_members WHERE account_id = ?", {accountId}) >=
        static_cast<std::int64_t>(limits.maxMembershipsPerPlayer)) {
        Fail(ErrorCode::LimitReached, "the player is in too many groups");
    }
    tx.Execute("INSERT INTO group_members (group_id, account_id, role, joined_at) VALUES (?, ?, ?, ?)",
               {groupId, accountId, std::string(kRoleMembers), now});
    // Both rows go, whichever one led here, since a player may have applied and been invited to
    // the same group. A leftover row would let the player back in after leaving, for as long as it
    // had not expired.
    tx.Execute("DELETE FROM group_applications WHERE group_id = ? AND account_id = ?", {groupId, accountId});
    tx.Execute("DELETE FROM group_invitations WHERE group_id = ? AND account_id = ?", {groupId, accountId});
}

// Expects a Serializable transaction and leaves the caller's permission to the method that calls
// it. Removing a player ends in one of three ways: the group is deleted, the removal is refused,
// or one membership row goes.
void RemoveMembership(Transaction& tx, const std::string& groupId, const std::string& accountId) {
    const auto role = RoleOf(tx, groupId, accountId);
    if (!role) {
        Fail(ErrorCode::NotFound, "the player is not a member of this group");
    }
    const std::int64_t members = Count(tx, "SELECT COUNT(*) FROM group_members WHERE group_id = ?", {groupId});
    // This test has to come before the one for the last admin. A sole member who is an admin would
    // otherwise be refused and could never leave; instead the group is deleted with that
    // departure.
    if (members == 1) {
        tx.Execute("DELETE FROM player_groups WHERE id = ?", {groupId});
        return;
    }
    // With two admins either may go; with one admin and other members the removal fails, since
    // nobody left could manage the group.
    if (*role == kRoleAdmins && AdminCount(tx, groupId) == 1) {
        Fail(ErrorCode::NotAllowed, "the last admin cannot leave; make another member admin or delete the group");
    }
    tx.Execute("DELETE FROM group_members WHERE group_id = ? AND account_id = ?", {groupId, accountId});
}

// The invited account comes before the inviter. Both are plain strings, so the compiler would not
// notice them swapped.
GroupInvitation InvitationOf(const std::string& groupId, const std::string& accountId, const std::string& invitedBy,
                             Timestamp expires) {
    return GroupInvitation{GroupEntity(groupId), PlayerMember(accountId), PlayerMember(invitedBy), expires};
}

}  // namespace

Result<GroupInfo> GroupService::CreateGroup(const Caller& caller, const CreateGroupRequest& request) {
    return Guard([&]() -> GroupInfo {
        FailIf(CheckGroupName(request.name));
        // The id and the time are fixed before the transaction, so the group row, the founder's
        // membership row and the returned value carry the same ones.
        GroupInfo info{m_ctx.NewId(), request.name, {}, m_ctx.clock.Now(), {kRoleAdmins}};
        info.entity = GroupEntity(info.groupId);
        try {
            m_ctx.db.Transact(
                [&](Transaction& tx) {
                    // Names are compared by their folded key, so two spellings that fold to the
                    // same key count as one name; the name itself is stored as it was given.
                    if (!tx.Query("SELECT 1 FROM player_groups WHERE name_key = ?", {FoldName(request.name)}).empty()) {
                        Fail(ErrorCode::NameTaken, "a group has this name");
                    }
                    // The founder's own membership counts too: with a limit of 10, a player in
                    // nine groups may create a tenth and is refused the next.
                    if (Count(tx, "SELECT COUNT(*) FROM group_members WHERE account_id = ?", {caller.accountId}) >=
                        static_cast<std::int64_t>(m_ctx.settings.limits.maxMembershipsPerPlayer)) {
                        Fail(ErrorCode::LimitReached, "you are in too many groups");
                    }
                    tx.Execute("INSERT INTO player_groups (id, name, name_key, created_at) VALUES (?, ?, ?, ?)",
                               {info.groupId, request.name, FoldName(request.name), info.created});
                    // The founder starts as admin, which gives the group the one admin that
                    // RemoveMembership and ChangeMemberRole then refuse to take away while others
                    // remain.
                    tx.Execute("INSERT INTO group_members (group_id, account_id, role, joined_at) VALUES (?, ?, ?, ?)",
                               {info.groupId, caller.accountId, std::string(kRoleAdmins), info.created});
                },
                Isolation::Serializable);
        } catch (const storage::UniqueViolation&) {
            // A concurrent request can take the name after the lookup found it free. The insert
            // then breaks uniqueness, and the caller gets the same answer as from the lookup.
            Fail(ErrorCode::NameTaken, "a group has this name");
        }
        return info;
    });
}

Result<GroupInfo> GroupService::GetGroup(const FindGroupRequest& request) {
    return Guard([&]() -> GroupInfo {
        // The two sides are equal when both fields are empty or both are filled, so exactly one of
        // them has to be given.
        if (request.groupId.empty() == request.name.empty()) {
            Fail(ErrorCode::InvalidRequest, "give a groupId or a name");
        }
        if (!request.groupId.empty()) {
            FailIf(CheckId("group id", request.groupId));
        }
        GroupInfo info;
        m_ctx.db.Read([&](Transaction& tx) {
            std::string id = request.groupId;
            if (id.empty()) {
                const auto rows = tx.Query("SELECT id FROM player_groups WHERE name_key = ?", {FoldName(request.name)});
                if (rows.empty()) {
                    Fail(ErrorCode::GroupNotFound, "no group has this name");
                }
                // A lookup by name only finds the id; from here both kinds of request take the
                // same path.
                id = rows.front().Text(0);
            }
            info = RequireGroup(tx, id);
        });
        return info;
    });
}

Result<Empty> GroupService::RenameGroup(const Caller& caller, const RenameGroupRequest& request) {
    return Guard([&]() -> Empty {
        FailIf(CheckId("group id", request.groupId));
        FailIf(CheckGroupName(request.name));
        try {
            m_ctx.db.Transact([&](Transaction& tx) {
                RequireAdmin(tx, request.groupId, caller);
                const auto owner =
                    tx.Query("SELECT id FROM player_groups WHERE name_key = ?", {FoldName(request.name)});
                // A match on the group itself is allowed, so a group may change the spelling of
                // its name to one that folds to the same key.
                if (!owner.empty() && owner.front().Text(0) != request.groupId) {
                    Fail(ErrorCode::NameTaken, "a group has this name");
                }
                tx.Execute("UPDATE player_groups SET name = ?, name_key = ? WHERE id = ?",
                           {request.name, FoldName(request.name), request.groupId});
            });
        } catch (const storage::UniqueViolation&) {
            // Covers a name taken by another request between the lookup and the update.
            Fail(ErrorCode::NameTaken, "a group has this name");
        }
        return {};
    });
}

Result<Empty> GroupService::DeleteGroup(const Caller& caller, const GroupRequest& request) {
    return Guard([&]() -> Empty {
        FailIf(CheckId("group id", request.groupId));
        m_ctx.db.Transact([&](Transaction& tx) {
            RequireAdmin(tx, request.groupId, caller);
            // Being an admin is enough here; unlike leaving, deletion does not depend on how many
            // members or other admins remain.
            tx.Execute("DELETE FROM player_groups WHERE id = ?", {request.groupId});
        });
        return {};
    });
}

Result<std::vector<RoleBlock>> GroupService::ListMembers(const GroupRequest& request) {
    return Guard([&]() -> std::vector<RoleBlock> {
        FailIf(CheckId("group id", request.groupId));
        std::vector<RoleBlock> blocks;
        m_ctx.db.Read([&](Transaction& tx) {
            RequireGroup(tx, request.groupId);
            // Both blocks are present even when one has no members, admins first. Assigning the
            // whole list inside the body also discards anything from an earlier run of it.
            blocks = {RoleBlock{kRoleAdmins, "Administrators", {}}, RoleBlock{kRoleMembers, "Members", {}}};
            for (auto& block : blocks) {
                for (const auto& r : tx.Query("SELECT account_id FROM group_members WHERE group_id = ? AND role = ? "
                                              "ORDER BY joined_at, account_id",
                                              {request.groupId, block.roleId})) {
                    block.members.push_back(PlayerMember(r.Text(0)));
                }
            }
        });
        return blocks;
    });
}

Result<Empty> GroupService::ChangeMemberRole(const Caller& caller, const ChangeRoleRequest& request) {
    return Guard([&]() -> Empty {
        CheckIds(request.groupId, request.accountId);
        CheckRole(request.destinationRole);
        // An empty originRole means the caller does not care about the present role; a given one
        // must be valid here and is compared with the stored role below.
        if (!request.originRole.empty()) {
            CheckRole(request.originRole);
        }
        m_ctx.db.Transact(
            [&](Transaction& tx) {
                RequireAdmin(tx, request.groupId, caller);
                const auto role = RoleOf(tx, request.groupId, request.accountId);
                if (!role) {
                    Fail(ErrorCode::NotFound, "the player is not a member of this group");
                }
                // Protects a caller acting on an outdated member list: if originRole says members
                // but the player has become an admin meanwhile, nothing changes and the error
                // names the actual role.
                if (!request.originRole.empty() && *role != request.originRole) {
                    Fail(ErrorCode::Conflict, "the member's role is " + *role);
                }
                // Asking for the role already held succeeds without a write. Since this comes
                // before the admin count, setting the only admin to admins is not refused.
                if (*role == request.destinationRole) {
                    return;
                }
                // From here the change is a real one, so an admin is being demoted. Serializable
                // matters for this count: two admins demoting each other at once could otherwise
                // both read 2 and leave the group with none.
                if (*role == kRoleAdmins && AdminCount(tx, request.groupId) == 1) {
                    Fail(ErrorCode::NotAllowed, "a group keeps at least one admin");
                }
                tx.Execute("UPDATE group_members SET role = ? WHERE group_id = ? AND account_id = ?",
                           {request.destinationRole, request.groupId, request.accountId});
            },
            Isolation::Serializable);
        return {};
    });
}

Result<Empty> GroupService::RemoveMember(const Caller& caller, const GroupMemberRequest& request) {
    // Removing oneself is leaving, which needs no admin role; the rules on the last member and the
    // last admin are the same on both paths.
    if (request.accountId == caller.accountId) {
        return LeaveGroup(caller, GroupRequest{request.groupId});
    }
    return Guard([&]() -> Empty {
        CheckIds(request.groupId, request.accountId);
        m_ctx.db.Transact(
            [&](Transaction& tx) {
                RequireAdmin(tx, request.groupId, caller);
                RemoveMembership(tx, request.groupId, request.accountId);
            },
            Isolation::Serializable);
        return {};
    });
}

Result<Empty> GroupService::LeaveGroup(const Caller& caller, const GroupRequest& request) {
    return Guard([&]() -> Empty {
        FailIf(CheckId("group id", request.groupId));
        m_ctx.db.Transact(
            [&](Transaction& tx) {
                // Reports a missing group as GroupNotFound; RemoveMembership alone would answer
                // that the player is not a member.
                RequireGroup(tx, request.groupId);
                RemoveMembership(tx, request.groupId, caller.accountId);
            },
            Isolation::Serializable);
        return {};
    });
}

Result<GroupApplication> GroupService::ApplyToGroup(const Caller& caller, const GroupRequest& request) {
    return Guard([&]() -> GroupApplication {
        FailIf(CheckId("group id", request.groupId));
        // With a now of 1000 and a lifetime of 600 the application expires at 1600, and 1599 is
        // the last second in which it can be accepted.
        const Timestamp expires = m_ctx.clock.Now() + m_ctx.settings.applicationLifetime;
        m_ctx.db.Transact([&](Transaction& tx) {
            RequireGroup(tx, request.groupId);
            if (RoleOf(tx, request.groupId, caller.accountId)) {
                Fail(ErrorCode::Conflict, "you are already a member");
            }
            // Applying again renews the application.
            tx.Execute(
                "INSERT INTO group_applications (group_id, account_id, expires_at) VALUES (?, ?, ?) ON CONFLICT "
                "(group_id, account_id) DO UPDATE SET expires_at = excluded.expires_at",
                {request.groupId, caller.accountId, expires});
        });
        return GroupApplication{GroupEntity(request.groupId), PlayerMember(caller.accountId), expires};
    });
}

Result<std::vector<GroupApplication>> GroupService::ListApplications(const Caller& caller,
                                                                     const GroupRequest& request) {
    return Guard([&]() -> std::vector<GroupApplication> {
        FailIf(CheckId("group id", request.groupId));
        std::vector<GroupApplication> list;
        m_ctx.db.Read([&](Transaction& tx) {
            RequireAdmin(tx, request.groupId, caller);
            // Clearing inside the body keeps the entries from doubling should the body run more
            // than once.
            list.clear();
            // Expired applications are filtered out, not deleted; their rows stay until a join, a
            // refusal or a renewed application touches them.
            for (const auto& r : tx.Query("SELECT account_id, expires_at FROM group_applications WHERE group_id = ? "
                                          "AND expires_at > ? ORDER BY expires_at, account_id",
                                          {request.groupId, m_ctx.clock.Now()})) {
                list.push_back({GroupEntity(request.groupId), PlayerMember(r.Text(0)), r.Int(1)});
            }
        });
        return list;
    });
}

Result<Empty> GroupService::AcceptApplication(const Caller& caller, const GroupMemberRequest& request) {
    return Guard([&]() -> Empty {
        CheckIds(request.groupId, request.accountId);
        const Timestamp now = m_ctx.clock.Now();
        m_ctx.db.Transact(
            [&](Transaction& tx) {
                RequireAdmin(tx, request.groupId, caller);
                // The order decides which error the admin sees: a missing or expired application
                // is reported before Join looks at membership and limits. The same now serves the
                // expiry test and the joining time.
                RequireUnexpired(tx, "SELECT expires_at FROM group_applications WHERE group_id = ? AND account_id = ?",
                                 request.groupId, request.accountId, now, "application");
                Join(tx, m_ctx.settings.limits, request.groupId, request.accountId, now);
            },
            Isolation::Serializable);
        return {};
    });
}

Result<Empty> GroupService::DeclineApplication(const Caller& caller, const GroupMemberRequest& request) {
    return Guard([&]() -> Empty {
        CheckIds(request.groupId, request.accountId);
        m_ctx.db.Transact([&](Transaction& tx) {
            // Applicants may withdraw their own application without being an admin; for someone
            // else's the caller must be an admin of the group.
            if (request.accountId != caller.accountId) {
                RequireAdmin(tx, request.groupId, caller);
            }
            // The number of deleted rows shows whether there was an application, so no lookup is
            // needed. Expiry is not tested, and an expired application can still be removed.
            if (tx.Execute("DELETE FROM group_applications WHERE group_id = ? AND account_id = ?",
                           {request.groupId, request.accountId}) == 0) {
                Fail(ErrorCode::NotFound, "there is no such application");
            }
        });
        return {};
    });
}

Result<GroupInvitation> GroupService::InviteToGroup(const Caller& caller, const GroupMemberRequest& request) {
    return Guard([&]() -> GroupInvitation {
        CheckIds(request.groupId, request.accountId);
        const Timestamp expires = m_ctx.clock.Now() + m_ctx.settings.invitationLifetime;
        m_ctx.db.Transact([&](Transaction& tx) {
            RequireAdmin(tx, request.groupId, caller);
            RequireAccount(tx, request.accountId);
            if (RoleOf(tx, request.groupId, request.accountId)) {
                Fail(ErrorCode::Conflict, "the player is already a member");
            }
            // There is one invitation per group and player. Inviting again replaces the inviter
            // and the expiry, so the latest admin to invite is the one shown.
            tx.Execute(
                "INSERT INTO group_invitations (group_id, account_id, invited_by, expires_at) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (group_id, account_id) DO UPDATE SET invited_by = excluded.invited_by, expires_at "
                "= excluded.expires_at",
                {request.groupId, request.accountId, caller.accountId, expires});
        });
        return InvitationOf(request.groupId, request.accountId, caller.accountId, expires);
    });
}

Result<std::vector<GroupInvitation>> GroupService::ListInvitations(const Caller& caller, const GroupRequest& request) {
    return Guard([&]() -> std::vector<GroupInvitation> {
        FailIf(CheckId("group id", request.groupId));
        std::vector<GroupInvitation> list;
        m_ctx.db.Read([&](Transaction& tx) {
            RequireGroup(tx, request.groupId);
            // Either role will do here, whereas ListApplications demands an admin.
            if (!RoleOf(tx, request.groupId, caller.accountId)) {
                Fail(ErrorCode::NotAllowed, "only the group's members may see its invitations");
            }
            list.clear();
            for (const auto& r : tx.Query("SELECT account_id, invited_by, expires_at FROM group_invitations WHERE "
                                          "group_id = ? AND expires_at > ? ORDER BY expires_at, account_id",
                                          {request.groupId, m_ctx.clock.Now()})) {
                list.push_back(InvitationOf(request.groupId, r.Text(0), r.Text(1), r.Int(2)));
            }
        });
        return list;
    });
}

Result<Empty> GroupService::AcceptInvitation(const Caller& caller, const GroupRequest& request) {
    return Guard([&]() -> Empty {
        FailIf(CheckId("group id", request.groupId));
        const Timestamp now = m_ctx.clock.Now();
        m_ctx.db.Transact(
            [&](Transaction& tx) {
                // The invitation itself is the permission, so no admin is involved. The lookup
                // uses the caller's own id, which means an invitation can be accepted only by the
                // player it names.
                RequireUnexpired(tx, "SELECT expires_at FROM group_invitations WHERE group_id = ? AND account_id = ?",
                                 request.groupId, caller.accountId, now, "invitation");
                Join(tx, m_ctx.settings.limits, request.groupId, caller.accountId, now);
            },
            Isolation::Serializable);
        return {};
    });
}

Result<Empty> GroupService::DeclineInvitation(const Caller& caller, const GroupMemberRequest& request) {
    // An empty accountId stands for the caller, so a player can decline without naming themselves.
    // The choice is made first because the id check, the permission test and the deletion all
    // depend on it.
    const std::string invited = request.accountId.empty() ? caller.accountId : request.accountId;
    return Guard([&]() -> Empty {
        CheckIds(request.groupId, invited);
        m_ctx.db.Transact([&](Transaction& tx) {
            // Admins may withdraw an invitation made to another player, whichever admin sent it.
            if (invited != caller.accountId) {
                RequireAdmin(tx, request.groupId, caller);
            }
            if (tx.Execute("DELETE FROM group_invitations WHERE group_id = ? AND account_id = ?",
                           {request.groupId, invited}) == 0) {
                Fail(ErrorCode::NotFound, "there is no such invitation");
            }
        });
        return {};
    });
}

Result<std::vector<GroupInfo>> GroupService::ListMemberships(const Caller& caller) {
    return Guard([&]() -> std::vector<GroupInfo> {
        std::vector<GroupInfo> groups;
        m_ctx.db.Read([&](Transaction& tx) {
            groups.clear();
            for (const auto& r : tx.Query("SELECT g.id, g.name, g.created_at, m.role FROM group_members m JOIN "
                                          "player_groups g ON g.id = m.group_id WHERE m.account_id = ? ORDER BY "
                                          "m.joined_at, g.id",
                                          {caller.accountId})) {
                // The roles list holds the caller's one role in that group, in contrast to
                // GetGroup, which leaves it empty.
                groups.push_back({r.Text(0), r.Text(1), GroupEntity(r.Text(0)), r.Int(2), {r.Text(3)}});
            }
        });
        return groups;
    });
}

Result<Opportunities> GroupService::ListOpportunities(const Caller& caller) {
    return Guard([&]() -> Opportunities {
        Opportunities result;
        // One reading of the clock serves both queries, so applications and invitations are judged
        // against the same moment.
        const Timestamp now = m_ctx.clock.Now();
        m_ctx.db.Read([&](Transaction& tx) {
            // Resets both lists at once, so a repeated run of the body starts from nothing.
            result = {};
            for (const auto& r : tx.Query("SELECT group_id, expires_at FROM group_applications WHERE account_id = ? "
                                          "AND expires_at > ? ORDER BY expires_at, group_id",
                                          {caller.accountId, now})) {
                result.applications.push_back({GroupEntity(r.Text(0)), PlayerMember(caller.accountId), r.Int(1)});
            }
            for (const auto& r : tx.Query("SELECT group_id, invited_by, expires_at FROM group_invitations WHERE "
                                          "account_id = ? AND expires_at > ? ORDER BY expires_at, group_id",
                                          {caller.accountId, now})) {
                result.invitations.push_back(InvitationOf(r.Text(0), caller.accountId, r.Text(1), r.Int(2)));
            }
        });
        return result;
    });
}

Result<std::vector<GroupObject>> GroupService::GetObjects(const GroupRequest& request) {
    return Guard([&]() -> std::vector<GroupObject> {
        FailIf(CheckId("group id", request.groupId));
        std::vector<GroupObject> objects;
        m_ctx.db.Read([&](Transaction& tx) {
            RequireGroup(tx, request.groupId);
            objects.clear();
            for (const auto& r : tx.Query("SELECT name, data, version FROM group_objects WHERE group_id = ? ORDER BY "
                                          "name",
                                          {request.groupId})) {
                // The version goes out with the data because a member has to send it back as
                // expectedVersion to SetObject.
                objects.push_back({r.Text(0), r.Text(1), r.Int(2)});
            }
        });
        return objects;
    });
}

Result<GroupObjectVersion> GroupService::SetObject(const Caller& caller, const SetGroupObjectRequest& request) {
    return Guard([&]() -> GroupObjectVersion {
        FailIf(CheckId("group id", request.groupId));
        FailIf(CheckIdentifier("object", request.name));
        // The size is checked before parsing, which bounds the work spent on a large text.
        FailIf(CheckText("object", request.dataJson, m_ctx.settings.limits.maxGroupObjectBytes));
        // The last argument turns parse exceptions off. Malformed text then gives a discarded
        // value, which is not an object, so it fails the same test as a valid array or number. The
        // parsed value is used for this test only; the text is stored as received.
        const auto parsed = nlohmann::json::parse(request.dataJson, nullptr, false);
        if (!parsed.is_object()) {
            Fail(ErrorCode::InvalidRequest, "a group object is a JSON object");
        }
        // The meaning of expectedVersion: -1 writes whatever the current version is, 0 requires
        // that the object does not exist yet, and a higher number must equal the stored version.
        if (request.expectedVersion < -1) {
            Fail(ErrorCode::InvalidRequest, "expectedVersion is -1, 0 or a version");
        }
        GroupObjectVersion result;
        m_ctx.db.Transact([&](Transaction& tx) {
            RequireGroup(tx, request.groupId);
            const auto role = RoleOf(tx, request.groupId, caller.accountId);
            if (!role) {
                Fail(ErrorCode::NotAllowed, "only the group's members may write its objects");
            }
            // Only admins may overwrite without naming a version. Ordinary members must show which
            // version they read, so they cannot unknowingly replace a newer one.
            if (request.expectedVersion < 0 && *role != kRoleAdmins) {
                Fail(ErrorCode::NotAllowed, "members write group objects with an expected version");
            }
            const auto current = tx.Query("SELECT version FROM group_objects WHERE group_id = ? AND name = ?",
                                          {request.groupId, request.name});
            // A missing object counts as version 0, which stored objects never have since they
            // start at 1. This lets one comparison cover both creating and updating.
            const std::int64_t currentVersion = current.empty() ? 0 : current.front().Int(0);
            auto conflict = [&] {
                Fail(ErrorCode::VersionConflict, "the object changed since it was read",
                     {{"CurrentVersion", {std::to_string(currentVersion)}}});
            };
            // With a stored version of 3, an expectedVersion of 3 goes on and is written as 4,
            // while 2 or 0 is a conflict. A value of -1 skips the comparison.
            if (request.expectedVersion >= 0 && request.expectedVersion != currentVersion) {
                conflict();
            }
            if (current.empty()) {
                // Only a new name can meet this limit; a group that is already full may still
                // update the objects it has.
                if (Count(tx, "SELECT COUNT(*) FROM group_objects WHERE group_id = ?", {request.groupId}) >=
                    static_cast<std::int64_t>(m_ctx.settings.limits.maxGroupObjects)) {
                    Fail(ErrorCode::LimitReached, "the group has too many objects");
                }
                // Another request may have created the object since the read above. The insert
                // then affects no row, and the write is refused instead of replacing that object's
                // data.
                if (tx.Execute("INSERT INTO group_objects (group_id, name, data, version) VALUES (?, ?, ?, 1) ON "
                               "CONFLICT (group_id, name) DO NOTHING",
                               {request.groupId, request.name, request.dataJson}) == 0) {
                    conflict();
                }
                result.version = 1;
                return;
            }
            // The version in the condition makes the write lose to any write that came between.
            if (tx.Execute("UPDATE group_objects SET data = ?, version = version + 1 WHERE group_id = ? AND name = ? "
                           "AND version = ?",
                           {request.dataJson, request.groupId, request.name, currentVersion}) == 0) {
                conflict();
            }
            // The update matched only currentVersion and added one to it, so the new version is
            // known without reading the row again.
            result.version = currentVersion + 1;
        });
        return result;
    });
}

}  // namespace backend
