/*
 * Puts a RelayServer, its clients and a hand-driven peer on one in-process network whose clock
 * moves only when it is stepped. Testbed owns them all: AddClient and Connected create clients,
 * Meet brings them into a room, and Step services the server, then the clients, then advances
 * time. Each TestClient pairs a client with a CallbackLog, whose lines tests compare as text.
 * RawPeer shares the same testbed but sits directly on a transport, so it can send messages or
 * bytes that a RelayClient would not. A request shows its effect after enough steps, so tests
 * follow their calls with Run.
 */
#pragma once
// A relay server and several clients on one in-process network, stepped on virtual time.
#include <spdlog/spdlog.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "relay/client/RelayClient.h"
#include "relay/server/RelayServer.h"
#include "relay/transport/InProcessNetwork.h"

namespace relay::testing {

// Writes every callback as one line, in delivery order.
class CallbackLog : public RelayListener {
public:
    // The exact text is what tests match, so a changed format in a callback below breaks their
    // expectations.
    std::vector<std::string> lines;

    void OnConnectedToMaster() override { lines.push_back("connected"); }
    void OnDisconnected(DisconnectCause cause) override {
        lines.push_back(fmt::format("disconnected {}", ToString(cause)));
    }
    void OnJoinedLobby() override { lines.push_back("lobby"); }
    void OnCreatedRoom() override { lines.push_back("created"); }
    void OnJoinedRoom() override { lines.push_back("joined"); }
    // One's own leaving is the bare word, while another player's has the player after it.
    // With("left") returns both kinds; Has("left") finds just one's own.
    void OnLeftRoom() override { lines.push_back("left"); }
    void OnCreateRoomFailed(ErrorCode code, const std::string&) override {
        lines.push_back(fmt::format("create failed {}", ToString(code)));
    }
    void OnJoinRoomFailed(ErrorCode code, const std::string&) override {
        lines.push_back(fmt::format("join failed {}", ToString(code)));
    }
    void OnJoinRequestFailed(const std::string& text) override { lines.push_back("join not sent: " + text); }
    void OnPlayerEnteredRoom(const Player& p) override { lines.push_back("entered " + p.ToString()); }
    void OnPlayerLeftRoom(const Player& p) override { lines.push_back("left " + p.ToString()); }
    void OnMasterClientSwitched(const Player& p) override { lines.push_back("master " + p.ToString()); }
    void OnRoomPropertiesUpdate(const Table& changed) override {
        lines.push_back("room props " + ToDebugString(changed));
    }
    void OnPlayerPropertiesUpdate(const Player& p, const Table& changed) override {
        lines.push_back(fmt::format("player props #{} {}", p.actorNumber, ToDebugString(changed)));
    }
    void OnPropertiesRefused(int32_t target, ErrorCode code, const std::string&) override {
        lines.push_back(fmt::format("props refused #{} {}", target, ToString(code)));
    }
    void OnEvent(uint8_t code, const Value& content, const MessageInfo& info) override {
        // The suffix appears when the message info marks the sender as master, so an event from
        // actor 1 as master ends in "from #1 (master)".
        lines.push_back(fmt::format("event {} {} from #{}{}", code, ToDebugString(content), info.senderActor,
                                    info.senderWasMaster ? " (master)" : ""));
    }
    void OnPlayerVoiceChanged(const Player& p) override {
        lines.push_back(fmt::format("voice #{} {} {}", p.actorNumber, p.voiceTransmit, p.voiceSpeaking));
    }
    void OnNicknameChanged(const Player* p, const std::string& name) override {
        // Without a player the line shows #0, so the pointer may be null here.
        lines.push_back(fmt::format("renamed #{} {}", p ? p->actorNumber : 0, name));
    }
    void OnNicknameRefused(ErrorCode code, const std::string&) override {
        lines.push_back(fmt::format("rename refused {}", ToString(code)));
    }
    void OnFriendListUpdate(const std::vector<FriendInfo>& friends) override {
        // A callback gives one line however many friends it lists, and an empty list leaves the
        // bare word. Each friend reads user:online:inRoom:room, so one who is offline ends in a
        // colon, as in "bob:false:false:".
        std::string s = "friends";
        for (const FriendInfo& f : friends) {
            s += fmt::format(" {}:{}:{}:{}", f.userId, f.online, f.inRoom, f.roomName);
        }
        lines.push_back(s);
    }
    void OnRoomListUpdate(const std::vector<RoomInfo>& changed) override {
        std::string s = "rooms";
        for (const RoomInfo& r : changed) {
            // A removed room is written as its name and ":removed", without counts or properties;
            // a listed one goes on with players/maximum and its properties, such as "Room:2/4:"
            // and then the table.
            s += fmt::format(" {}{}", r.name, r.removedFromList ? ":removed" : "");
            if (!r.removedFromList) {
                s += fmt::format(":{}/{}:{}", r.playerCount, r.maxPlayers, ToDebugString(r.props));
            }
        }
        lines.push_back(s);
    }

    // The lines that start with `prefix`, in order.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : lines) {
            // Anchored at position 0, so this tests the start of the line and does not search
            // through it.
            if (l.rfind(prefix, 0) == 0) {
                out.push_back(l);
            }
        }
        return out;
    }
    // Compares whole lines, unlike With, which takes a prefix.
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

// A client together with the log that listens to it. The first constructor dials "relay" on the
// given network; the second takes a transport factory, clock and settings of the test's choosing.
struct TestClient {
    TestClient(InProcessNetwork& net, LinkConditions link) : TestClient(net.Factory("relay", link), net.GetClock()) {}
    TestClient(ClientTransportFactory connect, const Clock& clock, ClientSettings settings = {})
        : client(std::move(connect), clock, settings) {
        client.AddListener(log);
    }
    RelayClient client;
    CallbackLog log;
};

class Testbed {
public:
    // By default a link has 10 ms latency and neither jitter nor loss. The link is kept for
    // clients added later without one of their own; the seed goes to the network.
    explicit Testbed(ServerSettings settings = {}, LinkConditions link = {0.01, 0, 0}, uint64_t seed = 1)
        : net(seed), m_link(link) {
        spdlog::set_level(spdlog::level::warn);
        transport = net.Listen("relay");
        // A list of exactly "eu" is widened to two regions, even when a test passes it on purpose.
        // Other lists are taken as they are.
        if (settings.regions == std::vector<std::string>{"eu"}) {
            settings.regions = {"eu", "us"};
        }
        // The server is given the transport, the verifier and the clock by reference, so Listen
        // has to come first.
        server = std::make_unique<RelayServer>(settings, *transport, verifier, net.GetClock());
    }

    TestClient& AddClient(const std::string& name) { return AddClient(name, m_link); }
    // A client on a link of its own (latency, loss).
    TestClient& AddClient(const std::string& name, LinkConditions link) {
        // Registers the ticket but does not connect, so a test can still set the client up before
        // it calls Connect.
        verifier.SetDisplayName("ticket-" + name, name);
        clients.push_back(std::make_unique<TestClient>(net, link));
        return *clients.back();
    }
    // A connected client whose ticket names `name`.
    RelayClient& Connected(const std::string& name, const std::string& region = {}) {
        TestClient& c = AddClient(name);
        c.client.Connect("ticket-" + name, region);
        // Waits a fixed 0.2 s and returns without checking the state. On a link with 40 ms latency
        // that is two and a half round trips; a much slower link needs more steps from the test.
        Run(0.2);
        return c.client;
    }
    CallbackLog& Log(const RelayClient& client) {
        for (auto& c : clients) {
            // Tests hold the RelayClient and not its TestClient, so the log is found by the
            // client's address. A client from elsewhere throws.
            if (&c->client == &client) {
                return c->log;
            }
        }
        throw std::logic_error("not a client of this testbed");
    }

    // One step: the server, then every client, then time moves on.
    void Step(double dt = 0.01) {
        // The server goes first, so what a client sends during its own Service waits for the next
        // Step.
        server->Service();
        for (auto& c : clients) {
            c->client.Service();
        }
        net.Advance(dt);
    }
    void Run(double seconds, double dt = 0.01) {
        for (double t = 0; t < seconds; t += dt) {
            Step(dt);
        }
    }

    // Creates a room through `creator` and makes the others join it.
    void Meet(const std::string& room, RelayClient& creator, std::vector<RelayClient*> joiners,
              RoomOptions options = {}) {
        // The wait lets the room come into being before the first join. Joining one at a time
        // makes the actor numbers follow the list: the creator is 1, and joiners {&b, &c} become 2
        // and 3. Nothing here checks that a join succeeded.
        creator.CreateRoom(room, options);
        Run(0.1);
        for (RelayClient* j : joiners) {
            j->JoinRoom(room);
            Run(0.1);
        }
    }

    // The network is declared first and so destroyed last, after the clients, the server and the
    // transport that use it.
    InProcessNetwork net;
    TableTicketVerifier verifier;
    std::unique_ptr<ServerTransport> transport;
    std::unique_ptr<RelayServer> server;
    std::deque<std::unique_ptr<TestClient>> clients;

private:
    LinkConditions m_link;
};

// A connection that speaks the protocol by hand, to send what a real client never would.
class RawPeer {
public:
    // The peer gets a 10 ms link whatever the testbed's own link is, and it keeps a reference to
    // the testbed, which must outlive it.
    explicit RawPeer(Testbed& bed) : m_bed(bed), m_transport(bed.net.Connect("relay", {0.01, 0, 0})) {}

    // Logs in as `name` and enters `room`, as a well-behaved client would, before misbehaving.
    void JoinAs(const std::string& name, const std::string& room) {
        m_bed.verifier.SetDisplayName("ticket-" + name, name);
        // Authentication gets 0.1 s to finish before the join is sent. The replies are collected
        // but not checked, so a test that depends on the join should look at them.
        Send(wire::Authenticate{"fireteam", "1.0", "ticket-" + name, "", {}});
        Run(0.1);
        Send(wire::JoinRoom{room, "", {}});
        Run(0.1);
    }
    void Send(const wire::ClientMessage& message, Delivery delivery = Delivery::Reliable) {
        SendBytes(wire::EncodeMessage(message), delivery);
    }
    void SendBytes(const std::vector<uint8_t>& bytes, Delivery delivery = Delivery::Reliable) {
        // Bytes go out as given, which lets a test send something that does not decode.
        m_transport->Send(bytes, delivery);
    }
    void Close() { m_transport->Disconnect(); }
    // Steps the testbed and collects what arrived here.
    void Run(double seconds) {
        // This steps the whole testbed, so the other clients move on as well. The 0.01 matches the
        // default step length.
        for (double t = 0; t < seconds; t += 0.01) {
            m_bed.Step();
            Collect();
        }
    }
    // Collects what arrived here, for a test that steps the testbed itself.
    void Collect() {
        TransportEvent e;
        while (m_transport->Poll(e)) {
            if (e.kind == TransportEvent::Kind::Disconnected) {
                // The flag stays set once the connection has ended; the event itself carries no
                // messages and is skipped just below.
                closed = true;
            }
            if (e.kind != TransportEvent::Kind::Received) {
                continue;
            }
            // The start index is taken before decoding and the count grows with each message. If
            // five messages are already held and a packet brings two, it records first 5 and count
            // 2, meaning received[5] and received[6]. A packet that yields no message stays listed
            // with count 0.
            Packet& packet = packets.emplace_back(Packet{e.delivery, received.size(), 0});
            wire::DecodeMessages<wire::ServerMessage>(e.data, {}, [&](wire::ServerMessage&& m) {
                received.push_back(std::move(m));
                ++packet.count;
                return true;
            });
        }
    }
    // Gives the newest message of type T, or null if none has arrived. The pointer leads into
    // `received`, so a later Collect that appends can invalidate it.
    template <class T>
    const T* Last() const {
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (auto* m = std::get_if<T>(&*it)) {
                return m;
            }
        }
        return nullptr;
    }

    // Each packet that arrived: its delivery and which of `received` it held.
    struct Packet {
        Delivery delivery;
        size_t first = 0, count = 0;
    };
    std::vector<wire::ServerMessage> received;
    std::vector<Packet> packets;
    bool closed = false;

private:
    Testbed& m_bed;
    std::unique_ptr<ClientTransport> m_transport;
};

}  // namespace relay::testing
