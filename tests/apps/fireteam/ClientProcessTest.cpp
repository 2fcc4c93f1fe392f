// The client as a real process: help, a bounded run, an interrupt, bad options, a whole local match from the login
// screen in which the headless players fight, every game mode's transcript, and players meeting in a room of a
// fireteam-server.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../engine/TempDir.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerPorts.h"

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
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--bots", "some"}, {"--bot-difficulty", "7"}}) {
        Client client(bad, home.Path().string());
        EXPECT_NE(client.Wait(30s), std::optional<int>(0)) << bad[0] << " " << bad[1];
        EXPECT_NE(client.Output().find(bad[0]), std::string::npos) << client.Output();
    }
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--mode", "Duel"}, {"--map", "MainMenu"}, {"--map", "../scenes/Outpost"}}) {
        Client client(bad, home.Path().string());
        EXPECT_EQ(client.Wait(30s), std::optional<int>(2)) << bad[0] << " " << bad[1];
        EXPECT_NE(client.Output().find(bad[0] + " " + bad[1] + ": not a"), std::string::npos) << client.Output();
    }
    {
        Client client({"--assets", (home.Path() / "none").string(), "--frames", "1"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), std::optional<int>(2)) << "no authored data to start from";
        EXPECT_NE(client.Output().find("none: not a folder"), std::string::npos) << client.Output();
    }
    {
        Client client({"--assets", home.Path().string(), "--map", ".", "--frames", "1"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), std::optional<int>(2));
        EXPECT_NE(client.Output().find("--map .: not a map of"), std::string::npos) << client.Output();
    }
    {
        // A map, but none of the rest of the authored data.
        std::filesystem::create_directories(home.Path() / "bare" / "scenes");
        std::ofstream(home.Path() / "bare" / "scenes" / "Outpost.json") << "{}";
        Client client({"--assets", (home.Path() / "bare").string(), "--frames", "1"}, home.Path().string());
        EXPECT_EQ(client.Wait(30s), std::optional<int>(1));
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
        // Nothing listens there: the sign-in fails, and says so.
        Client client(
            {"--relay", "127.0.0.1:1", "--chat", "127.0.0.1:2", "--backend", "http://127.0.0.1:3", "--name", "Nobody"},
            home.Path().string());
        EXPECT_EQ(client.Wait(60s), std::optional<int>(1)) << client.Output();
        EXPECT_NE(client.Output().find("network: relay 127.0.0.1:1, chat 127.0.0.1:2, back end http://127.0.0.1:3"),
                  std::string::npos);
        EXPECT_NE(client.Output().find("sign-in: "), std::string::npos) << client.Output();
        EXPECT_NE(client.Output().find("the match did not finish"), std::string::npos) << client.Output();
    }
}

// The lines of `out` in the order a player sees them; false (with the first missing one) otherwise.
::testing::AssertionResult InOrder(const std::string& out, const std::vector<std::string>& seen) {
    std::size_t at = 0;
    for (const std::string& line : seen) {
        const std::size_t found = out.find(line, at);
        if (found == std::string::npos) {
            return ::testing::AssertionFailure() << "missing, or out of order: " << line << "\n" << out;
        }
        at = found;
    }
    return ::testing::AssertionSuccess();
}

// A kill-feed line of the transcript ("[  12.50] kill KILLER [Icon_WEAPON] VICTIM") in which one of the local
// match's players killed one of the bots that joined before ("[   1.08] bot NAME joins TEAM").
bool PlayerKilledABot(const std::string& out) {
    std::set<std::string> bots;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t stamp = line.find("] ");
        if (stamp == std::string::npos) {
            continue;
        }
        const char* text = line.c_str() + stamp + 2;
        char first[64], second[64], third[64];
        if (std::sscanf(text, "bot %63s joins %63s", first, second) == 2) {
            bots.insert(first);
        } else if (std::sscanf(text, "kill %63s [Icon_%63[^]]] %63s", first, second, third) == 3) {
            const std::string killer = first;
            if ((killer == "Player" || killer.rfind("Mate", 0) == 0) && bots.count(third)) {
                return true;
            }
        }
    }
    return false;
}

TEST(ClientProcess, PlaysAWholeLocalMatchOnVirtualTimeAndPrintsWhatThePlayerSees) {
    enginetest::TempDir home;
    {
        // In the order a player sees them: the login screen, a new account's tutorial room, quick play, the match
        // that bots fill (they join, kill and are killed, and each one's statistics close the match), back in the
        // menu, and a second match the same way. The headless players fight too, with the touch controls, and
        // their shots kill bots.
        Client client({"--virtual", "--players", "3", "--matches", "2"}, home.Path().string());
        ASSERT_EQ(client.Wait(300s), std::optional<int>(0)) << client.Output();
        const std::string out = client.Output();
        EXPECT_TRUE(InOrder(out, {"scene UserLogin",
                                  "sign-in form",
                                  "registering Player",
                                  "GETTING DATA FROM THE SERVER...",
                                  "scene MainMenu",
                                  "loading: CONNECTING TO THE GAME SERVER...",
                                  "signed in as Player",
                                  "in a tutorial room",
                                  "scene Outpost",
                                  "scene MainMenu",
                                  "window home",
                                  "quick play: TDM",
                                  "search: MULTIPLAYER CASUAL, SELECTED GAME MODE - TEAM DEATH MATCH",
                                  "in room [PUBLIC] Pl",
                                  "scene Outpost",
                                  "spawn menu",
                                  "timer 05:00 (action)",
                                  "spawn menu closed",
                                  "ROUND ",
                                  "RETURNING TO MAIN MENU IN 60",
                                  "result ",
                                  "RETURNING TO MAIN MENU IN 0",
                                  "scene MainMenu",
                                  "window home",
                                  "quick play: TDM",
                                  "in room [PUBLIC] Pl",
                                  "scene Outpost",
                                  "spawn menu",
                                  "ROUND ",
                                  "result ",
                                  "RETURNING TO MAIN MENU IN 0",
                                  "scene MainMenu",
                                  "window home",
                                  "match over: back in the main menu"}));
        EXPECT_EQ(out.find("in a tutorial room", out.find("quick play: TDM")), std::string::npos)
            << "only a new account is sent to the tutorial room\n"
            << out;
        for (const char* seen : {" joins Blue", " joins Red", "kill Mate2 [] Join In Match", "[Icon_", " | kills "}) {
            EXPECT_NE(out.find(seen), std::string::npos) << seen << "\n" << out;
        }
        EXPECT_TRUE(PlayerKilledABot(out)) << out;
        // The servers in the process keep their lines in the profile: the screen shows only what the player sees.
        EXPECT_EQ(out.find("relay: "), std::string::npos) << out;
        EXPECT_EQ(out.find("error"), std::string::npos) << out;
    }
    {
        // A room made on the creation panel with its bots turned off there: the players meet only each other
        // (the others join it from the browser), and the match ends by time with its result.
        Client client({"--virtual", "--players", "3", "--room", "Quiet", "--match-seconds", "10", "--bots", "off"},
                      home.Path().string());
        ASSERT_EQ(client.Wait(200s), std::optional<int>(0)) << client.Output();
        const std::string out = client.Output();
        EXPECT_TRUE(
            InOrder(out, {"creating Quiet on the creation panel", "in room Quiet, made here", "scene Outpost",
                          "spawn menu", "timer 05:00 (action)", "result ", " | Blue ", " - Red ",
                          "RETURNING TO MAIN MENU IN 0", "scene MainMenu", "match over: back in the main menu"}));
        EXPECT_NE(out.find("kill Mate2 [] Join In Match"), std::string::npos) << out;
        EXPECT_EQ(out.find("bot "), std::string::npos) << out;
        EXPECT_EQ(out.find("error"), std::string::npos) << out;
    }
    std::ifstream log(home.Path() / "fireteam" / "default" / "services.log");
    const std::string logged{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_NE(logged.find("relay: 'Player' created room '[PUBLIC] Pl"), std::string::npos) << logged;
    EXPECT_NE(logged.find("relay: 'Player' created room 'Quiet'"), std::string::npos) << logged;
}

// Where the first round result's line of `out` starts ("[  12.50] ROUND WIN TIME UP"): WIN or LOSS and a reason
// when `withReason`, WIN, LOSS or DRAW alone (no trailing space) otherwise; npos when there is none.
std::size_t RoundResult(const std::string& out, bool withReason) {
    std::istringstream lines(out);
    std::size_t at = 0;
    for (std::string line; std::getline(lines, line); at += line.size() + 1) {
        const std::size_t stamp = line.find("] ROUND ");
        if (stamp == std::string::npos) {
            continue;
        }
        const std::string result = line.substr(stamp + 8);
        for (const std::string outcome : {"WIN", "LOSS", "DRAW"}) {
            const bool alone = result == outcome;
            const bool reasoned = outcome != "DRAW" && result.size() > outcome.size() + 1 &&
                                  result.compare(0, outcome.size() + 1, outcome + " ") == 0 && result.back() != ' ';
            if (withReason ? reasoned : alone) {
                return at;
            }
        }
    }
    return std::string::npos;
}

struct ModeCase {
    const char* mode;
    std::vector<std::string> objective;  // after "scene Outpost", in order
    bool reason;                         // the round result gives its reason
    std::vector<std::string> end;        // after it, before the final result
};

// The test's name already carries the mode; printed, a case is its mode too.
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.mode;
}

class EveryMode : public ::testing::TestWithParam<ModeCase> {};

// The headless players fight, so who wins a round is theirs to decide: a round mode's result gives its reason, the
// others' none. Each match is played in a room made on the creation panel without bots, at the panel's shortest
// time and lowest limit, and ends with the final result.
TEST_P(EveryMode, PrintsItsObjectiveLinesRoundResultsAndFinalResult) {
    const ModeCase& c = GetParam();
    enginetest::TempDir home;
    Client client({"--virtual", "--players", "2", "--room", c.mode, "--mode", c.mode, "--match-seconds", "10",
                   "--max-score", "1", "--bots", "off", "--profile", c.mode},
                  home.Path().string());
    ASSERT_EQ(client.Wait(300s), std::optional<int>(0)) << client.Output();
    const std::string out = client.Output();
    std::vector<std::string> objective = {"creating " + std::string(c.mode) + " on the creation panel",
                                          "scene Outpost"};
    objective.insert(objective.end(), c.objective.begin(), c.objective.end());
    EXPECT_TRUE(InOrder(out, objective));
    const std::size_t roundEnd = RoundResult(out, c.reason);
    ASSERT_NE(roundEnd, std::string::npos) << out;
    std::vector<std::string> end = c.end;
    end.insert(end.end(), {"result ", " | Blue ", " - Red ", "scene MainMenu", "match over: back in the main menu"});
    EXPECT_TRUE(InOrder(out.substr(roundEnd), end));
    EXPECT_EQ(out.find("bot "), std::string::npos) << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
}

const std::vector<std::string> kRoundStart = {"announce ACTION PHASE", "score line HIDDEN OBJECTIVE"};

INSTANTIATE_TEST_SUITE_P(ClientProcess, EveryMode,
                         ::testing::Values(ModeCase{"SND", kRoundStart, true, {}},
                                           ModeCase{"HR", kRoundStart, true, {}}, ModeCase{"CP", kRoundStart, true, {}},
                                           ModeCase{"Conquest", {"timer 05:00 (action)"}, false, {}},
                                           ModeCase{"GR", {"leader "}, false, {"top 1. "}},
                                           ModeCase{"NightOps", {"night vision on"}, false, {}},
                                           ModeCase{"TDM", {}, false, {}}, ModeCase{"HCTDM", {}, false, {}}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.mode); });

TEST(ClientProcess, RunsOnTheEmbeddedServicesAgainAndAgainWithTheSameAccounts) {
    enginetest::TempDir home;
    for (int run = 0; run < 2; ++run) {
        Client client({"--virtual", "--players", "3", "--seconds", "20"}, home.Path().string());
        EXPECT_EQ(client.Wait(60s), std::optional<int>(0)) << client.Output();
        const std::string out = client.Output();
        EXPECT_NE(out.find("signed in as Player"), std::string::npos) << "run " << run << out;
        // The first run registers the profile's account; a later one is signed in from the stored kind.
        EXPECT_EQ(out.find("registering Player") != std::string::npos, run == 0) << "run " << run << out;
        EXPECT_EQ(out.find("error"), std::string::npos) << "run " << run << out;
    }
}

// A device account the back end does not know yet signs in without a name: the name window stays up until the
// back end has taken the name, and typing it again into a closed window stopped the player in the tutorial room.
TEST(ClientProcess, ADeviceAccountWithoutANameIsNamedOnceAndPlaysOn) {
    enginetest::TempDir home;
    {
        Client first({"--virtual", "--players", "2", "--seconds", "15"}, home.Path().string());
        ASSERT_EQ(first.Wait(60s), std::optional<int>(0)) << first.Output();
    }
    // Both players' stored kind becomes the device's, and the embedded back end forgets every account.
    const std::filesystem::path profile = home.Path() / "fireteam" / "default";
    for (const std::filesystem::path& folder : {profile, profile / "Mate1"}) {
        std::ifstream in(folder / "prefs.json");
        std::string prefs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string emailKind = "\"AccountType\": 2";
        const std::size_t at = prefs.find(emailKind);
        ASSERT_NE(at, std::string::npos) << folder << prefs;
        prefs.replace(at, emailKind.size(), "\"AccountType\": 0");
        std::ofstream(folder / "prefs.json") << prefs;
    }
    for (const char* file : {"backend.db", "backend.db-wal", "backend.db-shm"}) {
        std::filesystem::remove(profile / file);
    }

    Client client({"--virtual", "--players", "2", "--seconds", "40"}, home.Path().string());
    EXPECT_EQ(client.Wait(90s), std::optional<int>(0)) << client.Output();
    const std::string out = client.Output();
    const std::size_t named = out.find("choose a name");
    const std::size_t tutorial = out.find("in a tutorial room");
    const std::size_t quickPlay = out.find("quick play");
    ASSERT_NE(named, std::string::npos) << out;
    ASSERT_NE(tutorial, std::string::npos) << out;
    ASSERT_NE(quickPlay, std::string::npos) << out;
    EXPECT_LT(named, tutorial) << out;
    EXPECT_LT(tutorial, quickPlay) << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
}

TEST(ClientProcess, PlayersMeetInARoomOfAFireteamServerAndKeepTheirAccounts) {
    enginetest::TempDir home;
    testsupport::ChildProcess server(FIRETEAM_SERVER, {"--port", "0", "--chat-port", "0", "--http-port", "0", "--db",
                                                       "sqlite:" + (home.Path() / "server.db").string(),
                                                       "--argon2-cost", "min", "--log-level", "warn"});
    const testsupport::ServerPorts ports = testsupport::ReadServerPorts(server, true, 20s);
    ASSERT_GT(ports.relay, 0) << server.Output();
    const std::vector<std::string> on = {"--relay",   "127.0.0.1:" + std::to_string(ports.relay),
                                         "--chat",    "127.0.0.1:" + std::to_string(ports.chat),
                                         "--backend", "http://127.0.0.1:" + std::to_string(ports.http)};
    auto args = [&](std::vector<std::string> more) {
        more.insert(more.begin(), on.begin(), on.end());
        return more;
    };

    // The first to come makes the room (without bots) and waits; the second joins it and the match starts for both.
    Client alpha(args({"--profile", "alpha", "--name", "Alpha", "--room", "Night", "--bots", "off"}),
                 home.Path().string());
    ASSERT_TRUE(alpha.WaitFor("creating Night on the creation panel", 60s)) << alpha.Output();
    ASSERT_TRUE(alpha.WaitFor("in room Night, made here", 60s)) << alpha.Output();
    ASSERT_TRUE(alpha.WaitFor("WAITING FOR PLAYERS", 30s)) << alpha.Output();
    Client bravo(args({"--profile", "bravo", "--name", "Bravo", "--room", "Night"}), home.Path().string());
    ASSERT_TRUE(bravo.WaitFor("joining Night from the browser", 60s)) << bravo.Output();
    ASSERT_TRUE(bravo.WaitFor("in room Night", 60s)) << bravo.Output();
    EXPECT_EQ(bravo.Output().find("made here"), std::string::npos) << bravo.Output();
    EXPECT_TRUE(alpha.WaitFor("kill Bravo [] Join In Match", 30s)) << alpha.Output();
    EXPECT_TRUE(alpha.WaitFor("timer 05:00 (action)", 30s)) << alpha.Output();
    // The joiner's clock runs from the room's start, so its first text is what is left of the room's 5 minutes
    // (rounded up), however late it joined.
    const std::optional<std::string> joinerTimer = bravo.WaitForLine(" (action)", 30s);
    ASSERT_TRUE(joinerTimer) << bravo.Output();
    const std::size_t timer = joinerTimer->find("timer ");
    ASSERT_NE(timer, std::string::npos) << *joinerTimer;
    int minutes = -1, seconds = -1;
    ASSERT_EQ(std::sscanf(joinerTimer->c_str() + timer, "timer %d:%d", &minutes, &seconds), 2) << *joinerTimer;
    EXPECT_GE(minutes * 60 + seconds, 1) << *joinerTimer;
    EXPECT_LE(minutes * 60 + seconds, 300) << *joinerTimer;
    for (Client* client : {&alpha, &bravo}) {
        client->Signal(SIGINT);
        EXPECT_EQ(client->Wait(30s), std::optional<int>(0)) << client->Output();
    }

    // A name is one player's; the account of a profile is kept, and so is its name.
    Client thief(args({"--profile", "charlie", "--name", "Alpha"}), home.Path().string());
    EXPECT_EQ(thief.Wait(60s), std::optional<int>(1)) << thief.Output();
    EXPECT_NE(thief.Output().find("sign-in: THIS USER NAME IS TAKEN"), std::string::npos) << thief.Output();
    Client nameless(args({"--profile", "delta"}), home.Path().string());
    EXPECT_EQ(nameless.Wait(60s), std::optional<int>(1)) << nameless.Output();
    EXPECT_NE(nameless.Output().find("no display name yet"), std::string::npos) << nameless.Output();
    Client again(args({"--profile", "alpha"}), home.Path().string());
    EXPECT_TRUE(again.WaitFor("signed in as Alpha", 60s)) << again.Output();
    again.Signal(SIGINT);
    EXPECT_EQ(again.Wait(30s), std::optional<int>(0)) << again.Output();

    EXPECT_EQ(server.Stop(10s), std::optional<int>(0));
}

}  // namespace
