/*
 * Fills the text and toggles the widgets of two kinds of lobby row. A browser row keeps a copy of
 * its room record and a reference to the lobby, so it can be redrawn or joined later without being
 * handed the room again. A session row keeps nothing and writes one line per call.
 */
#include "game/lobby/LobbyRows.h"
#include "game/lobby/LobbyWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_GameTexts.h"
#include "game/lobby/vx_Lobby.h"

namespace game {

using namespace lobbywidgets;

void vx_RoomInfo::GetInfo(const relay::RoomInfo& room, vx_Lobby& lobby) {
    // Both members are set before Refresh, which reads them.
    cacheInfo = room;
    Lobby = &lobby;
    Refresh();
}

void vx_RoomInfo::Refresh() {
    SetText(RoomNameText, cacheInfo.name);
    const std::string* map = Prop<std::string>(cacheInfo.props, PropertiesKeys::SceneNameKey);
    const std::string* mode = Prop<std::string>(cacheInfo.props, PropertiesKeys::GameModeKey);
    const std::int32_t* limit = Prop<std::int32_t>(cacheInfo.props, PropertiesKeys::RoomMaxScore);
    // Prop gives null for a missing or wrongly typed entry, so one bad property puts all four
    // texts on LOADING instead of showing a half-filled row.
    if (limit && map && mode) {
        SetText(MapNameText, *map);
        SetText(GameModeText, std::string(vx_GameTexts::GetGameModeName(*mode)));
        SetText(PlayersText, std::to_string(cacheInfo.playerCount) + "/" + std::to_string(cacheInfo.maxPlayers));
        SetText(MaxKillText, MaxScoreText(*mode, *limit));
    } else {
        for (const auto* text : {&MapNameText, &GameModeText, &PlayersText, &MaxKillText}) {
            SetText(*text, "LOADING");
        }
    }
    const std::string* password = Prop<std::string>(cacheInfo.props, PropertiesKeys::RoomPassworld);
    Show(PrivateUI, password && !password->empty());
    // A room at 8/8 counts as full: the join button gives way to the full label.
    const bool free = cacheInfo.playerCount < cacheInfo.maxPlayers;
    Show(JoinButton, free);
    Show(FullText, !free);
    // Shown to a member of a party of two or more who is not its leader.
    Show(PartyLocked, Lobby && Lobby->PartyMembers().size() > 1 && !Lobby->IsPartyLeader());
}

std::string vx_RoomInfo::MaxScoreText(const std::string& gameMode, std::int32_t limit) {
    const std::string n = std::to_string(limit);
    if (gameMode == "HR") {
        return n + " Score";
    }
    if (gameMode == "CP" || gameMode == "SND") {
        return n + " Rounds";
    }
    if (gameMode == "GR") {
        return "";
    }
    if (gameMode == "Conquest") {
        return n + " Scores";
    }
    return n + " Kills";
}

void vx_RoomInfo::JoinRoom() {
    // Does nothing until GetInfo has set the lobby.
    if (Lobby) {
        Lobby->JoinFromBrowser(cacheInfo.name);
    }
}

void PlayerSessionUI::GetInfo(const relay::Player& player, bool isMaster) {
    SetText(PlayerText, (isMaster ? std::string("<color=#00C7FF>[MASTERCLIENT]</color> ") : std::string()) +
                            PlayerProperties::NickNameAndRole(player));
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_RoomInfo, "vx_RoomInfo", 0);
ENGINE_REGISTER_COMPONENT(game::PlayerSessionUI, "PlayerSessionUI", 0);
