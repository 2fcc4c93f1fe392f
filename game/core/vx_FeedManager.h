#pragma once
// The feed channel (custom event 102): the kill feed every client shows, the match chat with its all and team
// audiences, the kill-streak notice, the nuke trigger and the vote-kick messages; and the local-only lines (a
// player left, a bot joined, system lines). The widgets that show them belong to the interface hub.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tools/Color.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/hud/KillFeed.h"

namespace engine::net {
struct MessageInfo;
}

namespace game {

class MatchReferences;

class vx_FeedManager : public vx_NetworkHelper {
public:
    enum class MessageTarget : std::int32_t { All = 0, Team = 1 };
    enum class FeedMessageType : std::int32_t {
        KillFeed = 0,
        Chat = 1,
        Unstoppable = 2,
        ReadCustomRequest = 3,
        ReadCustomData = 4,
        Nuke = 5,
        RequestKick = 6,
        KickVote = 7,
        EndKick = 8,
    };

    MessageTarget messageTarget = MessageTarget::All;
    engine::Ref<MatchReferences> m_MatchRef;
    bool isChating = false;
    std::string ChatLine;      // the match's chat, lines separated by "\n"
    std::string TeamChatLine;  // its team messages only
    std::int32_t m_UnReadCount = 0;
    engine::Color KillerColor = engine::Color::white;
    engine::Color KilledColor = engine::Color::white;
    KillFeed newKillFeed;  // reused for every line; the interface copies it
    std::string senderName;
    std::string m_NewLine;

    template <class V>
    void Fields(V& v) {
        v("m_MatchRef", m_MatchRef);
    }

    // Custom event 102. A message that names its sender as a room player counts only when that is its stamped
    // sender.
    void OnMessageReceive(const relay::Table& table, const engine::net::MessageInfo& info);

    void SendKillFeed(const std::string& killer, const std::string& killed, const std::string& weapon,
                      const std::string& team);
    void OnJoined();
    // A local line for a bot that joined, in the colour of its side as the local player sees it.
    void OnAIJoined(const std::string& botName, Team botTeam);
    // A system line: a chat notification with no sender.
    void AddLine(const std::string& text);
    // Sends a non-empty text as chat from the local player, then closes the input; nothing while disconnected.
    void SetChat(const std::string& text);
    void SetChat(bool open);
    void ChangeChannel(std::int32_t channel);
    void UpdateChatText();
    void ReadChat();
    void SendUnstopNotice();
    void SendNukeEvent();
    void SendRequestKickEvent(const relay::Player& target);
    void SendKickVoteEvent(bool yes);
    void SendEndKickEvent(bool kicked);
    // Builds and shows a kill-feed line locally.
    void AddKillFeed(const std::string& killer, const std::string& killed, const std::string& weapon,
                     const std::string& team);
    // The name is the local player's display label or nickname.
    bool IsPlayer(const std::string& name) const;

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnCallKillFeed(const std::string& killer, const std::string& killed, const std::string& weapon,
                        const std::string& team);
    void OnNetworkPlayerDisconnected(const relay::Player& player);
    void ReceiveChatFeed(const relay::Player* sender, const std::string& message, MessageTarget target);
    engine::Color ChatColor(const relay::Player& sender) const;
    std::string LocalTeamName() const;
    void Send(FeedMessageType type, relay::Table table);
};

}  // namespace game
