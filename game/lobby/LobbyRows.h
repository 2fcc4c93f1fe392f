#pragma once
// The lobby's rows: a room of the browser (vx_RoomInfo) and a player of the waiting session (PlayerSessionUI).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "relay/client/Records.h"

namespace game {

class vx_Lobby;

class vx_RoomInfo : public engine::Component {
public:
    engine::Ref<engine::Text> RoomNameText, MapNameText, PlayersText, GameModeText, MaxKillText;
    engine::Ref<engine::GameObject> JoinButton, FullText, PrivateUI, PartyLocked;
    relay::RoomInfo cacheInfo;
    engine::Ref<vx_Lobby> Lobby;

    template <class V>
    void Fields(V& v) {
        v("RoomNameText", RoomNameText);
        v("MapNameText", MapNameText);
        v("PlayersText", PlayersText);
        v("GameModeText", GameModeText);
        v("MaxKillText", MaxKillText);
        v("JoinButton", JoinButton);
        v("FullText", FullText);
        v("PrivateUI", PrivateUI);
        v("PartyLocked", PartyLocked);
    }
    template <class M>
    static void Methods(M& m) {
        m("JoinRoom", &vx_RoomInfo::JoinRoom);
    }

    void GetInfo(const relay::RoomInfo& room, vx_Lobby& lobby);
    void Refresh();
    // The limit's text by the mode's name: "{0} Score" (HR), "{0} Rounds" (CP, SND), "" (GR), "{0} Scores"
    // (Conquest), "{0} Kills" otherwise.
    static std::string MaxScoreText(const std::string& gameMode, std::int32_t limit);
    void JoinRoom();
};

class PlayerSessionUI : public engine::Component {
public:
    engine::Ref<engine::Text> PlayerText;

    template <class V>
    void Fields(V& v) {
        v("PlayerText", PlayerText);
    }

    void GetInfo(const relay::Player& player, bool isMaster);
};

}  // namespace game
