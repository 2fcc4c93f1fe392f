#pragma once
// Friends (each player's own list) and player reports.
#include "backend/api/Result.h"
#include "backend/api/Types.h"
#include "backend/core/ServiceContext.h"

namespace backend {

class SocialService {
public:
    explicit SocialService(ServiceContext& context) : m_ctx(context) {}

    Result<AccountInfo> AddFriend(const Caller& caller, const AddFriendRequest& request);
    Result<Empty> RemoveFriend(const Caller& caller, const AccountRequest& request);
    // In the order they were added, each with its profile.
    Result<std::vector<FriendInfo>> GetFriends(const Caller& caller);
    Result<Empty> ReportPlayer(const Caller& caller, const ReportRequest& request);

private:
    ServiceContext& m_ctx;
};

}  // namespace backend
