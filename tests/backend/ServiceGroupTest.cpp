// Groups: roles checked on every administrative step, applications and invitations, objects with versions.
#include "DatabaseSuite.h"

#include <functional>
#include <thread>

namespace backend::test {
namespace {

// Takes a group through its life as an admin, a member and an outsider, and checks who may do what
// at each step. The three accounts and the group are created with the fixture, but the player
// called member joins only when a test calls AddMember. Members reads the roles back through the
// service, so the tests compare stored membership and not just answers. Applications and
// invitations run against the test clock, and objects carry a version number that a writer names
// to prove it saw the latest state.
class GroupTest : public DatabaseTest {
protected:
    GroupService& G() { return b.S().Groups(); }
    // Collects the account ids from the block of the given role, taking them from each member's
    // lineage. A role without members, or without a block, gives an empty list.
    std::vector<std::string> Members(const std::string& role) {
        std::vector<std::string> ids;
        for (const RoleBlock& block : Must(G().ListMembers({group.groupId}))) {
            if (block.roleId != role) {
                continue;
            }
            for (const MemberEntity& m : block.members) {
                ids.push_back(m.lineage.at(kLineageAccount).id);
            }
        }
        return ids;
    }
    // Joins in two steps, with the player applying and the admin accepting. It needs a player who
    // is not in the group yet, because a member's application is a Conflict, and it needs admin to
    // still hold the admin role.
    void AddMember(const Caller& who) {
        Must(G().ApplyToGroup(who, {group.groupId}));
        Must(G().AcceptApplication(admin, {group.groupId, who.accountId}));
    }

    Caller admin = TestBackend::CallerOf(b.Register("Admin"));
    Caller member = TestBackend::CallerOf(b.Register("Member"));
    Caller outsider = TestBackend::CallerOf(b.Register("Outsider"));
    // Has to stay below admin: members are initialised in the order they are declared, and
    // creating the group uses that account. The quotes and the SQL ending in the name make each
    // lookup by name a check that it is treated as plain text.
    GroupInfo group = Must(G().CreateGroup(admin, {"The \"Best\" Clan'); --"}));
};

TEST_P(GroupTest, CreatorIsAdminAndNamesAreUniqueAndLiteral) {
    EXPECT_EQ(group.entity, (EntityKey{group.groupId, kGroupEntityType}));
    // An empty id means a lookup by name. Case is ignored in the search, but the name comes back
    // as its creator wrote it.
    EXPECT_EQ(Must(G().GetGroup({"", "the \"best\" clan'); --"})).name, "The \"Best\" Clan'); --");
    EXPECT_EQ(Members(kRoleAdmins), std::vector<std::string>{admin.accountId});
    // Names that differ only in case count as the same, in line with the lookup, which could not
    // tell them apart.
    EXPECT_TRUE(FailsWith(G().CreateGroup(outsider, {"THE \"BEST\" CLAN'); --"}), ErrorCode::NameTaken));
    EXPECT_TRUE(FailsWith(G().CreateGroup(outsider, {"ab"}), ErrorCode::InvalidRequest));
    EXPECT_TRUE(FailsWith(G().CreateGroup(outsider, {"bad\nname"}), ErrorCode::InvalidRequest));
    EXPECT_TRUE(FailsWith(G().GetGroup({"", "nothing"}), ErrorCode::GroupNotFound));

    const auto memberships = Must(G().ListMemberships(admin));
    ASSERT_EQ(memberships.size(), 1u);
    EXPECT_EQ(memberships[0].roles, std::vector<std::string>{kRoleAdmins});
}

TEST_P(GroupTest, EveryAdministrativeStepIsRefusedToNonAdmins) {
    // Gives each step below something real to act on: a member, a pending application, an open
    // invitation and an object. Without them a step could fail because its target is absent, which
    // would say nothing about roles.
    AddMember(member);
    const Caller applicant = TestBackend::CallerOf(b.Register("Applicant"));
    Must(G().ApplyToGroup(applicant, {group.groupId}));
    const Caller invitee = TestBackend::CallerOf(b.Register("Invitee"));
    Must(G().InviteToGroup(admin, {group.groupId, invitee.accountId}));
    Must(G().SetObject(admin, {group.groupId, "ClanInfo", R"({"Desc":"hi","Score":0})", -1}));

    const std::string& id = group.groupId;
    // Each entry returns true when the step was refused with NotAllowed, and its name goes into
    // the failure message. A new administrative operation can be covered by adding one entry,
    // which is then tried by a member and by an outsider.
    const std::vector<std::pair<const char*, std::function<bool(const Caller&)>>> steps = {
        {"rename",
         [&](const Caller& c) {
             return FailsWith(G().RenameGroup(c, {id, "Taken Over"}), ErrorCode::NotAllowed);
         }},
        {"delete", [&](const Caller& c) { return FailsWith(G().DeleteGroup(c, {id}), ErrorCode::NotAllowed); }},
        {"promote",
         [&](const Caller& c) {
             // When the caller is the member, this is an attempt to promote oneself.
             return FailsWith(G().ChangeMemberRole(c, {id, member.accountId, "", kRoleAdmins}), ErrorCode::NotAllowed);
         }},
        {"demote admin",
         [&](const Caller& c) {
             return FailsWith(G().ChangeMemberRole(c, {id, admin.accountId, "", kRoleMembers}), ErrorCode::NotAllowed);
         }},
        {"remove admin",
         [&](const Caller& c) {
             return FailsWith(G().RemoveMember(c, {id, admin.accountId}), ErrorCode::NotAllowed);
         }},
        {"list applications",
         [&](const Caller& c) { return FailsWith(G().ListApplications(c, {id}), ErrorCode::NotAllowed); }},
        {"accept application",
         [&](const Caller& c) {
             return FailsWith(G().AcceptApplication(c, {id, applicant.accountId}), ErrorCode::NotAllowed);
         }},
        {"decline application",
         [&](const Caller& c) {
             return FailsWith(G().DeclineApplication(c, {id, applicant.accountId}), ErrorCode::NotAllowed);
         }},
        {"invite",
         [&](const Caller& c) {
             return FailsWith(G().InviteToGroup(c, {id, outsider.accountId}), ErrorCode::NotAllowed);
         }},
        {"decline invitation",
         [&](const Caller& c) {
             return FailsWith(G().DeclineInvitation(c, {id, invitee.accountId}), ErrorCode::NotAllowed);
         }},
        {"write object unversioned",
         [&](const Caller& c) {
             // A version of -1 writes over whatever is stored without comparing versions. That
             // could erase another player's change unseen, so it is left to admins, while members
             // have to name the version they read.
             return FailsWith(G().SetObject(c, {id, "ClanInfo", R"({"Desc":"pwned"})", -1}), ErrorCode::NotAllowed);
         }},
    };
    for (const Caller* who : {&member, &outsider}) {
        for (const auto& [name, step] : steps) {
            EXPECT_TRUE(step(*who)) << name << " by " << who->accountId;
        }
    }
    // Outsiders may not even write with a version.
    EXPECT_TRUE(FailsWith(G().SetObject(outsider, {id, "ClanInfo", "{}", 1}), ErrorCode::NotAllowed));

    // Nothing changed.
    EXPECT_EQ(Must(G().GetGroup({id, ""})).name, group.name);
    // Reads back what the steps aimed at. A step that returned NotAllowed but had already changed
    // something would be caught here.
    EXPECT_EQ(Members(kRoleAdmins), std::vector<std::string>{admin.accountId});
    EXPECT_EQ(Members(kRoleMembers), std::vector<std::string>{member.accountId});
    EXPECT_EQ(Must(G().ListApplications(admin, {id})).size(), 1u);
    // A plain member may list the invitations, while the applications are shown to admins alone.
    EXPECT_EQ(Must(G().ListInvitations(member, {id})).size(), 1u);
    EXPECT_EQ(Must(G().GetObjects({id})).at(0).dataJson, R"({"Desc":"hi","Score":0})");
}

TEST_P(GroupTest, ApplicationsAreAcceptedUntilTheyExpire) {
    const GroupApplication application = Must(G().ApplyToGroup(member, {group.groupId}));
    EXPECT_EQ(application.entity.lineage.at(kLineageAccount).id, member.accountId);
    // An exact comparison works because the test clock does not move between the application and
    // this line.
    EXPECT_EQ(application.expires, b.clock.Now() + b.S().Settings().applicationLifetime);
    const Opportunities mine = Must(G().ListOpportunities(member));
    ASSERT_EQ(mine.applications.size(), 1u);
    EXPECT_EQ(mine.applications[0].group.id, group.groupId);
    const auto pending = Must(G().ListApplications(admin, {group.groupId}));
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].entity.key.id, member.accountId);
    Must(G().AcceptApplication(admin, {group.groupId, member.accountId}));
    EXPECT_EQ(Members(kRoleMembers), std::vector<std::string>{member.accountId});
    // Accepting uses up the application, so it cannot be accepted a second time.
    EXPECT_TRUE(Must(G().ListApplications(admin, {group.groupId})).empty());
    // Someone who already belongs to the group cannot apply again.
    EXPECT_TRUE(FailsWith(G().ApplyToGroup(member, {group.groupId}), ErrorCode::Conflict));

    Must(G().ApplyToGroup(outsider, {group.groupId}));
    // Advances by exactly the lifetime, so the time now equals the expiry time, and that moment
    // already counts as expired.
    b.clock.Advance(b.S().Settings().applicationLifetime);
    EXPECT_TRUE(Must(G().ListApplications(admin, {group.groupId})).empty());
    // The expired application is hidden from the list but still stored: accepting it gives Expired
    // and not NotFound, and the applicant can still withdraw it.
    EXPECT_TRUE(FailsWith(G().AcceptApplication(admin, {group.groupId, outsider.accountId}), ErrorCode::Expired));
    // The applicant may withdraw; afterwards there is nothing to decline.
    Must(G().DeclineApplication(outsider, {group.groupId, outsider.accountId}));
    EXPECT_TRUE(FailsWith(G().DeclineApplication(admin, {group.groupId, outsider.accountId}), ErrorCode::NotFound));
}

TEST_P(GroupTest, InvitationsAreAcceptedOrDeclinedByTheInvited) {
    const GroupInvitation sent = Must(G().InviteToGroup(admin, {group.groupId, member.accountId}));
    EXPECT_EQ(sent.invitedBy.key.id, admin.accountId);
    // The invitation is tied to the invited account, so for another player there is none.
    EXPECT_TRUE(FailsWith(G().AcceptInvitation(outsider, {group.groupId}), ErrorCode::NotFound));
    const Opportunities mine = Must(G().ListOpportunities(member));
    ASSERT_EQ(mine.invitations.size(), 1u);
    EXPECT_EQ(mine.invitations[0].invitedBy.lineage.at(kLineageAccount).id, admin.accountId);
    Must(G().AcceptInvitation(member, {group.groupId}));
    EXPECT_EQ(Members(kRoleMembers), std::vector<std::string>{member.accountId});

    Must(G().InviteToGroup(admin, {group.groupId, outsider.accountId}));
    // An empty account id means the caller, who turns down an invitation of their own. Naming
    // someone else's is refused to non-admins.
    Must(G().DeclineInvitation(outsider, {group.groupId, ""}));
    EXPECT_TRUE(Must(G().ListOpportunities(outsider)).invitations.empty());
    // Having declined once does not prevent a new invitation, which is then left to run out.
    Must(G().InviteToGroup(admin, {group.groupId, outsider.accountId}));
    b.clock.Advance(b.S().Settings().invitationLifetime);
    EXPECT_TRUE(FailsWith(G().AcceptInvitation(outsider, {group.groupId}), ErrorCode::Expired));
    EXPECT_TRUE(FailsWith(G().InviteToGroup(admin, {group.groupId, "0123456789abcdef"}), ErrorCode::AccountNotFound));
}

TEST_P(GroupTest, AGroupAlwaysKeepsAnAdmin) {
    AddMember(member);
    // Another member is still in the group and would be left without an admin, so the only admin
    // can neither leave nor, as tried next, step down.
    EXPECT_TRUE(FailsWith(G().LeaveGroup(admin, {group.groupId}), ErrorCode::NotAllowed));
    EXPECT_TRUE(FailsWith(G().ChangeMemberRole(admin, {group.groupId, admin.accountId, "", kRoleMembers}),
                          ErrorCode::NotAllowed));
    // The third field is the role the player is said to hold now. Member is not an admin yet, so
    // the claim does not fit and the change is refused; the next call names the right role and
    // passes.
    EXPECT_TRUE(FailsWith(G().ChangeMemberRole(admin, {group.groupId, member.accountId, kRoleAdmins, kRoleAdmins}),
                          ErrorCode::Conflict));
    Must(G().ChangeMemberRole(admin, {group.groupId, member.accountId, kRoleMembers, kRoleAdmins}));
    // The same call was refused above. It works now because the promotion left the group with a
    // second admin.
    Must(G().LeaveGroup(admin, {group.groupId}));
    EXPECT_EQ(Members(kRoleAdmins), std::vector<std::string>{member.accountId});
    // Admin no longer belongs to the group, so there is no membership to end.
    EXPECT_TRUE(FailsWith(G().LeaveGroup(admin, {group.groupId}), ErrorCode::NotFound));
    // The last member leaving takes the group with it.
    Must(G().LeaveGroup(member, {group.groupId}));
    EXPECT_TRUE(FailsWith(G().GetGroup({group.groupId, ""}), ErrorCode::GroupNotFound));
}

TEST_P(GroupTest, AdminsRemoveMembersAndDeleteTheGroupWithAllItHolds) {
    AddMember(member);
    Must(G().RemoveMember(admin, {group.groupId, member.accountId}));
    EXPECT_TRUE(Members(kRoleMembers).empty());
    EXPECT_TRUE(FailsWith(G().RemoveMember(admin, {group.groupId, member.accountId}), ErrorCode::NotFound));
    // Having been removed does not bar a player from applying and being accepted again. It also
    // puts a member back in the group, so the deletion below has a membership to clear.
    AddMember(member);
    // Version 0 states that the object does not exist yet, so this write creates it.
    Must(G().SetObject(admin, {group.groupId, "ClanInfo", "{}", 0}));
    Must(G().RenameGroup(admin, {group.groupId, "Renamed"}));
    EXPECT_EQ(Must(G().GetGroup({"", "renamed"})).groupId, group.groupId);
    Must(G().DeleteGroup(admin, {group.groupId}));
    // A deleted group is reported as missing, which differs from an existing group that has no
    // objects.
    EXPECT_TRUE(FailsWith(G().GetObjects({group.groupId}), ErrorCode::GroupNotFound));
    // The deletion also ended the membership of a player who took no part in it.
    EXPECT_TRUE(Must(G().ListMemberships(member)).empty());
    // The name is free again.
    EXPECT_TRUE(G().CreateGroup(outsider, {"Renamed"}).Ok());
}

TEST_P(GroupTest, StaleObjectWritesAreRefused) {
    AddMember(member);
    const std::string id = group.groupId;
    EXPECT_EQ(Must(G().SetObject(admin, {id, "ClanInfo", R"({"Desc":"d","Score":0})", 0})).version, 1);
    // The object exists at version 1 by now, so a writer who still believes it is new is refused.
    EXPECT_TRUE(FailsWith(G().SetObject(admin, {id, "ClanInfo", "{}", 0}), ErrorCode::VersionConflict));

    // Two members read version 1 and both add to the score: the second write must not erase the first.
    EXPECT_EQ(Must(G().SetObject(member, {id, "ClanInfo", R"({"Desc":"d","Score":10})", 1})).version, 2);
    // The admin also names version 1, but the member's write has already made it 2. Accepting this
    // would replace a score of 10 with 5 and lose the member's points.
    const auto stale = G().SetObject(admin, {id, "ClanInfo", R"({"Desc":"d","Score":5})", 1});
    ASSERT_TRUE(FailsWith(stale, ErrorCode::VersionConflict));
    // The refusal carries the current version as text, so the caller can see how far behind its
    // copy is.
    EXPECT_EQ(stale.GetError().details.at("CurrentVersion").at(0), "2");
    const auto objects = Must(G().GetObjects({id}));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].dataJson, R"({"Desc":"d","Score":10})");
    EXPECT_EQ(objects[0].version, 2);

    // This is valid JSON but an array, and an object is required. The -1 rules out a version
    // conflict as the cause of this refusal and the next.
    EXPECT_TRUE(FailsWith(G().SetObject(admin, {id, "ClanInfo", "[1,2]", -1}), ErrorCode::InvalidRequest));
    EXPECT_TRUE(FailsWith(G().SetObject(admin, {id, "ClanInfo", "{not json", -1}), ErrorCode::InvalidRequest));
    // An unversioned write raises the version as well, so others who read version 2 will notice
    // it. Going from 2 to 3 also shows that the refused writes in between did not count.
    EXPECT_EQ(Must(G().SetObject(admin, {id, "ClanInfo", "{}", -1})).version, 3);
}

TEST_P(GroupTest, ConcurrentVersionedWritesLetExactlyOneWin) {
    const std::vector<Caller> players = {admin, member, outsider};
    AddMember(member);
    AddMember(outsider);
    // Creates the object at version 1, the version that all six threads will name.
    Must(G().SetObject(admin, {group.groupId, "ClanInfo", R"({"Score":0})", 0}));
    std::atomic<int> won{0}, conflicts{0};
    std::vector<std::thread> threads;
    threads.reserve(6);
    for (int i = 0; i < 6; ++i) {
        // i is captured by value because the loop goes on changing it. With i % 3 each player
        // writes twice: admin in threads 0 and 3, member in 1 and 4, outsider in 2 and 5.
        threads.emplace_back([&, i] {
            // Comparing the version and storing the new text must be one step in the service.
            // Otherwise two threads could both find version 1 and both be told that they won.
            const auto r = G().SetObject(players[i % 3], {group.groupId, "ClanInfo", R"({"Score":1})", 1});
            if (r) {
                ++won;
            } else if (r.GetError().Is(ErrorCode::VersionConflict)) {
                // Other errors are not counted, so they would leave the conflicts below 5 and fail
                // the test.
                ++conflicts;
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(won.load(), 1);
    EXPECT_EQ(conflicts.load(), 5);
    // One step up from version 1 shows that a single write was stored, whatever the six answers
    // said.
    EXPECT_EQ(Must(G().GetObjects({group.groupId})).at(0).version, 2);
}

BACKEND_DATABASE_SUITE(GroupTest);

}  // namespace
}  // namespace backend::test
