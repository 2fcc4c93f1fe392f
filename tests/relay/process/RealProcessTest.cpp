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

TEST(RealProcesses, TwoClientsMeetThroughTheServerChatAndSeeTheMasterChange) {
    char dir[] = "/tmp/fireteam-relay-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string tickets = std::string(dir) + "/tickets.json";
    std::ofstream(tickets) << R"({"host-ticket": "host", "guest-ticket": "guest"})";

    ChildProcess server(FIRETEAM_SERVER_PATH,
                        {"--port", "0", "--chat-port", "0", "--ticket-table", tickets, "--log-level", "warn"});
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

    EXPECT_EQ(server.Stop(10s), std::optional<int>(0)) << "a clean stop on SIGTERM";
    std::remove(tickets.c_str());
    rmdir(dir);
}
