#include <gtest/gtest.h>

#include "relay/transport/InProcessNetwork.h"

using namespace relay;

namespace {

std::vector<uint8_t> Bytes(uint32_t n) {
    return {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
}
uint32_t Number(const std::vector<uint8_t>& b) {
    return b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24;
}

std::vector<TransportEvent> Drain(ServerTransport& server) {
    std::vector<TransportEvent> out;
    TransportEvent e;
    while (server.Poll(e)) {
        out.push_back(e);
    }
    return out;
}
std::vector<TransportEvent> Drain(ClientTransport& client) {
    std::vector<TransportEvent> out;
    TransportEvent e;
    while (client.Poll(e)) {
        out.push_back(e);
    }
    return out;
}

// Sends `count` numbered packets, one per 10 ms, and returns the numbers the server received.
std::vector<uint32_t> Exchange(uint64_t seed, LinkConditions link, Delivery delivery, int count) {
    InProcessNetwork net(seed);
    auto server = net.Listen("relay");
    auto client = net.Connect("relay", link);
    net.Advance(1);
    Drain(*server);
    Drain(*client);
    std::vector<uint32_t> got;
    for (int i = 0; i < count; ++i) {
        client->Send(Bytes(i), delivery);
        net.Advance(0.01);
        for (auto& e : Drain(*server)) {
            got.push_back(Number(e.data));
        }
    }
    net.Advance(10);
    for (auto& e : Drain(*server)) {
        got.push_back(Number(e.data));
    }
    return got;
}

}  // namespace

TEST(InProcessNetwork, PacketsArriveOnlyAfterTheirLatency) {
    InProcessNetwork net;
    auto server = net.Listen("relay");
    auto client = net.Connect("relay", LinkConditions{0.05, 0, 0});
    EXPECT_TRUE(Drain(*server).empty());
    net.Advance(0.05);
    auto connected = Drain(*server);
    ASSERT_EQ(connected.size(), 1u);
    EXPECT_EQ(connected[0].kind, TransportEvent::Kind::Connected);
    ASSERT_EQ(Drain(*client).size(), 1u);

    client->Send(Bytes(9), Delivery::Reliable);
    net.Advance(0.04);
    EXPECT_TRUE(Drain(*server).empty());
    net.Advance(0.011);
    auto got = Drain(*server);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(Number(got[0].data), 9u);
    EXPECT_EQ(got[0].peer, connected[0].peer);
}

TEST(InProcessNetwork, ReliableTrafficKeepsOrderUnderJitterAndLoss) {
    const auto got = Exchange(7, LinkConditions{0.02, 0.2, 0.5}, Delivery::Reliable, 200);
    ASSERT_EQ(got.size(), 200u);
    for (uint32_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i], i);
    }
}

TEST(InProcessNetwork, UnreliableTrafficIsLostButNeverReordered) {
    const auto got = Exchange(7, LinkConditions{0.02, 0.05, 0.2}, Delivery::Unreliable, 400);
    EXPECT_LT(got.size(), 400u);
    EXPECT_GT(got.size(), 150u);
    for (size_t i = 1; i < got.size(); ++i) {
        EXPECT_LT(got[i - 1], got[i]);
    }
}

TEST(InProcessNetwork, OneSeedGivesOneRun) {
    const LinkConditions link{0.02, 0.1, 0.3};
    EXPECT_EQ(Exchange(11, link, Delivery::Unreliable, 300), Exchange(11, link, Delivery::Unreliable, 300));
    EXPECT_NE(Exchange(11, link, Delivery::Unreliable, 300), Exchange(12, link, Delivery::Unreliable, 300));
}

TEST(InProcessNetwork, DisconnectsReachTheOtherSideAfterWhatWasSent) {
    InProcessNetwork net;
    auto server = net.Listen("relay");
    auto nobody = net.Connect("elsewhere");
    auto client = net.Connect("relay");
    net.Advance(0);
    auto refused = Drain(*nobody);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].kind, TransportEvent::Kind::Disconnected);

    const PeerId peer = Drain(*server).at(0).peer;
    Drain(*client);
    server->Send(peer, Bytes(1), Delivery::Reliable);
    server->Disconnect(peer);
    server->Send(peer, Bytes(2), Delivery::Reliable);
    net.Advance(0);
    auto got = Drain(*client);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(Number(got[0].data), 1u);
    EXPECT_EQ(got[1].kind, TransportEvent::Kind::Disconnected);

    auto second = net.Connect("relay");
    net.Advance(0);
    const PeerId secondPeer = Drain(*server).at(0).peer;
    second.reset();
    net.Advance(0);
    auto gone = Drain(*server);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].kind, TransportEvent::Kind::Disconnected);
    EXPECT_EQ(gone[0].peer, secondPeer);
}
