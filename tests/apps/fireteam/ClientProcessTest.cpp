// The client as a real process: help, a bounded run, an interrupt, a bad option.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../../engine/TempDir.h"
#include "tests/support/ChildProcess.h"

namespace {

using namespace std::chrono_literals;

// A started client, with its profile folder under `dataHome`.
class Client : public testsupport::ChildProcess {
public:
    Client(std::vector<std::string> args, const std::string& dataHome)
        : ChildProcess(FIRETEAM_CLIENT, std::move(args), {"XDG_DATA_HOME=" + dataHome}) {}
    bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
        return WaitForLine(text, timeout).has_value();
    }
};

TEST(ClientProcess, ExitsZeroOnAnInterrupt) {
    enginetest::TempDir home;
    for (int sig : {SIGINT, SIGTERM}) {
        Client client({"--profile", "tester"}, home.Path().string());
        ASSERT_TRUE(client.WaitFor("running headless", 30s)) << client.Output();
        client.Signal(sig);
        EXPECT_EQ(client.Wait(30s), std::optional<int>(0)) << client.Output();
        EXPECT_NE(client.Output().find("stopped after"), std::string::npos);
    }
}

TEST(ClientProcess, HelpAndBoundedRunsAndBadOptions) {
    enginetest::TempDir home;
    {
        Client client({"--help"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), std::optional<int>(0));
        EXPECT_NE(client.Output().find("--profile"), std::string::npos);
        EXPECT_NE(client.Output().find("--fps"), std::string::npos);
    }
    {
        Client client({"--frames", "3", "--fps", "200"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), std::optional<int>(0));
        EXPECT_NE(client.Output().find("stopped after 3 frames"), std::string::npos) << client.Output();
    }
    {
        Client client({"--profile", "../escape", "--frames", "1"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), std::optional<int>(2));
        EXPECT_NE(client.Output().find("a profile name is"), std::string::npos);
    }
    {
        Client client({"--assets", (home.Path() / "none").string(), "--frames", "1"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), std::optional<int>(1)) << "no authored data to start from";
        EXPECT_NE(client.Output().find("cannot read the catalogue file"), std::string::npos) << client.Output();
    }
}

TEST(ClientProcess, RunsOnTheEmbeddedServicesOrOnAServerNamedInFull) {
    enginetest::TempDir home;
    {
        Client client({"--profile", "tester", "--frames", "2"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), std::optional<int>(0)) << client.Output();
        EXPECT_NE(client.Output().find("network: embedded relay, chat and back end"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(home.Path() / "fireteam" / "tester" / "backend.db"))
            << "the embedded back end keeps its accounts in the profile";
    }
    {
        Client client({"--relay", "127.0.0.1:5055", "--frames", "1"}, home.Path().string());
        EXPECT_NE(client.Wait(30s), std::optional<int>(0)) << "a relay without its chat and back end";
        EXPECT_NE(client.Output().find("--relay requires --chat"), std::string::npos) << client.Output();
    }
    {
        Client client(
            {"--relay", "127.0.0.1:5055", "--chat", "127.0.0.1:5056", "--backend", "ftp://x:1", "--frames", "1"},
            home.Path().string());
        EXPECT_EQ(client.Wait(30s), std::optional<int>(2));
        EXPECT_NE(client.Output().find("is not http://host:port"), std::string::npos) << client.Output();
    }
    {
        Client client({"--relay", "127.0.0.1:5055", "--chat", "127.0.0.1:5056", "--backend", "http://127.0.0.1:8080",
                       "--frames", "2"},
                      home.Path().string());
        EXPECT_EQ(client.Wait(30s), std::optional<int>(0)) << client.Output();
        EXPECT_NE(client.Output().find("network: relay 127.0.0.1:5055, chat 127.0.0.1:5056, back end "
                                       "http://127.0.0.1:8080"),
                  std::string::npos);
    }
}

TEST(ClientProcess, PlaysAWholeLocalMatchOnVirtualTimeAndPrintsWhatThePlayerSees) {
    enginetest::TempDir home;
    Client client({"--virtual", "--players", "3", "--match-seconds", "10"}, home.Path().string());
    ASSERT_EQ(client.Wait(50s), std::optional<int>(0)) << client.Output();
    const std::string out = client.Output();
    std::size_t at = 0;
    // In the order a player sees them.
    for (const char* seen : {"scene Outpost", "kill Mate2 [] Join In Match", "spawn menu", "timer 00:10 (action)",
                             "spawn menu closed", "ROUND DRAW", "RETURNING TO MAIN MENU IN 60",
                             "result HEARTBREAKING DEFEAT | Blue 000 - Red 000 | score +0 | credits +0000",
                             "RETURNING TO MAIN MENU IN 0", "scene MainMenu",
                             "local match over: back in the main menu"}) {
        const std::size_t found = out.find(seen, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << seen << "\n" << out;
        at = found;
    }
}

}  // namespace
