// fireteam-server and two client processes over UDP on loopback, each with a bounded wait.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/ChildProcess.h"

using testsupport::ChildProcess;
using namespace std::chrono_literals;

namespace {

// A ticket table in a directory of its own, gone with the object.
struct Tickets {
    Tickets() {
        dir = "/tmp/fireteam-relay-XXXXXX";
        if (!mkdtemp(dir.data())) {
            ADD_FAILURE() << "no temporary directory";
        }
        path = dir + "/tickets.json";
        std::ofstream(path) << R"({"host-ticket": "host", "guest-ticket": "guest"})";
    }
    ~Tickets() {
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
    std::string dir, path;
};

}  // namespace

// With one relay thread, and with two, where the guest signs in on the second thread's host and moves to the
// host of the room.
class RealProcesses : public ::testing::TestWithParam<const char*> {};

TEST_P(RealProcesses, TwoClientsMeetThroughTheServerChatAndSeeTheMasterChange) {
    Tickets tickets;
    ChildProcess server(FIRETEAM_SERVER_PATH, {"--port", "0", "--chat-port", "0", "--ticket-table", tickets.path,
                                               "--log-level", "warn", "--relay-threads", GetParam()});
    const std::string relayMarker = "relay on udp/";
    auto ready = server.WaitForLine(relayMarker, 15s);
    ASSERT_TRUE(ready) << "the server did not report its port";
    // "... relay on udp/N, chat on udp/M, regions ..."
    ready = ready->substr(ready->find(relayMarker) + relayMarker.size());
    const std::string port = ready->substr(0, ready->find(','));
    const std::string chatMarker = "chat on udp/";
    std::string chatPort = ready->substr(ready->find(chatMarker) + chatMarker.size());
    chatPort = chatPort.substr(0, chatPort.find(','));
    ASSERT_GT(std::stoi(port), 0);
    ASSERT_GT(std::stoi(chatPort), 0);

    ChildProcess host(RELAY_TEST_PEER_PATH, {port, chatPort, "host-ticket", "host"});
    ChildProcess guest(RELAY_TEST_PEER_PATH, {port, chatPort, "guest-ticket", "guest"});
    EXPECT_EQ(host.Wait(30s), std::optional<int>(0)) << host.Output();
    EXPECT_EQ(guest.Wait(30s), std::optional<int>(0)) << guest.Output();

    if (std::string(GetParam()) != "1") {
        EXPECT_NE(server.Output().find("relay threads on udp/"), std::string::npos) << server.Output();
    }
    EXPECT_EQ(server.Stop(10s), std::optional<int>(0)) << "a clean stop on SIGTERM";
}

INSTANTIATE_TEST_SUITE_P(RelayThreads, RealProcesses, ::testing::Values("1", "2"));

TEST(RealProcess, MorePeersThanOneENetHostHoldsAreRefusedWithALineThatSaysSo) {
    Tickets tickets;
    ChildProcess server(FIRETEAM_SERVER_PATH,
                        {"--port", "0", "--chat-port", "0", "--ticket-table", tickets.path, "--max-peers", "4096"});
    EXPECT_EQ(server.Wait(10s), std::optional<int>(2));
    EXPECT_NE(server.Output().find("fireteam-server: --max-peers 4096 is more than one ENet host holds (4095)"),
              std::string::npos)
        << server.Output();
}
