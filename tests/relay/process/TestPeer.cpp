// One player of the real-process test: `relay_test_peer RELAY_PORT CHAT_PORT TICKET host|guest`. The host
// creates the room "meet", streams a scene view and sends an event, a remote call and a room property; the
// guest joins, sends an event and a player property back once it has seen all of it; the host then leaves and
// the guest sees itself become master. Beside that, the guest sends the host a private chat message once the
// host is online, which both receive. Exits 0 on success, 1 with the missing steps after a bounded wait.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "relay/chat/ChatClient.h"
#include "relay/client/RelayClient.h"
#include "relay/transport/EnetTransport.h"

using namespace relay;

namespace {

class SceneView : public NetworkView {
public:
    std::set<std::string>* seen = nullptr;
    int32_t counter = 0;
    int streamsRead = 0;
    void OnRemoteCall(std::string_view method, const ValueArray& args, const MessageInfo& info) override {
        if (method == "Ping" && info.senderActor == 1 && args.size() == 1 && args[0] == Value("over")) {
            seen->insert("call");
        }
    }
    void OnStreamWrite(StreamWriter& stream) override { stream.Write(++counter); }
    void OnStreamRead(StreamReader& stream, const MessageInfo&) override {
        int32_t value = 0;
        if (stream.Read(value) && value > 0 && ++streamsRead >= 3) {
            seen->insert("streams");
        }
    }
};

class ChatPeer : public chat::ChatListener {
public:
    ChatPeer(bool host, chat::ChatClient& client, std::set<std::string>& seen)
        : m_host(host), m_client(client), m_seen(seen) {}
    // A private message reaches only a user who is online, so the guest follows the host and writes once the
    // host has said it is there.
    void OnConnected() override {
        if (m_host) {
            m_client.SetOnlineStatus(chat::kStatusOnline);
        } else {
            m_client.AddFriends({"host"});
        }
    }
    void OnStatusUpdate(const std::string& userId, int32_t status, bool, const Value&) override {
        if (!m_host && userId == "host" && status != chat::kStatusOffline && !m_sent) {
            m_sent = true;
            m_client.SendPrivateMessage("host", Value("Invite-guest"));
        }
    }
    void OnPrivateMessage(const std::string& sender, const Value& message, const std::string& target) override {
        if (sender == "guest" && target == "host" && message == Value("Invite-guest")) {
            m_seen.insert("chat");
        }
    }

private:
    bool m_host;
    bool m_sent = false;
    chat::ChatClient& m_client;
    std::set<std::string>& m_seen;
};

class Peer : public RelayListener {
public:
    Peer(bool host, RelayClient& client) : m_host(host), m_client(client) {}

    void OnConnectedToMaster() override { seen.insert("connected"); }
    void OnJoinedRoom() override {
        seen.insert("joined");
        m_client.RegisterSceneView(view, 1);
        view.seen = &seen;
        view.SetSendRate(m_host ? 20 : 0);
    }
    // The host may not have made the room yet: try again a little later.
    void OnJoinRoomFailed(ErrorCode, const std::string&) override { m_retryInSteps = 40; }
    void OnPlayerEnteredRoom(const Player& p) override {
        if (!m_host || p.userId != "guest") {
            return;
        }
        seen.insert("guest entered");
        m_client.RaiseEvent(102, Table{{"mt", int32_t{1}}, {"text", "hello"}});
        m_client.Rpc(view, "Ping", RpcTarget::AllViaServer, {Value("over")});
        m_client.SetRoomProperties({{"Team1Score", int32_t{5}}});
    }
    void OnEvent(uint8_t code, const Value& content, const MessageInfo& info) override {
        const Table* t = content.As<Table>();
        if (!t) {
            return;
        }
        if (!m_host && code == 102 && info.senderActor == 1 && info.senderWasMaster) {
            seen.insert("event");
        }
        if (m_host && code == 103 && info.senderActor == 2 && t->count("ack")) {
            seen.insert("ack");
        }
    }
    void OnRoomPropertiesUpdate(const Table& changed) override {
        if (changed.count("Team1Score") && changed.at("Team1Score") == Value(int32_t{5})) {
            seen.insert("property");
        }
    }
    void OnPlayerPropertiesUpdate(const Player& p, const Table& changed) override {
        if (m_host && p.actorNumber == 2 && changed.count("Team")) {
            seen.insert("guest property");
        }
    }
    void OnMasterClientSwitched(const Player& master) override {
        if (!m_host && master.isLocal) {
            seen.insert("became master");
        }
    }
    void OnLeftRoom() override { seen.insert("left"); }

    // One step of the script; true when this peer is done.
    bool Step() {
        if (m_retryInSteps > 0 && --m_retryInSteps == 0) {
            m_client.JoinRoom("meet");
        }
        if (m_host) {
            if (seen.count("ack") && seen.count("guest property") && seen.count("chat") && !seen.count("leaving")) {
                seen.insert("leaving");
                m_client.LeaveRoom();
            }
            return seen.count("left") > 0;
        }
        const bool all = seen.count("event") && seen.count("call") && seen.count("property") && seen.count("streams");
        if (all && !seen.count("acked")) {
            seen.insert("acked");
            m_client.SetPlayerProperties(m_client.LocalActor(), {{"Team", "Recon"}});
            m_client.RaiseEvent(103, Table{{"ack", true}});
        }
        return seen.count("became master") && m_client.IsMasterClient() && seen.count("chat");
    }

    std::set<std::string> seen;
    SceneView view;

private:
    bool m_host;
    RelayClient& m_client;
    int m_retryInSteps = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: relay_test_peer RELAY_PORT CHAT_PORT TICKET host|guest\n");
        return 2;
    }
    const uint16_t port = static_cast<uint16_t>(std::atoi(argv[1]));
    const uint16_t chatPort = static_cast<uint16_t>(std::atoi(argv[2]));
    const char* ticket = argv[3];
    const char* role = argv[4];
    const bool host = std::strcmp(role, "host") == 0;
    SteadyClock clock;
    RelayClient client(EnetClientFactory("127.0.0.1", port), clock);
    Peer peer(host, client);
    client.AddListener(peer);
    client.Connect(ticket);
    chat::ChatClient chatClient(EnetClientFactory("127.0.0.1", chatPort));
    ChatPeer chatPeer(host, chatClient, peer.seen);
    chatClient.AddListener(chatPeer);
    chatClient.Connect(ticket);
    bool asked = false;
    const double deadline = clock.Now() + 20;
    while (clock.Now() < deadline) {
        client.Service();
        chatClient.Service();
        if (peer.seen.count("connected") && !asked) {
            asked = true;
            if (host) {
                client.CreateRoom("meet", RoomOptions{});
            } else {
                client.JoinRoom("meet");
            }
        }
        if (peer.Step()) {
            client.Disconnect();
            client.Service();
            chatClient.Disconnect();
            std::printf("%s: done\n", role);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string have;
    for (const std::string& s : peer.seen) {
        have += " [" + s + "]";
    }
    std::fprintf(stderr, "%s: timed out with%s\n", role, have.c_str());
    return 1;
}
