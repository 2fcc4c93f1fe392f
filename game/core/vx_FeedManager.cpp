/*
 * Carries the match feed and chat between clients and writes them to the interface. Senders pack
 * their values into a table, Send adds the message type under "mt", and OnMessageReceive unpacks
 * it again and calls AddKillFeed, ReceiveChatFeed or the announcer. Senders draw no line
 * themselves, while bot joins, departures and AddLine write straight to the local interface. Chat
 * is also kept as two growing texts, one for the whole chat and one for team lines, of which the
 * chosen channel shows one. Each use of the interface checks first that it exists, so its absence
 * skips only the drawing.
 */
#include "game/core/vx_FeedManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registration.h"
#include "engine/files/EnumNames.h"
#include "engine/input/Input.h"
#include "engine/net/MessageInfo.h"
#include "engine/tools/NumberFormat.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_AnnouncerManager.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_NetworkGame.h"
#include "game/hud/vx_UIReferences.h"

namespace game {

namespace {

// Gives a pointer into the table, valid only while the table lives, or null for an absent key.
// Callers test it before use, which is how incomplete messages are dropped.
template <class T>
const T* Key(const relay::Table& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second.As<T>();
}

// Names the local player by actor number, or by 0 when there is no client.
relay::Value LocalPlayerRef() {
    relay::RelayClient* client = vx_NetworkHelper::Client();
    return relay::Value(relay::PlayerRef{client ? client->LocalActor() : 0});
}

}  // namespace

// Announces the join only if the room is ready when the component starts; there is no later retry
// here.
void vx_FeedManager::Start() {
    if (isRoomReady()) {
        OnJoined();
    }
}

// Each += needs its -= in OnDisable: a slot left behind would run twice after the next enable and
// send every kill twice.
void vx_FeedManager::OnEnable() {
    vx_EventHandler::OnKillFeed() += Slot(&vx_FeedManager::OnCallKillFeed);
    vx_NetworkCallbacks::PlayerLeftRoom() += Slot(&vx_FeedManager::OnNetworkPlayerDisconnected);
}

void vx_FeedManager::OnDisable() {
    vx_EventHandler::OnKillFeed() -= Slot(&vx_FeedManager::OnCallKillFeed);
    vx_NetworkCallbacks::PlayerLeftRoom() -= Slot(&vx_FeedManager::OnNetworkPlayerDisconnected);
}

// Return and keypad Enter send only while the chat is open, so the keys stay free for other uses
// the rest of the time.
void vx_FeedManager::Update() {
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (isChating && ui && ui->ChatInputField &&
        (engine::Input::GetKeyDown(engine::KeyCode::Return) || engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter))) {
        SetChat(ui->ChatInputField->GetText());
    }
}

// Takes the table by value so that the type tag goes into its own copy. Without a network channel
// the message is dropped silently.
void vx_FeedManager::Send(FeedMessageType type, relay::Table table) {
    table.emplace("mt", relay::Value(static_cast<std::int32_t>(type)));
    if (vx_NetworkGame* channel = vx_NetworkGame::Instance()) {
        channel->SendDataOverNetwork(PropertiesKeys::FeedEvent, table);
    }
}

// Gives "None" when there is no game manager, so the result can always be compared with a team
// name from a message.
std::string vx_FeedManager::LocalTeamName() const {
    vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    return engine::EnumToName(manager ? manager->LocalPlayerTeam : Team::None);
}

// Feed lines carry names and not actor numbers, so the local player is recognised by text: either
// the nickname with role or the plain local name.
bool vx_FeedManager::IsPlayer(const std::string& name) const {
    relay::RelayClient* client = Client(GetWorld());
    const relay::Player* local = client ? client->FindPlayer(client->LocalActor()) : nullptr;
    return (local && name == PlayerProperties::NickNameAndRole(*local)) || name == LocalName();
}

// ---- sending ----

void vx_FeedManager::SendKillFeed(const std::string& killer, const std::string& killed, const std::string& weapon,
                                  const std::string& team) {
    // All four keys are sent even when a text is empty, because the receiver drops a kill-feed
    // message that lacks one of them.
    Send(FeedMessageType::KillFeed, {{"killer", relay::Value(killer)},
                                     {"killed", relay::Value(killed)},
                                     {"weapon", relay::Value(weapon)},
                                     {"team", relay::Value(team)}});
}

void vx_FeedManager::OnCallKillFeed(const std::string& killer, const std::string& killed, const std::string& weapon,
                                    const std::string& team) {
    SendKillFeed(killer, killed, weapon, team);
}

// The joined text takes the victim's place in a kill-feed line. The empty team makes receivers
// draw both parts in white.
void vx_FeedManager::OnJoined() {
    relay::RelayClient* client = Client(GetWorld());
    const relay::Player* local = client ? client->FindPlayer(client->LocalActor()) : nullptr;
    if (local) {
        SendKillFeed(PlayerProperties::NickNameAndRole(*local), std::string(vx_GameTexts::JoinedInMatch), "", "");
    }
}

// Call this with a std::string: a bare string literal would convert to bool and pick the other
// overload, which only opens the chat. Empty text sends nothing but still closes the chat.
void vx_FeedManager::SetChat(const std::string& text) {
    if (!isConnected()) {
        return;  // the input stays open with its text
    }
    if (!text.empty()) {
        Send(FeedMessageType::Chat, {{"sender", LocalPlayerRef()},
                                     {"message", relay::Value(text)},
                                     {"msgtarget", relay::Value(static_cast<std::int32_t>(messageTarget))}});
    }
    // Has to follow the send, since it empties the input field the text came from.
    SetChat(false);
}

// Opening and closing both clear the input field, so no draft survives either.
void vx_FeedManager::SetChat(bool open) {
    isChating = open;
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (ui && ui->ChatInputField) {
        ui->ChatInputField->SetTextWithoutNotify("");
    }
}

// Here "sender" holds the display name as a string, while chat stores a PlayerRef under the same
// key. The receiving case must read the matching type.
void vx_FeedManager::SendUnstopNotice() {
    relay::RelayClient* client = Client(GetWorld());
    const relay::Player* local = client ? client->FindPlayer(client->LocalActor()) : nullptr;
    if (local) {
        Send(FeedMessageType::Unstoppable, {{"sender", relay::Value(PlayerProperties::NickNameAndRole(*local))}});
    }
}

void vx_FeedManager::SendNukeEvent() {
    Send(FeedMessageType::Nuke, {{"sender", LocalPlayerRef()}});
}

// Both players travel as actor numbers wrapped in PlayerRef, the asking one under "sender".
void vx_FeedManager::SendRequestKickEvent(const relay::Player& target) {
    Send(FeedMessageType::RequestKick,
         {{"sender", LocalPlayerRef()}, {"targetPlayer", relay::Value(relay::PlayerRef{target.actorNumber})}});
}

void vx_FeedManager::SendKickVoteEvent(bool yes) {
    Send(FeedMessageType::KickVote, {{"voteType", relay::Value(yes)}});
}

void vx_FeedManager::SendEndKickEvent(bool kicked) {
    Send(FeedMessageType::EndKick, {{"EndType", relay::Value(kicked)}});
}

// ---- local lines ----

void vx_FeedManager::AddKillFeed(const std::string& killer, const std::string& killed, const std::string& weapon,
                                 const std::string& team) {
    // `team` is the killer's side. If the local player is on Delta and the team is "Delta", the
    // killer gets Team1Color and the victim Team2Color; with "Recon" the two are swapped. The
    // local player's own name takes SelfColor in either place. An empty team, as in join and leave
    // lines, gives white for both.
    const vx_GameData* data = vx_GameData::Instance();
    if (team.empty() || !data) {
        KillerColor = KilledColor = engine::Color::white;
    } else {
        const bool localSide = team == LocalTeamName();
        KillerColor = IsPlayer(killer) ? data->SelfColor : localSide ? data->Team1Color : data->Team2Color;
        KilledColor = IsPlayer(killed) ? data->SelfColor : localSide ? data->Team2Color : data->Team1Color;
    }
    newKillFeed.Killer = killer.empty() ? "Client" : killer;
    newKillFeed.Killed = killed;
    newKillFeed.HowKill = weapon;
    newKillFeed.KillerColor = KillerColor;
    newKillFeed.KilledColor = KilledColor;
    if (m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->SetKillFeed(newKillFeed);
    }
}

// Draws on this client only and sends nothing. It fills a line of its own, so the colours and
// texts last stored by AddKillFeed stay as they were. Without a game manager the bot gets
// Team2Color.
void vx_FeedManager::OnAIJoined(const std::string& botName, Team botTeam) {
    const vx_GameData* data = vx_GameData::Instance();
    vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    KillFeed line;
    line.Killer = botName;
    if (data) {
        line.KillerColor = manager && botTeam == manager->LocalPlayerTeam ? data->Team1Color : data->Team2Color;
    }
    line.Killed = std::string(vx_GameTexts::JoinedInMatch);
    if (m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->SetKillFeed(line);
    }
}

// Drawn directly instead of being sent, as the room callback is what brings the news to this
// client.
void vx_FeedManager::OnNetworkPlayerDisconnected(const relay::Player& player) {
    AddKillFeed(PlayerProperties::NickNameAndRole(player), std::string(vx_GameTexts::LeftOfMatch), "", "");
}

// The line goes to the interface with an empty sender name; it is not added to the stored chat
// texts and does not count as unread.
void vx_FeedManager::AddLine(const std::string& text) {
    if (m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->SetChat("", text);
    }
}

// ---- chat ----

void vx_FeedManager::ChangeChannel(std::int32_t channel) {
    messageTarget = channel == 0 ? MessageTarget::All : MessageTarget::Team;
    UpdateChatText();
}

void vx_FeedManager::UpdateChatText() {
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (ui && ui->ChatText) {
        ui->ChatText->SetText(messageTarget == MessageTarget::Team ? TeamChatLine : ChatLine);
    }
}

// The count is cleared even when there is no icon to hide.
void vx_FeedManager::ReadChat() {
    m_UnReadCount = 0;
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (ui && ui->Chat_Read_Icon) {
        ui->Chat_Read_Icon->SetActive(false);
    }
}

engine::Color vx_FeedManager::ChatColor(const relay::Player& sender) const {
    const vx_GameData* data = vx_GameData::Instance();
    if (!data) {
        return engine::Color::white;
    }
    // The order of the checks matters: the local team is compared before "None". When the sender
    // and the local player both have no team, the sender is coloured as a teammate, and white is
    // left for a teamless sender seen by a player who has a team.
    const std::string team = GetTeam(&sender);
    if (team == LocalTeamName()) {
        return IsPlayer(sender.nickname) ? data->SelfColor : data->Team1Color;
    }
    if (team == "None") {
        return engine::Color::white;
    }
    return IsPlayer(sender.nickname) ? data->SelfColor : data->Team2Color;
}

// `sender` may be null: a message to All is then shown in white as "anonymous", and a team message
// is dropped because its side cannot be compared.
void vx_FeedManager::ReceiveChatFeed(const relay::Player* sender, const std::string& message, MessageTarget target) {
    relay::RelayClient* client = Client(GetWorld());
    const relay::Player* local = client ? client->FindPlayer(client->LocalActor()) : nullptr;
    const Team localTeam = local ? PlayerProperties::GetPlayerTeam(*local) : Team::None;
    // Team messages are filtered here, on the receiving side, before any text, counter or sound
    // changes.
    if (target == MessageTarget::Team && (!sender || PlayerProperties::GetPlayerTeam(*sender) != localTeam)) {
        return;
    }
    senderName = "anonymous";
    if (sender) {
        // A player without a nickname is shown by user id: id 7 gives "Player 7".
        senderName = sender->nickname.empty() ? "Player " + sender->userId : PlayerProperties::NickNameAndRole(*sender);
    }
    const engine::Color color = sender ? ChatColor(*sender) : engine::Color::white;
    // A team message "go" from Ann reads "[Team] Ann: go", with the name and its colon inside the
    // colour tag.
    m_NewLine = engine::Format("[{0}] <color=#{1}>{2}:</color> {3}", target == MessageTarget::Team ? "Team" : "All",
                               color.ToHexRGB(), senderName, message);
    // The line break goes before each line except the first, so the text has no blank line at
    // either end.
    ChatLine += (ChatLine.empty() ? "" : "\n") + m_NewLine;
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    // A message counts as unread when the chat window is missing or switched off; ReadChat sets
    // the count back to 0.
    if (ui && !(ui->ChatWindow && ui->ChatWindow->ActiveSelf())) {
        ++m_UnReadCount;
        if (ui->Chat_Read_Icon) {
            ui->Chat_Read_Icon->SetActive(m_UnReadCount > 0);
        }
    }
    // A team line is stored in both texts, so the All channel shows everything and the Team
    // channel only team lines.
    if (target == MessageTarget::Team) {
        TeamChatLine += (TeamChatLine.empty() ? "" : "\n") + m_NewLine;
    }
    if (ui && ui->ChatSource) {
        ui->ChatSource->Play();
    }
    // Runs after both texts have grown; any earlier and the shown channel would lag one message
    // behind.
    UpdateChatText();
    if (ui) {
        ui->SetChat(senderName, m_NewLine);
    }
}

// ---- receiving ----

void vx_FeedManager::OnMessageReceive(const relay::Table& table, const engine::net::MessageInfo& info) {
    const std::int32_t* mt = Key<std::int32_t>(table, "mt");
    if (!mt) {
        return;
    }
    // A room player key that names the sender must name the stamped one.
    auto fromSender = [&](std::string_view key) {
        const relay::PlayerRef* ref = Key<relay::PlayerRef>(table, key);
        return ref && ref->actorNumber == info.senderActor;
    };
    switch (static_cast<FeedMessageType>(*mt)) {
        case FeedMessageType::KillFeed: {
            const std::string* killer = Key<std::string>(table, "killer");
            const std::string* killed = Key<std::string>(table, "killed");
            const std::string* weapon = Key<std::string>(table, "weapon");
            const std::string* team = Key<std::string>(table, "team");
            // Tests that the keys exist, not that they have text, so the empty weapon and team of
            // a join line pass.
            if (killer && killed && weapon && team) {
                AddKillFeed(*killer, *killed, *weapon, *team);
            }
            break;
        }
        case FeedMessageType::Chat: {
            const std::string* message = Key<std::string>(table, "message");
            const std::int32_t* target = Key<std::int32_t>(table, "msgtarget");
            if (message && target && fromSender("sender")) {
                // The name and colour come from the player stamped on the message, not from the
                // table. A target of 1 means Team and every other number All.
                ReceiveChatFeed(info.Sender(), *message, *target == 1 ? MessageTarget::Team : MessageTarget::All);
            }
            break;
        }
        case FeedMessageType::Unstoppable: {
            const std::string* label = Key<std::string>(table, "sender");
            vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
            // The notice needs the announcer found through the interface references; without it
            // nothing is queued for later.
            if (label && ui && ui->m_AnnouncerManager) {
                ui->m_AnnouncerManager->UnstoppableNotice(*label);
            }
            break;
        }
        default:
            // The customization relay, the nuke and the vote kick have no receiver in the match yet.
            break;
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_FeedManager, "vx_FeedManager", 0);
