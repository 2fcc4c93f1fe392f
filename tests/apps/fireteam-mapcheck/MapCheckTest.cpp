// The map check as a real process: the first map passes, a broken map gets each of its faults named, and a
// map that cannot be read is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "../../engine/TempDir.h"

extern char** environ;

namespace {

struct Outcome {
    int status = -1;  // the exit status; -1 when it did not end in time
    std::string output;
};

Outcome RunMapCheck(std::vector<std::string> args) {
    args.insert(args.begin(), FIRETEAM_MAPCHECK);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, FIRETEAM_MAPCHECK, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    Outcome out;
    if (spawned != 0) {
        close(fds[0]);
        return out;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        out.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
        out.status = WEXITSTATUS(status);
    }
    return out;
}

TEST(MapCheck, TheFirstMapPasses) {
    Outcome o = RunMapCheck({"Outpost", "--assets", "assets"});
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_THAT(o.output, testing::HasSubstr("map 'Outpost'"));
    EXPECT_THAT(o.output, testing::HasSubstr("size: 82.0 x"));
    EXPECT_THAT(o.output, testing::HasSubstr("colliders:"));
    EXPECT_THAT(o.output, testing::ContainsRegex("navigation: (baked|read from its cache), [0-9]+ polygons, walkable "
                                                 "area [0-9]+ m², 6 of 6 off-mesh links connected"));
    EXPECT_THAT(o.output, testing::HasSubstr("spawn points: Delta 5, Recon 5"));
    EXPECT_THAT(o.output, testing::ContainsRegex("crossing: 1[0-9][0-9] m .* (1[6-9]|2[0-4]) s at 6.0 m/s"))
        << "about 20 s from base to base";
    EXPECT_THAT(o.output, testing::HasSubstr("problems: none"));
}

TEST(MapCheck, EveryFaultOfABrokenMapIsNamed) {
    enginetest::TempDir dir;
    std::ifstream settings("assets/ProjectSettings.json");
    dir.Write("ProjectSettings.json", std::string(std::istreambuf_iterator<char>(settings), {}));
    dir.Write("scenes/Broken.json", R"({"objects": [
      {"name": "Navigation", "components": [{"type": "NavMeshSurface", "fields": {"voxelSize": 0.25}}]},
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
      {"name": "Wall", "position": [5, 2, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1, 4, 6]}}]},
      {"name": "Link", "components": [{"type": "OffMeshLink", "fields": {"startTransform": "a", "endTransform": "b"}}],
       "children": [{"name": "A", "id": "a", "position": [-3, 0, 0]}, {"name": "B", "id": "b", "position": [30, 0, 0]}]},
      {"name": "SpawnPoints", "children": [{"name": "Delta", "children": [
        {"name": "Good", "position": [-5, 0, -5]},
        {"name": "InWall", "position": [5, 0, 1]},
        {"name": "Outside", "position": [15, 0, 15]}]}]}
    ]})");
    Outcome o = RunMapCheck({(dir.Path() / "scenes/Broken.json").string(), "--players", "6"});
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_THAT(o.output, testing::HasSubstr("spawn points: Delta 3, Recon 0"));
    EXPECT_THAT(o.output, testing::HasSubstr("Delta/Good (-5.0, 0.0, -5.0) ok"));
    EXPECT_THAT(o.output, testing::HasSubstr("spawn point Delta/InWall at (5.0, 0.0, 1.0) is inside geometry: Wall"));
    EXPECT_THAT(o.output, testing::HasSubstr("spawn point Delta/InWall at (5.0, 0.0, 1.0) is off the navigation mesh"));
    EXPECT_THAT(o.output,
                testing::HasSubstr("spawn point Delta/Outside at (15.0, 0.0, 15.0) is off the navigation mesh"));
    EXPECT_THAT(o.output,
                testing::HasSubstr("team Recon has 0 spawn points under SpawnPoints/Recon; a room of 6 needs 3"));
    EXPECT_THAT(
        o.output,
        testing::HasSubstr(
            "off-mesh link Link from (-3.0, 0.0, 0.0) to (30.0, 0.0, 0.0) does not reach the mesh at both ends"));
    EXPECT_THAT(o.output, testing::Not(testing::HasSubstr("team Delta has")));
    EXPECT_THAT(o.output, testing::HasSubstr("problems: 5"));
}

TEST(MapCheck, AMapThatCannotBeReadIsRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    enginetest::TempDir dir;
    dir.Write("scenes/Bad.json", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})");
    dir.Write("elsewhere/Map.json", R"({"objects": []})");
    for (const Case& c : {Case{{"Nowhere", "--assets", "assets"}, "Scene 'Nowhere' couldn't be loaded"},
                          Case{{(dir.Path() / "scenes/Bad.json").string()}, "unknown component type 'NoSuchThing'"},
                          Case{{(dir.Path() / "elsewhere/Map.json").string()}, "lives in the scenes folder"},
                          Case{{"../secret"}, "not a map name"}, Case{{}, "MAP is required"}}) {
        SCOPED_TRACE(c.says);
        Outcome o = RunMapCheck(c.args);
        EXPECT_NE(o.status, 0);
        EXPECT_NE(o.status, 1) << "refused, not checked";
        EXPECT_THAT(o.output, testing::HasSubstr(c.says));
    }
}

}  // namespace
