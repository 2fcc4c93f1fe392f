#pragma once
// Groups (the game's clans): roles "admins" and "members", applications and invitations that expire, and
// stored objects with versions. Every administrative step is checked against the caller's role here.
#include "backend/api/Result.h"
#include "backend/api/Types.h"
#include "backend/core/ServiceContext.h"

namespace backend {

class GroupService {
public:
    explicit GroupService(ServiceContext& context) : m_ctx(context) {}

    // The creator becomes its first admin.
    Result<GroupInfo> CreateGroup(const Caller& caller, const CreateGroupRequest& request);
    Result<GroupInfo> GetGroup(const FindGroupRequest& request);
    Result<Empty> RenameGroup(const Caller& caller, const RenameGroupRequest& request);
    Result<Empty> DeleteGroup(const Caller& caller, const GroupRequest& request);

    // Admins first, then members; each with the lineage entry "master_player_account".
    Result<std::vector<RoleBlock>> ListMembers(const GroupRequest& request);
    // A group always keeps an admin: the last one cannot be demoted.
    Result<Empty> ChangeMemberRole(const Caller& caller, const ChangeRoleRequest& request);
    // Admins remove others; anyone may remove themselves (as LeaveGroup).
    Result<Empty> RemoveMember(const Caller& caller, const GroupMemberRequest& request);
    // The last admin of a group with other members must hand the role on first; the last member deletes it.
    Result<Empty> LeaveGroup(const Caller& caller, const GroupRequest& request);

    Result<GroupApplication> ApplyToGroup(const Caller& caller, const GroupRequest& request);
    Result<std::vector<GroupApplication>> ListApplications(const Caller& caller, const GroupRequest& request);
    Result<Empty> AcceptApplication(const Caller& caller, const GroupMemberRequest& request);
    // By an admin, or by the applicant withdrawing.
    Result<Empty> DeclineApplication(const Caller& caller, const GroupMemberRequest& request);

    Result<GroupInvitation> InviteToGroup(const Caller& caller, const GroupMemberRequest& request);
    // Any member may see what the group has sent.
    Result<std::vector<GroupInvitation>> ListInvitations(const Caller& caller, const GroupRequest& request);
    Result<Empty> AcceptInvitation(const Caller& caller, const GroupRequest& request);
    // By the invited player (accountId empty or their own) or by an admin.
    Result<Empty> DeclineInvitation(const Caller& caller, const GroupMemberRequest& request);

    Result<std::vector<GroupInfo>> ListMemberships(const Caller& caller);
    Result<Opportunities> ListOpportunities(const Caller& caller);

    Result<std::vector<GroupObject>> GetObjects(const GroupRequest& request);
    // Members write with an expected version (0: the object must be new); admins may also write without one.
    Result<GroupObjectVersion> SetObject(const Caller& caller, const SetGroupObjectRequest& request);

private:
    ServiceContext& m_ctx;
};

}  // namespace backend
