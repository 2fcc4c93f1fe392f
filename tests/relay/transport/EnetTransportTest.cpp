#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "relay/transport/EnetTransport.h"

using namespace relay;

namespace {

struct Ends {
    Ends(EnetServerTransport& s, std::vector<EnetClientTransport*> c)
        : server(s), clients(std::move(c)), atClients(clients.size()) {}
    EnetServerTransport& server;
    std::vector<EnetClientTransport*> clients;
    std::vector<TransportEvent> atServer;
    std::vector<std::vector<TransportEvent>> atClients;

    // Polls every end until `done` holds or the time is up.
    template <class Done>
    bool PumpUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            TransportEvent e;
            while (server.Poll(e)) {
                atServer.push_back(e);
            }
            server.Flush();
            for (size_t i = 0; i < clients.size(); ++i) {
                while (clients[i]->Poll(e)) {
                    atClients[i].push_back(e);
                }
                clients[i]->Flush();
            }
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

}  // namespace

TEST(EnetTransport, ReliableMessagesArriveInOrderAndOversizedOnesNever) {
    EnetSettings small;
    small.maxPacketBytes = 2048;
    EnetServerTransport server(0, small);
    ASSERT_GT(server.Port(), 0);
    EnetSettings large;
    large.maxPacketBytes = 1 << 20;
    EnetClientTransport flooder("127.0.0.1", server.Port(), large);
    EnetClientTransport player("127.0.0.1", server.Port(), small);
    Ends ends(server, {&flooder, &player});
    ASSERT_TRUE(ends.PumpUntil([&] { return ends.atServer.size() == 2 && !ends.atClients[1].empty(); }));

    flooder.Send(std::vector<uint8_t>(100 * 1024, 1), Delivery::Reliable);
    for (uint8_t i = 0; i < 50; ++i) {
        player.Send(std::vector<uint8_t>{i, i}, Delivery::Reliable);
    }
    ASSERT_TRUE(ends.PumpUntil([&] { return ends.atServer.back().data == std::vector<uint8_t>{49, 49}; }));
    // A moment more for the large message to arrive, were the limit to let it through.
    ends.PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    uint8_t expected = 0;
    for (size_t i = 2; i < ends.atServer.size(); ++i) {
        const TransportEvent& e = ends.atServer[i];
        ASSERT_EQ(e.kind, TransportEvent::Kind::Received);
        ASSERT_EQ(e.data.size(), 2u) << "the oversized message is never delivered";
        EXPECT_EQ(e.data[0], expected++);
        EXPECT_EQ(e.delivery, Delivery::Reliable);
    }
    EXPECT_EQ(expected, 50);

    const PeerId peer = ends.atServer.back().peer;
    server.Send(peer, std::vector<uint8_t>{7}, Delivery::Unreliable);
    ASSERT_TRUE(ends.PumpUntil([&] { return ends.atClients[1].size() == 2; }));
    EXPECT_EQ(ends.atClients[1][1].delivery, Delivery::Unreliable);
    server.Disconnect(peer);
    ASSERT_TRUE(ends.PumpUntil([&] { return ends.atClients[1].back().kind == TransportEvent::Kind::Disconnected; }));
}

TEST(EnetTransport, WhatAPassQueuesForOnePeerLeavesInOneDatagram) {
    EnetServerTransport server(0);
    EnetClientTransport player("127.0.0.1", server.Port());
    Ends ends(server, {&player});
    ASSERT_TRUE(ends.PumpUntil([&] { return !ends.atServer.empty() && !ends.atClients[0].empty(); }));
    const PeerId peer = ends.atServer.front().peer;
    const uint64_t before = player.Traffic().datagramsReceived;
    for (uint8_t i = 0; i < 6; ++i) {
        server.Send(peer, std::vector<uint8_t>{i, i}, i % 2 ? Delivery::Reliable : Delivery::Unreliable);
    }
    server.Flush();
    ASSERT_TRUE(ends.PumpUntil([&] { return ends.atClients[0].size() == 3; }));
    // One packet per delivery, in the order sent; both in the one datagram.
    const TransportEvent& reliable = ends.atClients[0][1];
    const TransportEvent& unreliable = ends.atClients[0][2];
    EXPECT_EQ(reliable.delivery, Delivery::Reliable);
    EXPECT_EQ(reliable.data, (std::vector<uint8_t>{1, 1, 3, 3, 5, 5}));
    EXPECT_EQ(unreliable.delivery, Delivery::Unreliable);
    EXPECT_EQ(unreliable.data, (std::vector<uint8_t>{0, 0, 2, 2, 4, 4}));
    EXPECT_EQ(player.Traffic().datagramsReceived - before, 1u);
}

TEST(EnetTransport, MorePeersThanOneHostHoldsAreRefusedWithAReason) {
    EnetSettings settings;
    settings.maxPeers = kMaxPeersPerHost + 1;
    try {
        EnetServerTransport server(0, settings);
        ADD_FAILURE() << "a host of " << settings.maxPeers << " peers was made";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "one ENet host holds at most 4095 connections, not 4096");
    }
    settings.maxPeers = kMaxPeersPerHost;
    EnetServerTransport largest(0, settings);
    EXPECT_GT(largest.Port(), 0);
}
