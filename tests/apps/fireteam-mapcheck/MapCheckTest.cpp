// The map check as a real process: the first map passes, a broken map gets each of its faults named, so does
// the first map with its objectives misplaced or miswired, and a map that cannot be read is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../engine/TempDir.h"

// Handed to posix_spawn so that the child gets the test's own environment.
extern char** environ;

namespace {

// The status also stays -1 when the pipe or the process could not be made, or when a signal ended
// the child.
struct Outcome {
    int status = -1;  // the exit status; -1 when it did not end in time
    std::string output;
};

// Starts the program with `args` and gathers its standard output and error as one text through a
// single pipe, until the child closes it or 30 seconds have passed. It then reaps the child and
// returns its exit status with the text.
Outcome RunMapCheck(std::vector<std::string> args) {
    // By convention the first argument is the program's own path.
    args.insert(args.begin(), FIRETEAM_MAPCHECK);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) {
        // These pointers lead into the strings of `args`, which must not change or move until the
        // child has been spawned.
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
    // The child has no use for the reading end.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, FIRETEAM_MAPCHECK, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the writing end: while that is open, read would never
    // report the end of the output, and each run would last until the deadline.
    close(fds[1]);
    Outcome out;
    if (spawned != 0) {
        close(fds[0]);
        return out;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        // The time left is worked out anew on each round, so steady output can't stretch the
        // limit: 12 seconds in, poll may wait 18000 ms at most.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        // A time-out or a poll error kills the child; whatever it wrote before stays in the
        // output.
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        // Zero means that the last writing end was closed, normally because the child has exited.
        if (n <= 0) {
            break;
        }
        out.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Needed after a kill as well, or the child would remain as a zombie.
    waitpid(pid, &status, 0);
    // A killed child did not exit by itself, so its status stays -1 and can't pass for a result of
    // the check.
    if (WIFEXITED(status)) {
        out.status = WEXITSTATUS(status);
    }
    return out;
}

// Pins the report on the shipped map, not just its exit status. The assets path is relative, so
// the test has to run in the directory that holds `assets`.
TEST(MapCheck, TheFirstMapPasses) {
    Outcome o = RunMapCheck({"Outpost", "--assets", "assets"});
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_THAT(o.output, testing::HasSubstr("map 'Outpost'"));
    EXPECT_THAT(o.output, testing::HasSubstr("size: 82.0 x"));
    EXPECT_THAT(o.output, testing::HasSubstr("colliders:"));
    // Either source of the mesh is accepted, since an earlier run may have left a cache. The
    // polygon count and the area may vary, but all six links must connect.
    EXPECT_THAT(o.output, testing::ContainsRegex("navigation: (baked|read from its cache), [0-9]+ polygons, walkable "
                                                 "area [0-9]+ m², 6 of 6 off-mesh links connected"));
    EXPECT_THAT(o.output, testing::HasSubstr("spawn points: Delta 5, Recon 5"));
    // Accepts 100 to 199 m and 16 to 24 s; at 6.0 m/s, 120 m would take 20 s.
    EXPECT_THAT(o.output, testing::ContainsRegex("crossing: 1[0-9][0-9] m .* (1[6-9]|2[0-4]) s at 6.0 m/s"))
        << "about 20 s from base to base";
    EXPECT_THAT(o.output, testing::HasSubstr("objectives:"));
    EXPECT_THAT(o.output, testing::ContainsRegex("SpawnLocations/DeltaWest: bomb anchors \\(.*\\), \\(.*\\); hostage "
                                                 "\\(.*\\); secure area \\(.*\\)"));
    EXPECT_THAT(o.output, testing::HasSubstr("SpawnLocations/DeltaEast: bomb anchors ("));
    EXPECT_THAT(o.output, testing::HasSubstr("bomb defuse: sites SiteA, SiteB; device GameModes/BombDefuse/Defuser; "
                                             "planted by Recon, 5 s to plant, 30 s to go off, 5 s to defuse"));
    EXPECT_THAT(o.output, testing::HasSubstr("hostage rescue: hostage HostageManager/Hostage with 4 hit boxes"));
    EXPECT_THAT(o.output, testing::HasSubstr("secure area: GameModes/SecureArea/Secure_Object/Area, 10 s to secure"));
    EXPECT_THAT(o.output, testing::ContainsRegex("conquest: ALPHA \\(.*\\), BRAVO \\(.*\\), CHARLIE \\(.*\\); 7 s to "
                                                 "capture, 5 tickets every 3 s per point"));
    EXPECT_THAT(o.output, testing::ContainsRegex("gun race: [0-9]+ rungs: [A-Z0-9]+, .*, melee"));
    // One literal string, so the rings' names, their order and their sizes are all fixed: a change
    // to any of them in the map needs a change here.
    EXPECT_THAT(
        o.output,
        testing::HasSubstr(
            "gadgets: rings FragGrenade 4, ImpactGrenade 4, SmokeGrenade 2, "
            "LauncherRound 4, FlashBang 2, ToxicMine 4, Blast_Normal 6, Blast_Shake 2, Blast_Flash 2, GasZone 2"));
    EXPECT_THAT(o.output, testing::HasSubstr("problems: none"));
}

// The first map as authored, then changed: one fault per mode, each found and named.
class ChangedFirstMap {
public:
    // Works on a copy of the whole assets tree, so the edited scene is written among the assets it
    // belongs with and the shipped map is untouched.
    ChangedFirstMap() {
        std::filesystem::copy("assets", m_dir.Path() / "assets", std::filesystem::copy_options::recursive);
        std::ifstream in(m_dir.Path() / "assets/scenes/Outpost.json");
        m_scene = nlohmann::json::parse(in);
    }
    // The object at a path of names from the scene's root.
    nlohmann::json& Object(std::initializer_list<const char*> path) {
        // Goes down one name at a time: the first is looked up in the scene's "objects", each
        // later one in the "children" of the object just found. The result refers into m_scene, so
        // assigning through it edits the scene that Write saves.
        nlohmann::json* objects = &m_scene.at("objects");
        nlohmann::json* found = nullptr;
        for (const char* name : path) {
            if (found) {
                objects = &found->at("children");
            }
            found = nullptr;
            // The loop doesn't stop at a match, so among siblings of the same name the last one is
            // taken.
            for (nlohmann::json& o : *objects) {
                if (o.at("name") == name) {
                    found = &o;
                }
            }
            if (!found) {
                // A renamed object in the shipped map stops the test here, with its name, and not
                // later with a puzzling report.
                throw std::runtime_error(std::string("no object ") + name);
            }
        }
        return *found;
    }
    // The fields of the object's first component of that type, again by reference for editing in
    // place. A missing object, component or "fields" entry throws.
    nlohmann::json& Fields(std::initializer_list<const char*> path, const char* type) {
        for (nlohmann::json& c : Object(path).at("components")) {
            if (c.at("type") == type) {
                return c.at("fields");
            }
        }
        throw std::runtime_error(std::string("no component ") + type);
    }
    std::string Write() {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the path is returned and the child reads it.
        std::ofstream(m_dir.Path() / "assets/scenes/Outpost.json") << m_scene.dump(1);
        return (m_dir.Path() / "assets/scenes/Outpost.json").string();
    }

private:
    enginetest::TempDir m_dir;
    nlohmann::json m_scene;
};

// Makes eleven separate edits, each meant to cause exactly one problem. The total is checked
// besides the texts, so a fault that is reported twice or sets off another one fails the test.
TEST(MapCheck, EveryMisplacedOrMiswiredObjectiveIsNamed) {
    ChangedFirstMap map;
    // Removes the second of two anchors; the report then counts 1 of 2.
    map.Fields({"SpawnLocations", "DeltaWest"}, "vx_SpawnLocation")["BombPosition"].erase(1);
    map.Object({"SpawnLocations", "DeltaEast", "HostagePoint"})["position"] = {0, 0, 500};
    map.Fields({"GameModes", "BombDefuse"}, "BombDefuseManager")["BombTeam"] = "Delta";
    auto& zone = map.Object({"GameModes", "BombDefuse", "Bomb_Object", "SiteB", "PlantZone"}).at("components");
    zone.erase(zone.begin());  // the BombTrigger
    map.Object({"HostageManager", "Hostage", "Legs"}).erase("tag");
    // The view is pointed elsewhere and not removed: a view that isn't the manager's own must be
    // noticed too.
    map.Fields({"HostageManager"}, "HostageRescueManager")["m_View"] = "match";
    map.Fields({"GameModes", "SecureArea", "Secure_Object", "Area"}, "SecurePointLogic").erase("aSource");
    // Index 1 is BRAVO, which now repeats the name at index 0. The report counts these points from
    // 0, hence "conquest point 1".
    map.Fields({"GameModes", "Conquest"}, "ConquestManager")["objetivePoints"][1]["Name"] = "ALPHA";
    // The report counts rungs from 1, so index 1 here is "rung 2" there.
    map.Fields({"MatchUI", "GunRace"}, "vx_GunRace")["GunOrderList"][1] = 3;  // a grenade
    auto& rules = map.Fields({"Match"}, "vx_RoomSettings");
    rules.erase("ConquestMode");
    rules.erase("OutSide_Trigger");
    Outcome o = RunMapCheck({map.Write()});
    // Status 1 stands for a map that was read and has problems, as against 0 for none.
    EXPECT_EQ(o.status, 1) << o.output;
    for (const char* problem :
         {"SpawnLocations/DeltaWest has 1 of the 2 bomb anchors the sites need",
          "the hostage point of SpawnLocations/DeltaEast at (0.0, 0.0, 500.0) is off the navigation mesh",
          "the bomb manager's BombTeam is not Recon",
          "bomb site GameModes/BombDefuse/Bomb_Object/SiteB has no plant zone (a trigger with BombTrigger)",
          "hostage hit box HostageManager/Hostage/Legs is not a collider on layer HitBox tagged \"BodyPart\"",
          "the hostage manager has no network view of its own",
          "the secure area GameModes/SecureArea/Secure_Object/Area has no alarm",
          "conquest point 1 has a repeated name",
          "rung 2 of the gun race is weapon 3, which is not a firearm of the weapon table",
          "the rules keeper's ConquestMode is not set", "the rules keeper has no extraction area (OutSide_Trigger"}) {
        EXPECT_THAT(o.output, testing::HasSubstr(problem));
    }
    EXPECT_THAT(o.output, testing::HasSubstr("problems: 11"));
}

// Five faults in the pools and the item registry, again with the total checked so that none brings
// another with it.
TEST(MapCheck, EveryMissingOrMiswiredPoolOfTheGadgetsIsNamed) {
    ChangedFirstMap map;
    auto& pools = map.Fields({"Match"}, "CustomPoolManager");
    auto& projectiles = pools["GrenadePooled"];
    for (auto it = projectiles.begin(); it != projectiles.end(); ++it) {
        if ((*it)["Name"] == "FlashBang") {
            projectiles.erase(it);
            // Erasing invalidates the iterator, so the loop must end at once.
            break;
        }
    }
    pools["NetworkPool"].erase(1);  // the smoke
    auto& entries = map.Object({"Match", "RingPools"}).at("children");
    // Finds the first FragGrenade entry of the ring. The next entry must be another of the same
    // ring, because the first is renamed and the second loses its reference, giving one fault
    // each.
    const auto frag =
        std::find_if(entries.begin(), entries.end(), [](auto& e) { return e["template"] == "FragGrenade"; });
    (*frag)["name"] = "Frag";
    (*std::next(frag))["fields"]["vx_Grenade"].erase("m_MatchRef");
    // These two edits belong together: the reference moves to "match" and the Match object gains a
    // registry component, so the complaint is about the view and not about a missing registry.
    map.Fields({"Match"}, "MatchReferences")["ItemManager"] = "match";
    map.Object({"Match"}).at("components").push_back({{"type", "vx_ItemManager"}});
    Outcome o = RunMapCheck({map.Write()});
    EXPECT_EQ(o.status, 1) << o.output;
    for (const char* problem : {"the weapon table launches \"FlashBang\" but no projectile ring has that name",
                                "the projectile \"SmokeGrenade\" explodes into \"Smoke\", which no pool holds",
                                "Match/RingPools/Frag in the projectile ring \"FragGrenade\" is named otherwise",
                                "Match/RingPools/FragGrenade in the projectile ring \"FragGrenade\" has no m_MatchRef",
                                "the item registry has no network view of its own"}) {
        EXPECT_THAT(o.output, testing::HasSubstr(problem));
    }
    EXPECT_THAT(o.output, testing::HasSubstr("problems: 5"));
}

// Uses a small scene written by hand, in which the positions decide the faults and the managers
// are left out altogether.
TEST(MapCheck, EveryFaultOfABrokenMapIsNamed) {
    enginetest::TempDir dir;
    std::ifstream settings("assets/ProjectSettings.json");
    dir.Write("ProjectSettings.json", std::string(std::istreambuf_iterator<char>(settings), {}));
    // The floor's top is at height 0 and reaches from -10 to 10 in x and z. The wall fills x 4.5
    // to 5.5 and z -3 to 3, so InWall at (5, 0, 1) is inside it, while Outside at 15 and the
    // link's end at x 30 lie beyond the floor. Good, at (-5, 0, -5), is clear of both.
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
    // A room of 6 needs 3 spawn points for each team: Delta has exactly 3, Recon none.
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
    // Delta's points count towards the 3 even though two are faulty, so the team itself must not
    // be reported.
    EXPECT_THAT(o.output, testing::Not(testing::HasSubstr("team Delta has")));
    for (const char* missing :
         {"no vx_GameManager", "no BombDefuseManager: bomb defuse cannot be played on it", "no HostageRescueManager",
          "no vx_SecureAreaManager", "no ConquestManager", "no vx_GunRace", "no vx_RoomSettings",
          "no CustomPoolManager: nothing is thrown, launched or exploded on it"}) {
        EXPECT_THAT(o.output, testing::HasSubstr(std::string("the map has ") + missing));
    }
    // InWall gives two problems, Outside, Recon and the link one each, and the missing components
    // eight: 13 in all.
    EXPECT_THAT(o.output, testing::HasSubstr("problems: 13"));
}

// Each case pairs a command line with the text its refusal must contain: an unknown name, an
// unknown component type, a file outside a scenes folder, a name with a path in it, and no
// argument.
TEST(MapCheck, AMapThatCannotBeReadIsRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    enginetest::TempDir dir;
    dir.Write("scenes/Bad.json", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})");
    // An empty but well-formed map, so that its folder is the reason for the refusal.
    dir.Write("elsewhere/Map.json", R"({"objects": []})");
    for (const Case& c : {Case{{"Nowhere", "--assets", "assets"}, "Scene 'Nowhere' couldn't be loaded"},
                          Case{{(dir.Path() / "scenes/Bad.json").string()}, "unknown component type 'NoSuchThing'"},
                          Case{{(dir.Path() / "elsewhere/Map.json").string()}, "lives in the scenes folder"},
                          Case{{"../secret"}, "not a map name"}, Case{{}, "MAP is required"}}) {
        // Adds the expected text to a failure's message, which tells the cases of the loop apart.
        SCOPED_TRACE(c.says);
        Outcome o = RunMapCheck(c.args);
        EXPECT_NE(o.status, 0);
        // Status 1 would mean that the map was loaded and found faulty, so a refusal needs a
        // status of its own.
        EXPECT_NE(o.status, 1) << "refused, not checked";
        EXPECT_THAT(o.output, testing::HasSubstr(c.says));
    }
}

}  // namespace
