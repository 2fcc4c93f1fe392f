#pragma once
// Client worlds and the embedded services (relay, chat, back end) in one process, on one virtual clock: every
// frame each world steps in turn, then the services serve what the worlds sent. One seed gives one run, to the
// byte of the trace.
//
//     harness::NetHarness h({.seed = 7});
//     engine::World& a = h.AddClient("a");
//     engine::World& b = h.AddClient("b");
//     ASSERT_TRUE(h.SignInAndConnect(a, "Alice"));       // a device account named Alice, on the relay
//     ASSERT_TRUE(h.SignInAndConnect(b, "Bob"));
//     ASSERT_TRUE(h.CreateRoom(a, "Room 1"));
//     ASSERT_TRUE(h.JoinRoom(b, "Room 1"));
//     h.RunFor(1.0);
//
// Each helper steps until it is done or its time (10 s of virtual time) runs out, and notes a refusal in the
// trace; it returns whether it got there.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/net/Network.h"
#include "services/EmbeddedServices.h"

namespace harness {

struct NetHarnessOptions {
    std::uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    relay::LinkConditions link = {};  // latency, jitter and loss of every client's traffic
    // Its backend/ folder, when it has one, gives the embedded back end the game's catalogue and reserved names.
    std::filesystem::path assetsRoot = "assets";
    std::vector<std::string> regions = {};  // of the relay; empty: the embedded services' own
};

class NetHarness : public Harness {
public:
    explicit NetHarness(NetHarnessOptions options = {});
    ~NetHarness() override;

    services::EmbeddedServices& Services() { return *m_services; }

    // A client world connected to nothing yet, its network attached to the services.
    engine::World& AddClient(const std::string& name);
    static engine::net::Network& Net(engine::World& world);

    // Signs the world in to the back end with its own device account (made on first use) and gives the
    // account `displayName`, the player's name on the relay.
    bool SignIn(engine::World& world, const std::string& displayName);
    // Connects the world's relay client (and, with `chat`, its chat client) with its session ticket.
    bool Connect(engine::World& world, bool chat = false);
    bool SignInAndConnect(engine::World& world, const std::string& displayName, bool chat = false);
    bool CreateRoom(engine::World& world, const std::string& room, const relay::RoomOptions& options = {});
    bool JoinRoom(engine::World& world, const std::string& room);

protected:
    void AfterFrame() override;

private:
    static constexpr double kHelperSeconds = 10;

    NetHarnessOptions m_options;
    std::unique_ptr<services::EmbeddedServices> m_services;
    int m_clients = 0;
};

}  // namespace harness
