#pragma once
// A player summary, as the friend list, the lobby's member pop-up and the clan lists show it.
#include <cstdint>
#include <string>

namespace game {

struct PlayerInfo {
    std::string UserName;
    std::string RegionCode;
    std::string m_LastLogin;
    std::string BackendID;  // the player's back-end account id
    std::int32_t EmblemID = 0;
    std::int32_t ClanID = 0;
    std::int32_t RankingScore = 0;

    template <class V>
    void Fields(V& v) {
        v("UserName", UserName);
        v("RegionCode", RegionCode);
        v("m_LastLogin", m_LastLogin);
        v("BackendID", BackendID);
        v("EmblemID", EmblemID);
        v("ClanID", ClanID);
        v("RankingScore", RankingScore);
    }
};

}  // namespace game
