#include <gtest/gtest.h>

#include <chrono>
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
